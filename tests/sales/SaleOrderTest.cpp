// The sale order dialog as a person fills it in: the defaults of a new order, the customer
// buttons and the shipping block, and the totals stored with the header.
#include "SalesDialogTest.h"

#include "ComboList.h"
#include "DateText.h"
#include "SaleOrderResults.h"
#include "Tables.h"
#include "TextBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QTest>
#include <QToolButton>

namespace {

// Renders a flag as "true" or "false" so a boolean can sit in the same QStringList as the field
// texts and be checked in one comparison.
QString YesNo(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

class SaleOrder : public SalesDialogTest {
protected:
    // Looks the combo up by object name with the field number in parentheses: field 2 gives
    // "Combo1(2)", the employee list, and 13 the shipping method list. The result is null when no
    // such child exists.
    static ComboList* List(QWidget* d, int field) {
        return d->findChild<ComboList*>(QStringLiteral("Combo1(%1)").arg(field));
    }
    // The result of findChild is dereferenced unchecked, so the name box "Text5(1)" must exist.
    static QString NameBox(QWidget* d) { return d->findChild<TextBox*>("Text5(1)")->text(); }
    // Reads fields 5 through 11, seven texts in that order. They line up with the copied
    // customer's name, address, city, state, postal code, country and phone.
    static QStringList ShippingBoxes(QWidget* d) {
        QStringList texts;
        for (int field = 5; field <= 11; ++field)
            texts << Box(d, field)->text();
        return texts;
    }
    static void ClickTool(QWidget* d, const char* name) {
        QTest::mouseClick(d->findChild<QToolButton*>(name), Qt::LeftButton);
    }
    // The dialog that Run returns must also be a SaleOrderResults, because a dynamic_cast on a
    // reference throws std::bad_cast rather than yielding null.
    static const SaleOrderResults& Results(RecordDialog& dialog) {
        return dynamic_cast<SaleOrderResults&>(dialog);
    }
};

// Every header value goes into one list, so a single comparison shows all mismatches. The walk-in
// customer 2999 is locked, tax 8.25 and terms "Net 30" come from Company Info, and shipping method
// index -1 means none is chosen.
TEST_F(SaleOrder, ANewOrderShowsTheShopsDefaults) {
    const QString today = korv::FormatDay(korv::Now().date());
    QStringList seen;
    Run(kSalesOrders, std::nullopt, [&](QWidget* d) {
        seen << d->windowTitle() << Label(d, "lblTableName") << Box(d, 1)->text()
             << YesNo(Box(d, 1)->Locked()) << NameBox(d) << Box(d, 10)->text() << Box(d, 12)->text()
             << Box(d, 14)->text() << Box(d, 15)->text() << Box(d, 18)->text()
             << Label(d, "Label1(14)") << List(d, 2)->currentText() << Box(d, 2)->text()
             << QString::number(List(d, 13)->currentIndex())
             << YesNo(d->findChild<QToolButton*>("cmdCustEdit")->isEnabled());
        // Field 3 holds the date followed by a time, so only the date and the space after it are
        // compared.
        EXPECT_TRUE(Box(d, 3)->text().startsWith(today + ' ')) << qPrintable(Box(d, 3)->text());
        // The order date is locked: a key leaves its date and time and opens no calendar.
        const QString stamped = Box(d, 3)->text();
        Box(d, 3)->setFocus();
        QTest::keyClicks(Box(d, 3), "x1");
        EXPECT_EQ(Box(d, 3)->text(), stamped);
        // Passes only if the due amount box is hidden or its bottom is not above the dialog's
        // height, that is, it is not fully shown.
        EXPECT_FALSE(Box(d, 16)->isVisible() && Box(d, 16)->geometry().bottom() < d->height());
        // Cancel writes nothing, so the count below still finds only fixture order 4000.
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(seen, (QStringList{"Add Sale Order", "Sales Order", "2999", "true",
                                 "WALK-IN CUSTOMER", DefaultCountry, today, "0.00", "8.25",
                                 "Net 30", "Freight Charge (" + CurrencySymbol + ")",
                                 "1 - Stone, Bob", "1", "-1", "true"}));
    EXPECT_EQ(Count("Sales Orders"), 1);
}

TEST_F(SaleOrder, ADefaultEmployeeNotInTheListLeavesTheEmployeeEmpty) {
    // Neither "0" nor "7" is an employee in the fixture, which has only employee 1. Each pass sets
    // the global before Run.
    for (const char* employee : {"0", "7"}) {
        DefaultEmployeeID = employee;
        QStringList seen;
        Run(kSalesOrders, std::nullopt, [&](QWidget* d) {
            seen << QString::number(List(d, 2)->currentIndex()) << Box(d, 2)->text();
            Press(d, "cmdCancel");
        });
        EXPECT_EQ(seen, (QStringList{"-1", ""})) << employee;
    }
}

// The due and paid amounts lie below the dialog's edge: Tab goes from the tax rate on to the
// payment terms, and a screen reader's edit of either amount changes nothing.
TEST_F(SaleOrder, TheAmountsBelowTheEdgeTakeNeitherTheFocusNorAnEdit) {
    QStringList amounts;
    Run(kSalesOrders, std::nullopt, [&](QWidget* d) {
        Box(d, 15)->setFocus();
        ASSERT_TRUE(FocusComesTo(Box(d, 15)));
        QTest::keyClick(Box(d, 15), Qt::Key_Tab);
        EXPECT_TRUE(FocusComesTo(Box(d, 18)));
        for (int field : {16, 17}) {
            // Goes through the accessibility interface a screen reader uses. It tries both setting
            // the value and inserting text, and the insert runs only if the box offers an editable
            // text interface.
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(Box(d, field));
            ASSERT_NE(reader, nullptr);
            reader->setText(QAccessible::Value, QStringLiteral("99"));
            if (QAccessibleEditableTextInterface* edit = reader->editableTextInterface())
                edit->insertText(0, QStringLiteral("5"));
            amounts << Box(d, field)->text();
        }
        Press(d, "cmdCancel");
    });
    // Both amounts keep a new order's 0.00.
    EXPECT_EQ(amounts, (QStringList{"0.00", "0.00"}));
}

// A new order's totals are stored with it, freight and tax included, not at its first line.
TEST_F(SaleOrder, ANewOrdersFreightIsInItsStoredTotalAtOnce) {
    // Run returns the dialog, so its results can still be read after it closes.
    RecordDialog& dialog = Run(kSalesOrders, std::nullopt, [&](QWidget* d) {
        Type(d, 14, "10");
        // The apostrophes in the shipping name and the PO number check that quotes reach the
        // database unchanged.
        Type(d, 5, "O'Brien's");
        Type(d, 4, "PO 'A'");
        Press(d, "cmdOK", Qt::Key_Space);
    });
    ASSERT_EQ(messages.Texts(), QStringList{});
    ASSERT_EQ(dialog.UserKeyPressed, 1);
    const QString added = dialog.NewRecordID;
    // A new order's ID lies above fixture order 4000.
    ASSERT_GT(added.toInt(), kOrder);
    // SQLite's printf gives two decimals. With no lines, the due amount is just the freight: 10 +
    // 0 tax = 10.00. Customer 2999 and employee 1 are the new order's defaults.
    EXPECT_EQ(Value("SELECT printf('%.2f|%.2f|%s|%s|%d|%d', DueAmount, PaidAmount, ShippingName, "
                    "PurchaseOrderNumber, CustomerID, EmployeeID) FROM [Sales Orders] "
                    "WHERE OrderID = ?",
                    {added.toInt()}),
              "10.00|0.00|O'Brien's|PO 'A'|2999|1");
    EXPECT_EQ(Results(dialog).CustomerID, "2999");
    // ShipTo is six lines, each indented by two spaces and ended with CRLF: name, four empty
    // address lines and the country. The phone, field 11, is not part of it.
    EXPECT_EQ(Results(dialog).ShipTo,
              "  O'Brien's\r\n  \r\n  \r\n  \r\n  \r\n  " + DefaultCountry + "\r\n");
}

TEST_F(SaleOrder, AnotherCustomerEmptiesTheShippingBoxesAndTheSameKeepsThem) {
    QStringList afterSameCustomer, afterNewCustomer, copied;
    RecordDialog& dialog = Run(kSalesOrders, std::nullopt, [&](QWidget* d) {
        Type(d, 5, "Keep me");
        // The scripted search returns 2999, the customer already on the order, so the typed "Keep
        // me" survives.
        search->choice = FakeSearch::Choice{"2999", {}, {}, {}, {}};
        ClickTool(d, "cmdCustSrch");
        afterSameCustomer = ShippingBoxes(d);
        // A customer added in the customer dialog is another one.
        WhenModalShows([](QWidget* customer) {
            Type(customer, 2, "Cy");
            Type(customer, 3, "Doe");
            Press(customer, "cmdOK");
        });
        ClickTool(d, "cmdCustAdd");
        // The new customer has no address, so all seven shipping boxes empty, country included,
        // and the name box shows "Cy Doe".
        afterNewCustomer = ShippingBoxes(d) << NameBox(d);
        search->choice = FakeSearch::Choice{"5", {}, {}, {}, {}};
        ClickTool(d, "cmdCustSrch");
        // Copying fills the seven boxes from customer 5 as billed.
        Press(d, "cmdCopyFromBillInfo", Qt::Key_Return);
        copied = ShippingBoxes(d) << Box(d, 1)->text() << NameBox(d);
        Press(d, "cmdOK");
    });
    // Only the two search clicks reach the search, both on the customers table. Adding a customer
    // does not.
    EXPECT_EQ(search->tables, (std::vector<qint16>{kCustomers, kCustomers}));
    EXPECT_EQ(afterSameCustomer, (QStringList{"Keep me", "", "", "", "", DefaultCountry, ""}));
    EXPECT_EQ(afterNewCustomer, (QStringList{"", "", "", "", "", "", "", "Cy Doe"}));
    EXPECT_EQ(copied, (QStringList{"Ann Lee", "1 Main St", "Springfield", "IL", "62701", "USA",
                                   "555-0100", "5", "Ann Lee"}));
    EXPECT_EQ(Results(dialog).ShipTo,
              "  Ann Lee\r\n  1 Main St\r\n  Springfield\r\n  IL\r\n  62701\r\n  USA\r\n");
    EXPECT_EQ(Results(dialog).CustomerID, "5");
    // The only order of customer 5 other than 4000 is the one just saved, and it carries the
    // copied phone.
    EXPECT_EQ(Value("SELECT PhoneNumber FROM [Sales Orders] WHERE CustomerID = 5 AND "
                    "OrderID <> ?",
                    {kOrder}),
              "555-0100");
}

// The stored amounts are never taken from the form: a modify works them out again from the
// lines, the payments, the freight and the tax rate in the same write.
TEST_F(SaleOrder, AModifiedHeaderStoresItsTotalsAgain) {
    // Two lamps at 40 with no discount make the 80.00 subtotal.
    Execute("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, Cost, Discount, "
            "UnitPrice) VALUES (?, ?, 2, 25, 0, 40)",
            {kOrder, kLamp});
    // This payment of 10 becomes the stored PaidAmount.
    Execute("INSERT INTO Payments (OrderID, PaymentMethodID, PaidAmount) VALUES (?, 1, 10)",
            {kOrder});
    QStringList seen;
    Run(kSalesOrders, kOrder, [&](QWidget* d) {
        // On a modify, the employee list is disabled while the stored employee is in the list;
        // compare the deleted-employee test below.
        seen << d->windowTitle() << Box(d, 0)->text() << Box(d, 1)->text() << NameBox(d)
             << List(d, 2)->currentText() << YesNo(List(d, 2)->isEnabled())
             << List(d, 13)->currentText() << Box(d, 14)->text();
        Type(d, 14, "7.5");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(seen, (QStringList{"Modify Sale Order", "4000", "5", "Ann Lee", "1 - Stone, Bob",
                                 "false", "2 - Air", "5.00"}));
    // 80.00 + 7.50 + 8 % of 80.00
    EXPECT_EQ(Value("SELECT printf('%.2f|%.2f|%.2f', DueAmount, PaidAmount, FreightCharge) "
                    "FROM [Sales Orders] WHERE OrderID = ?",
                    {kOrder}),
              "93.90|10.00|7.50");
}

// Dates are written back as they were loaded: a year past 2029 stays in its century and the
// order date keeps its seconds; a ship date picked in the calendar is the whole day picked.
TEST_F(SaleOrder, AnUnchangedHeaderWritesItsDatesBackAsStored) {
    // The ship year 2031 shows as "31" and must be read back as 2031.
    Execute("UPDATE [Sales Orders] SET OrderDate = '2026-02-03 10:11:12', "
            "ShipDate = '2031-06-01 00:00:00' WHERE OrderID = ?",
            {kOrder});
    // 4000 here is kOrder written as a literal.
    const QString datesSql = "SELECT OrderDate || '|' || ShipDate FROM [Sales Orders] "
                             "WHERE OrderID = 4000";
    QStringList shown;
    Run(kSalesOrders, kOrder, [&](QWidget* d) {
        shown << Box(d, 3)->text() << Box(d, 12)->text();
        Press(d, "cmdOK");
    });
    // The display drops the seconds and shows a two-digit year, yet the write below still keeps
    // 10:11:12.
    EXPECT_EQ(shown, (QStringList{"03-Feb-26 10:11 AM", "01-Jun-31"}));
    EXPECT_EQ(Value(datesSql), "2026-02-03 10:11:12|2031-06-01 00:00:00");

    Run(kSalesOrders, kOrder, [&](QWidget* d) {
        // The calendar opens on the stored 1 June, so Right then Return picks 2 June.
        WhenModalShows([](QWidget* calendar) {
            auto* grid = calendar->findChild<QAbstractItemView*>();
            ASSERT_NE(grid, nullptr);
            QTest::keyClick(grid, Qt::Key_Right);
            QTest::keyClick(grid, Qt::Key_Return);
        });
        ClickTool(d, "cmdCalendar(12)");
        shown << Box(d, 12)->text();
        Press(d, "cmdOK");
    });
    EXPECT_EQ(shown.last(), "02-Jun-31") << "the calendar opens at the stored day";
    // The picked ship day is stored at 00:00:00, and the order date is unchanged.
    EXPECT_EQ(Value(datesSql), "2026-02-03 10:11:12|2031-06-02 00:00:00");
}

TEST_F(SaleOrder, AnOrderWhoseEmployeeWasDeletedLetsOneBeChosen) {
    // Employee 9 is not in Employees.
    Execute("UPDATE [Sales Orders] SET EmployeeID = 9 WHERE OrderID = ?", {kOrder});
    Run(kSalesOrders, kOrder, [&](QWidget* d) {
        EXPECT_TRUE(List(d, 2)->isEnabled());
        EXPECT_EQ(List(d, 2)->currentIndex(), -1);
        List(d, 2)->setFocus();
        // Down from index -1 selects the first entry, employee 1, which the query below expects.
        QTest::keyClick(List(d, 2), Qt::Key_Down);
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Value("SELECT EmployeeID FROM [Sales Orders] WHERE OrderID = ?", {kOrder}), "1");
}

} // namespace
