// Opening an inventory by a name the engine must not open: a file another program holds in WAL
// mode under another of its names, and a journal, log or index of an inventory open here, by
// any name. Neither leaves anything beside the name nor drops a lock this program holds.
#include "Connection.h"
#include "ErrorDescription.h"
#include "HeldLocks.h"
#include "QStringPrinting.h"
#include "TestFolder.h"
#include "WalProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

using db::Connection;

namespace {

const QString kPassword = "8096";

class InventoryOpening : public ::testing::Test {
protected:
    void SetUp() override {
        Connection::SetBusyTimeout(300);
        folder = TestFolder();
        QDir().mkpath(folder + "/links");
        inventory = folder + "/shop.tov02a";
        auto made = Connection::CreateFile(inventory, kPassword);
        made->ExecuteScript("CREATE TABLE Products (ProductID INTEGER PRIMARY KEY, "
                            "ProductName TEXT); INSERT INTO Products VALUES (1, 'on file');");
        Connection::Release(inventory);
    }
    void TearDown() override {
        Connection::ReleaseAll();
        Connection::SetBusyTimeout(30000);
    }

    static QString ProductName(const QString& path) {
        return Connection::OpenFile(path, kPassword)
            ->Query("SELECT ProductName FROM Products")
            .Text(0);
    }
    static QStringList EngineFilesBeside(const QString& path) {
        QStringList found;
        for (const QString ending : {"-journal", "-wal", "-shm"})
            if (QFileInfo::exists(path + ending))
                found << ending;
        return found;
    }
    static void Link(const QString& target, const QString& link, bool hard) {
        const QByteArray from = QFile::encodeName(target), to = QFile::encodeName(link);
        ASSERT_EQ(hard ? ::link(from, to) : ::symlink(from, to), 0) << qPrintable(link);
    }

    QString folder;
    QString inventory;
};

// A hard link keeps no log of the file beside it: opened there while another program holds the
// file in WAL mode, the two programs' changes would go to two logs, and one program's would be
// lost. It is refused, at the start's early open too, until that program lets the file go; a
// symbolic link leads the engine to the file's own log, and opens with the changes in it.
TEST_F(InventoryOpening, AFileHeldInWalModeUnderAnotherNameIsRefusedUntilItIsLetGo) {
    const QString hard = folder + "/links/hard.tov02a";
    const QString soft = folder + "/links/soft.tov02a";
    Link(inventory, hard, true);
    Link(inventory, soft, false);
    {
        const WalProgram holder(inventory, "hold",
                                "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                                "UPDATE Products SET ProductName = 'in the log'");
        ASSERT_TRUE(holder.ready);

        EXPECT_EQ(ProductName(soft), "in the log");
        Connection::ReleaseAll();

        Connection::OpenInBackground(hard, kPassword);
        EXPECT_EQ(ErrorDescription([&] { ProductName(hard); }),
                  "The inventory file '" + hard +
                      "' is open in another program under another of its names, beside which "
                      "it keeps its latest changes, so it cannot be opened by this name. Close "
                      "it there, or open it by the name that program uses, and try again");
        EXPECT_EQ(EngineFilesBeside(hard), QStringList());
    }
    EXPECT_EQ(ProductName(hard), "in the log") << "the holder folded its log in as it ended";
}

// A program that only reads the file, in a read that lasts, holds the lock a program in WAL mode
// keeps: the file opens by each of its names while it reads, at the start's early open too, and
// nothing is left beside them.
TEST_F(InventoryOpening, AFileAnotherProgramOnlyReadsOpensByAnyNameWhileItReads) {
    const QString hard = folder + "/links/hard.tov02a";
    Link(inventory, hard, true);
    for (const QString& readBy : {inventory, hard}) {
        const WalProgram reader(readBy, "hold", "BEGIN; SELECT count(*) FROM Products");
        ASSERT_TRUE(reader.ready);
        for (const QString& name : {inventory, hard}) {
            SCOPED_TRACE(("read by " + readBy + ", opened by " + name).toStdString());
            Connection::OpenInBackground(name, kPassword);
            QString read;
            EXPECT_EQ(ErrorDescription([&] { read = ProductName(name); }), "");
            EXPECT_EQ(read, "on file");
            Connection::ReleaseAll();
            EXPECT_EQ(EngineFilesBeside(name), QStringList());
        }
    }
}

// A journal, log or index of the open inventory named as an inventory, by its own name or by a
// link with the inventory's extension, is refused before the engine opens it: the engine would
// close its handle, and with it drop every lock this program holds on that file.
TEST_F(InventoryOpening, TheOpenInventorysOwnFilesAreRefusedByAnyNameAndItsLocksKept) {
    auto open = Connection::OpenFile(inventory, kPassword);
    open->Query("PRAGMA journal_mode = WAL");
    open->Query("SELECT count(*) FROM Products");
    const QString index = inventory + "-shm";
    const QString log = inventory + "-wal";
    const int ownLocks = LocksHeldOn(inventory);
    const int indexLocks = LocksHeldOn(index);
    ASSERT_GT(ownLocks, 0);
    ASSERT_GT(indexLocks, 0);
    const QString full = QFileInfo(inventory).absoluteFilePath();
    const struct {
        QString name;
        QString linkTo; // "" for the engine's file itself
        bool hard;
        const char* kind;
    } cases[] = {
        {index, "", false, "log's index"},
        {folder + "/links/soft-index.tov02a", index, false, "log's index"},
        {folder + "/links/hard-index.tov02a", index, true, "log's index"},
        {folder + "/links/soft-log.tov02a", log, false, "log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (!c.linkTo.isEmpty())
            Link(c.linkTo, c.name, c.hard);
        Connection::OpenInBackground(c.name, kPassword);
        EXPECT_EQ(ErrorDescription([&] { Connection::OpenFile(c.name, kPassword); }),
                  "The file '" + c.name + "' is the " + c.kind + " of the open inventory file '" +
                      full + "' and cannot be opened as an inventory");
        EXPECT_EQ(LocksHeldOn(inventory), ownLocks);
        EXPECT_EQ(LocksHeldOn(index), indexLocks);
    }
}

} // namespace
