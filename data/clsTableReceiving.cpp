#include "clsTable.h"

#include "AverageCostPrompt.h"
#include "CrLf.h"
#include "DataGuard.h"
#include "FieldValues.h"
#include "NumericText.h"
#include "OwnerForm.h"
#include "RegionalFigure.h"
#include "StoredLines.h"
#include "Tables.h"

#include <algorithm>

namespace {

// Asks whether the product's cost becomes the proposal; the cost chosen after Yes.
std::optional<korv::Money> AskAverageCost(const QString& productID, korv::Money current,
                                          korv::Money proposal, OwnerForm* owner) {
    AverageCostPrompt* prompt = CurrentAverageCostPrompt();
    if (prompt == nullptr)
        return std::nullopt;
    AverageCostQuestion question;
    question.message = QStringLiteral("Do you wish to change the average cost of the item # ") +
                       productID + QStringLiteral(" from ") + CurrencySymbol +
                       korv::RegionalRateText(current) + QStringLiteral(" to a new value?") +
                       korv::kCrLf + korv::kCrLf +
                       QStringLiteral("If yes, The item's Cost and Unit Price will be changed "
                                      "accordingly.");
    question.currentCost = current.ToDouble();
    // The prompt's figures are doubles; a cost reads back from its double as itself.
    question.proposedCost = proposal.ToDouble();
    question.owner = owner ? owner->Window() : nullptr;
    const auto chosen = prompt->Ask(question);
    if (owner)
        owner->Refresh();
    if (!chosen)
        return std::nullopt;
    return korv::Money::FromDouble(*chosen);
}

void WriteCostAndPrice(db::Connection& connection, const db::Value& productID, korv::Money cost,
                       korv::Money unitPrice) {
    connection.Execute(
        QStringLiteral("UPDATE [Products] SET Cost = ?, UnitPrice = ? WHERE ProductID = ?"),
        {cost, unitPrice, productID});
}

// The cost keeps its four places; the price is worked out to the cent, so that a line sold at
// it adds up as the invoice shows it.
void StoreCostAndPrice(db::Connection& connection, qint64 productID, korv::Money cost,
                       korv::Money markup) {
    const std::optional<korv::Money> price = korv::Money::PriceFrom(cost, markup);
    if (!price)
        throw db::Error(QStringLiteral("The unit price of the item # %1 worked out from its new "
                                       "cost would be beyond the largest amount of money, so "
                                       "nothing was written")
                            .arg(productID));
    WriteCostAndPrice(connection, productID, cost, *price);
}

void WriteLineStatus(db::Connection& connection, const clsTable::POReceiptValues& line,
                     qint64 unitsReceived) {
    const QString received =
        QStringLiteral("The units received on the purchase order line with PO Detail ID %1")
            .arg(line.poDetailID);
    connection.Execute(QStringLiteral("UPDATE [Purchase Order Details] SET StatusID = ?, "
                                      "BackOrderID = ?, BackOrdered = ?, UnitsOrdered = ?, "
                                      "UnitsReceived = ? WHERE POrderDetailID = ?"),
                       {line.statusID, line.backOrderID, db::Value::YesNo(line.backOrdered),
                        line.unitsOrdered, StoredWhole(unitsReceived, received), line.poDetailID});
}

// The average cost of a product's stock with one line's receipts taken out again, newest
// receipt first; its units end as the units left.
korv::StockAverage AverageWithoutReceipts(const db::Recordset& receipts, qint64 units,
                                          korv::Money averageCost) {
    korv::StockAverage average(units, averageCost);
    for (int row = 0; row < receipts.RecordCount(); ++row) {
        const auto& values = receipts.Row(row);
        if (values[0].isNull() || values[1].isNull())
            continue;
        average.TakeOut(values[1].toInteger(), values[0].toMoney());
    }
    return average;
}

// An average that would leave the money range is no cost to propose.
korv::Money AverageWithinRange(const korv::StockAverage& average, qint64 productID) {
    if (const auto cost = average.Average())
        return *cost;
    throw db::Error(QStringLiteral("The average cost of the item # %1 would be beyond the "
                                   "largest amount of money, so nothing was written")
                        .arg(productID));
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
        QStringLiteral("SELECT s.Cost, s.Units FROM [Stock] s INNER JOIN "
                       "[Purchase Order Details] d ON d.POrderDetailID = s.OrderDetailID "
                       "WHERE s.ProductID = ? AND s.OrderID = ? AND s.OrderDetailID = ? AND "
                       "s.SourceTypeID = 2 ORDER BY s.StockID DESC"),
        {productID, orderID, orderDetailID});
}

// The cost a receipt or its undo works at. The dialog shows the line's cost or, once the line
// is marked received, the cost of its last receipt (nothing when the ledger holds none), as
// "##0.00"; a cost the person left as shown is that cost at its full precision, one typed is
// as given.
korv::Money CostAsShown(db::Connection& connection, const StoredPurchaseLine& stored,
                        const clsTable::POReceiptValues& line) {
    if (line.costEdited)
        return line.cost;
    const std::optional<korv::Money> shown =
        stored.statusID > 2 ? LastReceiptCostIn(connection, stored.productID,
                                                stored.purchaseOrderID, line.poDetailID)
                            : stored.cost;
    return shown && line.cost == shown->RoundedToCents() ? *shown : line.cost;
}

// The cost the person chose for a receipt: none when the product's cost is the receipt's, or
// after No. The proposal is the average of the units in stock at the product's cost and the
// units received at the receipt's cost.
std::optional<korv::Money> AskReceiptCost(qint64 productID, const ProductFigures& product,
                                          korv::Money cost, qint64 receivedNow, OwnerForm* owner) {
    if (product.cost == cost)
        return std::nullopt;
    korv::StockAverage average(product.unitsInStock, product.cost);
    average.Add(receivedNow, cost);
    return AskAverageCost(QString::number(productID), product.cost,
                          AverageWithinRange(average, productID), owner);
}

// The product as stored inside the write's transaction, when the question was answered on its
// cost as it still is; none when another computer changed the cost meanwhile, so the question
// is asked again on the figures as they are now. A sale or receipt that only moved the units
// in stock changes nothing of the answer: the counts change by the units received.
std::optional<ProductFigures> ProductAsAsked(db::Connection& connection, const QString& productID,
                                             const ProductFigures& asked) {
    ProductFigures now = ReadExistingProduct(connection, productID);
    if (now.cost != asked.cost)
        return std::nullopt;
    return now;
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

// One receipt or its undo: the average-cost question is asked outside the transaction, the write
// works inside it from the line as stored, and the question is asked again on fresh figures
// whenever another computer changed the product's cost while it was open. Gives the units in
// stock read inside the write.
template <typename Ask, typename Write>
qint64 WriteWithCostAsked(db::Connection& connection, const clsTable::POReceiptValues& line,
                          const Ask& ask, const Write& write) {
    const QString productID = QString::number(line.productID);
    ProductFigures asked = ReadExistingProduct(connection, productID);
    for (;;) {
        const std::optional<korv::Money> newCost = ask(asked);
        db::Transaction transaction(connection);
        const StoredPurchaseLine stored = ReadLoadedLine(connection, line);
        const std::optional<ProductFigures> product = ProductAsAsked(connection, productID, asked);
        if (!product) {
            asked = ReadExistingProduct(connection, productID);
            continue;
        }
        write(stored, *product, newCost);
        transaction.Commit();
        return product->unitsInStock;
    }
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
// The question is asked outside the transaction, and again within the same command whenever
// another computer changed the product's cost while it was open.
qint64 clsTable::ReceiveLine(const POReceiptValues& line) {
    const qint64 now = line.receivedNow;
    auto connection = Connect();
    const korv::Money cost = CostAsShown(*connection, ReadLoadedLine(*connection, line), line);
    const auto ask = [&](const ProductFigures& asked) {
        return AskReceiptCost(line.productID, asked, cost, now, m_owner);
    };
    return WriteWithCostAsked(
        *connection, line, ask,
        [&](const StoredPurchaseLine& stored, const ProductFigures& product,
            const std::optional<korv::Money>& newCost) {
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
                StoreCostAndPrice(*connection, receipt.productID, *newCost, product.markup);
            // Units on order never go below 0; units in stock may.
            ChangeUnitsOnOrderIn(*connection, receipt.productID, -leavingOrder);
            ChangeUnitsInStockIn(*connection, receipt.productID, now);
        });
}

namespace {

// The cost the person chose when a receipt is taken back: none when taking the line's receipts
// out of the average leaves the product's cost as it is, or after No.
std::optional<korv::Money> AskCostWithoutReceipts(db::Connection& connection,
                                                  const clsTable::POReceiptValues& line,
                                                  const ProductFigures& product, korv::Money cost,
                                                  OwnerForm* owner) {
    if (product.cost == cost)
        return std::nullopt;
    const korv::Money average = AverageWithinRange(
        AverageWithoutReceipts(
            LineReceipts(connection, line.productID, line.purchaseOrderID, line.poDetailID),
            product.unitsInStock, product.cost),
        line.productID);
    if (average == product.cost)
        return std::nullopt;
    return AskAverageCost(QString::number(line.productID), product.cost, average, owner);
}

} // namespace

qint64 clsTable::UnreceiveLine(const POReceiptValues& line) {
    auto connection = Connect();
    const korv::Money cost = CostAsShown(*connection, ReadLoadedLine(*connection, line), line);
    const auto ask = [&](const ProductFigures& asked) {
        return AskCostWithoutReceipts(*connection, line, asked, cost, m_owner);
    };
    return WriteWithCostAsked(
        *connection, line, ask,
        [&](const StoredPurchaseLine& stored, const ProductFigures& product,
            const std::optional<korv::Money>& newCost) {
            const qint64 backOnOrder = std::min(stored.unitsOrdered, stored.unitsReceived);
            WriteLineStatus(*connection, line, 0);
            if (newCost)
                StoreCostAndPrice(*connection, stored.productID, *newCost, product.markup);
            connection->Execute(
                QStringLiteral("DELETE FROM [Stock] WHERE OrderDetailID = ? AND SourceTypeID = 2"),
                {line.poDetailID});
            ChangeUnitsOnOrderIn(*connection, stored.productID, backOnOrder);
            ChangeUnitsInStockIn(*connection, stored.productID, -stored.unitsReceived);
        });
}

bool clsTable::SetProductStockCounts(const QString& productID, const QString& unitsOnOrder,
                                     const QString& unitsInStock) {
    return RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        ReadExistingProduct(*connection, productID);
        connection->Execute(QStringLiteral("UPDATE [Products] SET UnitsOnOrder = ?, UnitsInStock "
                                           "= ? WHERE ProductID = ?"),
                            {WholeOf(unitsOnOrder), WholeOf(unitsInStock), IdOf(productID)});
        transaction.Commit();
    });
}

bool clsTable::SetProductCostAndPrice(const QString& productID, const QString& cost,
                                      const QString& unitPrice) {
    return RunGuarded([&] {
        if (!korv::IsNumeric(cost) || !korv::IsNumeric(unitPrice))
            throw db::Error(QStringLiteral("The cost and the unit price must be numbers"));
        WriteCostAndPrice(*Connect(), NumberValue(productID), AmountOf(cost), AmountOf(unitPrice));
    });
}

bool clsTable::RemoveReceiptFromAverage(const QString& productID, const QString& orderID,
                                        const QString& orderDetailID, QString& units,
                                        QString& averageCost) {
    return RunGuarded([&] {
        const korv::StockAverage average = AverageWithoutReceipts(
            LineReceipts(*Connect(), IdOf(productID), IdOf(orderID), IdOf(orderDetailID)),
            WholeOf(units), AmountOf(averageCost));
        const korv::Money cost = AverageWithinRange(average, IdOf(productID));
        units = QString::number(average.Units());
        averageCost = cost.PlainText();
    });
}
