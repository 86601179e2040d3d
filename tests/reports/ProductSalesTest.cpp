#include "SavedReport.h"

#include <gtest/gtest.h>

namespace {

// Hammer and Saw (discontinued) are hand tools, Nails is uncategorised. The Hammer sells on
// two orders; order 102 lies outside the range.
struct SalesRig : ReportRig {
    SalesRig() {
        Exec(QStringLiteral("INSERT INTO [Product Categories] (CategoryID, CategoryName) VALUES "
                            "(1, 'Hand Tools'), (2, 'Fasteners'), (3, 'Paint')"));
        Exec(QStringLiteral(
            "INSERT INTO [Products] (ProductID, ProductName, SerialNumber, CategoryID, UnitPrice, "
            "Discontinued, UserField1) VALUES "
            "(1, 'Hammer', 'H-1', 1, 99, 0, 'SKU-H'), (2, 'Saw', 'S-2', 1, 99, -1, 'SKU-S'), "
            "(3, 'Nails', NULL, NULL, 99, 0, NULL)"));
        Exec(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, OrderDate) VALUES "
                            "(100, '2026-03-05 09:00:00'), (101, '2026-03-06 18:00:00'), "
                            "(102, '2026-03-07 01:00:00')"));
        Exec(QStringLiteral(
            "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
            "UnitPrice) VALUES (1000, 100, 1, 2, 12.5), (1001, 100, 3, 10, 0.1), "
            "(1002, 101, 1, 1, 12), (1003, 101, 2, 1, 20), (1004, 102, 3, 5, 1)"));
    }
};

const QString kFrom = QStringLiteral("05-Mar-26");
const QString kTo = QStringLiteral("06-Mar-26");

} // namespace

TEST(ProductSales, EachReportAsItsColumnsGiveIt) {
    struct Case {
        const char* fixture;
        bool sku;
        void (clsKorvRpts::*run)(const QString&, const QString&);
    };
    const Case cases[] = {
        {"sales-by-category.txt", false, &clsKorvRpts::RptProdSalesByCategory},
        {"sales-by-category-sku.txt", true, &clsKorvRpts::RptProdSalesByCategory},
        {"products-sales.txt", false, &clsKorvRpts::RptProdSales},
    };
    for (const Case& c : cases) {
        SalesRig rig;
        rig.reports.SkuMode = c.sku;
        (rig.reports.*c.run)(kFrom, kTo);
        EXPECT_TRUE(SameLines(FixtureLines(QLatin1String(c.fixture)), SavedReport(rig)))
            << c.fixture;
        EXPECT_TRUE(rig.messages.messages.empty());
    }
}

// With no category at all every heading line is blank; the groups still follow the ids.
TEST(ProductSales, WithoutCategoriesEveryCategoryLineIsBlank) {
    SalesRig rig;
    rig.Exec(QStringLiteral("DELETE FROM [Product Categories]"));
    rig.reports.RptProdSalesByCategory(kFrom, kTo);
    const QStringList saved = SavedReport(rig);
    EXPECT_FALSE(saved.join(u'\n').contains(QStringLiteral("Hand Tools")));
    EXPECT_EQ(saved.filter(QStringLiteral("Total Sold")).size(), 2);
    EXPECT_TRUE(saved.join(u'\n').contains(QStringLiteral("Grand Total               $58.00")));
}

// A product whose category is gone is left out while categories exist.
TEST(ProductSales, AProductOfADeletedCategoryIsLeftOut) {
    SalesRig rig;
    rig.Exec(QStringLiteral("UPDATE [Products] SET CategoryID = 9 WHERE ProductID = 2"));
    rig.reports.RptProdSalesByCategory(kFrom, kTo);
    EXPECT_FALSE(SavedReport(rig).join(u'\n').contains(QStringLiteral("Saw")));
}

// The grand total stands on the last page alone.
TEST(ProductSales, AFullPageBreaksAndOnlyTheLastCarriesTheGrandTotal) {
    SalesRig rig;
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
        "SELECT 101, 2, 1, 1 FROM n"));
    rig.reports.RptProdSales(kFrom, kTo);
    ASSERT_EQ(rig.rig.state.PageCount(), 2);
    EXPECT_FALSE(rig.Rows(1).join(u'\n').contains(QStringLiteral("Grand Total")));
    EXPECT_TRUE(
        rig.Rows(2).join(u'\n').contains(QStringLiteral("Grand Total              $108.00")));
    EXPECT_EQ(rig.Rows(2).filter(QStringLiteral("Saw")).size(), 0) << "no repeated group heading";
}

// A line total on a half cent (3 x 0.145, worked out in binary just below 0.435) rounds up as the
// decimal amount does, in every list that prints line totals.
TEST(ProductSales, ALineTotalOnAHalfCentRoundsUp) {
    for (const auto run : {&clsKorvRpts::RptProdSalesByCategory, &clsKorvRpts::RptProdSales}) {
        SalesRig rig;
        rig.Exec(QStringLiteral("UPDATE [Sales Order Details] SET Quantity = 3, UnitPrice = 0.145 "
                                "WHERE OrderDetailID = 1003"));
        (rig.reports.*run)(kFrom, kTo);
        const QStringList line = SavedReport(rig).filter(QStringLiteral("$0.145"));
        ASSERT_EQ(line.size(), 1);
        EXPECT_TRUE(line.first().trimmed().endsWith(QStringLiteral("3             $0.44")))
            << line.first().toStdString();
    }
}
