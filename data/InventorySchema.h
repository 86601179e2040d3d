#pragma once

#include <QString>

// The column sets an inventory file can have: this version's, and the older ones of the
// previous version (".tov02") and of the Basic edition ("*.tov01*").
enum class InventoryEdition { Current, PreviousVersion, Basic };

// The SQL that makes the tables, indexes and name rows of an empty inventory.
QString InventorySchemaSql(InventoryEdition edition);

// Makes a new, empty keyed inventory file; throws db::Error when the path exists or the file
// cannot be written. Nothing is left at the path when it fails.
void CreateInventoryFile(const QString& path, const QString& password,
                         InventoryEdition edition = InventoryEdition::Current);
