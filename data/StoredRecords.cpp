/*
 * Words the refusals for missing and changed records, naming a table's records by a noun looked up
 * from the table name. It also decides whether a stored row still matches a loaded one.
 * ListedRecords keeps, per table, the rows last listed, keyed by their first column. Find returns
 * them as the LoadedRecord that IsUnchangedRecord compares with a stored row.
 */
#include "StoredRecords.h"

#include "DbError.h"

#include <array>

namespace {

struct Noun {
    const char* tableName;
    const char* noun;
};

constexpr std::array kNouns{
    Noun{"Product Categories", "product category"},
    Noun{"Employees", "employee"},
    Noun{"Purchase Order Details", "purchase order line"},
    Noun{"Company Info", "company info record"},
    Noun{"Products", "product"},
    Noun{"Purchase Orders", "purchase order"},
    Noun{"Shipping Methods", "shipping method"},
    Noun{"Suppliers", "supplier"},
    Noun{"Customers", "customer"},
    Noun{"Sales Order Details", "sale order line"},
    Noun{"Sales Orders", "sale order"},
    Noun{"Payments", "payment"},
    Noun{"Payment Methods", "payment method"},
    Noun{"Stock", "stock history record"},
};

} // namespace

QString RecordNoun(const TableInfo& table) {
    for (const Noun& noun : kNouns)
        if (table.TableName == QLatin1String(noun.tableName))
            return QString::fromLatin1(noun.noun);
    // A table missing from the noun list is called just "record".
    return QStringLiteral("record");
}

void ThrowMissingRecord(const QString& what, const QString& keyCaption, const QString& id) {
    // The id is trimmed, so ThrowMissingRecord("sale order", "Sale Order ID", " 7 ") reads "There
    // is no sale order with Sale Order ID 7".
    throw db::Error(
        QStringLiteral("There is no %1 with %2 %3").arg(what, keyCaption, id.trimmed()));
}

void ThrowMissingRecord(const TableInfo& table, const QString& id) {
    // The table's first caption serves as the key caption.
    ThrowMissingRecord(RecordNoun(table), table.Captions[0], id);
}

void ThrowChangedRecord(const QString& what, const QString& keyCaption, const QString& id) {
    throw db::Error(QStringLiteral("The %1 with %2 %3 has changed since it was loaded, so nothing "
                                   "was written. Open it again")
                        .arg(what, keyCaption, id.trimmed()));
}

void ThrowChangedRecord(const TableInfo& table, const QString& id) {
    ThrowChangedRecord(RecordNoun(table), table.Captions[0], id);
}

void ThrowChangedBeforeRemoval(const TableInfo& table, const QString& id) {
    throw db::Error(QStringLiteral("The %1 with %2 %3 has changed since it was shown, so nothing "
                                   "was deleted. Check it and delete it again if you still wish to")
                        .arg(RecordNoun(table), table.Captions[0], id.trimmed()));
}

bool IsUnchangedRecord(const TableInfo& table, const LoadedRecord& loaded,
                       const std::vector<db::Value>& stored, const std::vector<int>& fields) {
    // A loaded record for another table, with no values, or with another key leaves nothing to
    // compare, so it counts as unchanged. Column 0 of the stored row is taken as the key.
    if (loaded.tableName != table.TableName || loaded.values.empty() ||
        stored.at(0).toInteger() != loaded.key)
        return true;
    for (const int field : fields)
        if (!(stored.at(field) == loaded.values.at(field)))
            return false;
    return true;
}

void RequireUnchangedRecord(const TableInfo& table, const LoadedRecord& loaded,
                            const std::vector<db::Value>& stored, const std::vector<int>& fields) {
    if (!IsUnchangedRecord(table, loaded, stored, fields))
        ThrowChangedRecord(table, QString::number(loaded.key));
}

void ListedRecords::List(const QString& tableName, const db::Recordset& rows) {
    // Clearing first drops rows the new listing no longer has. operator[] also creates the table's
    // entry when the listing is empty.
    m_tables[tableName].clear();
    for (int row = 0; row < rows.RecordCount(); ++row)
        Relist(tableName, rows.Row(row));
}

void ListedRecords::Relist(const QString& tableName, const std::vector<db::Value>& row) {
    // Rows are keyed by the integer of their first column. A row whose key is already held
    // replaces the old row, and an empty row is ignored.
    if (!row.empty())
        m_tables[tableName][row.front().toInteger()] = row;
}

std::optional<LoadedRecord> ListedRecords::Find(const QString& tableName, qint64 key) const {
    const auto table = m_tables.find(tableName);
    if (table == m_tables.end())
        return std::nullopt;
    const auto row = table->second.find(key);
    if (row == table->second.end())
        return std::nullopt;
    return LoadedRecord{tableName, key, row->second};
}
