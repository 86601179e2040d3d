// Counting stock by scanning serial numbers in the scanning reconciliation dialog on 100,000
// products: in Auto Increment each scan is the serial's keys and Enter, which looks the product
// up and books one unit more. Against the reconciliation of the same products by the data layer
// alone.
#include "AccessibleControls.h"
#include "BenchInventory.h"
#include "DialogRegistry.h"
#include "Globals.h"
#include "GuiBench.h"
#include "MessageService.h"
#include "RatioReporter.h"
#include "RecordDialog.h"
#include "SharedHelpers.h"
#include "StockDialogs.h"
#include "Tables.h"
#include "clsTable.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

constexpr int kBenchProducts = 100000;
constexpr int kScans = 1000;

QString Serial(int scan) {
    return QStringLiteral("SN%1").arg(scan * 47 % kBenchProducts + 1);
}

void DialogScanAutoIncrement(benchmark::State& state) {
    CountedMessages messages;
    korv::SetMessageService(&messages);
    auto* dialog = Dialogs().Get<RecordDialog>(QStringLiteral("frmAdjustStock1"));
    QTimer::singleShot(0, dialog, [&] {
        QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("cmdTab(1)")), Qt::LeftButton);
        auto* serialBox = dialog->findChild<QWidget*>(QStringLiteral("Text1(1)"));
        int scan = 0;
        // Only the scans are profiled when run under callgrind with --instr-atstart=no.
        CALLGRIND_START_INSTRUMENTATION;
        for (auto _ : state) {
            QTest::keyClicks(serialBox, Serial(++scan));
            QTest::keyClick(serialBox, Qt::Key_Return);
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    QWidget owner;
    dialog->ShowModal(&owner);
    if (messages.shown > 0)
        state.SkipWithError("a scan was refused");
    korv::SetMessageService(nullptr);
}

// The products the scans find, by id, read before the run.
QStringList ScannedProducts(db::Connection& connection) {
    QStringList ids;
    for (int scan = 1; scan <= kScans; ++scan)
        ids << connection
                   .Query(QStringLiteral("SELECT ProductID FROM Products WHERE SerialNumber = ?"),
                          {Serial(scan)})
                   .Text(0);
    return ids;
}

void LayerReconcile(benchmark::State& state) {
    QString path = BenchInventoryPath();
    const QString connectString = GetConnectString(path);
    const QStringList products = ScannedProducts(*db::Connection::Open(connectString));
    clsTable data;
    data.Bind(nullptr, connectString);
    int scan = 0;
    for (auto _ : state)
        data.ReconcileStock(products[scan++ % kScans], QStringLiteral("10"), QStringLiteral("11"));
}

} // namespace

BENCHMARK(DialogScanAutoIncrement)->Unit(benchmark::kMicrosecond)->Iterations(kScans);
BENCHMARK(LayerReconcile)->Unit(benchmark::kMicrosecond)->Iterations(kScans);

int main(int argc, char** argv) {
    PrivateHome home;
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    PrepareProgram();
    MakeBenchInventory(
        [](db::Connection& connection) { AddBenchProducts(connection, kBenchProducts); });
    InventoryPath = BenchInventoryPath();
    RegisterStockDialogs();
    const int result = RunWithRatios(argc, argv, {{"DialogScanAutoIncrement", "LayerReconcile"}});
    Dialogs().Clear();
    return result;
}
