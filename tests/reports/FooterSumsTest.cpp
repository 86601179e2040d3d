#include "PrintedFooters.h"
#include "SavedReport.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// Every footer of a report, read from the report saved as text as a person reads it, against
// the figures printed above it.

namespace {

const QString kFrom = QStringLiteral("10-Mar-26");
const QString kTo = QStringLiteral("10-Mar-26");

// A report with the id it is run for ("": none).
struct ReportFooters {
    qint16 report;
    const char* id;
};

const std::vector<ReportFooters>& SalesReports() {
    static const std::vector<ReportFooters> reports = {{0, "41"}, {1, "41"}, {3, ""},   {9, ""},
                                                       {12, ""},  {23, ""},  {24, "2"}, {25, ""}};
    return reports;
}

// The order documents: their totals add the figures printed above them.
const std::vector<ReportFooters>& DocumentsAndPurchases() {
    static const std::vector<ReportFooters> reports = {
        {5, "501"},   {19, "501"},  {20, "501"}, {7, ""},      {11, ""},
        {14, "7001"}, {15, "7001"}, {16, ""},    {17, "7001"}, {18, ""}};
    return reports;
}

void RunAndExpectFootersAddUp(ReportRig& rig, const ReportFooters& report) {
    SCOPED_TRACE(report.report);
    rig.reports.RunBuilder(report.report, QLatin1String(report.id), kFrom, kTo);
    ASSERT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
    ExpectReportFootersAddUp(SavedReport(rig), report.report);
}

// Customer 41's orders of 10-Mar-26, all taken by employee 2, with amounts that print rounded,
// their due and paid amounts stored as they are charged: order 501 two lines of 3 x 0.145 (0.435
// each, charged 0.44) taxed at 8.25 % on 0.88, with a freight of 0.005 (0.01) and two payments
// of 0.005 (0.01 each), due 0.96 and paid 0.02; orders 502 to 511 a line of 0.01 each, at 8.25 %
// a tax of 0.000825 charged as 0.00; orders 512 and 513 a line of 0.005 each, due 0.01.
// Purchase order 7001 of the same day: two lines of 3 x 0.145, received in full, with a
// freight of 0.005 and a tax rate of 8.25 %.
void AddAmountsThatRound(ReportRig& rig) {
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName, LastName) VALUES "
                            "(41, 'Ann', 'Bell')"));
    rig.Exec(QStringLiteral("INSERT INTO [Employees] (EmployeeID, FirstName, LastName) VALUES "
                            "(2, 'Bob', 'Ray')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Company Info] (CompanyID, CompanyName) VALUES (1, 'Korv Tools')"));
    rig.Exec(QStringLiteral("INSERT INTO [Suppliers] (SupplierID, SupplierName) VALUES "
                            "(4, 'Acme')"));
    rig.Exec(QStringLiteral("INSERT INTO [Product Categories] (CategoryID, CategoryName) VALUES "
                            "(1, 'Small Parts')"));
    rig.Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName, CategoryID) VALUES "
                            "(1, 'Tack', 1), (2, 'Pin', 1)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, DueAmount, "
        "PaidAmount, FreightCharge, SalesTaxRate) WITH RECURSIVE n(i) AS (SELECT 501 UNION ALL "
        "SELECT i + 1 FROM n WHERE i < 513) SELECT i, 41, 2, '2026-03-10 10:00:00', "
        "CASE WHEN i = 501 THEN 0.96 ELSE 0.01 END, "
        "CASE WHEN i = 501 THEN 0.02 ELSE 0 END, CASE WHEN i = 501 THEN 0.005 ELSE 0 END, "
        "CASE WHEN i < 512 THEN 8.25 ELSE 0 END FROM n"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) VALUES (5000, 501, 1, 3, 0.145)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) SELECT OrderID * 10, OrderID, CASE WHEN OrderID = 501 THEN 1 ELSE 2 END, "
        "CASE WHEN OrderID = 501 THEN 3 ELSE 1 END, "
        "CASE WHEN OrderID = 501 THEN 0.145 WHEN OrderID < 512 THEN 0.01 ELSE 0.005 END "
        "FROM [Sales Orders]"));
    rig.Exec(
        QStringLiteral("INSERT INTO [Payments] (OrderID, PaymentDate, PaidAmount) VALUES "
                       "(501, '2026-03-10 00:00:00', 0.005), (501, '2026-03-10 00:00:00', 0.005)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID, OrderDate, POFreightCharge, "
        "POSalesTaxRate) VALUES (7001, 4, '2026-03-10 09:00:00', 0.005, 8.25)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Purchase Order Details] (POrderDetailID, PurchaseOrderID, ProductID, "
        "StatusID, UnitsOrdered, UnitsReceived, Cost) VALUES (70011, 7001, 1, 2, 3, 3, 0.145), "
        "(70012, 7001, 1, 2, 3, 3, 0.145)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Stock] (SourceTypeID, ProductID, OrderID, OrderDetailID, StockDate, Cost, "
        "Units) VALUES (2, 1, 7001, 70011, '2026-03-10 12:00:00', 0.145, 3), "
        "(2, 1, 7001, 70012, '2026-03-10 12:00:00', 0.145, 3)"));
}

} // namespace

// Line totals, order amounts, taxes and payments that print rounded to the cent: each footer
// adds them as printed, the tax of each order as it was charged.
TEST(Footers, EachAddsTheFiguresAsPrintedAboveIt) {
    ReportRig rig;
    AddAmountsThatRound(rig);
    for (const auto* reports : {&SalesReports(), &DocumentsAndPurchases()})
        for (const ReportFooters& report : *reports)
            RunAndExpectFootersAddUp(rig, report);
}

namespace {

// Customer 41's order 601 of one line of $300,000,000,000.00, then 400 orders of one line of
// $0.03 each, due as much, all taken by employee 2: a sum of binary fractions this large drifts
// by a third of a cent every 10 of them.
void AddALargeAmountAndManyCents(ReportRig& rig) {
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName) VALUES (41, 'Ann')"));
    rig.Exec(QStringLiteral("INSERT INTO [Employees] (EmployeeID, FirstName) VALUES (2, 'Bob')"));
    rig.Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName) VALUES (1, 'Tack')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, DueAmount, "
        "FreightCharge, SalesTaxRate) WITH RECURSIVE n(i) AS (SELECT 601 UNION ALL "
        "SELECT i + 1 FROM n WHERE i < 1001) SELECT i, 41, 2, '2026-03-10 10:00:00', "
        "CASE WHEN i = 601 THEN 300000000000 ELSE 0.03 END, 0, 0 FROM n"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) SELECT OrderID, OrderID, 1, 1, DueAmount FROM [Sales Orders]"));
}

} // namespace

TEST(Footers, ALargeAmountAndManyCentsAddUpToTheCent) {
    ReportRig rig;
    AddALargeAmountAndManyCents(rig);
    for (const ReportFooters& report : SalesReports()) {
        // Its due amounts stand in 14 characters: one this large does not fit them.
        if (report.report != 24)
            RunAndExpectFootersAddUp(rig, report);
    }
}

// A total past the money range stops the report with the report's error, whatever the figures
// above it: it never wraps round, nor shows as the range's end.
TEST(Footers, ATotalBeyondTheMoneyRangeStopsTheReport) {
    ReportRig rig;
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName) VALUES (41, 'Ann')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate, DueAmount) VALUES "
        "(601, 41, '2026-03-10 10:00:00', 500000000000000), "
        "(602, 41, '2026-03-10 11:00:00', 500000000000000)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) VALUES (1, 601, 1, 1, 500000000000000), (2, 602, 1, 1, 500000000000000)"));
    for (const qint16 report : {0, 1, 3, 12, 23, 25}) {
        SCOPED_TRACE(report);
        rig.messages.messages.clear();
        rig.reports.RunBuilder(report, QStringLiteral("41"), kFrom, kTo);
        EXPECT_EQ(rig.messages.Texts(), QStringList{"Error: A total of the report would be beyond "
                                                    "the largest amount of money."});
        EXPECT_EQ(rig.rig.state.PageCount(), 0);
    }
}
