// Selling one item by serial number through the point-of-sale pane on 100,000 products: the
// serial typed into its box, Enter, Enter on the quantity, Enter on "Add Item...", with the
// refresh of the order's lines and totals that follows. Against the data-layer calls of the
// same sale alone, and against those calls with the order's totals stored once more.
#include "AccessibleControls.h"
#include "AppSettings.h"
#include "BenchInventory.h"
#include "DialogRegistry.h"
#include "GuiBench.h"
#include "InventoryUpkeep.h"
#include "MessageService.h"
#include "RatioReporter.h"
#include "SearchDialog.h"
#include "SharedHelpers.h"
#include "ShellDialogs.h"
#include "Tables.h"
#include "clsTable.h"
#include "frmZentra.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

constexpr int kProducts = 100000;
constexpr int kSales = 1000;
constexpr int kItemsPerOrder = 10;
constexpr int kOrdersPerRun = kSales / kItemsPerOrder;

// Each run sells on orders of its own: the pane from order 1, the data layer after it.
enum Run { kPane = 0, kLayer = 1, kLayerAndTotals = 2 };

void MakeInventory() {
    MakeBenchInventory([](db::Connection& connection) {
        connection.Execute(QStringLiteral("INSERT INTO [Company Info] (CompanyName) VALUES (?)"),
                           {QStringLiteral("Bench Stores")});
        connection.Execute(
            QStringLiteral("INSERT INTO Employees (EmployeeID, FirstName) VALUES (1, 'Bench')"));
        AddSerialProducts(connection, kProducts);
        AddSaleOrders(connection, 3 * kOrdersPerRun);
    });
}

QString Serial(int sale) {
    return QStringLiteral("SN%1").arg(sale * 47 % kProducts + 1);
}

QString OrderOf(Run run, int sale) {
    return QString::number(run * kOrdersPerRun + sale / kItemsPerOrder + 1);
}

// The search of the pane's Find command, choosing the order the benchmark sells on next.
class ChosenOrder : public SearchDialog {
public:
    QString orderID;
    void ShowModal(QWidget*) override {
        UserKeyPressed = 1;
        SrchID = orderID;
        CustomerID.clear();
        ShipTo.clear();
    }
};

template <class T> T* Child(QWidget& window, const QString& name) {
    return window.findChild<T*>(name);
}

void PaneSellBySerial(benchmark::State& state) {
    CountedMessages messages;
    korv::SetMessageService(&messages);
    Dialogs().Register(QStringLiteral("frmSearch"), [] { return std::make_unique<ChosenOrder>(); });
    auto* search = static_cast<ChosenOrder*>(Dialogs().Form(QStringLiteral("frmSearch")));
    frmZentra window;
    window.Form_Load();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    for (auto* label : window.findChildren<QLabel*>())
        if (label->text() == u"Point of Sale" && label->isVisible())
            QTest::mouseClick(label, Qt::LeftButton);
    auto* serialBox = Child<QWidget>(window, QStringLiteral("txtItemSerialNum"));
    auto* findOrder = Child<QWidget>(window, QStringLiteral("cmdSOSrch"));
    int sale = 0;
    for (auto _ : state) {
        if (sale % kItemsPerOrder == 0) {
            state.PauseTiming();
            search->orderID = OrderOf(kPane, sale);
            QTest::mouseClick(findOrder, Qt::LeftButton);
            serialBox->setFocus();
            state.ResumeTiming();
        }
        QTest::keyClicks(serialBox, Serial(++sale));
        for (int enter = 0; enter < 3; ++enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    const QString lines = Child<QLabel>(window, QStringLiteral("lblSubTotal"))->text();
    if (messages.shown > 0 || lines == u"0.00 ")
        state.SkipWithError("the pane did not sell");
    korv::SetMessageService(nullptr);
}

void LayerSell(benchmark::State& state, Run run) {
    QString path = BenchInventoryPath();
    clsTable data;
    data.Bind(nullptr, GetConnectString(path));
    int sale = 0;
    for (auto _ : state) {
        const QString order = OrderOf(run, sale);
        QString product;
        data.FindProductBySerial(Serial(++sale), product);
        data.SellProduct(order, product, QStringLiteral("1"));
        if (run == kLayerAndTotals)
            data.UpdateOrderTotals(order);
    }
}

void LayerSellBySerial(benchmark::State& state) {
    LayerSell(state, kLayer);
}

void LayerSellAndStoreTotals(benchmark::State& state) {
    LayerSell(state, kLayerAndTotals);
}

} // namespace

BENCHMARK(PaneSellBySerial)->Unit(benchmark::kMicrosecond)->Iterations(kSales);
BENCHMARK(LayerSellBySerial)->Unit(benchmark::kMicrosecond)->Iterations(kSales);
BENCHMARK(LayerSellAndStoreTotals)->Unit(benchmark::kMicrosecond)->Iterations(kSales);

int main(int argc, char** argv) {
    // Settings of a private home: the bench inventory, and an employee so that nothing is asked.
    PrivateHome home;
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    PrepareProgram();
    MakeInventory();
    korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"), BenchInventoryPath());
    korv::WriteSetting(QStringLiteral("Default"), QStringLiteral("Employee"), QStringLiteral("1"));
    Upkeep().CopyCompanyToTemplate = [](clsTable&) {};
    RegisterShellDialogs();
    return RunWithRatios(argc, argv,
                         {{"PaneSellBySerial", "LayerSellBySerial"},
                          {"PaneSellBySerial", "LayerSellAndStoreTotals"}});
}
