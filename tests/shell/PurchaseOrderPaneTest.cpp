// The purchase-order pane: an order's header, supplier and company blocks, its totals with no
// payments, its refusals, and the line dialog for a new line and for goods received.
#include "ChargedPurchaseOrders.h"
#include "OrderDialogFakes.h"
#include "PatientWait.h"
#include "PurchaseOrderLineInputs.h"
#include "PurchaseOrderResults.h"
#include "Regions.h"
#include "TextBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Fixture shared by every test below: it opens the Purchase Orders task with fake search, order
// and line dialogs. The tests use the fakes' pointers to script answers and to read what the pane
// handed each dialog.
class PurchaseOrderPane : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto c = inventory.Open();
        db::Transaction t(*c);
        c->Execute("INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (1, 'Bob', "
                   "'Stone')");
        c->Execute("INSERT INTO Suppliers (SupplierID, SupplierName, Address, City, PhoneNumber) "
                   "VALUES (7, 'Acme', '2 Mill Lane', 'Leeds', '555')");
        c->Execute("INSERT INTO Products (ProductID, ProductName) VALUES (1, 'Lamp')");
        c->Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderDescription, "
                   "SupplierID, EmployeeID, OrderDate, RequiredDate, FilledDate, POFreightCharge, "
                   "POSalesTaxRate) VALUES (1, 'Spring', 7, 1, '2026-03-02 00:00:00', "
                   "'2026-03-06 00:00:00', '2026-03-09 00:00:00', 10, 5), "
                   "(2, 'Summer', 0, 0, NULL, NULL, NULL, 0, 0)");
        c->Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, ProductID, "
                   "PurchaseOrderID, StatusID, UnitsOrdered, Cost) VALUES (1, 1, 1, 2, 10, 20)");
        t.Commit();
        // The fakes are registered under the form names the pane opens; the tests set their
        // answers before each click.
        search = &RegisterFakeNamed<FakeSearch>("frmSearch");
        order = &RegisterFakeWith<PurchaseOrderResults>("frmPOrder");
        line = &RegisterFakeWith<PurchaseOrderLineInputs>("frmPOrderDetail");
        Start();
        ClickTask("Purchase Orders");
    }

    // The line dialog was asked to receive line 2 of order 1, the order shown.
    static void ExpectReceivingLine2OfOrder1(const PurchaseOrderLineInputs& received) {
        EXPECT_TRUE(received.RecordPOReceived);
        EXPECT_FALSE(received.DeleteRecord || received.ModifyRecord);
        EXPECT_EQ(received.PODetailID, "2");
        EXPECT_EQ(received.POrderID, "1");
        EXPECT_EQ(received.POrderDesc, "Spring");
        EXPECT_EQ(received.SupplierID, "7");
    }

    // Scripts the fake search to answer with this order id and supplier id, leaving the other
    // three parts of the choice empty, then presses the pane's Find button.
    void Find(const QString& id, const QString& supplierID) {
        search->choice = FakeSearch::Choice{id, {}, {}, {}, supplierID};
        Click("cmdPOSrch");
    }
    // Reads a multi-line block, such as the supplier or company block, as plain text with its line
    // breaks kept.
    QString Block(const QString& name) {
        return Control<QPlainTextEdit>(*window, name)->toPlainText();
    }
    QColor FilledDateColour() { return Control<TextBox>(*window, "txtPOFilledDate")->BackColor(); }
    // Collects the six figures in a fixed order: sub total, freight, tax, total, payments,
    // balance. The expectations show each label's text ends in a space.
    QStringList Totals() {
        QStringList shown;
        for (const char* name : {"lblPOSubTotal", "lblPOFreight", "lblPOSalesTax", "lblPOTotal",
                                 "lblPOPayments", "lblPOBalance"})
            shown << Shown(name);
        return shown;
    }

    // Tab pressed until the focus reaches the control.
    void TabTo(const QString& name) {
        // The loop stops after 80 presses, so a control that Tab never reaches fails the assertion
        // instead of looping forever.
        for (int i = 0; i < 80 && QApplication::focusWidget()->objectName() != name; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), name);
    }
    // The key goes to whichever widget holds the focus once Tab has reached the control.
    void PressOn(const QString& name, Qt::Key key) {
        TabTo(name);
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    FakeSearch* search = nullptr;
    FakeDialogWith<PurchaseOrderResults>* order = nullptr;
    FakeDialogWith<PurchaseOrderLineInputs>* line = nullptr;
};

// With no order shown, adding a line is refused. With no line selected, receiving is refused. Both
// refusals use the exclamation icon, the line dialog is never opened, and Modify stays disabled.
TEST_F(PurchaseOrderPane, WithoutAnOrderOrALineItsCommandsRefuse) {
    Click("cmdAddProdToPO");
    Click("cmdPOReceived");
    EXPECT_EQ(messages.Texts(), (QStringList{"You must enter a Purchase Order.",
                                             "You must select an entry in the list."}));
    for (const auto& message : messages.messages)
        EXPECT_EQ(message.icon, korv::MessageIcon::Exclamation);
    EXPECT_TRUE(line->given.empty());
    EXPECT_FALSE(Enabled("cmdPOEdit"));
}

// Finding order 1 fills the head, supplier, company and totals. Finding order 2 then empties the
// supplier parts. Reopening the task clears the pane, so the next find reads the company block
// anew.
TEST_F(PurchaseOrderPane, AFoundOrderShowsItsHeadSupplierCompanyAndTotals) {
    Find("1", "7");
    // The search is asked once, for table 5.
    EXPECT_EQ(search->tables, std::vector<qint16>{5});
    EXPECT_EQ(Shown("txtPOrder(0)"), "1");
    EXPECT_EQ(Shown("Text1(0)"), "1");
    EXPECT_EQ(Shown("txtPOrder(1)"), "Spring");
    EXPECT_TRUE(Enabled("cmdPOEdit"));
    EXPECT_EQ(Shown("txtSupplier(0)"), "7");
    EXPECT_EQ(Shown("txtSupplier(1)"), "Acme");
    EXPECT_EQ(Block("txtSupplierInfo"), "2 Mill Lane\nLeeds\nTel: 555\n");
    EXPECT_EQ(Block("txtCompanyInfo"), "Fixture Stores\n");
    EXPECT_EQ(Shown("txtPOOrderDate"), "02-Mar-26");
    EXPECT_EQ(Shown("txtPORequiredDate"), "06-Mar-26");
    EXPECT_EQ(Shown("txtPOFilledDate"), "09-Mar-26");
    // A filled date colours its box; order 2 below, with no filled date, takes the window's button
    // colour instead.
    EXPECT_EQ(FilledDateColour(), QColor(0xFF, 0xC0, 0xC0));
    EXPECT_EQ(Shown("txtPOEmployee"), "Bob Stone");
    EXPECT_EQ(Shown("txtPOSalesTaxRate"), "5.00");
    // Worked: 10 units x 20 = 200.00, tax 5% of 200 = 10.00, total 200 + 10 + 10 = 220.00, and
    // with no payments the balance equals the total.
    EXPECT_EQ(Totals(),
              (QStringList{"200.00 ", "10.00 ", "10.00 ", "220.00 ", "0.00 ", "220.00 "}));
    EXPECT_EQ(DetailGrid().Rows(), 2);

    // An order without supplier or filled date; the company block stays as first read.
    Execute("UPDATE [Company Info] SET CompanyName = 'Renamed'");
    Find("2", "");
    EXPECT_EQ(Shown("txtSupplier(0)"), "");
    EXPECT_EQ(Shown("txtSupplier(1)"), "");
    EXPECT_EQ(Block("txtSupplierInfo"), "");
    EXPECT_EQ(Shown("txtPOFilledDate"), "");
    EXPECT_EQ(FilledDateColour(), window->palette().color(QPalette::Button));
    EXPECT_EQ(Block("txtCompanyInfo"), "Fixture Stores\n");
    // No lines, freight or rate: every figure, payments included, is 0.00.
    EXPECT_EQ(Totals(), QStringList(6, "0.00 "));

    // The next opening of the pane empties it; the next order shown reads the block again.
    ClickTask("Purchase Orders");
    // After reopening, the company block and the order id are empty until an order is found.
    EXPECT_EQ(Block("txtCompanyInfo"), "");
    EXPECT_EQ(Shown("txtPOrder(0)"), "");
    Find("1", "7");
    // Only now is the renamed company read.
    EXPECT_EQ(Block("txtCompanyInfo"), "Renamed\n");
}

// Each figure is its stored amount as "##0.00" (halves away from zero), a negative one too, the
// rate with every place it has, and the totals are those the order is charged.
TEST_F(PurchaseOrderPane, TheFiguresAreTheStoredAmountsToTheCent) {
    // The freight ends in .125, exact in binary, so rounding half away from zero gives
    // -1234567.13, not -1234567.12.
    Execute("UPDATE [Purchase Orders] SET POFreightCharge = -1234567.125, POSalesTaxRate = 8.125 "
            "WHERE PurchaseOrderID = 1");
    // Worked: 3 x 0.125 = 0.375, shown 0.38. Tax 8.125% of 0.375 = 0.03046875, shown 0.03. Total
    // 0.375 - 1234567.125 + 0.0305 = -1234566.7195, shown -1234566.72.
    Execute("UPDATE [Purchase Order Details] SET Cost = 0.125, UnitsOrdered = 3");
    Find("1", "7");
    // The rate keeps all three of its places instead of being cut to two.
    EXPECT_EQ(Shown("txtPOSalesTaxRate"), "8.125");
    EXPECT_EQ(Totals(), (QStringList{"0.38 ", "-1234567.13 ", "0.03 ", "-1234566.72 ", "0.00 ",
                                     "-1234566.72 "}));
}

// Lines each within the range whose sum is not: the figures worked from the sub total show
// nothing, freight and rate stay, and the person is told once. An order without lines shown next
// has a sub total of 0.00.
TEST_F(PurchaseOrderPane, AnOrderSummingBeyondTheRangeShowsNothingForItsTotals) {
    // Each line alone is 500000000000000; the second line inserted below doubles the sum, which
    // the test expects to be beyond the range.
    Execute("UPDATE [Purchase Order Details] SET Cost = 500000000000000, UnitsOrdered = 1");
    Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, ProductID, PurchaseOrderID, "
            "StatusID, UnitsOrdered, Cost) VALUES (2, 1, 1, 2, 1, 500000000000000)");
    Find("1", "7");
    EXPECT_EQ(Shown("txtPOSalesTaxRate"), "5.00");
    // Sub total, tax, total and balance are all worked from the sub total, so each shows a lone
    // space. Freight and payments still show their figures.
    EXPECT_EQ(Totals(), (QStringList{" ", "10.00 ", " ", " ", "0.00 ", " "}));
    EXPECT_EQ(messages.Texts(),
              QStringList{"Error: The total would be beyond the largest amount of money."});

    Find("2", "0");
    EXPECT_EQ(Totals(), QStringList(6, "0.00 "));
    // Still one message: the find of order 2 adds no second refusal.
    EXPECT_EQ(messages.messages.size(), 1u);
}

// The pane's figures are written as the region writes them, its minus sign included.
TEST_F(PurchaseOrderPane, TheFiguresAreShownAsTheRegionWritesThem) {
    // Same lines and freight as the cents test but rate 8.875. Worked tax: 0.375 x 8.875% =
    // 0.03328125, shown 0.03. Total: 0.375 - 1234567.125 + 0.0333 = -1234566.7167, shown
    // -1234566.72.
    Execute("UPDATE [Purchase Orders] SET POFreightCharge = -1234567.125, POSalesTaxRate = 8.875 "
            "WHERE PurchaseOrderID = 1");
    Execute("UPDATE [Purchase Order Details] SET Cost = 0.125, UnitsOrdered = 3");
    // Each case gives a region, the rate it should show and the six totals. None has group
    // separators, and sv_SE expects the Unicode minus sign instead of a hyphen.
    const struct {
        const char* region;
        const char* rate;
        QStringList totals;
    } cases[] = {
        {"en_US",
         "8.875",
         {"0.38 ", "-1234567.13 ", "0.03 ", "-1234566.72 ", "0.00 ", "-1234566.72 "}},
        {"de_DE",
         "8,875",
         {"0,38 ", "-1234567,13 ", "0,03 ", "-1234566,72 ", "0,00 ", "-1234566,72 "}},
        {"sv_SE",
         "8,875",
         {"0,38 ", "−1234567,13 ", "0,03 ", "−1234566,72 ", "0,00 ", "−1234566,72 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        // The region object lives only for this iteration, so each case runs under its own region.
        const RegionForTest region(c.region);
        Find("1", "7");
        EXPECT_EQ(Shown("txtPOSalesTaxRate"), c.rate);
        EXPECT_EQ(Totals(), c.totals);
    }
}

// Lines, freight and rates beyond the cent: the pane shows what the order is charged, as its
// documents print it.
TEST_F(PurchaseOrderPane, TheTotalsAreWhatTheOrderIsCharged) {
    // Each entry replaces every line of order 1 with its own rows, then sets freight and rate. Its
    // text fields are spliced into the statements as SQL text.
    for (const ChargedPurchaseOrder& c : kChargedPurchaseOrders) {
        SCOPED_TRACE(c.lines);
        Execute("DELETE FROM [Purchase Order Details]");
        // c.lines completes this INSERT, so it holds the VALUES rows of (units, cost).
        Execute(QStringLiteral("INSERT INTO [Purchase Order Details] (UnitsOrdered, Cost) ") +
                QLatin1String(c.lines));
        // The inserted rows carry only units and cost; this ties every one of them to order 1,
        // product 1 and status 2.
        Execute("UPDATE [Purchase Order Details] SET PurchaseOrderID = 1, ProductID = 1, "
                "StatusID = 2");
        Execute(QStringLiteral("UPDATE [Purchase Orders] SET POFreightCharge = %1, "
                               "POSalesTaxRate = %2 WHERE PurchaseOrderID = 1")
                    .arg(QLatin1String(c.freight), QLatin1String(c.rate)));
        Find("1", "7");
        EXPECT_EQ(Shown("txtPOSalesTaxRate"), c.shownRate);
        // Appends the trailing space that each label shows.
        const auto shown = [](const char* figure) { return QLatin1String(figure) + u' '; };
        EXPECT_EQ(Totals(), (QStringList{shown(c.subTotal), shown(c.shownFreight), shown(c.tax),
                                         shown(c.total), "0.00 ", shown(c.total)}));
    }
}

// Each line's cost is shown to the places it has, as the order is charged: 6 x 12.7333 and
// 1000 x 0.0049 come to 76.40 and 4.90.
TEST_F(PurchaseOrderPane, EachLinesCostIsShownToItsPlaces) {
    // Worked: 6 x 12.7333 = 76.3998 and 1000 x 0.0049 = 4.9, so the sub total is 81.2998, shown
    // 81.30.
    Execute("UPDATE [Purchase Order Details] SET Cost = 12.7333, UnitsOrdered = 6");
    Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, ProductID, PurchaseOrderID, "
            "StatusID, UnitsOrdered, Cost) VALUES (2, 1, 1, 2, 1000, 0.0049)");
    Find("1", "7");
    QStringList costs;
    FlexGrid& lines = DetailGrid();
    // The cost column is found by its header text, so column order does not matter. Rows start at
    // 1 to skip the header.
    for (int col = 0; col < lines.Cols(); ++col)
        if (lines.TextMatrix(0, col) == "Initial Cost ($)")
            for (int row = 1; row < lines.Rows(); ++row)
                costs << lines.TextMatrix(row, col);
    EXPECT_EQ(costs, (QStringList{"12.7333", "0.0049"}));
    EXPECT_EQ(Shown("lblPOSubTotal"), "81.30 ");
}

// Cancel in the order dialog leaves the shown freight at 10.00. OK reads the order again and shows
// the 12.50 written behind the pane's back.
TEST_F(PurchaseOrderPane, ModifyReadsTheOrderAgainOnlyAfterOK) {
    Find("1", "7");
    Execute("UPDATE [Purchase Orders] SET POFreightCharge = 12.5 WHERE PurchaseOrderID = 1");
    order->pressOK = false;
    Click("cmdPOEdit");
    EXPECT_EQ(Shown("lblPOFreight"), "10.00 ");
    order->pressOK = true;
    // The supplier id is emptied before the dialog and set to 7 on save. Acme is still shown
    // afterwards, so the supplier follows what the dialog holds after OK.
    order->SupplierID.clear();
    order->onSave = [](auto& dialog) { dialog.SupplierID = "7"; };
    Click("cmdPOEdit");
    // Two openings of the order dialog; the second was given record id 1.
    ASSERT_EQ(order->given.size(), 2u);
    EXPECT_EQ(order->given[1].recordID, 1);
    EXPECT_EQ(Shown("lblPOFreight"), "12.50 ");
    // Worked: 200 + 12.50 freight + 10.00 tax = 222.50, with no payments.
    EXPECT_EQ(Shown("lblPOBalance"), "222.50 ");
    EXPECT_EQ(Shown("txtSupplier(1)"), "Acme");
}

TEST_F(PurchaseOrderPane, TheLineDialogAddsAndReceivesOnTheOrderShown) {
    Find("1", "7");
    line->onSave = [this](auto&) {
        Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, ProductID, "
                "PurchaseOrderID, StatusID, UnitsOrdered, Cost) VALUES (2, 1, 1, 2, 1, 4.5)");
    };
    Click("cmdAddProdToPO");
    ASSERT_EQ(line->given.size(), 1u);
    const PurchaseOrderLineInputs& added = line->given[0].members;
    // An add sets none of the three flags and passes an empty line id with the order's id,
    // description and supplier.
    EXPECT_FALSE(added.DeleteRecord || added.ModifyRecord || added.RecordPOReceived);
    EXPECT_EQ(added.PODetailID, "");
    EXPECT_EQ(added.POrderID, "1");
    EXPECT_EQ(added.POrderDesc, "Spring");
    EXPECT_EQ(added.SupplierID, "7");
    EXPECT_EQ(DetailGrid().Rows(), 3);
    // Worked: 200 + 4.5 = 204.50, tax 5% = 10.225, shown 10.23, balance 204.50 + 10 + 10.225 =
    // 224.725, shown 224.73.
    EXPECT_EQ(Shown("lblPOSubTotal"), "204.50 ");
    EXPECT_EQ(Shown("lblPOSalesTax"), "10.23 ");
    EXPECT_EQ(Shown("lblPOBalance"), "224.73 ");

    const QRect cell = DetailGrid().visualRect(DetailGrid().model()->index(1, 1));
    QTest::mouseClick(DetailGrid().viewport(), Qt::LeftButton, {}, cell.center());
    line->onSave = nullptr;
    Click("cmdPOReceived");
    ASSERT_EQ(line->given.size(), 2u);
    ExpectReceivingLine2OfOrder1(line->given[1].members);
    // The id box still shows the chosen line after the receive.
    EXPECT_EQ(Shown("txtRecordID"), "2");
    EXPECT_TRUE(messages.messages.empty());
}

// Find, the line and Record PO Received..., each reached with Tab and pressed with a key.
TEST_F(PurchaseOrderPane, ALineIsReceivedWithTheKeyboardAlone) {
    // A second line is added before the find, so the grid lists keys 1 and 2.
    Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, ProductID, PurchaseOrderID, "
            "StatusID, UnitsOrdered, Cost) VALUES (2, 1, 1, 2, 4, 5)");
    search->choice = FakeSearch::Choice{"1", {}, {}, {}, "7"};
    // Key presses go to the focused widget, so the test waits until some widget of the main window
    // has the focus.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            QWidget* focus = QApplication::focusWidget();
            return focus && focus->window() == window.get();
        },
        kEventWaitMs))
        << "the focus never came to the main window";
    PressOn("cmdPOSrch", Qt::Key_Space);
    ASSERT_EQ(Shown("txtPOrder(0)"), "1");
    ASSERT_EQ(GridKeys(DetailGrid()), (QStringList{"1", "2"}));

    PressOn("MSFlexGrid1", Qt::Key_Down);
    EXPECT_EQ(Shown("txtRecordID"), "2");
    EXPECT_EQ(ReadAsSelected(DetailGrid()), "2");
    PressOn("cmdPOReceived", Qt::Key_Space);
    ASSERT_EQ(line->given.size(), 1u);
    ExpectReceivingLine2OfOrder1(line->given[0].members);
    // The lines read again after the receipt keep the line chosen.
    EXPECT_EQ(Shown("txtRecordID"), "2");
    EXPECT_EQ(ReadAsSelected(DetailGrid()), "2");
    // If any message appeared, the failure prints them all joined by " | ".
    EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Texts().join(" | "));
}

} // namespace
