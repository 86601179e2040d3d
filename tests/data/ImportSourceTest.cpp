#include "BareForm.h"
#include "EngineWatch.h"
#include "HeldLocks.h"
#include "Inventory.h"
#include "InventoryBesideTemplate.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"
#include "SafeFile.h"
#include "ShopFixture.h"
#include "WalProgram.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QScopeGuard>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kInTheLog = "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                          "UPDATE Products SET ProductName = 'in the log'";

const QString kBasicTables =
    "[Employees][Product Categories][Products][Purchase Orders][Suppliers]";

// Thirty thousand more products, so that a read of the file lasts.
const QString kManyProducts =
    "CREATE TEMP TABLE one AS SELECT * FROM Products WHERE ProductID = 3001;"
    "UPDATE one SET ProductID = NULL;"
    "INSERT INTO Products SELECT one.* FROM one, (WITH RECURSIVE n(i) AS (SELECT 1 UNION "
    "ALL SELECT i + 1 FROM n WHERE i < 30000) SELECT i FROM n);";

class ImportSource : public InventoryBesideTemplate {
protected:
    // The inventory a Basic import reads and one of the previous version, in the folder given.
    void MakeSources(const QString& in) {
        QDir().mkpath(in);
        basic = in + "/basic.tov01a";
        old = in + "/old.tov02";
        MakeShopFile(basic);
        MakeShopFile(old, InventoryEdition::PreviousVersion);
        db::Connection::ReleaseAll();
    }

    // The test importer's output, run under the command given (a mount, a lesser right) or
    // alone; "(no end)" where it does not end.
    static QString RunImporter(QStringList command, const QStringList& arguments) {
        command << QCoreApplication::applicationDirPath() + "/korv_basicimporter" << arguments;
        QProcess child;
        child.start(command.takeFirst(), command);
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished();
            return QString("(no end)");
        }
        return QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError())
            .trimmed();
    }

    // The command that runs what follows it with the folder given mounted read-only.
    static QStringList OnADiskThatOnlyReads(const QString& disk) {
        return {"unshare", "-rm", "sh", "-c",
                QString("mount --bind '%1' '%1' && mount -o remount,ro,bind '%1' '%1' && exec "
                        "\"$0\" \"$@\"")
                    .arg(disk)};
    }

    QString basic;
    QString old;
};

// The source of a Basic import and the old inventory of an upgrade are only read: opened for
// reading alone, and the commit writes the inventory alone, so that a kill during it leaves
// nothing that ties the two files together.
TEST_F(ImportSource, TheSourceIsOnlyReadAndTheCommitWritesOneFile) {
    MakeSources(folder + "/sources");
    QString errMsg;
    const struct {
        const char* name;
        const QString& source;
        std::function<bool()> job;
    } cases[] = {
        {"a Basic import", basic, [&] { return data.ImportTables(kBasicTables, basic, errMsg); }},
        {"an upgrade", old, [&] { return data.UpgradeInventory(old, templatePath).isEmpty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = FileBytes(c.source);
        const OpenRecorder opens;
        EXPECT_TRUE(c.job()) << qPrintable(errMsg);
        EXPECT_EQ(opens.Ways(c.source), QStringList{"read-only"});
        EXPECT_EQ(opens.SuperJournals(), 0);
        db::Connection::ReleaseAll();
        EXPECT_EQ(FileBytes(c.source), bytes);
    }
    EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Last());
}

// A Basic import and an upgrade from a disk that only reads (a CD, a share mounted read-only)
// bring their rows as from any other disk.
TEST_F(ImportSource, AnImportAndAnUpgradeFromADiskThatOnlyReadsWork) {
    if (QProcess::execute(QStringLiteral("unshare"), {"-rm", "true"}) != 0)
        GTEST_SKIP() << "this system makes no mount namespace for a test";
    const QString disk = folder + "/disk";
    MakeSources(disk);
    const auto importer = [&](const QStringList& arguments) {
        return RunImporter(OnADiskThatOnlyReads(disk), arguments);
    };
    EXPECT_EQ(importer({inventory.path, basic, kBasicTables}), "True");
    EXPECT_EQ(TableRows(*inventory.Open(), "Products").size(), 2);
    db::Connection::ReleaseAll();
    EXPECT_EQ(importer({inventory.path, old, "upgrade", templatePath}), "True");
    EXPECT_EQ(TableRows(*inventory.Open(), "Sales Orders").size(),
              TableRows(*db::Connection::OpenFile(old, "8096"), "Sales Orders").size());
}

// A Basic import and an upgrade from a source in WAL mode read it wherever no other program can
// write it: on a disk that only reads or on one that is full, where the engine could make no log
// or index beside it; and they leave nothing beside it.
TEST_F(ImportSource, ASourceInWalModeIsReadWhereverItLiesAndNothingIsLeftBesideIt) {
    if (QProcess::execute(QStringLiteral("unshare"), {"-rm", "true"}) != 0)
        GTEST_SKIP() << "this system makes no mount namespace for a test";
    const QString disk = folder + "/disk";
    MakeSources(disk);
    for (const QString& source : {basic, old})
        ASSERT_TRUE(OtherProgram(source).Run("PRAGMA journal_mode = WAL"));
    const QStringList sources = FolderEntries(disk);
    ASSERT_EQ(sources, QStringList({"basic.tov01a", "old.tov02"}));
    const QString kept = folder + "/kept";
    const auto mounted = [&](const QString& mount) {
        return QStringList{"unshare", "-rm", "sh", "-c", mount + " && exec \"$0\" \"$@\""};
    };
    const struct {
        const char* name;
        QStringList before; // the command the importer runs under
        QFile::Permissions folderRights;
    } cases[] = {
        {"a folder that can be written", {}, QFile::Permissions(0x7755)},
        {"a disk that only reads", OnADiskThatOnlyReads(disk), QFile::Permissions(0x7755)},
        {"a full disk",
         mounted(QString("cp -a '%1' '%2' && mount -t tmpfs -o size=1m tmpfs '%1' && cp -a "
                         "'%2'/. '%1' && (dd if=/dev/zero of='%1/fill' bs=1k 2>/dev/null; true)")
                     .arg(disk, kept)),
         QFile::Permissions(0x7755)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(kept).removeRecursively();
        for (const QString& name : FolderEntries(disk))
            if (!sources.contains(name))
                QFile::remove(disk + u'/' + name);
        db::Connection::ReleaseAll();
        for (const QString& fresh : {inventory.path, templatePath}) {
            QFile::remove(fresh);
            CreateInventoryFile(fresh, "8096");
        }
        db::Connection::ReleaseAll();
        ASSERT_TRUE(QFile::setPermissions(disk, c.folderRights));
        EXPECT_EQ(RunImporter(c.before, {inventory.path, basic, kBasicTables}), "True");
        db::Connection::ReleaseAll();
        EXPECT_EQ(RunImporter(c.before, {inventory.path, old, "upgrade", templatePath}), "True");
        db::Connection::ReleaseAll();
        QFile::setPermissions(disk, QFile::Permissions(0x7755));
        EXPECT_EQ(FolderEntries(disk), sources);
    }
}

// An upgrade that finds the disk full leaves nothing of its work beside the inventory: neither
// its work copy nor the journal of the change the full disk stopped.
TEST_F(ImportSource, AnUpgradeStoppedByAFullDiskLeavesNothingBesideTheInventory) {
    if (QProcess::execute(QStringLiteral("unshare"), {"-rm", "true"}) != 0)
        GTEST_SKIP() << "this system makes no mount namespace for a test";
    MakeSources(folder + "/sources");
    ASSERT_TRUE(OtherProgram(old).Run(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO Customers (FirstName, Notes) SELECT hex(randomblob(20)), "
        "hex(randomblob(100)) FROM n;"));
    const QString disk = folder + "/disk";
    QDir().mkpath(disk);
    db::Connection::ReleaseAll();
    ASSERT_TRUE(QFile::copy(inventory.path, disk + "/shop.tov02a"));
    ASSERT_TRUE(QFile::copy(templatePath, disk + "/Korpro.maina"));
    // Room for the inventory and the template, and for half the rows of the old file: the
    // upgrade's copy fits, its fill does not.
    const qint64 room = QFileInfo(inventory.path).size() + QFileInfo(templatePath).size() +
                        QFileInfo(old).size() / 2;
    const QString told = RunImporter(
        {"unshare", "-rm", "sh", "-c",
         QString("cp -a '%1' '%2' && mount -t tmpfs -o size=%3 tmpfs '%1' && cp -a '%2'/. '%1' && "
                 "\"$0\" \"$@\"; ls -A '%1'")
             .arg(disk, folder + "/kept")
             .arg(room)},
        {disk + "/shop.tov02a", old, "upgrade", disk + "/Korpro.maina"});
    EXPECT_TRUE(told.startsWith("False Error importing file - The disk is full"))
        << qPrintable(told);
    EXPECT_TRUE(told.endsWith("\nKorpro.maina\nshop.tov02a")) << qPrintable(told);
}

// A source in WAL mode whose log is there without its index, on a disk that only reads: the
// engine cannot share the log there, and the message names the source and that cause, never
// the open inventory's disk.
TEST_F(ImportSource, ASourceWhoseLogCannotBeSharedIsNamedWithItsCause) {
    if (QProcess::execute(QStringLiteral("unshare"), {"-rm", "true"}) != 0)
        GTEST_SKIP() << "this system makes no mount namespace for a test";
    const QString disk = folder + "/disk";
    MakeSources(folder + "/made");
    QDir().mkpath(disk);
    const QString logged = disk + "/logged.tov01a";
    {
        OtherProgram writer(basic);
        ASSERT_TRUE(writer.Run("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                               "UPDATE Products SET ProductName = 'in the log'"));
        ASSERT_TRUE(QFile::copy(basic, logged));
        ASSERT_TRUE(QFile::copy(basic + "-wal", logged + "-wal"));
    }
    EXPECT_EQ(RunImporter(OnADiskThatOnlyReads(disk), {inventory.path, logged, kBasicTables})
                  .toStdString(),
              ("False Error importing file - The inventory file '" + logged +
               "' keeps its latest changes in a log beside it, which cannot be shared on a disk "
               "that can only be read, so it could not be read. Copy the file with the files "
               "beside it to a disk that can be written, and try again.")
                  .toStdString());
}

// A source whose log stands beside it without its index, in a folder that can be written, and
// which this user may only read: the log is read, and the index its reading needs goes with the
// read, without the file ever being opened for writing, which it refuses.
TEST_F(ImportSource, TheIndexMadeToReadALogGoesAgainThoughTheFileOnlyReads) {
    MakeSources(folder + "/made");
    const QString disk = folder + "/disk";
    QDir().mkpath(disk);
    const QString logged = disk + "/logged.tov01a";
    {
        OtherProgram writer(basic);
        ASSERT_TRUE(writer.Run(kInTheLog));
        ASSERT_TRUE(QFile::copy(basic, logged));
        ASSERT_TRUE(QFile::copy(basic + "-wal", logged + "-wal"));
    }
    ASSERT_TRUE(
        QFile::setPermissions(logged, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QStringList before = FolderEntries(disk);
    EXPECT_EQ(RunImporter({"setpriv", "--bounding-set=-dac_override,-dac_read_search"},
                          {inventory.path, logged, kBasicTables}),
              "True");
    EXPECT_EQ(FolderEntries(disk), before);
    EXPECT_TRUE(TableRows(*inventory.Open(), "Products", 2).join(',').contains("in the log"));
}

// A source named by a link to a file another program holds open in WAL mode is read with the
// rows that program committed to its log, which stands beside the file's real name; a hard link,
// by which no log is found, is refused while that program has the file open. Neither drops a
// lock this program holds on its own inventory.
TEST_F(ImportSource, ALinkToAFileHeldInWalModeIsReadWithItsLogOrRefused) {
    MakeSources(folder + "/sources");
    QDir().mkpath(folder + "/links");
    db::Connection::SetBusyTimeout(300);
    const auto restoreTimeout = qScopeGuard([] { db::Connection::SetBusyTimeout(30000); });
    inventory.Open()->Query("PRAGMA journal_mode = WAL");
    inventory.Open()->Query("SELECT count(*) FROM Products");
    const int ownLocks = LocksHeldOn(inventory.path);
    ASSERT_GT(ownLocks, 0);
    QString errMsg;
    const auto productNames = [&] { return TableRows(*inventory.Open(), "Products", 2).join(','); };
    const struct {
        const char* name;
        const QString& source;
        std::function<bool(const QString&)> job;
    } jobs[] = {
        {"a Basic import", basic,
         [&](const QString& from) { return data.ImportTables(kBasicTables, from, errMsg); }},
        {"an upgrade", old,
         [&](const QString& from) {
             errMsg = data.UpgradeInventory(from, templatePath);
             return errMsg.isEmpty();
         }},
    };
    int turn = 0;
    for (const auto& job : jobs) {
        for (const bool hard : {false, true}) {
            SCOPED_TRACE(std::string(job.name) +
                         (hard ? " through a hard link" : " through a symbolic link"));
            const QString link =
                folder + "/links/" + (hard ? "hard-" : "soft-") + QFileInfo(job.source).fileName();
            ASSERT_EQ(hard ? ::link(QFile::encodeName(job.source), QFile::encodeName(link))
                           : ::symlink(QFile::encodeName(job.source), QFile::encodeName(link)),
                      0);
            const QString logged = QString("in the log %1").arg(++turn);
            const WalProgram holder(job.source, "hold",
                                    "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                                    "UPDATE Products SET ProductName = '" +
                                        logged + "'");
            ASSERT_TRUE(holder.ready);
            const bool done = job.job(link);
            if (hard) {
                EXPECT_FALSE(done);
                EXPECT_TRUE(errMsg.contains("is open in another program under another of its "
                                            "names"))
                    << qPrintable(errMsg);
            } else {
                EXPECT_TRUE(done) << qPrintable(errMsg);
                EXPECT_TRUE(productNames().contains(logged)) << qPrintable(productNames());
            }
            if (job.source == basic) {
                EXPECT_EQ(LocksHeldOn(inventory.path), ownLocks);
            }
            messages.messages.clear();
        }
    }
}

// The open inventory's own files named as a source, by any name, are refused with a message,
// and no handle of them is opened: closing one would drop the engine's locks on them.
TEST_F(ImportSource, TheOpenInventorysOwnFilesAreRefusedAsASourceAndItsLocksKept) {
    auto connection = inventory.Open();
    connection->Query("PRAGMA journal_mode = WAL");
    connection->Query("SELECT count(*) FROM Products");
    const QString index = inventory.path + "-shm";
    const QString hard = folder + "/hard.tov01a";
    ASSERT_EQ(::link(QFile::encodeName(inventory.path), QFile::encodeName(hard)), 0);
    const QString softIndex = folder + "/index.tov01a";
    ASSERT_EQ(::symlink(QFile::encodeName(index), QFile::encodeName(softIndex)), 0);
    const int ownLocks = LocksHeldOn(inventory.path);
    const int indexLocks = LocksHeldOn(index);
    ASSERT_GT(ownLocks, 0);
    ASSERT_GT(indexLocks, 0);
    const QString full = QFileInfo(inventory.path).absoluteFilePath();
    const struct {
        const char* name;
        QString source;
        QString refusal;
    } cases[] = {
        {"its index", index,
         "The file '" + index + "' is the log's index of the open inventory file '" + full +
             "' and cannot be imported"},
        {"its index by a link", softIndex,
         "The file '" + softIndex + "' is the log's index of the open inventory file '" + full +
             "' and cannot be imported"},
        {"its log", inventory.path + "-wal",
         "The file '" + inventory.path + "-wal' is the log of the open inventory file '" + full +
             "' and cannot be imported"},
        {"itself by a hard link", hard,
         "The inventory file '" + hard + "' cannot be imported into itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString errMsg;
        EXPECT_FALSE(data.ImportTables(kBasicTables, c.source, errMsg));
        EXPECT_EQ(errMsg, "Error importing file - " + c.refusal + ".");
        EXPECT_EQ(LocksHeldOn(inventory.path), ownLocks);
        EXPECT_EQ(LocksHeldOn(index), indexLocks);
    }
}

// A Basic import of a WAL-mode source that another program writes all along (every product's
// price in one transaction, its log folded into the file after each) brings one state of the
// source, every product at one price, or is refused; never a mix, never "damaged".
TEST_F(ImportSource, ASourceWrittenInWalModeDuringTheImportGivesOneStateOrARefusal) {
    MakeSources(folder + "/sources");
    ASSERT_TRUE(OtherProgram(basic).Run(kManyProducts + "PRAGMA journal_mode = WAL;"));
    int refused = 0;
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE(run);
        db::Connection::ReleaseAll();
        QFile::remove(inventory.path);
        CreateInventoryFile(inventory.path, "8096");
        const WalProgram writer(basic, "write", "100000");
        ASSERT_TRUE(writer.ready);
        QString errMsg;
        if (!data.ImportTables(kBasicTables, basic, errMsg)) {
            ++refused;
            EXPECT_FALSE(errMsg.contains("damaged")) << qPrintable(errMsg);
            continue;
        }
        const db::Recordset prices =
            inventory.Open()->Query("SELECT count(*), count(DISTINCT UnitPrice) FROM Products");
        EXPECT_EQ(prices.Field(0).toInteger(), 30002);
        EXPECT_EQ(prices.Field(1).toInteger(), 1) << "products at more than one price";
    }
    EXPECT_LT(refused, 4) << "the import is refused while its source is written";
    EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Last());
}

// A folder this user may not write, where no index can be made to keep the source's own
// program from writing it: a source in WAL mode, whose owner's program could change it and fold
// its log into it under the read, is refused, saying why and what to do; one in another mode
// is read under its shared lock. Nothing is left beside either.
TEST_F(ImportSource, ASourceInWalModeInAFolderThisUserMayNotWriteIsRefused) {
    const QString sources = folder + "/sources";
    MakeSources(sources);
    ASSERT_TRUE(OtherProgram(basic).Run("PRAGMA journal_mode = WAL"));
    ASSERT_TRUE(OtherProgram(old).Run("PRAGMA journal_mode = WAL"));
    const QString walOld = sources + "/wal-old.tov02";
    ASSERT_TRUE(QFile::copy(old, walOld));
    ASSERT_TRUE(OtherProgram(old).Run("PRAGMA journal_mode = DELETE"));
    const QStringList before = FolderEntries(sources);
    ASSERT_TRUE(QFile::setPermissions(sources, QFile::Permissions(0x5555)));
    const auto restoreRights =
        qScopeGuard([&] { QFile::setPermissions(sources, QFile::Permissions(0x7755)); });
    const QStringList lesserRights = {"setpriv", "--bounding-set=-dac_override,-dac_read_search"};
    const auto refusal = [&](const QString& source) {
        return "False Error importing file - The inventory file '" + source +
               "' is kept in WAL mode in the folder '" + sources +
               "', where you may not make the file that keeps its own program from changing it "
               "while it is read, so it could not be read. Copy it to a folder you may write in, "
               "and try again.";
    };
    EXPECT_EQ(RunImporter(lesserRights, {inventory.path, basic, kBasicTables}), refusal(basic));
    EXPECT_EQ(RunImporter(lesserRights, {inventory.path, walOld, "upgrade", templatePath}),
              refusal(walOld));
    EXPECT_EQ(RunImporter(lesserRights, {inventory.path, old, "upgrade", templatePath}), "True");
    EXPECT_EQ(FolderEntries(sources), before);
}

// A source the import refuses leaves nothing beside it: a pipe, a folder or a device named as
// one, a file that is no inventory, one cut short, one keyed with another password.
TEST_F(ImportSource, ARefusedSourceLeavesNothingBesideIt) {
    const QString in = folder + "/refused";
    QDir().mkpath(in);
    ASSERT_EQ(::mkfifo(QFile::encodeName(in + "/pipe.tov01a"), 0644), 0);
    ASSERT_TRUE(QDir().mkpath(in + "/folder.tov01a"));
    const bool device =
        ::mknod(QFile::encodeName(in + "/device.tov01a"), S_IFCHR | 0666, makedev(1, 3)) == 0;
    {
        QFile text(in + "/text.tov01a");
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QByteArray("no inventory at all\n").repeated(400));
    }
    MakeShopFile(in + "/short.tov01a");
    ASSERT_TRUE(QFile::resize(in + "/short.tov01a", QFileInfo(in + "/short.tov01a").size() / 2));
    CreateInventoryFile(in + "/keyed.tov01a", "another key");
    db::Connection::ReleaseAll();
    const QStringList before = FolderEntries(in);
    QStringList sources = {"pipe", "folder", "text", "short", "keyed"};
    if (device)
        sources << "device";
    for (const QString& name : sources) {
        SCOPED_TRACE(name.toStdString());
        const QString source = in + u'/' + name + ".tov01a";
        QString errMsg;
        EXPECT_FALSE(data.ImportTables(kBasicTables, source, errMsg));
        EXPECT_NE(errMsg, QString());
        EXPECT_NE(data.UpgradeInventory(source, templatePath), QString());
        EXPECT_EQ(FolderEntries(in), before);
        messages.messages.clear();
    }
}

// An index a killed import left beside its source goes at the next start, unless a program
// has taken it up since, which keeps it as its own.
TEST_F(ImportSource, AnIndexLeftByAKilledImportGoesAtTheNextStartUnlessAProgramUsesIt) {
    const QString sources = folder + "/sources";
    MakeSources(sources);
    ASSERT_TRUE(OtherProgram(basic).Run(kManyProducts));
    const QStringList before = FolderEntries(sources);
    const QString index = basic + "-shm";
    // The importer is killed once its index stands; false when it ended first every time.
    const auto killDuringTheRead = [&] {
        for (int run = 0; run < 20; ++run) {
            QFile::remove(inventory.path);
            db::Connection::ReleaseAll();
            CreateInventoryFile(inventory.path, "8096");
            db::Connection::ReleaseAll();
            QProcess importer;
            importer.start(QCoreApplication::applicationDirPath() + "/korv_basicimporter",
                           {inventory.path, basic, kBasicTables});
            if (!importer.waitForStarted(30000))
                return false;
            while (importer.state() == QProcess::Running && !QFileInfo::exists(index))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            ::kill(importer.processId(), SIGKILL);
            importer.waitForFinished(30000);
            if (QFileInfo::exists(index))
                return true;
        }
        return false;
    };
    const auto startsSweep = [] {
        return korv::RemoveAbandonedWorkFiles().wait_for(std::chrono::seconds(30)) ==
               std::future_status::ready;
    };
    ASSERT_TRUE(killDuringTheRead()) << "the import always ended before it could be killed";
    {
        const WalProgram user(basic, "hold", "PRAGMA journal_mode = WAL; SELECT 1 FROM Products");
        ASSERT_TRUE(user.ready);
        ASSERT_TRUE(startsSweep());
        EXPECT_TRUE(QFileInfo::exists(index)) << "the sweep took the index a program uses";
    }
    EXPECT_EQ(FolderEntries(sources), before);
    ASSERT_TRUE(killDuringTheRead()) << "the import always ended before it could be killed";
    ASSERT_TRUE(startsSweep());
    EXPECT_EQ(FolderEntries(sources), before);
}

// An inventory in WAL mode that an import reads as its source cannot be opened meanwhile: the
// program that opens it says why and what to do, and leaves nothing beside it.
TEST_F(ImportSource, AnInventoryBeingReadAsASourceIsRefusedWithItsCauseAndNothingLeft) {
    const QString sources = folder + "/sources";
    MakeSources(sources);
    ASSERT_TRUE(OtherProgram(basic).Run("PRAGMA journal_mode = WAL"));
    const QStringList before = FolderEntries(sources);
    auto connection = inventory.Open();
    connection->Attach(basic, "8096", "src");
    const QString told = RunImporter({}, {basic, old, kBasicTables});
    connection->Detach("src");
    EXPECT_EQ(told, "False Error importing file - The inventory file '" + basic +
                        "' is being read by another program, which keeps it from being opened "
                        "meanwhile. Try again when it is done.");
    EXPECT_EQ(FolderEntries(sources), before);
}

} // namespace
