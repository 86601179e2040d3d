/*
 * Reads sale and purchase order lines as stored, by their id, and checks that orders exist. All of
 * these go through one helper that binds the id as a number and throws the missing-record error
 * when no row comes back. The change checks take a comparison the caller already made and turn a
 * failed one into the changed-record refusal, using the same nouns and key captions as the reads.
 */
#include "StoredLines.h"

#include "FieldValues.h"
#include "StoredRecords.h"

namespace {

db::Recordset ReadRecord(db::Connection& connection, const QString& sql, const QString& id,
                         const QString& what, const QString& keyCaption) {
    // The id text is converted by NumberValue and bound to the statement's single "?".
    db::Recordset record = connection.Query(sql, {NumberValue(id)});
    if (record.IsEmpty())
        ThrowMissingRecord(what, keyCaption, id);
    return record;
}

const QString kSaleLine = QStringLiteral("sale order line");
const QString kSaleLineKey = QStringLiteral("Order Detail ID");
const QString kPurchaseLine = QStringLiteral("purchase order line");
const QString kPurchaseLineKey = QStringLiteral("PO Detail ID");

} // namespace

StoredSaleLine ReadStoredSaleLine(db::Connection& connection, const QString& orderDetailID) {
    const db::Recordset line =
        ReadRecord(connection,
                   QStringLiteral("SELECT OrderID, ProductID, Quantity, Cost, Discount, UnitPrice "
                                  "FROM [Sales Order Details] WHERE OrderDetailID = ?"),
                   orderDetailID, kSaleLine, kSaleLineKey);
    // The braces follow the column order of the SELECT, so a column added or moved there must move
    // here too.
    return {line.Field(0).toInteger(), line.Field(1).toInteger(), line.Field(2).toInteger(),
            line.Field(3).toMoney(),   line.Field(4).toMoney(),   line.Field(5).toMoney()};
}

StoredPurchaseLine ReadStoredPurchaseLine(db::Connection& connection, const QString& poDetailID) {
    const db::Recordset line =
        ReadRecord(connection,
                   QStringLiteral("SELECT StatusID, ProductID, PurchaseOrderID, UnitsOrdered, "
                                  "UnitsReceived, Cost FROM [Purchase Order Details] WHERE "
                                  "POrderDetailID = ?"),
                   poDetailID, kPurchaseLine, kPurchaseLineKey);
    // The same rule applies here: StatusID, ProductID, PurchaseOrderID, UnitsOrdered,
    // UnitsReceived and Cost fill the struct's members in declaration order.
    return {line.Field(0).toInteger(), line.Field(1).toInteger(), line.Field(2).toInteger(),
            line.Field(3).toInteger(), line.Field(4).toInteger(), line.Field(5).toMoney()};
}

std::optional<korv::Money> LastReceiptCostIn(db::Connection& connection, qint64 productID,
                                             qint64 purchaseOrderID, qint64 poDetailID) {
    // SourceTypeID 2 is the code SourceTypeText names "Purchase Order". Receipts without a cost
    // are skipped, and the one with the highest StockID is returned. The values bind in the order
    // of the marks: product, then line, then order.
    const db::Recordset receipt = connection.Query(
        QStringLiteral("SELECT Cost FROM [Stock] WHERE ProductID = ? AND OrderDetailID = ? AND "
                       "OrderID = ? AND SourceTypeID = 2 AND Cost IS NOT NULL "
                       "ORDER BY StockID DESC LIMIT 1"),
        {productID, poDetailID, purchaseOrderID});
    if (receipt.IsEmpty())
        return std::nullopt;
    return receipt.Field(0).toMoney();
}

void RequireUnchangedSaleLine(bool unchanged, const QString& orderDetailID) {
    if (!unchanged)
        ThrowChangedRecord(kSaleLine, kSaleLineKey, orderDetailID);
}

void RequireUnchangedPurchaseLine(bool unchanged, const QString& poDetailID) {
    if (!unchanged)
        ThrowChangedRecord(kPurchaseLine, kPurchaseLineKey, poDetailID);
}

void RequireSaleOrder(db::Connection& connection, const QString& orderID) {
    // SELECT 1 only tests that the row exists; the recordset is discarded.
    ReadRecord(connection, QStringLiteral("SELECT 1 FROM [Sales Orders] WHERE OrderID = ?"),
               orderID, QStringLiteral("sale order"), QStringLiteral("Sale Order ID"));
}

void RequirePurchaseOrder(db::Connection& connection, const QString& purchaseOrderID) {
    ReadRecord(connection,
               QStringLiteral("SELECT 1 FROM [Purchase Orders] WHERE PurchaseOrderID = ?"),
               purchaseOrderID, QStringLiteral("purchase order"), QStringLiteral("POrder ID"));
}
