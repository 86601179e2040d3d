/*
 * Tests the purchasing and deletion rules of clsTable against a fresh test inventory in each test:
 * automatic reordering of low-stock products, purchase order subtotals and new order numbers, and
 * the guards that refuse to delete records. SetUp binds a clsTable to a BareForm and to the
 * inventory's connect string. Each test seeds rows directly through the connection c, calls
 * clsTable, then reads the tables back through c and checks the texts and icons that
 * RecordingMessages caught. TearDown calls db::Connection::ReleaseAll after each test.
 */
#include "BareForm.h"
#include "Inventory.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"
#include "Tables.h"
#include "clsTable.h"

#include <gtest/gtest.h>

namespace {

class Purchasing : public ::testing::Test {
protected:
    // The inventory must exist before Open and Bind can use it. c is the test's own connection,
    // used to seed rows and to check results.
    void SetUp() override {
        inventory = MakeTestInventory();
        c = inventory.Open();
        data.Bind(&form, inventory.connectString);
    }
    // Purchase order 7 of supplier 3, the order and supplier that the AutoOrder tests pass as
    // their first two arguments.
    void AddPurchaseOrder7() {
        c->Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID) VALUES (7, 3)");
    }
    void TearDown() override { db::Connection::ReleaseAll(); }

    QStringList Lines() {
        QStringList lines;
        auto rs = c->Query("SELECT ProductID, UnitsOrdered, Cost, StatusID, TransactionDescription "
                           "FROM [Purchase Order Details] ORDER BY POrderDetailID");
        for (int r = 0; r < rs.RecordCount(); ++r)
            lines << QString("%1x%2@%3 %4 %5")
                         .arg(rs.Row(r)[0].toText(), rs.Row(r)[1].toText(), rs.Row(r)[2].toText(),
                              rs.Row(r)[3].toText(), rs.Row(r)[4].toText());
        return lines;
    }

    TestInventory inventory;
    std::shared_ptr<db::Connection> c;
    BareForm form;
    clsTable data;
    // Collects each message shown during the test with its icon; assertions read Last, Texts and
    // messages.
    RecordingMessages messages;
};

TEST_F(Purchasing, AutoOrderAddsALineForEachLowStockProductOfTheSupplier) {
    AddPurchaseOrder7();
    c->Execute(
        "INSERT INTO Products (ProductID, SupplierID, UnitsInStock, UnitsOnOrder, ReorderLevel, "
        "UnitsToReorder, Cost, Discontinued) VALUES "
        "(1, 3, 2, 1, 5, 10, 2.5, 0)," // 3 below 5: low
        "(2, 3, 2, 4, 5, 10, 1, 0),"   // 6: not low
        "(3, 3, 0, 0, 0, 0, NULL, 0)," // nothing at all: low, no quantity, no cost
        "(4, 3, 0, 0, 3, 7, 4, -1),"   // low but discontinued
        "(5, 9, 0, 0, 3, 7, 4, 0)");   // another supplier
    // Product 1 has 2 in stock plus 1 on order, which is 3 and below its reorder level of 5. So it
    // is ordered at its UnitsToReorder of 10 and its cost of 2.5. Product 2 reaches 6, product 3
    // has no reorder figures, product 4 is discontinued and product 5 belongs to supplier 9, so
    // none of them is ordered.
    EXPECT_TRUE(data.AutoOrder("7", "3", false, "6", false));
    EXPECT_EQ(Lines(), QStringList{"1x10@2.5 2 Auto Order"});
    EXPECT_EQ(messages.Last(), "Auto Purchase Order added 1 items to the POrderID # 7.");

    // Product 1 is no longer low; the unassigned and discontinued ones come in when asked.
    EXPECT_TRUE(data.AutoOrder("7", "3", true, "6", true));
    // Product 3 has no UnitsToReorder, so it takes the fourth argument, 6, as its quantity and 0
    // as its cost. Product 4 comes in at its own 7 units at 4.
    EXPECT_EQ(Lines(),
              (QStringList{"1x10@2.5 2 Auto Order", "3x6@0 2 Auto Order", "4x7@4 2 Auto Order"}));
    // Ordering raises the product's UnitsOnOrder by the ordered units: 0 + 6 = 6.
    EXPECT_EQ(c->Query("SELECT UnitsOnOrder FROM Products WHERE ProductID = 3").Text(0), "6");

    // Supplier "0" has nothing low to order, so the call returns false and warns with the
    // exclamation icon.
    EXPECT_FALSE(data.AutoOrder("7", "0", false, "6", false));
    EXPECT_EQ(messages.Last(), "There are no low-stock items for the given criteria to order from "
                               "SupplierID # .");
    EXPECT_EQ(messages.messages.back().icon, korv::MessageIcon::Exclamation);
}

// The trigger aborts only product 2's insert. Its error is shown, and the summary counts only
// product 1's line.
TEST_F(Purchasing, AutoOrderCountsOnlyTheLinesReallyAdded) {
    AddPurchaseOrder7();
    c->Execute("INSERT INTO Products (ProductID, SupplierID, UnitsInStock, UnitsOnOrder, "
               "ReorderLevel, UnitsToReorder, Cost) VALUES (1, 3, 0, 0, 5, 10, 1), "
               "(2, 3, 0, 0, 5, 10, 1)");
    c->ExecuteScript("CREATE TRIGGER fail AFTER INSERT ON [Purchase Order Details] "
                     "WHEN new.ProductID = 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_TRUE(data.AutoOrder("7", "3", false, "0", false));
    EXPECT_EQ(messages.Texts(),
              (QStringList{"Error: disk full.",
                           "Auto Purchase Order added 1 items to the POrderID # 7."}));
    // The failed line leaves product 2's UnitsOnOrder at 0, so on-order counts move only for lines
    // that were written.
    EXPECT_EQ(c->Query("SELECT UnitsOnOrder FROM Products WHERE ProductID = 2").Text(0), "0");
}

// A line's cost is the product's own cost, every place it has, so a cost below a cent is never
// ordered at 0.00 and the order adds up as its lines print: 6 x 12.7333 = 76.40, 1000 x 0.0933
// = 93.30, 4 x 0.125 = 0.50, 1000 x 0.0049 = 4.90.
TEST_F(Purchasing, AutoOrderTakesTheProductsCostWhole) {
    AddPurchaseOrder7();
    c->Execute("INSERT INTO Products (ProductID, SupplierID, UnitsInStock, UnitsOnOrder, "
               "ReorderLevel, UnitsToReorder, Cost) VALUES (1, 3, 0, 0, 5, 6, 12.7333), "
               "(2, 3, 0, 0, 5, 1000, 0.0933), (3, 3, 0, 0, 5, 4, 0.125), "
               "(4, 3, 0, 0, 5, 1000, 0.0049)");
    EXPECT_TRUE(data.AutoOrder("7", "3", false, "0", false));
    EXPECT_EQ(Lines(), (QStringList{"1x6@12.7333 2 Auto Order", "2x1000@0.0933 2 Auto Order",
                                    "3x4@0.125 2 Auto Order", "4x1000@0.0049 2 Auto Order"}));
    QString sub;
    ASSERT_TRUE(data.GetPOSubTotal("7", sub));
    // Summed to the cent: 76.40 + 93.30 + 0.50 + 4.90 = 175.10, returned as "175.1".
    EXPECT_EQ(sub, QString("175.1"));
}

TEST_F(Purchasing, SubTotalOfAPurchaseOrder) {
    c->Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID) VALUES (7), (8)");
    // Order 7 comes to 3 x 2.5 + 2 x 10 = 27.5; order 8 has no lines.
    c->Execute("INSERT INTO [Purchase Order Details] (PurchaseOrderID, UnitsOrdered, Cost) "
               "VALUES (7, 3, 2.5), (7, 2, 10)");
    QString sub;
    ASSERT_TRUE(data.GetPOSubTotal("7", sub));
    EXPECT_EQ(sub, "27.5");
    ASSERT_TRUE(data.GetPOSubTotal("8", sub));
    // An order with no lines gives "0.00 " with its trailing space, not the plain number form of a
    // sum.
    EXPECT_EQ(sub, "0.00 ");

    // Each line counts as it shows, to the cent (halves away from zero, a negative one too),
    // and a sum beyond the money range is refused.
    c->Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID) VALUES (9), (10)");
    // Order 9's lines round as 0.145 to 0.15, 0.005 to 0.01, and -3 x 0.145 = -0.435 to -0.44,
    // giving 0.15 + 0.01 - 0.44 = -0.28. Order 10 comes to 2 x 5e14 = 1e15.
    c->Execute("INSERT INTO [Purchase Order Details] (PurchaseOrderID, UnitsOrdered, Cost) "
               "VALUES (9, 1, 0.145), (9, 1, 0.005), (9, -3, 0.145), (10, 2, 500000000000000)");
    ASSERT_TRUE(data.GetPOSubTotal("9", sub));
    EXPECT_EQ(sub, "-0.28");
    // A refused sum returns false and shows exactly one error message.
    EXPECT_FALSE(data.GetPOSubTotal("10", sub));
    EXPECT_EQ(messages.Texts(),
              QStringList{"Error: The total would be beyond the largest amount of money."});

    QString id;
    // The text holds single quotes, yet the order is added. It gets 3000 even though orders 7 to
    // 10 already exist.
    ASSERT_TRUE(data.AddPurchaseOrder("3", "7.5", "Spring 'restock'", "", id));
    EXPECT_EQ(id, "3000"); // purchase orders number from 3000 on
}

// A record that nothing refers to may be deleted. Once a row that refers to it is inserted,
// CanDelete refuses it: silently when the last argument is true, with an exclamation box when it
// is false.
TEST_F(Purchasing, DeleteGuardsRefuseRecordsOthersReferTo) {
    const struct {
        int table;
        const char* key;
        // An empty dependant means only the first ask is made for that table.
        const char* dependant; // inserted before the second ask
        const char* refusal;   // "" when the record may go even with the dependant
    } cases[] = {
        {kProductCategories, "1", "INSERT INTO Products (CategoryID) VALUES (1)", "dependencies"},
        {kEmployees, "1", "INSERT INTO [Purchase Orders] (EmployeeID) VALUES (1)", "dependencies"},
        {kEmployees, "2", "INSERT INTO [Sales Orders] (EmployeeID) VALUES (2)", "dependencies"},
        {kProducts, "1", "INSERT INTO [Purchase Order Details] (ProductID) VALUES (1)",
         "dependencies"},
        {kProducts, "2", "INSERT INTO [Sales Order Details] (ProductID) VALUES (2)",
         "dependencies"},
        {kPurchaseOrders, "1", "INSERT INTO [Purchase Order Details] (PurchaseOrderID) VALUES (1)",
         "dependencies"},
        {kShippingMethods, "1", "INSERT INTO [Sales Orders] (ShippingMethodID) VALUES (1)",
         "dependencies"},
        {kSuppliers, "1", "INSERT INTO [Purchase Orders] (SupplierID) VALUES (1)", "dependencies"},
        {kSuppliers, "2", "INSERT INTO Products (SupplierID) VALUES (2)", "dependencies"},
        {kCustomers, "1", "INSERT INTO [Sales Orders] (CustomerID) VALUES (1)", "dependencies"},
        {kSalesOrders, "1", "INSERT INTO [Sales Order Details] (OrderID) VALUES (1)",
         "dependencies"},
        {kSalesOrders, "2", "INSERT INTO Payments (OrderID) VALUES (2)", "dependencies"},
        {kPaymentMethods, "1", "INSERT INTO Payments (PaymentMethodID) VALUES (1)", "dependencies"},
        {kPayments, "1", "", ""},
        {kSalesOrderDetails, "1", "", ""},
        {kPurchaseOrderDetails, "1", "", ""},
    };
    for (const auto& k : cases) {
        const TableInfo& table = Tables[k.table];
        SCOPED_TRACE(table.TableName.toStdString() + " " + k.dependant);
        // Cleared for each case, so Last and the empty check see only this case's messages.
        messages.messages.clear();
        EXPECT_TRUE(data.CanDelete(table.TableName, table.FieldNames[0], k.key, false));
        if (*k.dependant == 0)
            continue;
        c->Execute(k.dependant);
        // With the last argument true the refusal shows nothing, which the next check confirms.
        EXPECT_FALSE(data.CanDelete(table.TableName, table.FieldNames[0], k.key, true));
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_FALSE(data.CanDelete(table.TableName, table.FieldNames[0], k.key, false));
        EXPECT_EQ(messages.Last(), "You cannot delete this record: It has dependencies.");
        EXPECT_EQ(messages.messages.back().icon, korv::MessageIcon::Exclamation);
    }
}

// Company info, stock history and walk-in customer 2999 are refused with their own message, even
// with nothing referring to them. With the last argument true they are refused silently.
TEST_F(Purchasing, SomeRecordsAreNeverDeletedAndTheKeyMayComeFromTheForm) {
    const struct {
        int table;
        const char* key;
        const char* message;
    } cases[] = {
        {kCompanyInfo, "1", "You cannot delete Company Info record."},
        {kStock, "1",
         "You cannot delete Stock History record - Use 'Reconcile Stock' for any adjustments."},
        {kCustomers, "2999", "This is a Walk-in customer record. It cannot be deleted."},
    };
    for (const auto& k : cases) {
        const TableInfo& table = Tables[k.table];
        SCOPED_TRACE(table.TableName.toStdString());
        EXPECT_FALSE(data.CanDelete(table.TableName, table.FieldNames[0], k.key, false));
        EXPECT_EQ(messages.Last(), k.message);
        messages.messages.clear();
        EXPECT_FALSE(data.CanDelete(table.TableName, table.FieldNames[0], k.key, true));
        EXPECT_TRUE(messages.messages.empty());
    }
    c->Execute("INSERT INTO [Purchase Orders] (EmployeeID) VALUES (4)");
    // With an empty key, CanDelete takes the key from Text1(0) of the form. Here that is employee
    // 4, who has a purchase order.
    form.SetText1(0, "4");
    EXPECT_FALSE(data.CanDelete("Employees", "EmployeeID", "", true));
    EXPECT_TRUE(data.CanDeleteBasic("Products", "ProductID", "1", true));
    c->Execute("INSERT INTO [Sales Order Details] (ProductID) VALUES (1)");
    // CanDeleteBasic still allows product 1 with a sales order detail referring to it, while
    // CanDelete refuses it.
    EXPECT_TRUE(data.CanDeleteBasic("Products", "ProductID", "1", true));
    EXPECT_FALSE(data.CanDelete("Products", "ProductID", "1", true));

    // A field that is not the table's key is reported as an error even when the last argument is
    // true.
    EXPECT_FALSE(data.CanDelete("Products", "CategoryID", "1", true));
    EXPECT_EQ(messages.Last(), "Error: 'CategoryID' is not the key of Products.");
}

} // namespace
