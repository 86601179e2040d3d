#include "clsTable.h"

#include "CrLf.h"
#include "DataGuard.h"
#include "FieldValues.h"
#include "NumericText.h"
#include "StoredLines.h"

namespace {

using korv::kCrLf;

// The ledger's source type of a customer return.
constexpr qint32 kCustomerReturn = 3;

// A person's name as the lists show it: first name, then a blank and the last name.
QString FullName(const db::Value& first, const db::Value& last) {
    QString name = first.toText();
    if (!last.isNull())
        name += u' ' + last.toText();
    return name;
}

// The one "Sold" posting of a sale-line write: order and line 0, so that a product's sales at
// one cost add up in one row.
clsTable::Posting SoldPosting(qint64 productID, korv::Money cost, qint64 units) {
    clsTable::Posting posting;
    posting.productID = productID;
    posting.cost = cost;
    posting.units = units;
    posting.sourceTypeID = 4;
    return posting;
}

} // namespace

std::optional<clsTable::NameAndAddress> clsTable::ReadCustomerAddress(qint64 customerID) {
    std::optional<NameAndAddress> customer;
    RunGuarded([&] {
        const db::Recordset rows = Connect()->Query(
            QStringLiteral("SELECT BillingAddress, City, StateOrProvince, PostalCode, Country, "
                           "FirstName, LastName FROM [Customers] WHERE CustomerID = ?"),
            {customerID});
        customer.emplace();
        for (int row = 0; row < rows.RecordCount(); ++row) {
            const auto& values = rows.Row(row);
            for (int column = 0; column < 5; ++column)
                if (!values[column].isNull())
                    customer->address += u' ' + values[column].toText() + kCrLf;
            customer->name += FullName(values[5], values[6]);
        }
    });
    return customer;
}

bool clsTable::GetCustomerAddress(const QString& customerID, QString& address, QString& name) {
    const auto customer = ReadCustomerAddress(IdOf(customerID));
    address = customer ? customer->address : QString();
    name = customer ? customer->name : QString();
    return customer.has_value();
}

bool clsTable::FindProductBySerial(const QString& serial, QString& result) {
    bool found = false;
    RunGuarded([&] {
        const db::Recordset rows = Connect()->Query(
            QStringLiteral("SELECT ProductID FROM Products WHERE SerialNumber = ? LIMIT 2"),
            {serial.trimmed()});
        if (rows.RecordCount() >= 2) {
            result = QStringLiteral("Multiple records.");
        } else if (rows.RecordCount() == 1) {
            result = rows.Text(0);
            found = true;
        } else {
            result = QStringLiteral("No records.");
        }
    });
    return found;
}

bool clsTable::GetProductBySerial(const QString& serial, QString& productID, QString& unitsInStock,
                                  QString& productName) {
    bool found = false;
    RunGuarded([&] {
        const db::Recordset rows =
            Connect()->Query(QStringLiteral("SELECT ProductID, UnitsInStock, ProductName FROM "
                                            "Products WHERE SerialNumber = ? LIMIT 2"),
                             {serial.trimmed()});
        if (rows.RecordCount() != 1)
            return;
        CopyNonNullValues(rows, {&productID, &unitsInStock, &productName});
        found = true;
    });
    return found;
}

bool clsTable::GetProductSerial(const QString& productID, QString& serial) {
    return RunGuarded([&] {
        CopyNonNullValues(
            Connect()->Query(
                QStringLiteral("SELECT SerialNumber FROM Products WHERE ProductID = ?"),
                {NumberValue(productID)}),
            {&serial});
    });
}

bool clsTable::GetProductPrices(const QString& productID, QString& cost, QString& unitPrice,
                                QString& unitsInStock, QString& productName) {
    return RunGuarded([&] {
        CopyNonNullValues(Connect()->Query(QStringLiteral("SELECT Cost, UnitPrice, UnitsInStock, "
                                                          "ProductName FROM Products WHERE "
                                                          "ProductID = ?"),
                                           {NumberValue(productID)}),
                          {&cost, &unitPrice, &unitsInStock, &productName});
    });
}

bool clsTable::GetProductOrderInfo(const QString& productID, QString& cost, QString& unitsOnOrder,
                                   QString& unitsToReorder, QString& unitsInStock,
                                   QString& productName, QString& markup) {
    return RunGuarded([&] {
        CopyNonNullValues(
            Connect()->Query(QStringLiteral("SELECT Cost, UnitsOnOrder, UnitsInStock, ProductName, "
                                            "UnitsToReorder, Markup FROM Products WHERE "
                                            "ProductID = ?"),
                             {NumberValue(productID)}),
            {&cost, &unitsOnOrder, &unitsInStock, &productName, &unitsToReorder, &markup});
    });
}

bool clsTable::SellProduct(const QString& orderID, const QString& productID,
                           const QString& quantity) {
    return RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        RequireSaleOrder(*connection, orderID);
        const ProductFigures product = ReadExistingProduct(*connection, productID);
        connection->Execute(
            QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, "
                           "Quantity, Cost, Discount, UnitPrice) "
                           "VALUES(?, ?, ?, ?, 0, ?)"),
            {IdOf(orderID), IdOf(productID), WholeOf(quantity), product.cost, product.unitPrice});
        ChangeUnitsInStockIn(*connection, IdOf(productID), -WholeOf(quantity));
        PostStockIn(*connection, SoldPosting(IdOf(productID), product.cost, -WholeOf(quantity)));
        UpdateOrderTotalsIn(*connection, IdOf(orderID));
        transaction.Commit();
    });
}

bool clsTable::AddSaleDetail(const QString& orderID, const QString& productID,
                             const QString& quantity, const QString& cost, const QString& discount,
                             const QString& unitPrice, QString& unitsInStock) {
    qint64 figure = 0;
    const bool done = RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        RequireSaleOrder(*connection, orderID);
        ReadExistingProduct(*connection, productID);
        connection->Execute(QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, "
                                           "Quantity, Cost, Discount, UnitPrice) "
                                           "VALUES(?, ?, ?, ?, ?, ?)"),
                            {IdOf(orderID), IdOf(productID), WholeOf(quantity), AmountOf(cost),
                             AmountOf(discount), AmountOf(unitPrice)});
        figure = ChangeUnitsInStockIn(*connection, IdOf(productID), -WholeOf(quantity));
        PostStockIn(*connection, SoldPosting(IdOf(productID), AmountOf(cost), -WholeOf(quantity)));
        UpdateOrderTotalsIn(*connection, IdOf(orderID));
        transaction.Commit();
    });
    if (done)
        unitsInStock = QString::number(figure);
    return done;
}

bool clsTable::UpdateSaleDetail(const QString& orderDetailID, const QString& orderID,
                                const QString& productID, const QString& oldQuantity,
                                const QString& newQuantity, const QString& cost,
                                const QString& discount, const QString& unitPrice,
                                QString& unitsInStock, qint32 sourceTypeID) {
    qint64 figure = 0;
    const bool done = RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        const StoredSaleLine stored = ReadStoredSaleLine(*connection, orderDetailID);
        RequireUnchangedSaleLine(stored.orderID == IdOf(orderID) &&
                                     stored.productID == IdOf(productID) &&
                                     stored.quantity == WholeOf(oldQuantity),
                                 orderDetailID);
        // A return takes back at most what the line holds now.
        if (sourceTypeID == kCustomerReturn && WholeOf(newQuantity) < 0)
            throw db::Error(QStringLiteral("The sale order line with Order Detail ID %1 holds "
                                           "only %2, so nothing was returned")
                                .arg(orderDetailID.trimmed())
                                .arg(stored.quantity));
        ReadExistingProduct(*connection, productID);
        const qint64 change = WholeOf(newQuantity) - stored.quantity;
        // The dialogs show the amounts to the cent: one left as shown keeps its stored value.
        const korv::Money keptCost = AmountKeeping(stored.cost, cost);
        connection->Execute(QStringLiteral("UPDATE [Sales Order Details] SET OrderID = ?, "
                                           "ProductID = ?, Quantity = ?, Cost = ?, Discount = ?, "
                                           "UnitPrice = ? WHERE OrderDetailID = ?"),
                            {stored.orderID, stored.productID, WholeOf(newQuantity), keptCost,
                             AmountKeeping(stored.discount, discount),
                             AmountKeeping(stored.unitPrice, unitPrice),
                             NumberValue(orderDetailID)});
        figure = ChangeUnitsInStockIn(*connection, stored.productID, -change);
        Posting posting = SoldPosting(stored.productID, keptCost, -change);
        posting.sourceTypeID = sourceTypeID;
        if (sourceTypeID == kCustomerReturn) {
            posting.orderID = stored.orderID;
            posting.orderDetailID = IdOf(orderDetailID);
        }
        PostStockIn(*connection, posting);
        UpdateOrderTotalsIn(*connection, stored.orderID);
        transaction.Commit();
    });
    if (done)
        unitsInStock = QString::number(figure);
    return done;
}

// The units go back at the line's stored cost, which the dialog shows only to the cent.
bool clsTable::DeleteSaleDetail(const QString& orderDetailID, const QString& productID,
                                const QString& /*cost*/, const QString& quantity,
                                QString& unitsInStock) {
    qint64 figure = 0;
    const bool done = RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        const StoredSaleLine stored = ReadStoredSaleLine(*connection, orderDetailID);
        RequireUnchangedSaleLine(stored.productID == IdOf(productID) &&
                                     stored.quantity == WholeOf(quantity),
                                 orderDetailID);
        ReadExistingProduct(*connection, productID);
        connection->Execute(
            QStringLiteral("DELETE FROM [Sales Order Details] WHERE OrderDetailID = ?"),
            {NumberValue(orderDetailID)});
        figure = ChangeUnitsInStockIn(*connection, stored.productID, stored.quantity);
        PostStockIn(*connection, SoldPosting(stored.productID, stored.cost, stored.quantity));
        UpdateOrderTotalsIn(*connection, stored.orderID);
        transaction.Commit();
    });
    if (done)
        unitsInStock = QString::number(figure);
    return done;
}

bool clsTable::SetUnitsInStock(const QString& productID, const QString& change) {
    return RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        ReadExistingProduct(*connection, productID);
        ChangeUnitsInStockIn(*connection, IdOf(productID), WholeOf(change));
        transaction.Commit();
    });
}

bool clsTable::GetSalesMarkup(QString& markup) {
    markup = QStringLiteral("0.00");
    return RunGuarded([&] {
        CopyNonNullValues(
            Connect()->Query(QStringLiteral("SELECT SalesMarkup FROM [Company Info]")), {&markup});
    });
}
