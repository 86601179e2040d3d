/*
 * Moves records between an owner form's numbered boxes and the catalogue's tables. LoadFormRecord
 * fills the boxes and keeps a copy of the row it loaded. Modifies and removals compare the stored
 * row with that copy, or with a listed one, before writing. Each add or modify runs in one
 * transaction through AddWith or ChangeWith, which wrap the ...In methods so that product calls
 * can add steps such as an opening stock posting or a default SKU. Writing a sale order, a payment
 * or a sale line recomputes that order's due and paid totals. Bind must come before any call that
 * reaches the form.
 */
#include "clsTable.h"

#include "DataGuard.h"
#include "FieldValues.h"
#include "ListControl.h"
#include "NumericText.h"
#include "OwnerForm.h"
#include "SharedHelpers.h"
#include "StoredRecords.h"
#include "TableTransfer.h"
#include "Tables.h"

namespace {

// The SKU's box of a product.
constexpr int kSkuField = 15;

// Columns a modify never writes: counts kept by stock postings and purchase orders, and the
// totals a sale order's lines and payments make.
bool IsLiveColumn(const TableInfo& table, const QString& field) {
    if (table.TableName == u"Products")
        return field == u"UnitsInStock" || field == u"UnitsOnOrder";
    if (table.TableName == u"Sales Orders")
        return field == u"DueAmount" || field == u"PaidAmount";
    return false;
}

// The fields 1 on of a table as the owner's boxes give them, typed for their columns; blank
// date fields, and live columns when asked, are left out.
struct BoxFields {
    // The three lists run in parallel: entry i of names, values and fields describes one box, so a
    // box left out is missing from all three.
    QStringList names;
    db::Params values;
    std::vector<int> fields;

    // One marker per column, so three names give "?, ?, ?" for a VALUES list.
    QString Marks() const {
        return QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    }
    QString Names() const { return names.join(QStringLiteral(", ")); }
    // Names [A] and [B] give "[A] = ?, [B] = ?"; the marker of the WHERE clause is filled by a
    // value appended after these.
    QString Assignments() const {
        return names.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
    }
};

// A money box that still shows the stored amount as it was loaded ("##0.00", a rate to all its
// places) was not changed: the stored amount is written back at full precision, so a cost of
// 10.125 stays 10.125.
bool ShowsStoredAmount(const TableInfo& table, int field, const db::FieldInfo& column,
                       const db::Value& stored, const QString& text) {
    // Only Currency columns qualify, and only while the box text, trimmed, equals what BoxText
    // makes of the stored value.
    return column.type == db::AdoType::Currency && text.trimmed() == BoxText(table, field, stored);
}

bool IsDateColumn(const db::FieldInfo& column) {
    return column.type == db::AdoType::Date;
}

// The fields 1 on of a table as the owner's boxes give them, typed for their columns. A date
// the form kept is written as kept while its box still shows it. A modify (the stored row
// given) leaves out the live columns and keeps unchanged amounts.
BoxFields ReadBoxFields(const TableInfo& table, const OwnerForm& form,
                        const std::vector<db::FieldInfo>& columns,
                        const std::vector<db::Value>* stored = nullptr) {
    BoxFields fields;
    // Field 0, the key, is never read from its box: an insert lets the table give the key, and a
    // modify uses it only in the WHERE clause.
    for (int field = 1; field < table.FieldCount; ++field) {
        const QString& name = table.FieldNames[field];
        if (stored && IsLiveColumn(table, name))
            continue;
        const QString text = form.Text1(field);
        // The sources are tried in order: first the stored amount (only on a modify, and only when
        // the box was not edited), then the kept date, then the box text parsed for the column's
        // type.
        const auto value =
            stored && !form.Text1Edited(field) &&
                    ShowsStoredAmount(table, field, columns.at(field), stored->at(field), text)
                ? std::optional<db::Value>(stored->at(field))
            : IsDateColumn(columns.at(field)) && form.KeptDate(field)
                ? std::optional<db::Value>(*form.KeptDate(field))
                : FieldValueFromBox(table, field, columns.at(field), text);
        // A box with no value is left out of the statement, so its column keeps its default on an
        // insert and its stored value on a modify.
        if (!value)
            continue;
        fields.names << u'[' + name + u']';
        fields.values.push_back(*value);
        fields.fields.push_back(field);
    }
    return fields;
}

// The fields a removal compares with the record as shown: all but the key and the live columns.
std::vector<int> ComparedFields(const TableInfo& table) {
    // The compared fields are the same on every call for a table, so a removal checks the same
    // columns each time.
    std::vector<int> fields;
    for (int field = 1; field < table.FieldCount; ++field)
        if (!IsLiveColumn(table, table.FieldNames[field]))
            fields.push_back(field);
    return fields;
}

// The stored row of a record by its key; empty when it no longer exists.
db::Recordset StoredRecord(db::Connection& connection, const TableInfo& table,
                           const db::Value& key) {
    // The key goes in as a bound parameter, and the table name is bracketed because names such as
    // "Sales Orders" contain spaces.
    return connection.Query(QStringLiteral("SELECT * FROM %1 WHERE [%2] = ?")
                                .arg(Bracketed(table.TableName), table.FieldNames[0]),
                            {key});
}

// The sale order whose totals a stored row makes: a payment's or a sale line's order; none
// for other tables and for a row that does not exist.
std::optional<qint64> TotalledOrderOf(db::Connection& connection, const TableInfo& table,
                                      const db::Value& key) {
    // Only these two tables have rows that feed an order's totals; every other table gives no
    // order.
    if (table.TableName != u"Payments" && table.TableName != u"Sales Order Details")
        return std::nullopt;
    const db::Recordset row = StoredRecord(connection, table, key);
    if (row.IsEmpty())
        return std::nullopt;
    return row.Field(QStringLiteral("OrderID")).toInteger();
}

} // namespace

clsTable::clsTable() = default;
clsTable::~clsTable() = default;

void clsTable::Bind(OwnerForm* ownerForm, const QString& connectString) {
    m_owner = ownerForm;
    m_connStr = connectString;
}

std::shared_ptr<db::Connection> clsTable::Connect() const {
    return db::Connection::Open(m_connStr);
}

// Until Bind has given a form, any call that reads or writes boxes throws here, and RunGuarded
// sees that throw.
OwnerForm& clsTable::Form() const {
    if (m_owner == nullptr)
        throw db::Error(QStringLiteral("The data object is bound to no form"));
    return *m_owner;
}

void clsTable::LoadFormRecord(const TableInfo& table, const SqlCriteria& where) {
    RunGuarded([&] {
        // The query and its parameters are kept even when no row is found.
        m_lastSelect = {QStringLiteral("SELECT * FROM ") + Bracketed(table.TableName) +
                            where.SqlWhere(),
                        where.Params()};
        // Cleared first, so an empty or failed load leaves no copy from an earlier record behind
        // for the change checks.
        m_loaded.reset();
        const db::Recordset record = Connect()->Query(m_lastSelect.sql, m_lastSelect.params);
        // When nothing matches, the boxes keep what they showed and no copy is kept, so a later
        // modify skips the changed-record check.
        if (record.IsEmpty())
            return;
        // The table, key and whole row are kept for UpdateRecordIn, ShownRecord and BoxAmount.
        m_loaded = LoadedRecord{table.TableName, record.Field(0).toInteger(), record.Row(0)};
        OwnerForm& form = Form();
        // A key of 0 is shown as an empty box.
        form.SetText1(0, ZeroToEmpty(record.Text(0)));
        for (int field = 1; field < table.FieldCount; ++field) {
            form.SetText1(field, BoxText(table, field, record.Field(field)));
            // The date is kept so that ReadBoxFields writes it back exactly as stored while its
            // box still shows it.
            if (record.Field(field).kind() == db::Value::Kind::Date)
                form.KeepDate(field, *record.Field(field).toDate());
        }
    });
}

bool clsTable::AddWith(QString& newRecordID,
                       const std::function<qint64(db::Connection&)>& addRows) {
    // The caller sees "0" unless the guarded run succeeds, and only then gets the new key.
    newRecordID = QStringLiteral("0");
    QString added;
    const bool done = RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        const qint64 key = addRows(*connection);
        transaction.Commit();
        added = ZeroToEmpty(QString::number(key));
    });
    if (done)
        newRecordID = added;
    return done;
}

qint64 clsTable::AddRecordIn(db::Connection& connection, const TableInfo& table) {
    BoxFields fields = ReadBoxFields(table, Form(), TableColumns(connection, table.TableName));
    const bool saleOrder = table.TableName == u"Sales Orders";
    // A new sale order starts with zero due and paid, whatever its boxes show; UpdateOrderTotalsIn
    // then works both out from its lines and payments.
    for (int i = 0; saleOrder && i < fields.names.size(); ++i)
        if (fields.names[i] == u"[DueAmount]" || fields.names[i] == u"[PaidAmount]")
            fields.values[i] = korv::Money();
    const qint64 key =
        connection.Insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(Bracketed(table.TableName), fields.Names(), fields.Marks()),
                          fields.values);
    if (saleOrder)
        UpdateOrderTotalsIn(connection, key);
    // For a payment or sale line, this recomputes the totals of its order; for other tables the
    // list holds only an empty order.
    UpdateTotalsOfOrdersIn(connection, {TotalledOrderOf(connection, table, key)});
    return key;
}

bool clsTable::AddRecord(const TableInfo& table, QString& newRecordID) {
    return AddWith(newRecordID,
                   [&](db::Connection& connection) { return AddRecordIn(connection, table); });
}

bool clsTable::AddNewProduct(QString& newRecordID) {
    return AddWith(newRecordID, [&](db::Connection& connection) {
        const qint64 key = AddRecordIn(connection, Tables[kProducts]);
        // The product is read back from the table, so the opening posting gets the supplier, cost
        // and units with the types they were stored with.
        const db::Recordset product = connection.Query(
            QStringLiteral(
                "SELECT SupplierID, Cost, UnitsInStock FROM [Products] WHERE ProductID = ?"),
            {key});
        Posting opening;
        opening.productID = key;
        opening.supplierID = product.Field(0).toInteger();
        opening.cost = product.Field(1).toMoney();
        opening.units = product.Field(2).toInteger();
        opening.sourceTypeID = 1;
        AddStockEntryIn(connection, opening);
        // A default SKU needs the new key, so it can only be set after the insert.
        if (Form().Text1(kSkuField).trimmed().isEmpty())
            SetDefaultSkuIn(connection, key, false);
        return key;
    });
}

qint64 clsTable::UpdateRecordIn(db::Connection& connection, const TableInfo& table) {
    const db::Value key = NumberValue(Form().Text1(0));
    const db::Recordset stored = StoredRecord(connection, table, key);
    if (stored.IsEmpty())
        ThrowMissingRecord(table, key.toText());
    // The column types come from the stored row's own field info.
    std::vector<db::FieldInfo> columns;
    for (int i = 0; i < stored.FieldCount(); ++i)
        columns.push_back(stored.Info(i));
    BoxFields fields = ReadBoxFields(table, Form(), columns, &stored.Row(0));
    // This check runs only when a record was loaded, and it compares only the fields about to be
    // written.
    if (m_loaded)
        RequireUnchangedRecord(table, *m_loaded, stored.Row(0), fields.fields);
    // The key is appended last to fill the WHERE marker that follows the SET assignments.
    fields.values.emplace_back(key);
    // The order is read before the update, so a line moved to another order updates the totals of
    // both the old and the new order.
    const std::optional<qint64> orderBefore = TotalledOrderOf(connection, table, key);
    connection.Execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE [%3] = ?")
            .arg(Bracketed(table.TableName), fields.Assignments(), table.FieldNames[0]),
        fields.values);
    if (table.TableName == u"Sales Orders")
        UpdateOrderTotalsIn(connection, key.toInteger());
    UpdateTotalsOfOrdersIn(connection, {orderBefore, TotalledOrderOf(connection, table, key)});
    return key.toInteger();
}

bool clsTable::ChangeWith(const TableInfo& table,
                          const std::function<qint64(db::Connection&)>& changeRows) {
    // The row as written replaces the kept copy only when a copy was kept. If the row no longer
    // exists afterwards, the copy is cleared, so the next modify compares against what this one
    // wrote.
    std::optional<LoadedRecord> written;
    const bool done = RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        const qint64 key = changeRows(*connection);
        // The row is read inside the transaction, so it is exactly what the commit stores.
        const db::Recordset row = StoredRecord(*connection, table, key);
        transaction.Commit();
        if (!row.IsEmpty())
            written = LoadedRecord{table.TableName, key, row.Row(0)};
    });
    if (done && m_loaded)
        m_loaded = written;
    return done;
}

bool clsTable::UpdateRecord(const TableInfo& table) {
    return ChangeWith(
        table, [&](db::Connection& connection) { return UpdateRecordIn(connection, table); });
}

bool clsTable::UpdateProduct() {
    return ChangeWith(Tables[kProducts], [&](db::Connection& connection) {
        const qint64 key = UpdateRecordIn(connection, Tables[kProducts]);
        if (Form().Text1(kSkuField).trimmed().isEmpty())
            SetDefaultSkuIn(connection, key, false);
        return key;
    });
}

// A plain insert: no transaction, no totals, and no key handed back, unlike AddRecord.
bool clsTable::InsertRecord(const TableInfo& table) {
    return RunGuarded([&] {
        auto connection = Connect();
        const BoxFields fields =
            ReadBoxFields(table, Form(), TableColumns(*connection, table.TableName));
        connection->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)")
                                .arg(Bracketed(table.TableName), fields.Names(), fields.Marks()),
                            fields.values);
    });
}

// The record as the person last saw it: loaded into the dialog, or listed.
std::optional<LoadedRecord> clsTable::ShownRecord(const TableInfo& table, qint64 key) const {
    // The dialog's copy wins when it is the same table and key; otherwise the copy kept for the
    // list is used, if any.
    if (m_loaded && m_loaded->tableName == table.TableName && m_loaded->key == key)
        return m_loaded;
    return m_listed.Find(table.TableName, key);
}

// When the form shows the loaded record, the stored amount, the box text and the edited flag all
// go to AmountKeeping; otherwise the amount is parsed from the text alone.
korv::Money clsTable::BoxAmount(const TableInfo& table, int field) const {
    const QString text = Form().Text1(field);
    // A dialog kept from an earlier modify may still hold that record: only the record whose
    // key the form shows counts.
    if (m_loaded && m_loaded->tableName == table.TableName &&
        m_loaded->key == IdOf(Form().Text1(0)) && field >= 0 &&
        field < static_cast<int>(m_loaded->values.size()) &&
        !m_loaded->values[size_t(field)].isNull())
        return AmountKeeping(m_loaded->values[size_t(field)].toMoney(), text,
                             Form().Text1Edited(field));
    return AmountOf(text);
}

bool clsTable::RemoveRecord(const TableInfo& table, const QString& recordID,
                            const QString& orderID) {
    return RunGuarded([&] {
        // An empty recordID means the record whose key the form shows.
        const QString key = recordID.isEmpty() ? Form().Text1(0) : recordID;
        auto connection = Connect();
        db::Transaction transaction(*connection);
        const db::Recordset stored = StoredRecord(*connection, table, NumberValue(key));
        if (stored.IsEmpty())
            ThrowMissingRecord(table, key);
        // When neither the dialog nor the list showed this record, the comparison is skipped and
        // the removal goes ahead.
        if (const auto shown = ShownRecord(table, stored.Field(0).toInteger());
            shown && !IsUnchangedRecord(table, *shown, stored.Row(0), ComparedFields(table)))
            ThrowChangedBeforeRemoval(table, key);
        // The order the row belongs to as stored, and the one the caller names.
        const std::optional<qint64> storedOrder =
            TotalledOrderOf(*connection, table, NumberValue(key));
        connection->Execute(QStringLiteral("DELETE FROM %1 WHERE [%2] = ?")
                                .arg(Bracketed(table.TableName), table.FieldNames[0]),
                            {NumberValue(key)});
        // Removing a product also removes its stock rows, in the same transaction.
        if (table.TableName == u"Products")
            DeleteProductStockIn(*connection, NumberValue(key).toInteger());
        // Both the order the row was stored under and the order the caller names get their totals
        // recomputed.
        if (table.TableName == u"Payments" || table.TableName == u"Sales Order Details")
            UpdateTotalsOfOrdersIn(*connection, {storedOrder, NumberValue(orderID).toInteger()});
        transaction.Commit();
    });
}

void clsTable::FillCombo(ListControl& combo, const QString& tableName) {
    RunGuarded([&] {
        const db::Recordset rows =
            Connect()->Query(QStringLiteral("SELECT * FROM ") + Bracketed(tableName));
        combo.Clear();
        // The column shown next to each key: column 5 for purchase order details, 0 for sale
        // orders, 2 for purchase orders, and 1 for any other table.
        const int display = tableName == u"Purchase Order Details" ? 5
                            : tableName == u"Sales Orders"         ? 0
                            : tableName == u"Purchase Orders"      ? 2
                                                                   : 1;
        for (int row = 0; row < rows.RecordCount(); ++row) {
            const auto& values = rows.Row(row);
            QString entry = ZeroToEmpty(values.at(0).toText());
            // Employees appear as "key - column 2, column 1", and each part is added only when it
            // is not null.
            if (tableName == u"Employees") {
                if (!values.at(2).isNull())
                    entry += QStringLiteral(" - ") + values.at(2).toText();
                if (!values.at(1).isNull())
                    entry += QStringLiteral(", ") + values.at(1).toText();
            } else if (display < rows.FieldCount() && !values.at(display).isNull()) {
                // A column whose name contains "ID" after its first character, such as
                // "SupplierID", replaces the entry with its own value; any other column is shown
                // as "key - value".
                const bool isIdColumn =
                    rows.Info(display).name.indexOf(QStringLiteral("ID"), 1) >= 1;
                entry = isIdColumn ? ZeroToEmpty(values.at(display).toText())
                                   : entry + QStringLiteral(" - ") + values.at(display).toText();
            }
            // Each item carries the row's key as its data, narrowed to 32 bits.
            combo.AddItem(entry, static_cast<qint32>(values.at(0).toInteger()));
        }
    });
}

bool clsTable::RecordsExist(const TableInfo& table, const SqlCriteria& where) {
    bool found = false;
    RunGuarded([&] {
        found = !Connect()
                     ->Query(QStringLiteral("SELECT 1 FROM ") + Bracketed(table.TableName) +
                                 where.SqlWhere() + QStringLiteral(" LIMIT 1"),
                             where.Params())
                     .IsEmpty();
    });
    // The result stays false when the guarded query fails, the same as when no row matches.
    return found;
}
