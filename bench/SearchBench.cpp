// A search of 100,000 products with a text row and a number row through the search dialog,
// 500 rows shown in its result list, against the bare query filling a plain QTableWidget.
#include "AccessibleControls.h"
#include "BareTableFill.h"
#include "BenchInventory.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "GuiBench.h"
#include "RatioReporter.h"
#include "SearchDialogs.h"
#include "Tables.h"
#include "TextBox.h"
#include "frmSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kProducts = 100000;
frmSearch* g_search = nullptr;

void MakeInventory() {
    MakeBenchInventory([](db::Connection& connection) { AddBenchProducts(connection, kProducts); });
}

// Product Name "Product 1*" and Units in Stock >= 10: about 10,000 matches.
void FillRows(frmSearch& search) {
    auto* name = search.findChild<TextBox*>(QStringLiteral("Text1_1"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Product 1*"));
    auto* compare = search.findChild<QComboBox*>(QStringLiteral("Combo2_10"));
    compare->setFocus();
    QTest::keyClick(compare, Qt::Key_Down);
    QTest::keyClick(compare, Qt::Key_Down);
    auto* units = search.findChild<TextBox*>(QStringLiteral("Text1_10"));
    units->setFocus();
    QTest::keyClicks(units, QStringLiteral("10"));
}

void SearchDialogFind(benchmark::State& state) {
    auto* find = g_search->findChild<PelButtons::CstmBtn*>(QStringLiteral("cmdFind"));
    auto* grid = g_search->findChild<FlexGrid*>(QStringLiteral("MSFlexGrid1"));
    for (auto _ : state)
        QTest::mouseClick(find, Qt::LeftButton, {}, find->rect().center());
    if (grid->Rows() != 501)
        state.SkipWithError("the result list does not hold 500 rows");
}

// The same 500 rows by one bare statement into a plain table widget.
void BareFillProducts(benchmark::State& state) {
    BareFillTable(state, "SELECT * FROM [Products] WHERE ProductName LIKE 'Product 1%' AND "
                         "UnitsInStock >= 10 ORDER BY ProductID LIMIT 500");
}

} // namespace

BENCHMARK(SearchDialogFind)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BareFillProducts)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    UseOffscreenUnlessAsked();
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    PresetTextFlags();
    InitTables();
    MakeInventory();
    InventoryPath = BenchInventoryPath();
    RegisterSearchDialog();
    g_search = Dialogs().Get<frmSearch>(QStringLiteral("frmSearch"));
    g_search->CurTable = 4; // Products
    int result = 0;
    // The benchmarks run while the search shows, as a person's searches do.
    QTimer::singleShot(0, [&] {
        FillRows(*g_search);
        result = RunWithRatios(argc, argv, {{"SearchDialogFind", "BareFillProducts"}});
        auto* cancel = g_search->findChild<PelButtons::CstmBtn*>(QStringLiteral("cmdCancel"));
        QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
    });
    g_search->ShowModal(nullptr);
    Dialogs().Clear();
    return result;
}
