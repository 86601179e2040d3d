/*
 * Tests the customer, employee and invoice reports of clsKorvRpts and the report numbers
 * RunBuilder takes, on rows that GroupedRows reads from a ReportRig's spool. AddSales lays down
 * two customers' orders around January 2026, AddReturns adds stock rows tied to their sale lines,
 * and AddInvoiceOrder builds on AddSales with order 3010 and a company row. FromHeadings and
 * InvoiceRows cut a page down to the part a fixture holds, so header rows that carry today's date
 * or the company stay out of the comparison. Several tests run a report twice on one rig, changing
 * SkuMode or the data between runs.
 */
#include "GroupedRows.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Order 3001 at 09:00 on the first day must count, and order 3003 at midnight after the last day
// must not.
const QString kFrom = QStringLiteral("05-Jan-26");
const QString kTo = QStringLiteral("31-Jan-26");

// Two customers' orders in January, one on the evening of the range's last day and one the
// day after it; order 3002 was taken by no employee, and product 1 now sells dearer than its
// sale line did.
void AddSales(ReportRig& rig) {
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName, LastName) VALUES "
                            "(6, 'Ann', 'Bell'), (7, 'Carl', 'Dunn')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Employees] (EmployeeID, FirstName, LastName, Title, EMail, Extension) "
        "VALUES (1, 'Eve', 'Fox', 'Clerk', 'eve@x', '21'), (2, 'Gil', 'Hart', 'Boss', 'gil@x', "
        "'22')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Products] (ProductID, ProductName, UnitPrice, UserField1) VALUES "
        "(1, 'Hammer', 99, 'SKU-H'), (2, 'Saw', 1, 'SKU-S'), (3, 'Nails', 2, 'SKU-N')"));
    // Order 3004 has a negative due amount and 3005 a NULL one, and 3005 gets no lines. Freight
    // and tax are set only on 3001, 3002 and 3004.
    rig.Exec(
        QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, "
                       "PurchaseOrderNumber, DueAmount, FreightCharge, SalesTaxRate) VALUES "
                       "(3001, 6, 1, '2026-01-05 09:00:00', 'PO-1', 110, 10, 10), "
                       "(3002, 6, 0, '2026-01-31 15:45:00', NULL, 0, 0, 8), "
                       "(3003, 6, 1, '2026-02-01 00:00:00', NULL, 1000, 0, 0), "
                       "(3004, 7, 2, '2026-01-10 12:00:00', 'X9', -5, 0, 8), "
                       "(3005, 7, 1, '2026-01-20 08:00:00', NULL, NULL, 0, 0)"));
    // At the lines' prices, 3001 comes to 20 + 5.50 + 3.75 = 29.25, 3002 to 12.50 + 2.00 = 14.50,
    // and 3004 to 14.00; 3003 holds a single 1000.00 line.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) VALUES (1, 3001, 1, 2, 10), (2, 3001, 2, 1, 5.5), (3, 3001, 3, 3, 1.25), "
        "(4, 3002, 1, 1, 12.5), (5, 3002, 2, 4, 0.5), (6, 3003, 1, 1, 1000), "
        "(7, 3004, 2, 2, 7)"));
}

void AddReturns(ReportRig& rig) {
    // The rows differ in source type, product, order and date. The type 4 row has another source
    // type, and the last row is dated the day after kTo.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Stock] (SourceTypeID, ProductID, OrderID, OrderDetailID, StockDate, Units) "
        "VALUES (3, 2, 3001, 2, '2026-01-06 00:00:00', 2), (3, 2, 3002, 5, '2026-01-31 18:00:00', "
        "3), (3, 1, 3001, 1, '2026-01-07 00:00:00', 1), (4, 1, 3001, 1, '2026-01-07 00:00:00', "
        "-2), (3, 1, 3001, 1, '2026-02-01 00:00:00', 1)"));
}

// The page from its column headings on.
QStringList FromHeadings(ReportRig& rig, const QString& firstHeading) {
    const QStringList rows = GroupedRows(rig);
    // The row's left text must begin with the heading, so the heading is matched at the start of
    // the row and not within it.
    const auto at = std::find_if(rows.begin(), rows.end(), [&](const QString& row) {
        return row.startsWith(QStringLiteral("L ") + firstHeading);
    });
    // A missing heading gives a single marker row, which no fixture matches, so the test fails
    // instead of comparing an empty list.
    return at == rows.end() ? QStringList{QStringLiteral("(no headings)")}
                            : rows.mid(at - rows.begin());
}

} // namespace

TEST(RptCustSalesDetails, LinesByOrderWithSubTotalsAndTheGrandTotalBelow) {
    ReportRig rig;
    AddSales(rig);
    rig.reports.RptCustSalesDetails(QStringLiteral("6"), kFrom, kTo);
    EXPECT_EQ(rig.rig.state.Caption(), u"Customer Sale Order Details Summary for # 6");
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("customer-sale-details.txt")),
                          FromHeadings(rig, QStringLiteral(" Order ID"))));
    // The bar ends the left text, so this checks that the id is padded with trailing blanks to its
    // full width.
    EXPECT_TRUE(GroupedRows(rig).contains(QStringLiteral("L Customer ID: 6         |")));
    EXPECT_TRUE(rig.messages.messages.empty());
}

TEST(RptCustSales, OneLinePerOrderEachSaleLineCountedOnce) {
    ReportRig rig;
    AddSales(rig);
    rig.reports.RptCustSales(QStringLiteral("6"), kFrom, kTo);
    EXPECT_EQ(rig.rig.state.Caption(), u"Customer Sales Summary for # 6");
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("customer-sales.txt")),
                          FromHeadings(rig, QStringLiteral(" Order ID"))));
    // Without employees the employee columns stay blank.
    rig.Exec(QStringLiteral("DELETE FROM [Employees]"));
    rig.reports.RptCustSales(QStringLiteral("6"), kFrom, kTo);
    // Order 3001's left text is its id in 10 characters, followed by 40 blanks where the
    // employee's name and details stood.
    EXPECT_TRUE(
        GroupedRows(rig).contains(QStringLiteral("L      3001") + QString(40, u' ') + u'|'));
}

TEST(RptCustReturns, UnitsReturnedByProduct) {
    ReportRig rig;
    AddSales(rig);
    AddReturns(rig);
    rig.reports.RptCustReturns(kFrom, kTo);
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("customer-returns.txt")), GroupedRows(rig)));
    // The second run uses the same rig, so GroupedRows reads the new run's spool.
    rig.reports.SkuMode = true;
    rig.reports.RptCustReturns(kFrom, kTo);
    EXPECT_TRUE(
        SameLines(FixtureLines(QStringLiteral("customer-returns-sku.txt")), GroupedRows(rig)));
}

// An id or a quantity wider than its column is printed whole, never cut to another figure.
TEST(RptCustSalesDetails, AnIdOrQuantityWiderThanItsColumnIsPrintedWhole) {
    ReportRig rig;
    AddSales(rig);
    // The order id has ten digits, more than the sale data's four-digit ids.
    rig.Exec(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate) VALUES "
                            "(1234567890, 6, '2026-01-08 10:00:00')"));
    // Both extremes of a 32-bit int are used: the largest detail id and the smallest quantity.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) VALUES (2147483647, 1234567890, 3, -2147483648, 0.01)"));
    rig.reports.RptCustSalesDetails(QStringLiteral("6"), kFrom, kTo);
    const QString rows = GroupedRows(rig).join(u'\n');
    // Each figure is searched with its leading blank or sign, so a cut or wrapped number cannot
    // match.
    for (const char* figure : {" 1234567890", " 2147483647", "-2147483648"})
        EXPECT_TRUE(rows.contains(QLatin1String(figure))) << figure << "\n" << rows.toStdString();
}

TEST(RptCustomers, OrdersByCustomerWithoutFreightAndTax) {
    ReportRig rig;
    AddSales(rig);
    rig.reports.RptCustomers(kFrom, kTo);
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("customers-summary.txt")), GroupedRows(rig)));
}

TEST(RptCustomers, ARangeWithoutOrdersGivesTheBox) {
    ReportRig rig;
    AddSales(rig);
    // The 2025 range holds no orders, so the box shows and no page is drawn.
    rig.reports.RptCustomers(QStringLiteral("01-Jan-25"), QStringLiteral("31-Dec-25"));
    EXPECT_EQ(rig.messages.Texts(),
              QStringList{"There are no records matching the selected criteria."});
    EXPECT_EQ(rig.rig.state.PageCount(), 0);
    EXPECT_FALSE(rig.rig.state.Visible());
}

TEST(RptEmpSales, OrdersCountedByEmployeeTheTotalOnTheLastPage) {
    ReportRig rig;
    AddSales(rig);
    rig.reports.RptEmpSales(kFrom, kTo);
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("employees-sales.txt")), GroupedRows(rig)));
}

namespace {

// An order of two lines, 2 x 10.00 and 1 x 5.50, with 4.00 freight, 8 % tax and 20.00 paid;
// product 1 now sells at 99.
void AddInvoiceOrder(ReportRig& rig) {
    // The sales data comes too, and order 3010's March date lies outside kFrom to kTo.
    AddSales(rig);
    rig.Exec(QStringLiteral(
        "INSERT INTO [Company Info] (CompanyID, CompanyName) VALUES (1, 'Korv Tools')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate, PurchaseOrderNumber, "
        "SOPaymentTerms, FreightCharge, SalesTaxRate, PaidAmount) VALUES "
        "(3010, 6, '2026-03-02 14:05:00', 'PO-77', 'Net 30', 4, 8, 20)"));
    // The lines come to 2 x 10 + 5.50 = 25.50 at their own prices, not product 1's 99.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) VALUES (8, 3010, 1, 2, 10), (9, 3010, 2, 1, 5.5)"));
}

// The header lines, a "--", then the page from the column headings on.
QStringList InvoiceRows(ReportRig& rig) {
    const QStringList rows = GroupedRows(rig);
    // The rows from the header search on start with the invoice date row.
    const auto header = rows.indexOf(QRegularExpression(QStringLiteral("^L Invoice Date: .*")));
    const auto headings =
        rows.indexOf(QRegularExpression(QStringLiteral("^L  (Product ID|  ).*")), header);
    if (header < 0 || headings < 0)
        return rows;
    // The nine rows from the invoice date on are kept, so rows above them stay out of the fixture.
    return rows.mid(header, 9) + QStringList{QStringLiteral("--")} + rows.mid(headings);
}

} // namespace

TEST(RptInvoice, TheLinesPricesAndTheTotalsFooter) {
    ReportRig rig;
    AddInvoiceOrder(rig);
    rig.reports.RptInvoice(QStringLiteral("3010"));
    EXPECT_EQ(rig.rig.state.Caption(), u"Invoice # 3010");
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("invoice.txt")), InvoiceRows(rig)));
    EXPECT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
    rig.reports.SkuMode = true;
    rig.reports.RptInvoice(QStringLiteral("3010"));
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("invoice-sku.txt")), InvoiceRows(rig)));
}

// 42 rows a page: the lines run on to a second page below repeated headings, and only the
// last page carries the totals.
TEST(RptInvoice, ALongInvoiceBreaksAtFortyTwoRows) {
    ReportRig rig;
    AddInvoiceOrder(rig);
    // Forty lines of product 3 at 1 each. Order 3010's own lines are of products 1 and 2, so every
    // Nails row is one of these.
    rig.Exec(QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, "
                            "UnitPrice) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                            "FROM n WHERE i < 40) SELECT 3010, 3, 1, 1 FROM n"));
    rig.reports.RptInvoice(QStringLiteral("3010"));
    ASSERT_EQ(rig.rig.state.PageCount(), 2);
    const QStringList first = GroupedRows(rig, 1);
    const QStringList second = GroupedRows(rig, 2);
    EXPECT_FALSE(first.join(u'\n').contains(QStringLiteral("Balance")));
    // The fourth row of page 2 is the repeated heading.
    EXPECT_TRUE(second.at(3).startsWith(QStringLiteral("L  Product ID|")));
    EXPECT_TRUE(second.join(u'\n').contains(QStringLiteral("Balance")));
    // Counting over both pages checks that no line is lost or printed twice at the break.
    const qsizetype lines = first.filter(QStringLiteral("R  Nails")).size() +
                            second.filter(QStringLiteral("R  Nails")).size();
    EXPECT_EQ(lines, 40);
}

TEST(RptInvoice, AnOrderWithoutLinesGivesTheBox) {
    ReportRig rig;
    AddSales(rig);
    // Order 3005 exists but has no lines.
    rig.reports.RptInvoice(QStringLiteral("3005"));
    EXPECT_EQ(rig.messages.Texts(),
              QStringList{"There are no records matching the selected criteria."});
}

// The command line's report number reaches its builder with the id and the dates.
TEST(RunBuilder, EachReportNumberRunsItsBuilder) {
    ReportRig rig;
    AddInvoiceOrder(rig);
    AddReturns(rig);
    // Numbers 7 and 9 are not listed here.
    const std::vector<std::pair<qint16, QString>> cases = {
        {0, QStringLiteral("Customer Sale Order Details Summary for # 6")},
        {1, QStringLiteral("Customer Sales Summary for # 6")},
        {2, QStringLiteral("Customers Return Summary")},
        {3, QStringLiteral("Customers Summary")},
        {4, QStringLiteral("Employees Sales Summary")},
        {5, QStringLiteral("Invoice # 3010")},
        {6, QStringLiteral("Low Stock Product Summary")},
        {8, QStringLiteral("Product Detail for # 1")},
        {10, QStringLiteral("Products History Summary")},
    };
    for (const auto& [report, caption] : cases) {
        SCOPED_TRACE(report);
        // The invoice takes order 3010 and report 8 takes product 1. Every other report takes
        // customer 6.
        const QString id = report == 5   ? QStringLiteral("3010")
                           : report == 8 ? QStringLiteral("1")
                                         : QStringLiteral("6");
        // Blanking the caption before each run means a number that runs no builder leaves it empty
        // and fails the check.
        rig.rig.state.SetCaption(QString());
        rig.reports.RunBuilder(report, id, kFrom, kTo);
        EXPECT_EQ(rig.rig.state.Caption(), caption);
        EXPECT_TRUE(rig.rig.state.Visible());
    }
    // Messages are checked once, after all runs, so a box from any builder fails the test.
    EXPECT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
}

TEST(RptInvoice, AnOrderWithAShippingAddressNamesItsCarrierAndShipDate) {
    ReportRig rig;
    AddInvoiceOrder(rig);
    rig.Exec(QStringLiteral("INSERT INTO [Shipping Methods] (ShippingMethodID, ShippingMethod) "
                            "VALUES (2, 'Courier')"));
    rig.Exec(QStringLiteral("UPDATE [Sales Orders] SET ShippingAddress = '9 Low Rd', "
                            "ShippingMethodID = 2, ShipDate = '2026-03-04 00:00:00' "
                            "WHERE OrderID = 3010"));
    rig.reports.RptInvoice(QStringLiteral("3010"));
    // Row 5 of the cut-down rows names the carrier from ShippingMethodID 2, with the ship date in
    // dd-MMM-yy form.
    EXPECT_EQ(InvoiceRows(rig).at(5), QStringLiteral("R Ship via:      Courier") +
                                          QString(20, u' ') +
                                          QStringLiteral("Ship Date:   04-Mar-26 |"));
}
