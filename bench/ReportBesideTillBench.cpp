// How long a till's sale waits behind the longest report: report 0 over a year of one
// customer's 50,000 sale lines, built on this thread while a till on another thread commits
// 10-line sales back to back. Measured: the longest wait of one sale during the report, against
// the longest of as many sales without a report, and the report's own run; then the same wait
// beside the report program's whole start (its preview window yielding at every page break).
#include "AccessibleControls.h"
#include "AppSettings.h"
#include "BenchInventory.h"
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
#include <sqlite3.h>
#include <thread>

namespace {

constexpr int kLines = 50000;
constexpr int kLinesPerOrder = 10;
const QString kCustomer = QStringLiteral("3000");
const QString kFrom = QStringLiteral("01-Jan-26");
const QString kTo = QStringLiteral("31-Dec-26");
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

void RunReport() {
    static QTemporaryDir folder;
    preview::SpoolFile spool(QStringLiteral("z$_abc02"), folder.path());
    preview::PreviewState state;
    preview::TextMeasurer measurer;
    preview::PageModel model(spool, state, measurer);
    clsKorvRpts reports(model, state, spool);
    QString path = Inventory();
    reports.InitReports(GetConnectString(path), QStringLiteral("$"));
    reports.RptCustSalesDetails(kCustomer, kFrom, kTo);
    if (!state.Visible())
        std::fprintf(stderr, "the report did not finish\n");
}

// A till of its own program: sells 10-line orders of another customer, one transaction each,
// until told to stop, and keeps the longest time one sale took from its begin to its commit.
class Till {
public:
    Till() {
        sqlite3_open_v2(QFile::encodeName(Inventory()).constData(), &m_db, SQLITE_OPEN_READWRITE,
                        nullptr);
        sqlite3_key(m_db, "8096", 4);
        sqlite3_busy_timeout(m_db, 60000);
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
        }
    }

    sqlite3* m_db = nullptr;
    std::atomic<bool> m_stop = false;
    Clock::duration m_longest{};
    int m_sales = 0;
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

// The same beside the report program's start, as the main program's command line asks for
// it; the preview is closed once it stands.
void BM_SaleBesideReportProgram(benchmark::State& state) {
    korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"), Inventory());
    static QTemporaryDir spool;
    for (auto _ : state) {
        Till till;
        std::thread selling([&] { till.SellUntilStopped(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto run = StartReportProgram(
            QStringLiteral("39 Pro tov02 $ 0 3000 01-Jan-26 31-Dec-26"), spool.path());
        till.Stop();
        selling.join();
        if (!run)
            std::fprintf(stderr, "the report program did not show its preview\n");
        else
            run->ClosePreview();
        state.SetIterationTime(till.LongestSeconds());
    }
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

} // namespace

int main(int argc, char** argv) {
    // The report program reads the inventory's name from the settings: those of this run only.
    static QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    UseOffscreenUnlessAsked();
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    RunWithRatios(argc, argv,
                  {{"BM_SaleBesideReport0", "BM_SaleAlone"},
                   {"BM_SaleBesideReport0", "BM_Report0"},
                   {"BM_SaleBesideReportProgram", "BM_SaleAlone"}});
    return 0;
}
