// The files this program's engine holds, as the start's sweep reads them on a thread of its own
// while the connections change them.
#include "LiveConnections.h"
#include "Connection.h"
#include "ConnectionFixture.h"
#include "SourceLocks.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include <sys/stat.h>

using db::Connection;

namespace {

using LiveConnectionsTest = ConnectionFixture;

struct stat Status(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// What the registry answers for a file: "none", or its path and the ending it is by.
QString HeldAs(const struct stat& file) {
    const auto held = db::EngineFileOf(file.st_dev, file.st_ino);
    return held ? QFileInfo(held->path).canonicalFilePath() + u'|' + held->ending
                : QStringLiteral("none");
}

// The sweep of the indexes made to read a source runs again and again on its own thread, and
// asks the registry itself, while the main thread attaches a source, detaches it and copies an
// inventory in WAL mode, which fills the copy with rows of the inventory attached to it. Every
// answer is one the registry may give at some moment, and the sweep takes nothing in use.
TEST_F(LiveConnectionsTest, TheSweepsThreadReadsTheEngineFilesRightWhileTheyChange) {
    const QString inventory = MakeFile("inv.tov02a");
    const QString source = MakeFile("src.tov02a");
    const QString folder = QFileInfo(inventory).absolutePath();
    auto connection = Connection::OpenFile(inventory, kPassword);
    connection->ExecuteScript("PRAGMA journal_mode = WAL; INSERT INTO Items (Name) VALUES ('x')");
    const struct stat own = Status(inventory);
    const struct stat log = Status(inventory + "-wal");
    const struct stat read = Status(source);
    const QString ownAnswer = QFileInfo(inventory).canonicalFilePath() + u'|';
    const QString readAnswer = QFileInfo(source).canonicalFilePath() + u'|';

    std::atomic<bool> done = false;
    std::mutex wrongGuard;
    QStringList wrong;
    const std::string list = db::MadeIndexListPath();
    std::thread sweep([&] {
        for (int round = 0; !done; ++round) {
            db::RemoveAbandonedIndexes(list);
            const QStringList answers = {HeldAs(own), HeldAs(log), HeldAs(read)};
            if (answers[0] != ownAnswer || answers[1] != ownAnswer + "-wal" ||
                (answers[2] != "none" && answers[2] != readAnswer)) {
                const std::lock_guard guard(wrongGuard);
                wrong << QStringLiteral("round %1: ").arg(round) + answers.join(u' ');
            }
        }
    });
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        connection->Attach(source, kPassword, "src");
        EXPECT_EQ(connection->Query("SELECT count(*) FROM src.Items").Field(0).toInteger(), 0);
        EXPECT_EQ(HeldAs(read), readAnswer);
        connection->Detach("src");
        EXPECT_EQ(HeldAs(read), "none");
        const QString copy = folder + QStringLiteral("/copy%1.tov02a").arg(round);
        connection->CopyTo(copy); // checked sound before it has its name
        QFile::remove(copy);
    }
    done = true;
    sweep.join();
    EXPECT_TRUE(wrong.isEmpty()) << qPrintable(wrong.mid(0, 5).join(u'\n'));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList({"inv.tov02a", "inv.tov02a-shm", "inv.tov02a-wal", "src.tov02a"}));
}

// A handle outside the engine is opened only on a file the engine does not hold, and until it
// is closed no connection takes that file, or the file it is beside, up.
TEST_F(LiveConnectionsTest, AFileKeptFromTheEngineIsTakenUpOnlyOnceLetGo) {
    const QString inventory = MakeFile("inv.tov02a");
    const QString source = MakeFile("src.tov02a");
    auto connection = Connection::OpenFile(inventory, kPassword);
    connection->ExecuteScript("PRAGMA journal_mode = WAL; INSERT INTO Items (Name) VALUES ('x')");
    ASSERT_TRUE(QFileInfo::exists(inventory + "-shm"));
    EXPECT_FALSE(db::KeptFromTheEngine(Status(inventory).st_dev, Status(inventory).st_ino));
    const struct stat index = Status(inventory + "-shm");
    EXPECT_FALSE(db::KeptFromTheEngine(index.st_dev, index.st_ino));

    // An index a killed program left beside the source, kept while the sweep looks at it.
    QFile left(source + "-shm");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    const struct stat leftIndex = Status(source + "-shm");
    std::future<void> attach;
    {
        const db::KeptFromTheEngine kept(leftIndex.st_dev, leftIndex.st_ino);
        ASSERT_TRUE(kept);
        attach =
            std::async(std::launch::async, [&] { connection->Attach(source, kPassword, "src"); });
        // Known as held from before the engine opens it, the attach waits there.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return HeldAs(Status(source)) == QFileInfo(source).canonicalFilePath() + u'|'; },
            20000))
            << "the attach never began";
        EXPECT_EQ(attach.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
            << "the source was taken up while a handle of its index was open";
    }
    attach.get();
    EXPECT_FALSE(db::KeptFromTheEngine(leftIndex.st_dev, leftIndex.st_ino));
    connection->Detach("src");
    EXPECT_TRUE(db::KeptFromTheEngine(leftIndex.st_dev, leftIndex.st_ino));
}

} // namespace
