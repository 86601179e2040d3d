// Filling the record list: 500 products out of 100,000 through the data layer's list rules,
// against the bare query filling a plain QTableWidget with the same cells.
#include "AccessibleControls.h"
#include "BareForm.h"
#include "BareTableFill.h"
#include "BenchInventory.h"
#include "FlexGrid.h"
#include "GuiBench.h"
#include "RatioReporter.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "clsTable.h"

#include <QApplication>

namespace {

constexpr int kProducts = 100000;

void MakeInventory() {
    MakeBenchInventory([](db::Connection& connection) { AddBenchProducts(connection, kProducts); });
}

void LayerFillGrid(benchmark::State& state) {
    QString path = BenchInventoryPath();
    BareForm form;
    clsTable data;
    data.Bind(&form, GetConnectString(path));
    FlexGrid grid;
    for (auto _ : state)
        data.FillGrid(Tables[4], {}, grid, 0, true);
}

// The same 500 rows by one bare statement into a plain table widget.
void BareFillProducts(benchmark::State& state) {
    BareFillTable(state, "SELECT * FROM [Products] ORDER BY ProductID LIMIT 500");
}

} // namespace

BENCHMARK(LayerFillGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BareFillProducts)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    UseOffscreenUnlessAsked();
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    PresetTextFlags();
    InitTables();
    MakeInventory();
    return RunWithRatios(argc, argv, {{"LayerFillGrid", "BareFillProducts"}});
}
