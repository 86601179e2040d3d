// The purchase-order pane of the main window opens the purchasing dialogs themselves: the
// order's head, a new line, and goods received on the selected line.
#include "OrderDialogFakes.h"
#include "PurchasingDialogs.h"
#include "TextBox.h"
#include "frmAvgCost.h"

#include <QTest>

namespace {

// Opens order 7 in the main window's purchase-order pane before each test. The seeded product
// costs 5 with 10 to reorder. The fake search is given order 7 and supplier 3 before cmdPOSrch is
// clicked, so the pane loads that order.
class PurchasingPane : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterPurchasingDialogs();
        InstallAverageCostPrompt();
        search = &RegisterFakeNamed<FakeSearch>("frmSearch");
        Execute("INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (3, 'Acme')");
        Execute("INSERT INTO Products (ProductID, ProductName, Cost, UnitsToReorder) VALUES (1, "
                "'Widget', 5, 10)");
        Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderDescription, "
                "SupplierID) VALUES (7, 'Spring stock', 3)");
        Start();
        ClickTask("Purchase Orders");
        search->choice = FakeSearch::Choice{"7", {}, {}, {}, "3"};
        Click("cmdPOSrch");
    }
    // Runs person on the dialog the click opens.
    void Open(const QString& control, const std::function<void(QWidget*)>& person) {
        // The handler is set before the click because clicking a control that opens a modal dialog
        // returns only once the dialog closes.
        WhenModalShows(person);
        Click(control);
    }
    // Text of the first column of the query's result.
    QString Value(const QString& sql) { return inventory.Open()->Query(sql).Text(0); }

    FakeSearch* search = nullptr;
};

TEST_F(PurchasingPane, TheLineDialogAddsAndReceivesTheLinesOfTheOrderShown) {
    QStringList seen;
    // Product 1 is what the line dialog's product search returns.
    search->choice = FakeSearch::Choice{"1", {}, {}, {}, {}};
    Open("cmdAddProdToPO", [&](QWidget* d) {
        seen << d->windowTitle() << d->findChild<TextBox*>("Text5(4)")->text();
        QTest::mouseClick(d->findChild<QWidget*>("cmdProdSrch"), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QWidget*>("cmdOK"), Qt::LeftButton);
    });
    EXPECT_EQ(seen, (QStringList{"Add Product to Purchase Order", "Spring stock"}));
    ASSERT_EQ(DetailGrid().Rows(), 2);
    // The proposed 10 units at a cost of 5 make the 50.00 subtotal.
    EXPECT_EQ(Shown("lblPOSubTotal"), "50.00 ");

    ClickRow(DetailGrid(), 1);
    Open("cmdPOReceived", [&](QWidget* d) {
        seen << d->windowTitle() << d->findChild<TextBox*>("txtExtraNumReceived")->text();
        QTest::mouseClick(d->findChild<QWidget*>("cmdOK"), Qt::LeftButton);
    });
    // The first two entries come from the line dialog; mid(2) keeps only those of the receive
    // dialog.
    EXPECT_EQ(seen.mid(2), (QStringList{"Record Purchase Order Received", "10"}));
    // Receiving all 10 proposed units closes the line with status 4 and leaves 10 in stock.
    EXPECT_EQ(Value("SELECT StatusID || '/' || UnitsReceived FROM [Purchase Order Details]"),
              "4/10");
    EXPECT_EQ(Value("SELECT UnitsInStock FROM Products"), "10");
}

TEST_F(PurchasingPane, TheOrderDialogOpensForANewOrder) {
    QString caption;
    Open("cmdPOAdd", [&](QWidget* d) {
        caption = d->windowTitle();
        QTest::mouseClick(d->findChild<QWidget*>("cmdCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(caption, "Add Purchase Order");
}

} // namespace
