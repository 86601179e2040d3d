#include "clsTable.h"

#include "DataGuard.h"
#include "FieldValues.h"
#include "ListControl.h"
#include "NumericText.h"
#include "OwnerForm.h"
#include "SharedHelpers.h"

namespace {

// Columns a modify never writes: counts kept by stock postings and purchase orders, and the
// totals a sale order's lines and payments make.
bool IsLiveColumn(const TableInfo& table, const QString& field) {
    if (table.TableName == u"Products")
        return field == u"UnitsInStock" || field == u"UnitsOnOrder";
    if (table.TableName == u"Sales Orders")
        return field == u"DueAmount" || field == u"PaidAmount";
    return false;
}

// The fields 1 on of a table as the owner's boxes give them, typed for their columns; date
// fields without a valid date, and live columns when asked, are left out.
struct BoxFields {
    QStringList names;
    db::Params values;

    QString Marks() const {
        return QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    }
    QString Names() const { return names.join(QStringLiteral(", ")); }
    QString Assignments() const {
        return names.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
    }
};

BoxFields ReadBoxFields(const TableInfo& table, const OwnerForm& form, db::Connection& connection,
                        bool leaveOutLiveColumns) {
    const auto columns = TableColumns(connection, table.TableName);
    BoxFields fields;
    for (int field = 1; field < table.FieldCount; ++field) {
        const QString& name = table.FieldNames[field];
        if (leaveOutLiveColumns && IsLiveColumn(table, name))
            continue;
        const auto value = FieldValueFromBox(table, field, columns.at(field), form.Text1(field));
        if (!value)
            continue;
        fields.names << u'[' + name + u']';
        fields.values.push_back(*value);
    }
    return fields;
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

OwnerForm& clsTable::Form() const {
    if (m_owner == nullptr)
        throw db::Error(QStringLiteral("The data object is bound to no form"));
    return *m_owner;
}

void clsTable::LoadFormRecord(const TableInfo& table, const SqlCriteria& where) {
    RunGuarded([&] {
        m_lastSelect = {QStringLiteral("SELECT * FROM ") + Bracketed(table.TableName) +
                            where.SqlWhere(),
                        where.Params()};
        const db::Recordset record = Connect()->Query(m_lastSelect.sql, m_lastSelect.params);
        if (record.IsEmpty())
            return;
        OwnerForm& form = Form();
        form.SetText1(0, ZeroToEmpty(record.Text(0)));
        for (int field = 1; field < table.FieldCount; ++field)
            form.SetText1(field, BoxText(record.Field(field)));
    });
}

bool clsTable::AddRecord(const TableInfo& table, QString& newRecordID) {
    newRecordID = QStringLiteral("0");
    QString added;
    const bool done = RunGuarded([&] {
        auto connection = Connect();
        BoxFields fields = ReadBoxFields(table, Form(), *connection, false);
        const bool saleOrder = table.TableName == u"Sales Orders";
        for (int i = 0; saleOrder && i < fields.names.size(); ++i)
            if (fields.names[i] == u"[DueAmount]" || fields.names[i] == u"[PaidAmount]")
                fields.values[i] = korv::Money();
        db::Transaction transaction(*connection);
        const qint64 key =
            connection->Insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(Bracketed(table.TableName), fields.Names(), fields.Marks()),
                               fields.values);
        if (saleOrder)
            UpdateOrderTotalsIn(*connection, key);
        transaction.Commit();
        added = ZeroToEmpty(QString::number(key));
    });
    if (done)
        newRecordID = added;
    return done;
}

bool clsTable::UpdateRecord(const TableInfo& table) {
    return RunGuarded([&] {
        auto connection = Connect();
        BoxFields fields = ReadBoxFields(table, Form(), *connection, true);
        const db::Value key = NumberValue(Form().Text1(0));
        fields.values.emplace_back(key);
        db::Transaction transaction(*connection);
        const int changed = connection->Execute(
            QStringLiteral("UPDATE %1 SET %2 WHERE [%3] = ?")
                .arg(Bracketed(table.TableName), fields.Assignments(), table.FieldNames[0]),
            fields.values);
        if (changed == 0)
            throw db::Error(QStringLiteral("The record with %1 %2 no longer exists")
                                .arg(table.Captions[0], key.toText()));
        if (table.TableName == u"Sales Orders")
            UpdateOrderTotalsIn(*connection, key.toInteger());
        transaction.Commit();
    });
}

bool clsTable::InsertRecord(const TableInfo& table) {
    return RunGuarded([&] {
        auto connection = Connect();
        const BoxFields fields = ReadBoxFields(table, Form(), *connection, false);
        connection->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)")
                                .arg(Bracketed(table.TableName), fields.Names(), fields.Marks()),
                            fields.values);
    });
}

bool clsTable::RemoveRecord(const TableInfo& table, const QString& recordID,
                            const QString& orderID) {
    return RunGuarded([&] {
        const QString key = recordID.isEmpty() ? Form().Text1(0) : recordID;
        auto connection = Connect();
        db::Transaction transaction(*connection);
        connection->Execute(QStringLiteral("DELETE FROM %1 WHERE [%2] = ?")
                                .arg(Bracketed(table.TableName), table.FieldNames[0]),
                            {NumberValue(key)});
        if (table.TableName == u"Products")
            DeleteProductStockIn(*connection, NumberValue(key).toInteger());
        if (table.TableName == u"Payments" || table.TableName == u"Sales Order Details")
            UpdateOrderTotalsIn(*connection, NumberValue(orderID).toInteger());
        transaction.Commit();
    });
}

void clsTable::FillCombo(ListControl& combo, const QString& tableName) {
    RunGuarded([&] {
        const db::Recordset rows =
            Connect()->Query(QStringLiteral("SELECT * FROM ") + Bracketed(tableName));
        combo.Clear();
        const int display = tableName == u"Purchase Order Details" ? 5
                            : tableName == u"Sales Orders"         ? 0
                            : tableName == u"Purchase Orders"      ? 2
                                                                   : 1;
        for (int row = 0; row < rows.RecordCount(); ++row) {
            const auto& values = rows.Row(row);
            QString entry = ZeroToEmpty(values.at(0).toText());
            if (tableName == u"Employees") {
                if (!values.at(2).isNull())
                    entry += QStringLiteral(" - ") + values.at(2).toText();
                if (!values.at(1).isNull())
                    entry += QStringLiteral(", ") + values.at(1).toText();
            } else if (display < rows.FieldCount() && !values.at(display).isNull()) {
                const bool isIdColumn =
                    rows.Info(display).name.indexOf(QStringLiteral("ID"), 1) >= 1;
                entry = isIdColumn ? ZeroToEmpty(values.at(display).toText())
                                   : entry + QStringLiteral(" - ") + values.at(display).toText();
            }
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
    return found;
}
