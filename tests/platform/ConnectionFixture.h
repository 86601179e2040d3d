#pragma once

#include "Connection.h"
#include "TestFolder.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

inline const QString kPassword = QStringLiteral("8096");

// Another program adds an item to a file made by MakeFile, waiting for it a tenth of a second at
// most: SQLITE_OK when it went through at once.
inline int AddItemAtOnce(const QString& path) {
    sqlite3* other = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(other, "8096", 4);
    sqlite3_busy_timeout(other, 100);
    const int rc = sqlite3_exec(other, "INSERT INTO Items (Name) VALUES ('meanwhile')", nullptr,
                                nullptr, nullptr);
    sqlite3_close(other);
    return rc;
}

// Keyed files of the test's own folder.
class ConnectionFixture : public ::testing::Test {
protected:
    void TearDown() override { db::Connection::ReleaseAll(); }

    QString NewPath(const QString& name) {
        const QString path = TestFolder(QString::fromUtf8(
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) +
                             u'/' + name;
        QFile::remove(path);
        return path;
    }

    // A small keyed file with the column kinds of an inventory.
    QString MakeFile(const QString& name = QStringLiteral("inv.tov02a")) {
        const QString path = NewPath(name);
        auto c = db::Connection::CreateFile(path, kPassword);
        c->ExecuteScript(R"(
            CREATE TABLE [Items] (ItemID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(40),
                Price CURRENCY, Made DATETIME, Gone YESNO, Units LONG);
            CREATE TABLE Counter (n LONG);
            INSERT INTO Counter VALUES (0);)");
        db::Connection::Release(path);
        return path;
    }
};
