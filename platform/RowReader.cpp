/*
 * Steps a prepared statement one row at a time through m_step, reading each column only when it is
 * first asked for and keeping it for the rest of that row. Field names map to indexes through two
 * caches, one keyed by QString and one by Latin-1 bytes, each filled on the first lookup of a
 * name, misses included as -1. Close finalizes the statement; the destructor and move assignment
 * call it first.
 */
#include "RowReader.h"

#include "DbError.h"

#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace db {

RowReader::RowReader(sqlite3_stmt* statement, std::shared_ptr<const std::vector<FieldInfo>> fields)
    : m_statement(statement), m_fields(std::move(fields)) {}

RowReader::~RowReader() {
    Close();
}

RowReader::RowReader(RowReader&& other) noexcept {
    *this = std::move(other);
}

RowReader& RowReader::operator=(RowReader&& other) noexcept {
    if (this != &other) {
        Close();
        // The source is left without a statement, so its destructor finalizes nothing.
        m_statement = std::exchange(other.m_statement, nullptr);
        m_fields = std::move(other.m_fields);
        m_step = std::move(other.m_step);
        m_row = std::move(other.m_row);
        m_fieldRead = std::move(other.m_fieldRead);
        m_hasRow = std::exchange(other.m_hasRow, false);
        m_indexByName = std::move(other.m_indexByName);
        m_indexByLatin1Name = std::move(other.m_indexByLatin1Name);
    }
    return *this;
}

void RowReader::MoveNext() {
    if (!m_statement) {
        m_hasRow = false;
        return;
    }
    // Cleared before stepping, so a step that throws leaves no row marked current.
    m_hasRow = false;
    m_hasRow = m_step();
    m_row.resize(size_t(FieldCount()));
    // Every field of the new row is marked unread, so Field reads it fresh from the statement.
    m_fieldRead.assign(size_t(FieldCount()), 0);
}

void RowReader::Close() {
    if (m_statement)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_step = nullptr;
    m_hasRow = false;
}

template <class Name> int RowReader::CachedFieldIndex(Name name) const {
    for (const auto& [known, index] : m_indexByName)
        if (known == name)
            return index;
    int found = -1;
    for (int i = 0; i < FieldCount() && found < 0; ++i)
        if (Info(i).name.compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    // A miss is kept too, as -1, so an unknown name is searched for only once.
    m_indexByName.emplace_back(QString(name), found);
    return found;
}

int RowReader::FieldIndex(const QString& name) const {
    // A name given as a literal comes with the same characters every time: a name kept from it
    // that shares them is the same name, found without comparing them.
    for (const auto& [known, index] : m_indexByName)
        if (known.constData() == name.constData() && known.size() == name.size())
            return index;
    // A different QString with the same text falls through to the comparison by text in
    // CachedFieldIndex.
    return CachedFieldIndex(name);
}

int RowReader::FieldIndex(QLatin1String name) const {
    // Compared byte by byte: most names a report asks for are of this kind, on every row.
    for (const auto& [known, index] : m_indexByLatin1Name)
        if (known.size() == name.size() &&
            std::memcmp(known.data(), name.data(), known.size()) == 0)
            return index;
    const int index = CachedFieldIndex(name);
    // Kept by its bytes as well, so the next lookup of this name is a plain byte comparison.
    m_indexByLatin1Name.emplace_back(QByteArray(name.data(), name.size()), index);
    return index;
}

const Value& RowReader::Field(int index) const {
    if (!m_hasRow)
        throw Error(QStringLiteral("There is no current record"));
    if (index < 0 || index >= static_cast<int>(m_row.size()))
        throw Error(QStringLiteral("The record has no field %1").arg(index));
    const auto at = static_cast<std::size_t>(index);
    if (!m_fieldRead[at]) {
        m_row[at] = ReadColumn(m_statement, index, Info(index).type);
        m_fieldRead[at] = 1;
    }
    return m_row[at];
}

const Value& RowReader::Field(const QString& name) const {
    const int index = FieldIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("The record has no field '%1'").arg(name));
    return Field(index);
}

} // namespace db
