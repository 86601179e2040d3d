// The inventory-file commands: backups and copies that never replace a file, opening another
// inventory or a backup, the upgrade of an old file and the reset of sales.
#include "AppFolders.h"
#include "AppSettings.h"
#include "ErrorDescription.h"
#include "FileDialogService.h"
#include "FileSystemFaults.h"
#include "Globals.h"
#include "HeldLocks.h"
#include "LeftoverEngineFiles.h"
#include "PatientWait.h"
#include "SafeFile.h"
#include "SettingsFolder.h"
#include "ShellTestSupport.h"
#include "ShopFixture.h"
#include "WalProgram.h"
#include "clsTable.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using korv::MessageAnswer;
using korv::MessageIcon;

namespace {

const QString kNoChanges = "Could not reset Sales. No changes made.";

class InventoryFiles : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        db::Connection::Release(inventory.path);
        QFile::remove(inventory.path);
        MakeShopFile(inventory.path);
        folder = QFileInfo(inventory.path).absolutePath();
        Start();
        messages.messages.clear();
    }

    // The commands that ask for a new file's name in the save dialog, by name.
    std::vector<std::pair<const char*, std::function<void()>>> SaveDialogCommands() {
        return {{"Save As", [this] { Press(Qt::Key_E, Qt::ControlModifier); }},
                {"Backup", [this] { ClickTask("Backup Inventory"); }}};
    }

    // The commands that make an inventory file under a name the save dialog asks for, by name,
    // with what each tells once the dialog is cancelled after a name was refused.
    struct NewFileCommand {
        const char* name;
        std::function<void()> run;
        QStringList after;
    };
    std::vector<NewFileCommand> NewFileCommands() {
        return {{"Backup", [this] { ClickTask("Backup Inventory"); }, {}},
                {"Save As", [this] { Press(Qt::Key_E, Qt::ControlModifier); }, {}},
                {"New", [this] { Press(Qt::Key_N, Qt::ControlModifier); }, {}},
                {"Reset Sales",
                 [this] { ClickTask("Reset Sales"); },
                 {"You must take a backup before resetting Sales. No changes made."}}};
    }

    // Runs the command, handing each real file dialog it shows to onDialog until it closes;
    // fails when none comes.
    void WithEachFileDialog(const std::function<void()>& run,
                            const std::function<void(QFileDialog*)>& onDialog) {
        QElapsedTimer waited;
        waited.start();
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ASSERT_LT(waited.elapsed(), kEventWaitMs) << "no file dialog came";
                return;
            }
            onDialog(dialog);
        });
        driver.start(20);
        run();
        driver.stop();
    }

    // A copy of the template of this test only, so that a job may change it.
    QString PrivateTemplate() {
        const QString path = folder + "/Korpro.maina";
        db::Connection::OpenFile(TemplatePath(), korv::kDefaultInventoryPassword)->CopyTo(path);
        return path;
    }
    QStringList Rows(const QString& path, const QString& table) {
        auto connection = db::Connection::OpenFile(path, korv::kDefaultInventoryPassword);
        return TableRows(*connection, table);
    }
    void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString PathBar() const { return " Inventory" + QString(39, ' ') + InventoryPath; }
    // Marked in use, as the job making it marks its work file.
    static korv::WorkFileInUse HeldByAJob(const QString& path) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd, 0) << qPrintable(path);
        korv::WorkFileInUse mark(fd);
        ::close(fd);
        return mark;
    }
    static QStringList RememberedFolders() {
        QFile list(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   "/Korvane Pro/work-folders");
        if (!list.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QString folder;
};

TEST_F(InventoryFiles, CopiesAreKeyedAndNeverReplaceAFile) {
    struct Command {
        Qt::Key key;
        const char* task; // a task label, else Ctrl and the key
        const char* filter;
    };
    const std::vector<Command> commands = {
        {Qt::Key_B, "Backup Inventory", "Inventory Backup files "},
        {Qt::Key_E, "", "Inventory files "}};
    const QString taken = folder + "/taken.tov02a";
    WriteFile(taken, "not to be lost");
    const QString openPath = InventoryPath;
    const QByteArray original = FileBytes(inventory.path);
    for (const Command& command : commands) {
        SCOPED_TRACE(command.filter);
        const QString copy = folder + "/copy-" + QString::number(command.key);
        files.requests.clear();
        messages.messages.clear();
        files.answers = {taken, copy};
        if (*command.task)
            ClickTask(command.task);
        else
            Press(command.key, Qt::ControlModifier);

        ASSERT_EQ(files.requests.size(), 2u) << "asked again after the name in use";
        EXPECT_EQ(files.requests[0].title, "Save Inventory As...");
        EXPECT_EQ(files.requests[0].filterName, command.filter);
        EXPECT_EQ(files.requests[0].pattern, "*.tov02a");
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.Last(),
                  "taken.tov02a already exists - You must choose a different name.");
        EXPECT_EQ(messages.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(FileBytes(taken), "not to be lost");

        // The name typed without an extension gets the inventory's; the copy is keyed.
        const QString made = copy + ".tov02a";
        ASSERT_TRUE(QFileInfo::exists(made));
        EXPECT_FALSE(FileBytes(made).startsWith("SQLite format 3"));
        EXPECT_EQ(Rows(made, "Sales Orders"), Rows(inventory.path, "Sales Orders"));
        EXPECT_EQ(InventoryPath, openPath);
        EXPECT_EQ(Shown("lblDefaultDB"), PathBar());
        EXPECT_EQ(korv::ReadSetting("Startup", "Database"), openPath);
    }
    EXPECT_EQ(FileBytes(inventory.path), original);
}

// A name beside which the engine's files of an earlier file of that name stand is refused as a
// file of that name is, by every command that makes an inventory file, naming what stands
// there; the dialog comes back and, cancelled, nothing is made and the inventory is as it was.
TEST_F(InventoryFiles, ANameBesideAnEarlierFilesJournalOrLogIsRefusedByEveryCommand) {
    const QString openPath = InventoryPath;
    const QStringList sales = Rows(inventory.path, "Sales Orders");
    ASSERT_EQ(sales.size(), 1);
    int named = 0;
    for (const NewFileCommand& command : NewFileCommands()) {
        for (const QString& suffix : kLeftoverSuffixes) {
            SCOPED_TRACE(std::string(command.name) + " beside " + suffix.toStdString());
            const QString name = "backup" + QString::number(++named) + ".tov02a";
            const QString earlier = folder + "/earlier.tov02a";
            MakeShopFile(earlier);
            ASSERT_NO_FATAL_FAILURE(LeaveBeside(folder + '/' + name, suffix, earlier));
            db::Connection::Release(earlier);
            const QStringList entries = FolderEntries(folder);
            messages.messages.clear();
            files.requests.clear();
            files.answers = {folder + '/' + name, std::nullopt};

            {
                // A name taken for free goes on to what the command does next (a new
                // inventory's company details): a failure, never a wait.
                const NoDialogExpected none(command.name);
                command.run();
            }
            EXPECT_EQ(files.requests.size(), 2u) << "asked again";
            const QStringList told = messages.Texts().filter(" - You must choose");
            EXPECT_EQ(told, QStringList{name + suffix + ", left beside " + name +
                                        " by an earlier file of that name, already exists - "
                                        "You must choose a different name."});
            if (!command.after.isEmpty()) {
                EXPECT_EQ(messages.Last(), command.after.constLast());
            }
            EXPECT_EQ(FolderEntries(folder), entries) << "nothing made";
            EXPECT_EQ(InventoryPath, openPath);
            EXPECT_EQ(Rows(inventory.path, "Sales Orders"), sales);
        }
    }
}

// A name the engine would take for the open inventory's journal or log (it is in rollback mode,
// where a log is no file of its own) is refused by every command that makes an inventory file:
// the engine would play the new file into the inventory at its next open, or delete it.
TEST_F(InventoryFiles, ANameOfTheInventorysJournalOrLogIsRefusedByEveryCommand) {
    const QString openPath = InventoryPath;
    const QStringList sales = Rows(inventory.path, "Sales Orders");
    const QStringList entries = FolderEntries(folder);
    for (const NewFileCommand& command : NewFileCommands()) {
        for (const auto& [ending, kind] :
             {std::pair{"-journal", "journal"}, std::pair{"-wal", "log"}}) {
            SCOPED_TRACE(std::string(command.name) + " to " + ending);
            messages.messages.clear();
            files.requests.clear();
            files.answers = {inventory.path + ending, std::nullopt};

            command.run();

            EXPECT_EQ(files.requests.size(), 2u) << "asked again";
            EXPECT_EQ(messages.Texts().filter(" - You must choose"),
                      QStringList{QString("shop.tov02a") + ending + " would be taken for the " +
                                  kind + " of shop.tov02a - You must choose a different name."});
            if (!command.after.isEmpty()) {
                EXPECT_EQ(messages.Last(), command.after.constLast());
            }
            EXPECT_EQ(FolderEntries(folder), entries) << "nothing made";
            EXPECT_EQ(InventoryPath, openPath);
            EXPECT_EQ(Rows(inventory.path, "Sales Orders"), sales);
        }
    }
}

// File > Open and Open Backup refuse, with its reason, a hard link of an inventory another
// program holds in WAL mode (a log of its own beside the link would split the file's latest
// changes in two) and a link with the inventory's extension to the open inventory's index
// (the engine would close its handle of it, dropping this program's locks on it); the open
// inventory stays, with its locks, and nothing is made beside either name.
TEST_F(InventoryFiles, OpeningRefusesAFileHeldUnderAnotherNameAndTheOpenInventorysOwnFiles) {
    db::Connection::SetBusyTimeout(300);
    const auto restoreTimeout = qScopeGuard([] { db::Connection::SetBusyTimeout(30000); });
    const QString other = folder + "/other.tov02a";
    MakeShopFile(other);
    db::Connection::Release(other);
    const QString hard = folder + "/hard.tov02a";
    ASSERT_EQ(::link(QFile::encodeName(other), QFile::encodeName(hard)), 0);
    const WalProgram holder(other, "hold",
                            "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                            "UPDATE Products SET ProductName = 'in the log'");
    ASSERT_TRUE(holder.ready);

    auto open = db::Connection::OpenFile(inventory.path, korv::kDefaultInventoryPassword);
    open->Query("PRAGMA journal_mode = WAL");
    open->Query("SELECT count(*) FROM Products");
    const QString index = inventory.path + "-shm";
    const QString indexLink = folder + "/index.tov02a";
    ASSERT_EQ(::symlink(QFile::encodeName(index), QFile::encodeName(indexLink)), 0);
    const int indexLocks = LocksHeldOn(index);
    ASSERT_GT(indexLocks, 0);
    const QString openPath = InventoryPath;
    const QStringList entries = FolderEntries(folder);

    const struct {
        const char* command;
        std::function<void()> run;
        QString name;
        QString refusal;
    } cases[] = {
        {"Open", [this] { Press(Qt::Key_O, Qt::ControlModifier); }, hard,
         "The inventory file '" + hard +
             "' is open in another program under another of its names, beside which it keeps "
             "its latest changes, so it cannot be opened by this name. Close it there, or open "
             "it by the name that program uses, and try again"},
        {"Open Backup", [this] { ClickTask("Open Backup"); }, indexLink,
         "The file '" + indexLink + "' is the log's index of the open inventory file '" +
             QFileInfo(inventory.path).absoluteFilePath() +
             "' and cannot be opened as an inventory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        messages.messages.clear();
        files.answers = {c.name};

        c.run();

        EXPECT_EQ(messages.Texts(),
                  QStringList({"Error: " + c.refusal + ".", "Failed to load the Inventory file."}));
        EXPECT_EQ(InventoryPath, openPath);
        EXPECT_EQ(Shown("lblDefaultDB"), PathBar());
        EXPECT_EQ(LocksHeldOn(index), indexLocks);
        EXPECT_EQ(FolderEntries(folder), entries) << "nothing made beside either name";
    }
}

// The real save dialog offers no name (the pattern in its name box would be taken for one), and
// a pattern typed there and entered narrows the list to it: no file named with a wildcard is
// made.
TEST_F(InventoryFiles, TheSaveDialogTakesAPatternTypedAsTheNameForAPattern) {
    korv::SetFileDialogService(nullptr);
    for (const auto& [command, run] : SaveDialogCommands()) {
        SCOPED_TRACE(command);
        QString offered = "(no dialog)", listing, folderShown;
        bool openAfterReturn = false;
        WithEachFileDialog(run, [&](QFileDialog* dialog) {
            auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(box, nullptr);
            if (offered == "(no dialog)") {
                offered = box->text();
                folderShown = dialog->directory().absolutePath();
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, "*.tov02a");
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
            openAfterReturn = true;
            listing = dialog->selectedNameFilter();
            dialog->reject();
        });

        EXPECT_EQ(offered, "");
        EXPECT_TRUE(openAfterReturn);
        EXPECT_EQ(listing, "*.tov02a");
        ASSERT_FALSE(folderShown.isEmpty());
        EXPECT_TRUE(QDir(folderShown)
                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System)
                        .filter("*")
                        .isEmpty())
            << "no file named with a wildcard";
        EXPECT_EQ(InventoryPath, inventory.path);
        // One made all the same goes, so that the next run starts without it.
        for (const QString& made : QDir(folderShown).entryList(QDir::Files).filter("*"))
            QFile::remove(folderShown + '/' + made);
    }
}

// A new name holding brackets, a name pattern's characters, is typed in the real save dialog:
// the file is made under that name, and the dialog closes.
TEST_F(InventoryFiles, TheSaveDialogSavesANameWithBracketsAsTyped) {
    korv::SetFileDialogService(nullptr);
    for (const auto& [command, run] : SaveDialogCommands()) {
        SCOPED_TRACE(command);
        const QString name = QString("Inventory [before %1].tov02a").arg(command);
        QString folderShown;
        int dialogs = 0;
        WithEachFileDialog(run, [&](QFileDialog* dialog) {
            if (++dialogs > 1) {
                ADD_FAILURE() << "the dialog stayed open after Return";
                dialog->reject();
                return;
            }
            auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(box, nullptr);
            folderShown = dialog->directory().absolutePath();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, name);
            QTest::keyClick(box, Qt::Key_Return);
        });

        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(messages.Texts(), QStringList());
        ASSERT_FALSE(folderShown.isEmpty());
        const QString made = folderShown + '/' + name;
        ASSERT_TRUE(QFileInfo::exists(made)) << qPrintable(made);
        EXPECT_EQ(Rows(made, "Sales Orders"), Rows(inventory.path, "Sales Orders"));
        db::Connection::Release(made);
        QFile::remove(made);
    }
}

TEST_F(InventoryFiles, NewInventoryRefusesANameInUseAndCancelKeepsTheOpenOne) {
    const QString openPath = InventoryPath;
    files.answers = {inventory.path};
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(files.Titles(),
              QStringList({"Save New Inventory As...", "Save New Inventory As..."}));
    EXPECT_EQ(messages.Texts(),
              QStringList{"shop.tov02a already exists - You must choose a different name."});
    EXPECT_EQ(InventoryPath, openPath);
    EXPECT_EQ(Rows(inventory.path, "Sales Orders").size(), 1);
}

TEST_F(InventoryFiles, OpenInventoryChecksTheNameAndSwitchesToTheFile) {
    const QString other = folder + "/OTHER.TOV02A";
    MakeShopFile(other);
    const QString mdb = folder + "/other.mdb";
    QFile::copy(other, mdb);
    files.answers = {folder + "/missing.tov02a", mdb, other};
    ClickTask("Products");
    Press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(files.Titles().first(), "Open Inventory...");
    EXPECT_EQ(files.requests.size(), 3u);
    EXPECT_EQ(messages.Texts(), QStringList({folder + "/missing.tov02a does not exist.",
                                             "Inventory files must have the .tov02a file "
                                             "extension.",
                                             "Loading the Inventory " + other + "..."}));
    EXPECT_EQ(InventoryPath, other);
    EXPECT_EQ(korv::ReadSetting("Startup", "Database"), other);
    EXPECT_EQ(Shown("lblDefaultDB"), PathBar());
    EXPECT_EQ(Shown("lblTableName"), "Company Info") << "loaded again";

    // Upgrade wants the previous version's files.
    messages.messages.clear();
    files.requests.clear();
    files.answers = {inventory.path};
    Press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(files.Titles(), QStringList({"Open Inventory...", "Open Inventory..."}));
    EXPECT_EQ(files.requests[0].pattern, "*.tov02");
    EXPECT_EQ(messages.Texts(),
              QStringList{"Inventory files must have the .tov02 file extension."});
    EXPECT_EQ(InventoryPath, other);
}

TEST_F(InventoryFiles, UpgradeOpensAnOldFileIntoANewOne) {
    const QString old = folder + "/old.tov02";
    MakeShopFile(old, InventoryEdition::PreviousVersion);
    const QString templatePath = PrivateTemplate();
    Upkeep().UpgradeInventory = [&](clsTable& data, const QString& oldFile) {
        return data.UpgradeInventory(oldFile, templatePath);
    };
    const QString upgraded = folder + "/upgraded.tov02a";
    files.answers = {old, upgraded};
    Press(Qt::Key_G, Qt::ControlModifier);
    ASSERT_GE(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].text, "Upgrading the Inventory " + old + "...");
    EXPECT_EQ(InventoryPath, upgraded);
    EXPECT_EQ(korv::ReadSetting("Startup", "Database"), upgraded);
    EXPECT_EQ(Shown("lblDefaultDB"), PathBar());
    EXPECT_EQ(Rows(upgraded, "Sales Orders"), Rows(old, "Sales Orders"));
}

// Where the settings cannot store the inventory a command opens, that is told once, naming
// the inventory that ends up open: an upgrade opens the old file only to fill the new one.
TEST_F(InventoryFiles, AnInventoryTheSettingsCannotStoreIsToldOncePerCommand) {
    const QString old = folder + "/old.tov02";
    MakeShopFile(old, InventoryEdition::PreviousVersion);
    const QString templatePath = PrivateTemplate();
    Upkeep().UpgradeInventory = [&](clsTable& data, const QString& oldFile) {
        return data.UpgradeInventory(oldFile, templatePath);
    };
    const QString other = folder + "/other.tov02a";
    MakeShopFile(other);
    const QString created = folder + "/new.tov02a", upgraded = folder + "/upgraded.tov02a";
    const auto notStored = [](const QString& path) {
        return "The folder '" + SettingsFolder() + "' of the settings file is read-only, so '" +
               path +
               "' as the inventory to open at the next start was not stored. Have that folder "
               "made writable, and try again.";
    };
    struct Command {
        const char* name;
        Qt::Key key;
        QStringList answers;
        QStringList told;
    };
    const std::vector<Command> commands = {
        {"New",
         Qt::Key_N,
         {created},
         {"Loading the Inventory " + created + "...", notStored(created)}},
        {"Open", Qt::Key_O, {other}, {"Loading the Inventory " + other + "...", notStored(other)}},
        {"Upgrade",
         Qt::Key_G,
         {old, upgraded},
         {"Upgrading the Inventory " + old + "...",
          old + " is an old version. \r\nYou must select a name for the upgraded Inventory "
                "before loading.",
          notStored(upgraded)}}};
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        messages.messages.clear();
        files.answers = {command.answers.begin(), command.answers.end()};
        {
            SettingsThatOnlyRead settings;
            // A new inventory starts without a company, which it asks for.
            if (command.key == Qt::Key_N)
                WhenModalShows(EnterCompany);
            Press(command.key, Qt::ControlModifier);
        }
        EXPECT_EQ(messages.Texts(), command.told);
        EXPECT_EQ(InventoryPath, command.answers.last());
        EXPECT_EQ(Shown("lblDefaultDB"), PathBar());
        EXPECT_EQ(korv::ReadSetting("Startup", "Database"), inventory.path);
    }
}

TEST_F(InventoryFiles, ADamagedBackupIsRefusedAndTheOpenInventoryStays) {
    const QString damaged = folder + "/damaged.tov02a";
    WriteFile(damaged, FileBytes(inventory.path).left(3000));
    const QString openPath = InventoryPath;
    files.answers = {damaged};
    ClickTask("Open Backup");
    EXPECT_EQ(files.Titles(), QStringList{"Open Backup Inventory..."});
    EXPECT_EQ(files.requests[0].filterName, "Inventory Backup files ");
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_TRUE(messages.messages[0].text.startsWith("Error: ")) << qPrintable(messages.Texts()[0]);
    EXPECT_EQ(messages.messages[1].text, "Failed to load the Inventory file.");
    EXPECT_EQ(messages.messages[1].icon, MessageIcon::Critical);
    EXPECT_EQ(InventoryPath, openPath);
    EXPECT_EQ(Shown("lblDefaultDB"), PathBar());
}

TEST_F(InventoryFiles, ResetSalesKeepsTheRecordsAndEmptiesTheSales) {
    const QStringList kept = {"Company Info", "Employees",       "Products", "Suppliers",
                              "Customers",    "Purchase Orders", "Stock"};
    std::map<QString, QStringList> before;
    for (const QString& table : kept)
        before[table] = Rows(inventory.path, table);
    const QStringList sales = Rows(inventory.path, "Sales Orders");
    ASSERT_EQ(sales.size(), 1);

    const QString backup = folder + "/before-reset.tov02a";
    files.answers = {backup};
    ClickTask("Products");
    ClickTask("Reset Sales");
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_TRUE(messages.messages[0].text.startsWith(
        "You can reset Sales over a period of time and back them up.\r\n"));
    EXPECT_TRUE(messages.messages[0].text.endsWith("\r\n\r\nDo you wish to reset Sales?"));
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(files.requests[0].filterName, "Inventory Backup files ");

    for (const QString& table : kept)
        EXPECT_EQ(Rows(inventory.path, table), before[table]) << qPrintable(table);
    for (const char* table : {"Sales Orders", "Sales Order Details", "Payments"}) {
        EXPECT_TRUE(Rows(inventory.path, table).isEmpty()) << table;
        EXPECT_FALSE(Rows(backup, table).isEmpty()) << table;
    }
    EXPECT_EQ(InventoryPath, inventory.path);
    EXPECT_EQ(Shown("lblTableName"), "Company Info") << "loaded again";
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(InventoryFiles, ResetSalesChangesNothingWithoutYesAndABackup) {
    const QByteArray original = FileBytes(inventory.path);
    messages.answers = {MessageAnswer::No};
    ClickTask("Reset Sales");
    EXPECT_TRUE(files.requests.empty());

    ClickTask("Reset Sales"); // Yes, then the backup's dialog is cancelled
    EXPECT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(messages.Last(), "You must take a backup before resetting Sales. No changes made.");
    EXPECT_EQ(messages.messages.back().icon, MessageIcon::Exclamation);
    db::Connection::ReleaseAll();
    EXPECT_EQ(FileBytes(inventory.path), original);
}

TEST_F(InventoryFiles, AResetThatFailsLeavesTheFileIntact) {
    Execute("CREATE TRIGGER stop BEFORE DELETE ON Payments BEGIN "
            "SELECT RAISE(ABORT, 'no deletes'); END");
    db::Connection::ReleaseAll();
    const QByteArray original = FileBytes(inventory.path);
    const QString backup = folder + "/before-reset.tov02a";
    files.answers = {backup};
    ClickTask("Reset Sales");
    EXPECT_EQ(messages.Texts().mid(1), QStringList({"Error: no deletes.", kNoChanges}));
    EXPECT_EQ(messages.messages.back().icon, MessageIcon::Exclamation);
    // No changes: not even the backup the reset wrote first.
    db::Connection::ReleaseAll();
    EXPECT_EQ(FileBytes(inventory.path), original);
    EXPECT_EQ(FolderEntries(folder), QStringList{"shop.tov02a"});
}

TEST_F(InventoryFiles, AnEmptyFileIsNoInventory) {
    const QString empty = folder + "/empty.tov02a";
    WriteFile(empty, QByteArray());
    const QString openPath = InventoryPath;
    files.answers = {empty};
    Press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(messages.Texts(), QStringList({"Error: The file '" + empty +
                                                 "' is not an inventory file, or the inventory "
                                                 "password is wrong.",
                                             "Failed to load the Inventory file."}));
    EXPECT_EQ(InventoryPath, openPath);
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

TEST_F(InventoryFiles, ADamagedInventoryIsToldOncePerCommandAndNotBackedUp) {
    {
        QFile file(inventory.path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(1024));
        file.write(QByteArray(file.size() - 1024, 'Z'));
    }
    sqlite3_db_release_memory(
        db::Connection::OpenFile(inventory.path, korv::kDefaultInventoryPassword)->Handle());
    const QString damaged = "Error: The inventory file '" +
                            QFileInfo(inventory.path).canonicalFilePath() + "' is damaged.";
    ClickTask("Products");
    EXPECT_EQ(messages.Texts(), QStringList{damaged});

    QCoreApplication::processEvents();
    messages.messages.clear();
    files.answers = {folder + "/backup.tov02a"};
    ClickTask("Backup Inventory");
    EXPECT_EQ(messages.Texts(), QStringList{damaged});
    EXPECT_EQ(FolderEntries(folder), QStringList{"shop.tov02a"});
}

// Beside the inventory, and in the folder a backup was being written to: a work file whose job
// was killed goes, one a running job holds stays.
TEST_F(InventoryFiles, WorkFilesLeftByAKilledJobGoAtTheNextStart) {
    const QString abandoned = folder + "/.korv-work-new-abc-shop.tov02a";
    const QString working = folder + "/.korv-work-copy-def-backup.tov02a";
    WriteFile(abandoned, "half built");
    WriteFile(working, "being written");
    const korv::WorkFileInUse inUse = HeldByAJob(working);
    const QString backups = folder + "/backups";
    QDir().mkpath(backups);
    const QString killed = korv::WorkFileName(backups + "/monday.tov02a", "copy");
    const QString running = korv::WorkFileName(backups + "/tuesday.tov02a", "copy");
    WriteFile(killed, "half copied");
    WriteFile(running, "being copied");
    const korv::WorkFileInUse copying = HeldByAJob(running);
    db::Connection::ReleaseAll();
    Start();
    EXPECT_EQ(FolderEntries(folder),
              QStringList({".korv-work-copy-def-backup.tov02a", "shop.tov02a"}));
    // The folders a backup was written to are swept beside the start, not in its way.
    const QStringList kept{QFileInfo(running).fileName()};
    EXPECT_TRUE(QTest::qWaitFor([&] { return FolderEntries(backups) == kept; }, kEventWaitMs))
        << qPrintable(FolderEntries(backups).join(", "));
}

// What a person, another program or the engine leaves under a work file's prefix is not the
// sweep's: a pipe (which a blocking open would wait on for ever), a file of the person's own, a
// link, and the journal beside a work file a running job holds. Only a work file no job holds
// goes, with its journal, and the start never waits on anything it meets.
TEST_F(InventoryFiles, TheSweepAtStartRemovesOnlyAbandonedWorkFilesAndNeverWaits) {
    const QString held = folder + "/.korv-work-new-ghi-held.tov02a";
    const QString abandoned = folder + "/.korv-work-new-jkl-old.tov02a";
    const QString pipe = folder + "/.korv-work-new-abc-pipe.tov02a";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    WriteFile(folder + "/.korv-work-notes.txt", "the person's own");
    ASSERT_TRUE(QFile::link(inventory.path, folder + "/.korv-work-link"));
    ASSERT_TRUE(QFile::link(inventory.path, folder + "/.korv-work-new-def-link.tov02a"));
    for (const QString& workFile : {held, abandoned}) {
        WriteFile(workFile, "half built");
        WriteFile(workFile + "-journal", "its change");
    }
    const korv::WorkFileInUse inUse = HeldByAJob(held);

    // A start that waits on the pipe is let go by opening its other end.
    std::atomic<bool> started = false;
    std::atomic<bool> waitedOnThePipe = false;
    std::thread watch([&] {
        for (int tick = 0; tick < 1000 && !started; ++tick)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (int tries = 0; !started && tries < 1000; ++tries) {
            const int end =
                ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (end >= 0) {
                waitedOnThePipe = true;
                ::close(end);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    db::Connection::ReleaseAll();
    Start();
    started = true;
    watch.join();
    EXPECT_FALSE(waitedOnThePipe) << "the start waited on a pipe";
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                         QDir::NoDotAndDotDot,
                                     QDir::Name),
              QStringList({".korv-work-link", ".korv-work-new-abc-pipe.tov02a",
                           ".korv-work-new-def-link.tov02a", ".korv-work-new-ghi-held.tov02a",
                           ".korv-work-new-ghi-held.tov02a-journal", ".korv-work-notes.txt",
                           "shop.tov02a"}));
}

// A copy is held from before it has a name until the job that made it lets it go, whatever
// names it is given on the way: a start meanwhile leaves it.
TEST_F(InventoryFiles, AWorkCopyIsHeldUntilItsJobLetsItGo) {
    const QString work = korv::WorkFileName(folder + "/upgraded.tov02a", "new");
    korv::WorkFileInUse inUse =
        db::Connection::OpenFile(inventory.path, korv::kDefaultInventoryPassword)->CopyTo(work);
    const auto swept = [] {
        return korv::RemoveAbandonedWorkFiles().wait_for(std::chrono::milliseconds(kEventWaitMs)) ==
               std::future_status::ready;
    };
    ASSERT_TRUE(swept());
    EXPECT_TRUE(QFileInfo::exists(work));
    inUse = korv::WorkFileInUse();
    ASSERT_TRUE(swept());
    EXPECT_FALSE(QFileInfo::exists(work));
}

// Where the file system makes no file without a name (FAT, exFAT, some shares), a work copy has
// its name a moment before its mark: a start on another computer that sweeps the folder in that
// moment takes nothing from the job, which makes its copy under another name.
TEST_F(InventoryFiles, AWorkCopyNamedBeforeItsMarkIsNeverSweptFromItsJob) {
    const DiskWithoutLinks disk;
    const QString backup = folder + "/backup.tov02a";
    BeforeNextSharedFlock([this] { korv::RemoveAbandonedWorkFiles(folder); });
    EXPECT_EQ(ErrorDescription([&] {
                  db::Connection::OpenFile(inventory.path, korv::kDefaultInventoryPassword)
                      ->CopyTo(backup);
              }),
              "");
    EXPECT_EQ(Rows(backup, "Sales Orders"), Rows(inventory.path, "Sales Orders"));
    EXPECT_EQ(FolderEntries(folder), QStringList({"backup.tov02a", "shop.tov02a"}));
}

// A remembered folder on a disk that does not answer (a share that is off, a stick gone slow)
// never holds the start: the main window comes while the folder is still silent, the folders
// that answer are swept and forgotten meanwhile, and another program takes the list at once.
TEST_F(InventoryFiles, AFolderThatDoesNotAnswerNeverHoldsTheStart) {
    const QString share = folder + "/share";
    const QString stick = folder + "/stick";
    QDir().mkpath(share);
    QDir().mkpath(stick);
    WriteFile(korv::WorkFileName(share + "/monday.tov02a", "copy"), "half copied");
    WriteFile(korv::WorkFileName(stick + "/tuesday.tov02a", "copy"), "half copied");
    ASSERT_TRUE(RememberedFolders().contains(share));
    ASSERT_TRUE(RememberedFolders().contains(stick));
    db::Connection::ReleaseAll();
    window.reset();

    const StalledFolder silent(share);
    Start();
    EXPECT_FALSE(silent.Answered()) << "the start waited for a folder that did not answer";
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return FolderEntries(stick).isEmpty(); }, kEventWaitMs))
        << "the folder that answers was not swept";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !RememberedFolders().contains(stick); }, kEventWaitMs))
        << "the folder swept was not forgotten";
    EXPECT_TRUE(RememberedFolders().contains(share))
        << "a folder that did not answer was forgotten";
    EXPECT_TRUE(silent.Listed());
    EXPECT_NE(silent.ListedOn(), std::this_thread::get_id());
    QFile list(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               "/Korvane Pro/work-folders");
    ASSERT_TRUE(list.open(QIODevice::ReadWrite));
    EXPECT_EQ(::flock(list.handle(), LOCK_EX | LOCK_NB), 0) << "another program would wait";
    ::flock(list.handle(), LOCK_UN);
}

// On a disk whose file system has neither a rename that refuses to replace nor hard links
// (exFAT through FUSE, FAT), every command that makes an inventory file makes it there.
TEST_F(InventoryFiles, EveryCommandMakesItsFileOnADiskWithoutLinks) {
    const DiskWithoutLinks disk;
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"Backup", [this] { ClickTask("Backup Inventory"); }},
        {"Save As", [this] { Press(Qt::Key_E, Qt::ControlModifier); }},
        {"Reset Sales", [this] { ClickTask("Reset Sales"); }}};
    const QStringList sales = Rows(inventory.path, "Sales Orders");
    for (const auto& [command, run] : commands) {
        SCOPED_TRACE(command);
        const QString made = folder + "/" + command + ".tov02a";
        messages.messages.clear();
        messages.answers = {MessageAnswer::Yes};
        files.answers = {made};
        run();
        EXPECT_EQ(messages.Texts().filter("cannot be made"), QStringList());
        ASSERT_TRUE(QFileInfo::exists(made));
        EXPECT_EQ(Rows(made, "Sales Orders"), sales);
    }
    EXPECT_EQ(Rows(inventory.path, "Sales Orders"), QStringList());
    EXPECT_TRUE(FolderEntries(folder).filter(".korv-work").isEmpty());
}

} // namespace
