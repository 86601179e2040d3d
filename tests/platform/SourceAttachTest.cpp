#include "Connection.h"
#include "ConnectionFixture.h"
#include "ErrorDescription.h"
#include "SourceLocks.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

} // namespace
