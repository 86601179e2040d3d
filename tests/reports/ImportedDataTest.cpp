// Reports over rows that did not come through the program's own dialogs (imports, older files):
// texts with line breaks, lines whose product is gone, Null ids and amounts, figures beyond the
// money range, dates that are no dates.
#include "GroupedRows.h"

#include <gtest/gtest.h>

namespace {

const QString kFrom = QStringLiteral("01-Mar-26");
const QString kTo = QStringLiteral("31-Mar-26");

// Order 3001 of customer 6, taken by no employee (Null) and with no payment recorded (Null):
// 2 x 5.00 of product 1, whose name holds a line break, and 1 x 20.00 of product 9, which is
// gone.
void AddImportedOrder(ReportRig& rig) {
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName, LastName) VALUES "
                            "(6, 'Ann', 'Bell')"));
    rig.Exec(QStringLiteral("INSERT INTO [Employees] (EmployeeID, FirstName, LastName) VALUES "
                            "(1, 'Eve', 'Fox')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Company Info] (CompanyID, CompanyName) VALUES (1, 'Korv Tools')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Products] (ProductID, ProductName, SerialNumber, UnitPrice, UnitsInStock, "
        "UserField1) VALUES (1, 'Saw' || char(13, 10) || 'steel', 'SN-1', 5, 4, 'SKU-1')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, DueAmount, "
        "PaidAmount, FreightCharge, SalesTaxRate) VALUES "
        "(3001, 6, NULL, '2026-03-02 10:00:00', 30, NULL, 0, 0)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) VALUES (1, 3001, 1, 2, 5), (2, 3001, 9, 1, 20)"));
    // Product 9 was also returned once and ordered from a supplier.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Stock] (SourceTypeID, ProductID, OrderID, OrderDetailID, StockDate, Units) "
        "VALUES (3, 9, 3001, 2, '2026-03-03 00:00:00', 1)"));
    rig.Exec(QStringLiteral("INSERT INTO [Purchase Orders] (PurchaseOrderID, OrderDate) VALUES "
                            "(40, '2026-03-04 00:00:00')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Purchase Order Details] (POrderDetailID, PurchaseOrderID, ProductID, "
        "StatusID, UnitsOrdered, UnitsReceived, Cost) VALUES (41, 40, 9, 2, 3, 0, 4)"));
}

struct ReportCase {
    const char* name;
    qint16 report;
    const char* id;
    bool skuMode;
    // Rows of the report's first page, as ReportRig shows them; written by hand.
    std::vector<const char*> rows;
};

void ExpectRows(const ReportCase& c) {
    SCOPED_TRACE(c.name);
    ReportRig rig;
    AddImportedOrder(rig);
    rig.reports.SkuMode = c.skuMode;
    rig.reports.RunBuilder(c.report, QString::fromLatin1(c.id), kFrom, kTo);
    const QStringList rows = GroupedRows(rig);
    for (const char* row : c.rows)
        EXPECT_TRUE(rows.contains(QString::fromLatin1(row))) << row << "\nin:\n"
                                                             << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
}

} // namespace

// The name is printed up to its break; the quantity, price, serial number and totals after it
// on the same row still print.
TEST(ImportedData, AValueWithALineBreakKeepsTheColumnsAfterIt) {
    const ReportCase cases[] = {
        {"invoice",
         5,
         "3001",
         false,
         {"R  Saw                                                   2         $5.00             "
          "$10.00|"}},
        {"product sales",
         12,
         "0",
         false,
         {"L           1 Saw                   SN-1                       |"}},
        {"products summary",
         13,
         "0",
         false,
         {"L           1 Saw                        SN-1             |",
          "R          $5.00              0              4|"}},
        {"sale order detail",
         19,
         "3001",
         false,
         {"L           1 Saw                             2|"}},
    };
    for (const ReportCase& c : cases)
        ExpectRows(c);
}

// A line whose product is gone keeps its row, blank where the product's own columns stand,
// and counts in the totals below it; an order taken by no one and one with no payment are
// listed like any other.
TEST(ImportedData, EveryLineAndOrderCountsInTheBodyAsInItsFooter) {
    const ReportCase cases[] = {
        {"customer sale details by SKU",
         0,
         "6",
         true,
         {"R                2                   1        $20.00             $20.00|",
          "L                                                                        Sub Total|",
          "R               $30.00|"}},
        {"customer sales without an employee",
         1,
         "6",
         false,
         {"L      3001                                        |",
          "R  02-Mar-26 10:00 AM                          $30.00|"}},
        {"customer returns",
         2,
         "0",
         false,
         {"L           9                               |",
          "L                                                3001|",
          "R                2     03-Mar-26                  1|"}},
        {"invoice",
         5,
         "3001",
         false,
         {"L           9|",
          "R                                                        1        $20.00             "
          "$20.00|",
          "R                                                             Sub Total               "
          "          $30.00|"}},
        {"sales by category",
         9,
         "0",
         false,
         {"L                  9                                           |",
          "R       $20.00          1            $20.00|",
          "L                                                                       Total Sold|",
          "R               $30.00|"}},
        {"products history",
         10,
         "0",
         false,
         {"L           9 -                                    |",
          "R        3001               2       $0.00                     1|"}},
        {"purchase order lines by product",
         11,
         "0",
         false,
         {"L           9                               |", "L                                  40|",
          "R  Open                  3        0        $4.00             $12.00|"}},
        {"product sales",
         12,
         "0",
         false,
         {"L           9                                                  |",
          "R         3001      $20.00          1            $20.00|"}},
        {"sale order detail",
         19,
         "3001",
         false,
         {"L           9                                 1|"}},
        {"non-zero balances without a payment",
         22,
         "0",
         false,
         {"L        3001 02-Mar-26 10:00 AM               6|",
          "R             $30.00             $0.00            $30.00|"}},
    };
    for (const ReportCase& c : cases)
        ExpectRows(c);
}

// A date report whose From is no date shows the error, then its empty preview.
TEST(ImportedData, ADateThatIsNoDateShowsTheErrorOverTheEmptyPreview) {
    for (const qint16 report : {0, 1, 2, 3, 4, 7, 21, 24}) {
        SCOPED_TRACE(report);
        ReportRig rig;
        AddImportedOrder(rig);
        rig.reports.RunBuilder(report, QStringLiteral("6"), QString(), kTo);
        EXPECT_EQ(rig.messages.Texts(), QStringList{"Error: '' is not a date."});
        EXPECT_TRUE(rig.rig.state.Visible());
        EXPECT_EQ(rig.rig.state.PageCount(), 0);
        for (int page = 1; page <= rig.rig.state.PageCount(); ++page)
            EXPECT_FALSE(rig.Rows(page).join(u'\n').contains(QStringLiteral("922337203685477")));
    }
}

// An amount, a line total or a sum beyond the money range stops the report with the error,
// never printing the range's end; the preview is left empty.
TEST(ImportedData, AnAmountBeyondTheMoneyRangeIsRefused) {
    struct Case {
        const char* name;
        const char* update;
        qint16 report;
        const char* id;
        const char* error;
    };
    const Case cases[] = {
        {"a stored price",
         "UPDATE [Sales Order Details] SET Quantity = 0, UnitPrice = 1e16 "
         "WHERE OrderDetailID = 2",
         12, "0", "Error: '1E+16' is too large a number."},
        {"a line total",
         "UPDATE [Sales Order Details] SET Quantity = 1000000, UnitPrice = 1e10 "
         "WHERE OrderDetailID = 2",
         5, "3001",
         "Error: A line total of the report would be beyond the largest amount of money."},
        {"a sub total", "UPDATE [Sales Order Details] SET Quantity = 1, UnitPrice = 5e14", 23, "0",
         "Error: A total of the report would be beyond the largest amount of money."},
        {"a grand total", "UPDATE [Sales Order Details] SET Quantity = 1, UnitPrice = 5e14", 0, "6",
         "Error: A total of the report would be beyond the largest amount of money."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRig rig;
        AddImportedOrder(rig);
        rig.Exec(QString::fromLatin1(c.update));
        rig.reports.RunBuilder(c.report, QString::fromLatin1(c.id), kFrom, kTo);
        EXPECT_EQ(rig.messages.Texts(), QStringList{QString::fromLatin1(c.error)});
        EXPECT_TRUE(rig.rig.state.Visible());
        EXPECT_EQ(rig.rig.state.PageCount(), 0);
        for (int page = 1; page <= rig.rig.state.PageCount(); ++page)
            EXPECT_FALSE(rig.Rows(page).join(u'\n').contains(QStringLiteral("922337203685477")));
    }
}
