/*
 * Maps a main record to its detail table and fills a grid with up to 500 matching detail rows. Of
 * sends products and purchase orders to purchase-order details and customers and sales orders to
 * sales-order details, and returns nothing for any other table. Text writes the id into the
 * filter, while SqlWhere leaves a placeholder that Params binds. Fill writes the header, runs the
 * query, writes the rows, and then restores the highlight and the earlier scroll position.
 */
#include "DetailList.h"

#include "Connection.h"
#include "DataGuard.h"
#include "FieldValues.h"
#include "GridControl.h"
#include "GridRows.h"
#include "NumericText.h"
#include "Tables.h"
#include "clsTable.h"

namespace {

constexpr int kListLimit = 500;

// A whole id binds as an integer and any other as a double: 42.0 gives qint64 42, and 42.5 stays
// 42.5.
db::Value KeyValue(double id) {
    const auto whole = static_cast<qint64>(id);
    return static_cast<double>(whole) == id ? db::Value(whole) : db::Value(id);
}

} // namespace

std::optional<DetailList> DetailList::Of(qint16 mainTable, double id) {
    switch (mainTable) {
    case kProducts:
    case kPurchaseOrders:
        return DetailList(mainTable, kPurchaseOrderDetails, id);
    case kCustomers:
    case kSalesOrders:
        return DetailList(mainTable, kSalesOrderDetails, id);
    default:
        return std::nullopt;
    }
}

QString DetailList::Text() const {
    const QString id = korv::NumberText(m_id);
    switch (m_mainTable) {
    case kProducts:
        // Every list includes 0, so detail rows whose key is 0 appear for any id.
        return QStringLiteral("ProductID in (0, ") + id + u')';
    case kPurchaseOrders:
        return QStringLiteral("PurchaseOrderID in (0, ") + id + u')';
    case kCustomers:
        // A customer's lines are found through that customer's sales orders.
        return QStringLiteral("OrderID = 0 or OrderID in (select OrderID from [") +
               Tables[kSalesOrders].TableName + QStringLiteral("] WHERE CustomerID in (0, ") + id +
               QStringLiteral("))");
    default:
        return QStringLiteral("OrderID in (0, ") + id + u')';
    }
}

// These are the same filters as Text, each with one placeholder for the single value from Params.
QString DetailList::SqlWhere() const {
    switch (m_mainTable) {
    case kProducts:
        return QStringLiteral(" WHERE [ProductID] IN (0, ?)");
    case kPurchaseOrders:
        return QStringLiteral(" WHERE [PurchaseOrderID] IN (0, ?)");
    case kCustomers:
        return QStringLiteral(" WHERE [OrderID] = 0 OR [OrderID] IN (SELECT [OrderID] FROM ") +
               Bracketed(Tables[kSalesOrders].TableName) +
               QStringLiteral(" WHERE [CustomerID] IN (0, ?))");
    default:
        return QStringLiteral(" WHERE [OrderID] IN (0, ?)");
    }
}

db::Params DetailList::Params() const {
    return {KeyValue(m_id)};
}

bool DetailList::Fill(clsTable& data, GridControl& grid, qint32 rowToHighlight) const {
    const TableInfo& table = Tables[m_detailTable];
    // The scroll position is read before the refill so that it can be restored afterwards.
    const int topRow = grid.TopRow();
    return RunGuarded([&] {
        WriteGridHeader(table, grid);
        const db::Recordset rows =
            db::Connection::Open(data.ConnStr())
                ->Query(QStringLiteral("SELECT * FROM ") + Bracketed(table.TableName) + SqlWhere() +
                            QStringLiteral(" ORDER BY [") + table.FieldNames[0] +
                            QStringLiteral("] LIMIT ") + QString::number(kListLimit),
                        Params());
        QuietGrid quiet(grid);
        // One header row plus one row per record.
        grid.SetRows(1 + rows.RecordCount());
        GridRowWriter writer(grid, rows, table.FieldCount);
        for (int row = 0; row < rows.RecordCount(); ++row)
            writer.Write(row + 1, rows.Row(row));
        if (!rows.IsEmpty()) {
            grid.SetRow(1);
            grid.SetCol(1);
            grid.SetTopRow(1);
        }
        // Both the highlight and the old top row are checked against the new row count. With
        // topRow 6 and only 4 records (Rows 5), the highlight on row 3 still applies, but the grid
        // stays scrolled to row 1.
        if (rowToHighlight >= 1 && rowToHighlight < grid.Rows()) {
            HighlightGridRow(grid, rowToHighlight);
            if (topRow < grid.Rows())
                grid.SetTopRow(topRow);
        }
    });
}
