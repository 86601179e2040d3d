/*
 * Tests that clsTable's line writes refuse a write made from a stale or missing line, change
 * nothing when they do, and keep units in stock equal to the sum of the Stock ledger. The writes
 * covered are sale line deletes and returns, purchase order line receipts, undos, updates and
 * deletes, and adds. The LineWrites fixture seeds one product, one sale line and one purchase
 * order line, and wraps each write with the values a dialog would have loaded. The table-driven
 * case copies the seeded file once and restores it before every case, so each case starts from the
 * same state. The last case runs two korv_linewriter processes on one file and checks the totals
 * they leave.
 */
#include "BareForm.h"
#include "Inventory.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Product 1 with 36 in stock (opening 40, sold 4 on sale line 10) and 3 on order on purchase
// order line 70, nothing received yet.
class LineWrites : public ::testing::Test {
public: // the cases below call the writes through the fixture
    // The two Stock rows, 40 and -4, sum to the 36 units in stock, so StockLessLedger is 0
    // straight after SetUp.
    void SetUp() override {
        inventory = MakeTestInventory();
        c = inventory.Open();
        data.Bind(&form, inventory.connectString);
        c->ExecuteScript(R"(
INSERT INTO Products (ProductID, Cost, UnitPrice, UnitsInStock, UnitsOnOrder)
    VALUES (1, 2.5, 4, 36, 3);
INSERT INTO [Sales Orders] (OrderID, FreightCharge, SalesTaxRate) VALUES (1, 0, 0);
INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, Cost, UnitPrice)
    VALUES (10, 1, 1, 4, 2.5, 4);
INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID) VALUES (7, 3);
INSERT INTO [Purchase Order Details] (POrderDetailID, StatusID, ProductID, PurchaseOrderID,
                                      UnitsOrdered, UnitsReceived, Cost)
    VALUES (70, 2, 1, 7, 3, 0, 2.5);
INSERT INTO Stock (SourceTypeID, ProductID, SupplierID, OrderID, OrderDetailID, Cost, Units)
    VALUES (1, 1, 0, 0, 0, 2.5, 40), (4, 1, 0, 0, 0, 2.5, -4);
)");
    }
    void TearDown() override { db::Connection::ReleaseAll(); }
    // Keeps the file as SetUp left it, to start again from with Restore.
    void KeepAsSetUp() {
        // Connections are released first so that none holds the file open while it is copied.
        db::Connection::ReleaseAll();
        // QFile::copy does not overwrite an existing file, so a copy left by an earlier run is
        // removed before copying.
        QFile::remove(inventory.path + ".kept");
        ASSERT_TRUE(QFile::copy(inventory.path, inventory.path + ".kept"));
    }
    // Removes the working file first because QFile::copy will not overwrite it, then reopens `c`,
    // since ReleaseAll dropped the connection it held.
    void Restore() {
        db::Connection::ReleaseAll();
        QFile::remove(inventory.path);
        ASSERT_TRUE(QFile::copy(inventory.path + ".kept", inventory.path));
        c = inventory.Open();
    }

    // Units in stock, units on order, the ledger, the lines and the order's due amount.
    QString State() {
        // Each query's values are joined with '|' and each query ends with '#', so two states
        // compare equal only when every listed table matches value for value; Stock is ordered so
        // that its row order is stable.
        QStringList all;
        for (const char* sql :
             {"SELECT UnitsInStock, UnitsOnOrder FROM Products",
              "SELECT SourceTypeID, OrderID, OrderDetailID, Cost, Units FROM Stock ORDER BY 1, 2, "
              "3",
              "SELECT * FROM [Sales Order Details]", "SELECT * FROM [Purchase Order Details]",
              "SELECT DueAmount FROM [Sales Orders]"}) {
            const db::Recordset rows = c->Query(sql);
            for (int r = 0; r < rows.RecordCount(); ++r)
                for (const auto& value : rows.Row(r))
                    all << value.toText();
            all << "#";
        }
        return all.join('|');
    }
    // Zero while UnitsInStock equals the sum of Stock.Units; after SetUp it is 36 - (40 + -4) = 0.
    qint64 StockLessLedger() {
        return c
            ->Query("SELECT (SELECT UnitsInStock FROM Products) - "
                    "(SELECT sum(Units) FROM Stock)")
            .Field(0)
            .toInteger();
    }

    // Line 70 as its dialog loaded it with `before` received, receiving `now` more.
    clsTable::PODetailValues Receipt(int now, int before) {
        // statusBefore is "3" once anything was received and "2" otherwise, matching the seeded
        // line (status 2, nothing received); Receipt(1, 2) claims 2 received before and a total of
        // 3.
        clsTable::PODetailValues line;
        line.supplierID = "3";
        line.poDetailID = "70";
        line.statusID = "3";
        line.productID = "1";
        line.purchaseOrderID = "7";
        line.backOrdered = "-1";
        line.backOrderID = "7";
        line.unitsOrdered = "3";
        line.receivedNow = QString::number(now);
        line.receivedBefore = QString::number(before);
        line.receivedTotal = QString::number(before + now);
        line.cost = "2.5";
        line.statusBefore = before > 0 ? "3" : "2";
        return line;
    }
    bool Receive(int now, int before) {
        auto line = Receipt(now, before);
        return data.ReceivePODetail(line);
    }
    // An undo is sent as a receipt of 0 with the status put back to 2, claiming `before` units
    // received.
    bool Unreceive(int before) {
        auto line = Receipt(0, before);
        line.statusID = "2";
        return data.UnreceivePODetail(line);
    }
    // `units` receives the product's units in stock after the delete, e.g. 40 once the 4 sold
    // units are back.
    bool DeleteSaleLine() { return data.DeleteSaleDetail("10", "1", "2.5", "4", units); }
    // A customer return from line 10 as its dialog loaded it, 4 units, of `returned` of them.
    bool ReturnSaleUnits(qint64 returned) {
        // A return counts as written when ReturnSaleUnits yields a value.
        return data.ReturnSaleUnits({10, 1, 1, 4, returned}).has_value();
    }
    // Sends the loaded units ordered as "3", so the update is refused once the stored line no
    // longer has 3 ordered.
    bool UpdatePOLine(const char* unitsOrdered) {
        return data.UpdatePODetail("70", "", "2", "1", "7", "", "0", "0", unitsOrdered, "0", "2.5",
                                   "3", units);
    }
    // Line "99" names no line of the seeded file.
    bool DeletePOLine(const char* id = "70") { return data.DeletePODetail(id, "1", "3", units); }

    TestInventory inventory;
    std::shared_ptr<db::Connection> c;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
    QString units;
};

// Both texts must match the messages exactly, since the cases compare message lists for equality.
const QString kSaleLineChanged =
    "Error: The sale order line with Order Detail ID 10 has changed since it was loaded, so "
    "nothing was written. Open it again.";
const QString kPOLineChanged =
    "Error: The purchase order line with PO Detail ID 70 has changed since it was loaded, so "
    "nothing was written. Open it again.";

// Each write comes from a dialog that loaded the line before the first write changed it (or
// names something that does not exist); it is refused and changes nothing.
TEST_F(LineWrites, AWriteFromAStaleOrMissingLineIsRefusedAndChangesNothing) {
    // `first` may be null, and then the stale write runs on the seeded state at once. In "two
    // receipts from one loaded state", the first receives 1 with 0 before; the second still claims
    // 0 before while 1 is stored, so it is refused.
    const struct {
        const char* name;
        std::function<bool(LineWrites&)> first; // done meanwhile, from the same loaded state
        std::function<bool(LineWrites&)> stale;
        QString message;
    } cases[] = {
        {"sale line deleted twice", &LineWrites::DeleteSaleLine, &LineWrites::DeleteSaleLine,
         "Error: There is no sale order line with Order Detail ID 10."},
        {"stale customer return", [](LineWrites& t) { return t.ReturnSaleUnits(1); },
         [](LineWrites& t) { return t.ReturnSaleUnits(2); }, kSaleLineChanged},
        {"return from a deleted sale line", &LineWrites::DeleteSaleLine,
         [](LineWrites& t) { return t.ReturnSaleUnits(2); },
         "Error: There is no sale order line with Order Detail ID 10."},
        {"two receipts from one loaded state", [](LineWrites& t) { return t.Receive(1, 0); },
         [](LineWrites& t) { return t.Receive(1, 0); }, kPOLineChanged},
        {"undo with a stale received before",
         [](LineWrites& t) { return t.Receive(2, 0) && t.Receive(1, 2); },
         [](LineWrites& t) { return t.Unreceive(2); }, kPOLineChanged},
        {"undo twice", [](LineWrites& t) { return t.Receive(2, 0) && t.Unreceive(2); },
         [](LineWrites& t) { return t.Unreceive(2); }, kPOLineChanged},
        {"receipt on a deleted line", [](LineWrites& t) { return t.DeletePOLine(); },
         [](LineWrites& t) { return t.Receive(1, 0); },
         "Error: There is no purchase order line with PO Detail ID 70."},
        {"stale purchase order line update", [](LineWrites& t) { return t.UpdatePOLine("5"); },
         [](LineWrites& t) { return t.UpdatePOLine("4"); }, kPOLineChanged},
        {"purchase order line deleted after a receipt",
         [](LineWrites& t) { return t.Receive(1, 0); },
         [](LineWrites& t) { return t.DeletePOLine(); }, kPOLineChanged},
        {"purchase order line delete on a missing id", nullptr,
         [](LineWrites& t) { return t.DeletePOLine("99"); },
         "Error: There is no purchase order line with PO Detail ID 99."},
        {"sale into a missing order", nullptr,
         [](LineWrites& t) { return t.data.SellProduct("999", "1", "1"); },
         "Error: There is no sale order with Sale Order ID 999."},
        {"sale line into a missing order", nullptr,
         [](LineWrites& t) {
             return t.data.AddSaleDetail("999", "1", "1", "2.5", "0", "4", t.units);
         },
         "Error: There is no sale order with Sale Order ID 999."},
        {"purchase order line for a missing product", nullptr,
         [](LineWrites& t) {
             return t.data.AddPODetail("", "2", "99", "7", "", "0", "0", "5", "0", "1", t.units);
         },
         "Error: There is no product with Product ID 99."},
        {"purchase order line into a missing order", nullptr,
         [](LineWrites& t) {
             return t.data.AddPODetail("", "2", "1", "99", "", "0", "0", "5", "0", "1", t.units);
         },
         "Error: There is no purchase order with POrder ID 99."},
    };
    // Taken once, before any case writes, so that every Restore goes back to the seeded file.
    KeepAsSetUp();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Restore();
        // The ledger is checked after the first write, so a mismatch after the stale write can
        // only come from the stale write.
        ASSERT_TRUE(!k.first || k.first(*this));
        ASSERT_EQ(StockLessLedger(), 0);
        const QString before = State();
        // Cleared so only the stale write's message is compared.
        messages.messages.clear();
        EXPECT_FALSE(k.stale(*this));
        EXPECT_EQ(messages.Texts(), QStringList{k.message});
        EXPECT_EQ(State(), before);
    }
}

// Each write must work from the values stored on the line, not from the rounded or outdated values
// a dialog passes.
TEST_F(LineWrites, WritesWorkFromTheStoredLine) {
    // The units go back at the line's stored cost, not at the cost the dialog shows rounded.
    c->Execute("UPDATE [Sales Order Details] SET Cost = 2.125");
    c->Execute("UPDATE Stock SET Cost = 2.125 WHERE SourceTypeID = 4");
    // The dialog passes 2.13, but the stored 2.125 is matched, so the sale's ledger row goes from
    // -4 to 0 units and stock from 36 to 40.
    ASSERT_TRUE(data.DeleteSaleDetail("10", "1", "2.13", "4", units));
    EXPECT_EQ(c->Query("SELECT Units FROM Stock WHERE SourceTypeID = 4").Text(0), "0");
    EXPECT_EQ(units, "40");

    // A purchase order line moved to another product moves its units on order with it.
    c->Execute("INSERT INTO Products (ProductID, UnitsOnOrder) VALUES (2, 1)");
    ASSERT_TRUE(
        data.UpdatePODetail("70", "", "2", "2", "7", "", "0", "0", "5", "0", "2.5", "3", units));
    EXPECT_EQ(c->Query("SELECT group_concat(UnitsOnOrder, ' ') FROM Products").Text(0), "0 6");
    EXPECT_TRUE(messages.messages.empty());
}

// Two programs on one file, each loading the line and writing it 500 times, receipts and
// updates in turn: nothing is lost, and the stock stays equal to the ledger.
TEST_F(LineWrites, TwoProgramsReceivingAndUpdatingOneLineLoseNothing) {
    // Units ordered is set far above the 500 receipts, and on order is set to match.
    c->Execute("UPDATE [Purchase Order Details] SET UnitsOrdered = 100000");
    c->Execute("UPDATE Products SET UnitsOnOrder = 100000");
    // The test's own connection is released so it does not hold the file while the writers run.
    db::Connection::ReleaseAll();
    const QString writer = QCoreApplication::applicationDirPath() + "/korv_linewriter";
    QProcess first, second;
    first.start(writer, {inventory.path, "500"});
    second.start(writer, {inventory.path, "500"});
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    // The first number a writer prints is the writes it completed.
    EXPECT_EQ(QString(first.readAllStandardOutput()).section(' ', 0, 0), "500");
    EXPECT_EQ(QString(second.readAllStandardOutput()).section(' ', 0, 0), "500");

    c = inventory.Open();
    const auto Text = [&](const char* sql) { return c->Query(sql).Text(0); };
    // Each writer alternates, starting with a receipt, so it does 250 receipts and 250 updates.
    // The two together receive 500 and raise units ordered to 100500, and stock grows from 36 to
    // 536. On order gains 500 from the updates and loses 500 to the receipts, staying at 100000.
    EXPECT_EQ(Text("SELECT UnitsReceived FROM [Purchase Order Details]"), "500");
    EXPECT_EQ(Text("SELECT UnitsOrdered FROM [Purchase Order Details]"), "100500");
    EXPECT_EQ(Text("SELECT sum(Units) FROM Stock WHERE SourceTypeID = 2"), "500");
    EXPECT_EQ(Text("SELECT UnitsInStock FROM Products"), "536");
    EXPECT_EQ(Text("SELECT UnitsOnOrder FROM Products"), "100000");
    EXPECT_EQ(StockLessLedger(), 0);
}

} // namespace
