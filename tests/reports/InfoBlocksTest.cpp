/*
 * Tests for the information blocks a report builder prints near the top of a page: the date range,
 * customer, billing and shipping, product, company header and company with supplier. BlockRig
 * fills the inventory with one complete record and one with only blank fields for each kind, and
 * its Block prints one block on a fresh page, keeping the line the builder ends on in its own
 * member. Each test compares the rows with a fixture file, then checks that a missing record gives
 * its message and prints nothing. Company info comes only from AddCompany, so each test can first
 * see the company missing. SkuMode set on the reports stays set for the rest of that test.
 */
#include "ReportRig.h"

#include <gtest/gtest.h>

namespace {

// A block printed on a page of its own from line -1, as a builder's first page has it; the
// page's own header and footer are left out of what it returns.
struct BlockRig : ReportRig {
    // Customer 8 and order 2 have only empty or space-filled address fields, and product 5 points
    // at category 3 and supplier 7.
    BlockRig() {
        Exec(QStringLiteral(
            "INSERT INTO [Customers] (CustomerID, CompanyName, FirstName, LastName, EMail, URL, "
            "Notes, BillingAddress, City, StateOrProvince, PostalCode, Country, PhoneNumber, "
            "FaxNumber) VALUES (6, 'Bell Ltd', 'Ann', 'Bell', 'ann@bell.test', 'bell.test', "
            "'Pays late', '1 High St', 'Leeds', 'WY', 'LS1', 'UK', '555-1', '555-2'), "
            "(8, 'Bare', 'Bo', 'Dee', '', '', '', '  ', 'Ely', '', '', '', '555-8', '')"));
        Exec(QStringLiteral(
            "INSERT INTO [Sales Orders] (OrderID, CustomerID, ShippingName, ShippingAddress, City, "
            "StateOrProvince, PostalCode, Country, PhoneNumber) VALUES "
            "(1, 6, 'Carl Dunn', '9 Low Rd', 'York', 'NY', 'YO1', 'UK', '555-9'), "
            "(2, 8, 'Nobody', ' ', '', '', '', '', '')"));
        Exec(QStringLiteral("INSERT INTO [Suppliers] (SupplierID, SupplierName, Address, City, "
                            "StateOrProvince, PostalCode, Country, PhoneNumber) VALUES "
                            "(7, 'Acme', '3 Dock St', 'Goole', 'EY', 'DN14', 'UK', '555-5')"));
        Exec(QStringLiteral("INSERT INTO [Product Categories] (CategoryID, CategoryName) "
                            "VALUES (3, 'Tools')"));
        Exec(QStringLiteral(
            "INSERT INTO [Products] (ProductID, ProductName, ProductDescription, SerialNumber, "
            "CategoryID, SupplierID, QuantityPerUnit, UnitsInStock, UnitsOnOrder, "
            "UnitsToReorder, ReorderLevel, Discontinued, Cost, Markup, UnitPrice, UserField1, "
            "UserField2) VALUES (5, 'Drill', 'Cordless drill', 'D-5', 3, 7, 1, 4, 2, 6, 3, -1, "
            "40.1, 12.5, 45.105, 'SKU-D', 'MPN-9')"));
    }
    // Left out of the constructor so the company and supplier tests can first run with no Company
    // Info row.
    void AddCompany() {
        Exec(QStringLiteral(
            "INSERT INTO [Company Info] (CompanyName, Address, City, StateOrProvince, PostalCode, "
            "Country, PhoneNumber, FaxNumber, URL, Email, AccountNumber) VALUES ('Korv Shop', "
            "'2 Mill Lane', 'Hull', 'EY', 'HU1', 'UK', '555-3', '555-4', 'korv.test', "
            "'a-very-long-address-for-the-shop@korv.test', 'AC-77')"));
    }
    // Rows() gives the whole page, and mid(3, size - 7) drops its first three and last four rows.
    // A block that prints nothing leaves seven rows, so mid(3, 0) returns an empty list.
    template <class Print> QStringList Block(Print print) {
        rig.spool.ResetSpool();
        QString title = QStringLiteral("Block");
        rig.model.StartPage(title, QStringLiteral("01-Jan-26"));
        // Reset before each print, so after a call the line shows only where this block ended. A
        // block that prints nothing leaves it at -1.
        line = -1;
        int page = 1;
        // The member line is passed by reference, so the builder's advance is left in rig.line for
        // the test to read.
        print(page, line);
        rig.model.EndPage(QString(), QStringLiteral("1"), QString(), 1);
        const QStringList rows = Rows();
        return rows.mid(3, rows.size() - 7);
    }
    // Line reached by the latest Block call.
    int line = -1;
};

} // namespace

TEST(PrintDateRange, BetweenTheDatesAtItsPlaceThenARule) {
    BlockRig rig;
    int page = 1;
    int line = -1;
    // Same steps as Block, done by hand so the raw drawing commands can be checked instead of
    // rows.
    rig.rig.spool.ResetSpool();
    QString title = QStringLiteral("T");
    rig.rig.model.StartPage(title, QStringLiteral("01-Jan-26"));
    // The From date is given as 5-Jan-26 and printed as 05-Jan-26. Starting from -1, the text and
    // its rule leave the line at 1.
    rig.reports.PrintDateRange(QStringLiteral("5-Jan-26"), QStringLiteral("31-Jan-26"), page, line);
    EXPECT_EQ(line, 1);
    rig.rig.model.AddLine(page, line, QStringLiteral("next"), QString(), false, 8);
    rig.rig.model.EndPage(QString(), QStringLiteral("1"), QString(), 1);
    // The first three commands belong to the page header. Then come the date text, the rule below
    // it, and the row added at the returned line.
    const QStringList drawn = DrawnOnPage(rig.rig.spool, 1);
    EXPECT_EQ(drawn.mid(3, 3),
              (QStringList{"left 567,623.7 8 'Between 05-Jan-26 and 31-Jan-26'",
                           "box 567,963.9 11340,963.9  B", "left 567,1134 8 'next'"}));
}

TEST(PrintCustomerInfo, WithAndWithoutABillingAddress) {
    BlockRig rig;
    const auto print = [&](const char* id) {
        return rig.Block([&](int& page, int& line) {
            rig.reports.PrintCustomerInfo(QLatin1String(id), QStringLiteral("05-Jan-26"),
                                          QStringLiteral("31-Jan-26"), page, line);
        });
    };
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("customer-info.txt")), print("6")));
    EXPECT_EQ(rig.line, 13);
    // Rows 1 to 4 and the rule only.
    const QStringList bare = print("8");
    EXPECT_EQ(bare.size(), 2 + 6 + 1);
    EXPECT_EQ(bare.last(), u"rule");
    EXPECT_EQ(rig.line, 6);
    EXPECT_TRUE(rig.messages.messages.empty());
    // A customer that does not exist: its message, nothing printed, the line unchanged.
    EXPECT_TRUE(print("9x").isEmpty());
    EXPECT_EQ(rig.line, -1);
    EXPECT_EQ(rig.messages.Last(), u"No information was found for Customer #9x.");
}

TEST(PrintBillShipInfo, BillingBesideShippingOrNothing) {
    BlockRig rig;
    const auto print = [&](const char* order, const char* customer) {
        return rig.Block([&](int& page, int& line) {
            rig.reports.PrintBillShipInfo(QLatin1String(order), QLatin1String(customer), page,
                                          line);
        });
    };
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("bill-ship-info.txt")), print("1", "6")));
    // Neither a billing nor a shipping address: no rows and no rule.
    EXPECT_TRUE(print("2", "8").isEmpty());
    EXPECT_TRUE(rig.messages.messages.empty());
    EXPECT_TRUE(print("4", "6").isEmpty());
    EXPECT_EQ(rig.messages.Last(), u"No Shipping Info was found for Customer #6.");
    // Order 1 exists, but a missing customer still fails the billing half, and nothing is printed.
    EXPECT_TRUE(print("1", "9").isEmpty());
    EXPECT_EQ(rig.messages.Last(), u"No Billing Info was found for Customer #9.");
}

TEST(PrintProductInfo, InBothModes) {
    BlockRig rig;
    const auto print = [&](const char* id) {
        return rig.Block([&](int& page, int& line) {
            rig.reports.PrintProductInfo(QLatin1String(id), page, line);
        });
    };
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("product-info.txt")), print("5")));
    // Stays true for the rest of this test, including the missing-product check.
    rig.reports.SkuMode = true;
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("product-info-sku.txt")), print("5")));
    EXPECT_TRUE(rig.messages.messages.empty());
    EXPECT_TRUE(print("6").isEmpty());
    EXPECT_EQ(rig.messages.Last(), u"No information was found for Product #6.");
}

TEST(PrintCompanyHeader, WebsiteAndEmailOnlyInSkuMode) {
    BlockRig rig;
    const auto print = [&] {
        return rig.Block([&](int& page, int& line) { rig.reports.PrintCompanyHeader(page, line); });
    };
    EXPECT_TRUE(print().isEmpty());
    EXPECT_EQ(rig.messages.Last(), u"No information was found for the Company.");
    rig.AddCompany();
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("company-header.txt")), print()));
    rig.reports.SkuMode = true;
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("company-header-sku.txt")), print()));
    // Still in SKU mode: a URL of only spaces counts as none, so the Website row is left out.
    rig.Exec(QStringLiteral("UPDATE [Company Info] SET URL = '  '"));
    EXPECT_FALSE(print().join(u'\n').contains(QStringLiteral("Website")));
}

TEST(PrintCompanySupplierInfo, CompanySupplierAndShipTo) {
    BlockRig rig;
    const auto print = [&](const char* supplier) {
        return rig.Block([&](int& page, int& line) {
            rig.reports.PrintCompanySupplierInfo(QLatin1String(supplier), page, line);
        });
    };
    // Supplier 7 exists, yet with no company the block prints nothing and gives only the company
    // message.
    EXPECT_TRUE(print("7").isEmpty());
    EXPECT_EQ(rig.messages.Last(), u"No Company Info was found.");
    rig.AddCompany();
    rig.reports.SkuMode = true;
    const QStringList expected = FixtureLines(QStringLiteral("company-supplier-info-sku.txt"));
    EXPECT_TRUE(SameLines(expected, print("7")));
    // A supplier that does not exist: the company rows and their rule stay.
    EXPECT_TRUE(SameLines(expected.mid(0, 12), print("12")));
    EXPECT_EQ(rig.messages.Last(), u"No information was found for Supplier #12.");
}
