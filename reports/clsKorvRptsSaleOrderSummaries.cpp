/*
 * Prints date-range summaries of sale orders: balances per order (either all of them, or only
 * those whose due and paid differ), order lines grouped per order with subtotals or sales tax, and
 * one employee's orders. DateRangeBuilder checks the range through SetDateRange and returns a
 * Builder whose blocks step prints the range. Each report then sets its headings and its printRow
 * and close lambdas and hands the builder to RunFrame. SOBalances serves both balance reports,
 * whose SQL differ only in the %1 filter. RunOrderLines drives the two per-order reports through
 * OrderLines callbacks, calling orderFooter before each new order's heading and again at close,
 * while each report keeps its totals in locals captured by reference.
 */
#include "clsKorvRpts.h"

#include "DataGuard.h"
#include "DisplayFormat.h"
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

// Date ranges take the whole last day: OrderDate holds a time of day.
const QString kBalancesSql = QStringLiteral(
    "SELECT so.OrderID, so.OrderDate, so.CustomerID, so.DueAmount, so.PaidAmount "
    "FROM [Sales Orders] so WHERE %1so.OrderDate >= ? AND so.OrderDate < ? ORDER BY so.OrderID");
// A Null amount counts as 0, and each amount as printed, to the cent, as the balance column
// reads them.
const QString kNonZeroBalance =
    QStringLiteral("(%1 <> %2) AND ")
        .arg(korv::AmountUnitsToCentSql(QStringLiteral("IFNULL(so.DueAmount, 0)")),
             korv::AmountUnitsToCentSql(QStringLiteral("IFNULL(so.PaidAmount, 0)")));
// The sale line's own UnitPrice; a line whose product is gone still counts, with a blank SKU.
const QString kOrderLinesSql = QStringLiteral(
    "SELECT so.OrderID, so.OrderDate, so.CustomerID, so.PurchaseOrderNumber, so.SalesTaxRate, "
    "sod.OrderDetailID, sod.ProductID, sod.Quantity, sod.UnitPrice, p.UserField1 "
    "FROM [Sales Orders] so INNER JOIN [Sales Order Details] sod ON sod.OrderID = so.OrderID "
    "LEFT JOIN [Products] p ON p.ProductID = sod.ProductID "
    "WHERE so.OrderDate >= ? AND so.OrderDate < ? "
    "ORDER BY so.OrderID, sod.ProductID, sod.OrderDetailID");
// The employee ID is the first ? and the range fills the next two, so RptEmpSalesDetail puts its
// ID in front of the range parameters. The join lists orders only while the employee row exists.
const QString kEmployeeOrdersSql = QStringLiteral(
    "SELECT so.OrderID, so.CustomerID, so.PurchaseOrderNumber, so.OrderDate, so.DueAmount "
    "FROM [Employees] e, [Sales Orders] so WHERE so.EmployeeID = ? AND "
    "so.EmployeeID = e.EmployeeID AND so.OrderDate >= ? AND so.OrderDate < ? "
    "ORDER BY so.OrderID");
const QString kEmployeeSql = QStringLiteral(
    "SELECT e.EmployeeID, e.FirstName, e.LastName, e.Title, e.EMail, e.WorkPhone, e.Extension "
    "FROM [Employees] e WHERE e.EmployeeID = ?");

// The 47 blanks fill the left heading of both order-lines reports (9+26+12 for sale orders,
// 9+21+17 for sales tax), so each detail line begins under ColumnHeadRight.
const QString kDetailIndent(47, u' ');

} // namespace

// Returns nothing when SetDateRange refuses from and to, and every caller then returns without
// printing. Otherwise the builder carries the SQL and a blocks step that prints the range above
// the rows.
std::optional<clsKorvRpts::Builder>
clsKorvRpts::DateRangeBuilder(const QString& sql, const QString& from, const QString& to) {
    Builder builder;
    if (!SetDateRange(builder, {}, from, to))
        return std::nullopt;
    builder.sql = sql;
    builder.blocks = [this, from, to](int& page, int& line) {
        PrintDateRange(from, to, page, line);
    };
    return builder;
}

// Moves down one row and draws a zero-height box at that row's y, which is a horizontal rule
// starting at fromX. The footer lines then print below it.
void clsKorvRpts::OrderFooterRule(float fromX, int& line) {
    ++line;
    const float y = preview::RowY(line);
    m_model.DrawBox(fromX, y, 20.0f, y, 0.2f);
}

// Shared body of the all-balances and non-zero-balances reports, which differ only in the SQL
// passed in.
void clsKorvRpts::SOBalances(const ReportBuilder& report, const QString& sql, const QString& from,
                             const QString& to) {
    auto ranged = DateRangeBuilder(sql, from, to);
    if (!ranged)
        return;
    Builder& builder = *ranged;
    m_model.ColumnHeadLeft = PadLeft(QStringLiteral(" Order ID"), 11) +
                             PadRight(QStringLiteral(" Order Date"), 23) +
                             PadLeft(QStringLiteral(" Customer ID"), 12);
    m_model.ColumnHeadRight = PadLeft(QStringLiteral(" Due Amount"), 18) +
                              PadLeft(QStringLiteral(" Paid"), 18) +
                              PadLeft(QStringLiteral(" Balance"), 18);
    builder.printRow = [&](const db::RowReader& rows, int& page, int& line) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // Balance is due minus paid, each taken as the amount it prints as; the due and paid
        // columns themselves are formatted from their text.
        const korv::Money balance = PrintedDifference(AmountOf(rows.Field(u"DueAmount"_s)),
                                                      AmountOf(rows.Field(u"PaidAmount"_s)));
        m_model.AddLine(page, line,
                        PadFigure(IdText(rows, u"OrderID"_s), 11) %
                            PadRight(u' ' + DayTimeText(rows.Field(u"OrderDate"_s)), 23) %
                            PadFigure(IdText(rows, u"CustomerID"_s), 12),
                        PadFigure(m_model.FormatMoney(f(u"DueAmount"_s)), 18) %
                            PadFigure(m_model.FormatMoney(f(u"PaidAmount"_s)), 18) %
                            PadFigure(m_model.FormatMoney(balance), 18),
                        kNotBold, kReportPoints);
    };
    builder.close = [this](int page, int&) {
        m_model.EndPage(m_model.LeftFooter, QString::number(page), m_model.RightFooter, page);
    };
    RunFrame(report, QString(), builder);
}

// An empty argument removes %1, leaving only the date condition.
void clsKorvRpts::RptSOBalances(const QString& from, const QString& to) {
    SOBalances(&clsKorvRpts::RptSOBalances, kBalancesSql.arg(QString()), from, to);
}

// %1 becomes the "(due <> paid) AND " test ahead of the date condition. For example, an order with
// a Null due and 0 paid compares 0 with 0 and is left out.
void clsKorvRpts::RptSONonZeroBalances(const QString& from, const QString& to) {
    SOBalances(&clsKorvRpts::RptSONonZeroBalances, kBalancesSql.arg(kNonZeroBalance), from, to);
}

// Reports 23 and 25: the lines of each order under its order line, closed by its footer.
struct clsKorvRpts::OrderLines {
    // Also takes what the order's rows share.
    std::function<QString(const db::RowReader& rows)> orderLineLeft;
    // Runs when an order ends: before the next order's heading and once at close, so the closing
    // order's state is still current when it runs.
    std::function<void(int& page, int& line)> orderFooter;
    // Receives each detail line's ChargedLine total, in row order.
    std::function<void(korv::Money lineTotal)> count;
    // Runs after the last order's footer.
    std::function<void(int page, int& line)> close;
};

// Groups the order-lines query by OrderID. A new OrderID first closes the previous order with
// orderFooter (unless none is open yet) and then prints orderLineLeft's heading. Every row then
// counts its line total and prints a detail line under ColumnHeadRight.
void clsKorvRpts::RunOrderLines(const ReportBuilder& report, const QString& from, const QString& to,
                                const OrderLines& lines) {
    auto ranged = DateRangeBuilder(kOrderLinesSql, from, to);
    if (!ranged)
        return;
    Builder& builder = *ranged;
    m_model.ColumnHeadRight = SkuOrProductHeading() + PadLeft(QStringLiteral(" Quantity"), 9) +
                              PadLeft(QStringLiteral("Unit Price"), 14) +
                              PadLeft(QStringLiteral("Line Total"), 19);
    // Empty until the first row, so the first order opens without a footer.
    std::optional<qint32> lastOrder;
    builder.printRow = [&](const db::RowReader& rows, int& page, int& line) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        const qint32 order = GroupKey(rows.Field(u"OrderID"_s));
        if (order != lastOrder) {
            // The footer runs before orderLineLeft, so a report can reset per-order state in
            // orderLineLeft and still read the closing order's state in orderFooter.
            if (lastOrder)
                lines.orderFooter(page, line);
            lastOrder = order;
            m_model.AddLine(page, line, lines.orderLineLeft(rows), QString(), kNotBold,
                            kReportPoints);
        }
        const korv::Money lineTotal = ChargedLine(rows, u"Quantity"_s, u"UnitPrice"_s);
        lines.count(lineTotal);
        m_model.AddLine(page, line, kDetailIndent,
                        ProductColumn(rows, 11) % PadFigure(f(u"Quantity"_s), 9) %
                            PadFigure(UnitFigure(rows, u"UnitPrice"_s), 14) %
                            PadFigure(m_model.FormatMoney(lineTotal), 19),
                        kNotBold, kReportPoints);
    };
    // The last order is closed here, before the report's own close step.
    builder.close = [&](int page, int& line) {
        lines.orderFooter(page, line);
        lines.close(page, line);
    };
    RunFrame(report, QString(), builder);
}

// Prints order lines per order, with a Sub Total for each order and the sum of those subtotals as
// the grand total in the right footer.
void clsKorvRpts::RptSaleOrders(const QString& from, const QString& to) {
    PrintedTotal orderSubTotal, grandTotal;
    m_model.ColumnHeadLeft = PadLeft(QStringLiteral(" Order ID"), 9) +
                             PadRight(QStringLiteral(" Order Date"), 26) +
                             PadLeft(QStringLiteral(" Customer ID"), 12);
    OrderLines report;
    // Opening an order resets its subtotal, which count then fills.
    report.orderLineLeft = [&](const db::RowReader& rows) {
        orderSubTotal = PrintedTotal();
        return PadLeft(ZeroToEmpty(GetFieldText(rows, u"OrderID"_s)), 9) +
               PadRight(u' ' + DayTimeText(rows.Field(u"OrderDate"_s)), 26) +
               PadLeft(ZeroToEmpty(GetFieldText(rows, u"CustomerID"_s)), 12);
    };
    report.count = [&](korv::Money lineTotal) { orderSubTotal.Add(lineTotal); };
    // Draws the rule, Sub Total and grey line, then adds the printed subtotal into the grand
    // total.
    report.orderFooter = [&](int& page, int& line) {
        OrderFooterRule(12.0f, line);
        m_model.AddLine(page, line, PadLeft(QStringLiteral("Sub Total"), 80),
                        PadFigure(m_model.FormatMoney(orderSubTotal.Sum()), 20), kNotBold,
                        kReportPoints);
        GreyLine(line);
        grandTotal.Add(orderSubTotal.Sum());
    };
    // Sets the right footer to the grand total in the same 20+20 layout as SetGrandTotalFooter,
    // then ends the last page with it.
    report.close = [&](int page, int&) {
        m_model.RightFooter = PadLeft(QStringLiteral(" Grand Total "), 20) +
                              PadFigure(m_model.FormatMoney(grandTotal.Sum()), 20);
        m_model.EndPage(m_model.LeftFooter, QString::number(page), m_model.RightFooter, page);
    };
    RunOrderLines(&clsKorvRpts::RptSaleOrders, from, to, report);
}

// Prints order lines per order with a subtotal and sales tax for each order; the foot gives total
// sales and total tax.
void clsKorvRpts::RptSalesTax(const QString& from, const QString& to) {
    PrintedTotal orderSubTotal, salesTotal, totalSalesTax;
    QString rate;
    m_model.ColumnHeadLeft = PadLeft(QStringLiteral(" Order ID"), 9) +
                             PadRight(QStringLiteral(" Order Date"), 21) +
                             PadRight(QStringLiteral(" PO Number"), 17);
    OrderLines report;
    report.orderLineLeft = [&](const db::RowReader& rows) {
        orderSubTotal = PrintedTotal();
        // The order's rate is held until its footer. For example, with order 5 followed by order
        // 6, order 5's footer runs before order 6's heading replaces the rate.
        rate = GetFieldText(rows, u"SalesTaxRate"_s);
        return PadLeft(ZeroToEmpty(GetFieldText(rows, u"OrderID"_s)), 9) +
               PadRight(u' ' + DayTimeText(rows.Field(u"OrderDate"_s)), 21) +
               PadRight(u' ' + GetFieldText(rows, u"PurchaseOrderNumber"_s), 17);
    };
    report.count = [&](korv::Money lineTotal) { orderSubTotal.Add(lineTotal); };
    report.orderFooter = [&](int& page, int& line) {
        // The tax as the order is charged it: on its lines' amounts to the cent.
        const korv::Money orderTax = TaxOf(orderSubTotal.Sum(), AmountOf(db::Value(rate)));
        OrderFooterRule(10.0f, line);
        m_model.AddLine(page, line, PadLeft(QStringLiteral("Sub Total           "), 80),
                        PadFigure(m_model.FormatMoney(orderSubTotal.Sum()), 20), kNotBold,
                        kReportPoints);
        // The rate, through FormatRate, is right-aligned in 6 characters between "Sales Tax @ "
        // and " %".
        m_model.AddLine(page, line,
                        PadLeft(QStringLiteral("Sales Tax @ ") +
                                    PadLeft(korv::FormatRate(AmountOf(db::Value(rate))), 6) +
                                    QStringLiteral(" %"),
                                80),
                        PadFigure(m_model.FormatMoney(orderTax), 20), kNotBold, kReportPoints);
        GreyLine(line);
        // Total sales sums the printed subtotals. Total tax sums each order's own tax rather than
        // taxing the overall sales once.
        salesTotal.Add(orderSubTotal.Sum());
        totalSalesTax.Add(orderTax);
    };
    report.close = [&](int page, int&) {
        m_model.EndPageSalesTaxTotals(salesTotal.Sum().PlainText(), totalSalesTax.Sum().PlainText(),
                                      page);
    };
    RunOrderLines(&clsKorvRpts::RptSalesTax, from, to, report);
}

// Prints one employee's orders in the range, with the employee's details above them, and the
// number of orders and the sum of their due amounts at the foot.
void clsKorvRpts::RptEmpSalesDetail(const QString& employeeID, const QString& from,
                                    const QString& to) {
    auto ranged = DateRangeBuilder(kEmployeeOrdersSql, from, to);
    if (!ranged)
        return;
    Builder& builder = *ranged;
    // The employee ID goes in front because it fills the query's first ?.
    builder.params.insert(builder.params.begin(), IdValue(employeeID));
    // The range block is copied into the capture before builder.blocks is replaced, because
    // assigning the new lambda destroys the old one. The new block prints the range, then the
    // employee's rows when the employee is found, then the rule.
    builder.blocks = [&, dateRange = builder.blocks](int& page, int& line) {
        dateRange(page, line);
        RunGuarded([&] {
            const auto employee = LookupRow(kEmployeeSql, employeeID);
            if (!employee)
                return;
            const auto f = [&](const char* column) {
                return GetFieldText(*employee, QLatin1String(column));
            };
            AddRows(page, line,
                    {{QStringLiteral("Employee ID: ") + PadRight(ZeroToEmpty(f("EmployeeID")), 24),
                      QStringLiteral("Full Name:   ") +
                          PadRight(f("FirstName") + u' ' + f("LastName"), 25) +
                          QStringLiteral("Title:     ") + PadRight(f("Title"), 14)},
                     {QStringLiteral("E-Mail:      ") + PadRight(f("EMail"), 24),
                      QStringLiteral("Work Number: ") + PadRight(f("WorkPhone"), 25) +
                          QStringLiteral("Extension: ") + PadRight(f("Extension"), 14)}});
        });
        // Drawn even when the employee lookup finds nothing.
        ClosingRule(line);
    };
    m_model.ColumnHeadLeft =
        PadLeft(QStringLiteral(" Sale Order ID"), 14) + PadLeft(QStringLiteral(" Customer ID"), 12);
    m_model.ColumnHeadRight = PadRight(QStringLiteral(" PO Number"), 39) +
                              PadRight(QStringLiteral(" Order Date"), 21) +
                              PadLeft(QStringLiteral("Due Amount"), 14);
    // The number of orders printed and the sum of their due amounts, both shown at the foot.
    int count = 0;
    PrintedTotal total;
    builder.printRow = [&](const db::RowReader& rows, int& page, int& line) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // Due is printed from its text and totalled from its amount.
        const QString due = f(u"DueAmount"_s);
        ++count;
        total.Add(AmountOf(rows.Field(u"DueAmount"_s)));
        m_model.AddLine(page, line,
                        PadFigure(IdText(rows, u"OrderID"_s), 14) +
                            PadFigure(IdText(rows, u"CustomerID"_s), 12),
                        PadRight(u' ' + f(u"PurchaseOrderNumber"_s), 39) +
                            PadRight(u' ' + DayTimeText(rows.Field(u"OrderDate"_s)), 21) +
                            PadFigure(m_model.FormatMoney(due), 14),
                        kNotBold, kReportPoints);
    };
    builder.close = [&](int page, int&) {
        m_model.EndPageEmployeeSalesTotals(m_model.LeftFooter, QString::number(count),
                                           total.Sum().PlainText(), page);
    };
    RunFrame(&clsKorvRpts::RptEmpSalesDetail, employeeID, builder);
}
