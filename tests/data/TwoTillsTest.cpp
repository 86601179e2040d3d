// Two tills on one inventory file: this test's data object and another till in its own
// process. A save or removal works from the record as stored and refuses to write over, or
// remove again, what the other till did meanwhile.
#include "AverageCostPrompt.h"
#include "BareForm.h"
#include "Inventory.h"
#include "RecordingMessages.h"
#include "ShopFixture.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

class TwoTills : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = MakeTestInventory();
        db::Connection::Release(inventory.path);
        QFile::remove(inventory.path);
        MakeShopFile(inventory.path);
        data.Bind(&form, inventory.connectString);
    }
    void TearDown() override { db::Connection::ReleaseAll(); }

    // The other till's command; its messages, or "done" when it showed none.
    QString OtherTill(const QStringList& command) {
        QProcess till;
        till.start(QCoreApplication::applicationDirPath() + "/korv_othertill",
                   QStringList{inventory.path} + command);
        EXPECT_TRUE(till.waitForFinished(20000));
        const QString shown = QString::fromUtf8(till.readAllStandardOutput()).trimmed();
        return shown.isEmpty() && till.exitCode() == 0 ? QStringLiteral("done") : shown;
    }

    void Load(qint16 table, qint64 key) {
        data.LoadFormRecord(Tables[table], SqlCriteria::Where(Tables[table].FieldNames[0],
                                                              SqlCriteria::Compare::Equal, key));
    }

    QString Stored(const QString& sql) { return inventory.Open()->Query(sql).Text(0); }

    TestInventory inventory;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
};

// Both tills load the record; the other saves first. The later save is refused, names the
// record, and the other till's value stays.
TEST_F(TwoTills, ASaveOverAChangeMadeSinceTheRecordWasLoadedIsRefused) {
    const struct {
        qint16 table;
        qint64 key;
        int field;
        const char* column;
        const char* theirs;
        const char* mine;
        const char* record;
    } cases[] = {
        {kPayments, 17, 4, "PaidAmount", "7", "9", "payment with Payment ID 17"},
        {kProducts, 3000, 1, "ProductName", "Disk B", "Disk C", "product with Product ID 3000"},
        {kCustomers, 3000, 1, "CompanyName", "Berg AB", "Berg Oy",
         "customer with Customer ID 3000"},
        {kSalesOrders, 41, 4, "PurchaseOrderNumber", "PO-B", "PO-C",
         "sale order with Sale Order ID 41"},
        {kPurchaseOrders, 1, 2, "PurchaseOrderDescription", "Bolts", "Nuts",
         "purchase order with POrder ID 1"},
        {kProductCategories, 1, 1, "CategoryName", "Discs", "Platters",
         "product category with Category ID 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        messages.messages.clear();
        const TableInfo& table = Tables[c.table];
        Load(c.table, c.key);
        ASSERT_EQ(OtherTill({"save", QString::number(c.table), QString::number(c.key),
                             QString::number(c.field), c.theirs}),
                  "done");
        form.SetText1(c.field, c.mine);
        const bool saved = c.table == kProducts ? data.UpdateProduct() : data.UpdateRecord(table);
        EXPECT_FALSE(saved);
        EXPECT_EQ(messages.Texts(),
                  QStringList{QStringLiteral("Error: The %1 has changed since it was loaded, so "
                                             "nothing was written. Open it again.")
                                  .arg(c.record)});
        EXPECT_EQ(Stored(QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] = %4")
                             .arg(c.column, table.TableName, table.FieldNames[0])
                             .arg(c.key)),
                  c.theirs);
    }
    // The other till's payment of 7 is what the order counts as paid.
    EXPECT_EQ(Stored("SELECT PaidAmount FROM [Sales Orders] WHERE OrderID = 41"), "7");
}

// Counts and totals that other commands keep do not count as a change, and a dialog's own
// save does not stand in the way of its next one.
TEST_F(TwoTills, LiveCountsAndTheDialogsOwnSaveAreNoChange) {
    Load(kSalesOrders, 41);
    ASSERT_EQ(OtherTill({"save", QString::number(kPayments), "17", "4", "7"}), "done");
    form.SetText1(4, "PO-9");
    EXPECT_TRUE(data.UpdateRecord(Tables[kSalesOrders]));
    form.SetText1(4, "PO-10");
    EXPECT_TRUE(data.UpdateRecord(Tables[kSalesOrders]));
    EXPECT_EQ(Stored("SELECT PurchaseOrderNumber || '/' || PaidAmount FROM [Sales Orders]"),
              "PO-10/7");

    Load(kProducts, 3000);
    inventory.Open()->Execute(
        "UPDATE Products SET UnitsInStock = UnitsInStock - 2, UnitsOnOrder = 4 WHERE ProductID "
        "= 3000");
    form.SetText1(1, "Disk 2");
    EXPECT_TRUE(data.UpdateProduct());
    EXPECT_EQ(Stored("SELECT ProductName || '/' || UnitsInStock || '/' || UnitsOnOrder FROM "
                     "Products WHERE ProductID = 3000"),
              "Disk 2/7/4");
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('\n').toStdString();
}

TEST_F(TwoTills, RemovingARecordTheOtherTillRemovedIsRefused) {
    ASSERT_EQ(OtherTill({"remove", QString::number(kPayments), "17"}), "done");
    EXPECT_EQ(Stored("SELECT PaidAmount FROM [Sales Orders] WHERE OrderID = 41"), "0");
    EXPECT_FALSE(data.RemoveRecord(Tables[kPayments], "17", "41"));
    EXPECT_EQ(messages.Texts(), QStringList{"Error: There is no payment with Payment ID 17."});

    EXPECT_EQ(OtherTill({"remove", QString::number(kCustomers), "3000"}), "done");
    EXPECT_EQ(OtherTill({"remove", QString::number(kCustomers), "3000"}),
              "Error: There is no customer with Customer ID 3000.");
}

// Till A shows payment 17 (5.00) and another till changes it to 7.00: A's removal is refused
// by name and the payment stays; a removal of what A shows as stored goes through.
TEST_F(TwoTills, RemovingARecordTheOtherTillChangedIsRefused) {
    Load(kPayments, 17);
    ASSERT_EQ(OtherTill({"save", QString::number(kPayments), "17", "4", "7"}), "done");
    EXPECT_FALSE(data.RemoveRecord(Tables[kPayments], "17", "41"));
    EXPECT_EQ(messages.Texts(),
              QStringList{"Error: The payment with Payment ID 17 has changed since it was shown, "
                          "so nothing was deleted. Check it and delete it again if you still "
                          "wish to."});
    EXPECT_EQ(Stored("SELECT PaidAmount FROM Payments WHERE PaymentID = 17"), "7");
    EXPECT_EQ(Stored("SELECT PaidAmount FROM [Sales Orders] WHERE OrderID = 41"), "7");

    Load(kPayments, 17);
    EXPECT_TRUE(data.RemoveRecord(Tables[kPayments], "17", "41"));
    EXPECT_EQ(Stored("SELECT count(*) FROM Payments WHERE PaymentID = 17"), "0");
}

// Answers the average-cost question with its proposal; the first time, the other till
// receives goods of the same product while the question is open.
class PromptWhileOtherTillReceives : public AverageCostPrompt {
public:
    PromptWhileOtherTillReceives() { SetAverageCostPrompt(this); }
    ~PromptWhileOtherTillReceives() override { SetAverageCostPrompt(nullptr); }
    std::optional<double> Ask(const AverageCostQuestion& question) override {
        proposals.push_back(question.proposedCost);
        if (whileOpen) {
            whileOpen();
            whileOpen = nullptr;
        }
        return question.proposedCost;
    }
    std::vector<double> proposals;
    std::function<void()> whileOpen;
};

class TwoTillsReceiving : public TwoTills {
protected:
    void SetUp() override {
        TwoTills::SetUp();
        auto c = inventory.Open();
        c->Execute("UPDATE Products SET UnitsInStock = 40, Cost = 2.5, Markup = 20 WHERE "
                   "ProductID = 3000");
        c->Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, StatusID, ProductID, "
                   "PurchaseOrderID, UnitsOrdered, UnitsReceived, Cost) VALUES "
                   "(70, 2, 3000, 1, 5, 0, 5), (71, 2, 3000, 1, 10, 0, 10)");
    }

    // Line 70: 5 units at 5.00, all of them now, or all of them taken back.
    clsTable::PODetailValues Line70(bool receive) {
        clsTable::PODetailValues line;
        line.supplierID = "2";
        line.poDetailID = "70";
        line.statusID = receive ? "4" : "2";
        line.productID = "3000";
        line.purchaseOrderID = "1";
        line.backOrdered = "0";
        line.unitsOrdered = "5";
        line.receivedNow = receive ? "5" : "0";
        line.receivedBefore = receive ? "0" : "5";
        line.receivedTotal = "5";
        line.cost = "5";
        line.statusBefore = receive ? "2" : "4";
        return line;
    }

    // "cost/price/in stock | line 70's units received | line 70's ledger rows"
    QString State() {
        return Stored("SELECT printf('%.4f/%.4f/%d', Cost, UnitPrice, UnitsInStock) FROM "
                      "Products WHERE ProductID = 3000") +
               " | " +
               Stored("SELECT UnitsReceived FROM [Purchase Order Details] WHERE "
                      "POrderDetailID = 70") +
               " | " + Stored("SELECT count(*) FROM Stock WHERE OrderDetailID = 70");
    }

    PromptWhileOtherTillReceives prompt;
};

// 40 at 2.50: this till receives 5 at 5.00 and is asked about 2.7778; meanwhile the other
// receives 10 at 10.00 and takes its average (cost 4.00). The same OK asks again on the cost
// and count as they are now, and the receipt is written at 4.0909.
TEST_F(TwoTillsReceiving, AnAverageCostWorkedOutBeforeAnotherTillsCostChangeIsAskedAgain) {
    prompt.whileOpen = [&] { EXPECT_EQ(OtherTill({"receive", "71", "10", "10"}), "done"); };
    auto line = Line70(true);
    ASSERT_TRUE(data.ReceivePODetail(line));
    ASSERT_EQ(prompt.proposals.size(), 2u);
    // Each the exact average rounded once to four places.
    EXPECT_DOUBLE_EQ(prompt.proposals[0], 2.7778);
    EXPECT_DOUBLE_EQ(prompt.proposals[1], 4.0909);
    EXPECT_EQ(State(), "4.0909/4.9100/55 | 5 | 1");
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('\n').toStdString();

    // Taking it back while the other till's cost change is pending: asked again, too.
    // Without line 70's 5 at 5.00 the 55 at 4.0909 average 4.00 over 50.
    prompt.whileOpen = [&] {
        inventory.Open()->Execute("UPDATE Products SET Cost = 4.5 WHERE ProductID = 3000");
    };
    auto back = Line70(false);
    ASSERT_TRUE(data.UnreceivePODetail(back));
    ASSERT_EQ(prompt.proposals.size(), 4u);
    EXPECT_NEAR(prompt.proposals[3], (55 * 4.5 - 25) / 50, 1e-9);
    EXPECT_EQ(State(), "4.4500/5.3400/50 | 0 | 0");
}

// A sale of the product while the question is open changes nothing of it: the receipt is
// written with the cost the person confirmed, asked once, and the counts keep the sale.
TEST_F(TwoTillsReceiving, ASaleWhileTheAverageCostIsAskedNeitherLosesTheReceiptNorAsksAgain) {
    prompt.whileOpen = [&] { EXPECT_EQ(OtherTill({"sell", "41", "3000", "1"}), "done"); };
    auto line = Line70(true);
    EXPECT_TRUE(data.ReceivePODetail(line));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('\n').toStdString();
    ASSERT_EQ(prompt.proposals.size(), 1u);
    EXPECT_EQ(State(), "2.7778/3.3300/44 | 5 | 1");

    // Taking it back while the other till sells 10: asked once, on the 44 at 2.7778 it read.
    prompt.whileOpen = [&] { EXPECT_EQ(OtherTill({"sell", "41", "3000", "10"}), "done"); };
    auto back = Line70(false);
    EXPECT_TRUE(data.UnreceivePODetail(back));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('\n').toStdString();
    ASSERT_EQ(prompt.proposals.size(), 2u);
    EXPECT_EQ(State(), "2.4929/2.9900/29 | 0 | 0");
}

// The receipt still counts its goods when the person keeps the cost: no cost is written over,
// and a cost another till changed meanwhile asks again.
TEST_F(TwoTillsReceiving, NoToTheAverageCostWritesTheReceiptOnFreshCounts) {
    class AnswerNo : public AverageCostPrompt {
    public:
        std::optional<double> Ask(const AverageCostQuestion&) override {
            ++asked;
            if (whileOpen)
                whileOpen();
            whileOpen = nullptr;
            return std::nullopt;
        }
        std::function<void()> whileOpen;
        int asked = 0;
    } no;
    no.whileOpen = [&] { EXPECT_EQ(OtherTill({"receive", "71", "10", "10"}), "done"); };
    SetAverageCostPrompt(&no);
    auto line = Line70(true);
    EXPECT_TRUE(data.ReceivePODetail(line));
    SetAverageCostPrompt(&prompt);
    EXPECT_EQ(no.asked, 2);
    EXPECT_EQ(State(), "4.0000/4.8000/55 | 5 | 1");
}

} // namespace
