// The main window's load: the start of the program and every reload after a change of
// inventory; and its shut-down.
#include "frmZentra.h"

#include "AppFolders.h"
#include "AppSettings.h"
#include "BusyPointer.h"
#include "CrLf.h"
#include "DataGuard.h"
#include "DialogMembers.h"
#include "DialogRegistry.h"
#include "FlexGrid.h"
#include "FormHelpers.h"
#include "Globals.h"
#include "InventoryFilesSetup.h"
#include "InventoryUpkeep.h"
#include "MessageService.h"
#include "NumericText.h"
#include "Placement.h"
#include "RecordIdPicker.h"
#include "ReportLauncher.h"
#include "SafeFile.h"
#include "SharedHelpers.h"
#include "SingleInstance.h"
#include "Tables.h"
#include "clsTable.h"
#include "frmSplash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>

using korv::MessageAnswer;
using korv::MessageButtons;
using korv::MessageIcon;
using korv::ShowMessage;

namespace {

using korv::kCrLf;
const QString kCurrentExtension = QStringLiteral(".tov02a");
const QString kDefaultEmployeeMeaning = QStringLiteral("the default Employee");
const QString kFailedToLoad =
    QStringLiteral("Failed to load the Inventory file. Exiting the application...");

bool IsExistingFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool IsPreviousVersion(const QString& path) {
    return !path.toLower().endsWith(kCurrentExtension);
}

} // namespace

void frmZentra::Form_Load() {
    RunGuarded([this] {
        InitApp();
        if (m_otherCopyRunning || InventoryPath.isEmpty()) {
            UnloadForm();
            return;
        }
        BindTableObj();
        if (!Reloading && !FirstLoadChecks())
            return;
        if (!UpgradeIfPreviousVersion())
            return;
        if (!Reloading)
            ShowWindowAndSplash();
        ShowCompanyInformation();
        if (!SkipWalkIn)
            Upkeep().EnsureWalkInCustomer(*TableObj);
        SkipWalkIn = false;
        AskForDefaultEmployee();
    });
}

bool frmZentra::InitApp() {
    return RunGuarded([this] {
        SetHelpFile(QStringLiteral(":/help/index.html"));
        if (PrevInstanceRunning())
            return;
        ProvideInventoryFiles(ProgramFolder(), InventoryFilesFolder());
        PresetTextFlags();
        DefaultEmployeeID =
            korv::ReadSetting(QStringLiteral("Default"), QStringLiteral("Employee"));
        bool askedToCreate = false;
        if (!ChooseInventory(askedToCreate))
            return;
        ConnStr = GetConnectString(InventoryPath);
        if (IsExistingFile(InventoryPath)) {
            // An old version's file is upgraded into a new one before any work: the load
            // remembers that one instead, so that a setting that cannot be stored is told once.
            if (!IsPreviousVersion(InventoryPath))
                RememberInventory();
            // A backup or an upgrade that was killed half way left its hidden file here.
            korv::RemoveAbandonedWorkFiles(QFileInfo(InventoryPath).absolutePath());
        }
        // ...or in the folder it was writing to, swept beside the start: such a folder may lie
        // on a disk that does not answer now.
        korv::RemoveAbandonedWorkFiles();
        ShowPathBar();
        setWindowTitle(QStringLiteral("Korvane Pro"));
        InitTables();
    });
}

// The inventory of the first load: the one of the settings, a new one from the template, or
// one the user browses for. False when none was chosen.
bool frmZentra::ChooseInventory(bool& askedToCreate) {
    if (InventoryPath.isEmpty()) {
        const QString setting =
            korv::ReadSetting(QStringLiteral("Startup"), QStringLiteral("Database"));
        if (!setting.isEmpty()) {
            InventoryPath = setting.trimmed();
        } else {
            AskToCreateInventory();
            askedToCreate = true;
        }
    }
    InventoryPath = InventoryPath.trimmed();
    if (!IsExistingFile(InventoryPath)) {
        const QString browse =
            QStringLiteral("You must browse for a valid default Inventory.") + kCrLf;
        ShowMessage(InventoryPath.isEmpty() ? browse
                                            : QStringLiteral("Cannot find the Inventory file ") +
                                                  InventoryPath + u'.' + kCrLf + browse,
                    MessageIcon::Exclamation);
        OpenInventory(true, kCurrentExtension);
    }
    if (!IsExistingFile(InventoryPath)) {
        if (!askedToCreate)
            AskToCreateInventory();
        if (InventoryPath.isEmpty())
            return false;
    }
    return true;
}

bool frmZentra::AskToCreateInventory() {
    if (ShowMessage(QStringLiteral("You do not have a default Inventory. ") + kCrLf +
                        QStringLiteral("Do you wish to create a new one?"),
                    MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    QString created;
    if (!SaveInventoryAs(created, true, TemplatePath()))
        return false;
    InventoryPath = created;
    return true;
}

void frmZentra::BindTableObj() {
    TableObj = std::make_unique<clsTable>();
    TableObj->Bind(this, ConnStr);
}

// The setting names the open inventory; written only when it changes, as most starts open
// the inventory of the last run. One that cannot be stored is told once for each inventory:
// the reports read the open one all the same, which the main program names to them.
void frmZentra::RememberInventory() {
    const QString section = QStringLiteral("Startup"), key = QStringLiteral("Database");
    if (korv::ReadSetting(section, key) == InventoryPath || m_inventoryNotStored == InventoryPath)
        return;
    if (!korv::WriteSetting(
            section, key, InventoryPath,
            QStringLiteral("'%1' as the inventory to open at the next start").arg(InventoryPath)))
        m_inventoryNotStored = InventoryPath;
}

void frmZentra::ShowPathBar() {
    lblDefaultDB->setText(QStringLiteral(" Inventory") + QString(39, u' ') + InventoryPath);
}

bool frmZentra::FirstLoadChecks() {
    if (!IsExistingFile(InventoryPath)) {
        ShowMessage(QStringLiteral("Cannot find the Inventory file ") + InventoryPath + u'.' +
                        kCrLf + QStringLiteral("Exiting the application..."),
                    MessageIcon::Critical);
        UnloadForm();
        return false;
    }
    if (!Upkeep().CheckInventory(*TableObj, ConnStr, false)) {
        ShowMessage(kFailedToLoad, MessageIcon::Critical);
        UnloadForm();
        return false;
    }
    return true;
}

// A file of the previous version is upgraded into a new file made from the template, which
// then becomes the open inventory.
bool frmZentra::UpgradeIfPreviousVersion() {
    if (!IsPreviousVersion(InventoryPath))
        return true;
    ShowMessage(InventoryPath + QStringLiteral(" is an old version. ") + kCrLf +
                    QStringLiteral("You must select a name for ") +
                    QStringLiteral("the upgraded Inventory before loading."),
                MessageIcon::Exclamation);
    QString upgraded;
    if (!SaveInventoryAs(upgraded, true, TemplatePath())) {
        // The next start opens the old file again and so offers its upgrade again.
        RememberInventory();
        ShowMessage(kFailedToLoad, MessageIcon::Critical);
        UnloadForm();
        return false;
    }
    const QString oldPath = InventoryPath;
    InventoryPath = upgraded;
    ConnStr = GetConnectString(InventoryPath);
    BindTableObj();
    if (IsExistingFile(InventoryPath)) {
        RememberInventory();
        ShowPathBar();
    }
    QString result;
    {
        korv::BusyPointer busy;
        result = Upkeep().UpgradeInventory(*TableObj, oldPath);
    }
    if (!result.isEmpty())
        ShowMessage(result, MessageIcon::Exclamation);
    return true;
}

void frmZentra::ShowWindowAndSplash() {
    korv::PlaceWindow(*this, korv::Placement::Centred);
    show();
    m_splash = new frmSplash;
    // A dialog opened while the splash showed keeps the keyboard, also where no window manager
    // would hand it back from this window beneath it.
    connect(m_splash, &frmSplash::Closed, this, [this] {
        QWidget* dialog = QApplication::activeModalWidget();
        (dialog ? dialog : this)->activateWindow();
    });
    m_splash->ShowSplash();
    m_splash->activateWindow();
    m_splash->repaint();
    m_splash->ReadyToWork();
}

// The Company Information view; an inventory without a company record asks for it, and the
// template then receives it.
void frmZentra::ShowCompanyInformation() {
    lblMenu_Click(2);
    HighlightMenuLabel(2);
    if (MSFlexGrid2->Rows() > 1)
        return;
    cmdAdd_Click();
    Upkeep().CopyCompanyToTemplate(*TableObj);
}

void frmZentra::AskForDefaultEmployee() {
    if (!DefaultEmployeeID.isEmpty())
        return;
    if (ShowMessage(QStringLiteral("You do not have a default Employee.") + kCrLf +
                        QStringLiteral("This can be used in new Invoices and Purchase Orders.") +
                        kCrLf + kCrLf + QStringLiteral("Do you wish to set it now?"),
                    MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes)
        SetDefaultEmployee();
    if (korv::NumericValue(DefaultEmployeeID) != 0)
        return;
    DefaultEmployeeID = QStringLiteral("0");
    korv::WriteSetting(QStringLiteral("Default"), QStringLiteral("Employee"), DefaultEmployeeID,
                       kDefaultEmployeeMeaning);
}

void frmZentra::SetDefaultEmployee() {
    RunGuarded([this] {
        auto& picker = FormNamed<RecordIdPicker>(QStringLiteral("frmGetRecordID"));
        picker.CurTable = kEmployees;
        picker.setWindowTitle(QStringLiteral("Set Default Employee"));
        picker.ShowModal(this);
        if (picker.UserKeyPressed == 0 || korv::NumericValue(picker.RecordID) == 0)
            return;
        DefaultEmployeeID = picker.RecordID;
        korv::WriteSetting(QStringLiteral("Default"), QStringLiteral("Employee"), DefaultEmployeeID,
                           kDefaultEmployeeMeaning);
    });
}

// Another copy already running is brought to the front instead; this one then ends.
bool frmZentra::PrevInstanceRunning() {
    if (m_instance)
        return false;
    m_instance = std::make_unique<korv::SingleInstance>(QStringLiteral("KorvanePro"));
    if (ActivatePrevInstance()) {
        m_instance.reset();
        m_otherCopyRunning = true;
        return true;
    }
    if (m_instance->Listen())
        connect(m_instance.get(), &korv::SingleInstance::ActivationRequested, this,
                &frmZentra::BringToFront);
    return false;
}

bool frmZentra::ActivatePrevInstance() {
    return m_instance->AskRunningCopyToActivate();
}

void frmZentra::BringToFront() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void frmZentra::UnloadForm() {
    m_unloaded = true;
    close();
}

void frmZentra::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
    QCoreApplication::quit();
}

// The report windows this program started close with it.
void frmZentra::Form_Unload() {
    CloseReportWindows();
}
