// The point-of-sale pane: one sale by serial number from the keyboard, the look-up texts, the
// refusals without an order, the header of an order and its totals with the balance colour.
#include "BareForm.h"
#include "ComboList.h"
#include "OrderDialogFakes.h"
#include "OrderFigures.h"
#include "RefusalNotes.h"
#include "Regions.h"
#include "SaleLineInputs.h"
#include "SaleOrderResults.h"
#include "ScreenReaderPress.h"
#include "TextBox.h"
#include "WholeFigureLabel.h"
#include "WindowSystemWaits.h"
#include "clsTable.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace {

const QColor kLightYellow(0xFF, 0xFF, 0xC0);
const QColor kLightRed(0xFF, 0xC0, 0xC0);
const QString kShipTo = QStringLiteral("  Ann Lee\r\n  9 Dock Rd\r\n  Portsmouth\r\n  \r\n  PO1\r\n"
                                       "  UK\r\n");

class PointOfSale : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto c = inventory.Open();
        db::Transaction t(*c);
        c->Execute("INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (1, 'Bob', "
                   "'Stone')");
        c->Execute("INSERT INTO Customers (CustomerID, FirstName, LastName, BillingAddress, City, "
                   "Country) VALUES (5, 'Ann', 'Lee', '1 Main St', 'Springfield', 'USA')");
        c->Execute("INSERT INTO [Shipping Methods] (ShippingMethodID, ShippingMethod) VALUES "
                   "(1, 'Ground'), (2, 'Air')");
        c->Execute(
            "INSERT INTO Products (ProductID, ProductName, SerialNumber, Cost, UnitPrice, "
            "UnitsInStock) VALUES (?, 'Lamp', 'SN-100', ?, ?, 10), (?, 'Chair', 'DUP', 1, 10, 5), "
            "(?, 'Table', 'DUP', 1, 10, 5)",
            {kLamp, korv::Money::FromWhole(25), korv::Money::FromWhole(40), 3001, 3002});
        c->Execute("INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, "
                   "PurchaseOrderNumber, ShippingMethodID, FreightCharge, SalesTaxRate) VALUES "
                   "(4000, 5, 1, '2026-03-05 14:15:00', 'PO-77', 2, 5, 8)");
        t.Commit();
        saleOrder = &RegisterFakeWith<SaleOrderResults>("frmInvoice");
        saleLine = &RegisterFakeWith<SaleLineInputs>("frmRecordSales", false);
        payment = &RegisterFakeWith<SaleOrderInputs>("frmPayment");
        saleOrder->newRecordID = "4000";
        saleOrder->onSave = [](FakeDialogWith<SaleOrderResults>& dialog) {
            dialog.CustomerID = "5";
            dialog.ShipTo = kShipTo;
        };
        Start();
        ClickTask("Point of Sale");
    }

    // A key pressed where the focus is, as a person presses it.
    void PressKey(Qt::Key key) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    // The line feed a scanner ends a serial number with.
    void ScannerLineFeed() {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_J, QString("\n"),
                            Qt::ControlModifier);
    }
    // A click on a control; a dialog it opened has closed and, as a window manager would, the
    // window is made active again.
    void Click(const QString& name) {
        QTest::mouseClick(Control<QWidget>(*window, name), Qt::LeftButton);
        EXPECT_TRUE(Activate(window.get()));
    }
    QString Block(const QString& name) {
        return Control<QPlainTextEdit>(*window, name)->toPlainText();
    }
    // The colour a person sees behind the balance: the label as it paints itself.
    QColor BalanceColour() {
        auto* label = Control<QLabel>(*window, "lblBalance");
        return label->grab().toImage().pixelColor(4, label->height() / 2);
    }
    // Sub total, freight, sales tax, total, paid and balance as the pane shows them.
    QStringList Totals() {
        QStringList shown;
        for (const char* name :
             {"lblSubTotal", "lblFreight", "lblSalesTax", "lblTotal", "lblPayments", "lblBalance"})
            shown << Shown(name);
        return shown;
    }
    QStringList ItemBoxes() {
        return {Shown("txtProd"), Shown("txtItemSerialNum"), Shown("txtItemQty")};
    }
    void ShowOrder() {
        Click("cmdSOAdd");
        ASSERT_EQ(Shown("txtSalesOrder(0)"), "4000");
    }
    // Types a serial number and leaves the box with Tab.
    void LookUp(const QString& serial) {
        auto* box = Control<TextBox>(*window, "txtItemSerialNum");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, serial);
        PressKey(Qt::Key_Tab);
    }

    static constexpr int kLamp = 3000;
    FakeDialogWith<SaleOrderResults>* saleOrder = nullptr;
    FakeDialogWith<SaleLineInputs>* saleLine = nullptr; // cancels unless told otherwise
    FakeDialogWith<SaleOrderInputs>* payment = nullptr;
};

TEST_F(PointOfSale, OneSaleBySerialNumberFromTheKeyboard) {
    EXPECT_EQ(Totals(), QStringList(6, "0.00 "));
    EXPECT_EQ(BalanceColour(), kLightYellow);
    ShowOrder();
    ASSERT_EQ(saleOrder->given.size(), 1u);
    EXPECT_TRUE(saleOrder->given[0].addNew);
    EXPECT_EQ(saleOrder->given[0].curTable, 10);
    EXPECT_EQ(Shown("txtSalesOrder(1)"), "PO-77");
    EXPECT_EQ(Shown("Text1(0)"), "4000");
    EXPECT_TRUE(Enabled("cmdSOEdit"));
    EXPECT_EQ(Shown("txtCustomer(0)"), "5");
    EXPECT_EQ(Shown("txtCustomer(1)"), "Ann Lee");
    EXPECT_EQ(Block("txtBillInfo"), " 1 Main St\n Springfield\n USA\n");
    EXPECT_EQ(Block("txtShipInfo"), "  Ann Lee\n  9 Dock Rd\n  Portsmouth\n  \n  PO1\n  UK\n");
    EXPECT_EQ(Shown("txtOrderDate"), "05-Mar-26 02:15 PM");
    EXPECT_EQ(Shown("txtEmployee"), "Bob Stone");
    EXPECT_EQ(Control<ComboList>(*window, "Combo1(16)")->currentText(), "2 - Air");
    EXPECT_EQ(Shown("txtSalesTaxRate"), "8.00");
    EXPECT_EQ(Totals(), (QStringList{"0.00 ", "5.00 ", "0.00 ", "5.00 ", "0.00 ", "5.00 "}));

    // Serial, Enter: the focus moves on and the product is looked up with a quantity of 1.
    TypeInto(Control<QWidget>(*window, "txtItemSerialNum"), "SN-100");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(FocusedName(), "txtItemQty");
    EXPECT_EQ(ItemBoxes(), (QStringList{"3000", "SN-100", "1"}));
    // Quantity over the 1, Enter, Enter on "Add Item...".
    QTest::keyClicks(QApplication::focusWidget(), "3");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(FocusedName(), "cmdAddProdToSales");
    PressKey(Qt::Key_Return);

    EXPECT_EQ(ItemBoxes(), (QStringList{"", "", ""}));
    EXPECT_EQ(FocusedName(), "txtItemSerialNum");
    ASSERT_EQ(DetailGrid().Rows(), 2);
    EXPECT_EQ(DetailGrid().TextMatrix(1, 1), "4000");
    EXPECT_EQ(DetailGrid().TextMatrix(1, 2), "3000");
    EXPECT_EQ(DetailGrid().TextMatrix(1, 3), "3");
    EXPECT_EQ(Totals(), (QStringList{"120.00 ", "5.00 ", "9.60 ", "134.60 ", "0.00 ", "134.60 "}));
    EXPECT_EQ(BalanceColour(), kLightYellow);
    EXPECT_EQ(inventory.Open()
                  ->Query("SELECT UnitsInStock FROM Products WHERE ProductID = 3000")
                  .Field(0)
                  .toInteger(),
              7);
    EXPECT_TRUE(saleLine->given.empty());
    EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Last());

    // A payment over the total turns the balance light red.
    payment->onSave = [this](auto&) {
        Execute("INSERT INTO Payments (OrderID, PaidAmount) VALUES (4000, 150)");
    };
    Click("cmdAddPayment");
    ASSERT_EQ(payment->given.size(), 1u);
    EXPECT_TRUE(payment->given[0].addNew);
    EXPECT_EQ(payment->given[0].members.SalesOrderID, "4000");
    EXPECT_EQ(payment->given[0].members.PONumber, "PO-77");
    EXPECT_EQ(Totals(),
              (QStringList{"120.00 ", "5.00 ", "9.60 ", "134.60 ", "150.00 ", "-15.40 "}));
    EXPECT_EQ(BalanceColour(), kLightRed);
}

TEST_F(PointOfSale, AScannersLineFeedActsAsEnter) {
    ShowOrder();
    TypeInto(Control<QWidget>(*window, "txtItemSerialNum"), "SN-100");
    ScannerLineFeed();
    EXPECT_EQ(FocusedName(), "txtItemQty");
    EXPECT_EQ(ItemBoxes(), (QStringList{"3000", "SN-100", "1"}));
    ScannerLineFeed();
    EXPECT_EQ(FocusedName(), "cmdAddProdToSales");
    PressKey(Qt::Key_Space);
    EXPECT_EQ(DetailGrid().Rows(), 2);
    EXPECT_EQ(Shown("lblSubTotal"), "40.00 ");
}

TEST_F(PointOfSale, ALookUpThatFindsNoSingleProductOpensTheSaleLineDialog) {
    ShowOrder();
    const struct {
        const char* serial;
        const char* shown;
    } lookUps[] = {{"DUP", "Multiple records."}, {" NOPE ", "No records."}};
    for (const auto& lookUp : lookUps) {
        SCOPED_TRACE(lookUp.serial);
        saleLine->given.clear();
        LookUp(lookUp.serial);
        EXPECT_EQ(ItemBoxes(), (QStringList{lookUp.shown, lookUp.serial, "1"}));
        // Cancelled: the item boxes keep their texts and nothing is sold.
        Click("cmdAddProdToSales");
        ASSERT_EQ(saleLine->given.size(), 1u);
        const SaleLineInputs& line = saleLine->given[0].members;
        EXPECT_FALSE(line.DeleteRecord);
        EXPECT_FALSE(line.ModifyRecord);
        EXPECT_EQ(line.SalesOrderID, "4000");
        EXPECT_EQ(line.PONumber, "PO-77");
        EXPECT_EQ(ItemBoxes(), (QStringList{lookUp.shown, lookUp.serial, "1"}));
        EXPECT_EQ(DetailGrid().Rows(), 1);
    }
    // Blanks only: both boxes emptied and nothing looked up.
    LookUp("   ");
    EXPECT_EQ(Shown("txtProd"), "");
    EXPECT_EQ(Shown("txtItemQty"), "");
    // A saved line empties the item block and refreshes the totals.
    LookUp("NOPE");
    saleLine->pressOK = true;
    saleLine->onSave = [this](auto&) {
        Execute("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
                "VALUES (4000, 3000, 1, 40)");
    };
    Click("cmdAddProdToSales");
    EXPECT_EQ(ItemBoxes(), (QStringList{"", "", ""}));
    EXPECT_EQ(Shown("lblSubTotal"), "40.00 ");
}

TEST_F(PointOfSale, LeavingTheSerialOfTheProductShownOnlyResetsTheQuantity) {
    ShowOrder();
    LookUp("SN-100");
    auto* qty = Control<TextBox>(*window, "txtItemQty");
    qty->setFocus();
    QTest::keyClicks(qty, "4a-7");
    EXPECT_EQ(qty->text(), "47");
    // A second product with the serial: a new look-up would now find two.
    Execute("UPDATE Products SET SerialNumber = 'SN-100' WHERE ProductID = 3001");
    Control<QWidget>(*window, "txtItemSerialNum")->setFocus();
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(ItemBoxes(), (QStringList{"3000", "SN-100", "1"}));
    // The product's own serial differs in letter case: the serial is looked up again.
    Execute("UPDATE Products SET SerialNumber = 'sn-100' WHERE ProductID = 3000");
    Control<QWidget>(*window, "txtItemSerialNum")->setFocus();
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(ItemBoxes(), (QStringList{"Multiple records.", "SN-100", "1"}));
}

// Add Item pressed by a screen reader leaves the box the person is in as a click would: a
// serial typed over the one looked up sells its own product, at the quantity its look-up
// proposes. A serial another till gave to another product meanwhile is looked up again, and
// nothing is sold until the person has seen the product it names.
TEST_F(PointOfSale, AddItemSellsTheProductTheSerialBoxNamesNow) {
    const auto pressAdd = [this] {
        PressAsAScreenReaderDoes(Control<QWidget>(*window, "cmdAddProdToSales"));
    };
    const auto typeQuantity = [this](const char* quantity) {
        auto* qty = Control<TextBox>(*window, "txtItemQty");
        qty->setFocus();
        qty->selectAll();
        QTest::keyClicks(qty, quantity);
    };
    Execute("UPDATE Products SET SerialNumber = 'CH-1' WHERE ProductID = 3001");
    ShowOrder();
    LookUp("SN-100");
    typeQuantity("3");
    auto* serial = Control<TextBox>(*window, "txtItemSerialNum");
    QTest::mouseClick(serial, Qt::LeftButton);
    serial->selectAll();
    QTest::keyClicks(serial, "CH-1");
    pressAdd();
    ASSERT_EQ(DetailGrid().Rows(), 2);
    EXPECT_EQ(DetailGrid().TextMatrix(1, 2), "3001");
    EXPECT_EQ(DetailGrid().TextMatrix(1, 3), "1");

    LookUp("SN-100");
    typeQuantity("3");
    Execute("UPDATE Products SET SerialNumber = 'L-1' WHERE ProductID = 3000");
    Execute("UPDATE Products SET SerialNumber = 'SN-100' WHERE ProductID = 3001");
    pressAdd();
    EXPECT_EQ(messages.Texts(),
              QStringList{"Serial # 'SN-100' no longer names the product shown, so nothing was "
                          "sold: check the product and its quantity, then press Add Item again."});
    EXPECT_EQ(ItemBoxes(), (QStringList{"3001", "SN-100", "1"}));
    EXPECT_EQ(DetailGrid().Rows(), 2);
    EXPECT_EQ(inventory.Open()
                  ->Query("SELECT group_concat(UnitsInStock, '|') FROM (SELECT UnitsInStock "
                          "FROM Products WHERE ProductID IN (3000, 3001) ORDER BY ProductID)")
                  .Text(0),
              "10|4");
}

// "1.5" in the quantity sold 15 when the point key was refused and the 5 ran on: the point
// stays as typed and the whole quantity is read when Add is pressed: refused, told at once
// beside the box as an alert to a screen reader, nothing sold, and the box keeps the focus and
// the keys after it. A key or a paste it refuses is told the same way, and the note stays
// whatever is typed next.
TEST_F(PointOfSale, AQuantityTheBoxRefusesIsToldAtOnce) {
    const QString note = "Qty takes whole numbers only.";
    ShowOrder();
    LookUp("SN-100");
    const int lines = DetailGrid().Rows();
    auto* qty = Control<TextBox>(*window, "txtItemQty");
    qty->setFocus();
    qty->selectAll();
    QTest::keyClicks(qty, "1.5");
    EXPECT_EQ(ShownNoteText(), "");
    Click("cmdAddProdToSales");
    EXPECT_EQ(ShownNoteText(), note);
    EXPECT_EQ(ShownNoteAsRead(), "alert: " + note);
    EXPECT_EQ(QApplication::focusWidget(), qty);
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_EQ(ItemBoxes(), (QStringList{"3000", "SN-100", "1.5"}));
    EXPECT_EQ(DetailGrid().Rows(), lines) << "nothing sold";
    EXPECT_TRUE(messages.messages.empty());

    qty->selectAll();
    QTest::keyClicks(qty, "x");
    QTest::keyClicks(qty, "2");
    EXPECT_EQ(qty->text(), "2");
    EXPECT_EQ(ShownNoteText(), note) << "the note stays whatever is typed next";
    PasteInto(qty, "2.5");
    EXPECT_EQ(qty->text(), "2");
    EXPECT_EQ(ShownNoteText(), note);
    EXPECT_EQ(QApplication::focusWidget(), qty);
}

TEST_F(PointOfSale, AFailedSaleKeepsTheItemAsTyped) {
    ShowOrder();
    LookUp("SN-100");
    Execute("DELETE FROM Products WHERE ProductID = 3000");
    Click("cmdAddProdToSales");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.Last().startsWith("Error: ")) << qPrintable(messages.Last());
    EXPECT_EQ(ItemBoxes(), (QStringList{"3000", "SN-100", "1"}));
    EXPECT_EQ(DetailGrid().Rows(), 1);
    EXPECT_EQ(Shown("lblBalance"), "5.00 ");
}

TEST_F(PointOfSale, ASaleIntoAnOrderAnotherTillDeletedIsRefused) {
    ShowOrder();
    LookUp("SN-100");
    Execute("DELETE FROM [Sales Orders] WHERE OrderID = 4000");
    Click("cmdAddProdToSales");
    EXPECT_EQ(messages.Texts(),
              QStringList{"Error: There is no sale order with Sale Order ID 4000."});
    EXPECT_EQ(ItemBoxes(), (QStringList{"3000", "SN-100", "1"}));
    EXPECT_EQ(inventory.Open()->Query("SELECT count(*) FROM [Sales Order Details]").Text(0), "0");
}

TEST_F(PointOfSale, WithoutAnOrderItemsAndPaymentsAreRefused) {
    LookUp("SN-100");
    Click("cmdAddProdToSales");
    Click("cmdAddPayment");
    EXPECT_EQ(messages.Texts(), QStringList(2, "You must enter a Sale Order."));
    EXPECT_EQ(messages.messages[0].icon, korv::MessageIcon::Exclamation);
    EXPECT_EQ(Shown("txtProd"), "3000");
    EXPECT_EQ(DetailGrid().Rows(), 1);
    EXPECT_TRUE(payment->given.empty());
    EXPECT_FALSE(Enabled("cmdSOEdit"));
}

TEST_F(PointOfSale, AnOrderFoundWithoutCustomerOrRowShowsEmptyBoxes) {
    auto& search = RegisterFakeNamed<FakeSearch>("frmSearch");
    ShowOrder();
    // An order deleted meanwhile, with no customer: empty texts, the freight a single blank.
    search.choice = FakeSearch::Choice{"4100", {}, "0", "", ""};
    Click("cmdSOSrch");
    EXPECT_EQ(search.tables, std::vector<qint16>{10});
    EXPECT_EQ(Shown("txtSalesOrder(0)"), "4100");
    EXPECT_EQ(Shown("Text1(0)"), "4100");
    for (const char* box : {"txtSalesOrder(1)", "txtCustomer(0)", "txtCustomer(1)", "txtOrderDate",
                            "txtShipDate", "txtEmployee", "txtSalesTaxRate"})
        EXPECT_EQ(Shown(box), "") << box;
    EXPECT_EQ(Block("txtBillInfo"), "");
    EXPECT_EQ(Control<ComboList>(*window, "Combo1(16)")->currentIndex(), -1);
    EXPECT_EQ(Shown("lblFreight"), " ");
    EXPECT_EQ(Totals(), (QStringList{"0.00 ", " ", "0.00 ", "0.00 ", "0.00 ", "0.00 "}));
    // Cancelled: nothing changes.
    search.choice.reset();
    Click("cmdSOSrch");
    EXPECT_EQ(Shown("txtSalesOrder(0)"), "4100");
}

// Each money figure is its stored amount as "##0.00" (halves away from zero), the rate shows the
// places it has, the totals are worked out from the figures as shown, and a balance below 0
// shows as such.
TEST_F(PointOfSale, TheFiguresAreTheStoredAmountsToTheCent) {
    Execute("UPDATE [Sales Orders] SET FreightCharge = 1234567.125, SalesTaxRate = 8.125 "
            "WHERE OrderID = 4000");
    Execute("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
            "VALUES (4000, 3000, 3, 0.125)");
    Execute("INSERT INTO Payments (OrderID, PaidAmount) VALUES (4000, 1300000)");
    ShowOrder();
    EXPECT_EQ(Shown("txtSalesTaxRate"), "8.125");
    EXPECT_EQ(Totals(), (QStringList{"0.38 ", "1234567.13 ", "0.03 ", "1234567.54 ", "1300000.00 ",
                                     "-65432.46 "}));
    EXPECT_EQ(BalanceColour(), kLightRed);
}

// Lines each within the range whose sum is not: the figures worked from the sub total show
// nothing, freight, rate and payments stay, and the person is told once. An order without lines
// shown next has a sub total of 0.00.
TEST_F(PointOfSale, AnOrderSummingBeyondTheRangeShowsNothingForItsTotals) {
    Execute("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
            "VALUES (4000, 3000, 1, 500000000000000), (4000, 3000, 1, 500000000000000)");
    Execute("INSERT INTO Payments (OrderID, PaidAmount) VALUES (4000, 7)");
    Execute("INSERT INTO [Sales Orders] (OrderID, CustomerID, FreightCharge, SalesTaxRate) "
            "VALUES (4100, 5, 5, 8)");
    ShowOrder();
    EXPECT_EQ(Shown("txtSalesTaxRate"), "8.00");
    EXPECT_EQ(Totals(), (QStringList{" ", "5.00 ", " ", " ", "7.00 ", " "}));
    EXPECT_EQ(messages.Texts(), QStringList{"Error: The total of sale order 4000 is beyond the "
                                            "largest amount of money."});

    auto& search = RegisterFakeNamed<FakeSearch>("frmSearch");
    search.choice = FakeSearch::Choice{"4100", {}, "5", "", ""};
    Click("cmdSOSrch");
    EXPECT_EQ(Totals(), (QStringList{"0.00 ", "5.00 ", "0.00 ", "5.00 ", "0.00 ", "5.00 "}));
    EXPECT_EQ(messages.messages.size(), 1u);
}

// A figure wider than its label is drawn whole in a smaller font, never cut at the label's edge
// to show another figure; one that fits keeps the label's own font.
TEST_F(PointOfSale, AFigureWiderThanItsLabelIsShownWhole) {
    Execute("UPDATE [Sales Orders] SET FreightCharge = 0, SalesTaxRate = 0 WHERE OrderID = 4000");
    Execute("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
            "VALUES (4000, 3000, 1, 12345678901234.56)");
    ShowOrder();
    for (const char* name : {"lblSubTotal", "lblTotal", "lblBalance", "lblFreight"}) {
        SCOPED_TRACE(name);
        auto* label = Control<WholeFigureLabel>(*window, name);
        ASSERT_NE(label, nullptr);
        const QFont shown = label->ShownFont();
        EXPECT_LE(QFontMetricsF(shown).horizontalAdvance(label->text()),
                  label->contentsRect().width());
        EXPECT_EQ(shown == label->font(), QLatin1String(name) == "lblFreight");
        label->grab(); // draws it as the screen does
    }
    EXPECT_EQ(Shown("lblBalance"), "12345678901234.56 ");
}

// Every figure of the pane is written as the region writes it, its minus sign included, as the
// boxes of the order's dialog write theirs: the rate box, the money labels, and the zeros of an
// empty pane.
TEST_F(PointOfSale, TheFiguresAreShownAsTheRegionWritesThem) {
    Execute("UPDATE [Sales Orders] SET FreightCharge = 1234567.125, SalesTaxRate = 8.875 "
            "WHERE OrderID = 4000");
    Execute("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
            "VALUES (4000, 3000, 3, 0.125)");
    Execute("INSERT INTO Payments (OrderID, PaidAmount) VALUES (4000, 1300000)");
    const struct {
        const char* region;
        const char* zeroRate;
        const char* zero;
        const char* rate;
        QStringList totals;
    } cases[] = {
        {"en_US",
         "0.00",
         "0.00 ",
         "8.875",
         {"0.38 ", "1234567.13 ", "0.03 ", "1234567.54 ", "1300000.00 ", "-65432.46 "}},
        {"de_DE",
         "0,00",
         "0,00 ",
         "8,875",
         {"0,38 ", "1234567,13 ", "0,03 ", "1234567,54 ", "1300000,00 ", "-65432,46 "}},
        {"sv_SE",
         "0,00",
         "0,00 ",
         "8,875",
         {"0,38 ", "1234567,13 ", "0,03 ", "1234567,54 ", "1300000,00 ", "−65432,46 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        const RegionForTest region(c.region);
        ClickTask("Customers");
        ClickTask("Point of Sale");
        EXPECT_EQ(Shown("txtSalesTaxRate"), c.zeroRate);
        EXPECT_EQ(Totals(), QStringList(6, c.zero));
        ShowOrder();
        EXPECT_EQ(Shown("txtSalesTaxRate"), c.rate);
        EXPECT_EQ(Totals(), c.totals);
    }
}

// The pane shows what the order is charged and stores: the rate to its places, the tax at it on
// the lines to the cent, and the total its due amount holds.
TEST_F(PointOfSale, TheTotalsAreWhatTheOrderIsCharged) {
    const struct {
        const char* price;
        const char* rate;
        const char* shownRate;
        const char* tax;
        const char* total;
    } cases[] = {
        {"200", "8.875", "8.875", "17.75 ", "217.75 "},
        {"1.1495", "10", "10.00", "0.12 ", "1.27 "},
        {"2.485", "8.25", "8.25", "0.21 ", "2.70 "},
    };
    BareForm form;
    clsTable data;
    data.Bind(&form, inventory.connectString);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        Execute("DELETE FROM [Sales Order Details]");
        Execute(QStringLiteral("UPDATE [Sales Orders] SET FreightCharge = 0, SalesTaxRate = %1 "
                               "WHERE OrderID = 4000")
                    .arg(QLatin1String(c.rate)));
        Execute(QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, "
                               "UnitPrice) VALUES (4000, 3000, 1, %1)")
                    .arg(QLatin1String(c.price)));
        ASSERT_TRUE(data.UpdateOrderTotals(QStringLiteral("4000")));
        ShowOrder();
        EXPECT_EQ(Shown("txtSalesTaxRate"), c.shownRate);
        EXPECT_EQ(Shown("lblSalesTax"), c.tax);
        EXPECT_EQ(Shown("lblTotal"), c.total);
        const auto due = inventory.Open()->Query(
            QStringLiteral("SELECT DueAmount FROM [Sales Orders] WHERE OrderID = 4000"));
        EXPECT_EQ(MoneyCaption(due.Field(0).toMoney()), c.total);
    }
}

TEST_F(PointOfSale, ModifyReadsTheSameOrderAgainAndAnotherTaskEmptiesThePane) {
    ShowOrder();
    Execute("UPDATE [Sales Orders] SET FreightCharge = 7.5, PurchaseOrderNumber = 'PO-78' "
            "WHERE OrderID = 4000");
    Click("cmdSOEdit");
    ASSERT_EQ(saleOrder->given.size(), 2u);
    EXPECT_EQ(saleOrder->given[1].recordID, 4000);
    EXPECT_FALSE(saleOrder->given[1].addNew);
    EXPECT_EQ(Shown("txtSalesOrder(1)"), "PO-78");
    EXPECT_EQ(Shown("lblFreight"), "7.50 ");
    EXPECT_EQ(Shown("lblBalance"), "7.50 ");

    ClickTask("Customers");
    ClickTask("Point of Sale");
    for (const char* box : {"txtSalesOrder(0)", "txtSalesOrder(1)", "txtCustomer(1)", "Text1(0)"})
        EXPECT_EQ(Shown(box), "") << box;
    EXPECT_EQ(Block("txtShipInfo"), "");
    EXPECT_FALSE(Enabled("cmdSOEdit"));
}

// The totals the panes show, from the amounts they keep; each caption is the amount as a
// money label shows it.
TEST(OrderFigures, TotalsAreWorkedOutFromTheAmounts) {
    const struct {
        const char* subTotal;
        const char* freight;
        const char* rate;
        const char* paid;
        const char* salesTax;
        const char* total;
        const char* balance;
    } cases[] = {
        {"100.00", "5.00", "8.00", "50.00", "8.00 ", "113.00 ", "63.00 "},
        {"100.00", "5.00", "8.00", "120.00", "8.00 ", "113.00 ", "-7.00 "},
        {"100.00", "5.00", "8.00", "113.00", "8.00 ", "113.00 ", "0.00 "},
        {"0", "0", "0", "0", "0.00 ", "0.00 ", "0.00 "},
        // Half a cent of tax rounds away from zero; just under it rounds down.
        {"0.10", "0.00", "5.00", "0.00", "0.01 ", "0.11 ", "0.11 "},
        {"0.99", "0.00", "0.50", "0.00", "0.00 ", "0.99 ", "0.99 "},
        {"-0.10", "0.00", "5.00", "0.00", "-0.01 ", "-0.11 ", "-0.11 "},
    };
    using korv::Money;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subTotal + std::string(" at ") + c.rate);
        const OrderTotals totals =
            WorkOutTotals(Money::FromText(c.subTotal), Money::FromText(c.freight),
                          Money::FromText(c.rate), Money::FromText(c.paid));
        EXPECT_EQ(MoneyCaption(totals.salesTax), c.salesTax);
        EXPECT_EQ(MoneyCaption(totals.total), c.total);
        EXPECT_EQ(MoneyCaption(totals.balance), c.balance);
    }
}

// A sum that could not be read leaves nothing to show of what is worked out from it.
TEST(OrderFigures, TotalsOfASumNotReadAreNone) {
    using korv::Money;
    const Money five = Money::FromWhole(5);
    const OrderTotals withoutSubTotal = WorkOutTotals(std::nullopt, five, five, five);
    EXPECT_FALSE(withoutSubTotal.salesTax || withoutSubTotal.total || withoutSubTotal.balance);
    const OrderTotals withoutPaid = WorkOutTotals(Money::FromWhole(100), five, five, std::nullopt);
    EXPECT_EQ(MoneyCaption(withoutPaid.salesTax), "5.00 ");
    EXPECT_EQ(MoneyCaption(withoutPaid.total), "110.00 ");
    EXPECT_EQ(withoutPaid.balance, std::nullopt);
}

} // namespace
