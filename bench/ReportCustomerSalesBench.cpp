// Report 0, the sale lines of one customer, over 100,000 products and 1,000,000 sale lines:
// the whole report against its lines and the sum of their amounts read on a bare connection,
// stepping every row; then the report's peak memory at 1,000,000 lines against 10,000, each
// run in a process of its own; last, the peak memory of the whole report program (snapshot,
// pages, preview) at 3,000,000 lines against 50,000, for this report and for report 23 over the
// same lines; then the same for reports 0, 9 and 23 over copies of those files in WAL mode.
// Run by hand: --program-peak <report> <lines> [wal] prints one run's peak in kB;
// --wal-held-peaks the WAL ratios while another program holds the file, its log beside it.
#include "AccessibleControls.h"
#include "BenchInventory.h"
#include "CustomerSalesReport.h"
#include "GuiBench.h"
#include "PageModel.h"
#include "PreviewState.h"
#include "RatioReporter.h"
#include "ReportProgramPeak.h"
#include "SharedHelpers.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"
#include "clsKorvRpts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kLargeLines = 1000000;
constexpr int kSmallLines = 10000;
constexpr int kProgramLargeLines = 3000000;
constexpr int kProgramSmallLines = 50000;

QString InventoryOf(int lines) {
    static QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/sales%1.tov02a").arg(lines);
    if (!QFile::exists(path)) {
        CreateInventoryFile(path, QStringLiteral("8096"));
        auto connection = db::Connection::OpenFile(path, QStringLiteral("8096"));
        db::Transaction transaction(*connection);
        AddBenchProducts(*connection, kProducts);
        AddOneCustomersYear(*connection, lines, 3000, kProducts);
        transaction.Commit();
        db::Connection::Release(path);
    }
    return path;
}

// A copy of InventoryOf(lines) in WAL mode, with no log beside it, as a file left by a program
// that used it in that mode.
QString WalInventoryOf(int lines) {
    const QString source = InventoryOf(lines);
    const QString path =
        QString(source).replace(QStringLiteral(".tov02a"), QStringLiteral("-wal.tov02a"));
    if (!QFile::exists(path)) {
        QFile::copy(source, path);
        db::Connection::OpenFile(path, QStringLiteral("8096"))
            ->ExecuteScript(QStringLiteral("PRAGMA journal_mode = WAL"));
        db::Connection::Release(path);
    }
    return path;
}

QString ConnectStringOf(int lines) {
    QString path = InventoryOf(lines);
    return GetConnectString(path);
}

void BM_CustomerSaleDetails(benchmark::State& state) {
    const QString connectString = ConnectStringOf(kLargeLines);
    for (auto _ : state)
        RunCustomerSalesReport(connectString);
}
BENCHMARK(BM_CustomerSaleDetails)->Unit(benchmark::kMillisecond)->Iterations(2);

// The report's grand total and its lines, each row stepped and every column read.
void BM_BareQueries(benchmark::State& state) {
    const QString connectString = ConnectStringOf(kLargeLines);
    for (auto _ : state) {
        ReadCustomerSalesBare(connectString);
        db::Connection::Release(InventoryOf(kLargeLines));
    }
}
BENCHMARK(BM_BareQueries)->Unit(benchmark::kMillisecond)->Iterations(2);

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The peak memory of a fresh process of this program running the report once.
long PeakOfRun(const char* program, int lines) {
    const std::string command = std::string(program) + " --peak " + std::to_string(lines) + " " +
                                ConnectStringOf(lines).toStdString().insert(0, "'") + "'";
    FILE* child = popen(command.c_str(), "r");
    long peak = 0;
    if (child) {
        if (std::fscanf(child, "%ld", &peak) != 1)
            peak = 0;
        pclose(child);
    }
    return peak;
}

enum class Journal { Rollback, Wal, WalHeld };

// The report program showing a report of customer 3000's year, its lines all the file holds.
// WalHeld: this program keeps the file open in WAL mode meanwhile, as a till would.
long PeakOfProgram(const QString& report, int lines, Journal journal = Journal::Rollback) {
    const QString path = journal == Journal::Rollback ? InventoryOf(lines) : WalInventoryOf(lines);
    if (journal == Journal::WalHeld)
        db::Connection::OpenFile(path, QStringLiteral("8096"))
            ->Query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    const long peak =
        PeakOfReportProgram(QStringLiteral(KOVIRPT_PATH), path,
                            {"39", "Pro", "tov02", "$", report, "3000", "01-Jan-26", "31-Dec-26"});
    db::Connection::Release(path);
    return peak;
}

void PrintProgramPeak(const char* measured, const QString& report,
                      Journal journal = Journal::Rollback) {
    const long large = PeakOfProgram(report, kProgramLargeLines, journal);
    const long small = PeakOfProgram(report, kProgramSmallLines, journal);
    if (large > 0 && small > 0)
        std::printf("ratio %-40s %.2fx  (against %d lines: %ld kB against %ld kB)\n", measured,
                    static_cast<double>(large) / small, kProgramSmallLines, large, small);
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenUnlessAsked();
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--program-peak") == 0) {
        const bool wal = argc == 5 && std::strcmp(argv[4], "wal") == 0;
        std::printf("%ld\n", PeakOfProgram(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                                           wal ? Journal::Wal : Journal::Rollback));
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--wal-held-peaks") == 0) {
        for (const char* report : {"0", "9", "23"})
            PrintProgramPeak(
                qPrintable(QStringLiteral("report %1 held WAL peak at 3000000").arg(report)),
                QString::fromLatin1(report), Journal::WalHeld);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0) {
        RunCustomerSalesReport(QString::fromLocal8Bit(argv[3]));
        std::printf("%ld\n", PeakKilobytes());
        return 0;
    }
    RunWithRatios(argc, argv, {{"BM_CustomerSaleDetails", "BM_BareQueries"}});
    const long large = PeakOfRun(argv[0], kLargeLines);
    const long small = PeakOfRun(argv[0], kSmallLines);
    if (large > 0 && small > 0)
        std::printf("ratio %-40s %.2fx  (against %d lines: %ld kB against %ld kB)\n",
                    "peak memory at 1000000 lines", static_cast<double>(large) / small, kSmallLines,
                    large, small);
    PrintProgramPeak("report 0 program peak at 3000000 lines", QStringLiteral("0"));
    // Last: the list of the year's sale orders, whose query sorts every line.
    PrintProgramPeak("report 23 program peak at 3000000 lines", QStringLiteral("23"));
    // The same files in WAL mode, whose snapshot is rebuilt from their rows.
    PrintProgramPeak("report 0 WAL program peak at 3000000", QStringLiteral("0"), Journal::Wal);
    PrintProgramPeak("report 9 WAL program peak at 3000000", QStringLiteral("9"), Journal::Wal);
    PrintProgramPeak("report 23 WAL program peak at 3000000", QStringLiteral("23"), Journal::Wal);
    return 0;
}
