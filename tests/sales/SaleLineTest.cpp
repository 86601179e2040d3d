// The sale line dialog as a person uses it: a product found, the quantity, discount and price
// kept in step, the stock warning, and the line, stock, ledger and totals written or taken
// back as one.
#include "SalesDialogTest.h"

#include "Regions.h"
#include "SaleLineInputs.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

using korv::MessageAnswer;

class SaleLine : public SalesDialogTest {
protected:
    // Opens the dialog as the main window does: for order 4000, a new line, or the line
    // deleteID names.
    RecordDialog& OpenLine(const QString& deleteID, const std::function<void(QWidget*)>& person) {
        auto* dialog = Dialogs().Get<RecordDialog>("frmRecordSales");
        EXPECT_NE(dialog, nullptr);
        auto& line = dynamic_cast<SaleLineInputs&>(*dialog);
        line.DeleteRecord = !deleteID.isEmpty();
        line.ModifyRecord = false;
        line.OrderDetailID = deleteID;
        line.SalesOrderID = QString::number(kOrder);
        line.PONumber = "PO-77";
        WhenShown(person);
        dialog->ShowModal(&owner);
        return *dialog;
    }
    void ChooseProduct(QWidget* d, qint32 productID) {
        search->choice = FakeSearch::Choice{QString::number(productID), {}, {}, {}, {}};
        QTest::mouseClick(d->findChild<QToolButton*>("cmdProdSrch"), Qt::LeftButton);
    }
    // Types into a box and leaves it with Tab.
    static void Enter(QWidget* d, int field, const QString& text) {
        Type(d, field, text);
        QTest::keyClick(Box(d, field), Qt::Key_Tab);
    }
    static bool Warned(QWidget* d) { return d->findChild<QLabel*>("lblWarning")->isVisible(); }
    // Sells quantity of a product through the dialog and OK.
    RecordDialog& Sell(qint32 productID, const QString& quantity) {
        return OpenLine({}, [&](QWidget* d) {
            ChooseProduct(d, productID);
            Enter(d, 3, quantity);
            Press(d, "cmdOK");
        });
    }
    QString Figures() {
        return Value("SELECT (SELECT UnitsInStock FROM Products WHERE ProductID = 3000) || '|' || "
                     "(SELECT printf('%.2f', DueAmount) FROM [Sales Orders] WHERE OrderID = 4000) "
                     "|| '|' || (SELECT count(*) FROM [Sales Order Details])");
    }
    QStringList Ledger() {
        return QueryRows(
            *inventory.Open(),
            "SELECT ProductID, SourceTypeID, printf('%.2f', Cost), Units, "
            "IFNULL(OrderID, 0), IFNULL(OrderDetailID, 0) FROM Stock ORDER BY StockID");
    }
};

TEST_F(SaleLine, DiscountAndUnitPriceFollowTheListPrice) {
    Execute("UPDATE Products SET UnitPrice = 10 WHERE ProductID = ?", {kLamp});
    struct Case {
        qint32 product;
        int field;
        const char* typed;
        const char* discount;
        const char* price;
        bool outOfRange;
    } cases[] = {
        {kLamp, 6, "8", "20.00", "8.00", false},    {kLamp, 5, "12.5", "12.50", "8.75", false},
        {kLamp, 5, "100", "100.00", "0.00", false}, {kLamp, 6, "12", "-20.00", "12.00", true},
        {kLamp, 6, "10.1", "-1.00", "10.10", true}, {kLamp, 5, "100.01", "100.01", "-0.001", true},
        {kFree, 6, "5", "0.00", "5.00", false},     {kFree, 5, "30", "30.00", "0.00", false},
    };
    const QString range = "You must enter Discount between 0 and 100.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.messages.clear();
        QStringList seen, onOK;
        OpenLine({}, [&](QWidget* d) {
            ChooseProduct(d, c.product);
            // Straight from the box to OK: leaving the box works out the other figure.
            Type(d, c.field, c.typed);
            Press(d, "cmdOK", Qt::Key_Space);
            seen << Box(d, 5)->text() << Box(d, 6)->text();
            onOK << (d->isVisible() ? "open" : "closed") << messages.Texts();
        });
        EXPECT_EQ(seen, (QStringList{c.discount, c.price}));
        if (c.outOfRange)
            EXPECT_EQ(onOK, (QStringList{"open", range, range}));
        else
            EXPECT_EQ(onOK, QStringList{"closed"});
    }
    EXPECT_EQ(QueryRows(*inventory.Open(), "SELECT ProductID, printf('%.2f|%.2f', Discount, "
                                           "UnitPrice) FROM [Sales Order Details] ORDER BY 1, 2"),
              (QStringList{"3000|100.00|0.00", "3000|12.50|8.75", "3000|20.00|8.00",
                           "3001|0.00|5.00", "3001|30.00|0.00"}));
}

// The discount typed is the discount stored, in every region: leaving it shows the price it
// gives and puts the keyboard in Unit Price, and a Tab through Unit Price, unchanged, works no
// discount out again from the price shown. A discount finer than the cent is stored as its box
// shows it.
TEST_F(SaleLine, TheDiscountTypedIsStoredThoughUnitPriceIsPassedThrough) {
    Execute("UPDATE Products SET UnitPrice = 17.50 WHERE ProductID = ?", {kLamp});
    const struct {
        const char* region;
        const char* typed;
        const char* shown; // discount|price, and where the keyboard is
        const char* stored;
    } cases[] = {
        {"en_US", "12.5", "12.50|15.3125|Unit Price", "12.5000|15.3125"},
        {"de_DE", "12,5", "12,50|15,3125|Unit Price", "12.5000|15.3125"},
        {"sv_SE", "12,5", "12,50|15,3125|Unit Price", "12.5000|15.3125"},
        {"fr_FR", "12,5", "12,50|15,3125|Unit Price", "12.5000|15.3125"},
        {"de_DE", "0,005", "0,01|17,4983|Unit Price", "0.0100|17.4983"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " " + c.typed);
        const RegionForTest region(c.region);
        Execute("DELETE FROM [Sales Order Details]");
        QString shown;
        OpenLine({}, [&](QWidget* d) {
            ChooseProduct(d, kLamp);
            Enter(d, 5, c.typed);
            TextBox* price = Box(d, 6);
            shown = Box(d, 5)->text() + '|' + price->text() + '|' +
                    (price->hasFocus() ? "Unit Price" : "elsewhere");
            QTest::keyClick(price, Qt::Key_Tab);
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Value("SELECT printf('%.4f|%.4f', Discount, UnitPrice) FROM "
                        "[Sales Order Details]"),
                  c.stored);
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// Left as the boxes show them, even passed through, the line keeps the product's own cost and
// price whole, as a sale in the pane does; a price the person typed, even to the cent, or worked
// out from a discount typed, sells as shown.
TEST_F(SaleLine, ALineKeepsTheProductsPriceAndCostWholeUnlessAnotherIsTyped) {
    Execute("UPDATE Products SET Cost = 0.0533, UnitPrice = 0.0933 WHERE ProductID = ?", {kLamp});
    const struct {
        const char* name;
        std::function<void(QWidget*)> person;
        const char* stored; // cost|discount|price
    } cases[] = {
        {"untouched", [](QWidget*) {}, "0.0533|0.0000|0.0933"},
        {"passed through",
         [](QWidget* d) {
             Box(d, 5)->setFocus(Qt::TabFocusReason);
             QTest::keyClick(Box(d, 5), Qt::Key_Tab);
             QTest::keyClick(Box(d, 6), Qt::Key_Tab);
         },
         "0.0533|0.0000|0.0933"},
        {"price typed to the cent", [](QWidget* d) { Enter(d, 6, "0.09"); },
         "0.0533|3.5400|0.0900"},
        {"discount typed", [](QWidget* d) { Enter(d, 5, "10"); }, "0.0533|10.0000|0.0840"},
        // The figures the dialog puts in for the product chosen last are no longer typed ones.
        {"another product's price typed first",
         [this](QWidget* d) {
             ChooseProduct(d, kFree);
             Enter(d, 6, "2.00");
             ChooseProduct(d, kLamp);
         },
         "0.0533|0.0000|0.0933"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Execute("DELETE FROM [Sales Order Details]");
        OpenLine({}, [&](QWidget* d) {
            ChooseProduct(d, kLamp);
            Enter(d, 3, "20");
            c.person(d);
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(Value("SELECT printf('%.4f|%.4f|%.4f', Cost, Discount, UnitPrice) FROM "
                        "[Sales Order Details]"),
                  QString(c.stored));
    }
    // Every "Sold" row at the cost the product has.
    EXPECT_EQ(QueryRows(*inventory.Open(), "SELECT printf('%.4f|%d', Cost, sum(Units)) FROM "
                                           "Stock GROUP BY Cost"),
              QStringList{QStringLiteral("0.0533|-%1").arg(20 * std::size(cases))});
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// A discount comes off the product's whole price, as the file holds it: 10 % off 1.005 is 0.9045,
// and 0 % leaves 1.005, as a discount left alone does.
TEST_F(SaleLine, ADiscountComesOffTheProductsWholePrice) {
    const struct {
        const char* listPrice;
        const char* discount; // none: left alone
        const char* shown;
        const char* stored; // price|the line of 1000
    } cases[] = {
        {"1.005", nullptr, "1.005", "1.0050|1005.00"},
        {"1.005", "0", "1.005", "1.0050|1005.00"},
        {"1.005", "10", "0.9045", "0.9045|904.50"},
        {"0.0933", "0", "0.0933", "0.0933|93.30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.listPrice) + " less " + (c.discount ? c.discount : "nothing"));
        Execute("DELETE FROM [Sales Order Details]");
        Execute("UPDATE Products SET UnitPrice = ?, UnitsInStock = 1000 WHERE ProductID = ?",
                {korv::Money::FromText(c.listPrice), kLamp});
        QString shown;
        OpenLine({}, [&](QWidget* d) {
            ChooseProduct(d, kLamp);
            Enter(d, 3, "1000");
            if (c.discount)
                Enter(d, 5, c.discount);
            shown = Box(d, 6)->text();
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Value("SELECT printf('%.4f|%.2f', UnitPrice, Quantity * UnitPrice) FROM "
                        "[Sales Order Details]"),
                  c.stored);
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// OK pressed by a screen reader, which leaves no box: the discount or price the person is in
// still works out the other before the line is written.
TEST_F(SaleLine, OKWorksOutTheFigureOfABoxNeverLeft) {
    const struct {
        int field;
        const char* typed;
        const char* stored; // discount|price
    } cases[] = {{5, "10", "10.00|36.00"}, {6, "30", "25.00|30.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Execute("DELETE FROM [Sales Order Details]");
        OpenLine({}, [&](QWidget* d) {
            ChooseProduct(d, kLamp);
            Type(d, c.field, c.typed);
            PressByScreenReader(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(Value("SELECT printf('%.2f|%.2f', Discount, UnitPrice) FROM "
                        "[Sales Order Details]"),
                  c.stored);
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// No letter, blank or sign out of place is typed; a point stays as typed, for the whole figure
// to be read when the box is left.
TEST_F(SaleLine, TheBoxesTakeOnlyWhatTheirFiguresAllow) {
    QStringList seen;
    OpenLine({}, [&](QWidget* d) {
        Type(d, 3, "1a-2.3 4");
        seen << Box(d, 3)->text();
        Type(d, 3, "12345678901");
        seen << Box(d, 3)->text();
        Type(d, 5, "150");
        QTest::keyClicks(Box(d, 5), "7.x");
        seen << Box(d, 5)->text();
        QTest::keyClick(Box(d, 5), Qt::Key_Backspace);
        QTest::keyClicks(Box(d, 5), ".25");
        seen << Box(d, 5)->text();
        Type(d, 5, "12.3456");
        seen << Box(d, 5)->text();
        Type(d, 6, "1x2..5");
        seen << Box(d, 6)->text();
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(seen, (QStringList{"12.34", "123456789", "150", "15.25", "12.345", "12..5"}));
    EXPECT_EQ(Count("Sales Order Details"), 0);
}

TEST_F(SaleLine, MissingFiguresAreRefusedOneByOne) {
    QStringList seen;
    OpenLine({}, [&](QWidget* d) {
        seen << d->windowTitle() << Box(d, 1)->text() << d->findChild<TextBox*>("Text5(1)")->text();
        Press(d, "cmdOK");
        ChooseProduct(d, kLamp);
        Type(d, 3, "0");
        Press(d, "cmdOK");
        seen << (d->isVisible() ? "open" : "closed");
    });
    EXPECT_EQ(seen, (QStringList{"Add Product to Sale Order", "4000", "PO-77", "open"}));
    EXPECT_EQ(messages.Texts(),
              (QStringList{"You must enter a Product.", "You must enter Quantity > 0."}));
    EXPECT_EQ(Count("Sales Order Details"), 0);
}

// More than the stock may be sold: the warning shows and the count goes below 0. Sales at
// one cost add up in one ledger row per product.
TEST_F(SaleLine, AQuantityAboveStockSavesWithTheWarning) {
    bool warned = false;
    QString stocked, name, cost;
    RecordDialog& first = OpenLine({}, [&](QWidget* d) {
        ChooseProduct(d, kLamp);
        stocked = d->findChild<QLabel*>("lblStocked(1)")->text();
        name = d->findChild<TextBox*>("Text5(2)")->text();
        cost = Box(d, 4)->text();
        Enter(d, 3, "12");
        warned = Warned(d);
        Press(d, "cmdOK");
    });
    EXPECT_EQ(first.UserKeyPressed, 1);
    EXPECT_TRUE(warned);
    EXPECT_EQ((QStringList{stocked, name, cost}), (QStringList{"10", "Lamp", "25.00"}));
    // 12 x 40.00 + freight 5.00 + 8 % tax; then 16 x 40.00 + 5.00 + 8 %
    EXPECT_EQ(Figures(), "-2|523.40|1");
    EXPECT_EQ(Sell(kLamp, "3").UserKeyPressed, 1);
    EXPECT_EQ(Ledger(), QStringList{"3000|4|25.00|-15|0|0"});
    Execute("UPDATE Products SET Cost = 30 WHERE ProductID = ?", {kLamp});
    Sell(kLamp, "1");
    EXPECT_EQ(Ledger(), (QStringList{"3000|4|25.00|-15|0|0", "3000|4|30.00|-1|0|0"}));
    EXPECT_EQ(Figures(), "-6|696.20|3");
}

TEST_F(SaleLine, ADeleteAnsweredNoChangesNothingAndYesPutsAllBack) {
    Sell(kLamp, "2");
    const QString line = Value("SELECT OrderDetailID FROM [Sales Order Details]");
    ASSERT_EQ(Figures(), "8|91.40|1");
    messages.answers = {MessageAnswer::No, MessageAnswer::Yes};
    QStringList seen;
    RecordDialog& dialog = OpenLine(line, [&](QWidget* d) {
        seen << d->windowTitle() << Box(d, 0)->text() << Box(d, 2)->text() << Box(d, 3)->text()
             << d->findChild<TextBox*>("Text5(2)")->text()
             << d->findChild<QLabel*>("lblStocked(1)")->text()
             << (Box(d, 3)->Locked() && Box(d, 6)->Locked() ? "locked" : "open to typing")
             << (d->findChild<QToolButton*>("cmdProdSrch")->isEnabled() ? "find" : "no find");
        Press(d, "cmdOK", Qt::Key_Return);
        seen << (d->isVisible() ? "open" : "closed") << Figures();
        Press(d, "cmdOK", Qt::Key_Return);
    });
    EXPECT_EQ(seen, (QStringList{"Delete Sale Order Detail", line, "3000", "2", "Lamp", "8",
                                 "locked", "no find", "open", "8|91.40|1"}));
    EXPECT_EQ(messages.Texts(), QStringList(2, "Are you sure you want to delete this record and "
                                               "return items to Stock?"));
    EXPECT_EQ(dialog.UserKeyPressed, 1);
    EXPECT_EQ(Figures(), "10|5.00|0");
    EXPECT_EQ(Value("SELECT SUM(Units) FROM Stock WHERE ProductID = 3000"), "0");
}

// The boxes naming the line, its product and its quantity changed to another line's while the
// question is up (as a screen reader could change them): the line shown when the question was
// asked is the one deleted and its units go back to stock; the other line stays.
TEST_F(SaleLine, TheLineShownWhenTheDeleteQuestionWasAskedIsTheOneDeleted) {
    Sell(kLamp, "2");
    Sell(kFree, "1");
    const QString lamps =
        Value("SELECT OrderDetailID FROM [Sales Order Details] WHERE ProductID = ?", {kLamp});
    const QString sample =
        Value("SELECT OrderDetailID FROM [Sales Order Details] WHERE ProductID = ?", {kFree});
    messages.whileShown = [&](const korv::Message&) {
        QWidget* d = QApplication::activeModalWidget();
        Box(d, 0)->setText(sample);
        Box(d, 2)->setText(QString::number(kFree));
        Box(d, 3)->setText("1");
    };
    OpenLine(lamps, [&](QWidget* d) { Press(d, "cmdOK"); });
    messages.whileShown = nullptr;
    EXPECT_EQ(messages.Texts(), QStringList{"Are you sure you want to delete this record and "
                                            "return items to Stock?"});
    EXPECT_EQ(Value("SELECT group_concat(ProductID || '/' || Quantity) FROM [Sales Order Details]"),
              QString::number(kFree) + "/1");
    EXPECT_EQ(Value("SELECT group_concat(UnitsInStock, '/') FROM Products WHERE ProductID IN (?, "
                    "?) ORDER BY ProductID",
                    {kLamp, kFree}),
              "10/2");
}

TEST_F(SaleLine, ADeleteWithoutALineIsRefused) {
    RecordDialog& dialog = OpenLine("0", [&](QWidget* d) { Press(d, "cmdOK"); });
    EXPECT_EQ(messages.Texts(),
              (QStringList{"Are you sure you want to delete this record and return items to "
                           "Stock?",
                           "You must enter an Order Detail."}));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.UserKeyPressed, 0);
}

// A failure after the line is in leaves no line, stock, ledger or totals changed, and the
// dialog open with what was typed, to try again.
TEST_F(SaleLine, AFailedWriteLeavesEveryTableAsItWasAndTheDialogOpen) {
    Execute("CREATE TRIGGER refuse_stock BEFORE UPDATE OF UnitsInStock ON Products "
            "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    QStringList seen;
    RecordDialog& dialog = OpenLine({}, [&](QWidget* d) {
        ChooseProduct(d, kLamp);
        Enter(d, 3, "4");
        Press(d, "cmdOK");
        seen << (d->isVisible() ? "open" : "closed") << Box(d, 2)->text() << Box(d, 3)->text()
             << Figures() << QString::number(Ledger().size());
        Execute("DROP TRIGGER refuse_stock");
        Press(d, "cmdOK");
    });
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.Last().startsWith("Error: ")) << qPrintable(messages.Last());
    EXPECT_EQ(seen, (QStringList{"open", "3000", "4", "10|5.00|0", "0"}));
    EXPECT_EQ(dialog.UserKeyPressed, 1);
    EXPECT_EQ(Figures(), "6|177.80|1");
}

// A key typed over the selected discount replaces it, as in every other box.
TEST_F(SaleLine, TypingOverTheSelectedDiscountReplacesIt) {
    QStringList seen;
    OpenLine({}, [&](QWidget* d) {
        ChooseProduct(d, kLamp);
        Enter(d, 3, "1");
        for (const char* typed : {"10", "7"}) {
            Box(d, 5)->setFocus(Qt::TabFocusReason);
            seen << Box(d, 5)->selectedText();
            QTest::keyClicks(Box(d, 5), typed);
            QTest::keyClick(Box(d, 5), Qt::Key_Tab);
            seen << Box(d, 5)->text() << Box(d, 6)->text();
        }
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(seen, (QStringList{"0.00", "10.00", "36.00", "10.00", "7.00", "37.20"}));
}

// A pasted quantity is taken whole or refused, never "1.5" as 15 nor "-3" as 3; the writes
// themselves take only a whole number of units above 0, never rounding a fraction.
TEST_F(SaleLine, AQuantityIsAWholeNumberHoweverItCameIn) {
    QStringList seen;
    OpenLine({}, [&](QWidget* d) {
        ChooseProduct(d, kLamp);
        Box(d, 3)->setText("2");
        for (const char* pasted : {"1.5", "-3", "1,000", "12abc"}) {
            PasteInto(Box(d, 3), pasted);
            seen << Box(d, 3)->text();
        }
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(seen, (QStringList{"2", "2", "1,000", "1,000"}));

    clsTable data;
    data.Bind(nullptr, inventory.connectString);
    QString unitsInStock;
    for (const char* quantity : {"1.5", "0", "-2"}) {
        SCOPED_TRACE(quantity);
        messages.messages.clear();
        EXPECT_FALSE(data.SellProduct("4000", "3000", quantity));
        EXPECT_FALSE(data.AddSaleDetail("4000", "3000", quantity, "25", "0", "40", unitsInStock));
        const QString refusal = QString("Error: '%1' is not a whole number of units above 0, so "
                                        "nothing was sold.")
                                    .arg(quantity);
        EXPECT_EQ(messages.Texts(), (QStringList{refusal, refusal}));
    }
    EXPECT_EQ(Figures(), "10|5.00|0");
}

// Totals beyond the range of money are refused with the line that would cause them.
TEST_F(SaleLine, ALineWhoseTotalWouldLeaveTheMoneyRangeIsRefused) {
    Execute("UPDATE Products SET UnitPrice = 99999999999.99 WHERE ProductID = ?", {kLamp});
    QStringList seen;
    OpenLine({}, [&](QWidget* d) {
        ChooseProduct(d, kLamp);
        Enter(d, 3, "999999999");
        Press(d, "cmdOK");
        seen << (d->isVisible() ? "open" : "closed") << messages.Texts();
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(seen, (QStringList{"open", "Error: The total would be beyond the largest amount of "
                                         "money, so nothing was written."}));
    EXPECT_EQ(Figures(), "10|5.00|0");
    EXPECT_TRUE(Ledger().isEmpty());
}

} // namespace
