/*
 * Tests the sale order reports of clsKorvRpts by filling a fresh test inventory through ReportRig,
 * running one report builder and comparing the rows its spool draws with a fixture file or with
 * single expected rows. AddPeople lays down customers, employees and products; AddOrderSeven adds
 * one order of two lines, and AddOrdersOfRange adds five orders placed inside and just outside
 * kFrom to kTo. Every rig.Exec makes the report read the file again, so each insert is seen by the
 * next run. ExpectReport holds the checks most tests share, and the rest cover empty results, an
 * unreadable date, page breaks and half-cent rounding.
 */
#include "ReportRig.h"

#include <gtest/gtest.h>

namespace {

// Range bounds in the dd-MMM-yy form the reports take; order 2 at 18:30 on 05-Dec-26 tests that
// the upper bound covers its whole day.
const QString kFrom = QStringLiteral("01-Dec-26");
const QString kTo = QStringLiteral("05-Dec-26");

void AddPeople(ReportRig& rig) {
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName, LastName) VALUES "
                            "(3, 'Ann', 'Lee'), (4, 'Cy', 'Fox')"));
    // Employee 1 leaves every contact field NULL while employee 2 fills them all, so one insert
    // covers both a blank and a filled employee.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Employees] (EmployeeID, FirstName, LastName, Title, EMail, WorkPhone, "
        "Extension) VALUES (1, 'Eve', 'Kay', NULL, NULL, NULL, NULL), "
        "(2, 'Bob', 'Ray', 'Clerk', 'bob@x.com', '555-2', '12')"));
    // The products' own prices differ from the sale lines': the reports show the lines'.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Products] (ProductID, ProductName, UnitPrice, Cost, UserField1) VALUES "
        "(4, 'Bolt', 99, 98, 'B-4'), (5, 'Widget', 99, 98, 'W-5')"));
}

// Order 7 of one sale line for the arithmetic example and one free line listed before it by
// product id.
void AddOrderSeven(ReportRig& rig) {
    AddPeople(rig);
    // Method 1 is the one order 7 names, so the detail report has a carrier to show.
    rig.Exec(QStringLiteral("INSERT INTO [Shipping Methods] (ShippingMethodID, ShippingMethod) "
                            "VALUES (1, 'Post')"));
    // The stored DueAmount of 15 is not what the detail report totals. By the long order test's
    // figures, the lines give a sub total of 20 (2 x 10, the 10 discount not lowering it), then 8
    // % tax and the freight of 5 are added, and PaidAmount is taken off.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, "
        "PurchaseOrderNumber, ShipDate, ShippingMethodID, FreightCharge, SalesTaxRate, "
        "DueAmount, PaidAmount) VALUES (7, 3, 2, '2026-12-05 14:30:00', 'PO-9', "
        "'2026-12-06 00:00:00', 1, 5, 8, 15, 18)"));
    // Detail 12 has the higher detail id but the lower product id, so a listing by detail id and
    // one by product id come out in different orders.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, Cost, "
        "Discount, UnitPrice) VALUES (11, 7, 5, 2, 6.5, 10, 10), (12, 7, 4, 3, 0.25, 0, 0)"));
}

// Orders 1 to 3 fall in 01-Dec-26 to 05-Dec-26 (order 2 at 18:30 on the last day); 4 and 5
// fall just outside it.
void AddOrdersOfRange(ReportRig& rig) {
    // Order 3 names customer 0, whom no row matches, and has no PO number. Orders 4 and 5 sit one
    // minute either side of the range.
    AddPeople(rig);
    rig.Exec(
        QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, "
                       "PurchaseOrderNumber, SalesTaxRate, DueAmount, PaidAmount) VALUES "
                       "(1, 3, 2, '2026-12-01 09:00:00', 'A1', 5, 105, 105), "
                       "(2, 4, 2, '2026-12-05 18:30:00', 'B2', 10, 220, 20), "
                       "(3, 0, 1, '2026-12-03 10:00:00', NULL, 0, 10, 15), "
                       "(4, 3, 2, '2026-12-06 00:00:00', 'C4', 0, 40, 0), "
                       "(5, 3, 2, '2026-11-30 23:59:00', 'D5', 0, 60, 0)"));
    // Order 3 gets no lines. Order 1 comes to 4 x 25 = 100 and order 2 to 50 + 3 x 50 = 200. The
    // lines of orders 4 and 5 must not reach any total.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) VALUES (1, 1, 5, 4, 25), (2, 2, 5, 1, 50), (3, 2, 4, 3, 50), "
        "(4, 4, 5, 1, 40), (5, 5, 5, 1, 60)"));
}

// Only page 1 is compared, and the page count must be 1. On failure the last message box text is
// streamed.
void ExpectReport(ReportRig& rig, const char* fixture, const QString& caption) {
    EXPECT_TRUE(SameLines(FixtureLines(QLatin1String(fixture)), rig.Rows()));
    EXPECT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
    EXPECT_TRUE(rig.rig.state.Visible());
    EXPECT_EQ(rig.rig.state.Caption(), caption);
    EXPECT_EQ(rig.rig.state.PageCount(), 1);
}

} // namespace

// Paid is raised from 18 to 20 after the insert, so the fixture's balance rests on 20.
TEST(SaleOrderDocuments, DetailTotalsFromThePrintedLinesInProductOrder) {
    ReportRig rig;
    AddOrderSeven(rig);
    rig.Exec(QStringLiteral("UPDATE [Sales Orders] SET PaidAmount = 20 WHERE OrderID = 7"));
    rig.reports.RptSaleOrderDetail(QStringLiteral("7"));
    ExpectReport(rig, "sale-order-detail.txt", QStringLiteral("Sale Order Detail for Invoice # 7"));
}

TEST(SaleOrderDocuments, PaymentsOncePerPaymentWithTheOrdersStoredAmounts) {
    ReportRig rig;
    AddOrderSeven(rig);
    rig.Exec(QStringLiteral("INSERT INTO [Payment Methods] (PaymentMethodID, PaymentMethod) "
                            "VALUES (1, 'Cash'), (2, 'Card')"));
    // Payments 21 and 22 both use method 2, and 23 uses method 0, which names no method. Payment
    // 24 belongs to order 8 and must not appear.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Payments] (PaymentID, OrderID, PaymentMethodID, PaymentDate, "
        "CCAuthorizationNum, PaidAmount) VALUES (21, 7, 2, '2026-12-05 00:00:00', 'A-1', 10), "
        "(22, 7, 2, '2026-12-06 00:00:00', NULL, 5), (23, 7, 0, '2026-12-05 00:00:00', NULL, 3), "
        "(24, 8, 1, '2026-12-05 00:00:00', NULL, 9)"));
    rig.reports.RptCustPayments(QStringLiteral("7"));
    ExpectReport(rig, "customer-payments.txt", QStringLiteral("Customer Payments for Invoice # 7"));
}

// A method id that names no method any more, or no methods at all: the payment is still
// listed, with a blank method, so that the listed payments add up to what was paid.
TEST(SaleOrderDocuments, APaymentOfAMissingMethodIsListedWithABlankMethod) {
    // The same check runs once with an empty methods table and once with a method added. In both
    // passes the payment's method id 6 is meant to match no row.
    for (const bool withMethods : {false, true}) {
        ReportRig rig;
        AddOrderSeven(rig);
        if (withMethods)
            rig.Exec(
                QStringLiteral("INSERT INTO [Payment Methods] (PaymentMethod) VALUES ('Cash')"));
        rig.Exec(QStringLiteral("INSERT INTO [Payments] (PaymentID, OrderID, PaymentMethodID, "
                                "PaymentDate, PaidAmount) VALUES (21, 7, 6, '2026-12-05', 18)"));
        rig.reports.RptCustPayments(QStringLiteral("7"));
        const QStringList rows = rig.Rows();
        // The payment's left text is its id right-aligned in 12 characters, followed by 52 blanks.
        // Any method name in that text would break the match.
        EXPECT_TRUE(rows.contains(QStringLiteral("L          21") + QString(52, u' ') + u'|'))
            << rows.join(u'\n').toStdString();
    }
}

// Order 3 has no lines and no payments, so each report shows the same box and no preview opens.
TEST(SaleOrderDocuments, AnOrderWithoutLinesOrPaymentsShowsTheBox) {
    ReportRig rig;
    AddOrdersOfRange(rig);
    rig.reports.RptSaleOrderDetail(QStringLiteral("3"));
    rig.reports.RptCustPayments(QStringLiteral("3"));
    EXPECT_EQ(
        rig.messages.Texts(),
        QStringList(2, QStringLiteral("There are no records matching the selected criteria.")));
    EXPECT_FALSE(rig.rig.state.Visible());
}

TEST(SaleOrderDocuments, ALongOrderBreaksItsPageAndTheTotalsEndTheLast) {
    ReportRig rig;
    AddOrderSeven(rig);
    // OrderDetailID is left out, so the table assigns the 40 new ids. Each line is 1 x 1 of
    // product 5.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
        "SELECT 7, 5, 1, 1 FROM n"));
    rig.reports.RptSaleOrderDetail(QStringLiteral("7"));
    ASSERT_EQ(rig.rig.state.PageCount(), 2);
    const QStringList first = rig.Rows(1);
    const QStringList second = rig.Rows(2);
    // Row 3 of page 2 is the repeated column heading, with page 2's first rows ahead of it.
    EXPECT_TRUE(second.at(3).startsWith(QStringLiteral("L  Product ID Description")));
    EXPECT_FALSE(first.join(u'\n').contains(QStringLiteral("Balance")));
    // 40 more lines at $1.00: sub total 60.00, tax 4.80, total 69.80, paid 18.00.
    EXPECT_TRUE(second.contains(QStringLiteral("R ") +
                                preview::PadLeft(QStringLiteral("Balance             "), 80) +
                                preview::PadLeft(QStringLiteral("$51.80"), 20) + u'|'));
}

// Every case calls a member with the two-date signature through a pointer. RptSaleOrders runs
// twice, once with SkuMode.
TEST(SaleOrderSummaries, EachReportOfTheRangeAsLaidOut) {
    struct Case {
        void (clsKorvRpts::*report)(const QString&, const QString&);
        const char* fixture;
        const char* caption;
        bool skuMode;
    };
    const Case cases[] = {
        {&clsKorvRpts::RptSOBalances, "so-balances.txt", "Sale Orders Balance Summary", false},
        {&clsKorvRpts::RptSONonZeroBalances, "so-nonzero-balances.txt",
         "Sale Orders With Non-Zero Balance Summary", false},
        {&clsKorvRpts::RptSaleOrders, "sale-orders.txt", "Sale Orders Summary", false},
        {&clsKorvRpts::RptSaleOrders, "sale-orders-sku.txt", "Sale Orders Summary", true},
        {&clsKorvRpts::RptSalesTax, "sales-tax.txt", "Sales Tax Summary", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // A new rig per case keeps SkuMode and the spool from carrying over, and SCOPED_TRACE
        // names the failing fixture.
        ReportRig rig;
        AddOrdersOfRange(rig);
        rig.reports.SkuMode = c.skuMode;
        (rig.reports.*c.report)(kFrom, kTo);
        ExpectReport(rig, c.fixture, QLatin1String(c.caption));
    }
}

// Of employee 2's orders, only 1 and 2 fall in the range, so 4 and 5 must stay out of the count
// and total.
TEST(SaleOrderSummaries, EmployeeSalesCountAndTotalTheirDueAmounts) {
    ReportRig rig;
    AddOrdersOfRange(rig);
    rig.reports.RptEmpSalesDetail(QStringLiteral("2"), kFrom, kTo);
    ExpectReport(rig, "employee-sales.txt", QStringLiteral("Sales for Employee # 2"));
}

TEST(SaleOrderSummaries, NoOrdersOfTheEmployeeInTheRangeShowsTheBox) {
    ReportRig rig;
    AddOrdersOfRange(rig);
    // Employee 9 took no orders at all, in or out of the range.
    rig.reports.RptEmpSalesDetail(QStringLiteral("9"), kFrom, kTo);
    EXPECT_EQ(rig.messages.Texts(),
              QStringList{"There are no records matching the selected criteria."});
    EXPECT_FALSE(rig.rig.state.Visible());
}

TEST(SaleOrderSummaries, AnUnreadableDateShowsTheErrorBeforeAnyPage) {
    ReportRig rig;
    AddOrdersOfRange(rig);
    // The check is that the error comes as the only message box and that no page is drawn at all.
    rig.reports.RptSaleOrders(QStringLiteral("soon"), kTo);
    ASSERT_EQ(rig.messages.messages.size(), 1u);
    EXPECT_TRUE(rig.messages.Last().startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(rig.rig.state.PageCount(), 0);
}

// The grand total stands on the last page only; an order footer that starts on a page's last
// row keeps its rule there and puts its total under the next page's headings.
TEST(SaleOrderSummaries, LongListsBreakWithTheGrandTotalOnTheLastPage) {
    ReportRig rig;
    AddOrdersOfRange(rig);
    // Product 6 is in no Products row, so the lines must still print without one. Order 1 ends
    // with 41 lines.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
        "SELECT 1, 6, 1, 1 FROM n"));
    rig.reports.RptSaleOrders(kFrom, kTo);
    ASSERT_EQ(rig.rig.state.PageCount(), 2);
    const QStringList first = rig.Rows(1);
    const QStringList second = rig.Rows(2);
    // Page 1: 2 rows of range, 2 of headings, the order line and 41 lines fill it to row 45;
    // the rule takes row 46 and the sub total goes over.
    EXPECT_EQ(first.at(first.size() - 5), QStringLiteral("rule"));
    // The second row from the end of page 1 is an empty right text.
    EXPECT_EQ(first.at(first.size() - 2), QStringLiteral("R |"));
    EXPECT_EQ(second.at(6),
              QStringLiteral("L ") + preview::PadLeft(QStringLiteral("Sub Total"), 80) + u'|');
    EXPECT_EQ(second.at(7),
              QStringLiteral("R ") + preview::PadLeft(QStringLiteral("$140.00"), 20) + u'|');
    // Order 1 totals 100 + 40 = 140 and order 2 totals 200; order 3 adds nothing, giving 340.
    EXPECT_EQ(second.at(second.size() - 2),
              QStringLiteral("R ") + preview::PadLeft(QStringLiteral(" Grand Total "), 20) +
                  preview::PadLeft(QStringLiteral("$340.00"), 20) + u'|');
}

// A line total on a half cent (3 x 0.145, worked out in binary just below 0.435) rounds up as the
// decimal amount does.
TEST(SaleOrderSummaries, ALineTotalOnAHalfCentRoundsUp) {
    ReportRig rig;
    AddOrdersOfRange(rig);
    rig.Exec(QStringLiteral("UPDATE [Sales Order Details] SET Quantity = 3, UnitPrice = 0.145 "
                            "WHERE OrderDetailID = 1"));
    rig.reports.RptSaleOrders(kFrom, kTo);
    // The unit price prints with its three decimals, so this filter picks out the one line of
    // order 1.
    const QStringList line = rig.Rows().filter(QStringLiteral("$0.145"));
    ASSERT_EQ(line.size(), 1);
    // 3 x 0.145 must show as 0.44 and not 0.43, right-aligned in 19 characters.
    EXPECT_TRUE(line.first().endsWith(preview::PadLeft(QStringLiteral("$0.44"), 19) + u'|'))
        << line.first().toStdString();
}
