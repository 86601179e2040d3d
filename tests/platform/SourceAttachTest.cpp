#include "Connection.h"
#include "ConnectionFixture.h"
#include "ErrorDescription.h"
#include "LineListFile.h"
#include "LockChurn.h"
#include "Processors.h"
#include "SourceLocks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <thread>

#include <sys/stat.h>

using db::Connection;

namespace {

using SourceAttachTest = ConnectionFixture;

TEST_F(SourceAttachTest, AnotherInventoryIsAttachedWithItsKey) {
    const QString other = MakeFile("other.tov02a");
    Connection::OpenFile(other, kPassword)->Execute("INSERT INTO Items (Name) VALUES ('there')");
    Connection::Release(other);
    auto c = Connection::OpenFile(MakeFile(), kPassword);

    EXPECT_THROW(c->Attach(other, "wrong", "src"), db::Error);
    const QString missing = NewPath("gone.tov02a");
    EXPECT_THROW(c->Attach(missing, kPassword, "src"), db::Error);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_THROW(c->Attach(other, kPassword, "src; DROP"), db::Error);

    c->Attach(other, kPassword, "src");
    c->Execute("INSERT INTO Items (Name) SELECT Name FROM src.[Items]");
    c->Detach("src");
    EXPECT_EQ(c->Query("SELECT Name FROM Items").Text(0), "there");
}

const db::LockWait kNoWait = [](int) { return false; };

std::optional<ino_t> InodeOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status.st_ino;
}

// A source read as it stands is written by no program while its shared lock is held, and an
// inventory the engine holds is refused, so that no handle of it is closed under the engine.
TEST_F(SourceAttachTest, ASharedLockTakenByHandKeepsWritersOutUntilItGoes) {
    const QString path = MakeFile();
    {
        db::HandHeldSharedLock lock(path, kNoWait);
        EXPECT_FALSE(lock.OthersHold());
        EXPECT_EQ(AddItemAtOnce(path), SQLITE_BUSY);
    }
    EXPECT_EQ(AddItemAtOnce(path), SQLITE_OK);

    auto open = Connection::OpenFile(path, kPassword);
    EXPECT_FALSE(
        ErrorDescription([&] { db::HandHeldSharedLock refused(path, kNoWait); }).isEmpty());
    EXPECT_EQ(open->Execute("INSERT INTO Counter VALUES (2)"), 1);
}

// An index made for a read goes with it; one that stood before, or that another program put in
// its place meanwhile, stays.
TEST_F(SourceAttachTest, AnIndexMadeForAReadGoesAndNoOtherFileOfItsName) {
    const QString path = MakeFile();
    const QString index = path + QStringLiteral("-shm");
    {
        db::MadeIndex made(path);
        ASSERT_TRUE(made.Made());
        EXPECT_TRUE(QFileInfo::exists(index));
    }
    EXPECT_FALSE(QFileInfo::exists(index));

    QFile standing(index);
    ASSERT_TRUE(standing.open(QIODevice::WriteOnly));
    standing.close();
    {
        db::MadeIndex notMade(path);
        EXPECT_FALSE(notMade.Made());
        EXPECT_EQ(notMade.Failure(), EEXIST);
    }
    EXPECT_TRUE(QFileInfo::exists(index));
    ASSERT_TRUE(QFile::remove(index));

    std::optional<ino_t> replacement;
    {
        db::MadeIndex made(path);
        ASSERT_TRUE(made.Made());
        ASSERT_TRUE(QFile::remove(index));
        QFile other(index);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.close();
        replacement = InodeOf(index);
    }
    EXPECT_EQ(InodeOf(index), replacement);
}

// A program holding the file keeps its index from going, however other programs take and drop
// locks meanwhile (the system's list of every lock shifts as it is read): neither the read that
// made it nor the start's sweep takes it. Once the file is let go, both do.
TEST_F(SourceAttachTest, AnIndexStaysWhileItsFileIsHeldBesideOtherProgramsLocks) {
    const QString path = MakeFile();
    const QString index = path + QStringLiteral("-shm");
    const std::string list = QFile::encodeName(NewPath("made-indexes")).toStdString();
    const auto letGo = [&](int turn) {
        if (turn % 2 == 0) {
            db::MadeIndex made(path);
            return made.Made();
        }
        QFile left(index);
        if (!left.open(QIODevice::WriteOnly))
            return false;
        left.close();
        korv::LineListFile(list).Keep({QFile::encodeName(index).toStdString()});
        db::RemoveAbandonedIndexes(list);
        return true;
    };
    const LockChurn churn;
    ASSERT_TRUE(churn.Running());
    {
        // Another program reading the file, as the engine's readers do, its lock listed after
        // all that the other programs take and drop.
        std::unique_ptr<db::HandHeldSharedLock> reader;
        std::thread([&] {
            OnTheLastProcessor();
            reader = std::make_unique<db::HandHeldSharedLock>(path, kNoWait);
        }).join();
        int taken = 0;
        for (int turn = 0; turn < 2000; ++turn) {
            ASSERT_TRUE(letGo(turn));
            if (!QFileInfo::exists(index))
                ++taken;
            else
                ASSERT_TRUE(QFile::remove(index));
        }
        EXPECT_EQ(taken, 0) << "of 2000, taken from under the program that holds the file";
    }
    for (const int turn : {0, 1}) {
        ASSERT_TRUE(letGo(turn));
        EXPECT_FALSE(QFileInfo::exists(index)) << (turn == 0 ? "the read's" : "the sweep's");
    }
}

// Two programs read one source at once: the other made the index that bars it, and lets the
// file go while this one still reads it, so it leaves the index to this one, which lets it go
// last.
TEST_F(SourceAttachTest, TheLastReaderOfASourceLetsTheIndexAnotherMadeGo) {
    const QString source = MakeFile("source.tov02a");
    const QString index = source + QStringLiteral("-shm");
    QProcess other;
    other.start(QCoreApplication::applicationDirPath() + "/korv_sourcereader",
                {MakeFile("other.tov02a"), source, kPassword});
    ASSERT_TRUE(other.waitForReadyRead(30000));
    ASSERT_EQ(other.readLine().trimmed(), "ready");
    ASSERT_TRUE(QFileInfo::exists(index));
    auto own = Connection::OpenFile(MakeFile(), kPassword);
    own->Attach(source, kPassword, "src");
    ASSERT_EQ(sqlite3_exec(own->Handle(), "BEGIN; SELECT count(*) FROM src.Items", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAll().toStdString();
    EXPECT_TRUE(QFileInfo::exists(index)) << "taken from under this reader";
    ASSERT_EQ(sqlite3_exec(own->Handle(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    own->Detach("src");
    EXPECT_FALSE(QFileInfo::exists(index));
}

} // namespace
