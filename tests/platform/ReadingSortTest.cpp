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

} // namespace
