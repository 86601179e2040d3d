/*
 * Builds the criteria that pick a main record's detail lines and fills the detail grid with them.
 * Of maps each main table to its detail table and a criteria object. The criteria carry an SQL
 * text with one bound parameter and a second text with the key written in. Fill passes them to
 * clsTable::FillGrid.
 */
#include "DetailList.h"

#include "FieldValues.h"
#include "NumericText.h"
#include "Tables.h"
#include "clsTable.h"

namespace {

// "Field IN (0, id)": the record's lines and those that belong to no record.
::SqlCriteria OwnLinesAndLoose(const QString& field, const db::Value& id) {
    // For ProductID 7, the SQL reads "[ProductID] IN (0, ?)" with 7 bound, and the second text
    // reads "ProductID in (0, 7)".
    return ::SqlCriteria::Condition(u'[' + field + QStringLiteral("] IN (0, ?)"),
                                    field + QStringLiteral(" in (0, ") + id.toText() + u')', {id});
}

// A customer's sale order lines: the lines of the customer's orders, and loose lines.
::SqlCriteria CustomerLines(const db::Value& id) {
    const QString orders = Tables[kSalesOrders].TableName;
    // Sale order lines are matched through the orders whose CustomerID is the key or 0. Bracketed
    // throws when the orders table name is not one it knows.
    return ::SqlCriteria::Condition(
        QStringLiteral("[OrderID] = 0 OR [OrderID] IN (SELECT [OrderID] FROM ") +
            Bracketed(orders) + QStringLiteral(" WHERE [CustomerID] IN (0, ?))"),
        QStringLiteral("OrderID = 0 or OrderID in (select OrderID from [") + orders +
            QStringLiteral("] WHERE CustomerID in (0, ") + id.toText() + QStringLiteral("))"),
        {id});
}

} // namespace

std::optional<DetailList> DetailList::Of(qint16 mainTable, const QString& key) {
    // NumberValue turns a whole key such as "12" into an integer, so the key binds as a number.
    const db::Value id = NumberValue(key);
    switch (mainTable) {
    case kProducts:
        return DetailList(kPurchaseOrderDetails, OwnLinesAndLoose(QStringLiteral("ProductID"), id));
    case kPurchaseOrders:
        return DetailList(kPurchaseOrderDetails,
                          OwnLinesAndLoose(QStringLiteral("PurchaseOrderID"), id));
    case kCustomers:
        return DetailList(kSalesOrderDetails, CustomerLines(id));
    case kSalesOrders:
        return DetailList(kSalesOrderDetails, OwnLinesAndLoose(QStringLiteral("OrderID"), id));
    default:
        return std::nullopt;
    }
}

bool DetailList::Fill(clsTable& data, GridControl& grid, qint32 rowToHighlight) const {
    return data.FillGrid(Tables[m_detailTable], m_criteria, grid, rowToHighlight, true);
}
