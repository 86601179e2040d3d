/*
 * Tests the stock reports: low stock, product history, product detail, and where a product's price
 * and cost print. Each test fills a ReportRig's inventory with SQL, runs a report through
 * rig.reports, and compares the rows from GroupedRows or rig.Rows with a fixture file or with
 * expected fragments. The SKU runs flip SkuMode on the same rig and compare against a second
 * fixture. One test swaps the inventory for a copy taken during an open transaction, together with
 * its journal, to check that the report sees only committed data.
 */
#include "DisplayFormat.h"
#include "GroupedRows.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Product 5's name is wider than its column, and product 4 is marked discontinued with -1, so the
// fixture covers both.
void AddLowStockProducts(ReportRig& rig) {
    // 2 sits exactly on its reorder level and stays out; 3 and 4 are at or below nothing.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Products] (ProductID, ProductName, SerialNumber, SupplierID, UnitsInStock, "
        "UnitsOnOrder, ReorderLevel, Discontinued, UserField1) VALUES "
        "(1, 'Hammer', 'H-1', 7, 2, 1, 5, 0, 'SKU-H'), (2, 'Saw', 'S-2', 7, 3, 2, 5, 0, 'SKU-S'), "
        "(3, 'Nails', NULL, 0, 0, 0, 0, 0, NULL), (4, 'Drill', 'D-4', 7, -1, 0, 0, -1, 'SKU-D'), "
        "(5, 'Glue with a name longer than its column', 'G-5', 9, 1, 0, 4, 0, 'SKU-G')"));
}

// Stock row 4 is dated between rows 2 and 3, and its Units are negative. Product 2 is discontinued
// and has no SKU, so the fixtures show ordering, signs and missing values.
void AddHistory(ReportRig& rig) {
    rig.Exec(QStringLiteral(
        "INSERT INTO [Products] (ProductID, ProductName, Discontinued, UserField1) VALUES "
        "(1, 'Hammer', 0, 'SKU-H'), (2, 'Saw with a name that runs past the column', -1, NULL), "
        "(3, 'Nails', 0, 'SKU-N')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Stock] (StockID, SourceTypeID, ProductID, SupplierID, OrderID, "
        "OrderDetailID, StockDate, Cost, Units) VALUES "
        "(1, 1, 2, 0, 0, 0, '2026-01-04 00:00:00', 5, 4), "
        "(2, 1, 1, 0, 0, 0, '2026-01-05 00:00:00', 10, 10), "
        "(3, 2, 1, 7, 3100, 44, '2026-01-07 00:00:00', 9.5, 5), "
        "(4, 4, 1, 0, 3001, 12, '2026-01-06 10:30:00', 12.5, -3)"));
}

} // namespace

// The same rig runs the report twice. Only SkuMode changes between the runs, so any difference
// between the fixtures comes from that flag.
TEST(RptLowStock, GroupsBySupplierTheActiveProductsFirst) {
    ReportRig rig;
    AddLowStockProducts(rig);
    rig.reports.RptLowStock();
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("low-stock.txt")), GroupedRows(rig)));
    EXPECT_EQ(rig.rig.state.Caption(), u"Low Stock Product Summary");
    EXPECT_TRUE(rig.messages.messages.empty());
    rig.reports.SkuMode = true;
    rig.reports.RptLowStock();
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("low-stock-sku.txt")), GroupedRows(rig)));
}

// A till killed mid-change leaves its journal beside the file, and its change partly written
// into it: the report reads the last committed state, as a writer would after undoing it.
TEST(RptLowStock, ReadsTheLastStateCommittedBeforeAWriterDiedMidChange) {
    ReportRig rig;
    AddLowStockProducts(rig);
    const QString path = rig.inventory.path;
    const QString left = path + QStringLiteral(".left");
    for (const QString& name : {left, left + QStringLiteral("-journal")})
        QFile::remove(name);
    {
        // A raw SQLite connection stands for another program writing to the same keyed file.
        sqlite3* till = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &till, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        sqlite3_key(till, "8096", 4);
        const auto run = [&](const char* sql) {
            return sqlite3_exec(till, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        };
        // A small cache spills the change into the file before its commit.
        ASSERT_TRUE(run("PRAGMA cache_size = 2; BEGIN; UPDATE Products SET UnitsInStock = 99; "
                        "INSERT INTO Stock (ProductID, Units) WITH RECURSIVE n(i) AS (SELECT 1 "
                        "UNION ALL SELECT i + 1 FROM n WHERE i < 3000) SELECT 1, i FROM n;"));
        // The file and its journal are copied while the transaction is still open. The copy
        // therefore holds the partly written change beside a journal able to undo it.
        ASSERT_TRUE(QFile::copy(path, left));
        ASSERT_TRUE(QFile::copy(path + QStringLiteral("-journal"), left + "-journal"));
        // The live file is rolled back and then discarded, so only the copied pair matters.
        run("ROLLBACK");
        sqlite3_close(till);
    }
    // The rig's connection to the path is released before the file beneath it is removed and
    // replaced.
    db::Connection::Release(path);
    // The empty suffix stands for the database file itself, and "-journal" for its journal.
    for (const QString& suffix : {QString(), QStringLiteral("-journal")}) {
        QFile::remove(path + suffix);
        ASSERT_TRUE(QFile::rename(left + suffix, path + suffix));
    }
    rig.reports.RptLowStock();
    EXPECT_TRUE(rig.messages.messages.empty()) << qPrintable(rig.messages.Last());
    // The unchanged fixture shows that neither the UnitsInStock of 99 nor the 3000 stock rows from
    // the uncommitted change were read.
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("low-stock.txt")), GroupedRows(rig)));
}

TEST(RptProdHistory, OneHeadingPerProductThenItsLedger) {
    ReportRig rig;
    AddHistory(rig);
    rig.reports.RptProdHistory();
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("products-history.txt")), GroupedRows(rig)));
    rig.reports.SkuMode = true;
    rig.reports.RptProdHistory();
    EXPECT_TRUE(
        SameLines(FixtureLines(QStringLiteral("products-history-sku.txt")), GroupedRows(rig)));
}

// 46 rows a page: the heading of a product runs over the break only once.
TEST(RptProdHistory, AProductRunningOverABreakKeepsOneHeading) {
    ReportRig rig;
    rig.Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName) VALUES (1, 'Bolt')"));
    // Fifty ledger rows whose Units run 1 to 50, so each row's units show its place in the ledger.
    rig.Exec(QStringLiteral("INSERT INTO [Stock] (SourceTypeID, ProductID, Units) "
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < 50) SELECT 1, 1, i FROM n"));
    rig.reports.RptProdHistory();
    ASSERT_EQ(rig.rig.state.PageCount(), 2);
    const QStringList first = GroupedRows(rig, 1);
    const QStringList second = GroupedRows(rig, 2);
    // Rows 2 to 46 hold the heading and 44 ledger rows; the 45th row starts page 2.
    EXPECT_EQ(first.filter(QStringLiteral(" - Bolt")).size(), 1);
    // The fifth row from the end of page 1 is the last ledger row, and it carries 44 units.
    EXPECT_TRUE(first.at(first.size() - 5).endsWith(QStringLiteral("                    44|")));
    EXPECT_TRUE(second.filter(QStringLiteral(" - Bolt")).isEmpty());
    // Page 2 opens with the column headings but without the product heading.
    EXPECT_TRUE(second.at(3).startsWith(QStringLiteral("L Product     Stock Source")));
    EXPECT_TRUE(second.at(7).endsWith(QStringLiteral("                    45|")));
}

TEST(RptProductDetail, TheProductBlockThenItsStockHistory) {
    ReportRig rig;
    // Product 6 has a stock row of its own, which must stay out of product 5's history.
    rig.Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName, UnitPrice) VALUES "
                            "(5, 'Drill', 45.11), (6, 'Saw', 1)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Stock] (StockID, SourceTypeID, ProductID, SupplierID, OrderID, "
        "OrderDetailID, StockDate, Cost, Units) VALUES "
        "(1, 1, 5, 0, 0, 0, '2026-01-05 00:00:00', 40.1, 10), "
        "(2, 4, 5, 0, 3001, 12, '2026-01-06 10:30:00', 40.1, -2), "
        "(3, 2, 5, 7, 3100, 44, '2026-01-07 00:00:00', 38.5, 6), "
        "(4, 4, 6, 0, 3002, 13, '2026-01-07 00:00:00', 1, -1)"));
    rig.reports.RptProductDetail(QStringLiteral("5"));
    const QStringList rows = GroupedRows(rig);
    EXPECT_EQ(rig.rig.state.Caption(), u"Product Detail for # 5");
    EXPECT_TRUE(rows.at(3).startsWith(QStringLiteral("L Product ID:        5")));
    // The "Stock History" row divides the product box from the ledger. Only the ledger part is
    // compared with the fixture.
    const qsizetype history = rows.indexOf(QStringLiteral("L Stock History|"));
    ASSERT_GT(history, 3);
    EXPECT_TRUE(
        SameLines(FixtureLines(QStringLiteral("product-detail-history.txt")), rows.mid(history)));
}

// Even though the product exists, having no stock rows gives the no-records box and no pages.
TEST(RptProductDetail, AProductWithoutStockRowsGivesOnlyTheBox) {
    ReportRig rig;
    rig.Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName) VALUES (5, 'D')"));
    rig.reports.RptProductDetail(QStringLiteral("5"));
    EXPECT_EQ(rig.messages.Texts(),
              QStringList{"There are no records matching the selected criteria."});
    EXPECT_EQ(rig.rig.state.PageCount(), 0);
}

// A product's own price and cost, and the costs of its ledger, print to the places they have,
// whatever the currency, as the counter charges them: the Products Summary, the Product Detail's
// head and ledger, and the products' history.
TEST(ProductFigures, APriceAndCostPrintToTheirPlacesInEveryProductReport) {
    // Costs and prices with more decimals than cents, under three currency symbols.
    const struct {
        const char* symbol;
        const char* cost;
        const char* price;
    } cases[] = {
        {"$", "0.0533", "0.0933"},
        {"\u20A9", "1000", "1234.5678"},
        {"\u00A5", "12.905", "1.4995"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        ReportRig rig;
        const QString symbol = QString::fromUtf8(c.symbol);
        // The currency symbol is set through InitReports before any report runs.
        rig.reports.InitReports(rig.inventory.connectString, symbol);
        rig.Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName, Cost, UnitPrice, "
                                "Discontinued) VALUES (1, 'Tack', %1, %2, 0)")
                     .arg(QLatin1String(c.cost), QLatin1String(c.price)));
        rig.Exec(QStringLiteral("INSERT INTO [Stock] (SourceTypeID, ProductID, StockDate, Cost, "
                                "Units) VALUES (1, 1, '2026-01-05 00:00:00', %1, 13)")
                     .arg(QLatin1String(c.cost)));
        // The expected cost is formatted by FormatRate from the Money value, whereas the price is
        // expected exactly as it was written, with all its digits.
        const QString cost = symbol + korv::FormatRate(korv::Money::FromText(c.cost));
        const QString price = symbol + QLatin1String(c.price);
        const struct {
            qint16 report;
            QStringList texts;
        } reports[] = {
            {13, {u' ' + price + u' '}},
            {8,
             {QStringLiteral("Cost              ") + cost,
              QStringLiteral("Unit Price        ") + price, u' ' + cost + u' '}},
            {10, {u' ' + cost + u' '}},
        };
        for (const auto& r : reports) {
            // Every report runs for record "1" with no dates given.
            rig.reports.RunBuilder(r.report, QStringLiteral("1"), QString(), QString());
            const QString page = rig.Rows().join(u'\n');
            for (const QString& text : r.texts)
                EXPECT_TRUE(page.contains(text))
                    << "report " << r.report << " lacks \"" << text.toStdString() << "\" in\n"
                    << page.toStdString();
        }
    }
}
