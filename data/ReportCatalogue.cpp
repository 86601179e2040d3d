/*
 * Holds the fixed table of report kinds, indexed by report number, and two lookups built on it:
 * Report checks the number and returns its entry, and ReportTitle builds the preview caption from
 * that entry's title.
 */
#include "ReportCatalogue.h"

#include "DbError.h"
#include "SharedHelpers.h"
#include "TableInfo.h"

#include <array>

namespace {

// Table value for reports that show no parameter dialog, matching the -1 of ReportKind::table.
constexpr qint16 kNoDialog = -1;
constexpr char kSaleOrderRange[] = "Sale Order Date Range";
constexpr char kPurchaseOrderRange[] = "Purchase Order Date Range";

// The entries are in report-number order, so an entry's position is the number Report takes. The
// array's size is kReportCount, so the compiler rejects any entry beyond it. The titles ending in
// "# " are exactly those whose needRecordID is true.
constexpr std::array<ReportKind, kReportCount> kReports = {{
    {"Customer Sale Order Details Summary for # ", kCustomers, true, kSaleOrderRange},
    {"Customer Sales Summary for # ", kCustomers, true, kSaleOrderRange},
    {"Customers Return Summary", kCustomers, false, kSaleOrderRange},
    {"Customers Summary", kCustomers, false, kSaleOrderRange},
    {"Employees Sales Summary", kEmployees, false, kSaleOrderRange},
    {"Invoice # ", kSalesOrders, true, ""},
    {"Low Stock Product Summary", kNoDialog, false, ""},
    {"Outstanding Purchase Orders Summary", kPurchaseOrders, false, kPurchaseOrderRange},
    {"Product Detail for # ", kProducts, true, ""},
    {"Product Sales by Category Summary", kProducts, false, kSaleOrderRange},
    {"Products History Summary", kNoDialog, false, ""},
    {"Products Purchase Order Summary", kProducts, false, kPurchaseOrderRange},
    {"Products Sales Summary", kProducts, false, kSaleOrderRange},
    {"Products Summary", kNoDialog, false, ""},
    {"Purchase Order # ", kPurchaseOrders, true, ""},
    {"Purchase Order Detail for # ", kPurchaseOrders, true, ""},
    {"Purchase Orders Summary", kPurchaseOrders, false, kPurchaseOrderRange},
    {"Received Purchase Order Detail for # ", kPurchaseOrders, true, ""},
    {"Received Purchase Orders Summary", kPurchaseOrders, false, kPurchaseOrderRange},
    {"Sale Order Detail for Invoice # ", kSalesOrders, true, ""},
    {"Customer Payments for Invoice # ", kSalesOrders, true, ""},
    {"Sale Orders Balance Summary", kSalesOrders, false, kSaleOrderRange},
    {"Sale Orders With Non-Zero Balance Summary", kSalesOrders, false, kSaleOrderRange},
    {"Sale Orders Summary", kSalesOrders, false, kSaleOrderRange},
    {"Sales for Employee # ", kEmployees, true, kSaleOrderRange},
    {"Sales Tax Summary", kSalesOrders, false, kSaleOrderRange},
}};

} // namespace

const ReportKind& Report(qint16 reportNumber) {
    // Checked before indexing, because kReports[] does no bounds check of its own: a number such
    // as 26 or -1 would read outside the array.
    if (reportNumber < 0 || reportNumber >= kReportCount)
        throw db::Error(QStringLiteral("There is no report %1").arg(reportNumber));
    return kReports[static_cast<std::size_t>(reportNumber)];
}

QString ReportTitle(qint16 reportNumber, const QString& recordID) {
    const QString title = QString::fromLatin1(Report(reportNumber).title);
    // Only one-record titles take the id, and it passes through ZeroToEmpty first. "Invoice # "
    // with id "17" gives "Invoice # 17"; with id "0" it stays "Invoice # ".
    return title.endsWith(QStringLiteral("# ")) ? title + ZeroToEmpty(recordID) : title;
}
