// How long a till's sale waits behind the longest report: report 0 over a year of one
// customer's 50,000 sale lines, built on this thread while a till on another thread commits
// 10-line sales back to back. Measured: the longest wait of one sale during the report, against
// the longest of as many sales without a report, and the report's own run; then the same wait
// beside the report program's whole start (its preview window yielding at every page break);
// last, that wait beside the report program over a year of 1,000,000 lines, against the time
// the report's two queries alone take over those lines.
#include "AccessibleControls.h"
#include "AppSettings.h"
#include "BenchInventory.h"
#include "CustomerSalesReport.h"
#include "GuiBench.h"
#include "PageModel.h"
#include "PreviewState.h"
#include "RatioReporter.h"
#include "ReportProgram.h"
#include "SharedHelpers.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"
#include "clsKorvRpts.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <thread>

namespace {

constexpr int kLines = 50000;
constexpr int kLinesPerOrder = 10;
// The lines of the large year: "--large-lines=N" on the command line sets another number.
int g_largeLines = 1000000;
using Clock = std::chrono::steady_clock;

void AddSales(db::Connection& connection) {
    AddBenchProducts(connection, 200);
    AddOneCustomersYear(connection, kLines, 1, 200);
}

const QString& Inventory() {
    static const QString path = [] {
        MakeBenchInventory(AddSales);
        db::Connection::Release(BenchInventoryPath());
        return BenchInventoryPath();
    }();
    return path;
}

// The large year, made once per run.
const QString& LargeInventory() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString large = folder.path() + QStringLiteral("/large.tov02a");
        CreateInventoryFile(large, QStringLiteral("8096"));
        auto connection = db::Connection::OpenFile(large, QStringLiteral("8096"));
        db::Transaction transaction(*connection);
        AddBenchProducts(*connection, 200);
        AddOneCustomersYear(*connection, g_largeLines, 1, 200);
        transaction.Commit();
        db::Connection::Release(large);
        return large;
    }();
    return path;
}

void RunReport() {
    QString path = Inventory();
    RunCustomerSalesReport(GetConnectString(path));
}

// A till of its own program: sells 10-line orders of another customer, one transaction each,
// until told to stop, and keeps the longest time one sale took from its begin to its commit. It
// waits for the file as long as the program does, 30 seconds; a sale that fails is counted.
class Till {
public:
    explicit Till(const QString& path = Inventory()) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(m_db, "8096", 4);
        sqlite3_busy_timeout(m_db, 30000);
    }
    ~Till() { sqlite3_close(m_db); }

    void SellUntilStopped() {
        while (!m_stop.load()) {
            const auto started = Clock::now();
            Sell();
            m_longest = std::max(m_longest, Clock::now() - started);
            ++m_sales;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void SellTimes(int sales) {
        for (int i = 0; i < sales; ++i) {
            const auto started = Clock::now();
            Sell();
            m_longest = std::max(m_longest, Clock::now() - started);
        }
    }
    void Stop() { m_stop = true; }
    double LongestSeconds() const { return std::chrono::duration<double>(m_longest).count(); }
    int Sales() const { return m_sales; }
    int Failed() const { return m_failed; }

private:
    void Sell() {
        QByteArray sql = "BEGIN IMMEDIATE; INSERT INTO [Sales Orders] (CustomerID, OrderDate) "
                         "VALUES (7, '2026-06-01 10:00:00');";
        for (int line = 1; line <= kLinesPerOrder; ++line)
            sql += "INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
                   "VALUES (last_insert_rowid(), " +
                   QByteArray::number(line) + ", 1, 2.5);";
        sql += "COMMIT;";
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "a sale failed: %s\n", sqlite3_errmsg(m_db));
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            ++m_failed;
        }
    }

    sqlite3* m_db = nullptr;
    std::atomic<bool> m_stop = false;
    Clock::duration m_longest{};
    int m_sales = 0;
    int m_failed = 0;
};

int g_salesBesideReport = 0;

void BM_Report0(benchmark::State& state) {
    Inventory();
    for (auto _ : state)
        RunReport();
}
BENCHMARK(BM_Report0)->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest wait of a sale while the report runs (manual time).
void BM_SaleBesideReport0(benchmark::State& state) {
    Inventory();
    for (auto _ : state) {
        Till till;
        std::thread selling([&] { till.SellUntilStopped(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        RunReport();
        till.Stop();
        selling.join();
        g_salesBesideReport = std::max(g_salesBesideReport, till.Sales());
        state.SetIterationTime(till.LongestSeconds());
    }
}
BENCHMARK(BM_SaleBesideReport0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest wait of a sale beside the report program's start over an inventory, as the main
// program's command line asks for it; the preview is closed once it stands.
double SaleBesideReportProgram(const QString& inventory) {
    korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"), inventory);
    static QTemporaryDir spool;
    Till till(inventory);
    std::thread selling([&] { till.SellUntilStopped(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto run = StartReportProgram(QStringLiteral("39 Pro tov02 $ 0 3000 01-Jan-26 31-Dec-26"),
                                        spool.path());
    till.Stop();
    selling.join();
    if (!run)
        std::fprintf(stderr, "the report program did not show its preview\n");
    else
        run->ClosePreview();
    if (till.Failed() > 0)
        std::fprintf(stderr, "%d of %d sales failed\n", till.Failed(), till.Sales());
    return till.LongestSeconds();
}

void BM_SaleBesideReportProgram(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(SaleBesideReportProgram(Inventory()));
}
BENCHMARK(BM_SaleBesideReportProgram)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The longest of as many sales without a report (manual time).
void BM_SaleAlone(benchmark::State& state) {
    Inventory();
    for (auto _ : state) {
        Till till;
        till.SellTimes(std::max(g_salesBesideReport, 20));
        state.SetIterationTime(till.LongestSeconds());
    }
}
BENCHMARK(BM_SaleAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest wait of a sale beside the report program over the large year (manual time).
void BM_SaleBesideLargeReportProgram(benchmark::State& state) {
    LargeInventory();
    for (auto _ : state)
        state.SetIterationTime(SaleBesideReportProgram(LargeInventory()));
}
BENCHMARK(BM_SaleBesideLargeReportProgram)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The report's two queries alone over the large year.
void BM_LargeBareQueries(benchmark::State& state) {
    QString path = LargeInventory();
    const QString connectString = GetConnectString(path);
    for (auto _ : state)
        ReadCustomerSalesBare(connectString);
}
BENCHMARK(BM_LargeBareQueries)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    // The report program reads the inventory's name from the settings: those of this run only.
    static QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    UseOffscreenUnlessAsked();
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--large-lines=", 14) == 0)
            g_largeLines = std::atoi(argv[i] + 14);
    korv::InstallAccessibleControls();
    RunWithRatios(argc, argv,
                  {{"BM_SaleBesideReport0", "BM_SaleAlone"},
                   {"BM_SaleBesideReport0", "BM_Report0"},
                   {"BM_SaleBesideReportProgram", "BM_SaleAlone"},
                   {"BM_SaleBesideLargeReportProgram", "BM_LargeBareQueries"}});
    return 0;
}
