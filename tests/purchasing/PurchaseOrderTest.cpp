// The purchase order dialog as a person fills it in: its defaults, its checks in their order,
// the supplier chosen, added or modified beside it, and Filled.
#include "PurchasingTestSupport.h"

#include "ComboList.h"
#include "DateText.h"
#include "Globals.h"
#include "PurchaseOrderResults.h"
#include "Tables.h"
#include "TextBox.h"

#include <QCheckBox>
#include <QTest>
#include <QToolButton>

namespace {

// Adds company info with a purchase tax rate of 7.5 and delivery notes, and employee 2, on top of
// PurchasingTest's shop.
class PurchaseOrder : public PurchasingTest {
protected:
    void SetUp() override {
        PurchasingTest::SetUp();
        Execute("INSERT INTO [Company Info] (CompanyID, CompanyName, POSalesTaxRate, PONotes) "
                "VALUES (1, 'Us', 7.5, 'Deliver to the back door')");
        Execute("INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (2, 'Ann', 'Lee')");
    }
    // A dynamic_cast to a reference throws std::bad_cast if the dialog is not a
    // PurchaseOrderResults.
    static QString SupplierOf(RecordDialog& dialog) {
        return dynamic_cast<PurchaseOrderResults&>(dialog).SupplierID;
    }
    static void Click(QWidget* dialog, const char* button) {
        QTest::mouseClick(dialog->findChild<QToolButton*>(button), Qt::LeftButton);
    }
};

// Employee 2 exists, so the combo shows "2 - Lee, Ann" and box 4 holds 2. Employee 9 does not, so
// both stay empty. Supplier edit stays disabled while no supplier is chosen.
TEST_F(PurchaseOrder, ANewOrderShowsItsDefaults) {
    for (const auto& [employee, shown] : {std::pair{"2", "2 - Lee, Ann"}, std::pair{"9", ""}}) {
        DefaultEmployeeID = employee;
        QStringList seen;
        Run(kPurchaseOrders, std::nullopt, [&](QWidget* d) {
            const auto* combo = d->findChild<ComboList*>("Combo1(4)");
            seen << d->windowTitle() << Label(d, "lblTableName") << Box(d, 5)->text()
                 << Box(d, 11)->text() << Box(d, 12)->text() << Box(d, 10)->text()
                 << Label(d, "Label1(10)") << combo->currentText() << Box(d, 4)->text()
                 << QString::number(d->findChild<QCheckBox*>("Check1(9)")->isChecked())
                 << QString::number(d->findChild<QToolButton*>("cmdSupplierEdit")->isEnabled());
        });
        // The date defaults to today, the tax rate 7.5 shows as 7.50, freight shows as 0.00, and
        // Filled is unchecked.
        EXPECT_EQ(seen, (QStringList{"Add Purchase Order", "Purchase Order",
                                     korv::FormatDay(korv::Now().date()), "7.50",
                                     "Deliver to the back door", "0.00", "PO Freight Charge ($)",
                                     shown, employee == QString("2") ? "2" : "", "0", "0"}))
            << employee;
    }
    // DefaultEmployeeID is a global, so it is put back for later tests.
    DefaultEmployeeID = "0";
}

// The fake search returns supplier 3 when the supplier find button is clicked.
TEST_F(PurchaseOrder, TheChecksComeInTheirOrderAndAChosenSupplierIsSaved) {
    search->choice = FakeSearch::Choice{"3", {}, {}, {}, {}};
    QStringList focus;
    QString name;
    bool editEnabled = false;
    RecordDialog& dialog = Run(kPurchaseOrders, std::nullopt, [&](QWidget* d) {
        // OK with only a number typed stops at the missing description and moves the focus to its
        // box. With a description typed, OK stops at the supplier, whose box is locked, so the
        // focus stays on OK.
        Type(d, 1, "PO-1");
        Press(d, "cmdOK");
        focus << FocusedName();
        Type(d, 2, "Spring");
        Press(d, "cmdOK");
        focus << FocusedName();
        // Finding the supplier fills its name and enables the edit button.
        Click(d, "cmdSupplierSrch");
        name = Named(d, "Text5(3)")->text();
        editEnabled = d->findChild<QToolButton*>("cmdSupplierEdit")->isEnabled();
        // Enter on OK saves the order.
        Press(d, "cmdOK", Qt::Key_Enter);
    });
    EXPECT_EQ(messages.Texts(),
              (QStringList{"You must enter a Description.", "You must enter a Supplier ID."}));
    EXPECT_EQ(focus, (QStringList{"Text1(2)", "cmdOK"})) << "the supplier box is locked";
    // The search was opened once, on the suppliers table.
    EXPECT_EQ(search->tables, std::vector<qint16>{kSuppliers});
    EXPECT_EQ(name, "Acme");
    EXPECT_TRUE(editEnabled);
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(dialog.UserKeyPressed, 1);
    EXPECT_EQ(SupplierOf(dialog), "3");
    // The new order, looked up by NewRecordID, stores number PO-1, supplier 3 and Filled 0.
    EXPECT_EQ(Value("SELECT PurchaseOrderNumber || '/' || SupplierID || '/' || Filled FROM "
                    "[Purchase Orders] WHERE PurchaseOrderID = ?",
                    {dialog.NewRecordID.toInt()}),
              "PO-1/3/0");
}

// Order 8 is stored filled (-1) with supplier 0, and order 9 unfilled with supplier 3.
TEST_F(PurchaseOrder, FilledOpensFromItsStoredValueAndIsWrittenBack) {
    Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderNumber, "
            "PurchaseOrderDescription, SupplierID, Filled) VALUES (8, 'A', 'B', 0, -1), "
            "(9, 'C', 'D', 3, 0)");
    QStringList seen;
    Run(kPurchaseOrders, 8, [&](QWidget* d) {
        auto* filled = d->findChild<QCheckBox*>("Check1(9)");
        seen << QString::number(filled->isChecked()) << Box(d, 3)->text()
             << Named(d, "Text5(3)")->text()
             << QString::number(d->findChild<QToolButton*>("cmdSupplierEdit")->isEnabled());
        // The click lands at (5, 5), near the check box's top-left corner, to uncheck it.
        QTest::mouseClick(filled, Qt::LeftButton, {}, QPoint(5, 5));
        Box(d, 3)->setText("3"); // as the find button leaves it
        Press(d, "cmdOK");
    });
    Run(kPurchaseOrders, 9, [&](QWidget* d) {
        seen << QString::number(d->findChild<QCheckBox*>("Check1(9)")->isChecked())
             << Named(d, "Text5(3)")->text();
    });
    // Order 8 opens checked, with no supplier name and edit disabled. Order 9 opens unchecked,
    // showing Acme. Unchecking order 8 stores Filled 0.
    EXPECT_EQ(seen, (QStringList{"1", "", "", "0", "0", "Acme"}));
    EXPECT_EQ(Value("SELECT Filled FROM [Purchase Orders] WHERE PurchaseOrderID = 8"), "0");
}

// Dates past 2029 are written back as stored, not read again from their two-digit years.
TEST_F(PurchaseOrder, AnUnchangedOrderWritesItsDatesBackAsStored) {
    // The dates fall on either side of the turn from 2029 to 2030, and the 2045 PromisedDate also
    // carries a time of day.
    Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderNumber, "
            "PurchaseOrderDescription, SupplierID, OrderDate, RequiredDate, PromisedDate) "
            "VALUES (8, 'A', 'B', 3, '2029-12-30 00:00:00', '2030-02-01 00:00:00', "
            "'2045-07-04 13:14:15')");
    const QString datesSql = "SELECT OrderDate || '|' || RequiredDate || '|' || PromisedDate "
                             "FROM [Purchase Orders] WHERE PurchaseOrderID = 8";
    const QString stored = Value(datesSql);
    QStringList shown;
    Run(kPurchaseOrders, 8, [&](QWidget* d) {
        shown << Box(d, 5)->text() << Box(d, 6)->text();
        Press(d, "cmdOK");
    });
    // The boxes show two-digit years, yet the stored text comes back unchanged after OK.
    EXPECT_EQ(shown, (QStringList{"30-Dec-29", "01-Feb-30"}));
    EXPECT_EQ(Value(datesSql), stored);
    EXPECT_EQ(stored, "2029-12-30 00:00:00|2030-02-01 00:00:00|2045-07-04 13:14:15");
}

// A date box whose text is no date when OK is pressed (a digit of it deleted) is refused with
// a message naming it, never left out of the write: the order keeps its stored day.
TEST_F(PurchaseOrder, ADateBoxHoldingNoDateIsRefusedOnOK) {
    // Only the required date is stored.
    Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderNumber, "
            "PurchaseOrderDescription, SupplierID, RequiredDate) "
            "VALUES (8, 'A', 'B', 3, '2030-02-01 00:00:00')");
    QString shown;
    Run(kPurchaseOrders, 8, [&](QWidget* d) {
        TextBox* required = Box(d, 6);
        required->setFocus();
        // End, Left and Delete remove the last digit of 01-Feb-30.
        for (const Qt::Key key : {Qt::Key_End, Qt::Key_Left, Qt::Key_Delete})
            QTest::keyClick(required, key);
        shown = required->text();
        Press(d, "cmdOK");
    });
    EXPECT_EQ(shown, "01-Feb-3");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.Texts(),
              QStringList{"Error: '01-Feb-3' is not a date: pick the Required Date from the "
                          "calendar."});
    // Concatenating '' reads the column as text.
    EXPECT_EQ(Value("SELECT RequiredDate || '' FROM [Purchase Orders] WHERE PurchaseOrderID = 8"),
              "2030-02-01 00:00:00");
}

TEST_F(PurchaseOrder, AnOrderThatIsGoneIsAddedAgainOnOK) {
    // Order 99 is not in the table, so the dialog opens in modify mode with freight 0.00. OK adds
    // a new order beside order 7, so two orders exist afterwards.
    RecordDialog& dialog = Run(kPurchaseOrders, 99, [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Modify Purchase Order");
        EXPECT_EQ(Box(d, 10)->text(), "0.00");
        Type(d, 1, "N");
        Type(d, 2, "D");
        Box(d, 3)->setText("3");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(dialog.UserKeyPressed, 1);
    EXPECT_FALSE(dialog.NewRecordID.isEmpty());
    EXPECT_EQ(Count("Purchase Orders"), 2);
}

TEST_F(PurchaseOrder, ASupplierAddedBesideTheOrderIsTakenAndCancelChangesNothing) {
    QStringList seen;
    Run(kPurchaseOrders, std::nullopt, [&](QWidget* d) {
        // The first supplier dialog is cancelled, so the supplier box stays empty. The second adds
        // Bolt Co, whose new ID and name then fill the order's boxes.
        WhenModalShows([](QWidget* supplier) { Press(supplier, "cmdCancel"); });
        Click(d, "cmdSupplierAdd");
        seen << Box(d, 3)->text();
        WhenModalShows([](QWidget* supplier) {
            Type(supplier, 1, "Bolt Co");
            Type(supplier, 4, "1 Road");
            Type(supplier, 5, "Leeds");
            Type(supplier, 9, "555");
            Press(supplier, "cmdOK");
        });
        Click(d, "cmdSupplierAdd");
        seen << Box(d, 3)->text() << Named(d, "Text5(3)")->text();
        Press(d, "cmdCancel");
    });
    // The ID given to the added supplier is read back to compare with the order's box.
    const QString added = Value("SELECT SupplierID FROM Suppliers WHERE SupplierName = 'Bolt Co'");
    EXPECT_EQ(seen, (QStringList{"", added, "Bolt Co"}));
    EXPECT_EQ(Count("Purchase Orders"), 1) << "Cancel writes no order";
}

} // namespace
