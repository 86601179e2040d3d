// Adding a line to a sale order through the sale line dialog on 100,000 products and
// 1,000,000 ledger rows: the dialog opened, the product found, the quantity typed and OK
// pressed with keys, with the line, stock, ledger and order totals written as one. Against
// the data layer's call for the same line (its totals included) alone.
#include "AccessibleControls.h"
#include "BenchInventory.h"
#include "DialogRegistry.h"
#include "Globals.h"
#include "GuiBench.h"
#include "MessageService.h"
#include "RatioReporter.h"
#include "RecordDialog.h"
#include "SaleLineInputs.h"
#include "SalesDialogs.h"
#include "SearchDialog.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "clsTable.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kProducts = 100000;
constexpr int kLedgerRows = 1000000;
constexpr int kLines = 1000;
constexpr int kLinesPerOrder = 10;
constexpr int kOrdersPerRun = kLines / kLinesPerOrder;

// Each run adds to orders of its own: the dialog from order 1, the data layer after it.
enum Run { kDialog = 0, kLayer = 1 };

void MakeInventory() {
    MakeBenchInventory([](db::Connection& connection) {
        AddSerialProducts(connection, kProducts);
        AddLedgerRows(connection, kLedgerRows, kProducts);
        AddSaleOrders(connection, 2 * kOrdersPerRun);
    });
}

// The inventory numbers its products from a seed of its own.
qint64 g_firstProduct = 1;

QString ProductOf(int line) {
    return QString::number(g_firstProduct + line * 47 % kProducts);
}

QString OrderOf(Run run, int line) {
    return QString::number(run * kOrdersPerRun + line / kLinesPerOrder + 1);
}

// The product search, choosing the product the benchmark sells next.
class ChosenProduct : public SearchDialog {
public:
    QString productID;
    void ShowModal(QWidget*) override {
        UserKeyPressed = 1;
        SrchID = productID;
    }
};

// A person at the open dialog: Find Product, the quantity typed and left, Space on OK.
void AddLineWithKeys(QWidget* dialog) {
    if (!dialog->isVisible()) {
        QTimer::singleShot(0, dialog, [dialog] { AddLineWithKeys(dialog); });
        return;
    }
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("cmdProdSrch")), Qt::LeftButton);
    QWidget* quantity = dialog->findChild<QWidget*>(QStringLiteral("Text1(3)"));
    quantity->setFocus();
    QTest::keyClick(quantity, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(quantity, QStringLiteral("2"));
    QTest::keyClick(quantity, Qt::Key_Tab);
    QWidget* ok = dialog->findChild<QWidget*>(QStringLiteral("cmdOK"));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Space);
    if (dialog->isVisible()) // refused or failed: the run reports it
        static_cast<QDialog*>(dialog)->done(0);
}

void DialogAddLine(benchmark::State& state) {
    CountedMessages messages;
    korv::SetMessageService(&messages);
    Dialogs().Register(QStringLiteral("frmSearch"),
                       [] { return std::make_unique<ChosenProduct>(); });
    auto* search = static_cast<ChosenProduct*>(Dialogs().Form(QStringLiteral("frmSearch")));
    auto* dialog = Dialogs().Get<RecordDialog>(QStringLiteral("frmRecordSales"));
    auto& line = dynamic_cast<SaleLineInputs&>(*dialog);
    QWidget owner;
    int added = 0, done = 0;
    for (auto _ : state) {
        line.DeleteRecord = false;
        line.SalesOrderID = OrderOf(kDialog, added);
        search->productID = ProductOf(++added);
        QTimer::singleShot(0, dialog, [dialog] { AddLineWithKeys(dialog); });
        dialog->ShowModal(&owner);
        done += dialog->UserKeyPressed;
    }
    if (messages.shown > 0 || done != added)
        state.SkipWithError("the dialog did not add every line");
    korv::SetMessageService(nullptr);
}

void LayerAddLine(benchmark::State& state) {
    QString path = BenchInventoryPath();
    clsTable data;
    data.Bind(nullptr, GetConnectString(path));
    int added = 0;
    for (auto _ : state) {
        const QString order = OrderOf(kLayer, added);
        const QString product = ProductOf(++added);
        QString stock;
        data.AddSaleDetail(order, product, QStringLiteral("2"), QStringLiteral("1.00"),
                           QStringLiteral("0.00"), QStringLiteral("2.00"), stock);
    }
}

} // namespace

BENCHMARK(DialogAddLine)->Unit(benchmark::kMicrosecond)->Iterations(kLines);
BENCHMARK(LayerAddLine)->Unit(benchmark::kMicrosecond)->Iterations(kLines);

int main(int argc, char** argv) {
    PrivateHome home;
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    PrepareProgram();
    MakeInventory();
    g_firstProduct = db::Connection::OpenFile(BenchInventoryPath(), QStringLiteral("8096"))
                         ->Query(QStringLiteral("SELECT min(ProductID) FROM Products"))
                         .Field(0)
                         .toInteger();
    InventoryPath = BenchInventoryPath();
    RegisterSalesDialogs();
    return RunWithRatios(argc, argv, {{"DialogAddLine", "LayerAddLine"}});
}
