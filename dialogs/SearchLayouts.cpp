/*
 * Holds the fixed search layouts, one per table that has its own, and hands out the layout of a
 * table number by a linear scan of kLayouts. A table with no entry gets the plain layout, which
 * has no lists, Yes/No rows, calendars, hidden rows or fixed measures. A lookup list's source name
 * comes from the catalogue when it names a table number, or from its own named source when the
 * number is negative.
 */
#include "SearchLayouts.h"

#include "Tables.h"

namespace {

// LayoutFor returns this only when no entry of kLayouts has the table asked for.
const SearchLayout kPlain{"SetupPlain", -1, {}, {}, {}, -1, {}, std::nullopt};

// Row numbers are field positions of each entry's own table; the scan stops at the first entry
// whose table matches, so a table listed twice gets only its first entry.
const SearchLayout kLayouts[] = {
    {"SetupPODetails",
     kPurchaseOrderDetails,
     {{3, kProducts, nullptr}, {4, kPurchaseOrders, nullptr}},
     {6},
     {1},
     -1,
     {},
     std::nullopt},
    {"SetupProducts",
     kProducts,
     {{3, kProductCategories, nullptr}, {4, kSuppliers, nullptr}},
     {14},
     {},
     -1,
     {},
     SearchLayout::Measures{5935, 6115, 6400, 8200, 9130}},
    {"SetupPurchaseOrders",
     kPurchaseOrders,
     {{3, kSuppliers, nullptr}, {4, kEmployees, nullptr}},
     {9},
     {5, 6, 7, 8},
     -1,
     {},
     std::nullopt},
    {"SetupSODetails",
     kSalesOrderDetails,
     {{1, kSalesOrders, nullptr}, {2, kProducts, nullptr}},
     {},
     {},
     -1,
     {},
     std::nullopt},
    {"SetupSalesOrders",
     kSalesOrders,
     {{1, kCustomers, nullptr}, {2, kEmployees, nullptr}, {13, kShippingMethods, nullptr}},
     {},
     {3, 12},
     3,
     {17, 18},
     SearchLayout::Measures{5535, 5715, 6000, 7800, 8730}},
    {"SetupPayments",
     kPayments,
     {{1, kSalesOrders, nullptr}, {2, kPaymentMethods, nullptr}},
     {},
     {5},
     -1,
     {8},
     std::nullopt},
    {"SetupStock", kStock, {{1, -1, "Stock Source"}}, {}, {6}, -1, {}, std::nullopt},
};

} // namespace

const SearchLayout& LayoutFor(int table) {
    for (const SearchLayout& layout : kLayouts)
        if (layout.table == table)
            return layout;
    return kPlain;
}

QString ListSourceName(const SearchLayout::List& list) {
    // SetupStock's list has source -1, so its name is the literal it carries, not a name from
    // Tables.
    return list.sourceTable < 0 ? QString::fromLatin1(list.namedSource)
                                : Tables[list.sourceTable].TableName;
}
