#include "ConnectString.h"
#include "Connection.h"
#include "TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// VmHWM of this process in kB, after a reset of it to what is resident now when reset is set.
long PeakKilobytes(bool reset = false) {
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            return -1;
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// A report's ORDER BY over a year of sales sorts every row at once: the report program's
// memory must not hold them all, whether in memory or mapped from the sort's own files.
TEST(ReadingConnection, ASortOfManyRowsKeepsItsMemory) {
    const QString path = TestFolder(QStringLiteral("sort")) + QStringLiteral("/shop.tov02a");
    QFile::remove(path);
    db::Connection::CreateFile(path, QStringLiteral("8096"))
        ->ExecuteScript(QStringLiteral("CREATE TABLE t (n LONG);"));
    db::Connection::Release(path);
    auto reading = db::Connection::OpenForReading(db::MakeConnectString(path, "8096"));
    // About 40 MB of rows to sort, made as they are read.
    constexpr int kRows = 300000;
    const long before = PeakKilobytes(true);
    ASSERT_GT(before, 0) << "the peak of this process cannot be read";
    int read = 0;
    for (db::RowReader rows =
             reading->Read(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                          "FROM n WHERE i < ?) SELECT i, hex(randomblob(60)) AS "
                                          "k FROM n ORDER BY k"),
                           {kRows});
         !rows.IsEOF(); rows.MoveNext())
        ++read;
    EXPECT_EQ(read, kRows);
    EXPECT_LT(PeakKilobytes() - before, 24000);
}

// The snapshot of a file a program holds in WAL mode is rebuilt from its rows: building its
// indexes sorts every key, and those sorts must keep their memory as a report's own do.
TEST(ReadingConnection, TheSnapshotOfAWalModeFileKeepsItsMemory) {
    const QString folder = TestFolder(QStringLiteral("walsort"));
    const QString path = folder + QStringLiteral("/shop.tov02a");
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    // About 40 MB of keys to index; the writer keeps the file open, its log beside it. Its own
    // sort is on files, so that this process holds no freed memory the snapshot could reuse.
    auto writer = db::Connection::CreateFile(path, QStringLiteral("8096"));
    writer->ExecuteScript(QStringLiteral(
        "PRAGMA temp_store = FILE; PRAGMA journal_mode = WAL; CREATE TABLE t (n LONG, k "
        "VARCHAR(120)); INSERT INTO t "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
        "SELECT i, hex(randomblob(60)) FROM n; CREATE INDEX tk ON t (k);"));
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
    auto reading = db::Connection::OpenForReading(db::MakeConnectString(path, "8096"));
    const long before = PeakKilobytes(true);
    ASSERT_GT(before, 0) << "the peak of this process cannot be read";
    auto snapshot = reading->Snapshot(TestFolder(QStringLiteral("walsort-work")));
    EXPECT_LT(PeakKilobytes() - before, 24000);
    EXPECT_EQ(snapshot->Query(QStringLiteral("SELECT count(*) FROM t INDEXED BY tk"))
                  .Field(0)
                  .toInteger(),
              300000);
    db::Connection::Release(path);
}

// A copy of a file in WAL mode (a backup, Save As) is rebuilt from its rows as a snapshot is:
// its index sorts keep their memory too.
TEST(ReadingConnection, TheCopyOfAWalModeFileKeepsItsMemory) {
    const QString folder = TestFolder(QStringLiteral("walcopy"));
    const QString path = folder + QStringLiteral("/shop.tov02a");
    const QString copy = folder + QStringLiteral("/copy.tov02a");
    for (const QString& file : {path, path + "-wal", path + "-shm", copy})
        QFile::remove(file);
    auto shop = db::Connection::CreateFile(path, QStringLiteral("8096"));
    shop->ExecuteScript(QStringLiteral(
        "PRAGMA temp_store = FILE; PRAGMA journal_mode = WAL; CREATE TABLE t (n LONG, k "
        "VARCHAR(120)); INSERT INTO t "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
        "SELECT i, hex(randomblob(60)) FROM n; CREATE INDEX tk ON t (k);"));
    const long before = PeakKilobytes(true);
    ASSERT_GT(before, 0) << "the peak of this process cannot be read";
    shop->CopyTo(copy);
    EXPECT_LT(PeakKilobytes() - before, 24000);
    db::Connection::Release(path);
    EXPECT_EQ(db::Connection::OpenFile(copy, QStringLiteral("8096"))
                  ->Query(QStringLiteral("SELECT count(*) FROM t INDEXED BY tk"))
                  .Field(0)
                  .toInteger(),
              300000);
    db::Connection::Release(copy);
}

} // namespace
