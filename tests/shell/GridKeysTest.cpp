// Every list of records taken with the keyboard alone: the arrows move the current row and
// choose it, Space or Return chooses the current row as a click on it does, and the chosen
// row is the one a screen reader reads as selected.
#include "FlexGrid.h"
#include "PaymentDialogs.h"
#include "SearchDialogs.h"
#include "ShellTestSupport.h"

#include <QTest>

namespace {

class KeyboardLists : public ShellTest {
protected:
    // The products, purchase orders and their lines, and order 10 of customer 5 with payments 31
    // and 32 are inserted before Start(), so that the shell loads with them; each list therefore
    // has at least two data rows.
    void SetUp() override {
        ShellTest::SetUp();
        RegisterSearchDialog();
        RegisterPaymentDialogs();
        Execute("INSERT INTO Products (ProductID, ProductName) VALUES (1, 'Lamp'), (2, 'Desk'), "
                "(3, 'Shelf')");
        Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderDescription) "
                "VALUES (1, 'Spring'), (2, 'Summer')");
        Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, ProductID, "
                "PurchaseOrderID, StatusID, UnitsOrdered) VALUES (1, 2, 1, 2, 5), "
                "(2, 3, 1, 2, 6), (3, 2, 2, 2, 7), (4, 0, 0, 2, 1)");
        Execute("INSERT INTO Customers (CustomerID, FirstName) VALUES (5, 'Ann')");
        Execute("INSERT INTO [Sales Orders] (OrderID, CustomerID) VALUES (10, 5)");
        Execute("INSERT INTO Payments (PaymentID, OrderID, PaidAmount) VALUES (31, 10, 10), "
                "(32, 10, 20)");
        Start();
    }

    using Steps = std::function<void(QWidget& owner, FlexGrid& grid)>;

    // Runs the steps on a grid of the modal dialog the button opens, then closes it.
    void InDialog(const QString& button, const char* closer, Steps steps) {
        // The handler is set before Click because the modal dialog runs inside Click. Clicking the
        // closer ends that dialog, so Click returns; without the closer the test would hang.
        WhenModalShows([steps, closer](QWidget* dialog) {
            steps(*dialog, *Control<FlexGrid>(*dialog, "MSFlexGrid1"));
            QTest::mouseClick(Control<QWidget>(*dialog, closer), Qt::LeftButton);
        });
        Click(button);
    }
    // Every record of the search's table listed, nothing chosen yet.
    static void SearchAll(QWidget& search) {
        // With no criteria entered, Find lists every record, so the results grid has rows but none
        // is chosen yet.
        QTest::mouseClick(Control<QWidget>(search, "cmdFind"), Qt::LeftButton);
    }
    // The purchase order shown in its pane, found through the search.
    void ShowPurchaseOrder(int row) {
        // The row clicked in the results is confirmed with cmdOK, which leaves that purchase order
        // in the pane behind the search.
        InDialog("cmdPOSrch", "cmdOK", [this, row](QWidget& search, FlexGrid& results) {
            SearchAll(search);
            ClickRow(results, row);
        });
    }
    // The key of the result painted as chosen.
    static QString ChosenResult(FlexGrid& grid) {
        // Row 0 is the header, so data rows start at 1. A white foreground in column 1 marks the
        // chosen row. The key in column 0 is returned, or an empty string when no row is painted
        // that way.
        for (int row = 1; row < grid.Rows(); ++row)
            if (grid.CellForeColor(row, 1) == QColor(Qt::white))
                return grid.TextMatrix(row, 0);
        return QString();
    }
};

// Five lists are each driven twice, once choosing with Space and once with Return: ten runs, each
// in a freshly shown grid.
TEST_F(KeyboardLists, EveryListChoosesByKeysAsByAClick) {
    struct List {
        const char* name;
        std::function<void(Steps)> within; // shows the grid and runs the steps on it
        // Reads what the owner shows for the chosen row, so that the key press and the click can
        // be compared.
        std::function<QString(QWidget& owner, FlexGrid& grid)> seen;
        QString firstRow, secondRow; // what is seen once each is chosen
    };
    // Builds a within for a grid of the main window. It chooses the task, runs the optional
    // preparation, and then hands the named grid to the steps.
    const auto mainWindow = [this](const char* task, std::function<void()> then,
                                   const char* gridName) {
        // The task, the preparation and the grid name are captured by value, because the lambda is
        // stored in lists after mainWindow returns.
        return [=, this](Steps steps) {
            ClickTask(task);
            if (then)
                then();
            steps(*window, *Control<FlexGrid>(*window, gridName));
        };
    };
    const auto selectedLine = [](QWidget& owner, FlexGrid&) {
        return Control<QLineEdit>(owner, "txtRecordID")->text();
    };
    const std::vector<List> lists = {
        {"main grid", mainWindow("Purchase Order Details", nullptr, "MSFlexGrid2"),
         [this](QWidget&, FlexGrid&) {
             // Shows the pane's key and the keys of the detail grid. Choosing order 1 reads "1
             // lists 1,2,4", and order 2 reads "2 lists 3,4".
             return Shown("Text1(0)") + " lists " + GridKeys(DetailGrid()).join(',');
         },
         "1 lists 1,2,4", "2 lists 3,4"},
        {"detail grid",
         mainWindow(
             "Product Purchase Orders", [this] { ClickRow(MainGrid(), 2); }, "MSFlexGrid1"),
         selectedLine, "1", "3"},
        {"purchase order lines",
         mainWindow(
             "Purchase Orders", [this] { ShowPurchaseOrder(1); }, "MSFlexGrid1"),
         selectedLine, "1", "2"},
        {"search results",
         [this](Steps steps) {
             // The steps run inside the search dialog, which is then closed with cmdCancel. A
             // Return that confirmed the search would instead hide it before the visibility check.
             ClickTask("Products");
             InDialog("cmdFind", "cmdCancel", [steps](QWidget& search, FlexGrid& results) {
                 SearchAll(search);
                 steps(search, results);
             });
         },
         [](QWidget&, FlexGrid& grid) { return ChosenResult(grid); }, "1", "2"},
        {"payments list",
         [this](Steps steps) {
             ClickTask("Sale Order Details");
             // Order 10 is chosen first so that the payments dialog lists its payments, 31 and 32.
             ClickRow(MainGrid(), 1);
             InDialog("cmdPayments", "cmdOK", steps);
         },
         [](QWidget& owner, FlexGrid&) { return Control<QLineEdit>(owner, "Text1(0)")->text(); },
         "31", "32"},
    };
    for (const List& list : lists)
        for (const Qt::Key choose : {Qt::Key_Space, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(list.name) +
                         (choose == Qt::Key_Space ? ", Space" : ", Return"));
            // Stays false if within never reached the grid, for example when no dialog came. That
            // failure would otherwise pass silently.
            bool ran = false;
            list.within([&](QWidget& owner, FlexGrid& grid) {
                ran = true;
                // The steps need a header and two data rows. A failed ASSERT only leaves this
                // lambda, and the closer still runs.
                ASSERT_GE(grid.Rows(), 3);
                grid.setFocus(Qt::TabFocusReason);
                EXPECT_EQ(grid.Row(), 1);
                // Focus alone makes row 1 current but not chosen. A screen reader must not yet
                // read it as selected.
                EXPECT_EQ(ReadAsSelected(grid), "") << "the current row is not chosen";

                QTest::keyClick(&grid, choose);
                EXPECT_EQ(list.seen(owner, grid), list.firstRow);
                EXPECT_EQ(ReadAsSelected(grid), "1");

                QTest::keyClick(&grid, Qt::Key_Down);
                EXPECT_EQ(grid.Row(), 2);
                EXPECT_EQ(list.seen(owner, grid), list.secondRow);
                EXPECT_EQ(ReadAsSelected(grid), "2");

                // Up both moves and chooses, so the view returns to the first row's.
                QTest::keyClick(&grid, Qt::Key_Up);
                EXPECT_EQ(grid.Row(), 1);
                EXPECT_EQ(list.seen(owner, grid), list.firstRow);

                ClickRow(grid, 2);
                EXPECT_EQ(list.seen(owner, grid), list.secondRow) << "a click chooses the same";
                EXPECT_EQ(ReadAsSelected(grid), "2");
                // Return chooses a row without setting off a default button: the dialog or window
                // that owns the grid is still shown.
                EXPECT_TRUE(owner.isVisible()) << "Return confirms and cancels nothing";
            });
            EXPECT_TRUE(ran);
        }
    // All ten runs together must pass without a message box; any text that was shown is printed.
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(" | "));
}

} // namespace
