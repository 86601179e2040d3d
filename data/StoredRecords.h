#pragma once

#include "DbValue.h"
#include "TableInfo.h"

#include <QString>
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

// Throws the refusal unless each of the fields given (by index) still holds in the stored row
// what the dialog loaded. A loaded record of another table or key checks nothing.
void RequireUnchangedRecord(const TableInfo& table, const LoadedRecord& loaded,
                            const std::vector<db::Value>& stored, const std::vector<int>& fields);
