// The employee and company dialogs as a person fills them in.
#include "DialogTestSupport.h"

#include "CstmBtn.h"
#include "Tables.h"
#include "TextBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>

namespace {

// Fixture for the employee and company dialogs, adding a helper that records the Tab order.
class EmployeeCompany : public RecordDialogTest {
protected:
    // The order Tab takes through the boxes from the first editable one.
    static QStringList TabOrder(QWidget* d, int first, int steps) {
        QStringList order;
        // Focus goes straight to the first box; each step records the focused name and then
        // presses Tab, so the list holds steps names and the widget reached by the last Tab is
        // never recorded.
        Box(d, first)->setFocus();
        for (int i = 0; i < steps; ++i) {
            order << FocusedName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return order;
    }
};

TEST_F(EmployeeCompany, AnEmployeeNeedsBothNames) {
    struct Case {
        const char* first;
        const char* last;
        const char* message;
        const char* focused;
    } cases[] = {
        {"", "", "You must enter a First Name.", "Text1(1)"}, // a title alone
        {"Ann", " ", "You must enter a Last Name.", "Text1(2)"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so each comparison sees only that case's message.
        messages.messages.clear();
        QString focused;
        Run(kEmployees, std::nullopt, [&](QWidget* d) {
            Type(d, 1, c.first);
            Type(d, 2, c.last);
            Type(d, 3, "Clerk");
            // OK with a missing name shows one message and leaves the dialog open with focus on
            // the empty box; Cancel then closes it, so Run never has to.
            Press(d, "cmdOK");
            focused = FocusedName();
            EXPECT_TRUE(d->isVisible());
            Press(d, "cmdCancel");
        });
        EXPECT_EQ(messages.Texts(), QStringList{c.message});
        EXPECT_EQ(focused, c.focused);
    }
    // Neither refused case saved a row.
    EXPECT_EQ(Count("Employees"), 0);
    // OK on an untouched new employee gives UserKeyPressed 1 but no NewRecordID and still no row.
    RecordDialog& dialog = Run(kEmployees, std::nullopt, [&](QWidget* d) { Press(d, "cmdOK"); });
    EXPECT_EQ(dialog.UserKeyPressed, 1);
    EXPECT_EQ(dialog.NewRecordID, "");
    EXPECT_EQ(Count("Employees"), 0);
}

TEST_F(EmployeeCompany, TheNamesOfAnEmployeeOnOrdersAreLockedAndTheRestIsSaved) {
    // Employee 4's first name is a single space, which counts as blank, so the callback types one
    // in below.
    Execute("INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (1, 'Ann', 'Lee'), "
            "(2, 'Bob', 'Ray'), (3, 'Cy', 'Fox'), (4, ' ', 'Nil')");
    // Employee 1 is on a purchase order and 2 on a sale order; 3 and 4 are on none, which gives
    // the expected locked flags.
    Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, EmployeeID) VALUES (1, 1)");
    Execute("INSERT INTO [Sales Orders] (OrderID, EmployeeID) VALUES (1, 2)");
    struct Case {
        int id;
        bool locked;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        bool namesEnabled = false;
        QString title;
        Run(kEmployees, c.id, [&](QWidget* d) {
            title = d->windowTitle();
            namesEnabled = Box(d, 1)->isEnabled() && Box(d, 2)->isEnabled();
            // Only employee 4 takes this branch, because a blank first name would be refused at
            // OK.
            if (Box(d, 1)->text().trimmed().isEmpty())
                Type(d, 1, "Dee");
            Type(d, 3, "Manager");
            Type(d, 6, "555-0101");
            // Space on the focused OK button presses it as a key would.
            Press(d, "cmdOK", Qt::Key_Space);
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(title, "Modify Employee");
        EXPECT_EQ(namesEnabled, !c.locked);
        EXPECT_EQ(
            Value("SELECT Title || '/' || WorkPhone FROM Employees WHERE EmployeeID = ?", {c.id}),
            "Manager/555-0101");
    }
    // Employee 1's names stay as inserted, because its name boxes were disabled.
    EXPECT_EQ(Value("SELECT FirstName || ' ' || LastName FROM Employees WHERE EmployeeID = 1"),
              "Ann Lee");
    // None of the four saves raised a message.
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Last().toStdString();
}

// At the first start nothing but OK with a company name closes the dialog.
TEST_F(EmployeeCompany, TheCompanyCannotBeLeftWithoutOneWhileAdding) {
    // seen records the title, the defaults of boxes 6, 9, 11 and 12, whether Cancel is enabled,
    // and whether there is a close box.
    QStringList seen;
    QStringList order;
    bool survived = false;
    RecordDialog& dialog = Run(kCompanyInfo, std::nullopt, [&](QWidget* d) {
        seen << d->windowTitle() << Box(d, 6)->text() << Box(d, 9)->text() << Box(d, 11)->text()
             << Box(d, 12)->text()
             << (d->findChild<PelButtons::CstmBtn*>("cmdCancel")->Enabled() ? "Cancel on"
                                                                            : "Cancel off")
             << (d->windowFlags().testFlag(Qt::WindowCloseButtonHint) ? "close box"
                                                                      : "no close box");
        // Expected order from box 1: Text1(1), 14, 15, 16, 2, 3.
        order = TabOrder(d, 1, 6);
        // Escape, close(), Alt+F4, a close event sent directly, Cancel and a nameless OK are all
        // tried in turn; survived confirms the dialog is still shown after every one of them.
        QTest::keyClick(Box(d, 1), Qt::Key_Escape);
        d->close();
        QTest::keyClick(d, Qt::Key_F4, Qt::AltModifier);
        QCloseEvent byWindowManager;
        QApplication::sendEvent(d, &byWindowManager);
        Press(d, "cmdCancel");
        Press(d, "cmdOK");
        survived = d->isVisible();
        // "7.5x" is typed into box 9, and the stored POSalesTaxRate of 7.5 shows the trailing x is
        // dropped.
        Type(d, 9, "7.5x");
        Type(d, 1, "Acme Stores");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(seen, (QStringList{"Add Company Info", DefaultCountry, "0.00", "0.00", "0.00",
                                 "Cancel off", "no close box"}));
    EXPECT_EQ(order, (QStringList{"Text1(1)", "Text1(14)", "Text1(15)", "Text1(16)", "Text1(2)",
                                  "Text1(3)"}));
    EXPECT_TRUE(survived);
    EXPECT_FALSE(stayedOpen);
    // The nameless OK is the only attempt that raised a message; the closing attempts gave none.
    EXPECT_EQ(messages.Texts(), QStringList{"You must enter a Company Name."});
    EXPECT_EQ(dialog.UserKeyPressed, 1);
    // Tax rate and markup left at 0.00 are stored as 0.
    EXPECT_EQ(Value("SELECT CompanyName || '/' || Country || '/' || POSalesTaxRate || '/' || "
                    "SalesTaxRate || '/' || SalesMarkup FROM [Company Info]"),
              "Acme Stores/" + DefaultCountry + "/7.5/0/0");
}

TEST_F(EmployeeCompany, ModifyingTheCompanyRefusesABlankNameAndCanBeCancelled) {
    Execute("INSERT INTO [Company Info] (CompanyID, CompanyName, SalesTaxRate) VALUES (1, "
            "'Fixture Stores', 8.25)");
    QStringList seen;
    Run(kCompanyInfo, 1, [&](QWidget* d) {
        seen << d->windowTitle() << Box(d, 11)->text();
        // Box 11 shows 7.50 once it has been left to type into box 1.
        Type(d, 11, "7.5");
        Type(d, 1, "");
        seen << Box(d, 11)->text();
        Press(d, "cmdOK");
        // After the refused OK, focus is back on the name box, Text1(1).
        seen << FocusedName();
        // Cancel discards both edits, so the stored row keeps Fixture Stores and 8.25.
        Press(d, "cmdCancel");
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(seen, (QStringList{"Modify Company Info", "8.25", "7.50", "Text1(1)"}));
    EXPECT_EQ(messages.Texts(), QStringList{"You must enter a Company Name."});
    EXPECT_EQ(Value("SELECT CompanyName || '/' || SalesTaxRate FROM [Company Info]"),
              "Fixture Stores/8.25");
    // When modifying, close() ends the dialog (stayedOpen stays false) with UserKeyPressed 0,
    // unlike adding, where every close was refused.
    RecordDialog& dialog = Run(kCompanyInfo, 1, [&](QWidget* d) { d->close(); });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(dialog.UserKeyPressed, 0);
}

} // namespace
