// The views of the data area: tables in the main grid with their captions and cell formats,
// the detail grid following the selected record, and the selection of rows.
#include "DialogRegistry.h"
#include "ShellTestSupport.h"
#include "TextBox.h"

#include <QLabel>
#include <QTest>

namespace {

class GridViews : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto c = inventory.Open();
        // The inserts share one transaction, which is committed before Start so that the shell
        // reads every row.
        db::Transaction t(*c);
        // Product n costs FromUnits(n × 12500) and sells at FromWhole(n × 2), with n × 10 in
        // stock. Product 2 therefore shows 2.50 and 4.00 below.
        for (int id = 1; id <= 6; ++id)
            c->Execute(
                "INSERT INTO Products (ProductID, ProductName, Cost, UnitPrice, UnitsInStock) "
                "VALUES (?, ?, ?, ?, ?)",
                {id, QString("Item %1").arg(id), korv::Money::FromUnits(id * 12500),
                 korv::Money::FromWhole(id * 2), id * 10});
        c->Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderDescription, "
                   "OrderDate) VALUES (1, 'Spring', '2026-03-05 00:00:00'), (2, 'Summer', NULL)");
        c->Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, ProductID, "
                   "PurchaseOrderID, StatusID, UnitsOrdered) VALUES (1, 2, 1, 2, 5), "
                   "(2, 3, 1, 3, 6), (3, 2, 2, 4, 7), (4, 0, 0, 2, 1), (5, 5, 2, 2, 9)");
        c->Execute("INSERT INTO Customers (CustomerID, FirstName) VALUES (5, 'Ann')");
        // Order 12's customer 2999 has no Customers row, and order 13 belongs to customer 0. Only
        // order 10 has a date, which shows as "05-Mar-26 02:15 PM".
        c->Execute(
            "INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate) VALUES "
            "(10, 5, '2026-03-05 14:15:00'), (11, 5, NULL), (12, 2999, NULL), (13, 0, NULL)");
        // Orders 10, 11 and 12 have a line each; order 13 has none, which disables the return
        // button.
        c->Execute(
            "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity) "
            "VALUES (1, 10, 1, 1), (2, 11, 2, 2), (3, 12, 3, 3)");
        c->Execute(
            "INSERT INTO Stock (StockID, SourceTypeID, ProductID, Units) VALUES (1, 4, 1, -2)");
        t.Commit();
        Start();
    }

    void DoubleClickRow(FlexGrid& grid, int row) {
        // Grid row 0 is the header, while model rows start at the first data row, so grid row n is
        // model row n - 1.
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, 1));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Starts at row 1 to leave out the header.
    QStringList Column(const GridControl& grid, int col) {
        QStringList texts;
        for (int row = 1; row < grid.Rows(); ++row)
            texts << grid.TextMatrix(row, col);
        return texts;
    }
    // Column 2 is sampled; a row counts as highlighted only when its back colour is the palette's
    // Highlight and its text is white.
    bool Highlighted(const GridControl& grid, int row) {
        return grid.CellBackColor(row, 2) == QApplication::palette().color(QPalette::Highlight) &&
               grid.CellForeColor(row, 2) == QColor(Qt::white);
    }
};

TEST_F(GridViews, EveryTableShowsWithItsCaptionsAndFormats) {
    struct View {
        const char* task;
        const char* tableName;
        QStringList header; // the first columns
        QStringList firstRow;
    };
    const std::vector<View> views = {
        {"Products", "Product", {"Product ID", "Product Name", "Description"}, {"1", "Item 1", ""}},
        {"Purchase Order Details",
         "Purchase Order",
         {"POrder ID", "Order Number", "Description"},
         {"1", "", "Spring"}},
        {"Sale Order Details",
         "Sales Order",
         {"Sale Order ID", "Customer ID", "Employee ID", "Order Date"},
         {"10", "5", "", "05-Mar-26 02:15 PM"}},
        {"Customers", "Customer", {"Customer ID", "Company Name", "First Name"}, {"5", "", "Ann"}},
        {"Stock History",
         "Stock History",
         {"Stock ID", "Source Type", "Product ID"},
         {"1", "Sold", "1"}},
        {"Company Information",
         "Company Info",
         {"Company ID", "Company Name"},
         {"1", "Fixture Stores"}},
        {"Employees", "Employee", {"Employee ID", "First Name"}, {}},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.task);
        ClickTask(view.task);
        EXPECT_EQ(Shown("lblTableName"), view.tableName);
        // Only the first columns named in the view are compared, so that columns added later do
        // not matter.
        EXPECT_EQ(RowTexts(MainGrid(), 0).mid(0, view.header.size()), view.header);
        if (view.firstRow.isEmpty()) {
            // Employees has no records, so only the header row is left.
            EXPECT_EQ(MainGrid().Rows(), 1);
        } else {
            EXPECT_EQ(RowTexts(MainGrid(), 1).mid(0, view.firstRow.size()), view.firstRow);
        }
    }
    ClickTask("Products");
    EXPECT_EQ(MainGrid().TextMatrix(0, 6), "Cost ($)");
    // Row 2 is product 2: a cost of FromUnits(25000) is shown as "2.50", and a unit price of
    // FromWhole(4) in column 8 as "4.00".
    EXPECT_EQ(MainGrid().TextMatrix(2, 6), "2.50");
    EXPECT_EQ(MainGrid().TextMatrix(2, 8), "4.00");
}

TEST_F(GridViews, SelectingARowHighlightsItAndListsItsLines) {
    ClickTask("Purchase Order Details");
    EXPECT_EQ(Shown("lblGridName"), "Purchase Order Detail");
    // No order chosen yet: only the lines of order 0.
    EXPECT_EQ(Column(DetailGrid(), 0), QStringList{"4"});
    // Row 1 is chosen first so that the next click must clear its highlight.
    ClickRow(MainGrid(), 1);
    ClickRow(MainGrid(), 2);
    EXPECT_FALSE(Highlighted(MainGrid(), 1));
    EXPECT_EQ(MainGrid().CellBackColor(1, 2), QColor(Qt::white));
    EXPECT_TRUE(Highlighted(MainGrid(), 2));
    // The pane shows order 2. No line is chosen yet, so txtRecordID stays empty.
    EXPECT_EQ(Shown("Text1(0)"), "2");
    EXPECT_EQ(Shown("txtRecordID"), "");
    EXPECT_EQ(Column(DetailGrid(), 0), (QStringList{"3", "4", "5"}));
    EXPECT_EQ(Column(DetailGrid(), 2), (QStringList{"<Closed>", "<Open>", "<Open>"}));
    EXPECT_TRUE(Enabled("cmdEdit"));

    ClickRow(DetailGrid(), 3);
    EXPECT_EQ(Shown("txtRecordID"), "5");
    EXPECT_TRUE(Highlighted(DetailGrid(), 3));
    // Choosing the task again starts afresh.
    ClickTask("Purchase Order Details");
    EXPECT_FALSE(Highlighted(MainGrid(), 2));
    EXPECT_EQ(Shown("Text1(0)"), "");
    EXPECT_FALSE(Enabled("cmdEdit"));
}

TEST_F(GridViews, ProductsListTheirPurchaseOrderLines) {
    ClickTask("Product Purchase Orders");
    EXPECT_EQ(Column(DetailGrid(), 0), QStringList{"4"});
    ClickRow(MainGrid(), 2);
    EXPECT_EQ(Column(DetailGrid(), 0), (QStringList{"1", "3", "4"}));
    EXPECT_TRUE(Visible("cmdPurchaseOrders"));
}

TEST_F(GridViews, ACustomerListsTheLinesOfAllItsSaleOrders) {
    ClickTask("Customer Sale Orders");
    // Orders of customer 0 count as everybody's.
    EXPECT_EQ(Column(DetailGrid(), 0), QStringList{});
    ClickRow(MainGrid(), 1); // customer 5
    EXPECT_EQ(Column(DetailGrid(), 0), (QStringList{"1", "2"}));
    EXPECT_TRUE(Visible("cmdSalesOrders"));
    EXPECT_TRUE(Visible("cmdPayments"));
    EXPECT_FALSE(Visible("cmdDelete"));
}

TEST_F(GridViews, TheReturnButtonFollowsTheLinesOfTheSelectedOrder) {
    ClickTask("Sale Order Details");
    EXPECT_FALSE(Enabled("cmdGridDetail(3)"));
    ClickRow(MainGrid(), 1); // order 10, one line
    EXPECT_TRUE(Enabled("cmdGridDetail(3)"));
    ClickRow(MainGrid(), 4); // order 13, no line
    EXPECT_FALSE(Enabled("cmdGridDetail(3)"));
    // With no line to show, the detail grid keeps its header row, captions included.
    EXPECT_EQ(DetailGrid().Rows(), 1);
    EXPECT_EQ(DetailGrid().TextMatrix(0, 1), "Sale Order ID");
}

TEST_F(GridViews, AGridWithOnlyItsHeaderIgnoresClicks) {
    ClickTask("Employees");
    // The point lies in the header row, and no data row exists below it.
    QTest::mouseClick(MainGrid().viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(Shown("Text1(0)"), "");
    EXPECT_FALSE(Enabled("cmdEdit"));
}

TEST_F(GridViews, DoubleClickModifiesExceptInStockHistory) {
    FakeRecordDialog& suppliers = RegisterFake("frmSupplier");
    // The supplier is renamed after the grid was loaded, so "New" in row 1 proves that the grid
    // was reloaded after the dialog.
    inventory.Open()->Execute("INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (7, 'Old')");
    ClickTask("Suppliers");
    ClickRow(MainGrid(), 1);
    inventory.Open()->Execute("UPDATE Suppliers SET SupplierName = 'New' WHERE SupplierID = 7");
    DoubleClickRow(MainGrid(), 1);
    // The double click opens the registered fake dialog exactly once, and both curTable and
    // recordID come through as 7.
    ASSERT_EQ(suppliers.loads.size(), 1u);
    EXPECT_EQ(suppliers.loads[0].curTable, 7);
    EXPECT_EQ(suppliers.loads[0].recordID, 7);
    EXPECT_EQ(MainGrid().TextMatrix(1, 1), "New");

    ClickTask("Stock History");
    ClickRow(MainGrid(), 1);
    // A Stock History row can still be chosen and shown, but it cannot be edited.
    EXPECT_EQ(Shown("Text1(0)"), "1");
    EXPECT_FALSE(Enabled("cmdEdit"));
}

TEST_F(GridViews, AnAddedRecordBecomesTheSelectedLastRow) {
    ClickTask("Employees");
    // The handler is set before cmdAdd is clicked, because the add dialog is modal. Return on
    // cmdOK confirms the new employee.
    WhenModalShows([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Add Employee");
        TypeInto(dialog->findChild<TextBox*>("Text1(1)"), "Ann");
        TypeInto(dialog->findChild<TextBox*>("Text1(2)"), "Baker");
        QTest::keyClick(dialog->findChild<QWidget*>("cmdOK"), Qt::Key_Return);
    });
    QTest::mouseClick(Control<QWidget>(*window, "cmdAdd"), Qt::LeftButton);
    ASSERT_EQ(MainGrid().Rows(), 2);
    // The table was empty, so the new record gets ID 1 and becomes the last row, which is
    // highlighted and shown in the pane.
    EXPECT_EQ(RowTexts(MainGrid(), 1).mid(0, 3), (QStringList{"1", "Ann", "Baker"}));
    EXPECT_TRUE(Highlighted(MainGrid(), 1));
    EXPECT_EQ(Shown("Text1(0)"), "1");
}

} // namespace
