#include "clsTable.h"

#include "DataGuard.h"
#include "NumericText.h"

namespace {

// Due amount of a sale order: sub total + freight + tax rate percent of the sub total, worked
// out exactly and rounded once to cents, halves away from zero.
korv::Money DueAmount(korv::Money subTotal, korv::Money freight, korv::Money taxRate) {
    // In ten-thousandths times 100 * 10000, the tax (rate * sub total / 100) is a whole number.
    constexpr __int128 percentScale = 100 * korv::Money::kScale;
    const __int128 exact =
        (static_cast<__int128>(subTotal.Units()) + freight.Units()) * percentScale +
        static_cast<__int128>(taxRate.Units()) * subTotal.Units();
    constexpr __int128 perCent = percentScale * (korv::Money::kScale / 100);
    const __int128 cents =
        exact >= 0 ? (exact + perCent / 2) / perCent : (exact - perCent / 2) / perCent;
    return korv::Money::FromUnits(static_cast<qint64>(cents * (korv::Money::kScale / 100)));
}

} // namespace

void clsTable::UpdateOrderTotalsIn(db::Connection& connection, qint64 orderID) {
    korv::Money subTotal;
    const db::Recordset lines = connection.Query(
        QStringLiteral("SELECT UnitPrice, Quantity FROM [Sales Order Details] WHERE OrderID = ?"),
        {orderID});
    for (int row = 0; row < lines.RecordCount(); ++row)
        subTotal += lines.Row(row).at(0).toMoney() * lines.Row(row).at(1).toInteger();

    korv::Money paid;
    const db::Recordset payments = connection.Query(
        QStringLiteral("SELECT PaidAmount FROM [Payments] WHERE OrderID = ?"), {orderID});
    for (int row = 0; row < payments.RecordCount(); ++row)
        paid += payments.Row(row).at(0).toMoney();

    korv::Money freight, taxRate;
    const db::Recordset order = connection.Query(
        QStringLiteral("SELECT FreightCharge, SalesTaxRate FROM [Sales Orders] WHERE OrderID = ?"),
        {orderID});
    if (!order.IsEmpty()) {
        freight = order.Field(0).toMoney();
        taxRate = order.Field(1).toMoney();
    }
    connection.Execute(
        QStringLiteral("UPDATE [Sales Orders] SET DueAmount = ?, PaidAmount = ? WHERE OrderID = ?"),
        {DueAmount(subTotal, freight, taxRate), paid, orderID});
}

bool clsTable::UpdateOrderTotals(const QString& orderID) {
    return RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        UpdateOrderTotalsIn(*connection, static_cast<qint64>(korv::NumericValue(orderID)));
        transaction.Commit();
    });
}

void clsTable::DeleteProductStockIn(db::Connection& connection, qint64 productID) {
    connection.Execute(QStringLiteral("DELETE FROM [Stock] WHERE ProductID = ?"), {productID});
}

bool clsTable::DeleteProductStock(const QString& productID) {
    return RunGuarded([&] {
        DeleteProductStockIn(*Connect(), static_cast<qint64>(korv::NumericValue(productID)));
    });
}
