#include "clsTable.h"

#include "DataGuard.h"
#include "DateText.h"
#include "FieldValues.h"
#include "NumericText.h"
#include "StoredLines.h"

namespace {

// A line's date as the caller gives it ("dd-mmm-yy"): empty stores none, anything else must be
// a date.
db::Value LineDate(const QString& text) {
    if (text.trimmed().isEmpty())
        return db::Value();
    const auto date = korv::ParseDateText(text);
    if (!date)
        throw db::Error(QStringLiteral("'%1' is not a valid date").arg(text));
    return *date;
}

// The line's columns in the order the statements below name them; the cost comes last.
constexpr std::size_t kLineCost = 9;
db::Params LineValues(const QString& transactionDate, const QString& statusID,
                      const QString& productID, const QString& purchaseOrderID,
                      const QString& description, const QString& backOrdered,
                      const QString& backOrderID, const QString& unitsOrdered,
                      const QString& unitsReceived, const QString& cost) {
    return {LineDate(transactionDate),
            WholeOf(statusID),
            IdOf(productID),
            IdOf(purchaseOrderID),
            description,
            db::Value::YesNo(korv::NumericValue(backOrdered) != 0),
            IdOf(backOrderID),
            WholeOf(unitsOrdered),
            WholeOf(unitsReceived),
            AmountOf(cost)};
}

// The product's units in stock for the caller, when the product exists.
void HandBackUnitsInStock(db::Connection& connection, const QString& productID,
                          QString& unitsInStock) {
    CopyNonNullValues(
        connection.Query(QStringLiteral("SELECT UnitsInStock FROM Products WHERE ProductID = ?"),
                         {NumberValue(productID)}),
        {&unitsInStock});
}

clsTable::Posting MakePosting(const QString& productID, const QString& supplierID,
                              const QString& orderID, const QString& orderDetailID,
                              const QString& cost, const QString& units,
                              const QString& sourceTypeID) {
    clsTable::Posting posting;
    posting.productID = IdOf(productID);
    posting.supplierID = IdOf(supplierID);
    posting.orderID = IdOf(orderID);
    posting.orderDetailID = IdOf(orderDetailID);
    posting.cost = AmountOf(cost);
    posting.units = WholeOf(units);
    posting.sourceTypeID = WholeOf(sourceTypeID);
    return posting;
}

// A product's counter set to a new value worked out from it in place (? the change), so that
// two computers' changes both count; returns the new figure.
qint64 ChangeProductCounterIn(db::Connection& connection, const QString& column,
                              const QString& newValue, qint64 productID, qint64 change) {
    connection.Execute(
        QStringLiteral("UPDATE [Products] SET %1 = %2 WHERE ProductID = ?").arg(column, newValue),
        {change, productID});
    return connection
        .Query(QStringLiteral("SELECT %1 FROM [Products] WHERE ProductID = ?").arg(column),
               {productID})
        .Field(0)
        .toInteger();
}

} // namespace

// A line's units ordered move from what it stored to what it now holds; when its product
// changed, the old product's units come off and the new one's go on.
void clsTable::MoveUnitsOnOrderIn(db::Connection& connection, qint64 oldProductID, qint64 oldUnits,
                                  qint64 newProductID, qint64 newUnits) {
    if (oldProductID == newProductID) {
        ChangeUnitsOnOrderIn(connection, newProductID, newUnits - oldUnits);
        return;
    }
    ChangeUnitsOnOrderIn(connection, oldProductID, -oldUnits);
    ChangeUnitsOnOrderIn(connection, newProductID, newUnits);
}

qint64 clsTable::ChangeUnitsInStockIn(db::Connection& connection, qint64 productID, qint64 change) {
    return ChangeProductCounterIn(connection, QStringLiteral("UnitsInStock"),
                                  QStringLiteral("COALESCE(UnitsInStock, 0) + ?"), productID,
                                  change);
}

qint64 clsTable::ChangeUnitsOnOrderIn(db::Connection& connection, qint64 productID, qint64 change) {
    return ChangeProductCounterIn(connection, QStringLiteral("UnitsOnOrder"),
                                  QStringLiteral("max(0, COALESCE(UnitsOnOrder, 0) + ?)"),
                                  productID, change);
}

bool clsTable::AddPODetail(const QString& transactionDate, const QString& statusID,
                           const QString& productID, const QString& purchaseOrderID,
                           const QString& description, const QString& backOrdered,
                           const QString& backOrderID, const QString& unitsOrdered,
                           const QString& unitsReceived, const QString& cost,
                           QString& unitsInStock) {
    return RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        ReadExistingProduct(*connection, productID);
        RequirePurchaseOrder(*connection, purchaseOrderID);
        connection->Execute(
            QStringLiteral("INSERT INTO [Purchase Order Details] (TransactionDate, StatusID, "
                           "ProductID, PurchaseOrderID, TransactionDescription, BackOrdered, "
                           "BackOrderID, UnitsOrdered, UnitsReceived, Cost) "
                           "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            LineValues(transactionDate, statusID, productID, purchaseOrderID, description,
                       backOrdered, backOrderID, unitsOrdered, unitsReceived, cost));
        ChangeUnitsOnOrderIn(*connection, IdOf(productID), WholeOf(unitsOrdered));
        HandBackUnitsInStock(*connection, productID, unitsInStock);
        transaction.Commit();
    });
}

bool clsTable::UpdatePODetail(const QString& poDetailID, const QString& transactionDate,
                              const QString& statusID, const QString& productID,
                              const QString& purchaseOrderID, const QString& description,
                              const QString& backOrdered, const QString& backOrderID,
                              const QString& unitsOrdered, const QString& unitsReceived,
                              const QString& cost, const QString& orderedBefore,
                              QString& unitsInStock) {
    return RunGuarded([&] {
        db::Params values =
            LineValues(transactionDate, statusID, productID, purchaseOrderID, description,
                       backOrdered, backOrderID, unitsOrdered, unitsReceived, cost);
        values.push_back(NumberValue(poDetailID));
        auto connection = Connect();
        db::Transaction transaction(*connection);
        const StoredPurchaseLine stored = ReadStoredPurchaseLine(*connection, poDetailID);
        RequireUnchangedPurchaseLine(stored.purchaseOrderID == IdOf(purchaseOrderID) &&
                                         stored.unitsOrdered == WholeOf(orderedBefore) &&
                                         stored.unitsReceived == WholeOf(unitsReceived),
                                     poDetailID);
        ReadExistingProduct(*connection, productID);
        // A cost still as shown ("##0.00") is the stored cost, kept at its full precision.
        if (AmountOf(cost) == stored.cost.RoundedToCents())
            values[kLineCost] = stored.cost;
        connection->Execute(
            QStringLiteral("UPDATE [Purchase Order Details] SET TransactionDate = ?, StatusID = ?, "
                           "ProductID = ?, PurchaseOrderID = ?, TransactionDescription = ?, "
                           "BackOrdered = ?, BackOrderID = ?, UnitsOrdered = ?, "
                           "UnitsReceived = ?, Cost = ? WHERE POrderDetailID = ?"),
            values);
        MoveUnitsOnOrderIn(*connection, stored.productID, stored.unitsOrdered, IdOf(productID),
                           WholeOf(unitsOrdered));
        HandBackUnitsInStock(*connection, productID, unitsInStock);
        transaction.Commit();
    });
}

// Only a line with nothing received on it is deleted: its units ordered all come off.
bool clsTable::DeletePODetail(const QString& poDetailID, const QString& productID,
                              const QString& unitsOrdered, QString& unitsInStock) {
    return RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        const StoredPurchaseLine stored = ReadStoredPurchaseLine(*connection, poDetailID);
        RequireUnchangedPurchaseLine(stored.productID == IdOf(productID) &&
                                         stored.unitsOrdered == WholeOf(unitsOrdered) &&
                                         stored.unitsReceived == 0,
                                     poDetailID);
        connection->Execute(
            QStringLiteral("DELETE FROM [Purchase Order Details] WHERE POrderDetailID = ?"),
            {NumberValue(poDetailID)});
        ChangeUnitsOnOrderIn(*connection, stored.productID, -stored.unitsOrdered);
        HandBackUnitsInStock(*connection, productID, unitsInStock);
        transaction.Commit();
    });
}

bool clsTable::SetUnitsOnOrder(const QString& productID, QString& unitsOnOrder) {
    if (korv::NumericValue(unitsOnOrder) <= 0)
        unitsOnOrder = QStringLiteral("0");
    return RunGuarded([&] {
        Connect()->Execute(
            QStringLiteral("UPDATE [Products] SET UnitsOnOrder = ? WHERE ProductID = ?"),
            {WholeOf(unitsOnOrder), NumberValue(productID)});
    });
}

void clsTable::AddStockEntryIn(db::Connection& connection, const Posting& posting) {
    connection.Execute(QStringLiteral("INSERT INTO [Stock] (SourceTypeID, ProductID, SupplierID, "
                                      "OrderID, OrderDetailID, StockDate, Cost, Units) "
                                      "VALUES(?, ?, ?, ?, ?, ?, ?, ?)"),
                       {posting.sourceTypeID, posting.productID, posting.supplierID,
                        posting.orderID, posting.orderDetailID, korv::Now().date(), posting.cost,
                        posting.units});
}

// Postings of one product, source, order, line and cost add up in one row; the row keeps the
// date of its first posting. Costs are compared in ten-thousandths, as they are stored.
void clsTable::PostStockIn(db::Connection& connection, const Posting& posting) {
    const db::Recordset rows = connection.Query(
        QStringLiteral("SELECT StockID FROM [Stock] WHERE ProductID = ? AND SourceTypeID = ? AND "
                       "OrderID = ? AND OrderDetailID = ? AND round(Cost * 10000) = ? LIMIT 2"),
        {posting.productID, posting.sourceTypeID, posting.orderID, posting.orderDetailID,
         posting.cost.Units()});
    if (rows.RecordCount() != 1) {
        AddStockEntryIn(connection, posting);
        return;
    }
    connection.Execute(
        QStringLiteral("UPDATE [Stock] SET Units = COALESCE(Units, 0) + ? WHERE StockID = ?"),
        {posting.units, rows.Field(0).toInteger()});
}

bool clsTable::PostStock(const QString& productID, const QString& supplierID,
                         const QString& orderID, const QString& orderDetailID, const QString& cost,
                         const QString& units, const QString& sourceTypeID) {
    return RunGuarded([&] {
        PostStockIn(*Connect(), MakePosting(productID, supplierID, orderID, orderDetailID, cost,
                                            units, sourceTypeID));
    });
}

bool clsTable::AddStockEntry(const QString& productID, const QString& supplierID,
                             const QString& orderID, const QString& orderDetailID,
                             const QString& cost, const QString& units,
                             const QString& sourceTypeID) {
    return RunGuarded([&] {
        AddStockEntryIn(*Connect(), MakePosting(productID, supplierID, orderID, orderDetailID, cost,
                                                units, sourceTypeID));
    });
}

void clsTable::DeleteProductStockIn(db::Connection& connection, qint64 productID) {
    connection.Execute(QStringLiteral("DELETE FROM [Stock] WHERE ProductID = ?"), {productID});
}

bool clsTable::DeleteProductStock(const QString& productID) {
    return RunGuarded([&] { DeleteProductStockIn(*Connect(), IdOf(productID)); });
}

bool clsTable::DeleteDetailStock(const QString& orderDetailID, const QString& sourceTypeID) {
    return RunGuarded([&] {
        Connect()->Execute(
            QStringLiteral("DELETE FROM [Stock] WHERE OrderDetailID = ? AND SourceTypeID = ?"),
            {NumberValue(orderDetailID), NumberValue(sourceTypeID)});
    });
}

bool clsTable::GetReceiptCost(const QString& productID, const QString& orderID,
                              const QString& orderDetailID, QString& cost) {
    return RunGuarded([&] {
        CopyNonNullValues(
            Connect()->Query(
                QStringLiteral("SELECT Cost FROM [Stock] WHERE ProductID = ? AND "
                               "OrderDetailID = ? AND OrderID = ? AND "
                               "SourceTypeID = 2 ORDER BY StockID"),
                {NumberValue(productID), NumberValue(orderDetailID), NumberValue(orderID)}),
            {&cost});
    });
}

// A count taken by hand: the product's stock moves by the difference from the count shown, so
// a change made since the count was shown stays; every product has one reconciliation row.
bool clsTable::ReconcileStock(const QString& productID, const QString& oldUnits,
                              const QString& newUnits) {
    return RunGuarded([&] {
        const qint64 difference = WholeOf(newUnits) - WholeOf(oldUnits);
        auto connection = Connect();
        db::Transaction transaction(*connection);
        const ProductFigures product = ReadExistingProduct(*connection, productID);
        ChangeUnitsInStockIn(*connection, IdOf(productID), difference);
        const db::Recordset rows = connection->Query(
            QStringLiteral("SELECT StockID FROM [Stock] WHERE ProductID = ? AND SourceTypeID = 5 "
                           "LIMIT 2"),
            {IdOf(productID)});
        if (rows.RecordCount() == 1) {
            connection->Execute(
                QStringLiteral(
                    "UPDATE [Stock] SET Units = COALESCE(Units, 0) + ? WHERE StockID = ?"),
                {difference, rows.Field(0).toInteger()});
        } else {
            Posting posting;
            posting.productID = IdOf(productID);
            posting.cost = product.cost;
            posting.units = difference;
            posting.sourceTypeID = 5;
            AddStockEntryIn(*connection, posting);
        }
        transaction.Commit();
    });
}
