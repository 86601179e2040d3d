/*
 * Runs the text import wizard. Page 0 takes the input file and the target table, page 1 lays out
 * the record and tests it, page 2 previews the result, and page 3 backs up and runs the import.
 * The constructor builds all four pages and the overlays once; showEvent runs Form_Load on every
 * opening while Unloaded is set, so each opening starts fresh with a new data object bound to the
 * inventory's connection. cmdNext checks each page before it moves, and on leaving page 1 it runs
 * the test and fills the preview. The table list's focus and activation compare against
 * LastTableIndex, so only a real change of table clears the field lists.
 */
#include "frmImport.h"

#include "AppFolders.h"
#include "BusyPointer.h"
#include "ClickKeys.h"
#include "ClickLabel.h"
#include "ComboList.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "FileDialogService.h"
#include "FlexGrid.h"
#include "FormHelpers.h"
#include "Globals.h"
#include "ImportFormParts.h"
#include "ImportLayout.h"
#include "MessageService.h"
#include "NamedFile.h"
#include "PictureBox.h"
#include "Placement.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

using korv::form::Caption;
using korv::form::Place;
using korv::form::SmallButton;

using import::form::GreyLine;
using import::form::Named;

namespace {

// The target tables in the list's order, with their table numbers.
const std::pair<const char*, qint16> kTargetTables[] = {
    {"Employees", kEmployees},
    {"Products", kProducts},
    {"Product Categories", kProductCategories},
    {"Suppliers", kSuppliers},
    {"Customers", kCustomers},
};

// The lines of a file, counted by the rule the file view, the test run and the preview read it
// by, whatever its character set.
qint64 CountLines(const QString& path) {
    // Counts with the same line reader the file view, the test run and the preview use, so the End
    // record number matches what they read. The callback returns true for each line.
    qint64 lines = 0;
    import::ForEachLine(path, [&lines](const QString&) {
        ++lines;
    return true;
});
return lines;
} // namespace

} // namespace

// Frame1 must hold all four pages before the builders run. The command row comes last because
// Finish is placed on Frame1[3].
frmImport::frmImport(QWidget* parent) : ImportWizardForm(parent) {
    import::wizard::BuildFrame(*this, QStringLiteral("frmImport"),
                               QStringLiteral("Data Import Wizard"));
    for (int page = 0; page < 4; ++page)
        Frame1[page] = import::wizard::Page(this, page);
    BuildPage0();
    BuildPage1();
    BuildFileView();
    BuildPage2();
    BuildPage3();
    BuildAssignOverlay();
    BuildCommandRow();
}

frmImport::~frmImport() = default;

// The base class connects Cancel and Close; this form adds Back, Next, Finish and Help.
void frmImport::BuildCommandRow() {
    using import::wizard::ConnectTwin;
    BuildCommands(Frame1[3]);
    ConnectTwin(cmdBack, this, &frmImport::cmdBack_Click);
    ConnectTwin(cmdNext, this, &frmImport::cmdNext_Click);
    ConnectTwin(cmdFinish, this, &frmImport::cmdFinish_Click);
    connect(cmdHelp, &QToolButton::clicked, this, &frmImport::cmdHelp_Click);
}

void frmImport::BuildPage0() {
    QWidget* page = Frame1[0];
    Named(Caption(page,
                  QStringLiteral("The Data Import wizard will read from a source data file. "
                                 "What is the name of the source data file to process?"),
                  120, 240, 6735, 615),
          "Label1");
    auto* inputLabel = Caption(page, QStringLiteral("Input file:"), 600, 840, 975);
    txtInputFile = new TextBox(page);
    txtInputFile->setObjectName(QStringLiteral("txtInputFile"));
    Place(txtInputFile, 600, 1080, 5895, 300);
    inputLabel->setBuddy(txtInputFile);
    txtInputFile->setAccessibleName(QStringLiteral("Input file:"));
    cmdBrowse =
        SmallButton(page, QStringLiteral("cmdBrowse"), QStringLiteral("Browse..."), 5400, 1440);
    auto* tableLabel = Caption(page, QStringLiteral("Import to table:"), 600, 1800, 1215);
    cmbTableNames = new ComboList(page);
    cmbTableNames->setObjectName(QStringLiteral("cmbTableNames"));
    cmbTableNames->setAccessibleName(QStringLiteral("Import to table:"));
    Place(cmbTableNames, 600, 2040, 5895, 315);
    tableLabel->setBuddy(cmbTableNames);
    GreyLine(page, 120, 2880, 6720);
    Caption(page, QStringLiteral("The Input file's Start and End record numbers:"), 120, 3120, 4455,
            375);
    Caption(page, QStringLiteral("Start at record number:"), 1440, 3600, 1695);
    Caption(page, QStringLiteral("End at record number:"), 1440, 3960, 1695);
    // Both range boxes start grey at "1"; checking the input file fills End with the file's line
    // count.
    const auto rangeBox = [page](const char* name, const char* label, int top) {
        auto* box = new TextBox(page);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(QString::fromLatin1(label));
        Place(box, 3240, top, 1695, 300);
        korv::form::MakeGrey(*box);
        box->setText(QStringLiteral("1"));
        return box;
    };
    txtRecStart = rangeBox("txtRecStart", "Start at record number:", 3600);
    txtRecEnd = rangeBox("txtRecEnd", "End at record number:", 3960);

    PelButtons::OnClick(cmdBrowse, this, &frmImport::cmdBrowse_Click);
    connect(txtInputFile, &TextBox::GotFocus, this, [this] { HighlightField(*txtInputFile); });
    // Leaving the box checks the file, so a typed name is checked just like a browsed one.
    connect(txtInputFile, &TextBox::LostFocus, this, [this] {
        txtInputFile->SetBackColor(Qt::white);
        CheckInputFile();
    });
    // The filter catches the list's focus in and out; see eventFilter.
    cmbTableNames->installEventFilter(this);
    connect(cmbTableNames, &QComboBox::activated, this, [this] {
        // A choice made with the mouse counts at once, as leaving the list would.
        cmbTableNames_LostFocus();
        // Recording the index after the check makes the later focus-out see no change, so the
        // field lists are not cleared a second time.
        LastTableIndex = qint16(cmbTableNames->ListIndex());
    });
}

void frmImport::showEvent(QShowEvent* event) {
    // Unloaded starts true and done sets it again, so Form_Load runs on the first showing and on
    // each reopening, not on every show.
    if (Unloaded)
        RunGuarded([this] { Form_Load(); });
    QDialog::showEvent(event);
}

// Each opening starts afresh: page 0, empty lists, no record kind, the default date pattern, the
// keyboard in the input file's box.
void frmImport::Form_Load() {
    // Cleared first, so any close from here on gives the lock back.
    Unloaded = false;
    korv::PlaceWindow(*this, korv::Placement::RecordDialog);
    for (int page = 0; page < 4; ++page)
        Frame1[page]->setVisible(page == 0);
    CurPage = 0;
    txtInputFile->clear();
    txtRecStart->setText(QStringLiteral("1"));
    txtRecEnd->setText(QStringLiteral("1"));
    // FillTableList sets ConnStr, which the new data object is bound with next; the order matters.
    FillTableList();
    TableObj = std::make_unique<clsTable>();
    TableObj->Bind(nullptr, ConnStr);
    // The layout is reset to one empty entry, and the delimiter is emptied so the split detects it
    // from the first record read.
    InputLayout = ::InputLayout();
    import::ResetLayoutFields(InputLayout);
    InputLayout.Delim.clear();
    FieldCounter = 0;
    // No table is targeted until one is chosen from the list.
    TargetTable = TableInfo();
    lstInputFields->clear();
    lstMapTo->clear();
    lstAssign->clear();
    cmbFieldDelim->setCurrentIndex(-1);
    optVar->setChecked(true);
    txtFieldLen->ShowFigure(QStringLiteral("55"));
    txtFieldLen->setEnabled(false);
    cmdUp->setEnabled(false);
    cmdDown->setEnabled(false);
    cmbFieldDelim->setEnabled(true);
    chkIncludesFieldNames->setChecked(false);
    for (ComboList* list : {cmbDay, cmbMon, cmbYear})
        list->SetListIndex(0);
    // The default order is applied through SetDateFormat, which builds the matching date pattern.
    cmbDateFormat->setCurrentText(QStringLiteral("MDY"));
    SetDateFormat();
    txtViewFile->clear();
    FrameAssign->hide();
    FrameDateFormat->hide();
    FrameAnalyze->hide();
    for (QLabel* value :
         {lblAnalyFN1, lblAnalyFT1, lblAnalyNR1, lblAnalyRS1, lblAnalyFD1, lblAnalyNF1})
        value->setText(QStringLiteral("0"));
    Frame1[1]->setEnabled(true);
    txtTestResult->clear();
    import::wizard::ResetFinishPage(Finish);
    // Close stays hidden until a run; Cancel is live in its place.
    cmdBack.SetActive(false);
    cmdRemove.SetActive(false);
    cmdMoveUp.SetActive(false);
    cmdMoveDown.SetActive(false);
    cmdClose.Hide();
    cmdCancel.SetActive(true);
    cmdNext.SetActive(true);
    cmdFinish.SetActive(true);
    txtInputFile->setFocus();
}

void frmImport::FillTableList() {
    cmbTableNames->Clear();
    for (const auto& [name, table] : kTargetTables)
        cmbTableNames->AddItem(QString::fromLatin1(name), table);
    // -1 makes the first table chosen count as a change.
    LastTableIndex = -1;
    QString path = InventoryPath;
    ConnStr = GetConnectString(path);
    lblDefaultDB->setText(import::wizard::InventoryLabelText());
    optCatID0->setChecked(true);
    optSupplierID0->setChecked(true);
}

// The name is trimmed and written back. An empty name does nothing, and a missing file only warns.
// Otherwise the file is opened to prove it is readable, with a failure thrown as db::Error. Start
// is reset to 1 and End set to the line count, so a 120-line file gives End 120.
void frmImport::CheckInputFile() {
    RunGuarded([this] {
        korv::BusyPointer busy;
        const QString name = txtInputFile->text().trimmed();
        txtInputFile->setText(name);
        if (name.isEmpty())
            return;
        if (!QFileInfo(name).isFile()) {
            korv::RestoreDefaultPointer();
            korv::ShowMessage(name + QStringLiteral(" does not exist."),
                              korv::MessageIcon::Exclamation);
            return;
        }
        QFile file;
        QString reason;
        if (!korv::OpenNamedFile(file, name, reason))
            throw db::Error(reason);
        txtRecStart->setText(QStringLiteral("1"));
        file.close();
        txtRecEnd->setText(QString::number(CountLines(name)));
    });
}

void frmImport::cmdNext_Click() {
    // A failure ends the move and is shown; the page stays.
    const bool moved = RunGuarded([this] {
        if (CurPage == 0) {
            if (txtInputFile->text().trimmed().isEmpty()) {
                korv::ShowMessage(QStringLiteral("You must enter an input file with full path."),
                                  korv::MessageIcon::Exclamation);
                txtInputFile->setFocus();
                return;
            }
            if (cmbTableNames->ListIndex() < 0) {
                korv::ShowMessage(QStringLiteral("You must select an import table."),
                                  korv::MessageIcon::Exclamation);
                cmbTableNames->setFocus();
                return;
            }
            LoadViewFile();
        } else if (CurPage == 1) {
            if (lstInputFields->count() == 0) {
                korv::ShowMessage(QStringLiteral("You must add fields to the record."),
                                  korv::MessageIcon::Exclamation);
                return;
            }
            korv::BusyPointer busy;
            if (!TestRun())
                return;
            FillPreview();
        } else if (CurPage >= 3) {
            return;
        }
        ShowPage(CurPage + 1);
    });
    // After a failure the busy pointer is put back to the default here, since ShowPage was not
    // reached.
    if (!moved)
        korv::RestoreDefaultPointer();
}

void frmImport::cmdBack_Click() {
    if (CurPage > 0)
        ShowPage(CurPage - 1);
}

void frmImport::ShowPage(int page) {
    // Back is greyed on page 0 and Next on page 3; for example, going from 2 to 3 leaves Back live
    // and greys Next.
    cmdBack.SetActive(page > 0);
    cmdNext.SetActive(page < 3);
    Frame1[page]->show();
    Frame1[CurPage]->hide();
    CurPage = qint16(page);
    korv::RestoreDefaultPointer();
}

bool frmImport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtViewFile && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+A in the file view adds a fixed field instead of selecting all, and the event is
        // consumed; the list's focus events are passed on.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            mnuAddFixedField_Click();
            return true;
        }
    }
    if (watched == cmbTableNames && event->type() == QEvent::FocusIn)
        cmbTableNames_GotFocus();
    else if (watched == cmbTableNames && event->type() == QEvent::FocusOut)
        cmbTableNames_LostFocus();
    return QDialog::eventFilter(watched, event);
}

void frmImport::cmdBrowse_Click() {
    korv::FileDialogRequest request;
    request.mode = korv::FileDialogMode::Open;
    request.title = QStringLiteral("Open Input File...");
    request.filterName = QStringLiteral("Text files (*.txt;*.csv;*.tab;*.asc)");
    request.pattern = QStringLiteral("*.txt *.csv *.tab *.asc");
    // The dialog opens in the program folder; the chosen name goes through the same check as a
    // typed one.
    request.folder = ProgramFolder();
    const auto chosen = korv::AskFileName(request);
    if (!chosen)
        return;
    txtInputFile->setText(*chosen);
    CheckInputFile();
}

void frmImport::cmdHelp_Click() {
    ShowHelp(*this, QStringLiteral("General Overview"));
}

void frmImport::cmbTableNames_GotFocus() {
    // Remembers the index on entry, so leaving the list can tell whether the table changed.
    LastTableIndex = qint16(cmbTableNames->ListIndex());
}

// Another table clears the field lists; the layout itself is reset by the next field added.
void frmImport::cmbTableNames_LostFocus() {
    const int index = cmbTableNames->ListIndex();
    if (index < 0 || index == LastTableIndex)
        return;
    RunGuarded([&] {
        // The list's item data holds the table number, which picks the table from Tables.
        TargetTable = Tables[cmbTableNames->ItemData(index)];
        lstInputFields->clear();
        lstMapTo->clear();
        FillAssignList(true);
        SetMoveButtons();
    });
}

namespace {

// The first place in the overlay the Tab key stops at.
QWidget* FirstTabStop(QWidget& overlay) {
    // Walks the focus chain from the overlay until it comes round to the overlay again. It takes
    // the first child that accepts Tab, is enabled and is visible within the overlay; if there is
    // none, it gives nullptr.
    for (QWidget* control = overlay.nextInFocusChain(); control != &overlay;
         control = control->nextInFocusChain())
        if (overlay.isAncestorOf(control) && (control->focusPolicy() & Qt::TabFocus) &&
            control->isEnabled() && control->isVisibleTo(&overlay))
            return control;
    return nullptr;
}

} // namespace

// An overlay disables its page and greys Back, Next and Cancel while it is open. The focus
// leaves with the disabled page, so it goes into the overlay, and back where it was after.
void frmImport::ShowOverlay(QWidget* overlay, bool open) {
    if (open)
        m_focusBeforeOverlay = focusWidget();
    overlay->setVisible(open);
    if (open)
        overlay->raise();
    Frame1[1]->setEnabled(!open);
    cmdBack.SetActive(!open);
    cmdNext.SetActive(!open);
    cmdCancel.SetActive(!open);
    // Close stays hidden whether the overlay opens or closes.
    cmdClose.Hide();
    QWidget* focus = open ? FirstTabStop(*overlay) : m_focusBeforeOverlay.data();
    // If nothing takes the focus, or the saved widget is gone or disabled, the focus is left where
    // it is.
    if (focus && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
}
