#pragma once

#include "DbValue.h"
#include "Recordset.h"
#include "TableInfo.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

// Several computers share one file, so a record dialog's save works from the record as it is
// stored inside its own transaction: a record that is gone, or that another computer changed
// since the dialog loaded it, is refused (throws db::Error) and nothing is written.

// The record a dialog loaded, as it was stored then.
struct LoadedRecord {
    QString tableName;
    qint64 key = 0;
    std::vector<db::Value> values; // the row in column order
};

// The rows a data object's lists show, as they were stored when listed, table by table: a
// record removed from a list is compared with what the person saw there.
class ListedRecords {
public:
    // The rows a list of a table now shows, in place of those it showed before.
    void List(const QString& tableName, const db::Recordset& rows);
    // One row of a list shown again.
    void Relist(const QString& tableName, const std::vector<db::Value>& row);
    std::optional<LoadedRecord> Find(const QString& tableName, qint64 key) const;

private:
    std::map<QString, std::map<qint64, std::vector<db::Value>>> m_tables;
};

// The word for one record of a table, as its messages name it ("payment", "sale order").
QString RecordNoun(const TableInfo& table);

// "There is no <what> with <key caption> <id>".
[[noreturn]] void ThrowMissingRecord(const QString& what, const QString& keyCaption,
                                     const QString& id);
[[noreturn]] void ThrowMissingRecord(const TableInfo& table, const QString& id);
// "The <what> with <key caption> <id> has changed since it was loaded, so nothing was written.
// Open it again".
[[noreturn]] void ThrowChangedRecord(const QString& what, const QString& keyCaption,
                                     const QString& id);
[[noreturn]] void ThrowChangedRecord(const TableInfo& table, const QString& id);

// "The <what> with <key caption> <id> has changed since it was shown, so nothing was deleted.
// Check it and delete it again if you still wish to".
[[noreturn]] void ThrowChangedBeforeRemoval(const TableInfo& table, const QString& id);

// Whether each of the fields given (by index) still holds in the stored row what was loaded.
// A loaded record of another table or key counts as unchanged.
bool IsUnchangedRecord(const TableInfo& table, const LoadedRecord& loaded,
                       const std::vector<db::Value>& stored, const std::vector<int>& fields);
// Throws the refusal of a save unless the record is unchanged in the fields given.
void RequireUnchangedRecord(const TableInfo& table, const LoadedRecord& loaded,
                            const std::vector<db::Value>& stored, const std::vector<int>& fields);
