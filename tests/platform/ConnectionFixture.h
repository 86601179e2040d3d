#pragma once

#include "Connection.h"
#include "TestFolder.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline const QString kPassword = QStringLiteral("8096");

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
