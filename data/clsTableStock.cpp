/*
 * Keeps purchase-order lines, product counts and the stock ledger in step. Each public clsTable
 * method parses its text arguments and runs inside RunGuarded. Where several statements must
 * agree, it opens a connection and a transaction, then calls the matching ...In method, which
 * works on the caller's connection. Counts on products and ledger rows change in place through an
 * SQL expression in ChangeCountIn and are read back, so concurrent changes add up and a figure
 * beyond 32 bits is refused. A purchase line's insert, update or delete first checks the stored
 * line against what the caller last saw, then moves its product's Units on Order by the units it
 * adds or removes.
 */
#include "clsTable.h"

#include "DataGuard.h"
#include "FieldValues.h"
#include "NumericText.h"
#include "OrderMoney.h"
#include "StoredLines.h"

namespace {

// The line's columns in the order the statements below name them, the cost last; then its key
// for a change.
constexpr std::size_t kLineCost = 9;
// Builds the parameters for the INSERT (withKey false, ten values) or for the UPDATE (withKey
// true, eleven, with POrderDetailID last for its WHERE); kLineCost must stay the cost's index in
// this list.
db::Params LineValues(const clsTable::POLineValues& line, bool withKey) {
    // A line without a date binds a default-constructed db::Value in the date's place.
    db::Value date;
    if (line.transactionDate)
        date = db::Value(*line.transactionDate);
    db::Params values{date,
                      line.statusID,
                      line.productID,
                      line.purchaseOrderID,
                      line.description,
                      db::Value::YesNo(line.backOrdered),
                      line.backOrderID,
                      StoredWhole(line.unitsOrdered),
                      StoredWhole(line.unitsReceived),
                      line.cost,
                      line.poDetailID};
    // The key is last, so dropping it leaves exactly the ten values the INSERT's placeholders
    // take.
    if (!withKey)
        values.pop_back();
    return values;
}

// Parses each text as its column's type; AddPODetail passes an empty poDetailID, since no key is
// bound for an insert.
clsTable::POLineValues LineOf(const QString& poDetailID, const QString& transactionDate,
                              const QString& statusID, const QString& productID,
                              const QString& purchaseOrderID, const QString& description,
                              const QString& backOrdered, const QString& backOrderID,
                              const QString& unitsOrdered, const QString& unitsReceived,
                              const QString& cost) {
    clsTable::POLineValues line;
    line.poDetailID = IdOf(poDetailID);
    line.transactionDate = DateOf(transactionDate);
    line.statusID = WholeOf(statusID);
    line.productID = IdOf(productID);
    line.purchaseOrderID = IdOf(purchaseOrderID);
    line.description = description;
    // Any nonzero number counts as back-ordered, so "1" and "-1" both give true.
    line.backOrdered = korv::NumericValue(backOrdered) != 0;
    line.backOrderID = IdOf(backOrderID);
    line.unitsOrdered = WholeOf(unitsOrdered);
    line.unitsReceived = WholeOf(unitsReceived);
    line.cost = AmountOf(cost);
    return line;
}

// The product's units in stock for the caller, when the product exists.
void HandBackUnitsInStock(db::Connection& connection, const QString& productID,
                          QString& unitsInStock) {
    // Read on the caller's connection after the line change, so it sees that change even before
    // the caller's transaction commits.
    CopyNonNullValues(
        connection.Query(QStringLiteral("SELECT UnitsInStock FROM Products WHERE ProductID = ?"),
                         {NumberValue(productID)}),
        {&unitsInStock});
}

// Parses the text arguments of PostStock and AddStockEntry into one Posting; the stock date is not
// in it, because AddStockEntryIn stamps today's date.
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

// Where a count is kept, and the words that name it when it is refused.
struct CountPlace {
    QString table;
    QString column;
    QString keyColumn;
    qint64 key = 0;
    QString counted;
};

// A count set to a new value worked out from it in place (? the change), so that two computers'
// changes both count; returns the new figure. The engine would store a figure beyond the
// column's 32 bits as it is: such a figure is refused and the whole command undone, whether
// or not the caller's transaction holds the change.
qint64 ChangeCountIn(db::Connection& connection, const CountPlace& place, const QString& newValue,
                     qint64 change) {
    // A transaction of its own ties the update to the read-back below, even when the caller holds
    // none, as when PostStock reaches AddToLedgerRowIn.
    db::Transaction transaction(connection);
    // newValue is an SQL expression with one placeholder for change, such as
    // "COALESCE(UnitsInStock, 0) + ?"; table and column names go into the text, and only change
    // and key are bound. A stored 5 with change -3 becomes 2 by the engine's own arithmetic.
    connection.Execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = ?")
                           .arg(place.table, place.column, newValue, place.keyColumn),
                       {change, place.key});
    // Read back in the same transaction, so the figure is the one this update left; place.counted
    // names the count in StoredWhole's refusal, and that throw comes before Commit.
    const qint64 figure =
        StoredWhole(connection
                        .Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                   .arg(place.column, place.table, place.keyColumn),
                               {place.key})
                        .Field(0)
                        .toInteger(),
                    place.counted);
    transaction.Commit();
    return figure;
}

qint64 ChangeProductCountIn(db::Connection& connection, const QString& column,
                            const QString& caption, const QString& newValue, qint64 productID,
                            qint64 change) {
    // Example: caption "Units on Order" and productID 42 give "The Units on Order of the product
    // with Product ID 42".
    const QString counted =
        QStringLiteral("The %1 of the product with Product ID %2").arg(caption).arg(productID);
    return ChangeCountIn(
        connection,
        {QStringLiteral("[Products]"), column, QStringLiteral("ProductID"), productID, counted},
        newValue, change);
}

// The subject of a refusal of a ledger row's units, used both for a new row and for a row that is
// added to.
QString LedgerUnitsOf(qint64 productID) {
    return QStringLiteral("The units of the stock ledger row of the product with Product ID %1")
        .arg(productID);
}

// Units posted to a ledger row that already holds some.
void AddToLedgerRowIn(db::Connection& connection, qint64 stockID, qint64 productID, qint64 units) {
    // The new figure is discarded: only its range check matters here.
    ChangeCountIn(connection,
                  {QStringLiteral("[Stock]"), QStringLiteral("Units"), QStringLiteral("StockID"),
                   stockID, LedgerUnitsOf(productID)},
                  QStringLiteral("COALESCE(Units, 0) + ?"), units);
}

} // namespace

// A line's units ordered move from what it stored to what it now holds; when its product
// changed, the old product's units come off and the new one's go on.
void clsTable::MoveUnitsOnOrderIn(db::Connection& connection, qint64 oldProductID, qint64 oldUnits,
                                  qint64 newProductID, qint64 newUnits) {
    // Same product: one change by the difference, so 10 ordered before and 7 now gives -3. Another
    // product: the old one loses all 10 and the new one gains all 7.
    if (oldProductID == newProductID) {
        ChangeUnitsOnOrderIn(connection, newProductID, newUnits - oldUnits);
        return;
    }
    ChangeUnitsOnOrderIn(connection, oldProductID, -oldUnits);
    ChangeUnitsOnOrderIn(connection, newProductID, newUnits);
}

// No floor: Units in Stock may go below zero, unlike Units on Order.
qint64 clsTable::ChangeUnitsInStockIn(db::Connection& connection, qint64 productID, qint64 change) {
    return ChangeProductCountIn(connection, QStringLiteral("UnitsInStock"),
                                QStringLiteral("Units in Stock"),
                                QStringLiteral("COALESCE(UnitsInStock, 0) + ?"), productID, change);
}

// max(0, ...) means taking off more than is on order leaves 0. Example: 2 on order with change -5
// stores 0, and a later +5 then gives 5, not 2.
qint64 clsTable::ChangeUnitsOnOrderIn(db::Connection& connection, qint64 productID, qint64 change) {
    return ChangeProductCountIn(
        connection, QStringLiteral("UnitsOnOrder"), QStringLiteral("Units on Order"),
        QStringLiteral("max(0, COALESCE(UnitsOnOrder, 0) + ?)"), productID, change);
}

bool clsTable::AddPODetail(const QString& transactionDate, const QString& statusID,
                           const QString& productID, const QString& purchaseOrderID,
                           const QString& description, const QString& backOrdered,
                           const QString& backOrderID, const QString& unitsOrdered,
                           const QString& unitsReceived, const QString& cost,
                           QString& unitsInStock) {
    // One transaction covers the insert, the Units on Order change and the read of units in stock,
    // so a refused line changes no count; unitsInStock is written only by HandBackUnitsInStock
    // inside it.
    return RunGuarded([&] {
        const POLineValues line =
            LineOf(QString(), transactionDate, statusID, productID, purchaseOrderID, description,
                   backOrdered, backOrderID, unitsOrdered, unitsReceived, cost);
        auto connection = Connect();
        db::Transaction transaction(*connection);
        AddPOLineIn(*connection, line);
        HandBackUnitsInStock(*connection, productID, unitsInStock);
        transaction.Commit();
    });
}

// The typed form of AddPODetail, without handing back units in stock.
bool clsTable::AddPOLine(const POLineValues& line) {
    return RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        AddPOLineIn(*connection, line);
        transaction.Commit();
    });
}

void clsTable::AddPOLineIn(db::Connection& connection, const POLineValues& line) {
    // Product and purchase order are looked up first, on the same connection and transaction as
    // the insert and the count change.
    ReadExistingProduct(connection, QString::number(line.productID));
    RequirePurchaseOrder(connection, QString::number(line.purchaseOrderID));
    connection.Execute(
        QStringLiteral("INSERT INTO [Purchase Order Details] (TransactionDate, StatusID, "
                       "ProductID, PurchaseOrderID, TransactionDescription, BackOrdered, "
                       "BackOrderID, UnitsOrdered, UnitsReceived, Cost) "
                       "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        LineValues(line, false));
    // The line's units ordered go onto the product's Units on Order; units received are not
    // counted here.
    ChangeUnitsOnOrderIn(connection, line.productID, line.unitsOrdered);
}

bool clsTable::UpdatePODetail(const QString& poDetailID, const QString& transactionDate,
                              const QString& statusID, const QString& productID,
                              const QString& purchaseOrderID, const QString& description,
                              const QString& backOrdered, const QString& backOrderID,
                              const QString& unitsOrdered, const QString& unitsReceived,
                              const QString& cost, const QString& orderedBefore,
                              QString& unitsInStock) {
    return RunGuarded([&] {
        const POLineValues line =
            LineOf(poDetailID, transactionDate, statusID, productID, purchaseOrderID, description,
                   backOrdered, backOrderID, unitsOrdered, unitsReceived, cost);
        // The units ordered the caller saw before its edit, which UpdatePOLineIn compares with the
        // stored line.
        const qint64 before = WholeOf(orderedBefore);
        auto connection = Connect();
        db::Transaction transaction(*connection);
        UpdatePOLineIn(*connection, line, before);
        HandBackUnitsInStock(*connection, productID, unitsInStock);
        transaction.Commit();
    });
}

bool clsTable::UpdatePOLine(const POLineValues& line, qint64 orderedBefore) {
    return RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        UpdatePOLineIn(*connection, line, orderedBefore);
        transaction.Commit();
    });
}

void clsTable::UpdatePOLineIn(db::Connection& connection, const POLineValues& line,
                              qint64 orderedBefore) {
    const QString poDetailID = QString::number(line.poDetailID);
    // Built before the stored line is read, with the key last; the cost at kLineCost may be
    // swapped below.
    db::Params values = LineValues(line, true);
    // The stored line's purchase order, its units ordered against orderedBefore and its units
    // received must all match, else RequireUnchangedPurchaseLine gets false with the line's ID.
    // Product is not compared, because MoveUnitsOnOrderIn handles a change of product.
    const StoredPurchaseLine stored = ReadStoredPurchaseLine(connection, poDetailID);
    RequireUnchangedPurchaseLine(stored.purchaseOrderID == line.purchaseOrderID &&
                                     stored.unitsOrdered == orderedBefore &&
                                     stored.unitsReceived == line.unitsReceived,
                                 poDetailID);
    ReadExistingProduct(connection, QString::number(line.productID));
    // A cost still as shown ("##0.00") is the stored cost, kept at its full precision.
    if (line.cost == stored.cost.RoundedToCents())
        values[kLineCost] = stored.cost;
    // Example for the cost kept above: stored 1.2345 shows as 1.23, so a line still at 1.23 keeps
    // 1.2345, while 1.24 stores 1.24.
    connection.Execute(
        QStringLiteral("UPDATE [Purchase Order Details] SET TransactionDate = ?, StatusID = ?, "
                       "ProductID = ?, PurchaseOrderID = ?, TransactionDescription = ?, "
                       "BackOrdered = ?, BackOrderID = ?, UnitsOrdered = ?, "
                       "UnitsReceived = ?, Cost = ? WHERE POrderDetailID = ?"),
        values);
    // Uses the stored product and units, which the check tied to orderedBefore, so the old product
    // loses what it really had on order.
    MoveUnitsOnOrderIn(connection, stored.productID, stored.unitsOrdered, line.productID,
                       line.unitsOrdered);
}

// Only a line with nothing received on it is deleted: its units ordered all come off.
bool clsTable::DeletePODetail(const QString& poDetailID, const QString& productID,
                              const QString& unitsOrdered, QString& unitsInStock) {
    return RunGuarded([&] {
        // The caller's view of the line, compared with the stored one before anything is deleted.
        const qint64 lineID = IdOf(poDetailID);
        const qint64 product = IdOf(productID);
        const qint64 units = WholeOf(unitsOrdered);
        auto connection = Connect();
        db::Transaction transaction(*connection);
        DeletePOLineIn(*connection, lineID, product, units);
        HandBackUnitsInStock(*connection, productID, unitsInStock);
        transaction.Commit();
    });
}

bool clsTable::DeletePOLine(qint64 poDetailID, qint64 productID, qint64 unitsOrdered) {
    return RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        DeletePOLineIn(*connection, poDetailID, productID, unitsOrdered);
        transaction.Commit();
    });
}

void clsTable::DeletePOLineIn(db::Connection& connection, qint64 poDetailID, qint64 productID,
                              qint64 unitsOrdered) {
    const StoredPurchaseLine stored =
        ReadStoredPurchaseLine(connection, QString::number(poDetailID));
    // Product and units ordered must still be what the caller saw, besides nothing received.
    RequireUnchangedPurchaseLine(stored.productID == productID &&
                                     stored.unitsOrdered == unitsOrdered &&
                                     stored.unitsReceived == 0,
                                 QString::number(poDetailID));
    connection.Execute(
        QStringLiteral("DELETE FROM [Purchase Order Details] WHERE POrderDetailID = ?"),
        {poDetailID});
    // The stored units come off, and the check made them equal to unitsOrdered.
    ChangeUnitsOnOrderIn(connection, stored.productID, -stored.unitsOrdered);
}

bool clsTable::SetUnitsOnOrder(const QString& productID, QString& unitsOnOrder) {
    // Zero or less is shown and stored as "0"; the caller's text changes even when the write below
    // fails.
    if (korv::NumericValue(unitsOnOrder) <= 0)
        unitsOnOrder = QStringLiteral("0");
    return RunGuarded([&] {
        // A plain overwrite, not a change in place: it replaces any concurrent change to Units on
        // Order, as one statement without a transaction.
        Connect()->Execute(
            QStringLiteral("UPDATE [Products] SET UnitsOnOrder = ? WHERE ProductID = ?"),
            {WholeOf(unitsOnOrder), NumberValue(productID)});
    });
}

void clsTable::AddStockEntryIn(db::Connection& connection, const Posting& posting) {
    // Always a new ledger row dated today by korv::Now; StoredWhole range-checks the units and
    // names the product in its refusal.
    connection.Execute(QStringLiteral("INSERT INTO [Stock] (SourceTypeID, ProductID, SupplierID, "
                                      "OrderID, OrderDetailID, StockDate, Cost, Units) "
                                      "VALUES(?, ?, ?, ?, ?, ?, ?, ?)"),
                       {posting.sourceTypeID, posting.productID, posting.supplierID,
                        posting.orderID, posting.orderDetailID, korv::Now().date(), posting.cost,
                        StoredWhole(posting.units, LedgerUnitsOf(posting.productID))});
}

// Postings of one product, source, order, line and cost add up in one row; the row keeps the
// date of its first posting. Costs are compared in ten-thousandths, as they are stored.
void clsTable::PostStockIn(db::Connection& connection, const Posting& posting) {
    // Built once per process; MoneyUnitsSql puts the stored Cost in the same units as
    // posting.cost.Units(), so the match is exact.
    static const QString sql =
        QStringLiteral("SELECT StockID FROM [Stock] WHERE ProductID = ? AND SourceTypeID = ? AND "
                       "OrderID = ? AND OrderDetailID = ? AND %1 = ? LIMIT 2")
            .arg(korv::MoneyUnitsSql(QStringLiteral("Cost")));
    // LIMIT 2 is enough to tell one match from several without reading them all.
    const db::Recordset rows =
        connection.Query(sql, {posting.productID, posting.sourceTypeID, posting.orderID,
                               posting.orderDetailID, posting.cost.Units()});
    // With no match, or more than one, a new row is added, so units never go into an ambiguous
    // row. Supplier is not matched, so a posting from another supplier can join an existing row.
    if (rows.RecordCount() != 1) {
        AddStockEntryIn(connection, posting);
        return;
    }
    AddToLedgerRowIn(connection, rows.Field(0).toInteger(), posting.productID, posting.units);
}

// Merges into a matching ledger row or adds one; the search and the write run without a
// transaction of their own.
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
    // Unlike PostStock, always adds a row, even beside a matching one.
    return RunGuarded([&] {
        AddStockEntryIn(*Connect(), MakePosting(productID, supplierID, orderID, orderDetailID, cost,
                                                units, sourceTypeID));
    });
}

void clsTable::DeleteProductStockIn(db::Connection& connection, qint64 productID) {
    // Every ledger row of the product goes, whatever its source.
    connection.Execute(QStringLiteral("DELETE FROM [Stock] WHERE ProductID = ?"), {productID});
}

bool clsTable::DeleteProductStock(const QString& productID) {
    return RunGuarded([&] { DeleteProductStockIn(*Connect(), IdOf(productID)); });
}

bool clsTable::DeleteDetailStock(const QString& orderDetailID, const QString& sourceTypeID) {
    return RunGuarded([&] {
        // Only the rows of that order line and source type; both IDs are bound through
        // NumberValue.
        Connect()->Execute(
            QStringLiteral("DELETE FROM [Stock] WHERE OrderDetailID = ? AND SourceTypeID = ?"),
            {NumberValue(orderDetailID), NumberValue(sourceTypeID)});
    });
}

std::optional<korv::Money> clsTable::ReceiptCostOf(qint64 productID, qint64 purchaseOrderID,
                                                   qint64 poDetailID) {
    return RecordGuarded(
        [&] { return LastReceiptCostIn(*Connect(), productID, purchaseOrderID, poDetailID); });
}

bool clsTable::GetReceiptCost(const QString& productID, const QString& orderID,
                              const QString& orderDetailID, QString& cost) {
    return RunGuarded([&] {
        // The same lookup as ReceiptCostOf, with text IDs in and the cost handed back through
        // CopyIfAny.
        CopyIfAny(
            LastReceiptCostIn(*Connect(), IdOf(productID), IdOf(orderID), IdOf(orderDetailID)),
            cost);
    });
}

// A count taken by hand: the product's stock moves by the difference from the count shown, so
// a change made since the count was shown stays; every product has one reconciliation row.
bool clsTable::ReconcileStock(const QString& productID, const QString& oldUnits,
                              const QString& newUnits) {
    return RunGuarded([&] {
        // Example: shown 10 and counted 8 gives -2; if a sale took stock to 9 meanwhile, 7 is
        // stored.
        const qint64 difference = WholeOf(newUnits) - WholeOf(oldUnits);
        auto connection = Connect();
        db::Transaction transaction(*connection);
        // Read first for the product's cost, which a new reconciliation row takes.
        const ProductFigures product = ReadExistingProduct(*connection, productID);
        // Changed in place by the difference, in the same transaction as the ledger row below.
        ChangeUnitsInStockIn(*connection, IdOf(productID), difference);
        const db::Recordset rows = connection->Query(
            QStringLiteral("SELECT StockID FROM [Stock] WHERE ProductID = ? AND SourceTypeID = 5 "
                           "LIMIT 2"),
            {IdOf(productID)});
        // Exactly one row of source type 5 takes the difference; with none or several, a new row
        // is added, as in PostStockIn.
        if (rows.RecordCount() == 1) {
            AddToLedgerRowIn(*connection, rows.Field(0).toInteger(), IdOf(productID), difference);
        } else {
            // Supplier, order and line stay as a default Posting leaves them.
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
