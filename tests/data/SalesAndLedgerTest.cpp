/*
 * Tests clsTable's stock commands (sales, returns, purchase order lines, receipts, postings and
 * reconciliations) and its reads of order totals, heads and company data, all against a seeded
 * test inventory. The fixture inserts four products, sales order 1 and purchase order 7. The tests
 * then drive commands and compare the Products counts, the Stock ledger and the order totals.
 * Ledger and Snapshot turn tables into text that can be compared; Snapshot shows that a refused or
 * failed command left the checked tables unchanged, and triggers raising aborts force failures
 * partway through. The last test runs random commands and checks each product's stock against its
 * ledger sum.
 */
#include "BareForm.h"
#include "Inventory.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"
#include "clsTable.h"

#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

namespace {

class SalesAndLedger : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = MakeTestInventory();
        c = inventory.Open();
        data.Bind(&form, inventory.connectString);
        // Product 1 has a unique serial, stock 10 and 3 on order. Products 2 and 3 share the
        // serial "dup", product 2's UnitsOnOrder is Null, and product 4's serial holds a quote.
        // Sales order 1 has no freight or tax, so its due amount is just the sum of its lines.
        c->Execute("INSERT INTO Products (ProductID, ProductName, SerialNumber, Cost, UnitPrice, "
                   "UnitsInStock, UnitsOnOrder) VALUES (1, 'Disk', 'SN-1', 2.5, 4, 10, 3), "
                   "(2, 'Cable', 'dup', 1, 2, 1, NULL), (3, 'Fan', 'dup', 3, 5, 0, 0), "
                   "(4, 'Tool', 'O''Brien-7', 1, 1, 0, 0)");
        c->Execute(
            "INSERT INTO [Sales Orders] (OrderID, FreightCharge, SalesTaxRate) VALUES (1, 0, 0)");
        c->Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID) VALUES (7)");
    }
    void TearDown() override { db::Connection::ReleaseAll(); }

    // Returns the first column of the first row as an integer, for queries that yield a single
    // value.
    qint64 Count(const QString& sql) { return c->Query(sql).Field(0).toInteger(); }
    qint64 InStock(int product) {
        return Count(
            QString("SELECT UnitsInStock FROM Products WHERE ProductID = %1").arg(product));
    }
    // Every row of the ledger as "source/product/order/line/cost/units".
    QStringList Ledger() {
        QStringList rows;
        auto rs = c->Query("SELECT SourceTypeID, ProductID, OrderID, OrderDetailID, Cost, Units "
                           "FROM Stock ORDER BY StockID");
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList cells;
            for (const auto& v : rs.Row(r))
                cells << v.toText();
            rows << cells.join('/');
        }
        return rows;
    }
    // Joins every cell of five tables into one string, so comparing a snapshot taken before and
    // after a command reveals any row or value it changed. Payments and Purchase Orders are not
    // part of it.
    QString Snapshot() {
        QStringList all;
        for (const char* table : {"Products", "Stock", "[Sales Order Details]", "[Sales Orders]",
                                  "[Purchase Order Details]"}) {
            auto rs = c->Query(QString("SELECT * FROM %1").arg(table));
            for (int r = 0; r < rs.RecordCount(); ++r)
                for (const auto& v : rs.Row(r))
                    all << v.toText();
        }
        return all.join('|');
    }

    TestInventory inventory;
    std::shared_ptr<db::Connection> c;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
};

TEST_F(SalesAndLedger, FindsAProductBySerialOnlyWhenOneHasIt) {
    const struct {
        const char* serial;
        bool found;
        const char* result;
    } cases[] = {{" SN-1 ", true, "1"},
                 {"sn-1", true, "1"},
                 {"dup", false, "Multiple records."},
                 {"none", false, "No records."},
                 {"O'Brien-7", true, "4"},
                 {"' OR ''='", false, "No records."}};
    for (const auto& k : cases) {
        // result is preset so the test sees it overwritten in every case, found or not.
        QString result = "preset";
        EXPECT_EQ(data.FindProductBySerial(k.serial, result), k.found) << k.serial;
        EXPECT_EQ(result, k.result) << k.serial;
    }
}

// The same matching in one read with the figures a count needs; outputs untouched otherwise.
TEST_F(SalesAndLedger, ReadsTheOneProductOfASerialWithItsCountAndName) {
    const struct {
        const char* serial;
        const char* read;
    } cases[] = {{" SN-1 ", "1/10/Disk"}, {"sn-1", "1/10/Disk"}, {"O'Brien-7", "4/0/Tool"},
                 {"dup", "-/-/-"},        {"none", "-/-/-"},     {"' OR ''='", "-/-/-"}};
    for (const auto& k : cases) {
        // Each output starts as "-", so the test can tell set outputs from untouched ones. found
        // must be true exactly when id was set.
        QString id = "-", units = "-", name = "-";
        const bool found = data.GetProductBySerial(k.serial, id, units, name);
        EXPECT_EQ(QStringList({id, units, name}).join('/'), k.read) << k.serial;
        EXPECT_EQ(found, id != "-") << k.serial;
    }
}

TEST_F(SalesAndLedger, SalesMoveTheLineTheStockTheLedgerAndTheTotalsTogether) {
    // Two sales of 3 and 2 units of product 1 on order 1: stock falls from 10 to 5 and both merge
    // into one Sold row of -5 at cost 2.5. The due amount is 5 at the price of 4, so 20.
    ASSERT_TRUE(data.SellProduct("1", "1", "3"));
    ASSERT_TRUE(data.SellProduct("1", "1", "2"));
    EXPECT_EQ(InStock(1), 5);
    EXPECT_EQ(Ledger(), QStringList{"4/1/0/0/2.5/-5"}); // one "Sold" row per product and cost
    EXPECT_EQ(c->Query("SELECT DueAmount FROM [Sales Orders]").Text(0), "20");

    QString units = "x";
    // Adds a line of 4 units of product 2 at cost 1.5, discount 0 and price 2. units receives
    // product 2's new stock, 1 - 4 = -3, and the due amount rises to 28.
    ASSERT_TRUE(data.AddSaleDetail("1", "2", "4", "1.5", "0", "2", units));
    EXPECT_EQ(units, "-3"); // stock may go below zero
    EXPECT_EQ(Ledger(), (QStringList{"4/1/0/0/2.5/-5", "4/2/0/0/1.5/-4"}));

    const qint64 line = Count("SELECT max(OrderDetailID) FROM [Sales Order Details]");
    // A return of 2 of the 4: its own row with the order and the line.
    EXPECT_EQ(data.ReturnSaleUnits({line, 1, 2, 4, 2}), -1);
    EXPECT_EQ(Ledger().last(), QString("3/2/1/%1/1.5/2").arg(line));
    EXPECT_EQ(c->Query("SELECT DueAmount FROM [Sales Orders]").Text(0), "24");

    // Deleting the line's remaining 2 units puts them back: stock goes from -1 to 1, the Sold row
    // from -4 to -2, and the due amount back to 20.
    ASSERT_TRUE(data.DeleteSaleDetail(QString::number(line), "2", "1.5", "2", units));
    EXPECT_EQ(units, "1");
    EXPECT_EQ(Ledger()[1], "4/2/0/0/1.5/-2");
    EXPECT_EQ(c->Query("SELECT DueAmount FROM [Sales Orders]").Text(0), "20");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(SalesAndLedger, AFailureInTheMiddleOfASaleLeavesEveryTableAsItWas) {
    // The trigger aborts every insert into Stock, so each command below fails at its ledger step,
    // after its other writes.
    c->ExecuteScript("CREATE TRIGGER fail AFTER INSERT ON Stock BEGIN "
                     "SELECT RAISE(ABORT, 'injected failure'); END");
    const QString before = Snapshot();
    EXPECT_FALSE(data.SellProduct("1", "1", "3"));
    EXPECT_EQ(messages.Last(), "Error: injected failure.");
    // The counts, sale line and order totals written before the ledger step are all undone.
    EXPECT_EQ(Snapshot(), before);

    QString units = "10";
    EXPECT_FALSE(data.AddSaleDetail("1", "1", "3", "2.5", "0", "4", units));
    // units keeps its value when the command fails.
    EXPECT_EQ(units, "10");
    // A reconciliation from a shown 10 to a counted 7 also needs a ledger row, so it fails the
    // same way.
    EXPECT_FALSE(data.ReconcileStock("1", "10", "7"));
    EXPECT_EQ(Snapshot(), before);

    // Product 99 does not exist, so the sale is refused with a message and nothing is written.
    EXPECT_FALSE(data.SellProduct("1", "99", "1"));
    EXPECT_EQ(messages.Last(), "Error: There is no product with Product ID 99.");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SalesAndLedger, NumbersBeyondTheirColumnsAreRefusedAndNothingIsWritten) {
    const QString before = Snapshot();
    QString units = "10";
    // The quantity must be a 32-bit whole number, so "1e15" is refused. The next call uses the
    // same text as the price and is refused as too large.
    EXPECT_FALSE(data.AddSaleDetail("1", "1", "1e15", "2.5", "0", "4", units));
    EXPECT_EQ(messages.Last(),
              "Error: '1e15' is not a whole number from -2147483648 to 2147483647.");
    EXPECT_FALSE(data.AddSaleDetail("1", "1", "1", "2.5", "0", "1e15", units));
    EXPECT_EQ(messages.Last(), "Error: '1e15' is too large a number.");
    EXPECT_EQ(units, "10");
    EXPECT_EQ(Snapshot(), before);

    // Spreadsheet noise in a cost is read as the tiny number it is.
    ASSERT_TRUE(data.AddSaleDetail("1", "1", "2", "1.1102230246251565E-16", "0", "5e-7", units));
    // Selling 2 takes stock from 10 to 8. The tiny cost and price read back as 0 on both the line
    // and the Sold row.
    EXPECT_EQ(units, "8");
    EXPECT_EQ(Ledger(), QStringList{"4/1/0/0/0/-2"});
    auto line = c->Query("SELECT Quantity, Cost, UnitPrice FROM [Sales Order Details]");
    EXPECT_EQ(line.Text(0) + "|" + line.Text(1) + "|" + line.Text(2), "2|0|0");
}

// A count that a command moves beyond its column's 32 bits is refused with the product and the
// figure named, and the whole command is undone: counts, ledger, line and order totals.
TEST_F(SalesAndLedger, ACountMovedBeyondItsColumnIsRefusedAndTheCommandUndone) {
    const auto receipt = [](qint64 receivedBefore, qint64 now) {
        clsTable::POReceiptValues line;
        line.poDetailID = 70;
        line.productID = 1;
        line.purchaseOrderID = 7;
        line.statusBefore = receivedBefore == 0 ? 2 : 4;
        line.unitsOrdered = 10;
        line.receivedBefore = receivedBefore;
        line.receivedNow = now;
        line.cost = korv::Money::FromDouble(2.5);
        line.statusID = now == 0 ? 2 : 4;
        return line;
    };
    // The one message each case expects, filled in with the figure that would overflow and the
    // value it would reach.
    const QString beyond =
        "Error: The %1 would be %2, which is not a whole number from -2147483648 to 2147483647, "
        "so nothing was written.";
    const QString inStock = "Units in Stock of the product with Product ID 1";
    const QString ledgerRow = "units of the stock ledger row of the product with Product ID 1";
    // Each case sets a state that puts one figure at a 32-bit edge and runs a command that pushes
    // it past. Examples: 2147483647 + 1 = 2147483648, and taking back a receipt of 5 from
    // -2147483646 gives -2147483651. Stock 11 shown as 10 and counted 2147483647 would reach 11 +
    // 2147483637 = 2147483648. From -5, the stock would reach 2147483647, which fits, but the new
    // ledger row's 2147483652 units do not.
    const struct {
        const char* what;
        const char* state; // after a line of 10 ordered on order 7 and a sale line of 3
        std::function<bool()> command;
        QString message;
    } cases[] = {
        {"a receipt onto the largest count", "UPDATE Products SET UnitsInStock = 2147483647",
         [&] { return data.ReceivePOLine(receipt(0, 1)); }, beyond.arg(inStock, "2147483648")},
        {"units received on a line beyond the largest",
         "UPDATE [Purchase Order Details] SET UnitsOrdered = 2147483647, "
         "UnitsReceived = 2147483647, StatusID = 3",
         [&] {
             auto line = receipt(2147483647, 1);
             line.statusBefore = 3;
             line.unitsOrdered = 2147483647;
             return data.ReceivePOLine(line);
         },
         beyond.arg("units received on the purchase order line with PO Detail ID 70",
                    "2147483648")},
        {"a receipt taken back below the smallest count",
         "UPDATE Products SET UnitsInStock = -2147483646; UPDATE [Purchase Order Details] SET "
         "UnitsReceived = 5, StatusID = 4; INSERT INTO Stock (SourceTypeID, ProductID, OrderID, "
         "OrderDetailID, Cost, Units) VALUES (2, 1, 7, 70, 2.5, 5)",
         [&] { return data.UnreceivePOLine(receipt(5, 0)); }, beyond.arg(inStock, "-2147483651")},
        {"a customer return onto the largest count",
         "UPDATE Products SET UnitsInStock = 2147483647",
         [&] {
             return data.ReturnSaleUnits({5, 1, 1, 3, 1}).has_value();
         },
         beyond.arg(inStock, "2147483648")},
        {"a sale below the smallest count", "UPDATE Products SET UnitsInStock = -2147483648",
         [&] { return data.SellProduct("1", "1", "1"); }, beyond.arg(inStock, "-2147483649")},
        {"a reconciliation beyond the largest count", "UPDATE Products SET UnitsInStock = 11",
         [&] { return data.ReconcileStock("1", "10", "2147483647"); },
         beyond.arg(inStock, "2147483648")},
        {"a first reconciliation row beyond the largest", "UPDATE Products SET UnitsInStock = -5",
         [&] { return data.ReconcileStock("1", "-5", "2147483647"); },
         beyond.arg(ledgerRow, "2147483652")},
        {"a sale adding up in its ledger row below the smallest",
         "INSERT INTO Stock (SourceTypeID, ProductID, OrderID, OrderDetailID, Cost, Units) "
         "VALUES (4, 1, 0, 0, 2.5, -2147483648)",
         [&] { return data.SellProduct("1", "1", "1"); }, beyond.arg(ledgerRow, "-2147483649")},
        {"a purchase order line onto the largest units on order",
         "UPDATE Products SET UnitsOnOrder = 2147483647",
         [&] {
             // Adds a line of 1 unit for a product whose UnitsOnOrder is already at the largest
             // value.
             clsTable::POLineValues line;
             line.statusID = 2;
             line.productID = 1;
             line.purchaseOrderID = 7;
             line.unitsOrdered = 1;
             return data.AddPOLine(line);
         },
         beyond.arg("Units on Order of the product with Product ID 1", "2147483648")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        c->ExecuteScript(
            "DELETE FROM Stock; DELETE FROM [Purchase Order Details]; "
            "DELETE FROM [Sales Order Details]; "
            "UPDATE Products SET UnitsInStock = 10, UnitsOnOrder = 3 WHERE ProductID = 1; "
            "INSERT INTO [Purchase Order Details] (POrderDetailID, StatusID, ProductID, "
            "PurchaseOrderID, UnitsOrdered, UnitsReceived, Cost) VALUES (70, 2, 1, 7, 10, 0, "
            "2.5); INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, "
            "Quantity, Cost, Discount, UnitPrice) VALUES (5, 1, 1, 3, 2.5, 0, 4);");
        c->ExecuteScript(k.state);
        const QString before = Snapshot();
        messages.messages.clear();
        EXPECT_FALSE(k.command());
        EXPECT_EQ(messages.Texts(), QStringList{k.message});
        // The snapshot covers counts, ledger, lines and order totals, so equality shows the whole
        // command was undone.
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(SalesAndLedger, PurchaseOrderLinesKeepUnitsOnOrderAtZeroOrAbove) {
    QString units;
    // A line of 10 units of product 1 on order 7 raises UnitsOnOrder from 3 to 13.
    ASSERT_TRUE(data.AddPODetail("05-Jan-26", "2", "1", "7", "Rush 'n' go", "0", "0", "10", "0",
                                 "2.25", units));
    EXPECT_EQ(units, "10");
    EXPECT_EQ(Count("SELECT UnitsOnOrder FROM Products WHERE ProductID = 1"), 13);
    const QString line =
        QString::number(Count("SELECT max(POrderDetailID) FROM [Purchase Order Details]"));
    // Changing the line from 10 to 4 units takes UnitsOnOrder from 13 to 13 - 10 + 4 = 7.
    ASSERT_TRUE(data.UpdatePODetail(line, "05-Jan-26", "2", "1", "7", "Rush", "0", "0", "4", "0",
                                    "2.25", "10", units));
    EXPECT_EQ(Count("SELECT UnitsOnOrder FROM Products WHERE ProductID = 1"), 7);
    c->Execute("UPDATE Products SET UnitsOnOrder = 2 WHERE ProductID = 1");
    // Deleting a line of 4 from a count of 2 would give -2; the count stops at 0 instead.
    ASSERT_TRUE(data.DeletePODetail(line, "1", "4", units));
    EXPECT_EQ(Count("SELECT UnitsOnOrder FROM Products WHERE ProductID = 1"), 0);

    ASSERT_TRUE(data.AddPODetail("05-Jan-26", "2", "2", "7", "", "0", "0", "6", "0", "1", units));
    EXPECT_EQ(Count("SELECT UnitsOnOrder FROM Products WHERE ProductID = 2"),
              6); // Null counts as 0
    auto stored = c->Query("SELECT TransactionDescription, TransactionDate, StatusID FROM "
                           "[Purchase Order Details]");
    // The date is stored in the day format it was typed in.
    EXPECT_EQ(stored.Text(1), "05-Jan-26");
    EXPECT_FALSE(data.AddPODetail("soon", "2", "2", "7", "", "0", "0", "6", "0", "1", units));
    EXPECT_EQ(messages.Last(), "Error: 'soon' is not a valid date.");

    QString onOrder = "-4";
    // A negative figure is stored as 0, and the output is rewritten to "0".
    ASSERT_TRUE(data.SetUnitsOnOrder("2", onOrder));
    EXPECT_EQ(onOrder, "0");
}

TEST_F(SalesAndLedger, PostingsMergeByProductSourceOrderLineAndCost) {
    // The arguments are product, supplier, order, line, cost, units and source. Rows merge when
    // product, source, order, line and cost match, so the first two calls make one row of 4 + 6 =
    // 10 even though their suppliers differ and their costs are written "2" and "2.0000". A
    // different cost, line or source starts a new row, and a posting of 0 units still makes one.
    ASSERT_TRUE(data.PostStock("1", "5", "7", "70", "2", "4", "2"));
    ASSERT_TRUE(data.PostStock("1", "6", "7", "70", "2.0000", "6", "2")); // supplier is no part
    ASSERT_TRUE(data.PostStock("1", "5", "7", "70", "2.5", "1", "2"));
    ASSERT_TRUE(data.PostStock("1", "5", "7", "71", "2", "1", "2"));
    ASSERT_TRUE(data.PostStock("1", "0", "0", "0", "2", "0", "4"));
    ASSERT_TRUE(data.AddStockEntry("1", "0", "0", "0", "2", "3", "1"));
    ASSERT_TRUE(data.AddStockEntry("1", "0", "0", "0", "2", "3", "1")); // never merged
    EXPECT_EQ(Ledger(), (QStringList{"2/1/7/70/2/10", "2/1/7/70/2.5/1", "2/1/7/71/2/1",
                                     "4/1/0/0/2/0", "1/1/0/0/2/3", "1/1/0/0/2/3"}));
    QString cost = "kept";
    ASSERT_TRUE(data.GetReceiptCost("1", "7", "70", cost));
    EXPECT_EQ(cost, "2.5");
    cost = "kept";
    ASSERT_TRUE(data.GetReceiptCost("1", "7", "99", cost));
    EXPECT_EQ(cost, "kept");
    ASSERT_TRUE(data.DeleteDetailStock("70", "2"));
    EXPECT_EQ(Ledger().size(), 4);
}

TEST_F(SalesAndLedger, AReconciliationKeepsChangesMadeSinceTheCount) {
    c->Execute("UPDATE Products SET UnitsInStock = 12 WHERE ProductID = 1"); // shown as 10
    // Stock is 12, but the count was taken against a shown 10. Only the counted difference is
    // applied, 7 - 10 = -3, giving 9 and keeping the 2 added since. Then 9 to 11 adds 2, and both
    // changes land in one reconciliation row of -3 + 2 = -1.
    ASSERT_TRUE(data.ReconcileStock("1", "10", "7"));
    EXPECT_EQ(InStock(1), 9);
    ASSERT_TRUE(data.ReconcileStock("1", "9", "11"));
    EXPECT_EQ(InStock(1), 11);
    EXPECT_EQ(Ledger(), QStringList{"5/1/0/0/2.5/-1"});
}

// The named setters store the figures they are given, whatever the count was; the commands
// change counts by the units they move instead (see the reconciliation above).
TEST_F(SalesAndLedger, TheStockCountSettersStoreTheFiguresGivenAndRefuseAMissingProduct) {
    c->Execute("UPDATE Products SET UnitsInStock = 12 WHERE ProductID = 1"); // shown as 10
    // SetUnitsInStock leaves UnitsOnOrder at 3. SetProductStockCounts takes units on order, then
    // units in stock, and stores negative values as given, even over product 2's Null count.
    const struct {
        const char* name;
        std::function<bool()> write;
        int product;
        qint64 onOrder, inStock;
    } cases[] = {
        {"units in stock", [&] { return data.SetUnitsInStock("1", "8"); }, 1, 3, 8},
        {"both, below 0", [&] { return data.SetProductStockCounts("1", "-5", "-4"); }, 1, -5, -4},
        {"both from none", [&] { return data.SetProductStockCounts("2", "2", "7"); }, 2, 2, 7},
    };
    for (const auto& k : cases) {
        EXPECT_TRUE(k.write()) << k.name;
        const auto row =
            c->Query(QString("SELECT UnitsOnOrder, UnitsInStock FROM Products WHERE ProductID = %1")
                         .arg(k.product));
        EXPECT_EQ(row.Field(0).toInteger(), k.onOrder) << k.name;
        EXPECT_EQ(row.Field(1).toInteger(), k.inStock) << k.name;
    }
    EXPECT_TRUE(messages.messages.empty());

    const QString before = Snapshot();
    EXPECT_FALSE(data.SetUnitsInStock("99", "1"));
    EXPECT_FALSE(data.SetProductStockCounts("99", "1", "1"));
    // Each setter refuses product 99 with the same message, and nothing is written.
    EXPECT_EQ(messages.Texts(), QStringList(2, "Error: There is no product with Product ID 99."));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SalesAndLedger, CostsLedgersAndTheCompanyRecord) {
    // Cost and price are stored with their typed places, 2.75 and 4.125; a non-number refuses
    // both.
    ASSERT_TRUE(data.SetProductCostAndPrice("1", "2.75", "4.125"));
    auto product = c->Query("SELECT Cost, UnitPrice FROM Products WHERE ProductID = 1");
    EXPECT_EQ(product.Field(0).toText(), "2.75");
    EXPECT_EQ(product.Field(1).toText(), "4.125");
    EXPECT_FALSE(data.SetProductCostAndPrice("1", "x", "4"));
    EXPECT_EQ(messages.Last(), "Error: The cost and the unit price must be numbers.");

    c->Execute("INSERT INTO Stock (ProductID, SourceTypeID, Cost, Units) VALUES (1, 1, 2.5, 10), "
               "(2, 1, 1, 1), (1, 5, 2.5, -1)");
    // Removes every ledger row of product 1, whatever its source, leaving only product 2's row.
    ASSERT_TRUE(data.DeleteProductStock("1"));
    EXPECT_EQ(Ledger(), QStringList{"1/2/0/0/1/1"});

    // With no Company Info row, the read succeeds but leaves all eight outputs as they were.
    QStringList info(8, "preset");
    ASSERT_TRUE(data.GetCompanyInfo(info[0], info[1], info[2], info[3], info[4], info[5], info[6],
                                    info[7]));
    EXPECT_EQ(info, QStringList(8, "preset")) << "no company record: nothing is read";
    c->Execute("INSERT INTO [Company Info] (CompanyName, Address, City, StateOrProvince, "
               "PostalCode, Country, PhoneNumber, FaxNumber) VALUES ('Acme', '1 Road', 'Leeds', "
               "'Yorks', 'LS1', 'UK', '0113', NULL)");
    ASSERT_TRUE(data.GetCompanyInfo(info[0], info[1], info[2], info[3], info[4], info[5], info[6],
                                    info[7]));
    // The Null fax number also leaves its output untouched.
    EXPECT_EQ(info,
              (QStringList{"Acme", "1 Road", "Leeds", "Yorks", "LS1", "UK", "0113", "preset"}));
}

TEST_F(SalesAndLedger, TotalsOfTheWorkedExamples) {
    // Order 2: freight 5, tax 8 percent, no lines, so 5 is due. Order 3: lines of 10 and 2.5 make
    // 12.5, and 7.5 percent tax adds 0.9375 for 13.4375, rounded to 13.44; payments of 5 and 2.25
    // make 7.25 paid. Order 4: 1.005 rounds to 1.01.
    c->Execute("INSERT INTO [Sales Orders] (OrderID, FreightCharge, SalesTaxRate) VALUES "
               "(2, 5, 8), (3, 0, 7.5), (4, 0, 0)");
    c->Execute("INSERT INTO [Sales Order Details] (OrderID, Quantity, UnitPrice) VALUES "
               "(3, 1, 10), (3, 1, 2.5), (4, 1, 1.005)");
    c->Execute("INSERT INTO Payments (OrderID, PaidAmount) VALUES (3, 5), (3, 2.25)");
    for (const char* order : {"2", "3", "4"})
        ASSERT_TRUE(data.UpdateOrderTotals(order));
    const struct {
        const char* order;
        const char* due;
        const char* paid;
    } cases[] = {{"2", "5", "0"}, {"3", "13.44", "7.25"}, {"4", "1.01", "0"}};
    for (const auto& k : cases) {
        QString due, paid;
        ASSERT_TRUE(data.GetOrderAmounts(k.order, due, paid));
        EXPECT_EQ(due, k.due) << k.order;
        EXPECT_EQ(paid, k.paid) << k.order;
    }
    QString sub, totalPaid;
    ASSERT_TRUE(data.GetSOSubTotal("2", sub));
    ASSERT_TRUE(data.GetSOTotalPaid("2", totalPaid));
    // An order with no lines or payments reads back as "0.00 " with a trailing space, unlike the
    // plain "12.5" of an order that has lines.
    EXPECT_EQ(sub, "0.00 ");
    EXPECT_EQ(totalPaid, "0.00 ");
    ASSERT_TRUE(data.GetSOSubTotal("3", sub));
    ASSERT_TRUE(data.GetSOTotalPaid("3", totalPaid));
    EXPECT_EQ(sub, "12.5");
    EXPECT_EQ(totalPaid, "7.25");
}

TEST_F(SalesAndLedger, HeadsAddressesAndNames) {
    c->Execute("INSERT INTO Customers (CustomerID, FirstName, LastName, City, Country) VALUES "
               "(7, 'Ann', 'Lee', 'Leeds', 'UK'), (8, NULL, 'Solo', NULL, NULL)");
    c->Execute(
        "INSERT INTO Suppliers (SupplierID, SupplierName, PhoneNumber) VALUES (3, 'Acme', '555')");
    c->Execute("INSERT INTO [Company Info] (CompanyName, City, PhoneNumber, SalesTaxRate, "
               "SOPaymentTerms) VALUES ('Shop', 'York', '123', 7.5, 'Net 30')");
    c->Execute("INSERT INTO Employees (EmployeeID, FirstName) VALUES (4, 'Bo')");
    c->Execute("UPDATE [Sales Orders] SET EmployeeID = 4, PurchaseOrderNumber = 'PO-1'");

    QString address, name;
    ASSERT_TRUE(data.GetCustomerAddress("7", address, name));
    // The address joins its lines with CR LF, each line starting with a space. A missing first
    // name leaves a leading space in " Solo", and an unknown customer reads as empty text with
    // success.
    EXPECT_EQ(address, " Leeds\r\n UK\r\n");
    EXPECT_EQ(name, "Ann Lee");
    ASSERT_TRUE(data.GetCustomerAddress("8", address, name));
    EXPECT_EQ(name, " Solo");
    ASSERT_TRUE(data.GetCustomerAddress("99", address, name));
    EXPECT_EQ(address + name, "");

    QString supplier, block;
    ASSERT_TRUE(data.GetSupplierInfo("3", supplier, block));
    EXPECT_EQ(supplier, "Acme");
    // The supplier block holds only the phone line, since no address parts are set. The company
    // block puts the name and city before its phone line.
    EXPECT_EQ(block, "Tel: 555\r\n");
    ASSERT_TRUE(data.GetCompanyAddress(block));
    EXPECT_EQ(block, "Shop\r\nYork\r\nTel: 123\r\n");

    QString rate, terms, markup;
    ASSERT_TRUE(data.GetSalesDefaults(rate, terms));
    EXPECT_EQ(rate + "|" + terms, "7.5|Net 30");
    ASSERT_TRUE(data.GetSalesMarkup(markup));
    // No markup is set in the company row, so it reads as "0".
    EXPECT_EQ(markup, "0");

    // Zero, empty and negative employee numbers all read as an empty name with success.
    for (const char* none : {"0", "", "-2"}) {
        QString employee = "x";
        ASSERT_TRUE(data.GetEmployeeFullName(none, employee));
        EXPECT_EQ(employee, "");
    }
    QString po, method = "m", freight = "f", taxRate = "t", date = "d", ship = "s", employee;
    ASSERT_TRUE(data.GetSaleOrderInfo("1", po, method, freight, taxRate, date, ship, employee));
    // For order 1, ship keeps its preset value. For missing order 99, the PO number and employee
    // are cleared and the method reads "0".
    EXPECT_EQ(po + "|" + employee + "|" + ship, "PO-1|Bo|s");
    ASSERT_TRUE(data.GetSaleOrderInfo("99", po, method, freight, taxRate, date, ship, employee));
    EXPECT_EQ(po + "|" + employee + "|" + method, "||0");
}

// The typed reads share one answer for a record that does not exist: none, as after a failed
// read; a record that exists reads whole, a Null column as 0, "" or none where the figure is
// optional.
TEST_F(SalesAndLedger, TypedReadsGiveNoneForARecordThatDoesNotExist) {
    RecordingMessages messages;
    c->Execute("INSERT INTO Customers (CustomerID, FirstName) VALUES (7, 'Ann')");
    c->Execute("INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (3, 'Acme')");
    c->Execute("UPDATE [Sales Orders] SET PurchaseOrderNumber = 'PO-1', SalesTaxRate = NULL");
    c->Execute("UPDATE [Purchase Orders] SET PurchaseOrderDescription = 'Bolts'");

    EXPECT_FALSE(data.ProductPricesOf(99));
    EXPECT_FALSE(data.ProductCountOf(99));
    EXPECT_FALSE(data.ProductOrderFiguresOf(99));
    EXPECT_FALSE(data.SaleOrderHeadOf(99));
    EXPECT_FALSE(data.PurchaseOrderHeadOf(99));
    EXPECT_FALSE(data.ReadOrderAmounts(99));
    EXPECT_FALSE(data.ReadCustomerAddress(99));
    EXPECT_FALSE(data.ReadSupplierInfo(99));
    EXPECT_FALSE(data.ReadSalesDefaults()) << "no company row";
    EXPECT_FALSE(data.ReadPODefaults()) << "no company row";

    // Product 2's UnitsOnOrder is Null, so that optional figure is empty while UnitsInStock reads
    // 1. Order 1's Null sales tax rate is empty in the same way.
    EXPECT_EQ(data.ProductCountOf(2)->productName, "Cable");
    const auto figures = data.ProductOrderFiguresOf(2);
    ASSERT_TRUE(figures);
    EXPECT_FALSE(figures->unitsOnOrder);
    EXPECT_EQ(figures->unitsInStock, 1);
    const auto order = data.SaleOrderHeadOf(1);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->poNumber, "PO-1");
    EXPECT_FALSE(order->salesTaxRate);
    EXPECT_EQ(data.PurchaseOrderHeadOf(7)->description, "Bolts");
    ASSERT_TRUE(data.ReadOrderAmounts(1));
    EXPECT_EQ(data.ReadCustomerAddress(7)->name, "Ann");
    EXPECT_EQ(data.ReadSupplierInfo(3)->name, "Acme");
    EXPECT_TRUE(messages.messages.empty());
}

// Any mix of commands keeps every product's stock equal to the sum of its ledger units.
TEST_F(SalesAndLedger, StockAlwaysEqualsTheLedgerAfterRandomCommands) {
    // Removes the fixture's products, so only the five below exist.
    c->Execute("DELETE FROM Products");
    // Product p starts with p*10 in stock and a matching opening-balance ledger row of p*10 units
    // at cost p, so stock equals the ledger sum before any command.
    for (int p = 1; p <= 5; ++p) {
        c->Execute(
            "INSERT INTO Products (ProductID, Cost, UnitPrice, UnitsInStock) VALUES (?, ?, ?, ?)",
            {p, korv::Money::FromWhole(p), korv::Money::FromWhole(p + 1), p * 10});
        ASSERT_TRUE(data.AddStockEntry(QString::number(p), "0", "0", "0", QString::number(p),
                                       QString::number(p * 10), "1"));
    }
    // A fixed seed makes the 1000 commands the same on every run, so a failure can be reproduced.
    QRandomGenerator random(20261214);
    for (int command = 0; command < 1000; ++command) {
        // Draws a product from 1 to 5 and a quantity from 0 to 4; lines holds one random existing
        // sale line, or none.
        const QString product = QString::number(random.bounded(1, 6));
        const QString quantity = QString::number(random.bounded(0, 5));
        auto lines = c->Query("SELECT OrderDetailID, ProductID, Quantity, Cost FROM "
                              "[Sales Order Details] ORDER BY random() LIMIT 1");
        QString units;
        switch (random.bounded(5)) {
        // Only whole units above 0 are sold, and a return takes back above 0 and at most the
        // line's units: the rest is refused, and the ledger must hold either way.
        case 0:
            ASSERT_EQ(data.SellProduct("1", product, quantity), quantity != "0");
            break;
        case 1:
            ASSERT_EQ(data.AddSaleDetail("1", product, quantity,
                                         QString::number(random.bounded(1, 4)), "0", "9", units),
                      quantity != "0");
            break;
        case 2:
            if (!lines.IsEmpty()) {
                const qint64 kept = lines.Text(2).toLongLong();
                // taken is the number of units the return takes back. It is above 0 only when the
                // drawn quantity is below the line's quantity; otherwise the return must be
                // refused.
                const qint64 taken = kept - quantity.toLongLong();
                ASSERT_EQ(data.ReturnSaleUnits({lines.Field(0).toInteger(), 1,
                                                lines.Field(1).toInteger(), kept, taken})
                              .has_value(),
                          taken > 0);
            }
            break;
        case 3:
            if (!lines.IsEmpty()) {
                ASSERT_TRUE(data.DeleteSaleDetail(lines.Text(0), lines.Text(1), lines.Text(3),
                                                  lines.Text(2), units));
            }
            break;
        case 4:
            // Reconciles with the drawn quantity as the shown count and a random counted figure
            // from 0 to 19.
            ASSERT_TRUE(
                data.ReconcileStock(product, quantity, QString::number(random.bounded(20))));
            break;
        }
    }
    // Lists every product whose stock differs from the sum of its ledger units, where a product
    // with no rows counts as 0.
    auto mismatch =
        c->Query("SELECT p.ProductID FROM Products p WHERE p.UnitsInStock <> "
                 "(SELECT COALESCE(sum(Units), 0) FROM Stock s WHERE s.ProductID = p.ProductID)");
    EXPECT_TRUE(mismatch.IsEmpty());
    // Refusals are the only messages allowed, and each must contain "so nothing was".
    for (const QString& shown : messages.Texts())
        EXPECT_TRUE(shown.contains("so nothing was")) << "only the refusals: " << qPrintable(shown);
}

} // namespace
