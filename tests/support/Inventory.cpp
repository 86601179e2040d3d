/*
 * Builds the inventory files the tests use and reads or changes them through the engine.
 * MakeTestInventory sets regional settings, text flags and tables before it creates the file.
 * Every helper that opens a file by path calls Release on that path, so that the file can be
 * removed, replaced or opened again.
 */
#include "Inventory.h"

#include "AppSettings.h"
#include "InventorySchema.h"
#include "RegionalSettings.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

// Opens through the connection string, not the path, so it uses the password the string names.
std::shared_ptr<db::Connection> TestInventory::Open() const {
    return db::Connection::Open(connectString);
}

TestInventory MakeTestInventory(const QString& name) {
    korv::OverrideRegionalSettings(korv::RegionalSettings{});
    PresetTextFlags();
    InitTables();
    TestInventory inventory;
    inventory.path = OwnTestFolder() + u'/' + name;
    // Released before removal, so that no connection still open on an earlier file of this name
    // keeps it.
    db::Connection::Release(inventory.path);
    QFile::remove(inventory.path);
    CreateInventoryFile(inventory.path, QStringLiteral("8096"));
    inventory.connectString = GetConnectString(inventory.path);
    return inventory;
}

TestInventory MakeInventoryTheProgramOpens(const QString& company) {
    TestInventory inventory = MakeTestInventory();
    // The company row is what lets the program open the file at start; the settings below name the
    // file and a default employee.
    inventory.Open()->Execute(QStringLiteral("INSERT INTO [Company Info] (CompanyName) VALUES (?)"),
                              {company});
    korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"), inventory.path);
    korv::WriteSetting(QStringLiteral("Default"), QStringLiteral("Employee"), QStringLiteral("1"));
    return inventory;
}

QStringList QueryRows(db::Connection& connection, const QString& sql) {
    const db::Recordset rows = connection.Query(sql);
    QStringList texts;
    // A row holding 1 and Shop gives "1|Shop"; a query with no rows gives an empty list.
    for (int r = 0; r < rows.RecordCount(); ++r) {
        QStringList cells;
        for (const auto& value : rows.Row(r))
            cells << value.toText();
        texts << cells.join(u'|');
    }
    return texts;
}

QStringList FileRows(const QString& path, const QString& password, const QString& sql) {
    const QStringList rows = QueryRows(*db::Connection::OpenFile(path, password), sql);
    // Runs once the query is done, so that the file can be replaced or opened anew.
    db::Connection::Release(path);
    return rows;
}

void ExecuteOnFile(const QString& path, const QString& password, const QString& script) {
    db::Connection::OpenFile(path, password)->ExecuteScript(script);
    db::Connection::Release(path);
}
