// Page 1 of the wizard: the input fields, their mapping to the table's fields, the record kind,
// and the Assign overlay.
#include "ClickKeys.h"
#include "ClickLabel.h"
#include "ComboList.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "FormHelpers.h"
#include "ImportFormParts.h"
#include "ImportLayout.h"
#include "MessageService.h"
#include "TextBox.h"
#include "frmImport.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

using korv::form::Caption;
using korv::form::Place;
using korv::form::SmallButton;

namespace {

// Makes a list with its object and accessible names at the given place; used for both field lists
// and the Assign list.
QListWidget* FieldList(QWidget* parent, const char* name, const QString& accessibleName, int left,
                       int top, int width, int height) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(accessibleName);
    Place(list, left, top, width, height);
    return list;
}

// Upper stop of cmdUp; txtFieldLen takes up to three digits, so a typed width may pass it.
constexpr int kWidestSpin = 255;

// An option whose caption wraps onto a second line within its place, as the narrow record-kind
// options need; a click on the caption chooses the option.
QRadioButton* RecordKindOption(QWidget* page, const char* name, const QString& caption, int top,
                               int width) {
    // The option itself is a bare 240-wide button; its caption is a separate label to its right so
    // that it can wrap within the place's width.
    auto* option = new QRadioButton(page);
    option->setObjectName(QString::fromLatin1(name));
    option->setAccessibleName(caption);
    Place(option, 4920, top, 240, 375);
    auto* label = new ClickLabel(caption, page);
    label->setWordWrap(true);
    Place(label, 5160, top, width - 240, 375);
    // click() emits clicked, so a click on the caption runs optFixed_Click or optVar_Click as a
    // click on the option would.
    QObject::connect(label, &ClickLabel::Click, option, &QRadioButton::click);
    return option;
}

QToolButton* SpinButton(QWidget* page, const char* name, Qt::ArrowType arrow,
                        const QString& accessibleName, int top) {
    // A small arrow button in the column to the right of txtFieldLen.
    auto* button = new QToolButton(page);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAccessibleName(accessibleName);
    Place(button, 6600, top, 255, 135);
    return button;
}

} // namespace

void frmImport::BuildPage1() {
    QWidget* page = Frame1[1];
    Caption(page, QStringLiteral("Use the buttons to build up the input file layout."), 120, 240,
            6615);
    // The two lists stand side by side with the same size, so row k of one lines up with row k of
    // the other.
    lstInputFields =
        FieldList(page, "lstInputFields", QStringLiteral("Input fields"), 120, 600, 1700, 2400);
    lstMapTo = FieldList(page, "lstMapTo", QStringLiteral("Mapped to"), 3120, 600, 1700, 2400);
    // Makes a named button at the given place and wires its click to the given handler.
    const auto button = [this, page](const char* name, const char* caption, int left, int top,
                                     void (frmImport::*click)()) {
        auto* b =
            SmallButton(page, QString::fromLatin1(name), QString::fromLatin1(caption), left, top);
        PelButtons::OnClick(b, this, click);
        return b;
    };
    // Builds the pair at one spot: on gets the click, off is a disabled copy named with "Off" and
    // never wired.
    const auto twin = [&](TwinButton& pair, const char* name, const char* caption, int top,
                          void (frmImport::*click)()) {
        pair.on = button(name, caption, 1920, top, click);
        pair.off = SmallButton(page, QString::fromLatin1(name) + QStringLiteral("Off"),
                               QString::fromLatin1(caption), 1920, top);
        pair.off->SetEnabled(false);
    };
    cmdAddField = button("cmdAddField", "Add Field", 1920, 600, &frmImport::cmdAddField_Click);
    twin(cmdRemove, "cmdRemove", "Remove", 960, &frmImport::cmdRemove_Click);
    twin(cmdMoveUp, "cmdMoveUp", "Move Up ", 1440, &frmImport::cmdMoveUp_Click);
    twin(cmdMoveDown, "cmdMoveDown", "Move Down", 1800, &frmImport::cmdMoveDown_Click);
    cmdAssign = button("cmdAssign", "Assign...", 1920, 2280, &frmImport::cmdAssign_Click);
    cmdMapOneToOne =
        button("cmdMapOneToOne", "Map 1-1", 3720, 200, &frmImport::cmdMapOneToOne_Click);

    // Each option sits on the row of the control it enables: Fixed with the width box and spin
    // buttons, Variable with the delimiter list.
    optFixed = RecordKindOption(page, "optFixed", QStringLiteral("Fixed length, size:"), 600, 1335);
    txtFieldLen = new TextBox(page);
    txtFieldLen->setObjectName(QStringLiteral("txtFieldLen"));
    txtFieldLen->setAccessibleName(QStringLiteral("Fixed length, size:"));
    txtFieldLen->setMaxLength(3);
    Place(txtFieldLen, 6240, 600, 375, 375);
    cmdUp = SpinButton(page, "cmdUp", Qt::UpArrow, QStringLiteral("Wider"), 600);
    cmdDown = SpinButton(page, "cmdDown", Qt::DownArrow, QStringLiteral("Narrower"), 840);
    auto* attributes = Caption(page, QStringLiteral("File Attributes"), 5040, 1320, 1500);
    QFont bold = attributes->font();
    bold.setBold(true);
    attributes->setFont(bold);
    attributes->setForegroundRole(QPalette::Highlight);
    attributes->adjustSize();
    auto* Shape2 = new QFrame(page);
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setStyleSheet(QStringLiteral("color: #808080"));
    Place(Shape2, 4890, 1440, 2005, 1575);
    // Sent behind its siblings so the box frames the Variable option and delimiter list without
    // covering them.
    Shape2->lower();
    optVar =
        RecordKindOption(page, "optVar", QStringLiteral("Variable, delimited by:"), 1560, 1215);
    cmbFieldDelim = new ComboList(page);
    cmbFieldDelim->setObjectName(QStringLiteral("cmbFieldDelim"));
    cmbFieldDelim->setAccessibleName(QStringLiteral("Variable, delimited by:"));
    // ShowDelimiter finds the index by position in kDelimiterItems, so the list must keep exactly
    // that order.
    for (const QString& item : import::kDelimiterItems)
        cmbFieldDelim->AddItem(item, 0);
    Place(cmbFieldDelim, 6240, 1560, 615, 315);
    chkIncludesFieldNames =
        new QCheckBox(QStringLiteral("First Record includes Field Names"), page);
    chkIncludesFieldNames->setObjectName(QStringLiteral("chkIncludesFieldNames"));
    Place(chkIncludesFieldNames, 120, 3600, 2775, 255);
    // Nothing stands to its right: it takes the room its caption needs in this font.
    chkIncludesFieldNames->resize(
        std::max(chkIncludesFieldNames->width(), chkIncludesFieldNames->sizeHint().width()),
        chkIncludesFieldNames->height());

    // A row chosen with the mouse or the arrow keys alike.
    connect(lstInputFields, &QListWidget::currentRowChanged, this,
            &frmImport::lstInputFields_Click);
    // The two lists select each other's row; the echo stops because setCurrentRow on the row
    // already current emits nothing.
    connect(lstMapTo, &QListWidget::currentRowChanged, this, &frmImport::lstMapto_Click);
    // A double-click on a mapping opens the Assign overlay for that row, which the first click has
    // made current.
    connect(lstMapTo, &QListWidget::itemDoubleClicked, this, &frmImport::cmdAssign_Click);
    // textChanged also fires when text is set from code; lstInputFields_Click blocks it while
    // showing a stored width so that nothing is written back.
    connect(txtFieldLen, &QLineEdit::textChanged, this, &frmImport::txtFieldLen_Change);
    txtFieldLen->SetKeyRule(TextBox::DigitsUpTo(3));
    connect(txtFieldLen, &TextBox::GotFocus, this, [this] { HighlightField(*txtFieldLen); });
    connect(txtFieldLen, &TextBox::LostFocus, this,
            [this] { txtFieldLen->SetBackColor(Qt::white); });
    connect(cmdUp, &QToolButton::clicked, this, &frmImport::cmdUp_Click);
    connect(cmdDown, &QToolButton::clicked, this, &frmImport::cmdDown_Click);
    connect(optVar, &QRadioButton::clicked, this, &frmImport::optVar_Click);
    connect(optFixed, &QRadioButton::clicked, this, &frmImport::optFixed_Click);
    // activated fires only on a user's choice, so ShowDelimiter's SetListIndex does not rewrite
    // InputLayout.Delim.
    connect(cmbFieldDelim, &QComboBox::activated, this, &frmImport::cmbFieldDelim_Click);
    connect(chkIncludesFieldNames, &QCheckBox::clicked, this,
            &frmImport::chkIncludesFieldNames_Click);
}

void frmImport::BuildAssignOverlay() {
    FrameAssign = import::form::Overlay(this, "FrameAssign", QStringLiteral("Assign Table Fields"),
                                        3600, 4575, 5415, 50, 4500);
    // findChild returns the first matching child; it runs before this function adds any label, so
    // only labels Overlay made can match.
    FrameAssign->findChild<QLabel*>()->setObjectName(QStringLiteral("lblAssignTitle"));
    Caption(FrameAssign,
            QStringLiteral("Select one or more fields to map the input field to. You may double "
                           "click a field to select one."),
            120, 600, 4335, 615)
        ->setWordWrap(true);
    lstAssign = FieldList(FrameAssign, "lstAssign", QStringLiteral("Assign Table Fields"), 960,
                          1200, 2535, 2985);
    // Each click toggles a field, so one input field can be mapped to several table fields.
    lstAssign->setSelectionMode(QAbstractItemView::MultiSelection);
    import::form::GreyLine(FrameAssign, 120, 4560, 4320);
    const auto buttons = korv::form::OkCancelPair(FrameAssign, 1080, 2400, 4800);
    buttons.cmdOK->setObjectName(QStringLiteral("cmdAssignOK"));
    buttons.cmdCancel->setObjectName(QStringLiteral("cmdAssignCancel"));
    PelButtons::OnClick(buttons.cmdOK, this, &frmImport::cmdAssignOK_Click);
    PelButtons::OnClick(buttons.cmdCancel, this, &frmImport::cmdAssignCancel_Click);
    connect(lstAssign, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Makes sure the double-clicked field is chosen even if its clicks toggled it off.
        item->setSelected(true);
        cmdAssignOK_Click();
    });
    // Stays hidden until cmdAssign_Click opens it.
    FrameAssign->hide();
}

QStringList frmImport::InputFieldNames() const {
    QStringList names;
    for (int row = 0; row < lstInputFields->count(); ++row)
        names << lstInputFields->item(row)->text();
    return names;
}

int frmImport::SelectedRow() const {
    return lstInputFields->currentRow();
}

void frmImport::cmdAddField_Click() {
    RunGuarded([this] {
        // Adding to an empty list starts a new layout, and names restart at <UserField1>.
        if (lstInputFields->count() == 0) {
            import::ResetLayoutFields(InputLayout);
            FieldCounter = 0;
        }
        ++FieldCounter;
        lstInputFields->addItem(QStringLiteral("<UserField%1>").arg(FieldCounter));
        // The new field starts unmapped in the parallel list.
        lstMapTo->addItem(kNotAssigned);
        // With no delimiter chosen yet, the first item is picked and the handler runs so the
        // choice reaches InputLayout.Delim.
        if (cmbFieldDelim->ListIndex() < 0) {
            cmbFieldDelim->SetListIndex(0);
            cmbFieldDelim_Click();
        }
        import::RebuildLayout(InputLayout, InputFieldNames());
        // RebuildLayout above makes the layout's fields follow the list's names in count and
        // order; the new row then becomes current so its width and mapping show at once.
        lstInputFields->setCurrentRow(lstInputFields->count() - 1);
        lstInputFields_Click();
    });
}

void frmImport::cmdRemove_Click() {
    RunGuarded([this] {
        const int row = SelectedRow();
        // With no row current nothing is removed.
        if (row < 0)
            return;
        // takeItem hands the item over, so it is deleted here; the same row goes from both lists.
        delete lstInputFields->takeItem(row);
        delete lstMapTo->takeItem(row);
        import::RebuildLayout(InputLayout, InputFieldNames());
        // Removing the last field resets the layout and sets its delimiter to a comma.
        if (lstInputFields->count() == 0) {
            import::ResetLayoutFields(InputLayout);
            InputLayout.Delim = QStringLiteral(",");
        } else {
            // The row above becomes current, or row 0: removing row 0 of three selects the new row
            // 0, removing row 2 selects row 1.
            lstInputFields->setCurrentRow(std::max(row - 1, 0));
        }
        // Refilled so the table fields the removed row named are offered again.
        FillAssignList(false);
        lstInputFields_Click();
    });
}

void frmImport::cmdMoveUp_Click() {
    // From row 0 this asks for row -1, which MoveField ignores; Move Down from the last row is
    // ignored likewise.
    MoveField(SelectedRow() - 1);
}

void frmImport::cmdMoveDown_Click() {
    MoveField(SelectedRow() + 1);
}

// Exchanges the selected field with its neighbour at row to; the values stay where they are.
void frmImport::MoveField(int to) {
    RunGuarded([&] {
        const int from = SelectedRow();
        if (from < 0 || to < 0 || to >= lstInputFields->count())
            return;
        // The layout entries are swapped through a spare copy.
        InputField spare;
        import::CopyField(InputLayout.Fields[from], spare);
        import::CopyField(InputLayout.Fields[to], InputLayout.Fields[from]);
        import::CopyField(spare, InputLayout.Fields[to]);
        // Both lists' texts swap too, so each field keeps its name and mapping as it moves.
        for (QListWidget* list : {lstInputFields, lstMapTo}) {
            const QString text = list->item(from)->text();
            list->item(from)->setText(list->item(to)->text());
            list->item(to)->setText(text);
        }
        // The selection follows the moved field.
        lstInputFields->setCurrentRow(to);
        lstInputFields_Click();
    });
}

void frmImport::ShowDelimiter() {
    const auto item = std::find(import::kDelimiterItems.begin(), import::kDelimiterItems.end(),
                                InputLayout.Delim);
    // A Delim not among the items shows as no choice, index -1.
    cmbFieldDelim->SetListIndex(
        item == import::kDelimiterItems.end() ? -1 : int(item - import::kDelimiterItems.begin()));
}

void frmImport::lstInputFields_Click() {
    ShowDelimiter();
    const int row = SelectedRow();
    // The bound keeps the Fields index within the layout.
    if (row >= 0 && row < InputLayout.NumFields) {
        const QSignalBlocker quiet(txtFieldLen);
        txtFieldLen->ShowFigure(QString::number(InputLayout.Fields[row].Width));
        // Mirrors the row in lstMapTo so both lists show the same field.
        lstMapTo->setCurrentRow(row);
    }
    SetMoveButtons();
}

void frmImport::lstMapto_Click() {
    lstInputFields->setCurrentRow(lstMapTo->currentRow());
    lstInputFields_Click();
}

void frmImport::SetMoveButtons() {
    const int s = SelectedRow();
    const int n = lstInputFields->count();
    // With three fields, row 0 allows Remove and Move Down, row 2 allows Remove and Move Up, and
    // no current row allows none of them.
    cmdRemove.SetActive(s >= 0);
    cmdMoveUp.SetActive(s > 0);
    cmdMoveDown.SetActive(s >= 0 && s < n - 1);
}

void frmImport::txtFieldLen_Change() {
    const int row = SelectedRow();
    // toInt gives 0 for an empty box, so clearing it stores width 0.
    if (row >= 0 && row < InputLayout.NumFields)
        InputLayout.Fields[row].Width = qint16(txtFieldLen->Figure().toInt());
}

void frmImport::cmdUp_Click() {
    const int width = txtFieldLen->Figure().toInt();
    // Steps by one between 1 and kWidestSpin; an empty box counts as 0, so Up shows 1.
    if (width < kWidestSpin)
        txtFieldLen->ShowFigure(QString::number(width + 1));
}

void frmImport::cmdDown_Click() {
    const int width = txtFieldLen->Figure().toInt();
    if (width > 1)
        txtFieldLen->ShowFigure(QString::number(width - 1));
}

void frmImport::optVar_Click() {
    SetRecordKind(false);
}

void frmImport::optFixed_Click() {
    SetRecordKind(true);
}

// Fixed-length records take a width per field, delimited ones a delimiter.
void frmImport::SetRecordKind(bool fixed) {
    txtFieldLen->setEnabled(fixed);
    cmdUp->setEnabled(fixed);
    cmdDown->setEnabled(fixed);
    cmbFieldDelim->setEnabled(!fixed);
    // RecType carries the choice to the layout as the word FIXED or VARIABLE.
    InputLayout.RecType = fixed ? QStringLiteral("FIXED") : QStringLiteral("VARIABLE");
}

void frmImport::cmbFieldDelim_Click() {
    // Stores the shown text of the chosen item as the delimiter.
    InputLayout.Delim = cmbFieldDelim->currentText();
}

void frmImport::chkIncludesFieldNames_Click() {
    // With field names in the first record, reading starts at record 2; this replaces any start
    // typed before.
    txtRecStart->setText(chkIncludesFieldNames->isChecked() ? QStringLiteral("2")
                                                            : QStringLiteral("1"));
}

// One input field per table field, the key first, each mapped to its field.
void frmImport::cmdMapOneToOne_Click() {
    // Asks only when fields exist; any answer but Yes leaves the layout untouched.
    if (lstInputFields->count() > 0 &&
        korv::ShowMessage(QStringLiteral("This will remove the existing selections. Do you wish "
                                         "to continue?"),
                          korv::MessageIcon::Exclamation,
                          korv::MessageButtons::YesNo) != korv::MessageAnswer::Yes)
        return;
    RunGuarded([this] {
        // Both lists are emptied first, so the first cmdAddField_Click sees an empty list, resets
        // the layout and restarts the numbering.
        lstInputFields->clear();
        lstMapTo->clear();
        for (int k = 0; k < TargetTable.FieldCount; ++k) {
            cmdAddField_Click();
            // Row k is the one just added: a table of three fields gives <UserField1> to
            // <UserField3>, mapped to fields 0 to 2.
            lstMapTo->item(k)->setText(TargetTable.FieldNames[k]);
            InputLayout.Fields[k].MapTo = TargetTable.FieldNames[k];
        }
    });
}

// "<Not Assigned>", then the table's fields in catalogue order that no input field names
// (all of them when assignedToo).
void frmImport::FillAssignList(bool assignedToo) {
    QStringList assigned;
    // A row may hold several fields joined by commas, so "Name,City" keeps both out of the list.
    for (int row = 0; row < lstMapTo->count(); ++row)
        assigned << lstMapTo->item(row)->text().split(u',');
    lstAssign->clear();
    lstAssign->addItem(kNotAssigned);
    for (int field = 0; field < TargetTable.FieldCount; ++field)
        if (assignedToo || !assigned.contains(TargetTable.FieldNames[field]))
            lstAssign->addItem(TargetTable.FieldNames[field]);
}

void frmImport::cmdAssign_Click() {
    RunGuarded([this] {
        // Only table fields no row uses yet are offered.
        FillAssignList(false);
        ShowOverlay(FrameAssign, true);
    });
}

void frmImport::cmdAssignOK_Click() {
    RunGuarded([this] {
        // The row is the one current in lstMapTo, kept in step with lstInputFields.
        const int row = lstMapTo->currentRow();
        QStringList chosen;
        for (int entry = 0; entry < lstAssign->count(); ++entry)
            if (lstAssign->item(entry)->isSelected())
                chosen << lstAssign->item(entry)->text();
        // kNotAssigned is dropped when chosen with real fields: it and "Price" give "Price";
        // chosen alone it marks the row unmapped again.
        if (chosen.size() > 1)
            chosen.removeAll(kNotAssigned);
        // With nothing selected the row keeps its mapping; the overlay closes either way.
        if (row >= 0 && row < InputLayout.NumFields && !chosen.isEmpty()) {
            lstMapTo->item(row)->setText(chosen.join(u','));
            InputLayout.Fields[row].MapTo = chosen.join(u',');
        }
        cmdAssignCancel_Click();
    });
}

void frmImport::cmdAssignCancel_Click() {
    // Closes without changing any mapping; cmdAssignOK_Click also ends here.
    ShowOverlay(FrameAssign, false);
}
