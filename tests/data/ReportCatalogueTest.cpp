// The widget-free tables the main window and the report program share: which report heads with
// a record, and which lines a main record's detail list shows.
#include "ReportCatalogue.h"
#include "DbError.h"
#include "DetailList.h"
#include "TableInfo.h"

#include <gtest/gtest.h>

namespace {

// A key of "0" means there is no record, so report 5's title ends with its prefix alone, and
// report 2's title never carries the key. Report numbers run from 0 to kReportCount - 1; anything
// else throws db::Error.
TEST(ReportTitle, NamesTheRecordOnlyInTheTitlesOfOneRecord) {
    EXPECT_EQ(ReportTitle(5, "1024"), "Invoice # 1024");
    EXPECT_EQ(ReportTitle(5, "0"), "Invoice # ");
    EXPECT_EQ(ReportTitle(2, "1024"), "Customers Return Summary");
    EXPECT_THROW(Report(-1), db::Error);
    EXPECT_THROW(Report(kReportCount), db::Error);
}

// The criteria list 0 beside the key, as "in (0, 7)". A customer's lines are found through sales
// order details by CustomerID. A detail table has no list of its own, so Of returns an empty
// result.
TEST(DetailList, ListsTheLinesOfTheFourMainTablesAndNoOther) {
    const struct {
        qint16 mainTable;
        qint16 detailTable;
        const char* shown;
    } cases[] = {
        {kProducts, kPurchaseOrderDetails, "WHERE ProductID in (0, 7) "},
        {kPurchaseOrders, kPurchaseOrderDetails, "WHERE PurchaseOrderID in (0, 7) "},
        {kSalesOrders, kSalesOrderDetails, "WHERE OrderID in (0, 7) "},
    };
    for (const auto& c : cases) {
        const auto list = DetailList::Of(c.mainTable, "7");
        ASSERT_TRUE(list) << c.mainTable;
        EXPECT_EQ(list->DetailTable(), c.detailTable) << c.mainTable;
        EXPECT_EQ(list->Criteria().Text(), QString(c.shown)) << c.mainTable;
    }
    const auto customer = DetailList::Of(kCustomers, "7");
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->DetailTable(), kSalesOrderDetails);
    EXPECT_TRUE(customer->Criteria().Text().contains("CustomerID in (0, 7)"));
    EXPECT_FALSE(DetailList::Of(kPurchaseOrderDetails, "7"));
}

} // namespace
