/*
 * Handles the sales side of the table: customer and product look-ups, and the writes for sale
 * lines, returns and deleted lines. Text adapters such as AddSaleDetail and DeleteSaleDetail turn
 * the dialog's strings into typed values and call the typed commands (AddSaleLine,
 * ReturnSaleUnits, DeleteSaleLine). Each typed command runs its ...In step through CommitFigure,
 * which opens its own connection and transaction. Each step first checks that the stored line and
 * product are as the caller loaded them. It then writes the detail row, changes the units in
 * stock, posts to the stock ledger and recomputes the order totals, in that order. The look-ups
 * all read one product row through ProductRowIn and copy only its non-null columns into the
 * caller's values.
 */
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

// The one "Sold" posting of a sale-line write: order and line 0, so that a product's sales at
// one cost add up in one row.
clsTable::Posting SoldPosting(qint64 productID, korv::Money cost, qint64 units) {
    // Units are signed. WriteSaleLineIn passes minus the quantity sold, so a sale of 5 posts -5,
    // while DeleteSaleLineIn passes the stored quantity back as a positive count.
    clsTable::Posting posting;
    posting.productID = productID;
    posting.cost = cost;
    posting.units = units;
    posting.sourceTypeID = 4;
    return posting;
}

// The quantity of a sale: a whole number of units above 0, never rounded from a fraction.
db::Error NoWholeUnits(const QString& quantity) {
    return db::Error(
        QStringLiteral("'%1' is not a whole number of units above 0, so nothing was sold")
            .arg(quantity));
}

qint64 SaleQuantityOf(const QString& text) {
    const qint64 quantity = WholeOf(text);
    // Both tests are needed. "3" reads as 3 and as 3.0, so it passes; "0" and "-2" fail the first
    // test, and "2.5" fails the second because its numeric value differs from any whole count
    // WholeOf makes of it.
    if (quantity <= 0 || korv::NumericValue(text) != static_cast<double>(quantity))
        throw NoWholeUnits(text.trimmed());
    return quantity;
}

// One command's step in its own transaction, its figure (the product's units in stock
// afterwards) handed back; none after the error box.
template <class Connect, class Step>
std::optional<qint64> CommitFigure(Connect&& connect, Step&& step) {
    // Commit is reached only after the step returns, so a step that throws part-way never commits
    // any of its writes. The connection is opened anew for every call.
    return ValueGuarded([&]() -> qint64 {
        auto connection = connect();
        db::Transaction transaction(*connection);
        const qint64 figure = step(*connection);
        transaction.Commit();
        return figure;
    });
}

// What a text adapter hands back of a typed command: done, with the figure as its text.
bool TakeFigure(const std::optional<qint64>& figure, QString& text) {
    // On none the text is left as the caller passed it, so a failed command does not overwrite the
    // dialog's figure.
    if (figure)
        text = QString::number(*figure);
    return figure.has_value();
}

} // namespace

namespace {

// A customer's address block and name; none when the customer does not exist.
std::optional<clsTable::NameAndAddress> CustomerAddressIn(db::Connection& connection,
                                                          qint64 customerID) {
    // The columns are read by position: the first five make the address block and the last two the
    // name, so the SELECT order must stay as written.
    const db::Recordset rows = connection.Query(
        QStringLiteral("SELECT BillingAddress, City, StateOrProvince, PostalCode, Country, "
                       "FirstName, LastName FROM [Customers] WHERE CustomerID = ?"),
        {customerID});
    if (rows.IsEmpty())
        return std::nullopt;
    clsTable::NameAndAddress customer;
    // Every returned row is appended. Each non-null address column becomes a line of its own: a
    // leading space, the text, then kCrLf, so a City of "Oslo" adds " Oslo" plus kCrLf.
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const auto& values = rows.Row(row);
        for (int column = 0; column < 5; ++column)
            if (!values[column].isNull())
                customer.address += u' ' + values[column].toText() + kCrLf;
        customer.name += FullName(values[5], values[6]);
    }
    return customer;
}

} // namespace

std::optional<clsTable::NameAndAddress> clsTable::ReadCustomerAddress(qint64 customerID) {
    return RecordGuarded([&] { return CustomerAddressIn(*Connect(), customerID); });
}

bool clsTable::GetCustomerAddress(const QString& customerID, QString& address, QString& name) {
    // The outputs are cleared first, so a missing customer or a failed read leaves them empty
    // rather than holding the previous customer's block.
    address.clear();
    name.clear();
    return RunGuarded([&] {
        if (const auto customer = CustomerAddressIn(*Connect(), IdOf(customerID))) {
            address = customer->address;
            name = customer->name;
        }
    });
}

bool clsTable::FindProductBySerial(const QString& serial, QString& result) {
    // The result depends only on this flag, which stays false on any error, so a failed query
    // reads as not found. LIMIT 2 is enough to tell one match from many; the serial is trimmed
    // before it is compared.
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
    // The outputs are written only when exactly one product has the serial, and then only from its
    // non-null columns; otherwise they keep what the caller passed.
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

bool clsTable::SerialNamesProduct(const QString& serial, const QString& productID) {
    // A blank serial names nothing to check, so it is accepted without a query.
    if (serial.trimmed().isEmpty())
        return true;
    bool names = true;
    // The answer starts as true, so a failed read does not block the caller. When the product's
    // own stored serial equals the text as typed, it is accepted at once. Otherwise the trimmed
    // serial must match exactly one product, and that product must be this one: a serial held by
    // products 7 and 9 gives two rows and answers false for both.
    RunGuarded([&] {
        auto connection = Connect();
        const qint64 key = IdOf(productID);
        const db::Recordset own = connection->Query(
            QStringLiteral("SELECT SerialNumber FROM Products WHERE ProductID = ?"), {key});
        // A product gone is for the command itself to refuse, in its own words.
        if (own.IsEmpty() || own.Text(0) == serial)
            return;
        const db::Recordset found = connection->Query(
            QStringLiteral("SELECT ProductID FROM Products WHERE SerialNumber = ? LIMIT 2"),
            {serial.trimmed()});
        names = found.RecordCount() == 1 && found.Field(0).toInteger() == key;
    });
    return names;
}

namespace {

// A product's row as the look-ups read it; a column the product has none of is none.
struct ProductRow {
    std::optional<korv::Money> cost;
    std::optional<korv::Money> unitPrice;
    std::optional<qint64> unitsOnOrder;
    std::optional<qint64> unitsToReorder;
    std::optional<qint64> unitsInStock;
    std::optional<QString> productName;
    std::optional<korv::Money> markup;
};

// The one read of a product's look-up figures; none when the product does not exist.
std::optional<ProductRow> ProductRowIn(db::Connection& connection, qint64 productID) {
    const db::Recordset product = connection.Query(
        QStringLiteral("SELECT Cost, UnitPrice, UnitsOnOrder, UnitsToReorder, UnitsInStock, "
                       "ProductName, Markup FROM Products WHERE ProductID = ?"),
        {productID});
    if (product.IsEmpty())
        return std::nullopt;
    // Both lambdas read by column index, so their arguments must follow the SELECT order: Cost 0,
    // UnitPrice 1, UnitsOnOrder 2, UnitsToReorder 3, UnitsInStock 4, ProductName 5, Markup 6.
    const auto money = [&](int column) { return OptionalMoney(product.Field(column)); };
    const auto count = [&](int column) { return OptionalWhole(product.Field(column)); };
    return ProductRow{
        money(0), money(1), count(2), count(3), count(4), OptionalText(product.Field(5)), money(6)};
}

} // namespace

bool clsTable::GetProductPrices(const QString& productID, QString& cost, QString& unitPrice,
                                QString& unitsInStock, QString& productName) {
    // Only columns that hold a value overwrite the outputs. A product that does not exist leaves
    // every output as the caller passed it, without raising an error.
    return RunGuarded([&] {
        const auto product = ProductRowIn(*Connect(), IdOf(productID));
        if (!product)
            return;
        CopyIfAny(product->cost, cost);
        CopyIfAny(product->unitPrice, unitPrice);
        CopyIfAny(product->unitsInStock, unitsInStock);
        CopyIfAny(product->productName, productName);
    });
}

std::optional<clsTable::ProductPrices> clsTable::ProductPricesOf(qint64 productID) {
    return RecordGuarded([&]() -> std::optional<ProductPrices> {
        const auto product = ProductRowIn(*Connect(), productID);
        if (!product)
            return std::nullopt;
        // Null columns become a default Money, 0 units or an empty name, so the caller cannot tell
        // a null from a zero here; ProductOrderFiguresOf keeps them optional for that reason.
        return ProductPrices{
            product->cost.value_or(korv::Money()), product->unitPrice.value_or(korv::Money()),
            product->unitsInStock.value_or(0), product->productName.value_or(QString())};
    });
}

std::optional<clsTable::ProductCount> clsTable::ProductCountOf(qint64 productID) {
    return RecordGuarded([&]() -> std::optional<ProductCount> {
        const auto product = ProductRowIn(*Connect(), productID);
        if (!product)
            return std::nullopt;
        return ProductCount{product->unitsInStock.value_or(0),
                            product->productName.value_or(QString())};
    });
}

std::optional<clsTable::ProductOrderFigures> clsTable::ProductOrderFiguresOf(qint64 productID) {
    return RecordGuarded([&]() -> std::optional<ProductOrderFigures> {
        const auto product = ProductRowIn(*Connect(), productID);
        if (!product)
            return std::nullopt;
        // Cost and counts stay optional, unlike in ProductPricesOf; only the name falls back to
        // empty.
        return ProductOrderFigures{product->cost, product->unitsOnOrder, product->unitsToReorder,
                                   product->unitsInStock, product->productName.value_or(QString())};
    });
}

bool clsTable::GetProductOrderInfo(const QString& productID, QString& cost, QString& unitsOnOrder,
                                   QString& unitsToReorder, QString& unitsInStock,
                                   QString& productName, QString& markup) {
    return RunGuarded([&] {
        const auto product = ProductRowIn(*Connect(), IdOf(productID));
        if (!product)
            return;
        CopyIfAny(product->cost, cost);
        CopyIfAny(product->unitsOnOrder, unitsOnOrder);
        CopyIfAny(product->unitsInStock, unitsInStock);
        CopyIfAny(product->productName, productName);
        CopyIfAny(product->unitsToReorder, unitsToReorder);
        CopyIfAny(product->markup, markup);
    });
}

// A sale at the product's own cost and list price, without discount.
bool clsTable::SellProduct(const QString& orderID, const QString& productID,
                           const QString& quantityText) {
    const auto figure = CommitFigure(
        [this] { return Connect(); },
        [&](db::Connection& c) {
            // The quantity is checked before anything is read. The order check, the product read
            // and the write all run in the same transaction, so the cost and price written are the
            // ones stored at the time of the write. The units-in-stock figure is dropped; only
            // success is reported.
            const qint64 quantity = SaleQuantityOf(quantityText);
            RequireSaleOrder(c, orderID);
            const ProductFigures product = ReadExistingProduct(c, productID);
            return WriteSaleLineIn(c, {IdOf(orderID), IdOf(productID), quantity, product.cost,
                                       korv::Money(), product.unitPrice});
        });
    return figure.has_value();
}

bool clsTable::AddSaleDetail(const QString& orderID, const QString& productID,
                             const QString& quantityText, const QString& cost,
                             const QString& discount, const QString& unitPrice,
                             QString& unitsInStock) {
    const auto figure = CommitFigure(
        [this] { return Connect(); },
        [&](db::Connection& c) {
            // AddSaleLineIn checks the quantity again, but SaleQuantityOf has already refused
            // fractions here, which the typed path cannot receive.
            return AddSaleLineIn(c, {IdOf(orderID), IdOf(productID), SaleQuantityOf(quantityText),
                                     AmountOf(cost), AmountOf(discount), AmountOf(unitPrice)});
        });
    return TakeFigure(figure, unitsInStock);
}

std::optional<qint64> clsTable::AddSaleLine(const SaleLineValues& line) {
    return CommitFigure([this] { return Connect(); },
                        [&](db::Connection& c) { return AddSaleLineIn(c, line); });
}

qint64 clsTable::AddSaleLineIn(db::Connection& connection, const SaleLineValues& line) {
    // The order and the product are checked before any write, so a refused line leaves the stock,
    // the ledger and the totals untouched.
    if (line.quantity <= 0)
        throw NoWholeUnits(QString::number(line.quantity));
    RequireSaleOrder(connection, QString::number(line.orderID));
    ReadExistingProduct(connection, QString::number(line.productID));
    return WriteSaleLineIn(connection, line);
}

qint64 clsTable::WriteSaleLineIn(db::Connection& connection, const SaleLineValues& line) {
    // The totals are recomputed last, after the detail row is inserted, so they include the new
    // line. A sale of 5 inserts the row, lowers the units in stock by 5, posts -5 at the line's
    // cost, then updates the order.
    connection.Execute(
        QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, "
                       "Quantity, Cost, Discount, UnitPrice) "
                       "VALUES(?, ?, ?, ?, ?, ?)"),
        {line.orderID, line.productID, line.quantity, line.cost, line.discount, line.unitPrice});
    const qint64 figure = ChangeUnitsInStockIn(connection, line.productID, -line.quantity);
    PostStockIn(connection, SoldPosting(line.productID, line.cost, -line.quantity));
    UpdateOrderTotalsIn(connection, line.orderID);
    return figure;
}

std::optional<qint64> clsTable::ReturnSaleUnits(const SaleLineReturn& line) {
    return CommitFigure([this] { return Connect(); },
                        [&](db::Connection& c) { return ReturnSaleUnitsIn(c, line); });
}

// The units come back at the line's stored cost; its other amounts stay as stored.
qint64 clsTable::ReturnSaleUnitsIn(db::Connection& connection, const SaleLineReturn& line) {
    const QString lineID = QString::number(line.orderDetailID);
    // The line must still have the order, product and quantity the caller loaded, so a line
    // another computer changed in the meantime is refused before anything is written.
    const StoredSaleLine stored = ReadStoredSaleLine(connection, lineID);
    RequireUnchangedSaleLine(stored.orderID == line.orderID && stored.productID == line.productID &&
                                 stored.quantity == line.quantityBefore,
                             lineID);
    if (line.unitsReturned <= 0)
        throw db::Error(QStringLiteral("The quantity to return on the sale order line with Order "
                                       "Detail ID %1 must be above 0, so nothing was returned")
                            .arg(lineID));
    // A return takes back at most what the line holds now.
    if (line.unitsReturned > stored.quantity)
        throw db::Error(QStringLiteral("The sale order line with Order Detail ID %1 holds "
                                       "only %2, so nothing was returned")
                            .arg(lineID)
                            .arg(stored.quantity));
    ReadExistingProduct(connection, QString::number(stored.productID));
    connection.Execute(
        QStringLiteral("UPDATE [Sales Order Details] SET Quantity = ? WHERE OrderDetailID = ?"),
        {stored.quantity - line.unitsReturned, line.orderDetailID});
    const qint64 figure = ChangeUnitsInStockIn(connection, stored.productID, line.unitsReturned);
    // Unlike a sale, a return's posting carries its order and line and source type
    // kCustomerReturn. Returning 2 from a stored quantity of 5 sets the line to 3, adds 2 to the
    // units in stock and posts +2 at the stored cost.
    Posting posting = SoldPosting(stored.productID, stored.cost, line.unitsReturned);
    posting.sourceTypeID = kCustomerReturn;
    posting.orderID = stored.orderID;
    posting.orderDetailID = line.orderDetailID;
    PostStockIn(connection, posting);
    UpdateOrderTotalsIn(connection, stored.orderID);
    return figure;
}

// The units go back at the line's stored cost, which the dialog shows only to the cent.
bool clsTable::DeleteSaleDetail(const QString& orderDetailID, const QString& productID,
                                const QString& /*cost*/, const QString& quantity,
                                QString& unitsInStock) {
    // The quantity must match the stored line, or DeleteSaleLineIn refuses the delete; the cost
    // text is ignored.
    return TakeFigure(DeleteSaleLine(IdOf(orderDetailID), IdOf(productID), WholeOf(quantity)),
                      unitsInStock);
}

std::optional<qint64> clsTable::DeleteSaleLine(qint64 orderDetailID, qint64 productID,
                                               qint64 quantity) {
    return CommitFigure(
        [this] { return Connect(); },
        [&](db::Connection& c) { return DeleteSaleLineIn(c, orderDetailID, productID, quantity); });
}

qint64 clsTable::DeleteSaleLineIn(db::Connection& connection, qint64 orderDetailID,
                                  qint64 productID, qint64 quantity) {
    const QString lineID = QString::number(orderDetailID);
    // The line must still hold the product and quantity the dialog loaded before it is deleted.
    const StoredSaleLine stored = ReadStoredSaleLine(connection, lineID);
    RequireUnchangedSaleLine(stored.productID == productID && stored.quantity == quantity, lineID);
    ReadExistingProduct(connection, QString::number(productID));
    connection.Execute(QStringLiteral("DELETE FROM [Sales Order Details] WHERE OrderDetailID = ?"),
                       {orderDetailID});
    const qint64 figure = ChangeUnitsInStockIn(connection, stored.productID, stored.quantity);
    // The positive posting at the stored cost offsets the negative Sold posting the sale made at
    // that same cost.
    PostStockIn(connection, SoldPosting(stored.productID, stored.cost, stored.quantity));
    UpdateOrderTotalsIn(connection, stored.orderID);
    return figure;
}

bool clsTable::SetUnitsInStock(const QString& productID, const QString& unitsInStock) {
    return RunGuarded([&] {
        auto connection = Connect();
        // The product is read inside the same transaction as the update, before the count is
        // written.
        db::Transaction transaction(*connection);
        ReadExistingProduct(*connection, productID);
        connection->Execute(
            QStringLiteral("UPDATE [Products] SET UnitsInStock = ? WHERE ProductID = ?"),
            {WholeOf(unitsInStock), IdOf(productID)});
        transaction.Commit();
    });
}

bool clsTable::GetSalesMarkup(QString& markup) {
    // Preset so that the markup stays "0.00" when the read copies nothing into it.
    markup = QStringLiteral("0.00");
    return RunGuarded([&] {
        CopyNonNullValues(
            Connect()->Query(QStringLiteral("SELECT SalesMarkup FROM [Company Info]")), {&markup});
    });
}
