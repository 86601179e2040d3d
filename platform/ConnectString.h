#pragma once

#include <QString>
#include <optional>

namespace db {

// Where a connection string points: the inventory file and its password.
struct ConnectTarget {
    QString path;
    QString password;
};

// "DBQ=" + path + ";DRIVER={Microsoft Access Driver (*.mdb)}; UID=admin;PWD=" + password + ";"
QString MakeConnectString(const QString& path, const QString& password);

// The path and password of a connection string of the form above; a path holding ";" is
// read whole. No value for any other text.
std::optional<ConnectTarget> ParseConnectString(const QString& connectString);

// True for a connection string of the form above made from no path at all: no inventory is set.
bool NamesNoFile(const QString& connectString);

} // namespace db
