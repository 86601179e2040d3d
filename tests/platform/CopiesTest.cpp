/*
 * Tests copying and snapshotting an open inventory connection. Each test opens a file made by the
 * fixture, writes rows, then calls CopyTo or Snapshot and reopens or reads the result with the
 * same password to check its rows. AddItemWhenTheCopyIsChecked hooks every SQLite open in the
 * process so that, when a database whose main file name contains "-copy-" is opened, another
 * connection commits a row to the source. Errors are compared by their description text.
 */
#include "Connection.h"
#include "ConnectionFixture.h"
#include "ErrorDescription.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

using db::Connection;

namespace {

using CopiesTest = ConnectionFixture;

TEST_F(CopiesTest, CopyIsKeyedWholeAndNeverOverwrites) {
    auto c = Connection::OpenFile(MakeFile(), kPassword);
    c->Execute("INSERT INTO Items (Name) VALUES ('saved')");
    const QString backup = NewPath("backup.tov02a");
    c->CopyTo(backup);
    QFile file(backup);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A plain SQLite file starts with "SQLite format 3"; a keyed copy must not, yet it opens with
    // the password.
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    EXPECT_EQ(Connection::OpenFile(backup, kPassword)->Query("SELECT Name FROM Items").Text(0),
              "saved");

    c->Execute("INSERT INTO Items (Name) VALUES ('later')");
    // Copying onto a name that already stands throws, and the earlier copy keeps its one row, not
    // two.
    EXPECT_THROW(c->CopyTo(backup), db::Error);
    EXPECT_EQ(Connection::OpenFile(backup, kPassword)
                  ->Query("SELECT count(*) FROM Items")
                  .Field(0)
                  .toInteger(),
              1);
}

// A copy or a snapshot of a damaged file in WAL mode, rebuilt from its rows, names the file once,
// never the hidden work file the copy was being made in.
TEST_F(CopiesTest, ACopyOrSnapshotOfADamagedFileInWalModeNamesTheFileOnce) {
    const QString path = MakeFile();
    auto c = Connection::OpenFile(path, kPassword);
    c->ExecuteScript("PRAGMA journal_mode = WAL");
    db::Transaction adding(*c);
    for (int i = 0; i < 300; ++i)
        c->Execute("INSERT INTO Items (Name) VALUES (?)", {QString(40, u'x')});
    adding.Commit();
    // The truncating checkpoint moves all 300 rows into the main file, so the Counter insert after
    // it lives only in the log.
    c->ExecuteScript("PRAGMA wal_checkpoint(TRUNCATE)");
    c->Execute("INSERT INTO Counter VALUES (1)");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(4096));
        // Everything past the first 4096 bytes is overwritten, so the header stays readable while
        // the row pages are damaged.
        file.write(QByteArray(file.size() - 4096, 'Z'));
    }
    // Unused cached pages are released, so the copy must read the damaged pages from disk.
    sqlite3_db_release_memory(c->Handle());
    const QString copy = NewPath("copy.tov02a");
    const std::string damaged = db::DamagedText(QFileInfo(path).canonicalFilePath()).toStdString();
    EXPECT_EQ(ErrorDescription([&] { c->CopyTo(copy); }).toStdString(), damaged);
    // A failed copy leaves nothing at its destination.
    EXPECT_FALSE(QFileInfo::exists(copy));
    const QString work = NewPath("work");
    ASSERT_TRUE(QDir().mkpath(work));
    EXPECT_EQ(ErrorDescription([&] { c->Snapshot(work); }).toStdString(), damaged);
}

TEST_F(CopiesTest, ACopyInsideATransactionIsItsStartingStateOnlyBeforeAWrite) {
    auto c = Connection::OpenFile(MakeFile(), kPassword);
    c->Execute("INSERT INTO Items (Name) VALUES ('kept')");
    const QString backup = NewPath("backup.tov02a");
    {
        db::Transaction transaction(*c);
        // Before any write in the transaction, the copy is the state the transaction started from.
        c->CopyTo(backup);
        c->Execute("DELETE FROM Items");
        EXPECT_EQ(ErrorDescription([&] { c->CopyTo(NewPath("late.tov02a")); }),
                  "The inventory file cannot be copied after a change");
        transaction.Commit();
    }
    EXPECT_EQ(Connection::OpenFile(backup, kPassword)->Query("SELECT Name FROM Items").Text(0),
              "kept");
    EXPECT_FALSE(QFileInfo::exists(NewPath("late.tov02a")));
}

namespace {

// Another program adds an item when a backup's copy is opened to be checked, its bytes
// written by then.
class AddItemWhenTheCopyIsChecked {
public:
    explicit AddItemWhenTheCopyIsChecked(const QString& path) : m_path(path) {
        s_active = this;
        // From here until the destructor cancels it, SQLite calls Opened for each connection
        // opened in this process.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Opened));
    }
    ~AddItemWhenTheCopyIsChecked() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Opened));
        s_active = nullptr;
    }
    std::vector<int> added;

private:
    static int Opened(sqlite3* db, const char**, const void*) {
        const char* name = sqlite3_db_filename(db, "main");
        // Only databases with "-copy-" in their main file name trigger the add; the result code of
        // each add is recorded.
        if (s_active != nullptr && name != nullptr && std::strstr(name, "-copy-") != nullptr)
            s_active->added.push_back(AddItemAtOnce(s_active->m_path));
        return SQLITE_OK;
    }
    static inline AddItemWhenTheCopyIsChecked* s_active = nullptr;
    QString m_path;
};

} // namespace

TEST_F(CopiesTest, ABackupKeepsNoCommitWaitingOnceItsBytesAreCopied) {
    auto c = Connection::OpenFile(MakeFile(), kPassword);
    c->Execute("INSERT INTO Items (Name) VALUES ('saved')");
    const QString backup = NewPath("backup.tov02a");
    {
        AddItemWhenTheCopyIsChecked other(c->Path());
        c->CopyTo(backup);
        // Exactly one add ran while the copy was checked, and it committed with SQLITE_OK rather
        // than waiting on a lock.
        EXPECT_EQ(other.added, std::vector<int>{SQLITE_OK});
    }
    EXPECT_EQ(Connection::OpenFile(backup, kPassword)->Query("SELECT Name FROM Items").Text(0),
              "saved");
    // The source then holds two rows, 'saved' and the one added during the check, while the backup
    // has only 'saved'.
    EXPECT_EQ(c->Query("SELECT count(*) FROM Items").Field(0).toInteger(), 2);
}

// A snapshot is the file as it stood, read at leisure while other programs commit; nothing of
// it is left in its folder.
TEST_F(CopiesTest, ASnapshotIsReadWhileOtherProgramsCommit) {
    auto c = Connection::OpenFile(MakeFile(), kPassword);
    c->Execute("INSERT INTO Items (Name) VALUES ('before')");
    const QString folder = NewPath(QStringLiteral("snapshots"));
    ASSERT_TRUE(QDir().mkpath(folder));
    auto snapshot = c->Snapshot(folder);
    // Making the snapshot leaves no entries, hidden ones included, in the given folder.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    db::RowReader rows = snapshot->Read("SELECT Name FROM Items");
    // A commit lands after the reader is opened and before it is stepped, yet the rows show only
    // 'before'.
    EXPECT_EQ(AddItemAtOnce(c->Path()), SQLITE_OK);
    ASSERT_FALSE(rows.IsEOF());
    EXPECT_EQ(rows.Field(0).toText(), "before");
    rows.MoveNext();
    EXPECT_TRUE(rows.IsEOF());
    // The snapshot reports the source file's path, not a path of its own.
    EXPECT_EQ(snapshot->Path(), c->Path());
}

} // namespace
