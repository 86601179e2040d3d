// The automatic purchase order as a person uses it: the purchase order chosen through Find, Add
// or Modify, the two options, OK pressed once or again, the messages it gives and the lines it
// writes; and the low-stock report started with its words.
#include "DialogRegistry.h"
#include "PatientWait.h"
#include "PurchaseOrderResults.h"
#include "RecordDialog.h"
#include "ReportLauncher.h"
#include "ShellTestSupport.h"
#include "StockTestSupport.h"
#include "TextBox.h"
#include "WindowSystemWaits.h"
#include "clsTable.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QTest>

namespace {

// Six products of supplier 1 and one of supplier 2. Low: 1 (below its level), 2 (stock -3, no
// level, no reorder quantity, no cost), 4 (discontinued), 6 (nothing in stock, no level), 7
// (another supplier). Not low: 3 (5 in stock, no level).
constexpr const char* kProducts =
    "INSERT INTO Products (ProductID, SupplierID, Cost, UnitsInStock, UnitsOnOrder, "
    "ReorderLevel, UnitsToReorder, Discontinued) VALUES "
    "(1, 1, 4.5, 2, 0, 5, 12, 0), (2, 1, NULL, -3, 0, NULL, NULL, 0), "
    "(3, 1, 2, 5, 0, NULL, 0, 0), (4, 1, 3, 1, 0, 5, 6, -1), (6, 1, 8, 0, 0, 0, 3, 0), "
    "(7, 2, 5, 0, 0, 5, 9, 0)";

class AutoOrder : public StockFormTest {
protected:
    void SetUp() override {
        StockFormTest::SetUp();
        Execute(kProducts);
        Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderDescription, "
                "SupplierID) VALUES (7, 'Spring restock', 1), (8, 'No supplier yet', 0)");
        order = &RegisterFakeWith<PurchaseOrderResults>("frmPOrder");
        form = Dialogs().Form("frmAutoOrder");
        ASSERT_NE(form, nullptr);
        owner.show();
        ShowWithoutWaiting(*form, &owner);
        ASSERT_TRUE(BecomesActive(form));
    }
    void TearDown() override {
        if (form->isVisible())
            Click(form, "cmdCancel");
        CloseReportWindows(2000);
        StockFormTest::TearDown();
    }
    void FindOrder(const QString& id, const QString& supplierID) {
        search->choice = FakeSearch::Choice{id, {}, {}, {}, supplierID};
        Click(form, "cmdPOrderSrch");
    }
    void Choose(const char* option) { Click(form, option); }
    QStringList Lines() {
        return Rows("SELECT ProductID, UnitsOrdered, Cost, StatusID, TransactionDescription, "
                    "PurchaseOrderID FROM [Purchase Order Details] ORDER BY POrderDetailID");
    }
    QStringList MessagesWithTitles() {
        QStringList shown;
        for (const auto& m : messages.messages)
            shown << m.title + ": " + m.text;
        return shown;
    }

    QDialog* form = nullptr;
    FakeDialogWith<PurchaseOrderResults>* order = nullptr;
};

TEST_F(AutoOrder, OpensWithNoOrderChosenAndTheFirstOptions) {
    EXPECT_EQ(form->windowTitle(), "Automated Purchase Order");
    EXPECT_EQ(Shown(form, "Text1(1)"), "");
    EXPECT_FALSE(form->findChild<QWidget*>("cmdPOrderEdit")->isEnabled());
    EXPECT_TRUE(form->findChild<QRadioButton*>("optUnitsToReorder(0)")->isChecked());
    EXPECT_TRUE(form->findChild<QRadioButton*>("optDiscontinued(0)")->isChecked());
    EXPECT_EQ(Shown(form, "Text1(2)"), "0");
    EXPECT_FALSE(Box(form, "Text1(2)")->isEnabled());
}

// Tab stops at the chosen option of each pair, the Items pair and the Discontinued pair framed
// inside it, and the arrows choose within a pair.
TEST_F(AutoOrder, TabStopsAtEachOptionPairAndTheArrowsChooseWithinIt) {
    const auto tabsFrom = [&](const char* start) {
        form->findChild<QWidget*>(start)->setFocus();
        QStringList stops;
        for (int stop = 0; stop < 2; ++stop) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops << FocusedName();
        }
        return stops;
    };
    EXPECT_EQ(tabsFrom("cmdPOrderSrch"),
              QStringList({"optUnitsToReorder(0)", "optDiscontinued(0)"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(FocusedName(), "optDiscontinued(1)");
    EXPECT_TRUE(form->findChild<QRadioButton*>("optDiscontinued(1)")->isChecked());

    form->findChild<QWidget*>("optUnitsToReorder(0)")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(form->findChild<QRadioButton*>("optUnitsToReorder(1)")->isChecked());
    EXPECT_TRUE(form->findChild<QRadioButton*>("optDiscontinued(1)")->isChecked());
    EXPECT_EQ(tabsFrom("optUnitsToReorder(1)"), QStringList({"Text1(2)", "optDiscontinued(1)"}));
}

TEST_F(AutoOrder, ValidationsCarryTheirTitleAndWriteNothing) {
    Click(form, "cmdOK");
    FindOrder("8", "");
    Click(form, "cmdOK");
    EXPECT_EQ(MessagesWithTitles(),
              QStringList({"Auto Order Validation: You must select a Purchase Order.",
                           "Auto Order Validation: You must select a Supplier."}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Lines().isEmpty());
}

// Only low products of the order's supplier with a reorder quantity, not discontinued; the
// second OK finds them no longer low.
TEST_F(AutoOrder, TheFirstOptionsOrderOnlyProductsWithTheirOwnQuantity) {
    FindOrder("7", "1");
    EXPECT_EQ(search->tables, std::vector<qint16>({5}));
    EXPECT_EQ(Shown(form, "Text5(1)"), "Spring restock");
    Click(form, "cmdOK");
    Click(form, "cmdOK");
    EXPECT_EQ(Lines(), QStringList({"1|12|4.5|2|Auto Order|7", "6|3|8|2|Auto Order|7"}));
    EXPECT_EQ(Rows("SELECT ProductID, UnitsOnOrder FROM Products WHERE UnitsOnOrder <> 0"),
              QStringList({"1|12", "6|3"}));
    EXPECT_EQ(MessagesWithTitles(),
              QStringList({"Korvane Pro   : Auto Purchase Order added 2 items to the POrderID # 7.",
                           "Korvane Pro   : There are no low-stock items for the given criteria "
                           "to order from SupplierID # 1."}));
    EXPECT_TRUE(form->isVisible());
}

// With the default quantity left at 0, a product without a reorder quantity gets no line: only
// units above 0 are ordered. Still low, it is found again by the next OK and again left out.
TEST_F(AutoOrder, ProductsWithNoUnitsToOrderGetNoLine) {
    FindOrder("7", "1");
    Choose("optUnitsToReorder(1)");
    EXPECT_TRUE(Box(form, "Text1(2)")->isEnabled());
    Click(form, "cmdOK");
    Click(form, "cmdOK");
    EXPECT_EQ(Lines(), QStringList({"1|12|4.5|2|Auto Order|7", "6|3|8|2|Auto Order|7"}));
    EXPECT_EQ(messages.Texts().last(), "Auto Purchase Order added 0 items to the POrderID # 7.");
}

// A pasted negative default quantity is refused: the box keeps its figure.
TEST_F(AutoOrder, APastedDefaultQuantityOrdersOnlyUnitsAboveZero) {
    FindOrder("7", "1");
    Choose("optUnitsToReorder(1)");
    Box(form, "Text1(2)")->setText("5");
    PasteInto(Box(form, "Text1(2)"), "-5");
    EXPECT_EQ(Shown(form, "Text1(2)"), "5");
    Click(form, "cmdOK");
    EXPECT_EQ(Lines(), QStringList({"1|12|4.5|2|Auto Order|7", "2|5|0|2|Auto Order|7",
                                    "6|3|8|2|Auto Order|7"}));

    clsTable data;
    data.Bind(nullptr, inventory.connectString);
    Execute("DELETE FROM [Purchase Order Details]");
    Execute("UPDATE Products SET UnitsOnOrder = 0");
    EXPECT_TRUE(data.AutoOrder("7", "1", true, "-5", false));
    EXPECT_EQ(Lines(), QStringList({"1|12|4.5|2|Auto Order|7", "6|3|8|2|Auto Order|7"}));
}

// A typed default quantity; discontinued products included; an emptied box shows 0 again.
TEST_F(AutoOrder, DefaultQuantityAndDiscontinuedProducts) {
    FindOrder("7", "1");
    Choose("optUnitsToReorder(1)");
    Choose("optDiscontinued(1)");
    Type(form, "Text1(2)", "");
    QTest::keyClick(Box(form, "Text1(2)"), Qt::Key_Tab);
    EXPECT_EQ(Shown(form, "Text1(2)"), "0");
    Type(form, "Text1(2)", "4x");
    EXPECT_EQ(Shown(form, "Text1(2)"), "4");
    Execute("DELETE FROM [Purchase Order Details]");
    Execute("UPDATE Products SET UnitsOnOrder = 0");
    Click(form, "cmdOK");
    EXPECT_EQ(Lines(), QStringList({"1|12|4.5|2|Auto Order|7", "2|4|0|2|Auto Order|7",
                                    "4|6|3|2|Auto Order|7", "6|3|8|2|Auto Order|7"}));
}

// Add chooses the new order with its supplier; Modify takes the supplier as changed there;
// a cancelled search changes nothing.
TEST_F(AutoOrder, AddAndModifyChooseTheOrderAndItsSupplier) {
    order->newRecordID = "7";
    order->onSave = [](FakeDialogWith<PurchaseOrderResults>& dialog) { dialog.SupplierID = "2"; };
    Click(form, "cmdPOrderAdd");
    EXPECT_EQ(Shown(form, "Text1(1)"), "7");
    EXPECT_TRUE(form->findChild<QWidget*>("cmdPOrderEdit")->isEnabled());
    Click(form, "cmdOK");
    EXPECT_EQ(Lines(), QStringList({"7|9|5|2|Auto Order|7"}));

    order->onSave = [](FakeDialogWith<PurchaseOrderResults>& dialog) { dialog.SupplierID = "1"; };
    Click(form, "cmdPOrderEdit");
    EXPECT_EQ(order->given.back().recordID, 7);
    search->choice.reset();
    Click(form, "cmdPOrderSrch");
    Click(form, "cmdOK");
    EXPECT_EQ(Lines().size(), 3);
    EXPECT_EQ(messages.Texts().last(), "Auto Purchase Order added 2 items to the POrderID # 7.");
}

TEST_F(AutoOrder, AnAddWithoutANewIdChoosesNothing) {
    order->newRecordID = "0";
    Click(form, "cmdPOrderAdd");
    EXPECT_EQ(Shown(form, "Text1(1)"), "");
    Click(form, "cmdOK");
    EXPECT_EQ(messages.Texts(), QStringList({"You must select a Purchase Order."}));
}

TEST_F(AutoOrder, ReopeningForgetsTheEarlierChoice) {
    FindOrder("7", "1");
    Click(form, "cmdCancel");
    EXPECT_FALSE(form->isVisible());
    ShowWithoutWaiting(*form, &owner);
    EXPECT_EQ(Shown(form, "Text1(1)"), "");
    Click(form, "cmdOK");
    EXPECT_EQ(messages.Texts(), QStringList({"You must select a Purchase Order."}));
}

// The low-stock report: report 6, no record, no dates, so six words.
TEST_F(AutoOrder, TheLowStockReportStartsWithItsWords) {
    const QString log = QFileInfo(inventory.path).absolutePath() + "/report-runs.log";
    qputenv("KORV_FAKE_REPORT_LOG", log.toUtf8());
    Click(form, "cmdReport");
    QStringList words;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(log);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QJsonObject start = QJsonDocument::fromJson(file.readLine()).object();
            for (const auto& word : start.value("arguments").toArray())
                words << word.toString();
            return !words.isEmpty();
        },
        kEventWaitMs));
    EXPECT_EQ(words, QStringList({"39", "Pro", "tov02", "$", "6", "0"}));
    EXPECT_TRUE(form->isVisible());
}

} // namespace
