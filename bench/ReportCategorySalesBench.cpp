// Report 9 over 100,000 products and 1,000,000 sale lines against its query stepped through
// on a bare connection; then the report's peak memory at 1,000,000 lines against 10,000, each
// measured in a process of its own.
#include "AccessibleControls.h"
#include "ConnectString.h"
#include "Connection.h"
#include "GuiBench.h"
#include "InventorySchema.h"
#include "PageModel.h"
#include "PreviewState.h"
#include "RatioReporter.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"
#include "clsKorvRpts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

constexpr int kProducts = 100000;
const QString kPassword = QStringLiteral("8096");
const QString kFrom = QStringLiteral("01-Jan-26");
const QString kTo = QStringLiteral("31-Dec-26");

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

QString InventoryPath(int saleLines) {
    return Folder().path() + QStringLiteral("/sales%1.tov02a").arg(saleLines);
}

// The template's counters start high: the ids are given. 19 categories; every 20th product
// uncategorised; ten lines an order, orders over the year.
void MakeInventory(const QString& path, int saleLines) {
    CreateInventoryFile(path, kPassword);
    auto connection = db::Connection::OpenFile(path, kPassword);
    db::Transaction transaction(*connection);
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                           "SELECT i + 1 FROM n WHERE i < %1) ");
    connection->Execute(
        QStringLiteral("INSERT INTO [Product Categories] (CategoryID, CategoryName) ") +
        numbers.arg(19) + QStringLiteral("SELECT i, 'Category ' || i FROM n"));
    connection->Execute(
        QStringLiteral("INSERT INTO [Products] (ProductID, ProductName, SerialNumber, CategoryID, "
                       "Discontinued, UserField1) ") +
        numbers.arg(kProducts) +
        QStringLiteral("SELECT i, 'Product ' || i, 'SN' || i, i % 20, i % 9 = 0, i FROM n"));
    connection->Execute(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, OrderDate) ") +
                        numbers.arg(saleLines / 10) +
                        QStringLiteral("SELECT i, date('2026-01-01', '+' || (i % 365) || ' days') "
                                       "|| ' 10:00:00' FROM n"));
    connection->Execute(
        QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, "
                       "UnitPrice) ") +
        numbers.arg(saleLines) +
        QStringLiteral("SELECT (i - 1) / 10 + 1, i % %1 + 1, i % 5 + 1, i % 100 + 0.5 FROM n")
            .arg(kProducts));
    transaction.Commit();
}

// The report into a spool of its own, as the report program builds it; its page count.
int RunReport(const QString& path) {
    QTemporaryDir spoolFolder;
    preview::SpoolFile spool(QStringLiteral("z$_abc02"), spoolFolder.path());
    preview::PreviewState state;
    preview::TextMeasurer measurer;
    preview::PageModel model(spool, state, measurer);
    clsKorvRpts reports(model, state, spool);
    reports.InitReports(db::MakeConnectString(path, kPassword), QStringLiteral("$"));
    reports.RptProdSalesByCategory(kFrom, kTo);
    return state.PageCount();
}

// The inventory of saleLines lines, made on first use.
QString InventoryOf(int saleLines) {
    static QSet<int> made;
    if (!made.contains(saleLines)) {
        MakeInventory(InventoryPath(saleLines), saleLines);
        made.insert(saleLines);
    }
    return InventoryPath(saleLines);
}

QString BigInventory() {
    return InventoryOf(1000000);
}

void BM_CategorySalesReport(benchmark::State& state) {
    const QString path = BigInventory();
    for (auto _ : state)
        if (RunReport(path) < 1000000 / 46)
            state.SkipWithError("the report has too few pages");
}
BENCHMARK(BM_CategorySalesReport)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same query with the same range, every column of every row read as text.
void BM_CategorySalesBareQuery(benchmark::State& state) {
    const QByteArray file = QFile::encodeName(BigInventory());
    const QByteArray sql = CategorySalesSql(true).toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_key(db, "8096", 4);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, "2026-01-01", -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, "2027-01-01", -1, SQLITE_STATIC);
        qint64 rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int col = 0; col < sqlite3_column_count(statement); ++col)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, col));
            ++rows;
        }
        sqlite3_finalize(statement);
        if (rows != 1000000)
            state.SkipWithError(("read " + std::to_string(rows) + " rows").c_str());
    }
    sqlite3_close(db);
}
BENCHMARK(BM_CategorySalesBareQuery)->Unit(benchmark::kMillisecond)->Iterations(1);

// The largest resident size of the children waited for so far, in kilobytes.
long ChildrenPeak() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

long PeakOfReportProcess(const QString& program, int saleLines) {
    QProcess child;
    child.start(program, {QStringLiteral("--report-only"), InventoryOf(saleLines)});
    child.waitForFinished(-1);
    return ChildrenPeak();
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenUnlessAsked();
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    if (argc == 3 && QByteArray(argv[1]) == "--report-only") {
        RunReport(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    RunWithRatios(argc, argv, {{"BM_CategorySalesReport", "BM_CategorySalesBareQuery"}});
    // The children's peak only grows: the small report first.
    const long small = PeakOfReportProcess(QCoreApplication::applicationFilePath(), 10000);
    const long large = PeakOfReportProcess(QCoreApplication::applicationFilePath(), 1000000);
    PrintRatio("peak memory at 1,000,000 lines",
               static_cast<double>(large) / static_cast<double>(small), "10,000 lines");
    return 0;
}
