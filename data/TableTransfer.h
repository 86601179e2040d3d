#pragma once

#include "DbError.h"

#include <QString>
#include <QtGlobal>
#include <initializer_list>

namespace db {
class Connection;
}

// Copying whole tables of another inventory file into the file of a connection, as imports,
// the reset of sales and the upgrade do.

// Another inventory file, reachable as src.[table] on a connection while this lives. It is
// attached with the inventory password; a connection cannot attach inside a transaction, so
// it is made before the transaction that reads it and outlives it.
class AttachedInventory {
public:
    AttachedInventory(db::Connection& connection, const QString& path);
    ~AttachedInventory();
    AttachedInventory(const AttachedInventory&) = delete;
    AttachedInventory& operator=(const AttachedInventory&) = delete;

    // A failure that says "this file or the attached one is damaged" made to name the one
    // that is; any other failure as it is. Called after the transaction that failed.
    db::Error NamingTheDamagedFile(const db::Error& error) const;

private:
    db::Connection& m_connection;
    QString m_path;
};

// A file of the previous version (".tov02") or of the Basic edition (".tov01"): its Company
// Info and Products lack the columns this version added.
bool IsOlderVersionFile(const QString& path);

// Copies every table a list names ("[Employees][Products]" ...) from the attached file into
// the connection's own file; purchase order lines go with their orders, sale order lines with
// theirs, and the stock ledger with the products. Each table with the rows that go with it is
// one transaction: on its own connection it commits at once, so the tables copied before a
// failure stay; inside a caller's transaction it commits with the caller. Each copied key is
// moved up by its table's shift, its highest key when first needed in the run, and each
// reference above 0 to a table copied in the same run by that table's shift, so copied records
// keep pointing at each other; 0 stays 0, meaning none. A date the program reads in another
// form is kept in the form it writes. Throws db::Error before anything is written when a copied
// value is not of its column's kind, as the text import would refuse it, naming the table, the
// record and the column; at the first statement that fails, for example on a key that is
// already taken. A copied price or cost is kept as the file held it, every place it has.
void CopyInventoryTables(db::Connection& connection, const QString& tableList,
                         bool olderVersionSource);

// The import of chosen tables of another inventory, attached as for CopyInventoryTables and
// copied with the same shifts, all inside the caller's transaction. Copied rows point only at
// rows the source holds: a reference to a row it does not hold becomes 0, and a ledger row,
// line or payment without its product or order in the source is left out; values are checked,
// dates kept and prices and costs kept whole as for CopyInventoryTables. Throws db::Error
// before anything is written when copied rows refer to rows of a table the list leaves out, a
// copied value is not of its column's kind, or a copied key would reach the largest id, after which
// nothing could be added; it names the table that failed on any other failure. Returns the rows
// left out.
qint64 ImportInventoryTables(db::Connection& connection, const QString& tableList,
                             bool olderVersionSource);

// The highest key of a catalogue table of the connection's own file; 0 when it is empty.
qint64 HighestKey(db::Connection& connection, int table);

// Reads one row of each of the catalogue tables: throws db::Error naming the first one that
// is missing or cannot be read.
void CheckTablesReadable(db::Connection& connection, std::initializer_list<int> tables);

// Gives products their id as SKU: every product after productID, or only that one.
void SetDefaultSkuIn(db::Connection& connection, qint64 productID, bool allAfter);

// The text an import hands back when it fails: "Error importing file - " + description + ".".
QString ImportErrorText(const QString& description);
