#pragma once

#include "Connection.h"
#include "InventorySchema.h"

#include <QString>
#include <QStringList>

// An inventory file of the project's own schema with a few records in every table, numbered as
// a shop's are: products and customers after 2999, the walk-in customer 2999, sale order 41 and
// payment 17 the last ones. Older editions get the older column sets.
void MakeShopFile(const QString& path, InventoryEdition edition = InventoryEdition::Current);

// The rows of a table in key order, each as its values' texts joined by "|"; only the first
// `columns` columns when given.
QStringList TableRows(db::Connection& connection, const QString& table, int columns = -1);

// The bytes of a file, to tell that it was left as it was.
QByteArray FileBytes(const QString& path);

// The names in a folder, hidden ones among them.
QStringList FolderEntries(const QString& folder);
