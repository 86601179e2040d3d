// Report 23 over 100,000 sale orders of 1,000,000 sale lines: the whole report, spooled,
// against stepping through its query's rows on a bare connection; then the report's peak
// memory at 1,000,000 lines against 10,000, each measured in a process of its own.
#include "AccessibleControls.h"
#include "BenchInventory.h"
#include "GuiBench.h"
#include "PageModel.h"
#include "PreviewState.h"
#include "RatioReporter.h"
#include "SharedHelpers.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"
#include "clsKorvRpts.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// Ten lines per order makes 100,000 orders into 1,000,000 detail lines. FillSaleOrders uses this
// value both to size the line count and to turn a line index into its OrderID.
constexpr int kLinesPerOrder = 10;
// The report's bounds cover the same year as the literal bounds in kOrderLinesSql. The dates
// FillSaleOrders writes all fall inside that year.
const QString kFrom = QStringLiteral("01-Jan-26");
const QString kTo = QStringLiteral("31-Dec-26");

// The report's query as it stands in the report, with its two bounds.
const char kOrderLinesSql[] =
    "SELECT so.OrderID, so.OrderDate, so.CustomerID, so.PurchaseOrderNumber, so.SalesTaxRate, "
    "sod.OrderDetailID, sod.ProductID, sod.Quantity, sod.UnitPrice, p.UserField1 "
    "FROM [Sales Orders] so INNER JOIN [Sales Order Details] sod ON sod.OrderID = so.OrderID "
    "LEFT JOIN [Products] p ON p.ProductID = sod.ProductID "
    "WHERE so.OrderDate >= '2026-01-01 00:00:00' AND so.OrderDate < '2027-01-01 00:00:00' "
    "ORDER BY so.OrderID, sod.ProductID, sod.OrderDetailID";

// orders sale orders over 2026, each of kLinesPerOrder lines.
void FillSaleOrders(db::Connection& connection, int orders) {
    AddBenchProducts(connection, 200);
    // The recursive CTE yields i from 1 to orders. The date is 2026-01-01 plus i % 365 days and i
    // % 600 minutes. For example, i = 400 gives 35 days and 400 minutes, so 2026-02-05 06:40:00.
    // At most the date reaches Dec 31 09:59, so every order passes the query's date filter.
    connection.Execute(
        QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, "
                       "PurchaseOrderNumber, SalesTaxRate, DueAmount, PaidAmount) "
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < %1) SELECT i, i % 500, i % 7, "
                       "strftime('%Y-%m-%d %H:%M:%S', '2026-01-01', (i % 365) || ' days', "
                       "(i % 600) || ' minutes'), 'PO' || i, 5, 100, 50 FROM n")
            .arg(orders));
    connection.Execute(
        QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, "
                       "UnitPrice) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 "
                       "FROM n WHERE i < %1) SELECT i / %2 + 1, i % 200 + 1, i % 5 + 1, "
                       "(i % 90) * 1.25 FROM n")
            .arg(orders * kLinesPerOrder - 1)
            .arg(kLinesPerOrder));
}

// The million inserts are made between the Transaction's creation and Commit. This builds the
// inventory for the peak-memory child processes only.
void MakeInventory(const QString& path, int orders) {
    CreateInventoryFile(path, QStringLiteral("8096"));
    auto connection = db::Connection::OpenFile(path, QStringLiteral("8096"));
    db::Transaction transaction(*connection);
    FillSaleOrders(*connection, orders);
    transaction.Commit();
}

// Report 23 built once into a spool of its own, as the report program builds it.
void RunReport(const QString& inventoryPath) {
    // Locals are destroyed in reverse order, so reports and model go before the spool, state and
    // measurer they were handed. The folder, and the spool within it, vanish on return, so each
    // run starts empty.
    QTemporaryDir folder;
    preview::SpoolFile spool(QStringLiteral("z$_abc02"), folder.path());
    preview::PreviewState state;
    preview::TextMeasurer measurer;
    preview::PageModel model(spool, state, measurer);
    clsKorvRpts reports(model, state, spool);
    QString path = inventoryPath;
    reports.InitReports(GetConnectString(path), QStringLiteral("$"));
    reports.RptSaleOrders(kFrom, kTo);
}

// The static builds the 100,000-order inventory only once per process, on the first run. The comma
// expression yields true.
void BM_Report23(benchmark::State& state) {
    static const bool made =
        (MakeBenchInventory([](db::Connection& c) { FillSaleOrders(c, 100000); }), true);
    benchmark::DoNotOptimize(made);
    for (auto _ : state)
        RunReport(BenchInventoryPath());
}
BENCHMARK(BM_Report23)->Unit(benchmark::kSecond)->Iterations(2);

// Only BM_Report23 builds the inventory in this process, so this benchmark expects the file
// already in place.
void BM_BareQuery(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(BenchInventoryPath()).constData(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    sqlite3_key(db, "8096", 4);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, kOrderLinesSql, -1, &statement, nullptr);
        qint64 characters = 0;
        // Each column of each row is asked for as text. sqlite3_column_bytes, called after
        // sqlite3_column_text, gives the byte length of that text form. The summed length goes to
        // DoNotOptimize.
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int col = 0; col < sqlite3_column_count(statement); ++col) {
                sqlite3_column_text(statement, col);
                characters += sqlite3_column_bytes(statement, col);
            }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(characters);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_BareQuery)->Unit(benchmark::kSecond)->Iterations(2);

// On Linux ru_maxrss is this process's peak resident size in kilobytes.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The peak memory of a process that runs the report once on an inventory of orders orders.
double PeakOfReport(const QString& program, int orders) {
    // The child is this same program in --peak-of mode, so the report runs in a process that has
    // done nothing else. Output that does not parse as a number reads as 0.
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/peak.tov02a");
    MakeInventory(path, orders);
    QProcess child;
    child.start(program, {QStringLiteral("--peak-of"), path});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenUnlessAsked();
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    // Child mode runs the report once and prints the peak, which PeakOfReport reads from standard
    // output.
    if (argc == 3 && QByteArray(argv[1]) == "--peak-of") {
        RunReport(QString::fromLocal8Bit(argv[2]));
        std::printf("%ld\n", PeakKilobytes());
        return 0;
    }
    RunWithRatios(argc, argv, {{"BM_Report23", "BM_BareQuery"}});
    // 100,000 orders give 1,000,000 lines and 1,000 orders give 10,000, matching the labels
    // PrintRatio prints.
    const double large = PeakOfReport(QCoreApplication::applicationFilePath(), 100000);
    const double small = PeakOfReport(QCoreApplication::applicationFilePath(), 1000);
    // A child that printed nothing usable returns 0, so the ratio is skipped.
    if (large > 0 && small > 0)
        PrintRatio("peak memory at 1,000,000 lines", large / small, "10,000 lines");
    return 0;
}
