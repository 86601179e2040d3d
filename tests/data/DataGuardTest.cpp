/*
 * Tests the error guards around opening an inventory file and running jobs against it.
 * OpenConnection returns null and shows exactly one error box for a malformed connection string, a
 * missing file or a file another program has locked. RunGuarded shows a failure in a box and
 * returns false. RunCollectingError instead writes the failure, worded by the caller, into a
 * string and shows no box. RecordingMessages captures the boxes so their texts can be compared.
 */
#include "DataGuard.h"
#include "Connection.h"
#include "InventorySchema.h"
#include "RecordingMessages.h"
#include "TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

TEST(OpenConnection, BadInputEndsInOneClearErrorBoxAndNoConnection) {
    RecordingMessages messages;
    QString missing = TestFolder() + "/missing.tov02a";
    const struct {
        QString connectString;
        QString shown;
    } cases[] = {
        {"DBQ=/x.tov02a", "Error: The connection string of the inventory file is not valid."},
        {GetConnectString(missing), "Error: The inventory file '" + missing + "' does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connectString.toStdString());
        // Cleared for each case, so each must produce exactly its one box.
        messages.messages.clear();
        EXPECT_EQ(OpenConnection(c.connectString), nullptr);
        EXPECT_EQ(messages.Texts(), QStringList{c.shown});
    }
    // Trying to open a missing file must not create it.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(OpenConnection, AFileLockedByAnotherProgramIsReportedAsLocked) {
    RecordingMessages messages;
    QString path = TestFolder() + "/locked.tov02a";
    QFile::remove(path);
    CreateInventoryFile(path, "8096");

    // Another program holds the file's exclusive lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    // The second handle uses the same key and takes an exclusive transaction, so OpenConnection
    // cannot get in until it commits.
    sqlite3_key(other, "8096", 4);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // A short busy timeout makes the locked open fail quickly. It is set back to 30000 at the end
    // so it does not carry into later tests.
    db::Connection::SetBusyTimeout(200);
    EXPECT_EQ(OpenConnection(GetConnectString(path)), nullptr);
    EXPECT_EQ(messages.Last(),
              "Error: The inventory file '" + path + "' is locked by another program.");

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // After the other handle commits and closes, the same open succeeds.
    EXPECT_NE(OpenConnection(GetConnectString(path)), nullptr);
    db::Connection::SetBusyTimeout(30000);
}

TEST(RunGuarded, AFailureInsideAJobIsShownAndReturnsFalse) {
    RecordingMessages messages;
    EXPECT_TRUE(RunGuarded([] {}));
    EXPECT_FALSE(RunGuarded([] { throw db::Error("Disk full"); }));
    EXPECT_EQ(messages.Texts(), QStringList{"Error: Disk full."});
}

TEST(RunCollectingError, TheFailureOfEveryKindBecomesTheCallersTextAndNoBox) {
    RecordingMessages messages;
    // The caller's wording for every failure, so "Disk full" becomes "Failed - Disk full.".
    const auto worded = [](const QString& error) { return "Failed - " + error + '.'; };
    QString errMsg = "untouched";
    EXPECT_TRUE(RunCollectingError([] {}, errMsg, worded));
    // Success leaves errMsg untouched.
    EXPECT_EQ(errMsg, "untouched");
    EXPECT_FALSE(RunCollectingError([] { throw db::Error("Disk full"); }, errMsg, worded));
    EXPECT_EQ(errMsg, "Failed - Disk full.");
    // The database error, the korv failure and a standard exception all reach errMsg the same way.
    EXPECT_FALSE(RunCollectingError([] { throw korv::Failure("No form"); }, errMsg, worded));
    EXPECT_EQ(errMsg, "Failed - No form.");
    EXPECT_FALSE(RunCollectingError([] { throw std::runtime_error("Out"); }, errMsg, worded));
    EXPECT_EQ(errMsg, "Failed - Out.");
    EXPECT_TRUE(messages.Texts().isEmpty());
}

} // namespace
