#pragma once

#include "DbValue.h"
#include "Recordset.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace db {

// A column of the statement's current row, typed by its column's declared type.
Value ReadColumn(sqlite3_stmt* statement, int column, AdoType type);

// The rows of one query read forward one at a time (Connection::Read): only the current row is
// held, so a report of a year of sales costs no more memory than one of a day. The query stays
// open on the file until the reader is closed or destroyed.
class RowReader {
public:
    RowReader() = default;
    ~RowReader();
    RowReader(RowReader&& other) noexcept;
    RowReader& operator=(RowReader&& other) noexcept;
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // After the last row, or closed.
    bool IsEOF() const { return !m_hasRow; }
    // The next row; throws Error when the file cannot be read.
    void MoveNext();
    void Close();

    int FieldCount() const { return m_fields ? static_cast<int>(m_fields->size()) : 0; }
    const FieldInfo& Info(int index) const { return m_fields->at(index); }
    // The position of the first field of that name (letter case ignored), or -1.
    int FieldIndex(const QString& name) const;
    int FieldIndex(QLatin1String name) const;
    // The current row's field; throws Error after the last row or for an unknown field.
    const Value& Field(int index) const;
    const Value& Field(const QString& name) const;

private:
    friend class Connection;
    RowReader(sqlite3_stmt* statement, std::shared_ptr<const std::vector<FieldInfo>> fields);
    template <class Name> int CachedFieldIndex(Name name) const;

    sqlite3_stmt* m_statement = nullptr;
    std::shared_ptr<const std::vector<FieldInfo>> m_fields;
    std::function<bool()> m_step;
    // The current row's fields, each read from the statement when first asked for: a report
    // reads most of its columns only on the first row of a group.
    mutable std::vector<Value> m_row;
    mutable std::vector<char> m_fieldRead;
    bool m_hasRow = false;
    // Reports read the same few columns by name on every row: each name is looked up once.
    mutable std::vector<std::pair<QString, int>> m_indexByName;
    mutable std::vector<std::pair<QByteArray, int>> m_indexByLatin1Name;
};

} // namespace db
