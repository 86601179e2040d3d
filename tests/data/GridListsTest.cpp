/*
 * Tests how clsTable fills a FlexGrid with a table's records, refreshes and finds rows, and turns
 * the search dialog's choices into SQL criteria. The GridLists fixture opens a fresh test
 * inventory, binds clsTable to a BareForm and points the form at the grid. SearchCriteria adds
 * known products and purchase orders, then fills the form's check, combo and text maps as the
 * dialog would. Cells must follow each table's captions, formats and widths. A fill holds at most
 * 500 records in key order, keeps the highlighted row and scroll position when in range, and
 * reports a search with no match in one message.
 */
#include "BareForm.h"
#include "FlexGrid.h"
#include "Inventory.h"
#include "RecordingMessages.h"
#include "Tables.h"
#include "clsTable.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

class GridLists : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = MakeTestInventory();
        connection = inventory.Open();
        // clsTable binds through the inventory's connect string. connection stays open for the
        // rows each test inserts directly.
        data.Bind(&form, inventory.connectString);
        form.grid = &grid;
    }
    // Releases the connections after each test, so none is still open when the next fresh
    // inventory is made.
    void TearDown() override { db::Connection::ReleaseAll(); }

    // Row 0 holds the captions and data rows start at 1.
    QStringList RowTexts(int row) const {
        QStringList texts;
        for (int col = 0; col < grid.Cols(); ++col)
            texts << grid.TextMatrix(row, col);
        return texts;
    }

    // Inserts ids from count down to 1 in one transaction. UnitsInStock is id % 7, so id 10 stores
    // 3.
    void AddProducts(int count) {
        db::Transaction t(*connection);
        for (int id = count; id >= 1; --id) // stored out of key order on purpose
            connection->Execute("INSERT INTO Products (ProductID, ProductName, UnitsInStock) "
                                "VALUES (?, ?, ?)",
                                {id, QString("Item %1").arg(id), id % 7});
        t.Commit();
    }

    TestInventory inventory;
    std::shared_ptr<db::Connection> connection;
    BareForm form;
    FlexGrid grid;
    clsTable data;
    RecordingMessages messages;
};

TEST_F(GridLists, CellsFollowTheCaptionAndTypeRules) {
    connection->Execute(
        "INSERT INTO [Purchase Order Details] (POrderDetailID, TransactionDate, StatusID, "
        "ProductID, PurchaseOrderID, TransactionDescription, BackOrdered, BackOrderID, "
        "UnitsOrdered, UnitsReceived, Cost) VALUES (1, '2026-03-05 00:00:00', 3, 0, 4, '', -1, "
        "NULL, 10, 2, 2.5)");
    ASSERT_TRUE(data.FillGrid(Tables[kPurchaseOrderDetails], {}, grid, 0, true));
    EXPECT_EQ(RowTexts(0), (QStringList{"PO Detail ID", "Transaction Date", "Status", "Product ID",
                                        "POrder ID", "Description", "Backordered", "Backorder ID",
                                        "# Ordered", "# Received", "Initial Cost ($)"}));
    // The date shows as dd-Mmm-yy and StatusID 3 shows as its text. ProductID 0 and the empty
    // description show blank, BackOrdered -1 shows as Yes and the cost shows to two places.
    EXPECT_EQ(RowTexts(1), (QStringList{"1", "05-Mar-26", "<Backorder>", "", "4", "", "Yes", "",
                                        "10", "2", "2.50"}));
    EXPECT_EQ(grid.CellBackColor(0, 0), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(grid.ColWidth(1), 1395); // 1400 twips, to the nearest pixel

    connection->Execute("INSERT INTO Stock (StockID, SourceTypeID, ProductID, StockDate, Cost, "
                        "Units) VALUES (1, 7, 3, '2026-03-05 00:00:00', 1, -2)");
    ASSERT_TRUE(data.FillGrid(Tables[kStock], {}, grid, 0, true));
    // SourceTypeID shows as text, empty columns stay blank and the negative unit count shows as it
    // is.
    EXPECT_EQ(RowTexts(1), (QStringList{"1", "Other", "3", "", "", "", "05-Mar-26", "1.00", "-2"}));

    connection->Execute(
        "INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate, FreightCharge) "
        "VALUES (9, 2999, '2007-03-05 14:15:00', 0)");
    ASSERT_TRUE(data.FillGrid(Tables[kSalesOrders], {}, grid, 0, true));
    // Sales order dates carry the time of day in 12-hour form.
    EXPECT_EQ(grid.TextMatrix(1, 3), "05-Mar-07 02:15 PM");
    EXPECT_EQ(grid.ColWidth(3), 1605); // widened to 1600 twips for the time of day
    EXPECT_EQ(grid.TextMatrix(1, 14), "0.00");

    connection->Execute("INSERT INTO Payments (PaymentID, OrderID, CreditCardExpDate, PaidAmount) "
                        "VALUES (1, 9, '2009-03-01 00:00:00', 5)");
    ASSERT_TRUE(data.FillGrid(Tables[kPayments], {}, grid, 0, true));
    // A card expiry date shows only month and year.
    EXPECT_EQ(grid.TextMatrix(1, 8), "Mar-09");
}

// A product's own cost and price show to the places they have, as the counter charges them; a
// markup is a percentage to the cent.
TEST_F(GridLists, AProductListShowsItsCostAndPriceToTheirPlaces) {
    connection->Execute("INSERT INTO Products (ProductID, ProductName, Cost, Markup, UnitPrice) "
                        "VALUES (1, 'Tack', 0.0533, 75.0469, 0.0933), (2, 'Safe', 1000, 0, "
                        "1234.5678), (3, 'Saw', 12.5, 20, 15)");
    ASSERT_TRUE(data.FillGrid(Tables[kProducts], {}, grid, 0, true));
    ASSERT_EQ(grid.TextMatrix(0, 6), "Cost ($)");
    // Cost and price keep four places when the stored value has them, as with 0.0533 and
    // 1234.5678, and otherwise show two. Markup rounds to two places, so 75.0469 becomes 75.05.
    const QStringList expected[] = {{"0.0533", "75.05", "0.0933"},
                                    {"1000.00", "0.00", "1234.5678"},
                                    {"12.50", "20.00", "15.00"}};
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ((QStringList{grid.TextMatrix(row, 6), grid.TextMatrix(row, 7),
                               grid.TextMatrix(row, 8)}),
                  expected[row - 1])
            << row;
}

// 800 products give 500 data rows plus the caption row. They hold ids 1 to 500 in key order
// despite the reverse inserts, and row 1 is selected.
TEST_F(GridLists, AListHoldsTheFirstFiveHundredRecordsInKeyOrder) {
    AddProducts(800);
    ASSERT_TRUE(data.FillGrid(Tables[kProducts], {}, grid, 0, true));
    EXPECT_EQ(grid.Rows(), 501);
    EXPECT_EQ(grid.TextMatrix(1, 0), "1");
    EXPECT_EQ(grid.TextMatrix(500, 0), "500");
    EXPECT_EQ(grid.Row(), 1);

    const auto fromKey = SqlCriteria::Where("ProductID", SqlCriteria::Compare::GreaterOrEqual, 700);
    ASSERT_TRUE(data.FillGrid(Tables[kProducts], fromKey, grid, 0, false));
    // From id 700 all 101 matches fit: 700 to 800, plus the caption row, make 102.
    EXPECT_EQ(grid.Rows(), 102);
    EXPECT_EQ(grid.TextMatrix(1, 0), "700");
}

TEST_F(GridLists, NothingFoundLeavesTheListOrShowsAnEmptyOne) {
    AddProducts(3);
    ASSERT_TRUE(data.FillGrid(Tables[kProducts], {}, grid, 0, true));
    const auto none = SqlCriteria::Where("ProductID", SqlCriteria::Compare::Greater, 100);
    // A search with no match returns false, shows one critical "No records found." box and leaves
    // the old list of three rows plus captions.
    EXPECT_FALSE(data.FillGrid(Tables[kProducts], none, grid, 0, false));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.Last(), "No records found.");
    EXPECT_EQ(messages.messages[0].icon, korv::MessageIcon::Critical);
    EXPECT_EQ(grid.Rows(), 4);

    // An empty table with no criteria succeeds without a message and shows only the caption row.
    EXPECT_TRUE(data.FillGrid(Tables[kShippingMethods], {}, grid, 0, true));
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Shipping Method");
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(GridLists, ARefillKeepsTheHighlightedRowAndScrollPosition) {
    AddProducts(200);
    grid.resize(600, 300);
    grid.show();
    ASSERT_TRUE(data.FillGrid(Tables[kProducts], {}, grid, 0, true));
    grid.SetTopRow(120);
    const int top = grid.TopRow();
    // Makes sure the grid actually scrolled, so keeping the top row is really tested.
    ASSERT_GT(top, 100);
    // Refilling with row 150 selected keeps the top row, and every cell of row 150 takes the
    // palette highlight with white text.
    ASSERT_TRUE(data.FillGrid(Tables[kProducts], {}, grid, 150, false));
    EXPECT_EQ(grid.Row(), 150);
    EXPECT_EQ(grid.TopRow(), top);
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    for (int col = 0; col < grid.Cols(); ++col) {
        EXPECT_EQ(grid.CellBackColor(150, col), highlight);
        EXPECT_EQ(grid.CellForeColor(150, col), QColor(Qt::white));
    }
    // A selected row of 0, or one past the last of 200 records, scrolls back to the top and leaves
    // row 150 white.
    for (int outside : {0, 201}) {
        ASSERT_TRUE(data.FillGrid(Tables[kProducts], {}, grid, outside, false));
        EXPECT_EQ(grid.TopRow(), 1) << outside;
        EXPECT_EQ(grid.CellBackColor(150, 0), QColor(Qt::white)) << outside;
    }
}

// RefreshGridRow rewrites a row from one record; a key that matches nothing changes nothing.
// FindGridRow needs the exact key text, so "03" and "" fail and leave the selected row where it
// was.
TEST_F(GridLists, RowsAreRefreshedInPlaceAndFoundByExactKey) {
    AddProducts(3);
    ASSERT_TRUE(data.FillGrid(Tables[kProducts], {}, grid, 0, true));
    connection->Execute(
        "UPDATE Products SET ProductName = 'Renamed', SerialNumber = '' WHERE ProductID = 2");
    grid.SetTextMatrix(2, 5, "old serial");
    data.RefreshGridRow(Tables[kProducts],
                        SqlCriteria::Where("ProductID", SqlCriteria::Compare::Equal, 2), grid, 2);
    EXPECT_EQ(grid.TextMatrix(2, 1), "Renamed");
    EXPECT_EQ(grid.TextMatrix(2, 5), "old serial"); // an empty text leaves the cell as it was
    data.RefreshGridRow(Tables[kProducts],
                        SqlCriteria::Where("ProductID", SqlCriteria::Compare::Equal, 99), grid, 2);
    EXPECT_EQ(grid.TextMatrix(2, 1), "Renamed");

    EXPECT_TRUE(data.FindGridRow(grid, "3"));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_FALSE(data.FindGridRow(grid, "03"));
    EXPECT_FALSE(data.FindGridRow(grid, ""));
    EXPECT_EQ(grid.Row(), 3);
}

// The search dialog's rows for one table: field i ticked with an operator and a value.
struct SearchRow {
    // Index into the form's per-field maps in the table's field order. For Products, 1 is
    // ProductName and 10 is UnitsInStock.
    int field;
    QString compare;
    QString value;
};

class SearchCriteria : public GridLists {
protected:
    // Clears the form's three maps, then ticks each given field with its operator and text, as if
    // typed into the dialog. Fields not listed stay unticked. Returns BuildSearchCriteria's
    // result, which is false when nothing is found or the input is refused.
    bool Search(const std::vector<SearchRow>& rows, SqlCriteria& criteria, int table = kProducts) {
        form.check2.clear();
        form.combo2.clear();
        form.text1.clear();
        for (const auto& row : rows) {
            form.check2[row.field] = 1;
            form.combo2[row.field] = row.compare;
            form.text1[row.field] = row.value;
        }
        return data.BuildSearchCriteria(Tables[table], criteria);
    }

    // Number of data rows found, without the caption row, or -1 when FillGrid fails, for example
    // when nothing matches.
    int Found(const SqlCriteria& criteria, int table = kProducts) {
        if (!data.FillGrid(Tables[table], criteria, grid, 0, true))
            return -1;
        return grid.Rows() - 1;
    }

    void SetUp() override {
        GridLists::SetUp();
        // The names include a quote, a percent sign, an underscore and text that looks like SQL,
        // so searches can show these are matched as plain text.
        connection->Execute(
            "INSERT INTO Products (ProductID, ProductName, UnitsInStock, Cost, Discontinued) "
            "VALUES "
            "(1, 'Disk drive', 3, 2.5, 0), (2, 'disk cable', 9, 1, -1), (3, 'O''Brien tool', 2, 4, "
            "0),"
            "(4, '50% off', 1, 1, 0), (5, 'a_b', 0, 1, 0), (6, 'x'' OR ''1''=''1', 0, 1, 0)");
        connection->Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, OrderDate) VALUES "
                            "(1, '2026-01-05 00:00:00'), (2, '2026-02-01 00:00:00')");
    }
};

TEST_F(SearchCriteria, TheTextShowsTheCriteriaAsTyped) {
    SqlCriteria criteria;
    ASSERT_TRUE(Search({{1, "=", "disk*"}, {10, "<", "5"}}, criteria));
    // Text() is the readable form, with * shown as %. The SQL actually run binds the values as
    // parameters, with ! as the LIKE escape.
    EXPECT_EQ(criteria.Text(), "WHERE ProductName LIKE 'disk%' AND UnitsInStock < 5 ");
    EXPECT_EQ(Found(criteria), 1);
    EXPECT_EQ(
        data.LastSelect().sql,
        "SELECT * FROM [Products] WHERE [ProductName] LIKE ? ESCAPE '!' AND [UnitsInStock] < ?");

    ASSERT_TRUE(Search({{3, ">=", "abc"}}, criteria, kPurchaseOrders)); // not a number: 0
    EXPECT_EQ(criteria.Text(), "WHERE SupplierID >= 0 ");
}

// On a text field every operator becomes LIKE, and "1abc" reads as its leading number 1. Dates
// appear between # as typed. Cost < 1 finds nothing, so it gives false and empty text. An
// unreadable date, or an empty row for field 0, adds no term, and with no term every record is
// found.
TEST_F(SearchCriteria, EachOperatorAndFieldKind) {
    const struct {
        std::vector<SearchRow> rows;
        int table;
        int found;
        const char* text;
    } cases[] = {
        {{{6, "=", "2.5"}}, kProducts, 1, "WHERE Cost = 2.5 "},
        {{{6, "<=", "2.5"}}, kProducts, 5, "WHERE Cost <= 2.5 "},
        {{{6, ">=", "2.5"}}, kProducts, 2, "WHERE Cost >= 2.5 "},
        {{{6, "<", "1"}}, kProducts, -1, ""},
        {{{6, ">", "1abc"}}, kProducts, 2, "WHERE Cost > 1 "},
        {{{14, "=", "-1"}}, kProducts, 1, "WHERE Discontinued = -1 "},
        {{{1, "<", "DISK*"}}, kProducts, 2, "WHERE ProductName LIKE 'DISK%' "},
        {{{5, "=", "05-Jan-26"}}, kPurchaseOrders, 1, "WHERE OrderDate = #05-Jan-26# "},
        {{{5, ">", "2026-01-05"}}, kPurchaseOrders, 1, "WHERE OrderDate > #2026-01-05# "},
        {{{5, "<=", "01-Feb-26"}}, kPurchaseOrders, 2, "WHERE OrderDate <= #01-Feb-26# "},
        {{{5, "=", "someday"}, {0, "=", ""}}, kPurchaseOrders, 2, ""}, // no term at all
        {{}, kProducts, 6, ""},
    };
    for (const auto& c : cases) {
        SqlCriteria criteria;
        const bool found = Search(c.rows, criteria, c.table);
        // Cases with -1 expect false; any positive count expects true.
        EXPECT_EQ(found, c.found > 0) << c.text;
        EXPECT_EQ(criteria.Text(), c.text);
        if (found) {
            EXPECT_EQ(Found(criteria, c.table), c.found) << c.text;
        }
    }
}

// Quotes are doubled in the text. Only * is a wildcard, so a typed % or _ matches itself. The ! is
// no wildcard: "a!b" and "%" find nothing.
TEST_F(SearchCriteria, TypedQuotesAndWildcardLookalikesAreJustText) {
    const struct {
        const char* typed;
        int found;
        const char* text;
    } cases[] = {
        {"O'Brien*", 1, "WHERE ProductName LIKE 'O''Brien%' "},
        {"x' OR '1'='1", 1, "WHERE ProductName LIKE 'x'' OR ''1''=''1' "},
        {"%", -1, ""},
        {"*%*", 1, "WHERE ProductName LIKE '%%%' "},
        {"a_b", 1, "WHERE ProductName LIKE 'a_b' "},
        {"a!b", -1, ""},
        {"", -1, ""}, // a ticked empty text row looks for empty names
    };
    for (const auto& c : cases) {
        SqlCriteria criteria;
        const bool found = Search({{1, "=", c.typed}}, criteria);
        EXPECT_EQ(found, c.found > 0) << c.typed;
        EXPECT_EQ(criteria.Text(), c.text) << c.typed;
        if (found) {
            EXPECT_EQ(Found(criteria), c.found) << c.typed;
        }
    }
    // All six products are still there after every search.
    EXPECT_EQ(connection->Query("SELECT count(*) FROM Products").Field(0).toInteger(), 6);
}

TEST_F(SearchCriteria, NoMatchEmptiesTheResultListWithAWarning) {
    ASSERT_TRUE(data.FillGrid(Tables[kProducts], {}, grid, 0, true));
    messages.messages.clear();
    SqlCriteria criteria = SqlCriteria::Where("ProductID", SqlCriteria::Compare::Equal, 1);
    EXPECT_FALSE(Search({{1, "=", "nothing like it"}}, criteria));
    // A failed search clears criteria even though it held a condition, and empties the list to its
    // caption row.
    EXPECT_TRUE(criteria.IsEmpty());
    EXPECT_EQ(grid.Rows(), 1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.Last(), "No records found.");
    // Here the box carries an exclamation icon, unlike the critical box from FillGrid alone.
    EXPECT_EQ(messages.messages[0].icon, korv::MessageIcon::Exclamation);

    // An operator the number field does not offer gives an error that names the field.
    EXPECT_FALSE(Search({{10, "<>", "5"}}, criteria));
    EXPECT_EQ(messages.Last(), "Error: Choose how to compare Units in Stock.");
}

} // namespace
