#include "BareForm.h"
#include "EngineWatch.h"
#include "Inventory.h"
#include "InventoryBesideTemplate.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"
#include "ShopFixture.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QString kBasicTables =
    "[Employees][Product Categories][Products][Purchase Orders][Suppliers]";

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

// A Basic import and an upgrade from a source in WAL mode read it wherever it lies: in a folder
// this user may not write, on a disk that only reads or on one that is full, where the engine
// could make no log or index beside it; and they leave nothing beside it.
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
        {"a folder this user may not write",
         {"setpriv", "--bounding-set=-dac_override,-dac_read_search"},
         QFile::Permissions(0x5555)},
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

} // namespace
