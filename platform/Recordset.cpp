/*
 * Moves a position over rows held in memory, from -1 (before the first) to RecordCount() (after
 * the last), and reads the current row's fields by index, or by a name matched regardless of
 * letter case.
 */
#include "Recordset.h"

#include "DbError.h"

#include <algorithm>

namespace db {

Recordset::Recordset(std::shared_ptr<const std::vector<FieldInfo>> fields,
                     std::vector<std::vector<Value>> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows)) {}

void Recordset::MoveNext() {
    if (m_position < RecordCount())
        ++m_position;
}

void Recordset::MovePrevious() {
    if (m_position >= 0)
        --m_position;
}

void Recordset::Move(int records) {
    // Clamped to the same ends where MoveNext and MovePrevious stop: from record 2 of 5, Move(10)
    // gives 12, clamped to 5, which is EOF.
    m_position = std::clamp(m_position + records, -1, RecordCount());
}

int Recordset::FieldIndex(const QString& name) const {
    for (int i = 0; i < FieldCount(); ++i)
        if (m_fields->at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const Value& Recordset::Field(int index) const {
    // An empty set is both BOF and EOF, so every read from it throws.
    if (IsBOF() || IsEOF())
        throw Error(QStringLiteral("There is no current record"));
    if (index < 0 || index >= FieldCount())
        throw Error(QStringLiteral("The record has no field %1").arg(index));
    return m_rows[m_position][index];
}

const Value& Recordset::Field(const QString& name) const {
    const int index = FieldIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("The record has no field '%1'").arg(name));
    return Field(index);
}

} // namespace db
