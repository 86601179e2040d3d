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

// A product priced and costed finer than the cent, 20 sold by its serial number in the pane
// and 20 through the sale line dialog with its boxes untouched: both lines hold the product's
// own price and cost, the ledger one "Sold" row at that cost, and the grid shows the price the
// lines are charged at, so each line adds up as shown.
TEST_F(PaneWithSalesDialogs, OneProductSellsAtOnePriceThroughThePaneAndTheLineDialog) {
    Execute("INSERT INTO Products (ProductID, ProductName, SerialNumber, Cost, UnitPrice, "
            "UnitsInStock) VALUES (3001, 'Tack', 'SN-200', 0.0533, 0.0933, 100)");
    Execute("INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate) VALUES "
            "(4000, 5, 1, '2026-03-05 14:15:00')");
    search->choice = FakeSearch::Choice{"4000", {}, "5", {}, {}};
    Click("cmdSOSrch");
    ASSERT_EQ(Shown("txtSalesOrder(0)"), "4000");

    auto* serial = Control<TextBox>(*window, "txtItemSerialNum");
    TypeInto(serial, "SN-200");
    QTest::keyClick(serial, Qt::Key_Return);
    auto* quantity = Control<TextBox>(*window, "txtItemQty");
    ASSERT_TRUE(FocusComesTo(quantity));
    quantity->selectAll();
    QTest::keyClicks(quantity, "20");
    Click("cmdAddProdToSales");

    search->choice = FakeSearch::Choice{"3001", {}, {}, {}, {}};
    WhenModalShows([](QWidget* line) {
        Press(line, "cmdProdSrch");
        auto* lineQuantity = line->findChild<TextBox*>("Text1(3)");
        lineQuantity->setFocus();
        lineQuantity->selectAll();
        QTest::keyClicks(lineQuantity, "20");
        Press(line, "cmdOK");
    });
    Click("cmdAddProdToSales");

    const auto rows = [this](const char* sql) { return QueryRows(*inventory.Open(), sql); };
    EXPECT_EQ(rows("SELECT Quantity || '|' || printf('%.4f|%.4f', Cost, UnitPrice) FROM "
                   "[Sales Order Details] ORDER BY OrderDetailID"),
              QStringList(2, "20|0.0533|0.0933"));
    EXPECT_EQ(rows("SELECT printf('%d|%.4f', Units, Cost) FROM Stock WHERE ProductID = 3001"),
              QStringList{"-40|0.0533"});
    ASSERT_EQ(DetailGrid().Rows(), 3);
    for (int row : {1, 2})
        EXPECT_EQ(DetailGrid().TextMatrix(row, 6), QString("0.0933")) << row;
    // 20 x 0.0933 = 1.866, charged 1.87 a line.
    EXPECT_EQ(Totals().value(0), QString("3.74 "));
    EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Last());
}

} // namespace
