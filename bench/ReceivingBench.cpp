// Receiving a purchase order line through its dialog on 100,000 products and 1,000,000 ledger
// rows: the line opened in receive mode, the units typed into "# to Receive" and Enter on OK,
// at the line's own cost (no average-cost question). Against ReceivePODetail alone with the
// same figures.
#include "AccessibleControls.h"
#include "BenchInventory.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "Globals.h"
#include "GuiBench.h"
#include "MessageService.h"
#include "PurchasingDialogs.h"
#include "RatioReporter.h"
#include "RecordDialogs.h"
#include "SharedHelpers.h"
#include "ShellDialogs.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"
#include "frmAvgCost.h"
#include "frmPOrderDetail.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

// KORV_BENCH_SMALL set: a tenth of the inventory, to profile the dialog's own work quickly.
const int kScale = qEnvironmentVariableIsSet("KORV_BENCH_SMALL") ? 10 : 1;
// With KORV_BENCH_SMALL set these become 10,000 products and 100,000 ledger rows.
const int kProducts = 100000 / kScale;
const int kLedgerRows = 1000000 / kScale;
// Both benchmarks run exactly this many iterations, and MakeInventory writes twice as many order
// lines, one set per run.
constexpr int kReceipts = 500;
// Each product's UnitsOnOrder, each line's UnitsOrdered and the units received all use this
// figure, so every receipt takes the whole line.
constexpr int kUnitsOrdered = 12;

// Each run receives lines of its own: the dialog lines 1 to kReceipts, the data layer the next.
enum Run { kDialog = 0, kLayer = 1 };

int ProductOf(int line) {
    return line * 47 % kProducts + 1;
}

void MakeInventory() {
    MakeBenchInventory([](db::Connection& connection) {
        connection.Execute(QStringLiteral("INSERT INTO Suppliers (SupplierID, SupplierName) "
                                          "VALUES (1, 'Bench Supplies')"));
        for (int id = 1; id <= kProducts; ++id)
            connection.Execute(
                QStringLiteral("INSERT INTO Products (ProductID, ProductName, SupplierID, Cost, "
                               "Markup, UnitPrice, UnitsInStock, UnitsOnOrder) VALUES (?, ?, 1, ?, "
                               "40, ?, 100, ?)"),
                {id, QStringLiteral("Product %1").arg(id), korv::Money::FromUnits(id * 37),
                 korv::Money::FromUnits(id * 52), kUnitsOrdered});
        // Row r goes to product r % kProducts + 1, order 100 + r / 10 and detail 10000 + r: row 1
        // gives product 2, order 100, detail 10001.
        for (int row = 1; row <= kLedgerRows; ++row)
            connection.Execute(
                QStringLiteral("INSERT INTO Stock (SourceTypeID, ProductID, SupplierID, OrderID, "
                               "OrderDetailID, StockDate, Cost, Units) VALUES (2, ?, 1, ?, ?, "
                               "'2026-01-01 00:00:00', 1, 5)"),
                {row % kProducts + 1, 100 + row / 10, 10000 + row});
        connection.Execute(QStringLiteral("INSERT INTO [Purchase Orders] (PurchaseOrderID, "
                                          "PurchaseOrderDescription, SupplierID) VALUES (1, "
                                          "'Bench order', 1)"));
        // Lines start with status 2, nothing received, and a cost of ProductOf(line) * 37, the
        // same as that product's Cost, which is why each receipt is at the line's own cost.
        for (int line = 1; line <= 2 * kReceipts; ++line)
            connection.Execute(
                QStringLiteral("INSERT INTO [Purchase Order Details] (POrderDetailID, "
                               "TransactionDate, StatusID, ProductID, PurchaseOrderID, "
                               "TransactionDescription, BackOrdered, BackOrderID, UnitsOrdered, "
                               "UnitsReceived, Cost) VALUES (?, '2026-12-01 00:00:00', 2, ?, 1, "
                               "'Bench', 0, 0, ?, 0, ?)"),
                {line, ProductOf(line), kUnitsOrdered,
                 korv::Money::FromUnits(ProductOf(line) * 37)});
    });
}

int LineOf(Run run, int receipt) {
    return run * kReceipts + receipt;
}

// Any box would stop the run: they are counted instead.
class CountedMessages : public korv::MessageService {
public:
    // Only the first message's text is printed; each one is answered Ok and counted.
    korv::MessageAnswer Show(const korv::Message& message) override {
        if (shown++ == 0)
            std::fprintf(stderr, "%s\n", qPrintable(message.text));
        return korv::MessageAnswer::Ok;
    }
    int shown = 0;
};

// As a person receives the units proposed, once the dialog shows: the count typed again, then
// Enter on OK.
void TypeReceiptAndConfirm(QWidget& dialog) {
    // Until ShowModal has shown the dialog, this re-queues itself on a zero timer inside the modal
    // loop.
    if (!dialog.isVisible()) {
        QTimer::singleShot(0, &dialog, [&dialog] { TypeReceiptAndConfirm(dialog); });
        return;
    }
    auto* units = dialog.findChild<TextBox*>(QStringLiteral("txtExtraNumReceived"));
    units->setFocus();
    // Selecting all makes the typed count replace the proposed one rather than append to it.
    units->selectAll();
    QTest::keyClicks(units, QString::number(kUnitsOrdered));
    auto* ok = dialog.findChild<PelButtons::CstmBtn*>(QStringLiteral("cmdOK"));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    // A dialog still open after OK is rejected so ShowModal returns and the run goes on.
    if (dialog.isVisible())
        static_cast<QDialog&>(dialog).reject(); // refused: counted by the caller
}

void DialogReceive(benchmark::State& state) {
    CountedMessages messages;
    korv::SetMessageService(&messages);
    auto* dialog = Dialogs().Get<frmPOrderDetail>(QStringLiteral("frmPOrderDetail"));
    QWidget owner;
    int receipt = 0;
    int confirmed = 0;
    for (auto _ : state) {
        // The dialog comes from the registry and is reused, so its mode fields are set again on
        // every iteration.
        dialog->ModifyRecord = false;
        dialog->DeleteRecord = false;
        dialog->RecordPOReceived = true;
        dialog->PODetailID = QString::number(LineOf(kDialog, ++receipt));
        dialog->POrderID = QStringLiteral("1");
        dialog->POrderDesc = QStringLiteral("Bench order");
        dialog->SupplierID = QStringLiteral("1");
        // Queued before ShowModal, so it fires from inside the modal loop.
        QTimer::singleShot(0, dialog, [dialog] { TypeReceiptAndConfirm(*dialog); });
        // Under callgrind --instr-atstart=no only the dialog's receipts are profiled.
        CALLGRIND_START_INSTRUMENTATION;
        dialog->ShowModal(&owner);
        CALLGRIND_STOP_INSTRUMENTATION;
        // The check after the loop needs these to add up to the receipt count, so each iteration
        // must add exactly 1.
        confirmed += dialog->UserKeyPressed;
    }
    if (messages.shown > 0 || confirmed != receipt)
        state.SkipWithError("the dialog did not receive every line");
    // messages is local, so the service is cleared before it goes out of scope.
    korv::SetMessageService(nullptr);
}

void LayerReceive(benchmark::State& state) {
    QString path = BenchInventoryPath();
    clsTable data;
    // A table layer of its own, bound to the same inventory file the dialog uses.
    data.Bind(nullptr, GetConnectString(path));
    int receipt = 0;
    for (auto _ : state) {
        const int line = LineOf(kLayer, ++receipt);
        clsTable::PODetailValues values;
        values.supplierID = QStringLiteral("1");
        values.poDetailID = QString::number(line);
        // The same day as the line's TransactionDate, in this layer's text form.
        values.transactionDate = QStringLiteral("01-Dec-26");
        values.statusID = QStringLiteral("4");
        values.productID = QString::number(ProductOf(line));
        values.purchaseOrderID = QStringLiteral("1");
        values.description = QStringLiteral("Bench");
        values.backOrdered = QStringLiteral("0");
        values.unitsOrdered = QString::number(kUnitsOrdered);
        // Received now and in total both equal the units ordered, with none before: the full line
        // in one receipt.
        values.receivedNow = values.unitsOrdered;
        values.receivedBefore = QStringLiteral("0");
        values.receivedTotal = values.unitsOrdered;
        values.cost = korv::Money::FromUnits(ProductOf(line) * 37).PlainText();
        values.orderedBefore = values.unitsOrdered;
        values.statusBefore = QStringLiteral("2");
        // A failure marks the run as errored but the loop still runs to its fixed count.
        if (!data.ReceivePODetail(values))
            state.SkipWithError("the data layer did not receive the line");
    }
}

} // namespace

// The iteration count is fixed so that neither run goes past the lines written for it.
BENCHMARK(DialogReceive)->Unit(benchmark::kMicrosecond)->Iterations(kReceipts);
BENCHMARK(LayerReceive)->Unit(benchmark::kMicrosecond)->Iterations(kReceipts);

int main(int argc, char** argv) {
    UseOffscreenUnlessAsked();
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    PrepareProgram();
    // The inventory is made before InventoryPath is set and before the dialogs are registered, all
    // before any benchmark looks up "frmPOrderDetail".
    MakeInventory();
    InventoryPath = BenchInventoryPath();
    RegisterShellDialogs();
    RegisterRecordDialogs();
    RegisterPurchasingDialogs();
    InstallAverageCostPrompt();
    return RunWithRatios(argc, argv, {{"DialogReceive", "LayerReceive"}});
}
