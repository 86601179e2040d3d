#pragma once

#include "Connection.h"

#include <QString>
#include <QStringList>
#include <memory>

// A fresh, empty inventory file of this test (built by the project's own schema code) with
// the catalogue built; the connection string names it with the default password.
struct TestInventory {
    QString path;
    QString connectString;
    std::shared_ptr<db::Connection> Open() const;
};

TestInventory MakeTestInventory(const QString& name = QStringLiteral("shop.tov02a"));

// A test inventory holding a company, named in the settings with a default employee, so that
// the main program opens it at its start without asking anything.
TestInventory MakeInventoryTheProgramOpens(const QString& company = QStringLiteral("Shop"));

// The rows a query returns, each as its values' texts joined by "|".
QStringList QueryRows(db::Connection& connection, const QString& sql);

// The same of a file opened with password for the query alone, and a script run on one so; the
// file is let go after, so that it may be replaced or opened anew.
QStringList FileRows(const QString& path, const QString& password, const QString& sql);
void ExecuteOnFile(const QString& path, const QString& password, const QString& script);
