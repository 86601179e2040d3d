// The point-of-sale pane with the sales dialogs themselves: an order made in the sale order
// dialog, an item added and taken back through the sale line dialog, the pane's totals after.
#include "OrderDialogFakes.h"
#include "SalesDialogs.h"
#include "TextBox.h"
#include "WindowSystemWaits.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {

class PaneWithSalesDialogs : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterSalesDialogs();
        search = &RegisterFakeNamed<FakeSearch>("frmSearch");
        Execute("INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (1, 'Bob', "
                "'Stone')");
        Execute("INSERT INTO Customers (CustomerID, FirstName, LastName, BillingAddress, City, "
                "Country) VALUES (5, 'Ann', 'Lee', '1 Main St', 'Springfield', 'USA')");
        Execute("INSERT INTO Products (ProductID, ProductName, SerialNumber, Cost, UnitPrice, "
                "UnitsInStock) VALUES (3000, 'Lamp', 'SN-100', 25, 40, 10)");
        Start();
        ClickTask("Point of Sale");
    }
    // A click on a control of the main window, which is active again once a dialog closed.
    void Click(const QString& name) {
        QTest::mouseClick(Control<QWidget>(*window, name), Qt::LeftButton);
        EXPECT_TRUE(Activate(window.get()));
    }
    static void Press(QWidget* dialog, const char* button) {
        QTest::mouseClick(dialog->findChild<QWidget*>(button), Qt::LeftButton);
    }
    QStringList Totals() {
        QStringList shown;
        for (const char* name : {"lblSubTotal", "lblFreight", "lblSalesTax", "lblTotal"})
            shown << Shown(name);
        return shown;
    }

    FakeSearch* search = nullptr;
};

TEST_F(PaneWithSalesDialogs, AnOrderAndItsLinesThroughTheSalesDialogs) {
    WhenModalShows([this](QWidget* order) {
        search->choice = FakeSearch::Choice{"5", {}, {}, {}, {}};
        Press(order, "cmdCustSrch");
        Press(order, "cmdCopyFromBillInfo");
        auto* freight = order->findChild<TextBox*>("Text1(14)");
        freight->setFocus();
        freight->selectAll();
        QTest::keyClicks(freight, "10");
        Press(order, "cmdOK");
    });
    Click("cmdSOAdd");
    const QString orderID = Shown("txtSalesOrder(0)");
    ASSERT_FALSE(orderID.isEmpty());
    EXPECT_EQ(Shown("txtCustomer(1)"), "Ann Lee");
    EXPECT_TRUE(Control<QPlainTextEdit>(*window, "txtShipInfo")
                    ->toPlainText()
                    .startsWith("  Ann Lee\n  1 Main St\n  Springfield\n"));
    EXPECT_EQ(Totals(), (QStringList{"0.00 ", "10.00 ", "0.00 ", "10.00 "}));

    search->choice = FakeSearch::Choice{"3000", {}, {}, {}, {}};
    WhenModalShows([](QWidget* line) {
        EXPECT_EQ(line->windowTitle(), "Add Product to Sale Order");
        Press(line, "cmdProdSrch");
        auto* quantity = line->findChild<TextBox*>("Text1(3)");
        quantity->setFocus();
        quantity->selectAll();
        QTest::keyClicks(quantity, "2");
        Press(line, "cmdOK");
    });
    Click("cmdAddProdToSales");
    ASSERT_EQ(DetailGrid().Rows(), 2);
    EXPECT_EQ(Totals(), (QStringList{"80.00 ", "10.00 ", "0.00 ", "90.00 "}));
    EXPECT_TRUE(FocusComesTo(Control<QWidget>(*window, "txtItemSerialNum")));

    // The selected line of the grid, deleted with the question answered Yes.
    ClickRow(DetailGrid(), 1);
    const QString lineID = Shown("txtRecordID");
    ASSERT_EQ(lineID, DetailGrid().TextMatrix(1, 0));
    QString shownLine;
    WhenModalShows([&](QWidget* line) {
        shownLine = line->windowTitle() + '/' + line->findChild<TextBox*>("Text1(0)")->text();
        Press(line, "cmdOK");
    });
    Click("cmdGridDetail(2)");
    EXPECT_EQ(shownLine, "Delete Sale Order Detail/" + lineID);
    EXPECT_EQ(DetailGrid().Rows(), 1);
    EXPECT_EQ(Totals(), (QStringList{"0.00 ", "10.00 ", "0.00 ", "10.00 "}));
    EXPECT_EQ(inventory.Open()->Query("SELECT UnitsInStock FROM Products").Text(0), "10");
}

} // namespace
