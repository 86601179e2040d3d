/*
 * Checks how the report object reads fields, looks up names by id, probes tables and sums sales,
 * each against a fresh ReportRig filled through Exec. GetFieldText is checked per declared column
 * type on a row of values, an all-Null row and a row with a midnight date. Lookups and probes take
 * their ids as text. Each test also checks rig.messages: empty when the input is good, one exact
 * error text when it is not.
 */
#include "ReportRig.h"

#include <gtest/gtest.h>

namespace {

// Columns of every type the reader tells apart, with one row of values and one of Nulls.
struct FieldRig : ReportRig {
    // Row 1 has a value in every column, row 2 has Null in all of them, and row 3 sets only B and
    // W, with W at midnight.
    FieldRig() {
        Exec(QStringLiteral("CREATE TABLE [Kinds] (K INTEGER PRIMARY KEY, L LONG, D DOUBLE, "
                            "M CURRENCY, B YESNO, T VARCHAR(20), W DATETIME, S SHORT)"));
        Exec(QStringLiteral("INSERT INTO [Kinds] VALUES (1, 42, 2.5, 12.125, -1, 'text', "
                            "'2026-01-05 15:45:00', 7)"));
        Exec(QStringLiteral("INSERT INTO [Kinds] VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, "
                            "NULL)"));
        Exec(QStringLiteral("INSERT INTO [Kinds] (K, B, W) VALUES (3, 0, '2026-01-05 00:00:00')"));
    }
    QStringList Read(int key) {
        // Reads the columns in the fixed order L D M B T W S, so index 3 is B, 4 is T and 5 is W,
        // as the row 3 check relies on.
        db::RowReader rows = inventory.Open()->Read(
            QStringLiteral("SELECT L, D, M, B, T, W, S FROM [Kinds] WHERE K = ?"), {key});
        QStringList texts;
        for (const char* column : {"L", "D", "M", "B", "T", "W", "S"})
            texts << reports.GetFieldText(rows, QLatin1String(column));
        return texts;
    }
};

} // namespace

TEST(GetFieldText, ByDeclaredType) {
    FieldRig rig;
    EXPECT_EQ(rig.Read(1),
              (QStringList{"42", "2.5", "12.125", "Yes", "text", "05-Jan-26 03:45 PM", "7"}));
    // A Null number reads 0, a Null Yes/No "No", any other Null "" (a short whole number too).
    EXPECT_EQ(rig.Read(2), (QStringList{"0", "0", "0", "No", "", "", ""}));
    // A midnight time is expected to print as the day alone, and B = 0 as "No".
    EXPECT_EQ(rig.Read(3).mid(3, 3), (QStringList{"No", "", "05-Jan-26"}));
    EXPECT_TRUE(rig.messages.messages.empty());
}

TEST(GetFieldText, AMissingColumnShowsTheErrorAndReadsEmpty) {
    FieldRig rig;
    db::RowReader rows = rig.inventory.Open()->Read(QStringLiteral("SELECT L FROM [Kinds]"));
    // A missing column gives an empty text and exactly the error message checked below, rather
    // than stopping the test.
    EXPECT_EQ(rig.reports.GetFieldText(rows, QStringLiteral("Nope")), QString());
    EXPECT_EQ(rig.messages.Last(), u"Error: The record has no field 'Nope'.");
}

TEST(Lookups, NamesByIdAndNothingForNone) {
    ReportRig rig;
    rig.Exec(
        QStringLiteral("INSERT INTO [Suppliers] (SupplierID, SupplierName) VALUES (7, 'Acme')"));
    rig.Exec(QStringLiteral("INSERT INTO [Product Categories] (CategoryID, CategoryName) "
                            "VALUES (3, 'Tools')"));
    rig.Exec(QStringLiteral("INSERT INTO [Shipping Methods] (ShippingMethodID, ShippingMethod) "
                            "VALUES (2, 'Courier')"));
    rig.Exec(QStringLiteral("INSERT INTO [Employees] (EmployeeID, FirstName, LastName) VALUES "
                            "(4, NULL, 'Lee'), (5, NULL, NULL)"));
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName, LastName) VALUES "
                            "(6, 'Ann', 'Bell')"));
    clsKorvRpts& r = rig.reports;
    EXPECT_EQ(r.LookupSupplierName(QStringLiteral("7")), u"Acme");
    // "7abc" is expected to find supplier 7 by its leading digits, while ids with no match or no
    // digits give an empty name.
    EXPECT_EQ(r.LookupSupplierName(QStringLiteral("7abc")), u"Acme");
    for (const char* none : {"0", "", "abc", "8"})
        EXPECT_EQ(r.LookupSupplierName(QLatin1String(none)), QString()) << none;
    EXPECT_EQ(r.LookupCategoryName(QStringLiteral("3")), u"Tools");
    EXPECT_EQ(r.LookupShippingMethod(QStringLiteral("2")), u"Courier");
    // A Null first name is expected to leave the joining space: " Lee", or just " " when both
    // names are Null.
    EXPECT_EQ(r.LookupEmployeeName(QStringLiteral("4")), u" Lee");
    EXPECT_EQ(r.LookupEmployeeName(QStringLiteral("5")), u" ");
    EXPECT_EQ(r.LookupCustomerName(QStringLiteral("6")), u"Ann Bell");
    EXPECT_TRUE(rig.messages.messages.empty());
}

TEST(Probes, ShippingAddressAndEmptyTables) {
    ReportRig rig;
    rig.Exec(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, ShippingAddress) VALUES "
                            "(1, '1 Road'), (2, '   '), (3, NULL)"));
    clsKorvRpts& r = rig.reports;
    EXPECT_TRUE(r.HasShippingAddress(QStringLiteral("1")));
    // An address of spaces counts as none, just as a Null address or a missing order does.
    EXPECT_FALSE(r.HasShippingAddress(QStringLiteral("2")));
    EXPECT_FALSE(r.HasShippingAddress(QStringLiteral("3")));
    EXPECT_FALSE(r.HasShippingAddress(QStringLiteral("9")));
    rig.Exec(QStringLiteral("DELETE FROM [Employees]"));
    EXPECT_TRUE(r.TableIsEmpty(QStringLiteral("Employees")));
    EXPECT_FALSE(r.TableIsEmpty(QStringLiteral("Sales Orders")));
    // A blank table name reads as not empty and raises no message.
    EXPECT_FALSE(r.TableIsEmpty(QStringLiteral("   ")));
    EXPECT_TRUE(rig.messages.messages.empty());
    // A name that could close its brackets never reaches the statement.
    EXPECT_FALSE(r.TableIsEmpty(QStringLiteral("Employees] WHERE 0 --")));
    // The bracket-closing name gives false and exactly one message.
    EXPECT_EQ(rig.messages.messages.size(), 1u);
}

// The grand total counts whole days: an order at 10:00 on the To date is in the range.
TEST(GetSalesGrandTotal, SumsLinesOfTheRangeWithTheWholeLastDay) {
    ReportRig rig;
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate, FreightCharge) VALUES "
        "(1, 1, '2026-01-05 09:00:00', 50), (2, 1, '2026-01-31 10:00:00', 0), "
        "(3, 2, '2026-01-10 12:00:00', 0), (4, 1, '2026-02-01 00:00:00', 0)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderID, Quantity, UnitPrice, Discount) VALUES "
        "(1, 2, 10.25, 50), (2, 1, 0.5, 0), (3, 3, 1, 0), (4, 1, 1000, 0)"));
    clsKorvRpts& r = rig.reports;
    const QString from = QStringLiteral("05-Jan-26");
    const QString to = QStringLiteral("31-Jan-26");
    // Customer 1 has orders 1 and 2 in the range: 2 x 10.25 = 20.5 plus 0.5 gives 21. Its freight
    // of 50 and discount of 50 are not counted, and order 4 on 01-Feb is out. With no customer,
    // order 3 adds 3, giving 24.
    EXPECT_EQ(r.GetSalesGrandTotal(QStringLiteral("1"), from, to), u"21");
    EXPECT_EQ(r.GetSalesGrandTotal(QString(), from, to), u"24");
    EXPECT_EQ(r.GetSalesGrandTotal(QStringLiteral("9"), from, to), u"0");
    // With the dates reversed the range is empty, so the total is "0" with no error.
    EXPECT_EQ(r.GetSalesGrandTotal(QString(), to, from), u"0");
    // Ending on 30-Jan drops order 2, leaving 20.5.
    EXPECT_EQ(r.GetSalesGrandTotal(QStringLiteral("1"), from, QStringLiteral("30-Jan-26")),
              u"20.5");
    EXPECT_TRUE(rig.messages.messages.empty());
    // A text that is not a date gives "0" and one error naming it.
    EXPECT_EQ(r.GetSalesGrandTotal(QString(), QStringLiteral("soon"), to), u"0");
    EXPECT_EQ(rig.messages.Last(), u"Error: 'soon' is not a date.");
}
