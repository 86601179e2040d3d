// A money box's leave rule (rounding to the cent) runs however the person leaves the box: by a
// "..." button that takes no focus and opens a window, and again when OK is pressed without
// leaving it (a screen reader's press action moves no focus).
#include "OrderDialogTest.h"

#include "CstmBtn.h"
#include "Tables.h"
#include "TextBox.h"

#include <QAbstractItemView>
#include <QTest>
#include <QToolButton>

namespace {

struct FigureBox {
    const char* what;
    qint16 table;
    qint32 id;
    int field;
    const char* button; // a "..." button of the same dialog
    const char* stored; // the figure as the file holds it
};

const FigureBox kFigureBoxes[] = {
    {"payment, payment date", kPayments, 50, 4, "cmdCalendar(5)",
     "SELECT PaidAmount FROM Payments WHERE PaymentID = 50"},
    {"payment, card expiry", kPayments, 50, 4, "cmdCCExpDate",
     "SELECT PaidAmount FROM Payments WHERE PaymentID = 50"},
    {"sale order, ship date", kSalesOrders, 60, 14, "cmdCalendar(12)",
     "SELECT FreightCharge FROM [Sales Orders] WHERE OrderID = 60"},
    {"purchase order, order date", kPurchaseOrders, 70, 10, "cmdCalendar(5)",
     "SELECT POFreightCharge FROM [Purchase Orders] WHERE PurchaseOrderID = 70"},
    {"purchase order, filled date", kPurchaseOrders, 70, 11, "cmdCalendar(8)",
     "SELECT POSalesTaxRate FROM [Purchase Orders] WHERE PurchaseOrderID = 70"},
};

class LeaveRules : public OrderDialogTest {
protected:
    void SetUp() override {
        OrderDialogTest::SetUp();
        inventory.Open()->ExecuteScript(R"(
INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (1, 'Bob', 'Stone');
INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES (5, 'Ann', 'Lee');
INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (3, 'Acme');
INSERT INTO [Payment Methods] (PaymentMethodID, PaymentMethod) VALUES (1, 'Cash');
INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, PurchaseOrderNumber,
    FreightCharge, SalesTaxRate, DueAmount, PaidAmount)
    VALUES (60, 5, 1, '2026-03-05 14:15:00', 'PO-60', 0, 0, 0, 0);
INSERT INTO Payments (PaymentID, OrderID, PaymentMethodID, PaidAmount, PaymentDate)
    VALUES (50, 60, 1, 0, '2026-03-05 00:00:00');
INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderNumber, PurchaseOrderDescription,
    SupplierID, EmployeeID, POFreightCharge, POSalesTaxRate)
    VALUES (70, 'P-70', 'Spring stock', 3, 1, 0, 0);
)");
    }

    // Whatever window the button opens (the calendar, the card-expiry picker) is answered
    // as a person answers it: the day or month it shows, chosen with the keys.
    static void AnswerTheWindow() {
        WhenModalShows([](QWidget* window) {
            if (window->findChild<PelButtons::CstmBtn*>("cmdOK")) {
                Press(window, "cmdOK");
                return;
            }
            auto* days = window->findChild<QAbstractItemView*>();
            ASSERT_NE(days, nullptr) << qPrintable(window->objectName());
            QTest::keyClick(days, Qt::Key_Return);
        });
    }
};

// "12.345" typed, then the "..." button beside a date clicked: the box is left for it, so its
// figure is rounded before the window opens, and the figure stored is the one shown.
TEST_F(LeaveRules, ABoxIsLeftForAButtonThatTakesNoFocus) {
    for (const FigureBox& f : kFigureBoxes) {
        SCOPED_TRACE(f.what);
        QString shown;
        Run(f.table, f.id, [&](QWidget* d) {
            Type(d, f.field, "12.345");
            auto* button = d->findChild<QToolButton*>(f.button);
            ASSERT_NE(button, nullptr);
            AnswerTheWindow();
            QTest::mouseClick(button, Qt::LeftButton);
            shown = Box(d, f.field)->text();
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen) << messages.Texts().join(" / ").toStdString();
        EXPECT_EQ(shown, "12.35");
        EXPECT_EQ(Value(f.stored), "12.35");
    }
}

// OK pressed without the box being left (a screen reader presses it without moving the focus)
// still rounds the figure first: what is stored is what the box then shows.
TEST_F(LeaveRules, OKChecksABoxThatWasNeverLeft) {
    for (const FigureBox& f : kFigureBoxes) {
        SCOPED_TRACE(f.what);
        QString shown;
        Run(f.table, f.id, [&](QWidget* d) {
            Type(d, f.field, "12.345");
            PressByScreenReader(d, "cmdOK");
            shown = Box(d, f.field)->text();
        });
        EXPECT_FALSE(stayedOpen) << messages.Texts().join(" / ").toStdString();
        EXPECT_EQ(shown, "12.35");
        EXPECT_EQ(Value(f.stored), "12.35");
    }
}

} // namespace
