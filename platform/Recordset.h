#pragma once

#include "DbValue.h"

#include <QString>
#include <memory>
#include <vector>

namespace db {

// What a field is, from its column's declared type.
struct FieldInfo {
    QString name;
    QString declaredType; // "" for an expression
    AdoType type = AdoType::Empty;
    int definedSize = 0;
};

// The rows of one query, read whole when the query runs: nothing stays open on the file
// after it returns, and moving about costs nothing.
class Recordset {
public:
    Recordset() = default;
    Recordset(std::shared_ptr<const std::vector<FieldInfo>> fields,
              std::vector<std::vector<Value>> rows);

    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    bool IsEmpty() const { return m_rows.empty(); }
    // Before the first and after the last record, as a cursor walks.
    bool IsBOF() const { return m_position < 0 || m_rows.empty(); }
    bool IsEOF() const { return m_position >= RecordCount() || m_rows.empty(); }
    int AbsolutePosition() const { return m_position + 1; } // 1 for the first record

    void MoveFirst() { m_position = 0; }
    void MoveLast() { m_position = m_rows.empty() ? 0 : RecordCount() - 1; }
    void MoveNext();
    void MovePrevious();
    void Move(int records); // relative to the current record, stops at BOF or EOF

    int FieldCount() const { return m_fields ? static_cast<int>(m_fields->size()) : 0; }
    const FieldInfo& Info(int index) const { return m_fields->at(index); }
    // The position of the first field of that name (letter case ignored), or -1.
    int FieldIndex(const QString& name) const;

    // The current record's field; throws Error at BOF or EOF or for an unknown field.
    const Value& Field(int index) const;
    const Value& Field(const QString& name) const;
    bool IsNull(int index) const { return Field(index).isNull(); }
    QString Text(int index) const { return Field(index).toText(); }
    QString Text(const QString& name) const { return Field(name).toText(); }

    const std::vector<Value>& Row(int row) const { return m_rows.at(row); }

private:
    std::shared_ptr<const std::vector<FieldInfo>> m_fields;
    std::vector<std::vector<Value>> m_rows;
    int m_position = 0;
};

} // namespace db
