// The commands under the detail grid: which order and line each dialog is given, the refusals
// without a selection, and the refresh after a saved change.
#include "CustomerReturnInputs.h"
#include "OrderDialogFakes.h"
#include "PurchaseOrderLineInputs.h"
#include "PurchaseOrderResults.h"
#include "SaleLineInputs.h"
#include "SaleOrderResults.h"

#include <QTest>

namespace {

// Fixture for the commands under the detail grid. It seeds one customer, two products, sale orders
// 10 and 11 with three sale lines, and purchase orders 1 and 2 with one product-1 line each. All
// rows are inserted in one transaction and committed before the fakes are registered and Start
// opens the window.
class DetailCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto c = inventory.Open();
        // Nothing inserted below is kept unless Commit further down is reached.
        db::Transaction t(*c);
        c->Execute("INSERT INTO Customers (CustomerID, FirstName) VALUES (5, 'Ann')");
        c->Execute("INSERT INTO Products (ProductID, ProductName) VALUES (1, 'Lamp'), (2, 'Mat')");
        c->Execute("INSERT INTO [Sales Orders] (OrderID, CustomerID, PurchaseOrderNumber) VALUES "
                   "(10, 5, 'PO-10'), (11, 5, 'PO-11')");
        // Line 3 belongs to no order, so it shows under every order and customer.
        c->Execute("INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, "
                   "Quantity) VALUES (1, 10, 1, 1), (2, 11, 2, 2), (3, 0, 2, 3)");
        c->Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderDescription) "
                   "VALUES (1, 'Spring'), (2, 'Summer')");
        c->Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, ProductID, "
                   "PurchaseOrderID, StatusID, UnitsOrdered) VALUES (1, 1, 1, 2, 5), "
                   "(2, 1, 2, 2, 6)");
        t.Commit();
        // The sale line fake keeps the default registration, so the onSave hooks set in the tests
        // run. The purchase line fake is registered with false.
        saleLine = &RegisterFakeWith<SaleLineInputs>("frmRecordSales");
        poLine = &RegisterFakeWith<PurchaseOrderLineInputs>("frmPOrderDetail", false);
        RegisterFakeWith<SaleOrderInputs>("frmPayments", false);
        Start();
    }

    FakeDialogWith<SaleLineInputs>* saleLine = nullptr;
    FakeDialogWith<PurchaseOrderLineInputs>* poLine = nullptr; // cancels unless told otherwise
};

// Each case names a task, whether a main row is picked, the button and the exact refusal. With
// mainRow 0 nothing is selected, so the refusal asks for the main record. With mainRow 1 a main
// record is selected but no detail line, so it asks for an entry in the list.
TEST_F(DetailCommands, WithoutASelectionEveryCommandRefuses) {
    const struct {
        const char* task;
        int mainRow; // 0: none selected
        const char* button;
        const char* message;
    } cases[] = {
        {"Sale Order Details", 0, "cmdGridDetail(1)",
         "You must select a Sales Order \r\nbefore adding Sales Order Detail."},
        {"Purchase Order Details", 0, "cmdGridDetail(1)",
         "You must select a Purchase Order \r\nbefore adding Purchase Order Detail."},
        {"Customer Sale Orders", 0, "cmdSalesOrders",
         "You must select a Customer \r\nbefore viewing Sale Order."},
        {"Customer Sale Orders", 0, "cmdPayments",
         "You must select a Customer \r\nbefore viewing Payments."},
        {"Product Purchase Orders", 0, "cmdPurchaseOrders",
         "You must select a Product \r\nbefore viewing Purchase Order."},
        {"Customer Sale Orders", 1, "cmdSalesOrders",
         "You must select an entry in the list \r\nbefore viewing Sale Order."},
        {"Customer Sale Orders", 1, "cmdPayments",
         "You must select an entry in the list \r\nbefore viewing Payments."},
        {"Product Purchase Orders", 1, "cmdPurchaseOrders",
         "You must select an entry in the list \r\nbefore viewing Purchase Order."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.task) + " " + c.button);
        // Cleared per case so that the single-message check sees only this case's refusal.
        messages.messages.clear();
        ClickTask(c.task);
        if (c.mainRow > 0)
            ClickRow(MainGrid(), c.mainRow);
        Click(c.button);
        EXPECT_EQ(messages.Texts(), QStringList{c.message});
        EXPECT_EQ(messages.messages.at(0).icon, korv::MessageIcon::Exclamation);
    }
    // No refusal may reach a line dialog.
    EXPECT_TRUE(saleLine->given.empty());
    EXPECT_TRUE(poLine->given.empty());
}

TEST_F(DetailCommands, ACustomersLineIsDeletedOnItsOwnOrder) {
    ClickTask("Customer Sale Orders");
    ClickRow(MainGrid(), 1);
    ASSERT_EQ(GridKeys(DetailGrid()), (QStringList{"1", "2", "3"}));
    ClickRow(DetailGrid(), 2);
    EXPECT_EQ(Shown("txtRecordID"), "2");
    // Sale lines are not modified in the sale views.
    EXPECT_FALSE(Enabled("cmdGridDetail(0)"));
    EXPECT_TRUE(Enabled("cmdGridDetail(2)"));

    // The hook deletes the row as the dialog would, so the refresh after the save sees it gone.
    saleLine->onSave = [this](auto&) {
        Execute("DELETE FROM [Sales Order Details] WHERE OrderDetailID = 2");
    };
    Click("cmdGridDetail(2)");
    ASSERT_EQ(saleLine->given.size(), 1u);
    const SaleLineInputs& line = saleLine->given[0].members;
    EXPECT_TRUE(line.DeleteRecord);
    EXPECT_FALSE(line.ModifyRecord);
    EXPECT_EQ(line.SalesOrderID, "11");
    EXPECT_EQ(line.PONumber, "PO-11");  // read from the order
    EXPECT_EQ(line.OrderDetailID, "2"); // the selected line, named by the main window
    // The remembered row now holds the next line.
    EXPECT_EQ(GridKeys(DetailGrid()), (QStringList{"1", "3"}));
    EXPECT_EQ(Shown("txtRecordID"), "3");

    // A remembered row beyond the lines left is forgotten.
    saleLine->onSave = [this](auto&) {
        Execute("DELETE FROM [Sales Order Details] WHERE OrderDetailID = 3");
    };
    Click("cmdGridDetail(2)");
    EXPECT_EQ(saleLine->given.back().members.SalesOrderID, ""); // a line of no order
    EXPECT_EQ(GridKeys(DetailGrid()), QStringList{"1"});
    EXPECT_EQ(Shown("txtRecordID"), "");
    EXPECT_FALSE(Enabled("cmdGridDetail(2)"));
}

TEST_F(DetailCommands, ASaleOrdersReturnAndPaymentsTakeTheSelectedOrder) {
    auto& customerReturn = RegisterFakeWith<CustomerReturnInputs>("frmCustReturn", false);
    auto& payments = RegisterFakeWith<SaleOrderInputs>("frmPayments", false);
    ClickTask("Sale Order Details");
    // The return dialog receives order 10's PO number and every key then listed in the detail
    // grid.
    ClickRow(MainGrid(), 1); // order 10
    Click("cmdGridDetail(3)");
    ASSERT_EQ(customerReturn.given.size(), 1u);
    EXPECT_EQ(customerReturn.given[0].members.SalesOrderID, "10");
    EXPECT_EQ(customerReturn.given[0].members.PONumber, "PO-10");
    EXPECT_EQ(customerReturn.given[0].members.OrderDetailIDs, GridKeys(DetailGrid()));

    // Space and Enter on a focused document button click it once each.
    auto* button = Control<QWidget>(*window, "cmdPayments");
    button->setFocus();
    // Space and Return each click the button once while A does nothing, which gives exactly two
    // payment openings.
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_A);
    ASSERT_EQ(payments.given.size(), 2u);
    EXPECT_EQ(payments.given[0].members.SalesOrderID, "10");
    // The criteria must match the text SqlCriteria builds for OrderID equal to 10.
    EXPECT_EQ(payments.given[0].criteria,
              SqlCriteria::Where("OrderID", SqlCriteria::Compare::Equal, 10).Text());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DetailCommands, AProductsLineOpensOnItsPurchaseOrder) {
    auto& purchaseOrder = RegisterFakeWith<PurchaseOrderResults>("frmPOrder");
    ClickTask("Product Purchase Orders");
    ClickRow(MainGrid(), 1); // product 1
    ASSERT_EQ(GridKeys(DetailGrid()), (QStringList{"1", "2"}));
    ClickRow(DetailGrid(), 2);
    EXPECT_TRUE(Enabled("cmdGridDetail(0)"));

    // Cancelled: the grid stays as it was.
    Execute("UPDATE [Purchase Order Details] SET UnitsOrdered = 99 WHERE POrderDetailID = 2");
    Click("cmdGridDetail(0)");
    ASSERT_EQ(poLine->given.size(), 1u);
    const PurchaseOrderLineInputs& line = poLine->given[0].members;
    EXPECT_TRUE(line.ModifyRecord);
    EXPECT_FALSE(line.DeleteRecord);
    EXPECT_FALSE(line.RecordPOReceived);
    EXPECT_EQ(line.PODetailID, "2");
    EXPECT_EQ(line.POrderID, "2");
    EXPECT_EQ(line.POrderDesc, "Summer");
    EXPECT_EQ(line.SupplierID, "");
    // Column 8 is used for the ordered count, and its header is checked first so a moved column
    // fails here rather than in the value check.
    const int ordered = 8;
    ASSERT_EQ(DetailGrid().TextMatrix(0, ordered), "# Ordered");
    EXPECT_EQ(DetailGrid().TextMatrix(2, ordered), "6");

    // The line's order opens on its key; saved, the lines are read again.
    Click("cmdPurchaseOrders");
    ASSERT_EQ(purchaseOrder.given.size(), 1u);
    EXPECT_EQ(purchaseOrder.given[0].curTable, 5);
    EXPECT_EQ(purchaseOrder.given[0].recordID, 2);
    EXPECT_EQ(DetailGrid().TextMatrix(2, ordered), "99");
    EXPECT_EQ(Shown("txtRecordID"), "2");
}

// Adding passes an empty line key and ModifyRecord false, but still names the selected order 1 and
// its description.
TEST_F(DetailCommands, AddingToAPurchaseOrderPassesNoLine) {
    auto& saleOrder = RegisterFakeWith<SaleOrderResults>("frmInvoice");
    ClickTask("Purchase Order Details");
    ClickRow(MainGrid(), 1);
    ClickRow(DetailGrid(), 1);
    Click("cmdGridDetail(1)");
    ASSERT_EQ(poLine->given.size(), 1u);
    EXPECT_EQ(poLine->given[0].members.PODetailID, "");
    EXPECT_FALSE(poLine->given[0].members.ModifyRecord);
    EXPECT_EQ(poLine->given[0].members.POrderID, "1");
    EXPECT_EQ(poLine->given[0].members.POrderDesc, "Spring");

    // A line of no order: the sale order opens without a key.
    ClickTask("Customer Sale Orders");
    ClickRow(MainGrid(), 1);
    ClickRow(DetailGrid(), 3);
    Click("cmdSalesOrders");
    ASSERT_EQ(saleOrder.given.size(), 1u);
    EXPECT_EQ(saleOrder.given[0].curTable, 10);
    EXPECT_EQ(saleOrder.given[0].recordID, 0);
}

} // namespace
