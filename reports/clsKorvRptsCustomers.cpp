/*
 * Builds five date-range reports for the preview: one customer's sale lines, one customer's
 * orders, customer returns by product, orders grouped by customer, and sales counted per employee.
 * Each report method sets its column headings and binds its parameters through SetDateRange. It
 * then fills a Builder with its SQL, an optional grand-total query and reader, a header block, a
 * row printer and a closing step, and passes it to RunFrame. The row printers keep their running
 * group state in locals captured by reference: a group key that starts at -1, a subtotal or count,
 * and sometimes a line held back until its group ends. A group's footer or held line is printed
 * when OpensGroup sees the next key, and once more in close, so each main query must sort its rows
 * by that key.
 */
#include "clsKorvRpts.h"

#include "DataGuard.h"
#include "NumericText.h"
#include "PageModel.h"
#include "PreviewState.h"
#include "ReportFigures.h"
#include "SharedHelpers.h"

#include <QStringBuilder>

using namespace Qt::Literals::StringLiterals;
using preview::PadFigure;
using preview::PadLeft;
using preview::PadRight;

namespace {

// Columns shared by the two detail queries; the SKU query appends the product's UserField1 after
// them.
const QString kSaleLinesSelect = QStringLiteral(
    "SELECT so.OrderID, so.OrderDate, sod.OrderDetailID, sod.ProductID, sod.Quantity, "
    "sod.UnitPrice");
// Its three placeholders take the customer id and then the two dates, which is the order
// SetDateRange binds them in when it is given the customer id as its leading value.
const QString kOrderRangeWhere =
    QStringLiteral("so.CustomerID = ? AND sod.OrderID = so.OrderID AND so.OrderDate >= ? AND "
                   "so.OrderDate < ?");
const QString kOrderRangeLines =
    QStringLiteral(" FROM [Sales Orders] so, [Sales Order Details] sod WHERE ") + kOrderRangeWhere;
// Sorting by order and then by detail keeps each order's lines together, which the per-order
// grouping in the row printers relies on.
const QString kByOrder = QStringLiteral(" ORDER BY so.OrderID, sod.OrderDetailID");
// One customer's sale lines in the range, by order. With the SKU the product's own row is
// joined; a line whose product is gone keeps its row with a blank SKU.
const QString kCustSalesDetailsSql = kSaleLinesSelect + kOrderRangeLines + kByOrder;
const QString kCustSalesDetailsSkuSql =
    kSaleLinesSelect +
    QStringLiteral(", p.UserField1 FROM [Sales Orders] so INNER JOIN [Sales Order Details] sod "
                   "ON sod.OrderID = so.OrderID "
                   "LEFT JOIN [Products] p ON p.ProductID = sod.ProductID WHERE ") +
    kOrderRangeWhere + kByOrder;
// The same lines, for the grand total read before them: in no order, or by order.
const QString kCustLineAmountsSql =
    QStringLiteral("SELECT sod.Quantity, sod.UnitPrice") + kOrderRangeLines;
// Sorted like the printed rows because OrderAmount only recognizes a repeated line or a new order
// when rows of the same order and line arrive next to each other.
const QString kCustOrderLineAmountsSql =
    QStringLiteral("SELECT so.OrderID, sod.OrderDetailID, sod.Quantity, sod.UnitPrice") +
    kOrderRangeLines + kByOrder;
const QString kOrderLinesSelect =
    QStringLiteral("SELECT so.OrderID, so.EmployeeID, so.OrderDate, so.PurchaseOrderNumber, "
                   "sod.OrderDetailID, sod.Quantity, sod.UnitPrice");
// One customer's sale lines with the order's employee, if any: an order taken by no one (0 or
// none) or by an employee who is gone keeps its lines, with blank employee columns.
const QString kCustSalesSql =
    kOrderLinesSelect +
    QStringLiteral(", e.FirstName, e.LastName, e.Extension FROM [Sales Orders] so "
                   "INNER JOIN [Sales Order Details] sod ON sod.OrderID = so.OrderID "
                   "LEFT JOIN [Employees] e ON e.EmployeeID = so.EmployeeID WHERE ") +
    kOrderRangeWhere + kByOrder;
// Used when the Employees table has no rows; it selects no employee name columns, so the row
// printer must not read them in that case.
const QString kCustSalesNoEmployeesSql = kOrderLinesSelect + kOrderRangeLines + kByOrder;
// Customer returns booked in the stock ledger in the range, by product; a return whose product
// is gone keeps its row under its product id with blank product columns.
const QString kCustReturnsSql = QStringLiteral(
    "SELECT s.ProductID, p.ProductName, p.UserField1, s.StockID, s.OrderID, s.OrderDetailID, "
    "s.StockDate, s.Units FROM [Stock] s LEFT JOIN [Products] p ON p.ProductID = s.ProductID "
    "WHERE s.SourceTypeID = 3 AND s.StockDate >= ? AND s.StockDate < ? "
    "ORDER BY s.ProductID, s.OrderID, s.OrderDetailID, s.StockID");
// Every sale order in the range with its customer; for the grand total read before them, the
// same orders' amounts in no order.
const QString kCustomersOrders =
    QStringLiteral(" FROM [Customers] c, [Sales Orders] so WHERE so.CustomerID = c.CustomerID AND "
                   "so.OrderDate >= ? AND so.OrderDate < ?");
// Sorted by customer so that each customer's orders form one group under one Sub Total.
const QString kCustomersSql =
    QStringLiteral("SELECT c.CustomerID, c.FirstName, c.LastName, so.OrderID, so.OrderDate, "
                   "so.PurchaseOrderNumber, so.DueAmount, so.FreightCharge, so.SalesTaxRate") +
    kCustomersOrders + QStringLiteral(" ORDER BY so.CustomerID, so.OrderID");
// The same orders as kCustomersSql with just the amount columns, so the grand total sums the same
// per-order amounts that the rows print.
const QString kCustomersAmountsSql =
    QStringLiteral("SELECT so.DueAmount, so.FreightCharge, so.SalesTaxRate") + kCustomersOrders;
// Every sale order in the range with the employee who took it.
const QString kEmpSalesSql = QStringLiteral(
    "SELECT e.EmployeeID, e.FirstName, e.LastName, e.Title, e.EMail, e.Extension, so.OrderID "
    "FROM [Employees] e, [Sales Orders] so WHERE so.EmployeeID = e.EmployeeID AND "
    "so.OrderDate >= ? AND so.OrderDate < ? ORDER BY so.EmployeeID, so.OrderID");

// Blank left column of a sale line, as wide as the Order ID and Order Date headings (9 + 22 = 31),
// so the line's figures sit under the right-hand headings.
const QString kSaleLineIndent(31, u' ');
// Blank start of a return line's left column, placed in front of its Order ID.
const QString kReturnIndent(42, u' ');
// Width of the Customer ID and Customer Name headings (12 + 27 = 39), so each order's ID sits
// under the Order ID heading.
const QString kCustomerOrderIndent(39, u' ');

// The sale amount of an order without its freight and sales tax, whatever its sign, worked back
// from its due amount as stored (its freight counted to the cent, as it was charged) and rounded
// once to the cent.
korv::Money AmountBeforeTaxAndFreight(const db::RowReader& rows) {
    const korv::Money due = AmountOf(rows.Field(u"DueAmount"_s));
    // Freight is rounded to the cent before it is taken off, so only the rest is divided by the
    // tax factor.
    const korv::Money beforeFreight =
        SubtractedWithin(due, AmountOf(rows.Field(u"FreightCharge"_s)).RoundedToCents());
    const korv::Money withTax =
        AddedWithin(AmountOf(rows.Field(u"SalesTaxRate"_s)), korv::Money::FromWhole(100));
    // For example, a due amount of 118.00 with freight of 10.00 and a rate of 8 leaves 108.00,
    // which taken as 108 percent gives 100.00.
    const auto amount = beforeFreight.PercentageOfWithin(withTax, korv::Money::Rounding::Cents);
    // An empty result means the figure lies beyond what korv::Money holds; it is turned into a
    // db::Error with this message.
    if (!amount)
        throw db::Error(QStringLiteral("A sale amount of the report would be beyond the largest "
                                       "amount of money"));
    return *amount;
}

// The order of report 1 its rows are adding up: the amount of its sale lines, each line once
// however often the rows repeat it and to the cent, as the order is charged.
struct OrderAmount {
    // Repeated means the row repeats the line last added and adds nothing; SameOrder means another
    // line of the current order; NewOrder means the first line of another order, after the
    // previous one was closed.
    enum class Row { Repeated, SameOrder, NewOrder };
    // Key of the order being summed; it stays -1 until the first row is added.
    qint32 order = -1;
    // Key of the last line added; a row carrying the same key is treated as a repeat and skipped.
    qint32 detail = -1;
    // Sum of the current order's lines, reset when a new order opens; after the rows end it still
    // holds the last order, so callers must add or print it once more themselves.
    korv::Money amount;

    // The row's line added to its order; the order before it, when the row starts another, is
    // first handed to closeOrder.
    template <class Close> Row Add(const db::RowReader& rows, Close&& closeOrder) {
        // Only the line key is compared, so a repeat is recognized only when it comes right after
        // the row it repeats.
        const qint32 lineKey = GroupKey(rows.Field(u"OrderDetailID"_s));
        if (lineKey == detail)
            return Row::Repeated;
        detail = lineKey;
        // When the row's order differs, closeOrder runs while amount still holds the previous
        // order's sum, and only then is amount reset below.
        const bool opens = OpensGroup(order, rows.Field(u"OrderID"_s), [&] { closeOrder(); });
        if (opens)
            amount = korv::Money();
        amount = AddedWithin(amount, ChargedLine(rows, u"Quantity"_s, u"UnitPrice"_s));
        return opens ? Row::NewOrder : Row::SameOrder;
    }
};

} // namespace

// The range is stored even when a date fails to parse; on failure the preview is shown with its
// error and false is returned, and every caller then returns without running its report.
bool clsKorvRpts::SetDateRange(Builder& builder, db::Params leading, const QString& from,
                               const QString& to) {
    m_from = from;
    m_to = to;
    const bool dated = RunGuarded([&] {
        // The dates go after the leading values because the customer placeholder comes before the
        // date placeholders in every query that has one.
        for (db::Value& bound : DateRangeParams(from, to))
            leading.push_back(std::move(bound));
        builder.params = std::move(leading);
    });
    // The error stands over the empty preview, as after any failure of a report.
    if (!dated)
        m_state.SetVisible(true);
    return dated;
}

void clsKorvRpts::RptCustSalesDetails(const QString& customerID, const QString& from,
                                      const QString& to) {
    m_model.ColumnHeadLeft =
        PadLeft(QStringLiteral(" Order ID"), 9) + PadRight(QStringLiteral(" Order Date"), 22);
    m_model.ColumnHeadRight = PadLeft(QStringLiteral(" Order Detail ID"), 16) +
                              ProductColumnHeading() + PadLeft(QStringLiteral(" Quantity"), 9) +
                              PadLeft(QStringLiteral("Unit Price"), 14) +
                              PadLeft(QStringLiteral("Line Total"), 19);
    // Key of the order group being printed; it is -1 before any row.
    qint32 order = -1;
    PrintedTotal subTotal;
    Builder builder;
    // The customer id is the leading value, matching the first placeholder of kOrderRangeWhere.
    if (!SetDateRange(builder, {IdValue(customerID)}, from, to))
        return;
    // SkuMode adds the product's SKU column; both queries return the same lines in the same order.
    builder.sql = SkuMode ? kCustSalesDetailsSkuSql : kCustSalesDetailsSql;
    builder.pageTotalSql = kCustLineAmountsSql;
    // Sums the unsorted kCustLineAmountsSql lines exactly as the rows charge them, so the grand
    // total agrees with the printed Sub Totals.
    builder.pageTotal = [](db::RowReader& rows) {
        PrintedTotal total;
        for (; !rows.IsEOF(); rows.MoveNext())
            total.Add(ChargedLine(rows, u"Quantity"_s, u"UnitPrice"_s));
        return total.Sum();
    };
    // Header block printed ahead of the rows, holding the customer's details and the range.
    builder.blocks = [&](int& page, int& row) {
        PrintCustomerInfo(customerID, from, to, page, row);
    };
    builder.printRow = [&](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // When the order changes, the previous order's Sub Total prints before this order's
        // heading line, and subTotal is reset only after both, so these steps must stay in this
        // order.
        if (OpensGroup(order, rows.Field(u"OrderID"_s), [&] {
                GroupFooter(page, row, QStringLiteral("Sub Total"),
                            m_model.FormatMoney(subTotal.Sum()));
            })) {
            m_model.AddLine(page, row,
                            PadFigure(IdText(rows, u"OrderID"_s), 9) +
                                PadRight(u' ' + DayTimeText(rows.Field(u"OrderDate"_s)), 29),
                            QString(), kNotBold, kReportPoints);
            subTotal = PrintedTotal();
        }
        // Computed once and used for both the printed Line Total and the subtotal, so the two
        // always match.
        const korv::Money lineTotal = ChargedLine(rows, u"Quantity"_s, u"UnitPrice"_s);
        m_model.AddLine(page, row, kSaleLineIndent,
                        PadFigure(IdText(rows, u"OrderDetailID"_s), 16) % WideProductColumn(rows) %
                            PadFigure(f(u"Quantity"_s), 9) %
                            PadFigure(UnitFigure(rows, u"UnitPrice"_s), 14) %
                            PadFigure(m_model.FormatMoney(lineTotal), 19),
                        kNotBold, kReportPoints);
        subTotal.Add(lineTotal);
    };
    // The last order has no following row to close it, so its Sub Total is printed here before the
    // page ends.
    builder.close = [&](int page, int& row) {
        GroupFooter(page, row, QStringLiteral("Sub Total"), m_model.FormatMoney(subTotal.Sum()));
        EndLastPage(page);
    };
    // The builder's lambdas hold references to this method's locals, so they must not be called
    // after this method returns.
    RunFrame(&clsKorvRpts::RptCustSalesDetails, customerID, builder);
}

void clsKorvRpts::RptCustSales(const QString& customerID, const QString& from, const QString& to) {
    m_model.ColumnHeadLeft = PadLeft(QStringLiteral(" Order ID"), 9) +
                             PadRight(QStringLiteral(" Employee"), 27) +
                             PadRight(QStringLiteral(" Employee Ext"), 13);
    m_model.ColumnHeadRight = PadRight(QStringLiteral(" Order Date"), 21) +
                              PadRight(QStringLiteral(" PO Number"), 11) +
                              PadLeft(QStringLiteral(" Sale Amount *"), 19);
    // Checked once per report; with no employees the query without the join is used and no
    // employee columns are read.
    const bool withEmployees = !TableIsEmpty(QStringLiteral("Employees"));
    // The line of the order being summed, made from its last row; printed when the next order
    // starts or the rows end.
    QString orderLeft, orderRight;
    // Sums the current order's lines; its close callback prints the finished order.
    OrderAmount order;
    // Prints the held order line with the amount summed so far, and is called only when the next
    // order opens or in close, when that amount is complete.
    const auto printOrder = [&](int& page, int& row) {
        m_model.AddLine(page, row, orderLeft,
                        orderRight + PadFigure(m_model.FormatMoney(order.amount), 19), kNotBold,
                        kReportPoints);
    };
    Builder builder;
    if (!SetDateRange(builder, {IdValue(customerID)}, from, to))
        return;
    builder.sql = withEmployees ? kCustSalesSql : kCustSalesNoEmployeesSql;
    // Sorted like the printed rows, so OrderAmount groups them the same way and the grand total
    // equals the sum of the printed Sale Amounts.
    builder.pageTotalSql = kCustOrderLineAmountsSql;
    builder.pageTotal = [](db::RowReader& rows) {
        PrintedTotal total;
        OrderAmount orders;
        for (; !rows.IsEOF(); rows.MoveNext())
            orders.Add(rows, [&] { total.Add(orders.amount); });
        // The loop closes an order only when the next one begins, so the last order's amount must
        // be added after it.
        total.Add(orders.amount);
        return total.Sum();
    };
    builder.blocks = [&](int& page, int& row) {
        PrintCustomerInfo(customerID, from, to, page, row);
    };
    builder.printRow = [&](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // Every row of an order carries the same order and employee fields.
        if (order.Add(rows, [&] { printOrder(page, row); }) == OrderAmount::Row::NewOrder) {
            // An EmployeeID not above 0, or an empty Employees table, counts as no employee, and
            // the name and extension are then left blank.
            const bool employee = withEmployees && rows.Field(u"EmployeeID"_s).toDouble() > 0;
            // With no employee, 27 + 13 = 40 blank columns stand in for name and extension, so the
            // later columns keep their places.
            orderLeft =
                PadFigure(IdText(rows, u"OrderID"_s), 9) +
                (employee ? PadRight(u' ' + f(u"FirstName"_s) + u' ' + f(u"LastName"_s), 27) +
                                PadRight(u' ' + f(u"Extension"_s), 13)
                          : QString(40, u' '));
            orderRight = PadRight(u' ' + DayTimeText(rows.Field(u"OrderDate"_s)), 21) +
                         PadRight(u' ' + f(u"PurchaseOrderNumber"_s), 11);
        }
    };
    // The last order is still held with its complete amount, so it is printed here.
    builder.close = [&](int page, int& row) {
        printOrder(page, row);
        EndLastPage(page);
    };
    RunFrame(&clsKorvRpts::RptCustSales, customerID, builder);
}

void clsKorvRpts::RptCustReturns(const QString& from, const QString& to) {
    m_model.ColumnHeadLeft = ProductColumnHeading() +
                             PadRight(QStringLiteral(" Product Name"), 31) +
                             PadLeft(QStringLiteral(" Order ID"), 9);
    m_model.ColumnHeadRight = PadLeft(QStringLiteral(" Order Detail ID"), 16) +
                              PadLeft(QStringLiteral(" Return Date"), 14) +
                              PadLeft(QStringLiteral(" Units Returned"), 19);
    // Product key of the group being printed, -1 before any row; units is that product's running
    // total.
    qint32 product = -1;
    qint64 units = 0;
    Builder builder;
    // Covers the returns of every customer, so only the two dates are bound.
    if (!SetDateRange(builder, {}, from, to))
        return;
    builder.sql = kCustReturnsSql;
    // The header block shows only the date range, with no customer.
    builder.blocks = [&](int& page, int& row) { PrintDateRange(from, to, page, row); };
    builder.printRow = [&](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // A new product first prints the previous product's Total of units, then its own heading
        // line, and only then is units reset.
        if (OpensGroup(product, rows.Field(u"ProductID"_s), [&] {
                GroupFooter(page, row, QStringLiteral("    Total"), QString::number(units));
            })) {
            m_model.AddLine(page, row,
                            WideProductColumn(rows) + PadRight(u' ' + f(u"ProductName"_s), 31),
                            QString(), kNotBold, kReportPoints);
            units = 0;
        }
        // Read once as printed text; that same text is both printed and summed, so the Total is
        // the sum of the printed figures.
        const QString unitsText = f(u"Units"_s);
        m_model.AddLine(page, row, kReturnIndent + PadLeft(u' ' + IdText(rows, u"OrderID"_s), 9),
                        PadLeft(u' ' + IdText(rows, u"OrderDetailID"_s), 16) +
                            PadLeft(DayText(rows.Field(u"StockDate"_s)), 14) +
                            PadLeft(u' ' + unitsText, 19),
                        kNotBold, kReportPoints);
        // Converted to a whole number before it is added to the product's Total.
        units += static_cast<qint64>(korv::NumericValue(unitsText));
    };
    // The last product's Total has no following row to trigger it, so it is printed here.
    builder.close = [&](int page, int& row) {
        GroupFooter(page, row, QStringLiteral("    Total"), QString::number(units));
        EndLastPage(page);
    };
    RunFrame(&clsKorvRpts::RptCustReturns, QString(), builder);
}

void clsKorvRpts::RptCustomers(const QString& from, const QString& to) {
    m_model.ColumnHeadLeft = PadLeft(QStringLiteral(" Customer ID"), 12) +
                             PadRight(QStringLiteral(" Customer Name"), 27) +
                             PadLeft(QStringLiteral(" Order ID"), 10);
    m_model.ColumnHeadRight = PadRight(QStringLiteral(" Order Date"), 21) +
                              PadRight(QStringLiteral(" PO Number"), 11) +
                              PadLeft(QStringLiteral(" Sale Amount *"), 19);
    // Key of the customer group being printed, -1 before any row.
    qint32 customer = -1;
    PrintedTotal subTotal;
    Builder builder;
    if (!SetDateRange(builder, {}, from, to))
        return;
    builder.sql = kCustomersSql;
    builder.pageTotalSql = kCustomersAmountsSql;
    // Applies AmountBeforeTaxAndFreight to the same orders as the rows, so the grand total equals
    // the sum of the printed Sale Amounts; an amount out of range throws from here too.
    builder.pageTotal = [](db::RowReader& rows) {
        PrintedTotal total;
        for (; !rows.IsEOF(); rows.MoveNext())
            total.Add(AmountBeforeTaxAndFreight(rows));
        return total.Sum();
    };
    builder.blocks = [&](int& page, int& row) { PrintDateRange(from, to, page, row); };
    builder.printRow = [&](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // A new customer first prints the previous customer's Sub Total, then the name line, and
        // only then is subTotal reset.
        if (OpensGroup(customer, rows.Field(u"CustomerID"_s), [&] {
                GroupFooter(page, row, QStringLiteral("Sub Total"),
                            m_model.FormatMoney(subTotal.Sum()));
            })) {
            m_model.AddLine(page, row,
                            PadFigure(IdText(rows, u"CustomerID"_s), 12) +
                                PadRight(u' ' + f(u"FirstName"_s) + u' ' + f(u"LastName"_s), 27),
                            QString(), kNotBold, kReportPoints);
            subTotal = PrintedTotal();
        }
        // kCustomersSql has no line join, so each row is one order and its amount is printed and
        // added directly, with no OrderAmount needed.
        const korv::Money amount = AmountBeforeTaxAndFreight(rows);
        m_model.AddLine(page, row, kCustomerOrderIndent + PadFigure(IdText(rows, u"OrderID"_s), 10),
                        PadRight(u' ' + DayTimeText(rows.Field(u"OrderDate"_s)), 21) +
                            PadRight(u' ' + f(u"PurchaseOrderNumber"_s), 11) +
                            PadFigure(m_model.FormatMoney(amount), 19),
                        kNotBold, kReportPoints);
        subTotal.Add(amount);
    };
    builder.close = [&](int page, int& row) {
        GroupFooter(page, row, QStringLiteral("Sub Total"), m_model.FormatMoney(subTotal.Sum()));
        EndLastPage(page);
    };
    RunFrame(&clsKorvRpts::RptCustomers, QString(), builder);
}

void clsKorvRpts::RptEmpSales(const QString& from, const QString& to) {
    m_model.ColumnHeadLeft = PadLeft(QStringLiteral(" Employee ID"), 12) +
                             PadRight(QStringLiteral(" Full Name"), 26) +
                             PadRight(QStringLiteral(" Title"), 17);
    m_model.ColumnHeadRight = PadRight(QStringLiteral(" E-Mail Address"), 24) +
                              PadRight(QStringLiteral(" Ext"), 10) +
                              PadLeft(QStringLiteral(" # of Sales"), 11);
    QString employeeLeft, employeeRight;
    // count is the current employee's sales; total counts every row across all employees for the
    // footer.
    qint32 employee = -1;
    int count = 0;
    int total = 0;
    // Prints the held employee line with its count; it is called when the next employee opens and
    // in close, once the count is complete.
    const auto printEmployee = [&](int& page, int& row) {
        m_model.AddLine(page, row, employeeLeft,
                        employeeRight + PadFigure(QString::number(count), 11), kNotBold,
                        kReportPoints);
    };
    Builder builder;
    if (!SetDateRange(builder, {}, from, to))
        return;
    builder.sql = kEmpSalesSql;
    builder.blocks = [&](int& page, int& row) { PrintDateRange(from, to, page, row); };
    builder.printRow = [&](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // Every row of an employee carries the same employee fields.
        if (OpensGroup(employee, rows.Field(u"EmployeeID"_s), [&] { printEmployee(page, row); })) {
            // The count restarts for the new employee; the previous one was already printed by the
            // OpensGroup callback.
            count = 0;
            employeeLeft = PadFigure(IdText(rows, u"EmployeeID"_s), 12) +
                           PadRight(u' ' + f(u"FirstName"_s) + u' ' + f(u"LastName"_s), 26) +
                           PadRight(u' ' + f(u"Title"_s), 17);
            employeeRight =
                PadRight(u' ' + f(u"EMail"_s), 24) + PadRight(u' ' + f(u"Extension"_s), 10);
        }
        // Each row is one sale order, so each row adds one sale to the employee and to the total.
        ++count;
        ++total;
    };
    builder.close = [&](int page, int& row) {
        printEmployee(page, row);
        // The total number of sales over all rows goes into the right footer, padded to 80 + 20
        // columns.
        m_model.RightFooter =
            PadLeft(QStringLiteral("    Total"), 80) + PadFigure(QString::number(total), 20);
        EndLastPage(page);
    };
    RunFrame(&clsKorvRpts::RptEmpSales, QString(), builder);
}
