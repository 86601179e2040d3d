// Start-up: choosing or creating the inventory, the first-load checks, the upgrade of an old
// file, the company record on first use, the walk-in customer and the default employee.
#include "AppFolders.h"
#include "AppSettings.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "Globals.h"
#include "Inventory.h"
#include "InventoryFilesSetup.h"
#include "InventorySchema.h"
#include "PatientWait.h"
#include "SettingsFolder.h"
#include "SharedHelpers.h"
#include "ShellTestSupport.h"
#include "Tables.h"
#include "TestFolder.h"
#include "TextBox.h"
#include "WindowSystemWaits.h"
#include "frmSplash.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

using korv::MessageAnswer;
using korv::MessageIcon;

namespace {

// The program's messages join their lines with CR LF, so the expected texts are built the same way
// to compare exactly.
const QString kCrLf = "\r\n";
const QString kCreateQuestion =
    "You do not have a default Inventory. " + kCrLf + "Do you wish to create a new one?";
const QString kBrowse = "You must browse for a valid default Inventory." + kCrLf;
const QString kExiting = "Failed to load the Inventory file. Exiting the application...";
const QString kEmployeeQuestion = "You do not have a default Employee." + kCrLf +
                                  "This can be used in new Invoices and Purchase Orders." + kCrLf +
                                  kCrLf + "Do you wish to set it now?";

// Adds to ShellTest a folder named after the running test, so that files one test makes never meet
// another test's.
class Startup : public ShellTest {
protected:
    QString Folder() {
        return TestFolder(
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    // The build lays an empty template beside the test programs; start-up copies from it.
    void EnsureTemplate() { ASSERT_TRUE(QFileInfo::exists(TemplatePath())); }
    // The table name is bracketed so that names with spaces, such as Company Info, work.
    int Count(const QString& table) {
        return static_cast<int>(
            inventory.Open()->Query("SELECT count(*) FROM [" + table + "]").Field(0).toInteger());
    }
    QString added; // the id a picker came back with
};

// With the settings naming the fixture, start-up asks nothing and shows the company table. It
// keeps the setting, makes the walk-in customer, and copies nothing into the template, since the
// company record already exists.
TEST_F(Startup, OpensTheInventoryOfTheSettingsAtCompanyInformation) {
    Start();
    ASSERT_FALSE(window->Unloaded());
    EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Texts().join(" | "));
    EXPECT_EQ(window->windowTitle(), "Korvane Pro");
    // Exactly 39 blanks between the word and the path.
    EXPECT_EQ(Shown("lblDefaultDB"), " Inventory" + QString(39, ' ') + inventory.path);
    // A screen reader, which passes over runs of blanks, hears which inventory is open.
    QAccessibleInterface* pathBar =
        QAccessible::queryAccessibleInterface(Control<QLabel>(*window, "lblDefaultDB"));
    ASSERT_NE(pathBar, nullptr);
    // simplified() folds the run of 39 blanks into one, so the accessible name reads with a single
    // space between the word and the path.
    EXPECT_EQ(pathBar->text(QAccessible::Name).simplified(), "Inventory " + inventory.path);
    EXPECT_EQ(Shown("lblTableName"), "Company Info");
    EXPECT_EQ(RowTexts(MainGrid(), 1).at(1), "Fixture Stores");
    // The label lblMenu(2) takes the application palette's highlight colour as its background.
    EXPECT_EQ(Control<QLabel>(*window, "lblMenu(2)")->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Highlight));
    EXPECT_EQ(korv::ReadSetting("Startup", "Database"), inventory.path);
    // The walk-in customer is made once.
    EXPECT_EQ(Count("Customers"), 1);
    // The walk-in customer is the row with CustomerID 2999, and its first name is WALK-IN.
    EXPECT_EQ(
        inventory.Open()->Query("SELECT FirstName FROM Customers WHERE CustomerID = 2999").Text(0),
        "WALK-IN");
    EXPECT_EQ(templateCopies, 0);
}

// With the company row deleted, start-up opens Add Company Info with Cancel off, so the company
// must be given. Once it is saved, the record goes to the template hook exactly once.
TEST_F(Startup, AnInventoryWithoutCompanyAsksForItAndTheTemplateGetsIt) {
    Execute("DELETE FROM [Company Info]");
    bool cancelWasOff = false;
    WhenModalShows([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Add Company Info");
        // Read inside the action while the dialog is up, before EnterCompany closes it.
        cancelWasOff = !dialog->findChild<PelButtons::CstmBtn*>("cmdCancel")->Enabled();
        EnterCompany(dialog);
    });
    Start();
    EXPECT_TRUE(cancelWasOff);
    ASSERT_EQ(MainGrid().Rows(), 2);
    EXPECT_EQ(MainGrid().TextMatrix(1, 1), "Acme Stores");
    // The country was never typed, yet column 6 holds DefaultCountry.
    EXPECT_EQ(MainGrid().TextMatrix(1, 6), DefaultCountry);
    // The id box of the main window shows the key of the new company row.
    EXPECT_EQ(Shown("Text1(0)"), MainGrid().TextMatrix(1, 0));
    EXPECT_EQ(templateCopies, 1);
}

// The splash closes by itself a second after the start; a dialog opened by then keeps the
// keyboard, with no window manager to hand it back from the main window beneath.
TEST_F(Startup, TheSplashClosingLeavesTheKeyboardInTheDialogOpenedMeanwhile) {
    Execute("DELETE FROM [Company Info]");
    QString opened, activeAfterSplash;
    // The action runs inside the dialog's exec, so the splash's timed close happens while the
    // dialog is up.
    WhenModalShows([&](QWidget* dialog) {
        opened = NameOf(dialog);
        const auto splashShown = [] {
            for (QWidget* shown : QApplication::topLevelWidgets())
                if (qobject_cast<frmSplash*>(shown) && shown->isVisible())
                    return true;
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return !splashShown(); }, kEventWaitMs))
            << "the splash never closed";
        // Lets the events that the splash's closing queued be handled before the active window is
        // read.
        QCoreApplication::processEvents(); // what its closing asked of the window system
        activeAfterSplash = NameOf(QApplication::activeWindow());
        EnterCompany(dialog);
    });
    Start();
    EXPECT_EQ(activeAfterSplash, opened);
}

// The settings are emptied apart from a default employee, so only the inventory questions come.
// The first name offered already exists, so it is refused and left alone; the second, typed
// without an extension, becomes the new inventory.
TEST_F(Startup, WithoutASettingANewInventoryIsMadeFromTheTemplate) {
    EnsureTemplate();
    korv::OpenSettings()->clear();
    korv::WriteSetting("Default", "Employee", "1");
    const QString taken = Folder() + "/taken.tov02a";
    // The file is left empty on purpose, so that a size of 0 afterwards shows it was not
    // overwritten.
    QFile(taken).open(QIODevice::WriteOnly);
    // The scripted file dialog answers in order: first the taken name, then a name with no
    // extension.
    files.answers = {taken, Folder() + "/newshop"};
    messages.answers = {MessageAnswer::Yes};
    WhenModalShows(EnterCompany);
    Start();
    ASSERT_GE(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].text, kCreateQuestion);
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(messages.messages[1].text,
              "taken.tov02a already exists - You must choose a different name.");
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[0].title, "Save New Inventory As...");
    EXPECT_EQ(files.requests[0].filterName, "Inventory files ");
    EXPECT_EQ(files.requests[0].pattern, "*.tov02a");
    // The extension is added to a name typed without one.
    const QString made = Folder() + "/newshop.tov02a";
    EXPECT_EQ(InventoryPath, made);
    EXPECT_EQ(korv::ReadSetting("Startup", "Database"), made);
    EXPECT_EQ(QFileInfo(taken).size(), 0) << "an existing file is never replaced";
    QString path = made;
    // The new file opens and has a Products table, so it was made from the template.
    EXPECT_NO_THROW(db::Connection::Open(GetConnectString(path))->Query("SELECT * FROM Products"));
}

// No to creating gives the browse note; then the Open Inventory dialog gets no scripted answer,
// and the program ends with no further message.
TEST_F(Startup, NoInventoryChosenEndsTheProgramQuietly) {
    korv::OpenSettings()->clear();
    messages.answers = {MessageAnswer::No};
    Start();
    EXPECT_TRUE(window->Unloaded());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(messages.Texts(), (QStringList{kCreateQuestion, kBrowse}));
    EXPECT_EQ(files.Titles(), (QStringList{"Open Inventory..."}));
}

// The setting is padded with blanks, yet the messages name the path without them, so start-up
// trims it. Ok to the first note, No to creating, and an unanswered browse end the program with a
// critical message.
TEST_F(Startup, AMissingFileIsBrowsedForAndOtherwiseEndsTheProgram) {
    const QString missing = Folder() + "/gone.tov02a";
    korv::WriteSetting("Startup", "Database", "  " + missing + " ");
    messages.answers = {MessageAnswer::Ok, MessageAnswer::No};
    Start();
    EXPECT_TRUE(window->Unloaded());
    EXPECT_EQ(messages.Texts(),
              (QStringList{"Cannot find the Inventory file " + missing + "." + kCrLf + kBrowse,
                           kCreateQuestion,
                           "Cannot find the Inventory file " + missing + "." + kCrLf +
                               "Exiting the application..."}));
    EXPECT_EQ(messages.messages.back().icon, MessageIcon::Critical);
}

// The browse answers are a .tov02a that does not exist, then an existing file with another
// extension, then the fixture. Each refusal gives its own message and the browse starts again,
// until the fixture is picked and stored.
TEST_F(Startup, BrowsingRefusesOtherFilesUntilAnInventoryIsPicked) {
    korv::WriteSetting("Startup", "Database", Folder() + "/gone.tov02a");
    const QString other = Folder() + "/notes.mdb";
    QFile(other).open(QIODevice::WriteOnly);
    files.answers = {Folder() + "/nothing.tov02a", other, inventory.path};
    Start();
    ASSERT_FALSE(window->Unloaded());
    // mid(1) skips the first message, the one about the missing file in the setting.
    EXPECT_EQ(messages.Texts().mid(1),
              (QStringList{Folder() + "/nothing.tov02a does not exist.",
                           "Inventory files must have the .tov02a file extension."}));
    EXPECT_EQ(korv::ReadSetting("Startup", "Database"), inventory.path);
}

// A file of 4096 copies of one letter is not a readable inventory: opening it gives an Error:
// message, then the exit message.
TEST_F(Startup, AFileThatDoesNotOpenEndsTheProgram) {
    const QString damaged = Folder() + "/damaged.tov02a";
    QFile file(damaged);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(4096, 'x'));
    file.close();
    korv::WriteSetting("Startup", "Database", damaged);
    Start();
    EXPECT_TRUE(window->Unloaded());
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_TRUE(messages.messages[0].text.startsWith("Error: "))
        << qPrintable(messages.messages[0].text);
    EXPECT_EQ(messages.messages[1].text, kExiting);
}

// The upgrade is replaced by a hook that records its source and returns an error text. The error
// is shown, yet start-up goes on with the name picked in the file dialog, which becomes both the
// inventory and the setting.
TEST_F(Startup, APreviousVersionFileIsUpgradedIntoANewFile) {
    EnsureTemplate();
    const QString old = Folder() + "/old.tov02";
    CreateInventoryFile(old, "8096", InventoryEdition::PreviousVersion);
    korv::WriteSetting("Startup", "Database", old);
    QString upgradedFrom;
    Upkeep().UpgradeInventory = [&](clsTable&, const QString& oldFile) {
        upgradedFrom = oldFile;
        return QString("Error importing file - no such table.");
    };
    files.answers = {Folder() + "/new.tov02a"};
    WhenModalShows(EnterCompany);
    Start();
    ASSERT_FALSE(window->Unloaded());
    ASSERT_GE(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].text, old + " is an old version. " + kCrLf +
                                             "You must select a name for the upgraded Inventory "
                                             "before loading.");
    EXPECT_EQ(messages.messages[1].text, "Error importing file - no such table.");
    EXPECT_EQ(upgradedFrom, old);
    EXPECT_EQ(InventoryPath, Folder() + "/new.tov02a");
    EXPECT_EQ(korv::ReadSetting("Startup", "Database"), Folder() + "/new.tov02a");
    EXPECT_TRUE(Shown("lblDefaultDB").endsWith("/new.tov02a"));
}

// No file answer is scripted for the upgraded name, so the program ends with the critical exit
// message.
TEST_F(Startup, CancellingTheUpgradedNameEndsTheProgram) {
    const QString old = Folder() + "/old.tov02";
    CreateInventoryFile(old, "8096", InventoryEdition::PreviousVersion);
    korv::WriteSetting("Startup", "Database", old);
    Start();
    EXPECT_TRUE(window->Unloaded());
    EXPECT_EQ(messages.Last(), kExiting);
    EXPECT_EQ(messages.messages.back().icon, MessageIcon::Critical);
}

// Answering No stores 0 as the default employee, so a second start in the same settings asks
// nothing.
TEST_F(Startup, TheDefaultEmployeeIsAskedForUntilAnswered) {
    korv::OpenSettings()->remove("Default/Employee");
    messages.answers = {MessageAnswer::No};
    Start();
    EXPECT_EQ(messages.Texts(), QStringList{kEmployeeQuestion});
    EXPECT_EQ(korv::ReadSetting("Default", "Employee"), "0");
    // The first window is destroyed before the second Start, and the record is cleared, so only
    // the second start's messages are counted.
    window.reset();
    messages.messages.clear();
    Start();
    EXPECT_TRUE(messages.messages.empty());
}

// A default employee the settings cannot store is told so, with the cause.
TEST_F(Startup, ADefaultEmployeeThatCannotBeStoredIsToldSo) {
    korv::OpenSettings()->remove("Default/Employee");
    messages.answers = {MessageAnswer::No};
    {
        // The settings are read-only only inside this block, and the start runs within it.
        SettingsThatOnlyRead settings;
        Start();
    }
    EXPECT_EQ(messages.Texts(),
              QStringList({kEmployeeQuestion,
                           "The folder '" + SettingsFolder() +
                               "' of the settings file is read-only, so the default Employee was "
                               "not stored. Have that folder made writable, and try again."}));
    EXPECT_EQ(messages.messages.back().icon, MessageIcon::Exclamation);
}

// Only an employee found or added can be chosen: the id box takes no typing.
TEST_F(Startup, TheDefaultEmployeeIsOneAddedThenPicked) {
    korv::OpenSettings()->remove("Default/Employee");
    // The outer action handles the picker. The inner action, armed before Add is clicked, handles
    // the employee form that the click opens.
    WhenModalShows([this](QWidget* picker) {
        EXPECT_EQ(picker->windowTitle(), "Set Default Employee");
        // OK with an empty id gives the message "You must enter an Employee ID."
        QTest::mouseClick(picker->findChild<PelButtons::CstmBtn*>("cmdOK"), Qt::LeftButton);
        auto* id = picker->findChild<TextBox*>("Text1(0)");
        // Every key is refused: typing 32x leaves the id box empty.
        TypeInto(id, "32x");
        EXPECT_EQ(id->text(), "");
        WhenModalShows([](QWidget* employee) {
            TypeInto(employee->findChild<TextBox*>("Text1(1)"), "Ann");
            TypeInto(employee->findChild<TextBox*>("Text1(2)"), "Lee");
            QTest::mouseClick(employee->findChild<PelButtons::CstmBtn*>("cmdOK"), Qt::LeftButton);
        });
        // The click returns only once the employee form has closed, and by then the picker's id
        // box holds the new employee's id.
        QTest::mouseClick(picker->findChild<QToolButton*>("cmdAdd"), Qt::LeftButton);
        added = id->text();
        // Space on the OK button presses it, as a keyboard user would.
        QTest::keyClick(picker->findChild<PelButtons::CstmBtn*>("cmdOK"), Qt::Key_Space);
    });
    Start();
    EXPECT_EQ(messages.Texts(), (QStringList{kEmployeeQuestion, "You must enter an Employee ID."}));
    const db::Recordset ann = inventory.Open()->Query(
        "SELECT EmployeeID FROM Employees WHERE FirstName = 'Ann' AND LastName = 'Lee'");
    ASSERT_FALSE(ann.IsEmpty());
    EXPECT_EQ(added, ann.Text(0));
    EXPECT_EQ(DefaultEmployeeID, added);
    EXPECT_EQ(korv::ReadSetting("Default", "Employee"), added);
}

// The first window is minimized. A second frmZentra, loaded in the same process, finds the first
// and ends with no message and no window, and the first comes back from minimized.
TEST_F(Startup, ASecondStartBringsTheFirstToTheFrontAndEnds) {
    Start();
    window->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMinimized(); }, kEventWaitMs));
    frmZentra second;
    second.Form_Load();
    EXPECT_TRUE(second.Unloaded());
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Texts().join(" | "));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isMinimized(); }, kEventWaitMs));
}

// ReadyToWork does not close the splash at once: no Closed signal arrives while pending events
// run, and one arrives within kEventWaitMs. A key press closes a splash straight away.
TEST(Splash, StaysASecondAndClosesOnAKey) {
    auto* splash = new frmSplash;
    QSignalSpy closed(splash, &frmSplash::Closed);
    splash->ShowSplash();
    splash->ReadyToWork();
    QCoreApplication::processEvents();
    EXPECT_EQ(closed.count(), 0) << "ready to work closes it only once its second has passed";
    EXPECT_TRUE(closed.wait(kEventWaitMs));

    auto* early = new frmSplash;
    QSignalSpy closedEarly(early, &frmSplash::Closed);
    early->ShowSplash();
    QTest::keyClick(early, Qt::Key_A);
    EXPECT_EQ(closedEarly.count(), 1);
}

// The per-user copies of the program folder's files appear whole, an inventory there is never
// replaced, and the template there follows this build's tables as the program folder's does,
// keeping its company record.
TEST(InventoryFiles, AreCopiedToTheUserFolderAndTheTemplateFollowsTheTables) {
    // The two files made in a program folder are first copied into a folder that does not exist
    // yet. Then, in a folder holding older editions, the template is brought to the current schema
    // and keeps its company row, while the shop file stays the same byte for byte.
    const QString password = korv::kDefaultInventoryPassword;
    const QString schema = "SELECT type, name, sql FROM sqlite_master ORDER BY type, name";
    const QString program = TestFolder("program");
    for (const QString& name : {kTemplateFileName, kDefaultInventoryFileName})
        CreateInventoryFile(program + "/" + name, password);
    const QStringList current = FileRows(program + "/" + kTemplateFileName, password, schema);

    const QString missing = TestFolder("missing") + "/data";
    // The destination folder does not exist before this call, and its copies must match the
    // program folder's schema.
    ProvideInventoryFiles(program, missing);
    for (const QString& name : {kTemplateFileName, kDefaultInventoryFileName})
        EXPECT_EQ(FileRows(missing + "/" + name, password, schema), current) << qPrintable(name);

    const QString earlier = TestFolder("earlier") + "/data";
    QDir().mkpath(earlier);
    const QString userTemplate = earlier + "/" + kTemplateFileName;
    const QString shop = earlier + "/" + kDefaultInventoryFileName;
    CreateInventoryFile(userTemplate, password, InventoryEdition::PreviousVersion);
    ExecuteOnFile(userTemplate, password,
                  "INSERT INTO [Company Info] (CompanyName) VALUES ('Corner Shop')");
    CreateInventoryFile(shop, password, InventoryEdition::PreviousVersion);
    // Copied before the install that made the program folder's template for this build.
    const struct timespec dayBefore[2] = {{::time(nullptr) - 86400, 0},
                                          {::time(nullptr) - 86400, 0}};
    // Both the access and the modification times are set a day back, so the user's template is
    // older than the program folder's.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(userTemplate).constData(), dayBefore, 0), 0);
    QFile shopFile(shop);
    ASSERT_TRUE(shopFile.open(QIODevice::ReadOnly));
    // The whole file is read before and compared after, so any write to it at all is caught.
    const QByteArray shopBefore = shopFile.readAll();
    shopFile.close();
    ProvideInventoryFiles(program, earlier);
    EXPECT_EQ(FileRows(userTemplate, password, schema), current);
    EXPECT_EQ(FileRows(userTemplate, password, "SELECT CompanyName FROM [Company Info]"),
              QStringList({"Corner Shop"}));
    ASSERT_TRUE(shopFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(shopFile.readAll(), shopBefore) << "the shop's own inventory was touched";
}

} // namespace
