/*
 * Runs a wizard that merges chosen tables of another inventory file into the open one, using only
 * two pages: the source page (0) and the finish page (3). Showing the form runs Form_Load, which
 * resets everything through InitForm and binds a fresh clsTable to the open inventory. Leaving the
 * file box or browsing runs CheckSource, which lists the offered tables and asks the data layer
 * whether the file holds them, setting TablesMissing. Next passes RefusesNext, turns the selection
 * into TableList and shows the finish page, where Finish copies the tables through ImportTables.
 */
#include "frmImportDB.h"

#include "AlertLabel.h"
#include "AppFolders.h"
#include "BusyPointer.h"
#include "CrLf.h"
#include "DataGuard.h"
#include "FileDialogService.h"
#include "FormHelpers.h"
#include "Globals.h"
#include "ImportFormParts.h"
#include "MessageService.h"
#include "PictureBox.h"
#include "Placement.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

using import::form::Named;
using korv::kCrLf;
using korv::form::Caption;
using korv::form::Place;

namespace {

// The tables offered, in the list's order, with their table numbers.
const std::pair<const char*, qint16> kOfferedTables[] = {
    {"Employees", kEmployees}, {"Product Categories", kProductCategories},
    {"Products", kProducts},   {"Purchase Orders", kPurchaseOrders},
    {"Suppliers", kSuppliers},
};

// Only these two slots of Frame1 are built, and ShowPage is called with no other page.
constexpr int kSourcePage = 0;
constexpr int kFinishPage = 3;

// The problem, a blank line made by the two line breaks, then the request for another file.
QString ChooseValidFile(const QString& problem) {
    return problem + kCrLf + kCrLf + QStringLiteral("You must choose a valid Korvane Basic file.");
}

const QString kNoFile = QStringLiteral("The Input file does not exist. ");
const QString kTablesMissing =
    QStringLiteral("Some or all import tables were missing from the Input file. ");
const QString kNoTables = QStringLiteral("No import tables were found in the Input file. ");

QString LeftOutText(qint64 rows) {
    return QStringLiteral("%1 row(s) were left out: their product or order is not in the Input "
                          "file.")
        .arg(rows);
}

void Warn(const QString& text) {
    korv::ShowMessage(text, korv::MessageIcon::Exclamation);
}

} // namespace

// The pages must exist before BuildPage0 and BuildFinishPage place widgets on them; the command
// row is built last, on the finish page's frame.
frmImportDB::frmImportDB(QWidget* parent) : ImportWizardForm(parent) {
    import::wizard::BuildFrame(*this, QStringLiteral("frmImportDB"),
                               QStringLiteral("Korvane Basic Import Wizard"));
    Frame1[kSourcePage] = import::wizard::Page(this, kSourcePage);
    Frame1[kFinishPage] = import::wizard::Page(this, kFinishPage);
    BuildPage0();
    Finish = import::wizard::BuildFinishPage(Frame1[kFinishPage]);
    PelButtons::OnClick(Finish.cmdBackup, this, &frmImportDB::cmdBackup_Click);
    BuildCommandRow();
}

frmImportDB::~frmImportDB() = default;

void frmImportDB::BuildPage0() {
    QWidget* page = Frame1[kSourcePage];
    Named(Caption(page,
                  QStringLiteral("The Import wizard will read from a source Inventory. What is "
                                 "the name of the source Inventory to process?"),
                  120, 240, 6735, 615),
          "Label1");
    auto* inputLabel = Caption(page, QStringLiteral("Input Inventory:"), 600, 840, 1215);
    txtInputFile = new TextBox(page);
    txtInputFile->setObjectName(QStringLiteral("txtInputFile"));
    txtInputFile->setAccessibleName(QStringLiteral("Input Inventory:"));
    Place(txtInputFile, 600, 1080, 5895, 300);
    inputLabel->setBuddy(txtInputFile);
    cmdBrowse = korv::form::SmallButton(page, QStringLiteral("cmdBrowse"),
                                        QStringLiteral("Browse..."), 5400, 1440);
    auto* tablesLabel =
        Caption(page, QStringLiteral("Which tables do you wish to import?"), 600, 1800, 5895);
    lstTables = new QListWidget(page);
    lstTables->setObjectName(QStringLiteral("lstTables"));
    lstTables->setAccessibleName(QStringLiteral("Which tables do you wish to import?"));
    // Several tables may be chosen at once; BuildTableList and RunTableImport read the selection.
    lstTables->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Place(lstTables, 600, 2040, 5895, 1935);
    tablesLabel->setBuddy(lstTables);

    PelButtons::OnClick(cmdBrowse, this, &frmImportDB::cmdBrowse_Click);
    connect(txtInputFile, &TextBox::GotFocus, this, [this] { HighlightField(*txtInputFile); });
    // Leaving the box checks the source at once, so the table list fills as soon as the focus
    // moves on.
    connect(txtInputFile, &TextBox::LostFocus, this, [this] {
        txtInputFile->SetBackColor(Qt::white);
        CheckSource();
    });
}

void frmImportDB::BuildCommandRow() {
    using import::wizard::ConnectTwin;
    BuildCommands(Frame1[kFinishPage]);
    ConnectTwin(cmdBack, this, &frmImportDB::cmdBack_Click);
    ConnectTwin(cmdNext, this, &frmImportDB::cmdNext_Click);
    ConnectTwin(cmdFinish, this, &frmImportDB::cmdFinish_Click);
    connect(cmdHelp, &QToolButton::clicked, this, &frmImportDB::cmdHelp_Click);
}

void frmImportDB::showEvent(QShowEvent* event) {
    // Form_Load clears Unloaded, so later shows skip it and keep the pages as they were until
    // Unloaded is set again.
    if (Unloaded)
        RunGuarded([this] { Form_Load(); });
    QDialog::showEvent(event);
}

// Each opening starts afresh on the source page with no source and no tables, the keyboard in
// the source's box.
void frmImportDB::Form_Load() {
    Unloaded = false;
    korv::PlaceWindow(*this, korv::Placement::RecordDialog);
    Frame1[kSourcePage]->show();
    Frame1[kFinishPage]->hide();
    CurPage = kSourcePage;
    InitForm();
    // InitForm must run first: it sets ConnStr, the open inventory this new table object binds to.
    TableObj = std::make_unique<clsTable>();
    TableObj->Bind(nullptr, ConnStr);
    cmdBack.SetActive(false);
    cmdClose.Hide();
    cmdCancel.SetActive(true);
    cmdNext.SetActive(true);
    cmdFinish.SetActive(true);
    txtInputFile->setFocus();
}

void frmImportDB::InitForm() {
    TableList.clear();
    // Set so that Next is refused until a CheckSource finds every import table.
    TablesMissing = true;
    SourcePath.clear();
    SourceConnStr.clear();
    txtInputFile->clear();
    lstTables->clear();
    QString path = InventoryPath;
    ConnStr = GetConnectString(path);
    Finish.lblDefaultDB->setText(import::wizard::InventoryLabelText());
    import::wizard::ResetFinishPage(Finish);
}

// Lists the tables and tries the file as an inventory holding every table an import reads.
void frmImportDB::CheckSource() {
    RunGuarded([this] {
        repaint();
        // Cleared first, so an empty name or a missing file leaves no tables listed.
        lstTables->clear();
        const QString name = txtInputFile->text().trimmed();
        if (name.isEmpty())
            return;
        if (!QFileInfo(name).isFile()) {
            Warn(ChooseValidFile(kNoFile));
            return;
        }
        // The same five tables are offered whatever the file holds; the shown name comes from the
        // Tables catalogue and the table number rides in Qt::UserRole.
        for (const auto& [table, number] : kOfferedTables) {
            auto* item = new QListWidgetItem(Tables[number].TableName, lstTables);
            item->setData(Qt::UserRole, number);
        }
        // A name without a folder is a file of the current folder.
        SourcePath = QFileInfo(name).fileName() != name ? name : QDir::currentPath() + u'/' + name;
        // Typing "stock.tov01" gives the current folder plus "/stock.tov01"; a name with any
        // folder part is kept as typed.
        SourceConnStr = GetConnectString(SourcePath);
        // RefusesNext reads this; the check runs against the source's own connection string.
        TablesMissing = !TableObj->CheckImportSource(SourceConnStr);
        if (TablesMissing) {
            Warn(ChooseValidFile(kTablesMissing));
            txtInputFile->setFocus();
        }
    });
}

void frmImportDB::cmdBrowse_Click() {
    RunGuarded([this] {
        korv::FileDialogRequest request;
        request.mode = korv::FileDialogMode::Open;
        request.title = QStringLiteral("Open Korvane Basic File...");
        request.filterName = QStringLiteral("Korvane Basic files (*.tov01*)");
        request.pattern = QStringLiteral("*.tov01*");
        request.fileName = QStringLiteral("*.tov01*");
        request.folder = ProgramFolder();
        const auto chosen = korv::AskFileName(request);
        // A cancelled dialog leaves the box and the list as they were.
        if (!chosen)
            return;
        txtInputFile->setText(*chosen);
        // setText does not move the focus, so the check that leaving the box would run is called
        // here.
        CheckSource();
    });
}

// The first check that fails tells the person what to mend and keeps the source page.
bool frmImportDB::RefusesNext() {
    const QString name = txtInputFile->text().trimmed();
    const auto refuse = [](const QString& text, QWidget* focus) {
        Warn(text);
        focus->setFocus();
        return true;
    };
    // Checked in this order: no name, no file, failed table check, empty list, nothing selected;
    // only the last puts the focus on the list.
    if (name.isEmpty())
        return refuse(QStringLiteral("You must enter an input file with full path."), txtInputFile);
    if (!QFileInfo(name).isFile())
        return refuse(ChooseValidFile(kNoFile), txtInputFile);
    if (TablesMissing)
        return refuse(ChooseValidFile(kTablesMissing), txtInputFile);
    if (lstTables->count() == 0)
        return refuse(ChooseValidFile(kNoTables), txtInputFile);
    if (lstTables->selectedItems().isEmpty())
        return refuse(QStringLiteral("You must select one or more import tables."), lstTables);
    return false;
}

void frmImportDB::cmdNext_Click() {
    // A failure ends the move and is shown; the page stays.
    const bool moved = RunGuarded([this] {
        // Next acts only on the source page; a refused check leaves the page and TableList
        // unchanged.
        if (CurPage != kSourcePage || RefusesNext())
            return;
        BuildTableList();
        ShowPage(kFinishPage);
    });
    if (!moved)
        korv::RestoreDefaultPointer();
}

void frmImportDB::cmdBack_Click() {
    // Back only leads from the finish page to the source page.
    if (CurPage == kFinishPage)
        ShowPage(kSourcePage);
}

// "[Employees][Suppliers]": the selected tables in the list's order.
void frmImportDB::BuildTableList() {
    RunGuarded([this] {
        TableList.clear();
        // Rows are read in list order, not in the order they were picked: picking Suppliers then
        // Employees still lists Employees first.
        for (int row = 0; row < lstTables->count(); ++row)
            if (lstTables->item(row)->isSelected())
                TableList += u'[' + lstTables->item(row)->text() + u']';
    });
}

void frmImportDB::ShowPage(int page) {
    // With two pages, Back is active on the finish page and Next on the source page.
    cmdBack.SetActive(page == kFinishPage);
    cmdNext.SetActive(page == kSourcePage);
    // The new page is shown before the old one, named by CurPage, is hidden, so CurPage changes
    // only afterwards.
    Frame1[page]->show();
    Frame1[CurPage]->hide();
    CurPage = qint16(page);
}

void frmImportDB::cmdFinish_Click() {
    RunFinish(Finish, [this] { RunTableImport(); });
}

// The data layer copies the tables in its own order, all in one transaction; the page tells the
// outcome, the rows left out in its error box. A refused import wrote nothing, so it leaves no
// progress, only the refusal.
void frmImportDB::RunTableImport() {
    bool done = false;
    QString error;
    RunGuarded([&] {
        ShowProgress(*Finish.picStatus, 0, true);
        Finish.picStatus->show();
        Finish.lblError->clear();
        Finish.lblError->show();
        korv::BusyPointer busy;
        Finish.lblStartedAt->setText(QStringLiteral("Started at: ") + import::wizard::NowText());
        // The selected count as text, used in the captions and, through toInt, for the first step:
        // with 3 tables the strip starts at 1/3 and reads "Processing Table: 1 of 3...".
        const QString tables = QString::number(lstTables->selectedItems().size());
        ShowProgress(*Finish.picStatus, 1.0f / float(tables.toInt()));
        Finish.lblProgress->setText(QStringLiteral("Processing Table: 1 of ") + tables +
                                    QStringLiteral("..."));
        // The page is painted before the copy starts; nothing the user does is taken meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        qint64 leftOut = 0;
        // leftOut receives the count of rows the data layer dropped; error receives its message on
        // refusal.
        done = TableObj->ImportTables(TableList, SourcePath, error, &leftOut);
        if (!done)
            return;
        // Reached only when ImportTables succeeded; the strip goes to full.
        ShowProgress(*Finish.picStatus, 1, true);
        Finish.lblProgress->setText(QStringLiteral("Processed ") + tables +
                                    QStringLiteral(" Tables."));
        Finish.lblStoppedAt->setText(QStringLiteral("Stopped at: ") + import::wizard::NowText());
        if (leftOut > 0)
            Finish.lblError->setText(LeftOutText(leftOut));
    });
    // Checked outside RunGuarded, so a refusal is shown after the guarded work and its BusyPointer
    // have ended.
    if (!done)
        import::wizard::ShowRefusedRun(Finish, error);
    // Runs on both outcomes, after the BusyPointer's scope has closed.
    korv::RestoreDefaultPointer();
}

void frmImportDB::cmdBackup_Click() {
    import::wizard::BackupInventory(*TableObj, *Finish.lblBackup);
}

void frmImportDB::cmdHelp_Click() {
    ShowHelp(*this, QStringLiteral("General Overview"));
}
