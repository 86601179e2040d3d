// The task list and the menus: which view each task sets up, the highlighted label, the
// commands, the shortcut keys and the help button.
#include "ComboList.h"
#include "DialogRegistry.h"
#include "HelpWindow.h"
#include "ShellTestSupport.h"
#include "TestFolder.h"
#include "WindowSystemWaits.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

class TaskList : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Start();
    }
    // The caption of the one highlighted task label; "" when none.
    QString HighlightedTask() {
        QString found;
        // Walks every lblMenu(i) label up to kMenuCount and takes the one whose Window colour is
        // the application's Highlight colour. A second match fails the test but does not stop the
        // loop, so the caption returned is that of the last lit label. Each lit label must also
        // have white text.
        for (int i = 0; i < frmZentra::kMenuCount; ++i) {
            auto* label = Control<QLabel>(*window, QString("lblMenu(%1)").arg(i));
            if (label->palette().color(QPalette::Window) ==
                QApplication::palette().color(QPalette::Highlight)) {
                EXPECT_TRUE(found.isEmpty()) << "two labels highlighted";
                EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
                found = label->text();
            }
        }
        return found;
    }
    // The first top-level widget that is a korv::HelpWindow, or nullptr when none is. It is looked
    // up afresh on each call rather than kept.
    korv::HelpWindow* Help() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* help = qobject_cast<korv::HelpWindow*>(top))
                return help;
        return nullptr;
    }
};

TEST_F(TaskList, EachTaskSetsUpItsView) {
    // One row per task: the caption lblTableName must show, the caption of the detail grid, and
    // controls by objectName that must be visible or hidden after the task is clicked.
    struct View {
        const char* task;
        const char* table;         // "" when the data area stays empty
        const char* detail;        // "" when no detail grid shows
        QStringList shown, hidden; // controls by name
    };
    const std::vector<View> views = {
        {"Product Purchase Orders",
         "Product",
         "Purchase Order Detail",
         {"cmdAdjustStock", "cmdGoTo", "cmdPurchaseOrders"},
         {"cmdDelete", "cmdGridDetail(3)", "cmdReport(0)", "cmdSalesOrders"}},
        {"Purchase Order Details",
         "Purchase Order",
         "Purchase Order Detail",
         {"cmdDelete", "cmdReport(0)"},
         {"cmdAdjustStock", "cmdGridDetail(3)", "cmdPayments"}},
        {"Company Information", "Company Info", "", {}, {"cmdGoTo", "cmdDelete", "MSFlexGrid1"}},
        {"Products", "Product", "", {"cmdAdjustStock", "cmdDelete"}, {"MSFlexGrid1", "framePOS"}},
        {"Customer Sale Orders",
         "Customer",
         "Sales Order Detail",
         {"cmdSalesOrders", "cmdPayments"},
         {"cmdDelete", "cmdGridDetail(3)"}},
        {"Customers", "Customer", "", {"cmdDelete"}, {"MSFlexGrid1", "cmdSalesOrders"}},
        {"Sale Order Details",
         "Sales Order",
         "Sales Order Detail",
         {"cmdDelete", "cmdPayments", "cmdGridDetail(3)"},
         {"cmdSalesOrders"}},
        {"Payments", "Payment", "", {"cmdDelete"}, {"MSFlexGrid1"}},
        {"Stock History", "Stock History", "", {"cmdGoTo"}, {"cmdDelete", "MSFlexGrid1"}},
        {"Point of Sale",
         "Sales Order",
         "Sales Order Detail",
         {"framePOS", "cmdPayments", "cmdGridDetail(3)"},
         {"framePurchOrder", "cmdDelete"}},
        {"Purchase Orders",
         "Purchase Order",
         "Purchase Order Detail",
         {"framePurchOrder", "cmdPOReceived", "cmdReport(0)"},
         {"framePOS", "cmdGridDetail(3)", "cmdPayments"}},
    };
    for (const View& view : views) {
        // One loop checks all eleven views, so the trace names the task behind each failure.
        SCOPED_TRACE(view.task);
        ClickTask(view.task);
        EXPECT_EQ(HighlightedTask(), view.task);
        EXPECT_TRUE(Visible("frameData"));
        EXPECT_EQ(Shown("lblTableName"), view.table);
        // An empty detail string means MSFlexGrid1 must be hidden. A non-empty one means the grid
        // shows and lblGridName carries that caption.
        EXPECT_EQ(Visible("MSFlexGrid1"), *view.detail != 0);
        if (*view.detail) {
            EXPECT_EQ(Shown("lblGridName"), view.detail);
        }
        for (const QString& name : view.shown)
            EXPECT_TRUE(Visible(name)) << qPrintable(name);
        for (const QString& name : view.hidden)
            EXPECT_FALSE(Visible(name)) << qPrintable(name);
    }
    // Each pair gives the expected enabled state of cmdAdd, then cmdFind. Company Information
    // disables both and Suppliers enables both. cmdEdit is disabled for all four.
    const std::vector<std::pair<const char*, std::array<bool, 2>>> addFind = {
        {"Company Information", {false, false}},
        {"Payments", {false, true}},
        {"Stock History", {false, true}},
        {"Suppliers", {true, true}}};
    for (const auto& [task, enabled] : addFind) {
        SCOPED_TRACE(task);
        ClickTask(task);
        EXPECT_EQ(Enabled("cmdAdd"), enabled[0]);
        EXPECT_EQ(Enabled("cmdFind"), enabled[1]);
        EXPECT_FALSE(Enabled("cmdEdit"));
    }
}

TEST_F(TaskList, ThePanesStartEmpty) {
    // Two shipping methods go in before Point of Sale opens, so its list has entries. Item 1 must
    // read as id, dash, name.
    inventory.Open()->Execute(
        "INSERT INTO [Shipping Methods] (ShippingMethod) VALUES ('Post'), ('Van')");
    ClickTask("Point of Sale");
    // Every total label shows "0.00 " with a trailing space, while the tax rate box shows "0.00"
    // without one.
    for (const char* figure :
         {"lblSubTotal", "lblFreight", "lblSalesTax", "lblTotal", "lblPayments", "lblBalance"})
        EXPECT_EQ(Shown(figure), "0.00 ") << figure;
    EXPECT_EQ(Shown("txtSalesTaxRate"), "0.00");
    EXPECT_EQ(Control<ComboList>(*window, "Combo1(16)")->ItemText(1), "2 - Van");
    // The detail grid holds only its header row, so Rows() is 1. The header's captions tell which
    // pane's columns are loaded, here the sales order detail ones.
    EXPECT_EQ(RowTexts(DetailGrid(), 0).mid(0, 2),
              (QStringList{"Order Detail ID", "Sale Order ID"}));
    EXPECT_EQ(DetailGrid().Rows(), 1);
    ClickTask("Purchase Orders");
    EXPECT_EQ(Shown("lblPOBalance"), "0.00 ");
    EXPECT_EQ(RowTexts(DetailGrid(), 0).at(0), "PO Detail ID");
}

// A pane covers the main grid, which still holds the rows of the view before: Tab and
// Shift+Tab reach only what shows and come round to where they started.
TEST_F(TaskList, TabInThePanesReachesOnlyWhatShows) {
    // Two products give the main grid rows to keep behind each pane; these hidden rows are what
    // Tab must not reach.
    Execute("INSERT INTO Products (ProductName) VALUES ('Lamp'), ('Chair')");
    for (const char* pane : {"Point of Sale", "Purchase Orders"}) {
        SCOPED_TRACE(pane);
        // Products is clicked before each pane, so the main grid is filled anew in every round.
        ClickTask("Products");
        ASSERT_GT(MainGrid().Rows(), 1);
        ClickTask(pane);
        QWidget* help = Control<QWidget>(*window, "cmdHelp");
        // Each direction starts with the focus on cmdHelp and takes at most 100 steps. round ends
        // the walk as soon as the focus is back on Help.
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            help->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), help);
            QStringList hidden;
            bool round = false;
            for (int i = 0; i < 100 && !round; ++i) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QWidget* at = QApplication::focusWidget();
                ASSERT_NE(at, nullptr);
                // A focused widget that is not visible is collected by objectName, so a failure
                // lists every one reached.
                if (!at->isVisible())
                    hidden << at->objectName();
                round = at == help;
            }
            EXPECT_TRUE(round) << "the focus never came back to Help";
            EXPECT_TRUE(hidden.isEmpty()) << qPrintable(hidden.join(", "));
        }
    }
    ClickTask("Products");
    EXPECT_TRUE(MainGrid().isVisible()) << "the grid shows again when the pane goes";
}

TEST_F(TaskList, MenuKeysLeadToTheirTasks) {
    // Ctrl with F1 to F7 leads to the seven order and stock tasks, Shift with F1 to F9 to the nine
    // table tasks. key() and keyboardModifiers() split each combination for Press.
    const std::vector<std::pair<QKeyCombination, const char*>> keys = {
        {Qt::CTRL | Qt::Key_F1, "Point of Sale"},
        {Qt::CTRL | Qt::Key_F2, "Customer Sale Orders"},
        {Qt::CTRL | Qt::Key_F3, "Sale Order Details"},
        {Qt::CTRL | Qt::Key_F4, "Purchase Orders"},
        {Qt::CTRL | Qt::Key_F5, "Product Purchase Orders"},
        {Qt::CTRL | Qt::Key_F6, "Purchase Order Details"},
        {Qt::CTRL | Qt::Key_F7, "Stock History"},
        {Qt::SHIFT | Qt::Key_F1, "Company Information"},
        {Qt::SHIFT | Qt::Key_F2, "Employees"},
        {Qt::SHIFT | Qt::Key_F3, "Product Categories"},
        {Qt::SHIFT | Qt::Key_F4, "Products"},
        {Qt::SHIFT | Qt::Key_F5, "Shipping Methods"},
        {Qt::SHIFT | Qt::Key_F6, "Suppliers"},
        {Qt::SHIFT | Qt::Key_F7, "Customers"},
        {Qt::SHIFT | Qt::Key_F8, "Payments"},
        {Qt::SHIFT | Qt::Key_F9, "Payment Methods"},
    };
    for (const auto& [key, task] : keys) {
        SCOPED_TRACE(task);
        Press(key.key(), key.keyboardModifiers());
        EXPECT_EQ(HighlightedTask(), task);
    }
    // The last key, Shift+F9, leaves Payment Methods shown, whose table caption is "Payment
    // Method".
    EXPECT_EQ(Shown("lblTableName"), "Payment Method");
}

TEST_F(TaskList, CommandsEmptyTheDataAreaAndOpenTheirDialogs) {
    // Suppliers is clicked first, so the single load of the fake that Ctrl+F8 opens must carry
    // that table's number, 7.
    FakeRecordDialog& reconcile = RegisterFake("frmAdjustStock1", false);
    ClickTask("Suppliers");
    Press(Qt::Key_F8, Qt::ControlModifier);
    ASSERT_EQ(reconcile.loads.size(), 1u);
    EXPECT_EQ(reconcile.loads[0].curTable, 7) << "the table shown last";
    EXPECT_EQ(HighlightedTask(), "Reconcile Stock Level");
    // The command highlights its own label and hides frameData, unlike a table task.
    EXPECT_FALSE(Visible("frameData"));

    FakeRecordDialog& textImport = RegisterFake("frmImport", false);
    FakeRecordDialog& basicImport = RegisterFake("frmImportDB", false);
    // Ctrl+T and then Ctrl+R: the text import fake ends hidden, the basic import fake ends
    // rejected, and the highlight follows the later command.
    Press(Qt::Key_T, Qt::ControlModifier);
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(textImport.isHidden());
    EXPECT_EQ(basicImport.result(), QDialog::Rejected);
    EXPECT_EQ(HighlightedTask(), "Import Basic Inventory");

    // Ctrl+B and Ctrl+U each ask the file dialog fake for a path, so files records two titles in
    // that order. The first request's filter name keeps its trailing space.
    Press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(HighlightedTask(), "Backup Inventory");
    Press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(files.Titles(), (QStringList{"Save Inventory As...", "Open Backup Inventory..."}));
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[0].filterName, "Inventory Backup files ");
    EXPECT_FALSE(Visible("frameData"));
}

TEST_F(TaskList, AutoPurchaseOrderKeyLeavesTheViewAsItWas) {
    // With waitsForTest set, the fake is still shown once Press returns, so the test can look at
    // it and hides it itself.
    auto& dialog = RegisterFake("frmAutoOrder");
    dialog.waitsForTest = true;
    ClickTask("Products");
    // Ctrl+F9 opens the dialog but leaves Products highlighted and frameData shown. Clicking the
    // Auto Purchase Order label instead highlights that label and hides frameData.
    Press(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isModal()) << "the main window takes no input meanwhile";
    EXPECT_EQ(HighlightedTask(), "Products");
    EXPECT_TRUE(Visible("frameData"));
    dialog.hide();

    ClickTask("Auto Purchase Order");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(HighlightedTask(), "Auto Purchase Order");
    EXPECT_FALSE(Visible("frameData"));
    dialog.hide();
}

TEST_F(TaskList, HelpOpensAtTheLastTask) {
    // Each task pairs with the anchor Help must show after cmdHelp is clicked. The frmAdjustStock1
    // fake is registered so that Reconcile Stock Level opens it and not a real dialog.
    const std::vector<std::pair<const char*, const char*>> topics = {
        {"Products", "products"},
        {"Reset Sales", "reset-sales-command"},
        {"Backup Inventory", "backup-inventory"},
        {"Reconcile Stock Level", "reconcile-stock-level-popup"},
        {"Point of Sale", "point-of-sale"},
    };
    RegisterFake("frmAdjustStock1", false);
    for (const auto& [task, anchor] : topics) {
        SCOPED_TRACE(task);
        ClickTask(task);
        QTest::mouseClick(Control<QWidget>(*window, "cmdHelp"), Qt::LeftButton);
        ASSERT_NE(Help(), nullptr);
        EXPECT_TRUE(Help()->isVisible());
        EXPECT_EQ(Help()->CurrentAnchor(), anchor);
    }
    // Plain F1 opens index.html with no anchor, whatever task was last. The test then closes Help
    // itself.
    Press(Qt::Key_F1);
    EXPECT_EQ(Help()->CurrentPage(), "index.html");
    EXPECT_EQ(Help()->CurrentAnchor(), "");
    Help()->close();
}

// Help opened from a dialog stands over it, not shut out by it: the keyboard is in the page,
// Tab reaches Close, and Esc closes it and gives the keyboard back to the dialog. The keys come
// as the window system sends them, so that a window the dialog blocks would get none.
TEST_F(TaskList, HelpFromADialogIsReadAndClosedWithTheKeyboard) {
    // helped is set only at the very end of the callback. A callback that never ran, or that
    // stopped at a failing ASSERT, leaves it false, and the check after ClickTask fails.
    bool helped = false;
    // The callback runs once the Set Default Employee picker shows modally, so every step inside
    // it happens before ClickTask returns.
    WhenModalShows([&](QWidget* picker) {
        QTest::mouseClick(picker->findChild<QToolButton*>("cmdHelp"), Qt::LeftButton);
        korv::HelpWindow* help = Help();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->CurrentAnchor(), "set-default-employee-popup");
        EXPECT_TRUE(BecomesActive(help));
        EXPECT_TRUE(help->isAncestorOf(QApplication::focusWidget()));
        QString reached;
        // Tab goes to the help window's QWindow at most five times, stopping once the focused
        // widget is a push button labelled Close. One Backtab from there must land on helpText.
        for (int i = 0; i < 5 && reached != "Close"; ++i) {
            QTest::keyClick(help->windowHandle(), Qt::Key_Tab);
            const auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            reached = button ? button->text() : QString();
        }
        EXPECT_EQ(reached, "Close");
        QTest::keyClick(help->windowHandle(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "helpText");
        // Esc must hide Help and make the picker active again. The picker is then rejected, so
        // ClickTask can return.
        QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(help->isVisible());
        EXPECT_TRUE(BecomesActive(picker));
        helped = true;
        static_cast<QDialog*>(picker)->reject();
    });
    ClickTask("Set Default Employee");
    EXPECT_TRUE(helped);
}

TEST_F(TaskList, ReportsAboutAndExitAreOnTheMenus) {
    FakeRecordDialog& about = RegisterFake("frmAbout", false);
    QString shown;
    // The callback only records which modal showed and closes it. No report is made, so no message
    // may have been shown either.
    WhenModalShows([&](QWidget* dialog) {
        shown = dialog->objectName();
        dialog->close(); // as its close box: no report
    });
    // Menu and item texts are matched as written, two leading spaces and the & marks included.
    ChooseMenu("Re&ports", "  &Invoice");
    EXPECT_EQ(shown, "frmReport");
    EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Texts().join('\n'));
    ChooseMenu("&Help", "  &About Korvane Pro");
    EXPECT_EQ(about.result(), QDialog::Rejected);
    ChooseMenu("&File", "  E&xit");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TaskList, ANewInventoryReloadsTheWindowOnIt) {
    // The file dialog fake answers with a path in a test folder, and EnterCompany fills in the
    // company dialog that shows for the new inventory.
    const QString made = TestFolder("new-inventory") + "/second";
    files.answers = {made};
    WhenModalShows(EnterCompany);
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(files.Titles(), QStringList{"Save New Inventory As..."});
    // The loading message and the lblDefaultDB caption both add ".tov02a" to the path given. The
    // caption puts 39 spaces between " Inventory" and the path.
    EXPECT_EQ(messages.Texts().first(), "Loading the Inventory " + made + ".tov02a...");
    EXPECT_EQ(Shown("lblDefaultDB"), " Inventory" + QString(39, ' ') + made + ".tov02a");
    EXPECT_EQ(HighlightedTask(), "Company Information");
    // The reloaded window lands on Company Information with one data row under the header, its
    // second cell holding the company name.
    ASSERT_EQ(MainGrid().Rows(), 2);
    EXPECT_EQ(MainGrid().TextMatrix(1, 1), "Acme Stores");
}

} // namespace
