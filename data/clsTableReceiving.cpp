#include "clsTable.h"

#include "AverageCostPrompt.h"
#include "CrLf.h"
#include "DataGuard.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "NumericText.h"
#include "OwnerForm.h"
#include "StoredLines.h"
#include "StoredRecords.h"
#include "Tables.h"

#include <algorithm>

namespace {

// Asks whether the product's cost becomes the proposal; the cost chosen after Yes.
std::optional<korv::Money> AskAverageCost(const QString& productID, korv::Money current,
                                          double proposal, OwnerForm* owner) {
    AverageCostPrompt* prompt = CurrentAverageCostPrompt();
    if (prompt == nullptr)
        return std::nullopt;
    AverageCostQuestion question;
    question.message = QStringLiteral("Do you wish to change the average cost of the item # ") +
                       productID + QStringLiteral(" from ") + CurrencySymbol +
                       korv::FormatMoney(current) + QStringLiteral(" to a new value?") +
                       korv::kCrLf + korv::kCrLf +
                       QStringLiteral("If yes, The item's Cost and Unit Price will be changed "
                                      "accordingly.");
    question.currentCost = current.ToDouble();
    question.proposedCost = proposal;
    question.owner = owner ? owner->Window() : nullptr;
    const auto chosen = prompt->Ask(question);
    if (owner)
        owner->Refresh();
    if (!chosen)
        return std::nullopt;
    return korv::Money::FromDouble(*chosen);
}

void StoreCostAndPrice(db::Connection& connection, qint64 productID, korv::Money cost,
                       korv::Money markup) {
    const korv::Money price = cost.PercentOf(markup + korv::Money::FromWhole(100));
    connection.Execute(
        QStringLiteral("UPDATE [Products] SET Cost = ?, UnitPrice = ? WHERE ProductID = ?"),
        {cost, price, productID});
}

// Units on order never go below 0; units in stock may.
void ChangeCounts(db::Connection& connection, qint64 productID, qint64 onOrderChange,
                  qint64 inStockChange) {
    connection.Execute(QStringLiteral("UPDATE [Products] SET UnitsOnOrder = "
                                      "max(0, COALESCE(UnitsOnOrder, 0) + ?), UnitsInStock = "
                                      "COALESCE(UnitsInStock, 0) + ? WHERE ProductID = ?"),
                       {onOrderChange, inStockChange, productID});
}

void WriteLineStatus(db::Connection& connection, const clsTable::POReceiptValues& line,
                     qint64 unitsReceived) {
    connection.Execute(QStringLiteral("UPDATE [Purchase Order Details] SET StatusID = ?, "
                                      "BackOrderID = ?, BackOrdered = ?, UnitsOrdered = ?, "
                                      "UnitsReceived = ? WHERE POrderDetailID = ?"),
                       {line.statusID, line.backOrderID, db::Value::YesNo(line.backOrdered),
                        line.unitsOrdered, unitsReceived, line.poDetailID});
}

// The average cost of a product's stock with one line's receipts taken out again, newest
// receipt first.
double AverageWithoutReceipts(const db::Recordset& receipts, qint64& units, double averageCost) {
    for (int row = 0; row < receipts.RecordCount(); ++row) {
        const auto& values = receipts.Row(row);
        if (values[0].isNull() || values[1].isNull())
            continue;
        const double value = values[0].toDouble();
        const qint64 rowUnits = values[1].toInteger();
        if (units - rowUnits == 0) {
            units = 0;
            continue;
        }
        averageCost = (static_cast<double>(units) * averageCost - value) /
                      static_cast<double>(units - rowUnits);
        units -= rowUnits;
    }
    return averageCost;
}

// The line as stored, when it still holds what the dialog loaded: its status, product, order,
// units ordered and units received before this receipt or its undo.
StoredPurchaseLine ReadLoadedLine(db::Connection& connection,
                                  const clsTable::POReceiptValues& line) {
    const QString poDetailID = QString::number(line.poDetailID);
    const StoredPurchaseLine stored = ReadStoredPurchaseLine(connection, poDetailID);
    RequireUnchangedPurchaseLine(
        stored.statusID == line.statusBefore && stored.productID == line.productID &&
            stored.purchaseOrderID == line.purchaseOrderID &&
            stored.unitsOrdered == line.unitsOrdered && stored.unitsReceived == line.receivedBefore,
        poDetailID);
    return stored;
}

db::Recordset LineReceipts(db::Connection& connection, qint64 productID, qint64 orderID,
                           qint64 orderDetailID) {
    return connection.Query(
        QStringLiteral("SELECT s.Cost * s.Units, s.Units FROM [Stock] s INNER JOIN "
                       "[Purchase Order Details] d ON d.POrderDetailID = s.OrderDetailID "
                       "WHERE s.ProductID = ? AND s.OrderID = ? AND s.OrderDetailID = ? AND "
                       "s.SourceTypeID = 2 ORDER BY s.StockID DESC"),
        {productID, orderID, orderDetailID});
}

// The cost a receipt or its undo works at. The dialog shows the line's cost, or the cost of
// its last receipt once it has one, as "##0.00"; a cost still as shown is that cost at its full
// precision.
korv::Money CostAsShown(db::Connection& connection, const StoredPurchaseLine& stored,
                        const clsTable::POReceiptValues& line) {
    const korv::Money given = line.cost;
    korv::Money shown = stored.cost;
    if (stored.statusID > 2) {
        const db::Recordset receipts = connection.Query(
            QStringLiteral(
                "SELECT Cost FROM [Stock] WHERE ProductID = ? AND OrderDetailID = ? AND "
                "OrderID = ? AND SourceTypeID = 2 AND Cost IS NOT NULL ORDER BY StockID"),
            {stored.productID, line.poDetailID, stored.purchaseOrderID});
        if (!receipts.IsEmpty())
            shown = receipts.Row(receipts.RecordCount() - 1)[0].toMoney();
    }
    return given == shown.RoundedToCents() ? shown : given;
}

// The markup a new cost's price is worked out with. A new average cost was worked out from
// the product's units in stock and cost as read before the question: when another computer's
// receipt or sale has changed them since, that cost would be wrong, so the write is refused and
// the person is asked again on the figures as they are now.
korv::Money MarkupAsAsked(db::Connection& connection, const QString& productID,
                          const ProductFigures& asked, const std::optional<korv::Money>& newCost) {
    if (!newCost)
        return asked.markup;
    const ProductFigures now = ReadExistingProduct(connection, productID);
    if (now.cost != asked.cost || now.unitsInStock != asked.unitsInStock)
        ThrowChangedRecord(Tables[kProducts], productID);
    return now.markup;
}

clsTable::POReceiptValues ReceiptOf(const clsTable::PODetailValues& line) {
    clsTable::POReceiptValues receipt;
    receipt.supplierID = IdOf(line.supplierID);
    receipt.poDetailID = IdOf(line.poDetailID);
    receipt.productID = IdOf(line.productID);
    receipt.purchaseOrderID = IdOf(line.purchaseOrderID);
    receipt.statusBefore = WholeOf(line.statusBefore);
    receipt.unitsOrdered = WholeOf(line.unitsOrdered);
    receipt.receivedBefore = WholeOf(line.receivedBefore);
    receipt.receivedNow = WholeOf(line.receivedNow);
    receipt.cost = AmountOf(line.cost);
    receipt.statusID = WholeOf(line.statusID);
    receipt.backOrdered = korv::NumericValue(line.backOrdered) != 0;
    receipt.backOrderID = IdOf(line.backOrderID);
    return receipt;
}

} // namespace

bool clsTable::ReceivePODetail(PODetailValues& line) {
    return RunGuarded([&] { line.unitsInStock = QString::number(ReceiveLine(ReceiptOf(line))); });
}

bool clsTable::ReceivePOLine(const POReceiptValues& line) {
    return RunGuarded([&] { ReceiveLine(line); });
}

bool clsTable::UnreceivePODetail(PODetailValues& line) {
    return RunGuarded([&] { line.unitsInStock = QString::number(UnreceiveLine(ReceiptOf(line))); });
}

bool clsTable::UnreceivePOLine(const POReceiptValues& line) {
    return RunGuarded([&] { UnreceiveLine(line); });
}

// The line is checked before the average-cost question, so no question is asked for a line
// that is gone, and again inside the transaction, where the receipt works from what it stores.
qint64 clsTable::ReceiveLine(const POReceiptValues& line) {
    const qint64 now = line.receivedNow;
    const QString productID = QString::number(line.productID);
    auto connection = Connect();
    const korv::Money cost = CostAsShown(*connection, ReadLoadedLine(*connection, line), line);
    const ProductFigures product = ReadExistingProduct(*connection, productID);
    std::optional<korv::Money> newCost;
    if (product.cost != cost) {
        const double stock = static_cast<double>(product.unitsInStock);
        const double proposal =
            now + stock != 0
                ? (stock * product.cost.ToDouble() + cost.ToDouble() * now) / (now + stock)
                : product.cost.ToDouble();
        newCost = AskAverageCost(productID, product.cost, proposal, m_owner);
    }

    db::Transaction transaction(*connection);
    const StoredPurchaseLine stored = ReadLoadedLine(*connection, line);
    const korv::Money markup = MarkupAsAsked(*connection, productID, product, newCost);
    const qint64 leavingOrder =
        std::max<qint64>(0, std::min(now, stored.unitsOrdered - stored.unitsReceived));
    Posting receipt;
    receipt.productID = stored.productID;
    receipt.supplierID = line.supplierID;
    receipt.orderID = stored.purchaseOrderID;
    receipt.orderDetailID = line.poDetailID;
    receipt.cost = cost;
    receipt.units = now;
    receipt.sourceTypeID = 2;
    PostStockIn(*connection, receipt);
    WriteLineStatus(*connection, line, stored.unitsReceived + now);
    if (newCost)
        StoreCostAndPrice(*connection, receipt.productID, *newCost, markup);
    ChangeCounts(*connection, receipt.productID, -leavingOrder, now);
    transaction.Commit();
    return product.unitsInStock;
}

qint64 clsTable::UnreceiveLine(const POReceiptValues& line) {
    const QString productID = QString::number(line.productID);
    auto connection = Connect();
    const korv::Money cost = CostAsShown(*connection, ReadLoadedLine(*connection, line), line);
    const ProductFigures product = ReadExistingProduct(*connection, productID);
    std::optional<korv::Money> newCost;
    if (product.cost != cost) {
        qint64 units = product.unitsInStock;
        const double average = AverageWithoutReceipts(
            LineReceipts(*connection, line.productID, line.purchaseOrderID, line.poDetailID), units,
            product.cost.ToDouble());
        if (korv::Money::FromDouble(average) != product.cost)
            newCost = AskAverageCost(productID, product.cost, average, m_owner);
    }

    db::Transaction transaction(*connection);
    const StoredPurchaseLine stored = ReadLoadedLine(*connection, line);
    const korv::Money markup = MarkupAsAsked(*connection, productID, product, newCost);
    const qint64 backOnOrder = std::min(stored.unitsOrdered, stored.unitsReceived);
    WriteLineStatus(*connection, line, 0);
    if (newCost)
        StoreCostAndPrice(*connection, stored.productID, *newCost, markup);
    connection->Execute(
        QStringLiteral("DELETE FROM [Stock] WHERE OrderDetailID = ? AND SourceTypeID = 2"),
        {line.poDetailID});
    ChangeCounts(*connection, stored.productID, backOnOrder, -stored.unitsReceived);
    transaction.Commit();
    return product.unitsInStock;
}

bool clsTable::SetProductStockCounts(const QString& productID, const QString& onOrderChange,
                                     const QString& inStockChange) {
    return RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        ReadExistingProduct(*connection, productID);
        ChangeCounts(*connection, IdOf(productID), WholeOf(onOrderChange), WholeOf(inStockChange));
        transaction.Commit();
    });
}

bool clsTable::SetProductCostAndPrice(const QString& productID, const QString& cost,
                                      const QString& unitPrice) {
    return RunGuarded([&] {
        if (!korv::IsNumeric(cost) || !korv::IsNumeric(unitPrice))
            throw db::Error(QStringLiteral("The cost and the unit price must be numbers"));
        Connect()->Execute(
            QStringLiteral("UPDATE [Products] SET Cost = ?, UnitPrice = ? WHERE ProductID = ?"),
            {AmountOf(cost), AmountOf(unitPrice), NumberValue(productID)});
    });
}

bool clsTable::RemoveReceiptFromAverage(const QString& productID, const QString& orderID,
                                        const QString& orderDetailID, QString& units,
                                        QString& averageCost) {
    return RunGuarded([&] {
        qint64 remaining = WholeOf(units);
        const double average = AverageWithoutReceipts(
            LineReceipts(*Connect(), IdOf(productID), IdOf(orderID), IdOf(orderDetailID)),
            remaining, korv::NumericValue(averageCost));
        units = QString::number(remaining);
        averageCost = korv::NumberText(average);
    });
}
