/*
 * Reads and writes the money figures and head fields of sale and purchase orders, together with
 * company, customer, supplier and employee details, for clsTable. Each query runs in a helper that
 * takes a db::Connection. The typed readers wrap it in RecordGuarded and return an optional, while
 * the Get... twins wrap the same helper in RunGuarded, preset their QString outputs and return a
 * bool. Order totals are rebuilt by summing line amounts and payments in SQL, then adding freight
 * and tax through korv::OrderMoney, then writing DueAmount and PaidAmount back. Money that
 * overflows at any step throws db::Error, with a message that the caller chooses.
 */
#include "clsTable.h"

#include "CrLf.h"
#include "DataGuard.h"
#include "FieldValues.h"
#include "NumericText.h"
#include "OrderMoney.h"
#include "StoredLines.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A sale order's figures as it is charged: its sub total and paid amount each a sum to the
// cent; an amount beyond the range of money is refused.
korv::OrderCharge ChargeOf(qint64 orderID, korv::Money subTotal, korv::Money paid,
                           korv::Money freight, korv::Money taxRate) {
    // Charge gives an empty optional when the figures do not fit in Money. Throwing here instead
    // of returning stops the caller's UPDATE, because ChargeOf is evaluated as an argument before
    // Execute runs.
    const auto charge = korv::OrderMoney(subTotal, paid).Charge(freight, taxRate);
    if (!charge)
        throw db::Error(QStringLiteral("The due amount of sale order %1 would be beyond the "
                                       "largest amount of money, so nothing was written")
                            .arg(orderID));
    return *charge;
}

using korv::kCrLf;

// The overflow text that UpdateOrderTotalsIn passes for a sum beyond range; it names no order,
// unlike SaleTotalBeyondRangeOf, which UpdateCopiedOrderTotalsIn uses.
const QString kSaleTotalBeyondRange =
    QStringLiteral("The total would be beyond the largest amount of money, so nothing was written");

// The same where nothing on the screen shows which order it is.
QString SaleTotalBeyondRangeOf(qint64 orderID) {
    return QStringLiteral("The total of sale order %1 would be beyond the largest amount of money, "
                          "so nothing was written")
        .arg(orderID);
}

// A read of an order whose figures lie beyond the range: nothing is being written.
QString OrderTotalBeyondRange(const db::Value& orderID) {
    // The id arrives as a db::Value, so it is shown through toText whatever kind it holds.
    return QStringLiteral("The total of sale order %1 is beyond the largest amount of money")
        .arg(orderID.toText());
}

// A sale order's sub total (its lines each to the cent) and the sum of its payments (each to
// the cent), the one read of each that the totals, the typed reads and their text twins share;
// none for an order without lines or payments.
std::optional<korv::Money> SubTotalOfOrderIn(db::Connection& connection, const db::Value& orderID,
                                             const std::optional<QString>& beyondRange = {}) {
    // Static, so the text is built once on the first call. The inner join to [Sales Orders] keeps
    // detail rows whose order row is missing out of the sum, and an order with no lines sums to
    // Null.
    static const QString sql =
        QStringLiteral("SELECT sum(%1) FROM [Sales Order Details] d INNER JOIN [Sales Orders] o "
                       "ON o.OrderID = d.OrderID WHERE o.OrderID = ?")
            .arg(korv::LineAmountUnitsSql(QStringLiteral("d.Quantity"),
                                          QStringLiteral("d.UnitPrice")));
    // Without a caller's text the read-side wording "is beyond" is used; the write paths pass
    // their own "would be beyond" text. value_or builds the fallback text on every call, even when
    // a text is given.
    return MoneySum(connection, sql, {orderID},
                    beyondRange.value_or(OrderTotalBeyondRange(orderID)));
}

std::optional<korv::Money> PaidOfOrderIn(db::Connection& connection, const db::Value& orderID,
                                         const std::optional<QString>& beyondRange = {}) {
    // The filter is on p.OrderID, and the join still drops payments whose order row does not
    // exist.
    static const QString sql =
        QStringLiteral("SELECT sum(%1) FROM [Payments] p INNER JOIN [Sales Orders] o ON "
                       "o.OrderID = p.OrderID WHERE p.OrderID = ?")
            .arg(korv::AmountUnitsToCentSql(QStringLiteral("p.PaidAmount")));
    return MoneySum(connection, sql, {orderID},
                    beyondRange.value_or(OrderTotalBeyondRange(orderID)));
}

// A sale order's freight and tax rate; 0 for either it lacks.
std::pair<korv::Money, korv::Money> FreightAndRateIn(db::Connection& connection,
                                                     const db::Value& orderID) {
    // Only the first row is read; OrderID selects a single order.
    const db::Recordset order = connection.Query(
        QStringLiteral("SELECT FreightCharge, SalesTaxRate FROM [Sales Orders] WHERE OrderID = ?"),
        {orderID});
    // No order row returns a value-initialised pair, the same default Money the callers use for a
    // missing sum.
    if (order.IsEmpty())
        return {};
    return {order.Field(0).toMoney(), order.Field(1).toMoney()};
}

// An address block: the first column starts it afresh, each other non-Null column adds its
// line, the telephone last as "Tel: " + number; every line ends with CR LF.
QString AddressBlock(const db::Recordset& rows, int firstColumn = 0) {
    // The result is returned in place of any earlier text, so a caller's output is overwritten
    // whole.
    QString block;
    // With several rows, each row whose first column is non-Null restarts the block, so only the
    // last such row, plus any later rows, survives.
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const auto& values = rows.Row(row);
        // The phone column is always the last one selected, so a query must keep PhoneNumber at
        // the end to get the "Tel: " prefix.
        const int phone = rows.FieldCount() - 1;
        for (int column = firstColumn; column <= phone; ++column) {
            // Null columns add no line at all, so a missing City leaves no blank line. For
            // example, "Acme", "1 Main St", Null, …, "555" gives "Acme\r\n1 Main St\r\nTel:
            // 555\r\n".
            if (values[column].isNull())
                continue;
            // A row whose first column is Null does not clear the block, so its lines are appended
            // to the previous row's block.
            if (column == firstColumn)
                block.clear();
            block += (column == phone ? QStringLiteral("Tel: ") : QString()) +
                     values[column].toText() + kCrLf;
        }
    }
    return block;
}

// Stores a sale order's due and paid amounts as it is charged; a sum of its lines or payments
// beyond the range of money is refused with the text given.
void WriteOrderTotalsIn(db::Connection& connection, qint64 orderID, const QString& sumBeyondRange) {
    // All three reads happen before any write. A sum that overflows throws inside these reads with
    // the caller's text, and a missing sum counts as zero Money.
    const korv::Money subTotal =
        SubTotalOfOrderIn(connection, orderID, sumBeyondRange).value_or(korv::Money());
    const korv::Money paid =
        PaidOfOrderIn(connection, orderID, sumBeyondRange).value_or(korv::Money());
    const auto [freight, taxRate] = FreightAndRateIn(connection, orderID);
    // PaidAmount is rewritten from the payments sum, so the stored value always follows the
    // [Payments] rows. The due amount is the charge total, which includes freight and tax.
    connection.Execute(
        QStringLiteral("UPDATE [Sales Orders] SET DueAmount = ?, PaidAmount = ? WHERE OrderID = ?"),
        {ChargeOf(orderID, subTotal, paid, freight, taxRate).total, paid, orderID});
}

} // namespace

// Runs on the caller's connection and opens no transaction; the caller decides whether the write
// is committed.
void clsTable::UpdateOrderTotalsIn(db::Connection& connection, qint64 orderID) {
    WriteOrderTotalsIn(connection, orderID, kSaleTotalBeyondRange);
}

// Differs from UpdateOrderTotalsIn only in the overflow message, which here names the order.
void clsTable::UpdateCopiedOrderTotalsIn(db::Connection& connection, qint64 orderID) {
    WriteOrderTotalsIn(connection, orderID, SaleTotalBeyondRangeOf(orderID));
}

// Compares an order's charge before and after unitsReturned units of one line are taken off.
// Example: a sub total of 100.00 and a line of 3 × 10.00, returning 1, gives an after sub total of
// 100.00 − 30.00 + 2 × 10.00 = 90.00. Both figures are charged with the same freight and rate.
std::optional<clsTable::ReturnCharges> clsTable::ChargesOfReturn(qint64 orderDetailID,
                                                                 qint64 unitsReturned) {
    return RecordGuarded([&] {
        auto connection = Connect();
        const StoredSaleLine line = ReadStoredSaleLine(*connection, QString::number(orderDetailID));
        const db::Value orderID(line.orderID);
        // The current sub total comes from the stored lines, so the line being returned is already
        // inside it and must be taken out below.
        const korv::Money subTotal =
            SubTotalOfOrderIn(*connection, orderID).value_or(korv::Money());
        const auto [freight, taxRate] = FreightAndRateIn(*connection, orderID);
        // The line's amount leaves the sub total and its amount after the return comes in.
        const auto lineBefore = korv::LineAmount(line.quantity, line.unitPrice);
        // Paid is zero on both sides, so the returned charges ignore payments. If lineBefore is
        // empty, the zero used here is never reached, because the check below throws.
        korv::OrderMoney after(subTotal - lineBefore.value_or(korv::Money()), korv::Money());
        after.AddLine(line.quantity - unitsReturned, line.unitPrice);
        const auto chargedBefore =
            korv::OrderMoney(subTotal, korv::Money()).Charge(freight, taxRate);
        const auto chargedAfter = after.Charge(freight, taxRate);
        // All three results are checked together after computing, and any overflow is reported
        // with the read-side message, since nothing is written.
        if (!lineBefore || !chargedBefore || !chargedAfter)
            throw db::Error(OrderTotalBeyondRange(orderID));
        return std::optional<ReturnCharges>(ReturnCharges{*chargedBefore, *chargedAfter});
    });
}

// Updates each distinct order id once, in the order listed, skipping empty ids. For example, {5,
// none, 5, 7} updates 5 and then 7.
void clsTable::UpdateTotalsOfOrdersIn(db::Connection& connection,
                                      std::initializer_list<std::optional<qint64>> orderIDs) {
    std::vector<qint64> done;
    for (const auto& orderID : orderIDs) {
        // A linear search over the ids already done; the list is an initializer_list written at
        // the call site.
        if (!orderID || std::find(done.begin(), done.end(), *orderID) != done.end())
            continue;
        UpdateOrderTotalsIn(connection, *orderID);
        done.push_back(*orderID);
    }
}

bool clsTable::UpdateOrderTotals(const QString& orderID) {
    return RunGuarded([&] {
        auto connection = Connect();
        // If UpdateOrderTotalsIn throws, Commit is never reached, and the error goes to RunGuarded
        // instead.
        db::Transaction transaction(*connection);
        UpdateOrderTotalsIn(*connection, static_cast<qint64>(korv::NumericValue(orderID)));
        transaction.Commit();
    });
}

std::optional<clsTable::OrderDefaults> clsTable::ReadOrderDefaultsIn(db::Connection& connection,
                                                                     bool purchasing) {
    // Both queries select the tax rate first and the text second, so the loop below reads both by
    // the same positions.
    const db::Recordset company = connection.Query(
        purchasing ? QStringLiteral("SELECT POSalesTaxRate, PONotes FROM [Company Info]")
                   : QStringLiteral("SELECT SalesTaxRate, SOPaymentTerms FROM [Company Info]"));
    // No company row leaves this empty, and the caller gets no defaults.
    std::optional<OrderDefaults> defaults;
    // As the reads of single records do: with several rows the last row's values stand.
    for (int row = 0; row < company.RecordCount(); ++row) {
        const auto& values = company.Row(row);
        if (!defaults)
            defaults.emplace();
        // A Null column keeps the value of an earlier row, or OrderDefaults' own initial value.
        if (!values[0].isNull())
            defaults->taxRate = values[0].toMoney();
        if (!values[1].isNull())
            defaults->notes = values[1].toText();
    }
    return defaults;
}

std::optional<clsTable::OrderDefaults> clsTable::ReadSalesDefaults() {
    // Connect is called inside the guarded lambda, so a failed connection is handled by the guard
    // like a failed query; every reader in this file does the same.
    return RecordGuarded([&] { return ReadOrderDefaultsIn(*Connect(), false); });
}

std::optional<clsTable::OrderDefaults> clsTable::ReadPODefaults() {
    return RecordGuarded([&] { return ReadOrderDefaultsIn(*Connect(), true); });
}

namespace {

// The defaults as texts: a tax rate of "0.00" and no notes without a company row or after the
// error box.
template <class Read> bool DefaultsAsText(Read&& read, QString& taxRate, QString& notes) {
    // The outputs are preset before the guarded read, so a throw or a missing company row still
    // leaves "0.00" and empty notes.
    taxRate = QStringLiteral("0.00");
    notes.clear();
    return RunGuarded([&] {
        if (const auto defaults = read()) {
            // Written only when the read returns defaults; a Null tax rate in the row gives
            // whatever OrderDefaults holds by default.
            taxRate = defaults->taxRate.PlainText();
            notes = defaults->notes;
        }
    });
}

} // namespace

bool clsTable::GetSalesDefaults(QString& salesTaxRate, QString& paymentTerms) {
    // The tax rate goes to salesTaxRate and SOPaymentTerms goes to paymentTerms.
    return DefaultsAsText([&] { return ReadOrderDefaultsIn(*Connect(), false); }, salesTaxRate,
                          paymentTerms);
}

bool clsTable::GetPODefaults(QString& poTaxRate, QString& poNotes) {
    return DefaultsAsText([&] { return ReadOrderDefaultsIn(*Connect(), true); }, poTaxRate,
                          poNotes);
}

// value_or turns an order without lines into zero Money, so the lambda always returns an engaged
// optional; an empty result can come only from RecordGuarded.
std::optional<korv::Money> clsTable::SaleOrderSubTotalOf(qint64 orderID) {
    return RecordGuarded([&] {
        return std::optional(SubTotalOfOrderIn(*Connect(), orderID).value_or(korv::Money()));
    });
}

std::optional<korv::Money> clsTable::SaleOrderPaidOf(qint64 orderID) {
    return RecordGuarded(
        [&] { return std::optional(PaidOfOrderIn(*Connect(), orderID).value_or(korv::Money())); });
}

bool clsTable::GetSOSubTotal(const QString& orderID, QString& subTotal) {
    // Preset before reading, so the text stays as set here when the guarded read throws.
    subTotal = QStringLiteral("0.00 ");
    // Unlike SaleOrderSubTotalOf, the empty sum of an order without lines is passed on to
    // CopyIfAny, not turned into zero.
    return RunGuarded(
        [&] { CopyIfAny(SubTotalOfOrderIn(*Connect(), NumberValue(orderID)), subTotal); });
}

std::optional<QString> clsTable::EmployeeNameIn(db::Connection& connection,
                                                const db::Value& employeeID) {
    const db::Recordset rows = connection.Query(
        QStringLiteral("SELECT FirstName, LastName FROM [Employees] WHERE EmployeeID = ?"),
        {employeeID});
    if (rows.IsEmpty())
        return std::nullopt;
    // With several matching rows, the last one gives the name.
    const auto& last = rows.Row(rows.RecordCount() - 1);
    return FullName(last[0], last[1]);
}

std::optional<QString> clsTable::EmployeeNameOf(qint64 employeeID) {
    // Ids of zero or below return none without touching the database.
    if (employeeID <= 0)
        return std::nullopt;
    return RecordGuarded([&] { return EmployeeNameIn(*Connect(), employeeID); });
}

bool clsTable::GetEmployeeFullName(const QString& employeeID, QString& name) {
    name.clear();
    // Text whose numeric value is zero or below yields true with an empty name, and no query is
    // run.
    if (korv::NumericValue(employeeID) <= 0)
        return true;
    return RunGuarded(
        [&] { CopyIfAny(EmployeeNameIn(*Connect(), NumberValue(employeeID)), name); });
}

std::optional<clsTable::SaleOrderHead> clsTable::SaleOrderHeadIn(db::Connection& connection,
                                                                 qint64 orderID) {
    const db::Recordset order = connection.Query(
        QStringLiteral("SELECT PurchaseOrderNumber, ShippingMethodID, FreightCharge, "
                       "SalesTaxRate, OrderDate, ShipDate, EmployeeID FROM [Sales Orders] "
                       "WHERE OrderID = ?"),
        {orderID});
    if (order.IsEmpty())
        return std::nullopt;
    // The initialiser follows the column order of the SELECT, so a column added or moved there
    // must move here too. The PO number is always taken as text, while the other fields stay empty
    // when they are Null.
    return SaleOrderHead{order.Field(0).toText(),       OptionalWhole(order.Field(1)),
                         OptionalMoney(order.Field(2)), OptionalMoney(order.Field(3)),
                         OptionalDate(order.Field(4)),  OptionalDate(order.Field(5)),
                         OptionalWhole(order.Field(6))};
}

std::optional<clsTable::SaleOrderHead> clsTable::SaleOrderHeadOf(qint64 orderID) {
    return RecordGuarded([&] { return SaleOrderHeadIn(*Connect(), orderID); });
}

std::optional<clsTable::PurchaseOrderHead> clsTable::PurchaseOrderHeadIn(db::Connection& connection,
                                                                         qint64 purchaseOrderID) {
    const db::Recordset order = connection.Query(
        QStringLiteral("SELECT PurchaseOrderDescription, POFreightCharge, POSalesTaxRate, "
                       "OrderDate, RequiredDate, FilledDate, EmployeeID FROM [Purchase Orders] "
                       "WHERE PurchaseOrderID = ?"),
        {purchaseOrderID});
    if (order.IsEmpty())
        return std::nullopt;
    // As for sale orders, the fields follow the SELECT's column order. The description is always
    // text; the money and date fields are optional.
    return PurchaseOrderHead{order.Field(0).toText(),       OptionalMoney(order.Field(1)),
                             OptionalMoney(order.Field(2)), OptionalDate(order.Field(3)),
                             OptionalDate(order.Field(4)),  OptionalDate(order.Field(5)),
                             OptionalWhole(order.Field(6))};
}

std::optional<clsTable::PurchaseOrderHead> clsTable::PurchaseOrderHeadOf(qint64 purchaseOrderID) {
    return RecordGuarded([&] { return PurchaseOrderHeadIn(*Connect(), purchaseOrderID); });
}

namespace {

// The head of an order as texts, and the name of its employee, read the same way for sale
// and purchase orders: the first output cleared, each other one the record has none of left
// as it was.
template <class Read> bool ReadOrderHead(clsTable& data, Read&& read, QString& employeeName) {
    // The employee id stays empty when the read throws or the order is missing.
    std::optional<qint64> employeeID;
    const bool done = RunGuarded([&] { employeeID = read(); });
    // Cleared only after the read, so a failed read still leaves an empty name.
    employeeName.clear();
    // Through &&, the name is looked up only when the read succeeded; an order without an employee
    // passes empty text.
    return done && data.GetEmployeeFullName(employeeID ? QString::number(*employeeID) : QString(),
                                            employeeName);
}

} // namespace

bool clsTable::GetSaleOrderInfo(const QString& orderID, QString& poNumber,
                                QString& shippingMethodID, QString& freightCharge,
                                QString& salesTaxRate, QString& orderDate, QString& shipDate,
                                QString& employeeName) {
    // Only the PO number is cleared here; each other output keeps its old text when the order
    // lacks that value.
    poNumber.clear();
    return ReadOrderHead(
        *this,
        [&]() -> std::optional<qint64> {
            // IdOf turns the text id into the number that SaleOrderHeadIn takes.
            const auto order = SaleOrderHeadIn(*Connect(), IdOf(orderID));
            if (!order)
                return std::nullopt;
            poNumber = order->poNumber;
            CopyIfAny(order->shippingMethodID, shippingMethodID);
            CopyIfAny(order->freightCharge, freightCharge);
            CopyIfAny(order->salesTaxRate, salesTaxRate);
            CopyIfAny(order->orderDate, orderDate);
            CopyIfAny(order->shipDate, shipDate);
            // Handed back to ReadOrderHead, which looks up the name after the guarded read ends.
            return order->employeeID;
        },
        employeeName);
}

bool clsTable::GetCustomerShipInfo(const QString& customerID, QString& name,
                                   QString& billingAddress, QString& city, QString& stateOrProvince,
                                   QString& postalCode, QString& country, QString& phoneNumber) {
    // Every output is cleared first, so a missing customer or a failed read leaves them all empty.
    for (QString* output :
         {&name, &billingAddress, &city, &stateOrProvince, &postalCode, &country, &phoneNumber})
        output->clear();
    return RunGuarded([&] {
        const db::Recordset rows = Connect()->Query(
            QStringLiteral(
                "SELECT BillingAddress, City, StateOrProvince, PostalCode, Country, "
                "PhoneNumber, FirstName, LastName FROM [Customers] WHERE CustomerID = ?"),
            {NumberValue(customerID)});
        // The six outputs are matched to the first six columns by position; FirstName and LastName
        // come after them and are used only for the name.
        CopyNonNullValues(
            rows, {&billingAddress, &city, &stateOrProvince, &postalCode, &country, &phoneNumber});
        // The last row gives the name; no rows leaves it empty.
        for (int row = 0; row < rows.RecordCount(); ++row)
            name = FullName(rows.Row(row)[6], rows.Row(row)[7]);
    });
}

std::optional<clsTable::OrderAmounts> clsTable::ReadOrderAmountsIn(db::Connection& connection,
                                                                   qint64 orderID) {
    const db::Recordset order = connection.Query(
        QStringLiteral("SELECT DueAmount, PaidAmount FROM [Sales Orders] WHERE OrderID = ?"),
        {orderID});
    // No order row gives none, and the Get twin then keeps its "0.00" presets.
    if (order.IsEmpty())
        return std::nullopt;
    // An amount beyond the range is read as the number it is, never as the range's end.
    for (const int field : {0, 1})
        if (!order.Field(field).isNull() && order.Field(field).kind() != db::Value::Kind::Money)
            throw db::Error(OrderTotalBeyondRange(orderID));
    return OrderAmounts{OptionalMoney(order.Field(0)).value_or(korv::Money()),
                        OptionalMoney(order.Field(1)).value_or(korv::Money())};
}

std::optional<clsTable::OrderAmounts> clsTable::ReadOrderAmounts(qint64 orderID) {
    return RecordGuarded([&] { return ReadOrderAmountsIn(*Connect(), orderID); });
}

bool clsTable::GetOrderAmounts(const QString& orderID, QString& dueAmount, QString& paidAmount) {
    // Both amounts are preset, so a missing order or a refused amount leaves "0.00".
    dueAmount = QStringLiteral("0.00");
    paidAmount = QStringLiteral("0.00");
    return RunGuarded([&] {
        if (const auto amounts = ReadOrderAmountsIn(*Connect(), IdOf(orderID))) {
            dueAmount = amounts->dueAmount.PlainText();
            paidAmount = amounts->paidAmount.PlainText();
        }
    });
}

bool clsTable::GetSOTotalPaid(const QString& orderID, QString& totalPaid) {
    // The empty sum of an order without payments is passed to CopyIfAny, and the preset text is
    // left for CopyIfAny to keep or replace.
    totalPaid = QStringLiteral("0.00 ");
    return RunGuarded(
        [&] { CopyIfAny(PaidOfOrderIn(*Connect(), NumberValue(orderID)), totalPaid); });
}

namespace {

// A supplier's name and address block; none when the supplier does not exist.
std::optional<clsTable::NameAndAddress> SupplierInfoIn(db::Connection& connection,
                                                       qint64 supplierID) {
    const db::Recordset rows = connection.Query(
        QStringLiteral("SELECT SupplierName, Address, City, StateOrProvince, PostalCode, "
                       "Country, PhoneNumber FROM Suppliers WHERE SupplierID = ?"),
        {supplierID});
    // A missing supplier gives none, so the Get twin leaves both outputs cleared.
    if (rows.IsEmpty())
        return std::nullopt;
    clsTable::NameAndAddress supplier;
    // Only the first column goes into the name.
    CopyNonNullValues(rows, {&supplier.name});
    // The block starts at Address, column 1, so the supplier's name is not repeated inside it.
    supplier.address = AddressBlock(rows, 1);
    return supplier;
}

} // namespace

std::optional<clsTable::NameAndAddress> clsTable::ReadSupplierInfo(qint64 supplierID) {
    return RecordGuarded([&] { return SupplierInfoIn(*Connect(), supplierID); });
}

bool clsTable::GetSupplierInfo(const QString& supplierID, QString& supplierName,
                               QString& addressBlock) {
    // Both outputs are cleared first, so a failure or an unknown supplier leaves them empty.
    supplierName.clear();
    addressBlock.clear();
    return RunGuarded([&] {
        if (const auto supplier = SupplierInfoIn(*Connect(), IdOf(supplierID))) {
            supplierName = supplier->name;
            addressBlock = supplier->address;
        }
    });
}

bool clsTable::GetPurchaseOrderInfo(const QString& purchaseOrderID, QString& description,
                                    QString& poFreightCharge, QString& poTaxRate,
                                    QString& orderDate, QString& requiredDate, QString& filledDate,
                                    QString& employeeName) {
    // Only the description is cleared; each other output keeps its old text when the purchase
    // order lacks that value.
    description.clear();
    return ReadOrderHead(
        *this,
        [&]() -> std::optional<qint64> {
            // Reads the same way as GetSaleOrderInfo, but from [Purchase Orders], and returns its
            // EmployeeID for the name lookup.
            const auto order = PurchaseOrderHeadIn(*Connect(), IdOf(purchaseOrderID));
            if (!order)
                return std::nullopt;
            description = order->description;
            CopyIfAny(order->freightCharge, poFreightCharge);
            CopyIfAny(order->taxRate, poTaxRate);
            CopyIfAny(order->orderDate, orderDate);
            CopyIfAny(order->requiredDate, requiredDate);
            CopyIfAny(order->filledDate, filledDate);
            return order->employeeID;
        },
        employeeName);
}

bool clsTable::GetCompanyInfo(QString& companyName, QString& address, QString& city,
                              QString& stateOrProvince, QString& postalCode, QString& country,
                              QString& phoneNumber, QString& faxNumber) {
    // No output is cleared, so a Null column or a missing company row leaves the caller's earlier
    // text in place.
    return RunGuarded([&] {
        CopyNonNullValues(Connect()->Query(QStringLiteral(
                              "SELECT CompanyName, Address, City, StateOrProvince, PostalCode, "
                              "Country, PhoneNumber, FaxNumber FROM [Company Info]")),
                          {&companyName, &address, &city, &stateOrProvince, &postalCode, &country,
                           &phoneNumber, &faxNumber});
    });
}

bool clsTable::GetCompanyAddress(QString& block) {
    // Cleared first, so a failed read leaves an empty block.
    block.clear();
    return RunGuarded([&] {
        // The block starts at column 0, so the company name is its first line and PhoneNumber,
        // selected last, becomes the "Tel: " line.
        block = AddressBlock(Connect()->Query(
            QStringLiteral("SELECT CompanyName, Address, City, StateOrProvince, PostalCode, "
                           "Country, PhoneNumber FROM [Company Info]")));
    });
}
