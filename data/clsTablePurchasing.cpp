#include "clsTable.h"

#include "DataGuard.h"
#include "DateText.h"
#include "FieldValues.h"
#include "MessageService.h"
#include "NumericText.h"
#include "SharedHelpers.h"

bool clsTable::GetPOSubTotal(const QString& purchaseOrderID, QString& subTotal) {
    subTotal = QStringLiteral("0.00 ");
    return RunGuarded([&] {
        const db::Recordset sum = Connect()->Query(
            QStringLiteral("SELECT sum(CAST(round(d.Cost * 10000) AS INTEGER) * d.UnitsOrdered) "
                           "FROM [Purchase Order Details] d INNER JOIN [Purchase Orders] o ON "
                           "o.PurchaseOrderID = d.PurchaseOrderID WHERE o.PurchaseOrderID = ?"),
            {NumberValue(purchaseOrderID)});
        if (sum.IsEmpty() || sum.Field(0).isNull())
            return;
        if (sum.Field(0).kind() != db::Value::Kind::Integer)
            throw db::Error(
                QStringLiteral("The total would be beyond the largest amount of money"));
        subTotal = korv::Money::FromUnits(sum.Field(0).toInteger()).PlainText();
    });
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
    const QString quantityWhenUnassigned =
        useDefaultQuantity ? defaultQuantity : QStringLiteral("0");
    const QString today = korv::FormatDay(korv::Now().date());
    int added = 0;
    for (int row = 0; row < products.RecordCount(); ++row) {
        const auto& product = products.Row(row);
        const QString assigned = product[1].toText();
        const QString quantity =
            korv::NumericValue(assigned) == 0 ? quantityWhenUnassigned : assigned;
        // Only units above 0 are ordered.
        if (korv::NumericValue(quantity) <= 0)
            continue;
        QString unitsInStock;
        if (AddPODetail(today, QStringLiteral("2"), product[0].toText(), purchaseOrderID,
                        QStringLiteral("Auto Order"), QStringLiteral("0"), QString(), quantity,
                        QStringLiteral("0"),
                        product[2].isNull() ? QStringLiteral("0") : product[2].toText(),
                        unitsInStock))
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
