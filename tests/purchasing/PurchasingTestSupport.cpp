#include "PurchasingTestSupport.h"

#include "DialogRegistry.h"
#include "PurchasingDialogs.h"
#include "RecordDialogs.h"
#include "ShellDialogs.h"
#include "TextBox.h"
#include "frmAvgCost.h"
#include "frmPOrderDetail.h"

#include <QTest>

void PurchasingTest::SetUp() {
    RecordDialogTest::SetUp();
    RegisterShellDialogs();
    RegisterRecordDialogs();
    RegisterPurchasingDialogs();
    InstallAverageCostPrompt();
    search = &RegisterFakeNamed<FakeSearch>(QStringLiteral("frmSearch"));
    inventory.Open()->ExecuteScript(QStringLiteral(R"(
INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (3, 'Acme');
INSERT INTO Products (ProductID, ProductName, SupplierID, Cost, Markup, UnitPrice, UnitsInStock,
                      UnitsOnOrder, UnitsToReorder) VALUES (1, 'Widget', 3, 5, 40, 7, 10, 10, 10);
INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderDescription, SupplierID)
    VALUES (7, 'Spring stock', 3);
INSERT INTO [Purchase Order Details] (POrderDetailID, TransactionDate, StatusID, ProductID,
    PurchaseOrderID, TransactionDescription, BackOrdered, BackOrderID, UnitsOrdered,
    UnitsReceived, Cost) VALUES (70, '2026-12-01 00:00:00', 2, 1, 7, 'Widgets', 0, 0, 10, 0, 5);
)"));
}

qint16 PurchasingTest::RunLine(const LineInputs& inputs,
                               const std::function<void(QWidget*)>& person) {
    auto* dialog = Dialogs().Get<frmPOrderDetail>(QStringLiteral("frmPOrderDetail"));
    EXPECT_NE(dialog, nullptr);
    dialog->ModifyRecord = inputs.modify;
    dialog->DeleteRecord = inputs.del;
    dialog->RecordPOReceived = inputs.receive;
    dialog->PODetailID = inputs.id;
    // Order 7, its description and supplier 3 match the seeded rows, as the main window would pass
    // them.
    dialog->POrderID = QStringLiteral("7");
    dialog->POrderDesc = QStringLiteral("Spring stock");
    dialog->SupplierID = QStringLiteral("3");
    stayedOpen = false;
    // The handler is installed before ShowModal, which blocks until the dialog closes. If the
    // person leaves the dialog open, it is cancelled so the test cannot hang, and stayedOpen
    // records that.
    WhenModalShows([this, person](QWidget* modal) {
        person(modal);
        if (modal->isVisible()) {
            stayedOpen = true;
            Press(modal, "cmdCancel");
        }
    });
    dialog->ShowModal(&owner);
    return dialog->UserKeyPressed;
}

TextBox* PurchasingTest::Named(QWidget* dialog, const QString& name) {
    auto* box = dialog->findChild<TextBox*>(name);
    EXPECT_NE(box, nullptr) << qPrintable(name);
    return box;
}

void PurchasingTest::TypeNamed(QWidget* dialog, const QString& name, const QString& text) {
    TextBox* box = Named(dialog, name);
    box->setFocus();
    // Selecting all and pressing Delete clears the box through the keyboard before typing.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    TypeInto(box, text);
}

QString PurchasingTest::State() {
    auto c = inventory.Open();
    const auto product =
        c->Query("SELECT Cost, UnitPrice, UnitsInStock, UnitsOnOrder FROM Products WHERE "
                 "ProductID = 1");
    const auto line = c->Query("SELECT StatusID, BackOrdered, BackOrderID, UnitsReceived FROM "
                               "[Purchase Order Details] WHERE POrderDetailID = 70");
    // Rows with SourceTypeID 2 are the receipts, ordered by StockID so the ledger string lists
    // them in a fixed order.
    const auto receipts =
        c->Query("SELECT Units, Cost FROM Stock WHERE SourceTypeID = 2 ORDER BY StockID");
    QStringList rows;
    for (int r = 0; r < receipts.RecordCount(); ++r)
        rows << receipts.Row(r)[0].toText() + u'@' + receipts.Row(r)[1].toText();
    return QStringLiteral("%1/%2/%3/%4 | %5/%6/%7/%8 | %9")
        .arg(product.Text(0), product.Text(1), product.Text(2), product.Text(3), line.Text(0),
             line.Text(1), line.Text(2), line.Text(3), rows.join(u' '));
}
