#include "clsTable.h"

#include "CrLf.h"
#include "DataGuard.h"
#include "FieldValues.h"
#include "NumericText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Due amount of a sale order: sub total + freight + tax rate percent of the sub total, worked
// out exactly and rounded once to cents; an amount beyond the range of money is refused.
korv::Money DueAmount(qint64 orderID, korv::Money subTotal, korv::Money freight,
                      korv::Money taxRate) {
    std::optional<korv::Money> due;
    if (const auto plain = korv::Money::SumWithin(subTotal, freight))
        due = subTotal.PercentOfWithin(taxRate, korv::Money::Rounding::Cents, *plain);
    if (!due)
        throw db::Error(QStringLiteral("The due amount of sale order %1 would be beyond the "
                                       "largest amount of money, so nothing was written")
                            .arg(orderID));
    return *due;
}

using korv::kCrLf;

// The exact sum of an amount, in ten-thousandths, over the rows a query selects: the query
// returns one row holding the sum of round(amount * 10000) as a whole number, Null when it
// summed no rows (as a sum over nothing is). The engine turns a product beyond 64 bits into
// a fraction and refuses a sum beyond them: either is beyond the range of money, and refused.
std::optional<korv::Money> MoneySum(db::Connection& connection, const QString& sql,
                                    const db::Params& params) {
    const auto beyondRange = [] {
        return db::Error(QStringLiteral("The total would be beyond the largest amount of money, "
                                        "so nothing was written"));
    };
    std::optional<db::Recordset> sum;
    try {
        sum = connection.Query(sql, params);
    } catch (const db::Error& error) {
        if (error.description().contains(u"integer overflow"))
            throw beyondRange();
        throw;
    }
    if (sum->IsEmpty() || sum->Field(0).isNull())
        return std::nullopt;
    if (sum->Field(0).kind() != db::Value::Kind::Integer)
        throw beyondRange();
    return korv::Money::FromUnits(sum->Field(0).toInteger());
}

const QString kSubTotalOfOrder = QStringLiteral(
    "SELECT sum(CAST(round(d.UnitPrice * 10000) AS INTEGER) * d.Quantity) "
    "FROM [Sales Order Details] d INNER JOIN [Sales Orders] o ON o.OrderID = d.OrderID "
    "WHERE o.OrderID = ?");
const QString kPaidOfOrder = QStringLiteral(
    "SELECT sum(CAST(round(p.PaidAmount * 10000) AS INTEGER)) "
    "FROM [Payments] p INNER JOIN [Sales Orders] o ON o.OrderID = p.OrderID WHERE p.OrderID = ?");

// An address block: the first column starts it afresh, each other non-Null column adds its
// line, the telephone last as "Tel: " + number; every line ends with CR LF.
QString AddressBlock(const db::Recordset& rows, int firstColumn = 0) {
    QString block;
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const auto& values = rows.Row(row);
        const int phone = rows.FieldCount() - 1;
        for (int column = firstColumn; column <= phone; ++column) {
            if (values[column].isNull())
                continue;
            if (column == firstColumn)
                block.clear();
            block += (column == phone ? QStringLiteral("Tel: ") : QString()) +
                     values[column].toText() + kCrLf;
        }
    }
    return block;
}

} // namespace

void clsTable::UpdateOrderTotalsIn(db::Connection& connection, qint64 orderID) {
    const korv::Money subTotal =
        MoneySum(connection, kSubTotalOfOrder, {orderID}).value_or(korv::Money());
    const korv::Money paid = MoneySum(connection, kPaidOfOrder, {orderID}).value_or(korv::Money());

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
        {DueAmount(orderID, subTotal, freight, taxRate), paid, orderID});
}

void clsTable::UpdateTotalsOfOrdersIn(db::Connection& connection,
                                      std::initializer_list<std::optional<qint64>> orderIDs) {
    std::vector<qint64> done;
    for (const auto& orderID : orderIDs) {
        if (!orderID || std::find(done.begin(), done.end(), *orderID) != done.end())
            continue;
        UpdateOrderTotalsIn(connection, *orderID);
        done.push_back(*orderID);
    }
}

bool clsTable::UpdateOrderTotals(const QString& orderID) {
    return RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        UpdateOrderTotalsIn(*connection, static_cast<qint64>(korv::NumericValue(orderID)));
        transaction.Commit();
    });
}

clsTable::OrderDefaults clsTable::ReadOrderDefaultsIn(db::Connection& connection, bool purchasing) {
    const db::Recordset company = connection.Query(
        purchasing ? QStringLiteral("SELECT POSalesTaxRate, PONotes FROM [Company Info]")
                   : QStringLiteral("SELECT SalesTaxRate, SOPaymentTerms FROM [Company Info]"));
    OrderDefaults defaults;
    // As the reads of single records do: with several rows the last row's values stand.
    for (int row = 0; row < company.RecordCount(); ++row) {
        const auto& values = company.Row(row);
        defaults.found = true;
        if (!values[0].isNull())
            defaults.taxRate = values[0].toMoney();
        if (!values[1].isNull())
            defaults.notes = values[1].toText();
    }
    return defaults;
}

std::optional<clsTable::OrderDefaults> clsTable::ReadSalesDefaults() {
    return ValueGuarded([&] { return ReadOrderDefaultsIn(*Connect(), false); });
}

std::optional<clsTable::OrderDefaults> clsTable::ReadPODefaults() {
    return ValueGuarded([&] { return ReadOrderDefaultsIn(*Connect(), true); });
}

namespace {

bool DefaultsAsText(const std::optional<clsTable::OrderDefaults>& defaults, QString& taxRate,
                    QString& notes) {
    taxRate = defaults && defaults->found ? defaults->taxRate.PlainText() : QStringLiteral("0.00");
    notes = defaults ? defaults->notes : QString();
    return defaults.has_value();
}

} // namespace

bool clsTable::GetSalesDefaults(QString& salesTaxRate, QString& paymentTerms) {
    return DefaultsAsText(ReadSalesDefaults(), salesTaxRate, paymentTerms);
}

bool clsTable::GetPODefaults(QString& poTaxRate, QString& poNotes) {
    return DefaultsAsText(ReadPODefaults(), poTaxRate, poNotes);
}

bool clsTable::GetSOSubTotal(const QString& orderID, QString& subTotal) {
    subTotal = QStringLiteral("0.00 ");
    return RunGuarded([&] {
        const auto sum = MoneySum(*Connect(), kSubTotalOfOrder, {NumberValue(orderID)});
        if (sum)
            subTotal = sum->PlainText();
    });
}

bool clsTable::GetEmployeeFullName(const QString& employeeID, QString& name) {
    name.clear();
    if (korv::NumericValue(employeeID) <= 0)
        return true;
    return RunGuarded([&] {
        const db::Recordset rows = Connect()->Query(
            QStringLiteral("SELECT FirstName, LastName FROM [Employees] WHERE EmployeeID = ?"),
            {NumberValue(employeeID)});
        for (int row = 0; row < rows.RecordCount(); ++row) {
            const auto& values = rows.Row(row);
            name = values[0].toText();
            if (!values[1].isNull())
                name += u' ' + values[1].toText();
        }
    });
}

namespace {

// The head of an order and the name of its employee, read the same way for sale and
// purchase orders.
template <class Read> bool ReadOrderHead(clsTable& data, Read&& read, QString& employeeName) {
    QString employeeID;
    const bool done = RunGuarded([&] { read(employeeID); });
    employeeName.clear();
    return done && data.GetEmployeeFullName(employeeID, employeeName);
}

} // namespace

bool clsTable::GetSaleOrderInfo(const QString& orderID, QString& poNumber,
                                QString& shippingMethodID, QString& freightCharge,
                                QString& salesTaxRate, QString& orderDate, QString& shipDate,
                                QString& employeeName) {
    poNumber.clear();
    return ReadOrderHead(
        *this,
        [&](QString& employeeID) {
            CopyNonNullValues(
                Connect()->Query(QStringLiteral("SELECT PurchaseOrderNumber, ShippingMethodID, "
                                                "FreightCharge, SalesTaxRate, OrderDate, ShipDate, "
                                                "EmployeeID FROM [Sales Orders] WHERE OrderID = ?"),
                                 {NumberValue(orderID)}),
                {&poNumber, &shippingMethodID, &freightCharge, &salesTaxRate, &orderDate, &shipDate,
                 &employeeID});
        },
        employeeName);
}

std::optional<korv::Money> clsTable::SaleOrderTaxRate(qint64 orderID) {
    std::optional<korv::Money> rate;
    RunGuarded([&] {
        const db::Recordset order = Connect()->Query(
            QStringLiteral("SELECT SalesTaxRate FROM [Sales Orders] WHERE OrderID = ?"), {orderID});
        if (!order.IsEmpty())
            rate = order.Field(0).toMoney();
    });
    return rate;
}

std::optional<QString> clsTable::PurchaseOrderDescription(qint64 purchaseOrderID) {
    std::optional<QString> description;
    RunGuarded([&] {
        const db::Recordset order = Connect()->Query(
            QStringLiteral("SELECT PurchaseOrderDescription FROM [Purchase Orders] "
                           "WHERE PurchaseOrderID = ?"),
            {purchaseOrderID});
        if (!order.IsEmpty())
            description = order.Field(0).toText();
    });
    return description;
}

bool clsTable::GetCustomerShipInfo(const QString& customerID, QString& name,
                                   QString& billingAddress, QString& city, QString& stateOrProvince,
                                   QString& postalCode, QString& country, QString& phoneNumber) {
    for (QString* output :
         {&name, &billingAddress, &city, &stateOrProvince, &postalCode, &country, &phoneNumber})
        output->clear();
    return RunGuarded([&] {
        const db::Recordset rows = Connect()->Query(
            QStringLiteral(
                "SELECT BillingAddress, City, StateOrProvince, PostalCode, Country, "
                "PhoneNumber, FirstName, LastName FROM [Customers] WHERE CustomerID = ?"),
            {NumberValue(customerID)});
        CopyNonNullValues(
            rows, {&billingAddress, &city, &stateOrProvince, &postalCode, &country, &phoneNumber});
        for (int row = 0; row < rows.RecordCount(); ++row) {
            const auto& values = rows.Row(row);
            name = values[6].toText();
            if (!values[7].isNull())
                name += u' ' + values[7].toText();
        }
    });
}

clsTable::OrderAmounts clsTable::ReadOrderAmountsIn(db::Connection& connection, qint64 orderID) {
    const db::Recordset order = connection.Query(
        QStringLiteral("SELECT DueAmount, PaidAmount FROM [Sales Orders] WHERE OrderID = ?"),
        {orderID});
    OrderAmounts amounts;
    if (order.IsEmpty())
        return amounts;
    amounts.found = true;
    amounts.dueAmount = order.Field(0).isNull() ? korv::Money() : order.Field(0).toMoney();
    amounts.paidAmount = order.Field(1).isNull() ? korv::Money() : order.Field(1).toMoney();
    return amounts;
}

std::optional<clsTable::OrderAmounts> clsTable::ReadOrderAmounts(qint64 orderID) {
    return ValueGuarded([&] { return ReadOrderAmountsIn(*Connect(), orderID); });
}

bool clsTable::GetOrderAmounts(const QString& orderID, QString& dueAmount, QString& paidAmount) {
    dueAmount = QStringLiteral("0.00");
    paidAmount = QStringLiteral("0.00");
    const std::optional<OrderAmounts> amounts = ReadOrderAmounts(IdOf(orderID));
    if (amounts && amounts->found) {
        dueAmount = amounts->dueAmount.PlainText();
        paidAmount = amounts->paidAmount.PlainText();
    }
    return amounts.has_value();
}

std::optional<QString> clsTable::ReadSaleOrderPONumber(qint64 orderID) {
    std::optional<QString> poNumber;
    RunGuarded([&] {
        const db::Recordset order = Connect()->Query(
            QStringLiteral("SELECT PurchaseOrderNumber FROM [Sales Orders] WHERE OrderID = ?"),
            {orderID});
        poNumber = order.IsEmpty() ? QString() : order.Field(0).toText();
    });
    return poNumber;
}

bool clsTable::GetSOTotalPaid(const QString& orderID, QString& totalPaid) {
    totalPaid = QStringLiteral("0.00 ");
    return RunGuarded([&] {
        const auto sum = MoneySum(*Connect(), kPaidOfOrder, {NumberValue(orderID)});
        if (sum)
            totalPaid = sum->PlainText();
    });
}

std::optional<clsTable::NameAndAddress> clsTable::ReadSupplierInfo(qint64 supplierID) {
    std::optional<NameAndAddress> supplier;
    RunGuarded([&] {
        const db::Recordset rows = Connect()->Query(
            QStringLiteral("SELECT SupplierName, Address, City, StateOrProvince, PostalCode, "
                           "Country, PhoneNumber FROM Suppliers WHERE SupplierID = ?"),
            {supplierID});
        supplier.emplace();
        CopyNonNullValues(rows, {&supplier->name});
        supplier->address = AddressBlock(rows, 1);
    });
    return supplier;
}

bool clsTable::GetSupplierInfo(const QString& supplierID, QString& supplierName,
                               QString& addressBlock) {
    const auto supplier = ReadSupplierInfo(IdOf(supplierID));
    supplierName = supplier ? supplier->name : QString();
    addressBlock = supplier ? supplier->address : QString();
    return supplier.has_value();
}

bool clsTable::GetPurchaseOrderInfo(const QString& purchaseOrderID, QString& description,
                                    QString& poFreightCharge, QString& poTaxRate,
                                    QString& orderDate, QString& requiredDate, QString& filledDate,
                                    QString& employeeName) {
    description.clear();
    return ReadOrderHead(
        *this,
        [&](QString& employeeID) {
            CopyNonNullValues(
                Connect()->Query(QStringLiteral("SELECT PurchaseOrderDescription, POFreightCharge, "
                                                "POSalesTaxRate, OrderDate, RequiredDate, "
                                                "FilledDate, EmployeeID FROM [Purchase Orders] "
                                                "WHERE PurchaseOrderID = ?"),
                                 {NumberValue(purchaseOrderID)}),
                {&description, &poFreightCharge, &poTaxRate, &orderDate, &requiredDate, &filledDate,
                 &employeeID});
        },
        employeeName);
}

bool clsTable::GetCompanyInfo(QString& companyName, QString& address, QString& city,
                              QString& stateOrProvince, QString& postalCode, QString& country,
                              QString& phoneNumber, QString& faxNumber) {
    return RunGuarded([&] {
        CopyNonNullValues(Connect()->Query(QStringLiteral(
                              "SELECT CompanyName, Address, City, StateOrProvince, PostalCode, "
                              "Country, PhoneNumber, FaxNumber FROM [Company Info]")),
                          {&companyName, &address, &city, &stateOrProvince, &postalCode, &country,
                           &phoneNumber, &faxNumber});
    });
}

bool clsTable::GetCompanyAddress(QString& block) {
    block.clear();
    return RunGuarded([&] {
        block = AddressBlock(Connect()->Query(
            QStringLiteral("SELECT CompanyName, Address, City, StateOrProvince, PostalCode, "
                           "Country, PhoneNumber FROM [Company Info]")));
    });
}
