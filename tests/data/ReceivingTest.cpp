#include "AverageCostPrompt.h"
#include "BareForm.h"
#include "Inventory.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"
#include "clsTable.h"

#include <gtest/gtest.h>

namespace {

// Answers the average-cost question as a test says: accept the proposal, type a cost, or No.
class ScriptedPrompt : public AverageCostPrompt {
public:
    // Registers itself as the prompt for the average-cost question while it lives and clears that
    // on destruction, so later code is not left asking a destroyed object.
    ScriptedPrompt() { SetAverageCostPrompt(this); }
    ~ScriptedPrompt() override { SetAverageCostPrompt(nullptr); }
    // Records every question, then answers nullopt for No, otherwise the typed cost when one is
    // set, otherwise the proposed cost.
    std::optional<double> Ask(const AverageCostQuestion& question) override {
        questions.push_back(question);
        if (answerNo)
            return std::nullopt;
        return typedCost ? typedCost : std::optional<double>(question.proposedCost);
    }
    std::vector<AverageCostQuestion> questions;
    bool answerNo = false;
    std::optional<double> typedCost;
};

class Receiving : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = MakeTestInventory();
        c = inventory.Open();
        data.Bind(&form, inventory.connectString);
        // The price of 10.8 is cost 9 with a 20% markup. Later states keep the same relation, for
        // example 10.125 x 1.2 = 12.15.
        c->Execute("INSERT INTO Products (ProductID, Cost, Markup, UnitPrice, UnitsInStock, "
                   "UnitsOnOrder) VALUES (1, 9, 20, 10.8, 10, 10)");
        c->Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID) VALUES (7, 3)");
        c->Execute(
            "INSERT INTO [Purchase Order Details] (POrderDetailID, StatusID, ProductID, "
            "PurchaseOrderID, UnitsOrdered, UnitsReceived, Cost) VALUES (70, 2, 1, 7, 10, 0, 9)");
    }
    void TearDown() override { db::Connection::ReleaseAll(); }

    // receivedTotal is before + now. A back order line gets BackOrdered "-1" and BackOrderID "7".
    // statusBefore is read from the line as stored at this moment, so a test can later make it
    // disagree.
    clsTable::PODetailValues Line(int now, int before, const QString& cost, const QString& status,
                                  bool backOrder = false) {
        clsTable::PODetailValues line;
        line.supplierID = "3";
        line.poDetailID = "70";
        line.statusID = status;
        line.productID = "1";
        line.purchaseOrderID = "7";
        line.backOrdered = backOrder ? "-1" : "0";
        line.backOrderID = backOrder ? "7" : "";
        line.unitsOrdered = "10";
        line.receivedNow = QString::number(now);
        line.receivedBefore = QString::number(before);
        line.receivedTotal = QString::number(before + now);
        line.cost = cost;
        line.statusBefore =
            c->Query("SELECT StatusID FROM [Purchase Order Details] WHERE POrderDetailID = 70")
                .Text(0);
        return line;
    }
    // "cost/price/in stock/on order | status/backordered/backorder id/received | ledger rows"
    QString State() {
        auto p = c->Query("SELECT Cost, UnitPrice, UnitsInStock, UnitsOnOrder FROM Products");
        auto l = c->Query("SELECT StatusID, BackOrdered, BackOrderID, UnitsReceived, Cost FROM "
                          "[Purchase Order Details]");
        auto s = c->Query(
            "SELECT SupplierID, Cost, Units FROM Stock WHERE SourceTypeID = 2 ORDER BY StockID");
        QStringList rows;
        // Each Stock row with SourceTypeID 2 prints as supplier@cost x units; for example, 3@9x10
        // is 10 units from supplier 3 at 9.
        for (int r = 0; r < s.RecordCount(); ++r)
            rows << s.Row(r)[0].toText() + "@" + s.Row(r)[1].toText() + "x" + s.Row(r)[2].toText();
        return QString("%1/%2/%3/%4 | %5/%6/%7/%8/%9 | %10")
            .arg(p.Text(0), p.Text(1), p.Text(2), p.Text(3), l.Text(0), l.Text(1), l.Text(2),
                 l.Text(3), l.Text(4), rows.join(' '));
    }

    TestInventory inventory;
    std::shared_ptr<db::Connection> c;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
    ScriptedPrompt prompt;
};

TEST_F(Receiving, AFullReceiptAtTheProductsOwnCostAsksNothing) {
    auto line = Line(10, 0, "9", "4");
    ASSERT_TRUE(data.ReceivePODetail(line));
    // Stock goes from 10 to 10 + 10 = 20 and on order from 10 to 0. The line gets status 4 with 10
    // received, and one ledger row of 10 at 9 is written. The cost equals the product's own, so no
    // question is asked.
    EXPECT_EQ(State(), "9/10.8/20/0 | 4/0/0/10/9 | 3@9x10");
    EXPECT_EQ(line.unitsInStock, "10"); // as read, before the receipt
    EXPECT_TRUE(prompt.questions.empty());
}

TEST_F(Receiving, APartialReceiptWithABackOrderThenTheRest) {
    auto first = Line(6, 0, "9", "3", true);
    ASSERT_TRUE(data.ReceivePODetail(first));
    // After 6 units, stock is 16 and on order is 4, and the line is a back order (-1 on order 7)
    // with status 3.
    EXPECT_EQ(State(), "9/10.8/16/4 | 3/-1/7/6/9 | 3@9x6");
    auto rest = Line(4, 6, "9", "4");
    // The remaining 4 at the same cost bring the line to 10 received and on order to 0.
    ASSERT_TRUE(data.ReceivePODetail(rest));
    EXPECT_EQ(State(), "9/10.8/20/0 | 4/0/0/10/9 | 3@9x10"); // one row for one cost
}

TEST_F(Receiving, ShortCloseAndOverReceiptMoveUnitsOnOrderByWhatLeavesTheOrder) {
    auto shortClosed = Line(6, 0, "9", "4");
    ASSERT_TRUE(data.ReceivePODetail(shortClosed));
    // Closing the line with 6 of 10 received takes all 10 off the order, because the 4 not
    // received also leave it.
    EXPECT_EQ(State(), "9/10.8/16/4 | 4/0/0/6/9 | 3@9x6");

    auto back = Line(0, 6, "9", "2");
    ASSERT_TRUE(data.UnreceivePODetail(back));
    // Taking the 6 back restores 10 in stock and 10 on order, sets status 2, and removes the
    // ledger row.
    EXPECT_EQ(State(), "9/10.8/10/10 | 2/0/0/0/9 | ");

    auto over = Line(12, 0, "9", "4");
    ASSERT_TRUE(data.ReceivePODetail(over));
    // An over-receipt of 12 raises stock by 12 but takes only 10, what was on order, off
    // UnitsOnOrder.
    EXPECT_EQ(State(), "9/10.8/22/0 | 4/0/0/12/9 | 3@9x12");
    auto overBack = Line(0, 12, "9", "2");
    ASSERT_TRUE(data.UnreceivePODetail(overBack));
    EXPECT_EQ(State(), "9/10.8/10/10 | 2/0/0/0/9 | ");

    // With only 2 on order, closing the line would take 10 off. The check below shows the count
    // stops at 0.
    c->Execute("UPDATE Products SET UnitsOnOrder = 2");
    auto beyond = Line(6, 0, "9", "4");
    ASSERT_TRUE(data.ReceivePODetail(beyond));
    EXPECT_EQ(State().section(" | ", 0, 0), "9/10.8/16/0"); // never below 0
}

TEST_F(Receiving, ALineWhoseStatusChangedSinceItWasLoadedIsRefused) {
    auto shortClosed = Line(6, 0, "9", "4");
    ASSERT_TRUE(data.ReceivePODetail(shortClosed));
    // Loaded as a back order of 6 received; another user has closed it short meanwhile.
    auto backOrder = Line(4, 6, "9", "4");
    // The stored status is 4 but the line claims it was loaded at 3, so the receipt is refused and
    // State stays as it was.
    backOrder.statusBefore = "3";
    const QString before = State();
    EXPECT_FALSE(data.ReceivePODetail(backOrder));
    EXPECT_EQ(messages.Last(), "Error: The purchase order line with PO Detail ID 70 has changed "
                               "since it was loaded, so nothing was written. Open it again.");
    EXPECT_EQ(State(), before);
}

TEST_F(Receiving, TheAverageCostIsProposedAndKeptAtFullPrecision) {
    auto line = Line(6, 0, "12", "3", true);
    ASSERT_TRUE(data.ReceivePODetail(line));
    ASSERT_EQ(prompt.questions.size(), 1u);
    // (10 x 9 + 6 x 12) / 16 = 162 / 16 = 10.125. Taking it also sets the price to 10.125 x 1.2 =
    // 12.15, as State shows.
    EXPECT_DOUBLE_EQ(prompt.questions[0].proposedCost, 10.125);
    EXPECT_DOUBLE_EQ(prompt.questions[0].currentCost, 9);
    EXPECT_EQ(prompt.questions[0].message,
              "Do you wish to change the average cost of the item # 1 from $9.00 to a new value?"
              "\r\n\r\nIf yes, The item's Cost and Unit Price will be changed accordingly.");
    EXPECT_EQ(State(), "10.125/12.15/16/4 | 3/-1/7/6/9 | 3@12x6");

    // Taking the receipt back proposes the cost without it: (16 x 10.125 - 72) / 10.
    auto back = Line(0, 6, "12", "2");
    ASSERT_TRUE(data.UnreceivePODetail(back));
    ASSERT_EQ(prompt.questions.size(), 2u);
    // (162 - 72) / 10 = 9, so accepting restores cost 9 and price 10.8.
    EXPECT_DOUBLE_EQ(prompt.questions[1].proposedCost, 9);
    EXPECT_EQ(State(), "9/10.8/10/10 | 2/0/0/0/9 | ");
}

TEST_F(Receiving, AverageCostCases) {
    const struct {
        const char* name;
        int stock;
        const char* productCost;
        const char* receiptCost;
        double proposal;
    } cases[] = {
        {"first receipt", 0, "0", "5", 5},
        {"negative stock", -6, "9", "12", 9}, // 6 received on -6: the current cost
        {"receipt at cost 0", 10, "9", "0", 9.0 * 10 / 16},
        {"stock below zero", -2, "9", "12", (-2 * 9.0 + 72) / 4},
    };
    for (const auto& k : cases) {
        c->Execute("UPDATE Products SET UnitsInStock = ?, Cost = ?", {k.stock, k.productCost});
        prompt.questions.clear();
        // Worked proposals: stock 0 gives the receipt cost 5. Stock -6 plus 6 leaves 0 units, so
        // the current cost 9 is kept. (10 x 9 + 6 x 0) / 16 = 5.625. (-2 x 9 + 6 x 12) / 4 = 54 /
        // 4 = 13.5.
        auto line = Line(6, 0, k.receiptCost, "3", true);
        prompt.answerNo = true;
        ASSERT_TRUE(data.ReceivePODetail(line)) << k.name;
        ASSERT_EQ(prompt.questions.size(), 1u) << k.name;
        EXPECT_DOUBLE_EQ(prompt.questions[0].proposedCost, k.proposal) << k.name;
        c->Execute("DELETE FROM Stock");
        c->Execute("UPDATE [Purchase Order Details] SET UnitsReceived = 0, StatusID = 2");
    }
}

// The average a receipt proposes, and the one its undo proposes, are the exact averages rounded
// once to ten-thousandths, halves away from zero: taken as proposed, they are stored as such.
TEST_F(Receiving, TheAverageCostIsTheExactAverageRoundedOnce) {
    const struct {
        bool undo; // else a receipt
        int stock;
        const char* productCost;
        int units; // received now, or received and taken back
        const char* receiptCost;
        // The Cost read back after the proposal is accepted; each trailing comment gives the exact
        // value before the single rounding.
        const char* stored;
    } cases[] = {
        {false, 1, "590.7325", 1, "590.74", "590.7363"}, // 590.73625
        {false, 39, "334.62", 33, "482.49", "402.3938"}, // 402.39375
        {false, 37, "454.83", 3, "101.42", "428.3243"},  // 428.32425
        {false, 13, "176.5", 11, "579.61", "361.2588"},  // 361.25875
        {true, 3, "8.2867", 1, "4.94", "9.9601"},        // (24.8601 - 4.94) / 2
        {true, 15, "84.7935", 1, "483.51", "56.3138"},   // (1271.9025 - 483.51) / 14
        {true, 43, "20.1785", 1, "764.66", "2.4528"},    // (867.6755 - 764.66) / 42
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        c->Execute("DELETE FROM Stock");
        c->Execute("UPDATE Products SET UnitsInStock = ?, Cost = ?, UnitsOnOrder = 10",
                   {k.stock, QString(k.productCost).toDouble()});
        if (k.undo) {
            c->Execute("UPDATE [Purchase Order Details] SET UnitsReceived = ?, StatusID = 3",
                       {k.units});
            c->Execute("INSERT INTO Stock (ProductID, SupplierID, OrderID, OrderDetailID, "
                       "SourceTypeID, Cost, Units) VALUES (1, 3, 7, 70, 2, ?, ?)",
                       {QString(k.receiptCost).toDouble(), k.units});
        } else {
            c->Execute("UPDATE [Purchase Order Details] SET UnitsReceived = 0, StatusID = 2");
        }
        auto line = k.undo ? Line(0, k.units, k.receiptCost, "2")
                           : Line(k.units, 0, k.receiptCost, "3", true);
        ASSERT_TRUE(k.undo ? data.UnreceivePODetail(line) : data.ReceivePODetail(line));
        // Compared as text, so any digit beyond four places would fail the match.
        EXPECT_EQ(c->Query("SELECT Cost FROM Products").Text(0), QString(k.stored));
    }
    // No case showed an error, so every rounded average was stored without being refused.
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

TEST_F(Receiving, NoKeepsCostAndPriceButTheGoodsStillCountAndATypedCostIsStored) {
    prompt.answerNo = true;
    auto line = Line(6, 0, "12", "3", true);
    ASSERT_TRUE(data.ReceivePODetail(line));
    // No keeps cost 9 and price 10.8. Stock, on order, the line and a ledger row at the receipt
    // cost of 12 are still written.
    EXPECT_EQ(State(), "9/10.8/16/4 | 3/-1/7/6/9 | 3@12x6");

    prompt.answerNo = false;
    prompt.typedCost = 11;
    auto rest = Line(4, 6, "12", "4");
    ASSERT_TRUE(data.ReceivePODetail(rest));
    // The typed 11 becomes the cost, and the price becomes 11 x 1.2 = 13.2. The ledger row for all
    // 10 units keeps the receipt cost of 12.
    EXPECT_EQ(State(), "11/13.2/20/0 | 4/0/0/10/9 | 3@12x10");
}

// The cost keeps its four places, the price is to the cent: 17.2308 x 150% is 25.85, so 15 of
// it come to 15 x 25.85 on the order. A price beyond the range of money is refused whole.
TEST_F(Receiving, APriceFromTheAverageCostIsToTheCentSoALineAddsUp) {
    c->Execute("UPDATE Products SET Markup = 50");
    c->Execute(
        "INSERT INTO [Sales Orders] (OrderID, FreightCharge, SalesTaxRate) VALUES (1, 0, 0)");
    prompt.typedCost = 17.2308;
    auto line = Line(6, 0, "12", "3", true);
    ASSERT_TRUE(data.ReceivePODetail(line));
    // 17.2308 x 1.5 = 25.8462, stored as the price 25.85.
    EXPECT_EQ(State(), "17.2308/25.85/16/4 | 3/-1/7/6/9 | 3@12x6");
    ASSERT_TRUE(data.SellProduct("1", "1", "15"));
    EXPECT_EQ(c->Query("SELECT UnitPrice FROM [Sales Order Details]").Text(0), "25.85");
    // 15 x 25.85 = 387.75, with freight and tax at 0.
    EXPECT_EQ(c->Query("SELECT DueAmount FROM [Sales Orders]").Text(0), "387.75");

    // A cost of 2000 with a markup of 9e14 gives a price beyond the money range. The receipt is
    // refused and State must be unchanged.
    c->Execute("UPDATE Products SET Markup = 900000000000000");
    prompt.typedCost = 2000;
    const QString before = State();
    auto rest = Line(4, 6, "12", "4");
    EXPECT_FALSE(data.ReceivePODetail(rest));
    EXPECT_EQ(messages.Last(), "Error: The unit price of the item # 1 worked out from its new "
                               "cost would be beyond the largest amount of money, so nothing "
                               "was written.");
    EXPECT_EQ(State(), before);
}

TEST_F(Receiving, AFailureInTheMiddleOfAReceiptLeavesEveryTableAsItWas) {
    // The trigger makes the update of line details fail. State must match its earlier value, so
    // every write the receipt made before that update is undone.
    c->ExecuteScript("CREATE TRIGGER fail AFTER UPDATE ON [Purchase Order Details] BEGIN "
                     "SELECT RAISE(ABORT, 'injected failure'); END");
    const QString before = State();
    auto line = Line(6, 0, "12", "3", true);
    EXPECT_FALSE(data.ReceivePODetail(line));
    EXPECT_EQ(messages.Last(), "Error: injected failure.");
    EXPECT_EQ(State(), before);
    EXPECT_EQ(prompt.questions.size(), 1u); // asked before anything was written

    c->ExecuteScript("DROP TRIGGER fail");
    ASSERT_TRUE(data.ReceivePODetail(line));
    // The receipt is now in place, and the undo is made to fail when it deletes from Stock. The
    // received state must stay whole.
    c->ExecuteScript("CREATE TRIGGER fail AFTER DELETE ON Stock BEGIN "
                     "SELECT RAISE(ABORT, 'injected failure'); END");
    const QString received = State();
    auto back = Line(0, 6, "12", "2");
    EXPECT_FALSE(data.UnreceivePODetail(back));
    EXPECT_EQ(State(), received);
}

TEST_F(Receiving, RemoveReceiptFromAverageWorksBackNewestFirst) {
    c->Execute("INSERT INTO Stock (SourceTypeID, ProductID, OrderID, OrderDetailID, Cost, Units) "
               "VALUES (2, 1, 7, 70, 12, 6)");
    QString units = "16", average = "10.125";
    // Taking the row out of 16 units at 10.125 leaves 10 units at (162 - 72) / 10 = 9.
    ASSERT_TRUE(data.RemoveReceiptFromAverage("1", "7", "70", units, average));
    EXPECT_EQ(units, "10");
    EXPECT_EQ(average, "9");
    // When the receipt is all the stock, 0 units remain and the average stays at 12.
    units = "6";
    average = "12";
    ASSERT_TRUE(data.RemoveReceiptFromAverage("1", "7", "70", units, average));
    EXPECT_EQ(units + "/" + average, "0/12");
}

} // namespace
