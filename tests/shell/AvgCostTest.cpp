// The average-cost prompt as a person answers it while goods are received.
#include "BareForm.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "Inventory.h"
#include "RecordingMessages.h"
#include "RefusalNotes.h"
#include "Regions.h"
#include "ScreenReaderPress.h"
#include "ShellDialogs.h"
#include "ShellTestSupport.h"
#include "TextBox.h"
#include "clsTable.h"
#include "frmAvgCost.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QTest>

namespace {

class AvgCostPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        Dialogs().Clear();
        RegisterShellDialogs();
        InstallAverageCostPrompt();
        inventory = MakeTestInventory();
        c = inventory.Open();
        c->Execute("INSERT INTO Products (ProductID, Cost, Markup, UnitPrice, UnitsInStock, "
                   "UnitsOnOrder) VALUES (1, 9, 20, 10.8, 10, 10)");
        c->Execute(
            "INSERT INTO [Purchase Order Details] (POrderDetailID, StatusID, ProductID, "
            "PurchaseOrderID, UnitsOrdered, UnitsReceived, Cost) VALUES (70, 2, 1, 7, 10, 0, 9)");
        data.Bind(&form, inventory.connectString);
    }
    void TearDown() override {
        Dialogs().Clear();
        SetAverageCostPrompt(nullptr);
        db::Connection::ReleaseAll();
    }

    // Receives 6 units at 12.00 while `answer` drives the prompt once it shows.
    void ReceiveWhile(std::function<void(QWidget*)> answer) {
        WhenModalShows([this, answer](QWidget* prompt) {
            seen = prompt;
            answer(prompt);
        });
        clsTable::PODetailValues line;
        line.poDetailID = "70";
        line.statusID = "3";
        line.productID = "1";
        line.purchaseOrderID = "7";
        line.unitsOrdered = "10";
        line.receivedNow = "6";
        line.receivedBefore = "0";
        line.receivedTotal = "6";
        line.cost = "12";
        line.statusBefore = "2";
        ASSERT_TRUE(data.ReceivePODetail(line));
    }
    QString CostAndPrice() {
        auto rs = c->Query("SELECT Cost, UnitPrice FROM Products");
        return rs.Text(0) + "/" + rs.Text(1);
    }
    static void Press(QWidget* prompt, const char* button, Qt::Key key) {
        auto* cstm = prompt->findChild<PelButtons::CstmBtn*>(button);
        cstm->setFocus();
        QTest::keyClick(cstm, key);
    }
    static TextBox* Box(QWidget* prompt, const char* name) {
        return prompt->findChild<TextBox*>(name);
    }
    // The cost typed over the one proposed, then OK pressed by a screen reader, which leaves no
    // box; the cost box.
    static TextBox* TypeCostThenPressOKAsAReader(QWidget* prompt, const char* cost) {
        TextBox* box = Box(prompt, "txtAvgCost");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, cost);
        PressAsAScreenReaderDoes(prompt->findChild<PelButtons::CstmBtn*>("cmdOK"));
        return box;
    }

    TestInventory inventory;
    std::shared_ptr<db::Connection> c;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
    QWidget* seen = nullptr;
};

TEST_F(AvgCostPrompt, ShowsBothCostsAndYesKeepsTheProposalAtFullPrecision) {
    QStringList shown;
    ReceiveWhile([&](QWidget* prompt) {
        shown << prompt->windowTitle() << prompt->findChild<QLabel*>("lblMsg")->text()
              << prompt->findChild<QLabel*>("lblCost")->text() << Box(prompt, "txtCost")->text()
              << prompt->findChild<QLabel*>("lblAvgCost")->text()
              << Box(prompt, "txtAvgCost")->text();
        QTest::keyClick(prompt, Qt::Key_Escape); // swallowed: the prompt stays
        shown << (prompt->isVisible() ? "open" : "closed");
        Press(prompt, "cmdOK", Qt::Key_Return);
    });
    EXPECT_EQ(shown, (QStringList{"Avarage Cost",
                                  "Do you wish to change the average cost of the item # 1 from "
                                  "$9.00 to a new value?\r\n\r\nIf yes, The item's Cost and Unit "
                                  "Price will be changed accordingly.",
                                  "Item Cost ($)", "9.00", "Item New Cost ($)", "10.125", "open"}));
    EXPECT_FALSE(seen->isVisible());
    EXPECT_EQ(CostAndPrice(), "10.125/12.15");
}

TEST_F(AvgCostPrompt, ATypedCostIsFilteredAndStored) {
    ReceiveWhile([&](QWidget* prompt) {
        TextBox* box = Box(prompt, "txtAvgCost");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "1x1.5");
        EXPECT_EQ(box->text(), "11.5");
        Press(prompt, "cmdOK", Qt::Key_Space);
    });
    EXPECT_EQ(CostAndPrice(), "11.5/13.8");
}

// OK pressed by a screen reader leaves no box: the cost typed is still read and shown as the
// box shows it, to its places, and the cost stored is the one then shown.
TEST_F(AvgCostPrompt, ACostNeverLeftIsShownAsStoredAtOK) {
    QString shown;
    ReceiveWhile([&](QWidget* prompt) {
        TextBox* box = TypeCostThenPressOKAsAReader(prompt, "11.1250");
        shown = box->text();
    });
    EXPECT_EQ(shown, "11.125");
    EXPECT_EQ(CostAndPrice().section('/', 0, 0), "11.125");
}

// A cost is read whole as the region writes it when OK is pressed, also by a screen reader that
// leaves no box: "11,50" where the comma groups thousands is refused with the box's note and the
// prompt stays, never 1150; where the comma is the decimal mark it is 11.50.
TEST_F(AvgCostPrompt, ACostIsReadAsItsRegionWritesItAtOK) {
    for (const char* name : {"en_GB", "de_DE"}) {
        SCOPED_TRACE(name);
        const RegionForTest region(name);
        QString note;
        ReceiveWhile([&](QWidget* prompt) {
            TypeCostThenPressOKAsAReader(prompt, "11,50");
            note = ShownNoteText();
            if (prompt->isVisible())
                Press(prompt, "cmdCancel", Qt::Key_Space);
        });
        const bool comma = QString(name) == "de_DE";
        EXPECT_EQ(note, comma ? ""
                              : "Item New Cost takes an amount of up to four decimal places such "
                                "as 0.0933.");
        EXPECT_EQ(CostAndPrice().section('/', 0, 0), comma ? "11.5" : "9");
        c->Execute("UPDATE [Purchase Order Details] SET StatusID = 2, UnitsReceived = 0");
        c->Execute("UPDATE Products SET Cost = 9, UnitsInStock = 10, UnitsOnOrder = 10");
    }
}

TEST_F(AvgCostPrompt, ACostOfZeroIsConfirmedFirstAndNoChangesNothing) {
    messages.answers = {korv::MessageAnswer::No};
    ReceiveWhile([&](QWidget* prompt) {
        TextBox* box = Box(prompt, "txtAvgCost");
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        Press(prompt, "cmdOK", Qt::Key_Return);
        EXPECT_TRUE(prompt->isVisible()); // No to the question keeps the prompt open
        EXPECT_EQ(box->text(), "0.00");   // an emptied box reads 0.00 once left
        QTest::mouseClick(prompt->findChild<PelButtons::CstmBtn*>("cmdCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(messages.Texts(), QStringList{"Are you sure you want to change the cost to 0.00?"});
    EXPECT_EQ(messages.messages[0].icon, korv::MessageIcon::Question);
    EXPECT_EQ(CostAndPrice(), "9/10.8");
    // The goods count all the same.
    EXPECT_EQ(c->Query("SELECT UnitsInStock FROM Products").Text(0), "16");
}

} // namespace
