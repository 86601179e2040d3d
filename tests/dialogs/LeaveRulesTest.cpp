// A money box's leave rule (rounding to the cent) runs however the person leaves the box: by a
// "..." button that takes no focus and opens a window, and again when OK is pressed without
// leaving it (a screen reader's press action moves no focus). A tax rate's box keeps every
// place the rate has, shown, left and stored.
#include "OrderDialogTest.h"

#include "CstmBtn.h"
#include "Regions.h"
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
    {"purchase order, filled date", kPurchaseOrders, 70, 10, "cmdCalendar(8)",
     "SELECT POFreightCharge FROM [Purchase Orders] WHERE PurchaseOrderID = 70"},
};

// The tax rate boxes of the record dialogs, with how the column each one edits is set and read.
struct RateBox {
    const char* what;
    qint16 table;
    qint32 id;
    int field;
    const char* set;
    const char* read;
};

const RateBox kRateBoxes[] = {
    {"company, sales tax rate", kCompanyInfo, 1, 11, "UPDATE [Company Info] SET SalesTaxRate = ?",
     "SELECT SalesTaxRate FROM [Company Info]"},
    {"company, PO tax rate", kCompanyInfo, 1, 9, "UPDATE [Company Info] SET POSalesTaxRate = ?",
     "SELECT POSalesTaxRate FROM [Company Info]"},
    {"sale order", kSalesOrders, 60, 15, "UPDATE [Sales Orders] SET SalesTaxRate = ?",
     "SELECT SalesTaxRate FROM [Sales Orders] WHERE OrderID = 60"},
    {"purchase order", kPurchaseOrders, 70, 11, "UPDATE [Purchase Orders] SET POSalesTaxRate = ?",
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
INSERT INTO [Company Info] (CompanyID, CompanyName, POSalesTaxRate, SalesTaxRate)
    VALUES (1, 'Us', 0, 0);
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

// A rate of more than two places (a combined 8.875 %) is shown, left and stored with all of
// them, in the region's writing: a box only passed through keeps the stored rate, a rate typed
// is stored as typed, to the four places an amount keeps, and the box then shows what is stored.
TEST_F(LeaveRules, ATaxRateBoxKeepsEveryPlaceOfTheRate) {
    const struct {
        const char* region;
        const char* stored; // before the dialog opens
        const char* typed;  // none: the box is only passed through
        const char* opened; // what the box shows as the dialog opens
        const char* left;   // what it shows once left
        const char* after;  // what is stored after OK
    } cases[] = {
        {"en_US", "8.875", nullptr, "8.875", "8.875", "8.875"},
        {"en_US", "5", "8.875", "5.00", "8.875", "8.875"},
        {"en_US", "5", "8.87549", "5.00", "8.8755", "8.8755"},
        {"en_US", "5", "7.5", "5.00", "7.50", "7.5"},
        {"de_DE", "8.875", nullptr, "8,875", "8,875", "8.875"},
        {"de_DE", "5", "8,875", "5,00", "8,875", "8.875"},
    };
    for (const RateBox& r : kRateBoxes)
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2, %3 typed")
                             .arg(r.what, c.region, c.typed ? c.typed : "nothing")
                             .toStdString());
            const RegionForTest region(c.region);
            Execute(r.set, {korv::Money::FromText(c.stored)});
            QString opened;
            QString left;
            Run(r.table, r.id, [&](QWidget* d) {
                TextBox* box = Box(d, r.field);
                opened = box->text();
                if (c.typed)
                    Type(d, r.field, c.typed);
                else
                    box->setFocus();
                QTest::keyClick(box, Qt::Key_Tab);
                left = box->text();
                Press(d, "cmdOK");
            });
            EXPECT_FALSE(stayedOpen) << messages.Texts().join(" / ").toStdString();
            EXPECT_EQ(opened, QString::fromLatin1(c.opened));
            EXPECT_EQ(left, QString::fromLatin1(c.left));
            EXPECT_EQ(Value(r.read), QString::fromLatin1(c.after));
        }
}

// A new order takes the shop's rate with all its places, shown and stored.
TEST_F(LeaveRules, ANewOrderTakesTheShopsRateWithAllItsPlaces) {
    Execute("UPDATE [Company Info] SET SalesTaxRate = 8.875, POSalesTaxRate = 7.125");
    UseFakeSearch().choice = Found("3");
    const struct {
        const char* what;
        qint16 table;
        int field;
        std::function<void(QWidget*)> fillIn; // what the order needs besides its defaults
        const char* read;
        const char* rate; // shown and stored
    } orders[] = {
        {"sale order", kSalesOrders, 15, [](QWidget*) {},
         "SELECT SalesTaxRate FROM [Sales Orders] WHERE OrderID = ?", "8.875"},
        {"purchase order", kPurchaseOrders, 11,
         [](QWidget* d) {
             Type(d, 1, "P-71");
             Type(d, 2, "Summer stock");
             QTest::mouseClick(d->findChild<QToolButton*>("cmdSupplierSrch"), Qt::LeftButton);
         },
         "SELECT POSalesTaxRate FROM [Purchase Orders] WHERE PurchaseOrderID = ?", "7.125"},
    };
    for (const auto& o : orders) {
        SCOPED_TRACE(o.what);
        QString shown;
        RecordDialog& dialog = Run(o.table, std::nullopt, [&](QWidget* d) {
            shown = Box(d, o.field)->text();
            o.fillIn(d);
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen) << messages.Texts().join(" / ").toStdString();
        EXPECT_EQ(shown, QString::fromLatin1(o.rate));
        EXPECT_EQ(Value(o.read, {dialog.NewRecordID.toInt()}), QString::fromLatin1(o.rate));
    }
}

} // namespace
