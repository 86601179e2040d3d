#include "clsTable.h"

#include "DataGuard.h"
#include "DateText.h"
#include "FieldValues.h"
#include "MessageService.h"
#include "NumericText.h"
#include "OrderMoney.h"
#include "SharedHelpers.h"

namespace {

// The sum of a purchase order's line amounts, each to the cent as its line shows it; none for
// an order without lines.
std::optional<korv::Money> POSubTotalIn(db::Connection& connection,
                                        const db::Value& purchaseOrderID) {
    static const QString sql =
        QStringLiteral("SELECT sum(%1) FROM [Purchase Order Details] d INNER JOIN "
                       "[Purchase Orders] o ON o.PurchaseOrderID = d.PurchaseOrderID WHERE "
                       "o.PurchaseOrderID = ?")
            .arg(korv::LineAmountUnitsSql(QStringLiteral("d.UnitsOrdered"),
                                          QStringLiteral("d.Cost")));
    return MoneySum(connection, sql, {purchaseOrderID},
                    QStringLiteral("The total would be beyond the largest amount of money"));
}

} // namespace

std::optional<korv::Money> clsTable::PurchaseOrderSubTotalOf(qint64 purchaseOrderID) {
    return RecordGuarded([&] {
        return std::optional(POSubTotalIn(*Connect(), purchaseOrderID).value_or(korv::Money()));
    });
}

bool clsTable::GetPOSubTotal(const QString& purchaseOrderID, QString& subTotal) {
    subTotal = QStringLiteral("0.00 ");
    return RunGuarded(
        [&] { CopyIfAny(POSubTotalIn(*Connect(), NumberValue(purchaseOrderID)), subTotal); });
}

// One open line for each low-stock product of the supplier; each line is written on its own,
// and the count reported is of the lines really added.
bool clsTable::AutoOrder(const QString& purchaseOrderID, const QString& supplierID,
                         bool useDefaultQuantity, const QString& defaultQuantity,
                         bool includeDiscontinued) {
    db::Recordset products;
    const bool read = RunGuarded([&] {
        QString sql =
            QStringLiteral("SELECT ProductID, UnitsToReorder, Cost FROM [Products] p WHERE "
                           "(p.UnitsInStock + p.UnitsOnOrder < p.ReorderLevel OR "
                           "p.UnitsInStock + p.UnitsOnOrder <= 0) AND p.SupplierID = ?");
        if (!includeDiscontinued)
            sql += QStringLiteral(" AND p.Discontinued <> -1");
        if (!useDefaultQuantity)
            sql += QStringLiteral(" AND p.UnitsToReorder > 0");
        products = Connect()->Query(sql + QStringLiteral(" ORDER BY p.ProductID"),
                                    {NumberValue(supplierID)});
    });
    if (!read)
        return false;
    if (products.IsEmpty()) {
        korv::ShowMessage(QStringLiteral("There are no low-stock items for the given criteria to "
                                         "order from") +
                              QStringLiteral(" SupplierID # ") + ZeroToEmpty(supplierID) + u'.',
                          korv::MessageIcon::Exclamation);
        return false;
    }
    // A default beyond a count's range is refused once (the error box); products without
    // their own quantity then get no line.
    const std::optional<qint64> unassignedUnits =
        useDefaultQuantity ? ValueGuarded([&] { return WholeOf(defaultQuantity); }) : 0;
    POLineValues line;
    line.transactionDate = korv::WallClock(korv::Now().date());
    line.statusID = 2;
    line.purchaseOrderID = IdOf(purchaseOrderID);
    line.description = QStringLiteral("Auto Order");
    int added = 0;
    for (int row = 0; row < products.RecordCount(); ++row) {
        const auto& product = products.Row(row);
        const qint64 assigned = product[1].toInteger();
        const qint64 units = assigned != 0 ? assigned : unassignedUnits.value_or(0);
        // Only units above 0 are ordered.
        if (units <= 0)
            continue;
        line.productID = product[0].toInteger();
        line.unitsOrdered = units;
        // The product's own cost, every place it has: a cost below a cent is never ordered
        // at 0.00, and the line prints to its places, so it adds up as printed.
        line.cost = product[2].toMoney();
        if (AddPOLine(line))
            ++added;
    }
    korv::ShowMessage(QStringLiteral("Auto Purchase Order added ") + QString::number(added) +
                          QStringLiteral(" items to the POrderID # ") +
                          ZeroToEmpty(purchaseOrderID) + u'.',
                      korv::MessageIcon::Information);
    return added > 0;
}

bool clsTable::AddPurchaseOrder(const QString& supplierID, const QString& poSalesTaxRate,
                                const QString& description, const QString& poNotes,
                                QString& purchaseOrderID) {
    return RunGuarded([&] {
        const qint64 key = Connect()->Insert(
            QStringLiteral("INSERT INTO [Purchase Orders] (SupplierID, OrderDate, POSalesTaxRate, "
                           "PurchaseOrderDescription, PONotes) VALUES (?, ?, ?, ?, ?)"),
            {NumberValue(supplierID), korv::Now().date(), AmountOf(poSalesTaxRate), description,
             poNotes});
        purchaseOrderID = QString::number(key);
    });
}
