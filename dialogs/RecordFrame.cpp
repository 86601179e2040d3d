/*
 * A base dialog that edits one table record through boxes indexed by field number, with field 0
 * holding the key. The constructor sizes the box and label slots from the table's catalogue
 * formats; the builders (BuildBorder, AddRows or AddField, BuildButtons, SetTabOrder) fill them,
 * and every slot must be filled before BeginLoad, which touches every box. BeginLoad resets
 * per-record state and binds a new clsTable, LoadForEdit loads the record when not adding, and
 * SaveRecord runs the empty test, the leave checks and validation before WriteRecord updates or
 * inserts. Edit flags, shown figures and picked dates are kept per box and dropped on each
 * BeginLoad.
 */
#include "RecordFrame.h"

#include "BusyPointer.h"
#include "CstmBtn.h"
#include "DateText.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "FormHelpers.h"
#include "Globals.h"
#include "MessageService.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr int kHelpWidth = 370;
constexpr int kHelpHeight = 360;
const QColor kBorderGrey(0xC0, 0xC0, 0xC0);

QFrame* GreyBorder(QWidget* parent, int left, int top, int width, int height) {
    auto* border = new QFrame(parent);
    korv::form::Place(border, left, top, width, height);
    border->setFrameShape(QFrame::Box);
    QPalette palette = border->palette();
    palette.setColor(QPalette::WindowText, kBorderGrey);
    border->setPalette(palette);
    // Lowered so the boxes and captions laid over the border stay above it.
    border->lower();
    return border;
}

} // namespace

// The label's parent must be set, since its background colour is copied from the parent; filling
// that background lets the caption cover the border line it sits on.
void MakeTitle(QLabel* label) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Highlight));
    palette.setColor(QPalette::Window, label->parentWidget()->palette().color(QPalette::Window));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->adjustSize();
    label->raise();
}

// Every slot starts null until AddField fills it; Box reports any slot still empty through
// Missing.
RecordFrame::RecordFrame(const QString& formName, int width, int height, qint16 table)
    : m_table(table), m_boxFormats(CatalogueFormats(table)), m_Text1(m_boxFormats.size(), nullptr),
      m_Label1(m_boxFormats.size(), nullptr) {
    setObjectName(formName);
    korv::form::MakeFixedDialog(*this, width, height);
}

RecordFrame::~RecordFrame() = default;

void RecordFrame::BuildBorder(int left, int top, int width, int height, const QString& title) {
    GreyBorder(this, left, top, width, height)->setObjectName(QStringLiteral("Shape1"));
    // The caption sits 120 above the border's top edge and is inset 120 on each side, so it
    // straddles the top line.
    lblTableName = korv::form::Caption(this, title, left + 120, top - 120, width - 240);
    lblTableName->setObjectName(QStringLiteral("lblTableName"));
    MakeTitle(lblTableName);
}

QToolButton* BuildHelpButton(QWidget* parent, int left, int top) {
    QToolButton* help =
        PictureButton(parent, QStringLiteral("cmdHelp"), ToolIcon::Help, QStringLiteral("Help..."),
                      left, top, QSize(kHelpWidth, kHelpHeight));
    help->setAccessibleName(QStringLiteral("Help"));
    return help;
}

QLabel* BuildTitledFrame(QWidget* parent, const QString& name, const QString& title, int left,
                         int top, int width, int height) {
    // The border starts 120 below top so the caption placed at top crosses its upper line: top
    // 2220 and height 3015 give a border from 2340 that is 2895 high.
    GreyBorder(parent, left, top + 120, width, height - 120)->setObjectName(name);
    QLabel* caption = korv::form::Caption(parent, title, left + 120, top, width - 240);
    caption->setObjectName(name + QStringLiteral("Caption"));
    MakeTitle(caption);
    return caption;
}

QLabel* RecordFrame::BuildGroup(const QString& name, const QString& title, int left, int top,
                                int width, int height) {
    return BuildTitledFrame(this, name, title, left, top, width, height);
}

// Field 0 is the key box: grey, never focused and given no handlers. Every other box gets focus,
// leave and key handlers, edit tracking, and a key rule only when its catalogue format yields one.
// A field at or beyond the catalogue count makes at() throw std::out_of_range.
TextBox* RecordFrame::AddField(int field, const QString& label, int labelLeft, int top, int width,
                               int boxLeft) {
    auto* box = new TextBox(this);
    box->setObjectName(QStringLiteral("Text1(%1)").arg(field));
    korv::form::Place(box, boxLeft, top, width, 300);
    box->setAccessibleName(label);
    QLabel* caption =
        korv::form::Caption(this, label, labelLeft, top + 30, boxLeft - labelLeft - 60);
    caption->setObjectName(QStringLiteral("Label1(%1)").arg(field));
    caption->setBuddy(box);
    if (field == 0) {
        korv::form::MakeGrey(*box);
        box->setFocusPolicy(Qt::NoFocus);
    } else {
        box->SetBackColor(Qt::white);
        connect(box, &TextBox::GotFocus, this, [this, field] { Text1_GotFocus(field); });
        connect(box, &TextBox::LostFocus, this, [this, field] { LeaveField(field); });
        connect(box, &TextBox::KeyPress, this,
                [this, field](char16_t& keyAscii) { Text1_KeyPress(field, keyAscii); });
        TrackEdits(box);
        if (const auto takes = TakesOf(m_boxFormats.value(field)))
            box->SetKeyRule(
                {*takes, [this, field](const QString& text, qsizetype position, QChar key) {
                     return Text1_KeyAllowed(field, text, position, key);
                 }});
    }
    m_Text1.at(field) = box;
    m_Label1.at(field) = caption;
    return box;
}

void RecordFrame::AddRows(const std::vector<FieldRow>& rows, int boxLeft) {
    for (const FieldRow& row : rows)
        AddField(row.field, QString::fromLatin1(row.label), row.labelLeft, row.top, row.width,
                 boxLeft);
}

// The OK and Cancel clicks go through UseButtons to cmdOK_Click and cmdCancel_Click; Help is wired
// separately to cmdHelp_Click.
void RecordFrame::BuildButtons(int okLeft, int cancelLeft, int top, int helpLeft, int helpTop) {
    const auto buttons = korv::form::OkCancelPair(this, okLeft, cancelLeft, top,
                                                  QStringLiteral("OK"), QStringLiteral("Cancel "));
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;
    cmdOK->setAccessibleName(QStringLiteral("OK"));
    cmdCancel->setAccessibleName(QStringLiteral("Cancel"));
    UseButtons(cmdOK, cmdCancel);
    cmdHelp = BuildHelpButton(this, helpLeft, helpTop);
    connect(cmdHelp, &QToolButton::clicked, this, &RecordFrame::cmdHelp_Click);
}

// m_table can change in BeginLoad, so the table is looked up on every call.
const TableInfo& RecordFrame::Table() const {
    return Tables[m_table];
}

// The boxes first, in the order given, then OK, Cancel and Help.
void RecordFrame::SetTabOrder(const std::vector<int>& fields) {
    std::vector<QWidget*> widgets;
    for (int field : fields)
        widgets.push_back(Box(field));
    widgets.push_back(cmdOK);
    widgets.push_back(cmdCancel);
    SetTabChain(widgets);
}

// Links each widget to the next and ends the chain at cmdHelp; it needs at least one widget,
// because back() is read unconditionally.
void RecordFrame::SetTabChain(const std::vector<QWidget*>& widgets) {
    for (std::size_t i = 1; i < widgets.size(); ++i)
        setTabOrder(widgets[i - 1], widgets[i]);
    setTabOrder(widgets.back(), cmdHelp);
}

// Must follow the builders, since every box slot is dereferenced. Locked boxes keep their colour;
// only unlocked ones are turned white. A new clsTable replaces any earlier one, so each load
// starts with a fresh binding.
void RecordFrame::BeginLoad(qint16 table, korv::Placement placement) {
    m_table = table;
    m_keptDates.clear();
    m_edits.clear();
    for (TextBox* box : m_Text1) {
        if (!box->text().isEmpty()) // each change of text lays the box out again
            box->clear();
        box->setEnabled(true);
        if (!box->Locked())
            box->SetBackColor(Qt::white);
    }
    cmdOK->setVisible(true);
    cmdCancel->SetEnabled(true);
    korv::PlaceWindow(*this, placement);
    QString path = InventoryPath;
    TableObj = std::make_unique<clsTable>();
    TableObj->Bind(this, GetConnectString(path));
}

void RecordFrame::SetTableTitle(const QString& title) {
    lblTableName->setText(title);
    lblTableName->adjustSize();
}

// Selects the row whose first catalogue field equals RecordID.
void RecordFrame::LoadRecord() {
    TableObj->LoadFormRecord(
        Table(), SqlCriteria::Where(Table().FieldNames[0], SqlCriteria::Compare::Equal, RecordID));
}

// Returns AddNew so the caller can tell an empty new record from a loaded one.
bool RecordFrame::LoadForEdit(const QString& addCaption, const QString& modifyCaption) {
    setWindowTitle(AddNew ? addCaption : modifyCaption);
    if (!AddNew)
        LoadRecord();
    return AddNew;
}

// The table's Captions must have at least as many entries as there are fields.
void RecordFrame::SetLabelsFromCaptions() {
    for (std::size_t field = 0; field < m_Label1.size(); ++field) {
        m_Label1[field]->setText(Table().Captions[field]);
        m_Text1[field]->setAccessibleName(Table().Captions[field]);
    }
}

// Starts at 1 because the key box never takes focus; if no box is enabled, focus stays where it
// was.
void RecordFrame::FocusFirstOpenBox() {
    for (std::size_t field = 1; field < m_Text1.size(); ++field)
        if (m_Text1[field]->isEnabled()) {
            m_Text1[field]->setFocus();
            return;
        }
}

// Whitespace-only text counts as empty, and the key box is included.
bool RecordFrame::IsFormEmpty() const {
    for (const TextBox* box : m_Text1)
        if (!box->text().trimmed().isEmpty())
            return false;
    return true;
}

bool RecordFrame::Require(int field, const QString& message) {
    if (!Box(field)->text().trimmed().isEmpty())
        return true;
    korv::ShowMessage(message, korv::MessageIcon::Exclamation);
    Box(field)->setFocus();
    return false;
}

bool RecordFrame::RequireCaption(int field) {
    // A caption of "Phone" gives the message "You must enter a Phone.".
    return Require(field, QStringLiteral("You must enter a ") + Table().Captions[field] + u'.');
}

// A write that fails keeps the dialog open with what was typed; a new key of "0" is none.
bool RecordFrame::WriteRecord() {
    korv::BusyPointer busy;
    // A key already shown means the record exists, so it is updated rather than inserted.
    if (!Box(0)->text().isEmpty())
        return ChangeRecord();
    QString added;
    // NewRecordID is set only after a successful insert that returned a real key.
    if (!InsertRecord(added) || ZeroToEmpty(added).isEmpty())
        return false;
    NewRecordID = added;
    return true;
}

bool RecordFrame::InsertRecord(QString& added) {
    return TableObj->AddRecord(Table(), added);
}

bool RecordFrame::ChangeRecord() {
    return TableObj->UpdateRecord(Table());
}

// The empty-form shortcut returns true without writing. Boxes are rechecked before ValidateFields
// so that the exit formatting has already run on what validation reads.
bool RecordFrame::SaveRecord() {
    if (HasEmptyFormTest() && IsFormEmpty())
        return true;
    if (!RecheckBoxes() || !ValidateFields())
        return false;
    return WriteRecord();
}

// A second call finds TableObj null and only resets it again.
void RecordFrame::Form_Unload() {
    if (TableObj)
        TableObj->CloseRecordset();
    TableObj.reset();
}

TextBox* RecordFrame::Box(int field) const {
    if (field < 0 || field >= static_cast<int>(m_Text1.size()) || !m_Text1[field])
        Missing(QStringLiteral("Text1"), field);
    return m_Text1[field];
}

// Returns the box's figure rather than its raw text.
QString RecordFrame::Text1(int index) const {
    return Box(index)->Figure();
}

void RecordFrame::SetText1(int index, const QString& text) {
    Box(index)->ShowFigure(text);
}

void RecordFrame::SetText1Visible(int index, bool visible) {
    Box(index)->setVisible(visible);
}

// Stores the date with the box's trimmed text as it is at that moment; KeptDate hands the date
// back only while that text is unchanged, so typing over "3/4/2021" drops the kept value.
void RecordFrame::KeepDate(int index, const QDateTime& value) {
    m_keptDates[index] = {value, Text1(index).trimmed()};
}

std::optional<QDateTime> RecordFrame::KeptDate(int index) const {
    const auto kept = m_keptDates.find(index);
    if (kept == m_keptDates.end() || Text1(index).trimmed() != kept->second.text)
        return std::nullopt;
    return kept->second.value;
}

// Out-of-range indexes give false instead of going through Missing.
bool RecordFrame::Text1Edited(int index) const {
    return index >= 0 && index < static_cast<int>(m_Text1.size()) &&
           BoxEdited(m_Text1[size_t(index)]);
}

bool RecordFrame::BoxEdited(const TextBox* box) const {
    const auto edits = m_edits.find(box);
    return edits != m_edits.end() && edits->second.edited;
}

// The flags stay set until BeginLoad clears m_edits or ShowStoredFigure resets the entry.
void RecordFrame::TrackEdits(TextBox* box) {
    // Only the person's edits: a text the dialog sets sends no textEdited.
    connect(box, &QLineEdit::textEdited, this, [this, box] {
        BoxEdits& edits = m_edits[box];
        edits.edited = true;
        edits.editedSinceShown = true;
    });
}

// Snapshots the current figure so that FigureChanged can compare against it later.
void RecordFrame::KeepFigureShown(int field) {
    BoxEdits& edits = m_edits[Box(field)];
    edits.figureShown = Text1(field);
    edits.editedSinceShown = false;
}

// A box with no snapshot counts as changed; otherwise it counts as changed if it was edited since
// the snapshot or its text now differs.
bool RecordFrame::FigureChanged(int field) const {
    const auto edits = m_edits.find(Box(field));
    if (edits == m_edits.end() || !edits->second.figureShown)
        return true;
    return edits->second.editedSinceShown || Text1(field) != *edits->second.figureShown;
}

void RecordFrame::TakeAsEdited(int field) {
    m_edits[Box(field)].edited = true;
}

// The figure is read back after ShowFigure, so the snapshot holds exactly what the box displays,
// and the box is marked unedited.
void RecordFrame::ShowStoredFigure(int field, const QString& text) {
    SetText1(field, text);
    m_edits[Box(field)] = BoxEdits{false, false, Text1(field)};
}

// The date is kept after the text is set, so the kept text matches what the box now shows.
void RecordFrame::ShowDate(int field, const QDateTime& value) {
    SetText1(field, BoxText(db::Value(value)));
    KeepDate(field, value);
}

// The picker is seeded with the kept date only while the text still matches it, and with a null
// date otherwise; an invalid result keeps nothing.
void RecordFrame::PickFieldDate(int field, QChar key) {
    const auto kept = KeptDate(field);
    const QDate picked = PickDate(*Box(field), this, kept ? kept->date() : QDate(), key);
    if (picked.isValid())
        KeepDate(field, korv::WallClock(picked));
}

// Lets a const method hand out the dialog as a modifiable widget.
QWidget* RecordFrame::Window() const {
    return const_cast<RecordFrame*>(this);
}

void RecordFrame::Refresh() {
    update();
}

void RecordFrame::cmdHelp_Click() {
    ShowHelp(*this, QStringLiteral("General Overview"));
}

// Locked boxes are never highlighted.
void RecordFrame::Text1_GotFocus(int field) {
    if (!Box(field)->Locked())
        HighlightField(*Box(field));
}

// A figure the box refused is told by the box and kept as typed: no rule reads or rounds it.
void RecordFrame::LeaveField(int field) {
    TextBox& box = *Box(field);
    if (box.Locked())
        return;
    // A box holding no figure marks the leave as failed, so LeaveFocusedBox reports false.
    if (!box.HoldsFigure()) {
        box.SetBackColor(Qt::white);
        m_leaveKept = false;
        return;
    }
    m_leaveKept = LeaveBox(field);
}

// Here exit formatting is applied and the leave always passes.
bool RecordFrame::LeaveBox(int field) {
    FormatOnExit(BoxFormat(Table(), field), *Box(field));
    return true;
}

// Used for boxes outside the Text1 slots. On focus loss the rule runs only when the box holds a
// figure, and CheckBoxRules runs it again before a write.
void RecordFrame::AddBoxRule(TextBox* box, std::function<bool()> rule) {
    TrackEdits(box);
    connect(box, &TextBox::LostFocus, this,
            [this, box, rule] { m_leaveKept = box->HoldsFigure() && rule(); });
    m_boxRules.emplace_back(box, std::move(rule));
}

// Hidden, disabled or locked boxes are skipped by every recheck.
bool RecordFrame::IsOpen(const TextBox& box) {
    return box.isVisible() && box.isEnabled() && !box.Locked();
}

bool RecordFrame::LeaveFocusedBox() {
    // Preset to true so the leave counts as kept when no focus-loss handler runs; the handlers
    // overwrite it.
    m_leaveKept = true;
    RecordDialog::LeaveFocusedBox();
    return m_leaveKept;
}

// A box whose leave, run here, refused is not checked a second time: its message was told. A
// figure box whose text reads as no figure stops the write before any rule reads it.
bool RecordFrame::RecheckBoxes() {
    // Order matters: leave the focused box, read the figures of every TextBox child, then run the
    // rules; the first failure stops the rest.
    return LeaveFocusedBox() && TextBox::ReadFigures(findChildren<TextBox*>()) && CheckBoxRules();
}

// The key box is skipped, and the first refused leave or rule ends the check.
bool RecordFrame::CheckBoxRules() {
    for (std::size_t field = 1; field < m_Text1.size(); ++field)
        if (m_Text1[field] && IsOpen(*m_Text1[field]) && !LeaveBox(static_cast<int>(field)))
            return false;
    for (const auto& [box, rule] : m_boxRules)
        if (IsOpen(*box) && !rule())
            return false;
    return true;
}

bool RecordFrame::Text1_KeyAllowed(int field, const QString& text, qsizetype position,
                                   QChar key) const {
    return KeyAllowed(BoxFormat(Table(), field), text, position, key);
}

void RecordFrame::Text1_KeyPress(int field, char16_t& keyAscii) {
    // Date fields swallow the typed key by setting it to 0 and open the picker with that key
    // instead of inserting it.
    if (korv::IsDateFormat(Table().Formats[field])) {
        const QChar key(static_cast<char16_t>(keyAscii));
        keyAscii = 0;
        PickFieldDate(field, key);
        return;
    }
    // Every other key is filtered by the field's catalogue format and may be changed or cleared in
    // keyAscii.
    FilterKey(BoxFormat(Table(), field), keyAscii, *Box(field), this);
}
