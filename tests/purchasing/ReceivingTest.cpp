// Receiving on a purchase order line as a person does it: the question on a short receipt,
// back orders, the average-cost prompt, taking a receipt back, and a line another program
// received meanwhile.
#include "PurchasingTestSupport.h"

#include "BareForm.h"
#include "CstmBtn.h"
#include "FigureEditing.h"
#include "RefusalNotes.h"
#include "Regions.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

using korv::MessageAnswer;

const QString kShortOfFour =
    "You did not Receive all # Ordered.\r\n    Press Yes if you wish to close this Purchase "
    "Order Detail.\r\n    Press No if you wish to Record # Received as is and the 4 orders left "
    "as Backorder.\r\n    Press Cancel to STOP.";
const QString kAskFrom5 = "Do you wish to change the average cost of the item # 1 from $5.00 to "
                          "a new value?\r\n\r\nIf yes, The item's Cost and Unit Price will be "
                          "changed accordingly.";

enum class Prompt { None, Yes, No };

// Answers the average-cost prompt whenever it shows while it lives, and keeps what it showed:
// "proposal|question", and its two cost boxes as "cost|proposal".
class PromptAnswerer {
public:
    explicit PromptAnswerer(Prompt answer) : m_answer(answer) {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal->objectName() != "frmAvgCost")
                return;
            const QString proposal = modal->findChild<TextBox*>("txtAvgCost")->text();
            shown << proposal + "|" + modal->findChild<QLabel*>("lblMsg")->text();
            costs << modal->findChild<TextBox*>("txtCost")->text() + "|" + proposal;
            QTest::mouseClick(modal->findChild<PelButtons::CstmBtn*>(
                                  m_answer == Prompt::Yes ? "cmdOK" : "cmdCancel"),
                              Qt::LeftButton);
        });
        m_poll.start();
    }
    QStringList shown;
    QStringList costs;

private:
    Prompt m_answer;
    QTimer m_poll;
};

// Runs SQL in another program on the same inventory file: the sqlcipher tool.
bool RunInOtherProgram(const QString& path, const QByteArray& sql) {
    QProcess tool;
    tool.start(QStringLiteral("sqlcipher"), {path});
    tool.write("PRAGMA key = '8096';\n" + sql);
    tool.closeWriteChannel();
    return tool.waitForFinished(30000) && tool.exitCode() == 0 &&
           tool.readAllStandardError().isEmpty();
}

class Receiving : public PurchasingTest {
protected:
    struct Outcome {
        QStringList messages;
        QStringList prompts;
        bool open = false;
    };
    // Opens line 70 for receiving, types the units and the cost, answers the short-receipt
    // question and the prompt as given, and presses OK.
    Outcome Receive(const QString& now, const QString& cost,
                    std::optional<MessageAnswer> shortAnswer = std::nullopt,
                    Prompt prompt = Prompt::None) {
        messages.messages.clear();
        if (shortAnswer)
            messages.answers = {*shortAnswer};
        PromptAnswerer answerer(prompt);
        Outcome outcome;
        RunLine({false, false, true}, [&](QWidget* d) {
            TypeNamed(d, "txtExtraNumReceived", now);
            TypeNamed(d, "txtCost", cost);
            Press(d, "cmdOK");
            outcome.open = d->isVisible();
        });
        outcome.messages = messages.Texts();
        outcome.prompts = answerer.shown;
        return outcome;
    }
};

TEST_F(Receiving, TheReceivingScenarios) {
    const struct {
        const char* name;
        const char* before; // SQL run first, or ""
        const char* now;
        const char* cost;
        std::optional<MessageAnswer> shortAnswer;
        Prompt prompt;
        const char* state;
        QStringList messages;
        QStringList prompts;
        bool open;
    } cases[] = {
        {"full receipt",
         "",
         "10",
         "5.00",
         {},
         Prompt::None,
         "5/7/20/0 | 4/0/0/10 | 10@5",
         {},
         {},
         false},
        {"6 of 10 closed short",
         "",
         "6",
         "5.00",
         MessageAnswer::Yes,
         Prompt::None,
         "5/7/16/4 | 4/0/0/6 | 6@5",
         {kShortOfFour},
         {},
         false},
        {"6 of 10 with a back order",
         "",
         "6",
         "5.00",
         MessageAnswer::No,
         Prompt::None,
         "5/7/16/4 | 3/-1/7/6 | 6@5",
         {kShortOfFour},
         {},
         false},
        {"6 of 10 stopped",
         "",
         "6",
         "5.00",
         MessageAnswer::Cancel,
         Prompt::None,
         "5/7/10/10 | 2/0/0/0 | ",
         {kShortOfFour},
         {},
         true},
        {"over-receipt",
         "",
         "12",
         "5.00",
         {},
         Prompt::None,
         "5/7/22/0 | 4/0/0/12 | 12@5",
         {},
         {},
         false},
        {"new cost taken",
         "",
         "10",
         "6.00",
         {},
         Prompt::Yes,
         "5.5/7.7/20/0 | 4/0/0/10 | 10@6",
         {},
         {"5.50|" + kAskFrom5},
         false},
        {"new cost declined",
         "",
         "10",
         "6.00",
         {},
         Prompt::No,
         "5/7/20/0 | 4/0/0/10 | 10@6",
         {},
         {"5.50|" + kAskFrom5},
         false},
        {"negative stock",
         "UPDATE Products SET UnitsInStock = -10",
         "10",
         "6.00",
         {},
         Prompt::No,
         "5/7/0/0 | 4/0/0/10 | 10@6",
         {},
         {"5.00|" + kAskFrom5},
         false},
        {"units on order never below 0",
         "UPDATE Products SET UnitsOnOrder = 2",
         "6",
         "5.00",
         MessageAnswer::Yes,
         Prompt::None,
         "5/7/16/0 | 4/0/0/6 | 6@5",
         {kShortOfFour},
         {},
         false},
        {"nothing to receive",
         "",
         "0",
         "5.00",
         {},
         Prompt::None,
         "5/7/10/10 | 2/0/0/0 | ",
         {"You must enter # Received > 0."},
         {},
         true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Execute(
            "UPDATE Products SET Cost = 5, UnitPrice = 7, UnitsInStock = 10, UnitsOnOrder = 10");
        Execute("UPDATE [Purchase Order Details] SET StatusID = 2, BackOrdered = 0, "
                "BackOrderID = 0, UnitsReceived = 0");
        Execute("DELETE FROM Stock");
        if (*k.before)
            Execute(k.before);
        const Outcome outcome = Receive(k.now, k.cost, k.shortAnswer, k.prompt);
        EXPECT_EQ(State(), k.state);
        EXPECT_EQ(outcome.messages, k.messages);
        EXPECT_EQ(outcome.prompts, k.prompts);
        EXPECT_EQ(outcome.open, k.open);
    }
}

// The "# to Receive" box changed while the short-receipt question is up (as a screen reader
// could change it): the units the question told of are the ones received.
TEST_F(Receiving, TheUnitsToldInTheShortReceiptQuestionAreTheOnesReceived) {
    for (const char* changedTo : {"500", "-5"}) {
        SCOPED_TRACE(changedTo);
        Execute("UPDATE Products SET UnitsInStock = 10, UnitsOnOrder = 10");
        Execute("UPDATE [Purchase Order Details] SET StatusID = 2, BackOrdered = 0, "
                "BackOrderID = 0, UnitsReceived = 0");
        Execute("DELETE FROM Stock");
        messages.whileShown = [changedTo](const korv::Message&) {
            if (QWidget* line = QApplication::activeModalWidget())
                line->findChild<TextBox*>("txtExtraNumReceived")->setText(changedTo);
        };
        const Outcome outcome = Receive("6", "5.00", MessageAnswer::No);
        messages.whileShown = nullptr;
        EXPECT_EQ(outcome.messages, QStringList{kShortOfFour});
        EXPECT_EQ(State(), "5/7/16/4 | 3/-1/7/6 | 6@5");
    }
}

// Deleting line 70 and taking back its receipt, the boxes that name the line, its product and
// its units changed while the question is up to those of line 71, a line the same command
// could act on (as a screen reader could change them): the line shown when the question was
// asked is the one deleted or taken back, and line 71 and its product are left as they were.
TEST_F(Receiving, DeletingALineOrTakingBackItsReceiptActsOnTheLineShownWhenAsked) {
    Execute("INSERT INTO Products (ProductID, ProductName, SupplierID, Cost, UnitPrice, "
            "UnitsInStock, UnitsOnOrder) VALUES (2, 'Gadget', 3, 4, 6, 30, 8)");
    const struct {
        const char* name;
        bool receivedFirst;
        LineInputs inputs;
        const char* button;
        QString question;
        QString line71; // status/received of line 71, before and afterwards
        QString line70; // status/received of line 70 afterwards
        QString widget; // in stock/on order of product 1 afterwards
    } cases[] = {
        {"delete",
         false,
         {false, true},
         "cmdOK",
         "Are you sure you want to delete this record?",
         "2/0",
         "<no row>",
         "10/0"},
        {"take back",
         true,
         {false, false, true},
         "cmdUndoPOReceived",
         "Do you really wish to take out all Received with this PO from the Stock?",
         "4/8",
         "2/0",
         "10/10"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Execute("DELETE FROM [Purchase Order Details]");
        Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, StatusID, ProductID, "
                "PurchaseOrderID, UnitsOrdered, UnitsReceived, Cost) VALUES (70, 2, 1, 7, 10, 0, "
                "5), (71, ?, 2, 7, 8, ?, 4)",
                {k.line71.section(u'/', 0, 0).toInt(), k.line71.section(u'/', 1).toInt()});
        Execute("UPDATE Products SET UnitsInStock = 10, UnitsOnOrder = 10 WHERE ProductID = 1");
        Execute("UPDATE Products SET UnitsInStock = 30, UnitsOnOrder = 8 WHERE ProductID = 2");
        if (k.receivedFirst)
            Receive("10", "5.00");
        messages.messages.clear();
        messages.whileShown = [](const korv::Message& message) {
            if (message.buttons != korv::MessageButtons::YesNo)
                return;
            QWidget* line = QApplication::activeModalWidget();
            for (const auto& [field, changedTo] : {std::pair{0, "71"}, {3, "2"}, {8, "8"}})
                Box(line, field)->setText(QString::fromLatin1(changedTo));
        };
        RunLine(k.inputs, [&](QWidget* d) { Press(d, k.button); });
        messages.whileShown = nullptr;
        EXPECT_TRUE(messages.Texts().contains(k.question))
            << qPrintable(messages.Texts().join('|'));
        EXPECT_EQ(Value("SELECT StatusID || '/' || UnitsReceived FROM [Purchase Order Details] "
                        "WHERE POrderDetailID = 70"),
                  k.line70);
        EXPECT_EQ(Value("SELECT UnitsInStock || '/' || UnitsOnOrder FROM Products WHERE "
                        "ProductID = 1"),
                  k.widget);
        EXPECT_EQ(Value("SELECT StatusID || '/' || UnitsReceived FROM [Purchase Order Details] "
                        "WHERE POrderDetailID = 71"),
                  k.line71);
        EXPECT_EQ(Value("SELECT UnitsInStock || '/' || UnitsOnOrder FROM Products WHERE "
                        "ProductID = 2"),
                  "30/8");
    }
}

TEST_F(Receiving, ABackOrderReceivedLaterAddsToTheSameLedgerRow) {
    Receive("6", "5.00", MessageAnswer::No);
    messages.messages.clear();
    QStringList seen;
    RunLine({false, false, true}, [&](QWidget* d) {
        seen << Named(d, "txtExtraNumReceived")->text()
             << d->findChild<QLabel*>("lblOrigReceived(1)")->text() << Named(d, "txtCost")->text();
    });
    EXPECT_EQ(seen, (QStringList{"4", "6", "5.00"}));
    EXPECT_EQ(messages.Texts(), QStringList{}) << "a back order opens without the lock";
    EXPECT_EQ(Receive("4", "5.00").messages, QStringList{});
    EXPECT_EQ(State(), "5/7/20/0 | 4/0/0/10 | 10@5");
}

TEST_F(Receiving, TakingAReceiptBackProposesTheCostWithoutItAndPutsTheCountsBack) {
    Receive("10", "6.00", {}, Prompt::Yes);
    ASSERT_EQ(State(), "5.5/7.7/20/0 | 4/0/0/10 | 10@6");
    messages.messages.clear();
    PromptAnswerer answerer(Prompt::Yes);
    QStringList seen;
    const qint16 pressed = RunLine({false, false, true}, [&](QWidget* d) {
        seen << Named(d, "txtCost")->text();
        Press(d, "cmdUndoPOReceived");
        seen << Named(d, "Text5(2)")->text()
             << QString::number(d->findChild<QWidget*>("cmdUndoPOReceivedOff")->isVisible())
             << QString::number(d->findChild<QWidget*>("cmdOKOff")->isVisible());
        Press(d, "cmdUndoPOReceived"); // greyed now: nothing happens
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(seen, (QStringList{"6.00", "<Open>", "1", "0"}));
    EXPECT_EQ(messages.Texts(),
              (QStringList{"All units have been received. \r\n\r\nTo Receive any more items you "
                           "must press 'Undo PO Received' first, \r\nif you wish to take out all "
                           "Received with this PO from the Stock.",
                           "Do you really wish to take out all Received with this PO from the "
                           "Stock?"}));
    EXPECT_EQ(answerer.shown, QStringList{"5.00|Do you wish to change the average cost of the "
                                          "item # 1 from $5.50 to a new value?\r\n\r\nIf yes, "
                                          "The item's Cost and Unit Price will be changed "
                                          "accordingly."});
    EXPECT_EQ(State(), "5/7/10/10 | 2/0/0/0 | ");
    EXPECT_EQ(pressed, 1) << "Cancel after an undo still asks the caller to refresh";

    Receive("12", "5.00");
    RunLine({true}, [&](QWidget* d) { Press(d, "cmdUndoPOReceived"); });
    EXPECT_EQ(State(), "5/7/10/10 | 2/0/0/0 | ") << "an over-receipt of 12 on 10 taken back";
}

// From the keyboard alone: Tab reaches "Undo PO Received...", and Space or Return there takes the
// receipt back as a click does.
TEST_F(Receiving, SpaceOrReturnOnUndoPOReceivedTakesTheReceiptBack) {
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Return");
        Receive("10", "5.00");
        ASSERT_EQ(State(), "5/7/20/0 | 4/0/0/10 | 10@5");
        messages.messages.clear();
        QString focused;
        RunLine({false, false, true}, [&](QWidget* d) {
            for (int i = 0; i < 20 && QApplication::focusWidget()->objectName() !=
                                          QLatin1String("cmdUndoPOReceived");
                 ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            focused = QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), key);
            Press(d, "cmdCancel");
        });
        EXPECT_EQ(focused, QStringLiteral("cmdUndoPOReceived"));
        EXPECT_TRUE(messages.Texts().contains(
            "Do you really wish to take out all Received with this PO from the Stock?"))
            << qPrintable(messages.Texts().join('|'));
        EXPECT_EQ(State(), QStringLiteral("5/7/10/10 | 2/0/0/0 | "));
    }
}

// A paste into "# to Receive" is taken whole or refused, so "2.5" never receives 2; a figure
// that is not whole and reaches OK some other way is refused at its box and nothing is
// received.
TEST_F(Receiving, AFractionToReceiveIsRefusedAndNothingIsReceived) {
    const QString before = State();
    messages.messages.clear();
    QStringList shown;
    bool open = false;
    QString note;
    RunLine({false, false, true}, [&](QWidget* d) {
        TextBox* box = Named(d, "txtExtraNumReceived");
        box->setText("3");
        for (const char* pasted : {"2.5", "-2", "2 pcs", " 4 "}) {
            PasteInto(box, pasted);
            shown << box->text();
        }
        box->setText("2.5");
        Press(d, "cmdOK");
        open = d->isVisible();
        note = ShownNoteText();
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(shown, (QStringList{"3", "3", "3", "4"}));
    EXPECT_TRUE(open);
    EXPECT_EQ(note, "# to Receive takes whole numbers only.");
    EXPECT_EQ(messages.Texts(), QStringList{});
    EXPECT_EQ(State(), before);
}

TEST_F(Receiving, ACostLeftAsShownIsTheLinesCostAtFullPrecision) {
    Execute("UPDATE Products SET Cost = 5.125");
    Execute("UPDATE [Purchase Order Details] SET Cost = 5.125");
    PromptAnswerer answerer(Prompt::Yes);
    QString shown;
    RunLine({false, false, true}, [&](QWidget* d) {
        shown = Named(d, "txtCost")->text();
        Press(d, "cmdOK");
    });
    EXPECT_EQ(shown, "5.125");
    EXPECT_EQ(answerer.shown, QStringList{}) << "no question at the product's own cost";
    EXPECT_EQ(State(), "5.125/7/20/0 | 4/0/0/10 | 10@5.125");
}

// OK pressed without the cost box being left (a screen reader presses it without moving the
// focus): the cost is read and shown to its places first, and the cost received is the one then
// shown.
TEST_F(Receiving, ACostNeverLeftIsReadAtOK) {
    PromptAnswerer answerer(Prompt::No);
    QString shown;
    RunLine({false, false, true}, [&](QWidget* d) {
        TypeNamed(d, "txtExtraNumReceived", "10");
        TypeNamed(d, "txtCost", "4.1250");
        PressByScreenReader(d, "cmdOK");
        shown = Named(d, "txtCost")->text();
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(shown, "4.125");
    EXPECT_EQ(State().section(" | ", 2), "10@4.125");
}

// The Cost per Unit shown is written as the region writes figures, so a digit added to it keeps
// its place: "7,25" with a 5 added receives at 7.255 under de_DE, as "7.255" does under en_US,
// and the average cost then proposed is shown the same way.
TEST_F(Receiving, ADigitAddedToTheCostShownKeepsItsPlaceInEveryRegion) {
    struct Case {
        const char* region;
        const char* shown;
        const char* left;
        const char* proposed;
    } cases[] = {
        {"de_DE", "7,25", "7,255", "7,2525"}, {"pt_BR", "7,25", "7,255", "7,2525"},
        {"fr_FR", "7,25", "7,255", "7,2525"}, {"de_CH", "7.25", "7.255", "7.2525"},
        {"en_US", "7.25", "7.255", "7.2525"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        const RegionForTest region(c.region);
        Execute("DELETE FROM Stock");
        Execute("UPDATE Products SET Cost = 7.25, UnitsInStock = 10, UnitsOnOrder = 10");
        Execute("UPDATE [Purchase Order Details] SET StatusID = 2, UnitsReceived = 0, Cost = 7.25");
        PromptAnswerer answerer(Prompt::No);
        QString shown;
        QString left;
        RunLine({false, false, true}, [&](QWidget* d) {
            TypeNamed(d, "txtExtraNumReceived", "10");
            TextBox* cost = Named(d, "txtCost");
            shown = cost->text();
            left = TypedAtTheEndThenLeft(cost, QStringLiteral("5"));
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(answerer.shown.value(0).section('|', 0, 0), c.proposed);
        EXPECT_EQ(State().section(" | ", 2), "10@7.255");
    }
}

// The receive dialog's costs and the average-cost question asked as the goods come in are written
// as the region writes figures: the question names the cost as the box under it shows it.
TEST_F(Receiving, TheFiguresAreShownAsTheRegionWritesThem) {
    const struct {
        const char* region;
        const char* lineCost;
        const char* productCost;
        const char* from;
        const char* costs;
    } cases[] = {
        {"en_US", "4.57", "4.35 ", "4.35", "4.35|4.46"},
        {"de_DE", "4,57", "4,35 ", "4,35", "4,35|4,46"},
        {"sv_SE", "4,57", "4,35 ", "4,35", "4,35|4,46"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        const RegionForTest region(c.region);
        Execute("DELETE FROM Stock");
        Execute("UPDATE Products SET Cost = 4.35, UnitsInStock = 10, UnitsOnOrder = 10");
        Execute("UPDATE [Purchase Order Details] SET StatusID = 2, UnitsReceived = 0, Cost = 4.57");
        PromptAnswerer answerer(Prompt::No);
        QStringList dialog;
        RunLine({false, false, true}, [&](QWidget* d) {
            dialog << Named(d, "txtCost")->text() << Named(d, "txtProdCost")->text();
            TypeNamed(d, "txtExtraNumReceived", "10");
            Press(d, "cmdOK");
        });
        EXPECT_EQ(dialog, (QStringList{c.lineCost, c.productCost}));
        EXPECT_EQ(answerer.costs, QStringList{c.costs});
        EXPECT_EQ(answerer.shown.value(0).section('|', 1),
                  QStringLiteral("Do you wish to change the average cost of the item # 1 from $") +
                      c.from +
                      " to a new value?\r\n\r\nIf yes, The item's Cost and Unit Price will be "
                      "changed accordingly.");
    }
}

// A line received before shows the cost of its last receipt, as GetReceiptCost gives it, and a
// receipt at that cost left as shown works at its full precision: it joins that receipt's row.
TEST_F(Receiving, AReceivedLineShowsItsLastReceiptsCostAndKeepsItInFull) {
    const struct {
        const char* name;
        QStringList receipts; // the line's ledger rows before, as "units, cost"
        const char* given;    // what GetReceiptCost gives
        const char* shown;
        const char* ledger; // after the 4 still to come are received
    } cases[] = {
        {"one receipt", {"6, 4.125"}, "4.125", "4.125", "10@4.125"},
        {"the last of two", {"3, 3", "3, 5.5"}, "5.5", "5.50", "3@3 7@5.5"},
        {"a receipt without a cost passed over", {"6, 2", "0, NULL"}, "2", "2.00", "10@2 0@"},
        {"no receipt in the ledger", {}, "", "", "4@0"},
    };
    BareForm form;
    clsTable data;
    data.Bind(&form, inventory.connectString);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Execute("UPDATE [Purchase Order Details] SET StatusID = 3, BackOrdered = -1, "
                "BackOrderID = 7, UnitsReceived = 6");
        Execute("DELETE FROM Stock");
        for (const QString& receipt : k.receipts)
            Execute("INSERT INTO Stock (SourceTypeID, ProductID, SupplierID, OrderID, "
                    "OrderDetailID, Units, Cost) VALUES (2, 1, 3, 7, 70, " +
                    receipt + ")");
        QString given;
        ASSERT_TRUE(data.GetReceiptCost("1", "7", "70", given));
        EXPECT_EQ(given, k.given);
        PromptAnswerer answerer(Prompt::No);
        QString shown;
        RunLine({false, false, true}, [&](QWidget* d) {
            shown = Named(d, "txtCost")->text();
            Press(d, "cmdOK");
        });
        EXPECT_EQ(shown, k.shown);
        EXPECT_EQ(State().section(" | ", 2), k.ledger);
    }
}

// A line marked received whose receipts are gone from the ledger shows no cost: a cost typed
// there is the cost received, not the line's own cost it happens to round to.
TEST_F(Receiving, ACostTypedWhereNoReceiptCostShowedIsTakenAsTyped) {
    Execute("UPDATE [Purchase Order Details] SET StatusID = 3, BackOrdered = -1, "
            "BackOrderID = 7, UnitsReceived = 6, Cost = 4.125");
    QString shown;
    RunLine({false, false, true}, [&](QWidget* d) { shown = Named(d, "txtCost")->text(); });
    EXPECT_EQ(shown, "");
    EXPECT_EQ(Receive("4", "4.13", {}, Prompt::No).messages, QStringList{});
    EXPECT_EQ(State().section(" | ", 2), "4@4.13");
}

// A cost the person typed over is received as it shows, even to the cent where the cost shown
// had four places, and the average cost proposed is worked out from that; a cost only passed
// through keeps its four places, as the line's own cost or as its last receipt's.
TEST_F(Receiving, ACostRetypedAsShownIsReceivedAsShownAndAveragedFromIt) {
    const struct {
        const char* region;
        bool receivedBefore; // 6 received at 12.7333: the box shows that receipt's cost
        const char* typed;   // none: the cost only passed through
        const char* product; // cost/price/in stock/on order after Yes
        const char* ledger;
    } cases[] = {
        {"en_US", false, "12.73", "8.865/12.41/20/0", "10@12.73"},
        {"fr_FR", false, "12,73", "8.865/12.41/20/0", "10@12.73"},
        {"en_US", false, nullptr, "8.8667/12.41/20/0", "10@12.7333"},
        {"en_US", true, "12.73", "7.2086/10.09/14/6", "6@12.7333 4@12.73"},
        {"en_US", true, nullptr, "7.2095/10.09/14/6", "10@12.7333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.region) + (c.receivedBefore ? " received before " : " ") +
                     (c.typed ? c.typed : "passed through"));
        const RegionForTest region(c.region);
        Execute("DELETE FROM Stock");
        Execute("UPDATE Products SET Cost = 5, UnitPrice = 7, UnitsInStock = 10, "
                "UnitsOnOrder = 10");
        Execute("UPDATE [Purchase Order Details] SET StatusID = 2, BackOrdered = 0, "
                "BackOrderID = 0, UnitsReceived = 0, Cost = 12.7333");
        if (c.receivedBefore) {
            Execute("UPDATE [Purchase Order Details] SET StatusID = 3, BackOrdered = -1, "
                    "BackOrderID = 7, UnitsReceived = 6, Cost = 5");
            Execute("INSERT INTO Stock (SourceTypeID, ProductID, SupplierID, OrderID, "
                    "OrderDetailID, Units, Cost) VALUES (2, 1, 3, 7, 70, 6, 12.7333)");
        }
        PromptAnswerer answerer(Prompt::Yes);
        QString shown;
        RunLine({false, false, true}, [&](QWidget* d) {
            TypeNamed(d, "txtExtraNumReceived", c.receivedBefore ? "4" : "10");
            shown = Named(d, "txtCost")->text();
            if (c.typed)
                TypeNamed(d, "txtCost", c.typed);
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(shown, c.region == std::string("fr_FR") ? "12,7333" : "12.7333");
        EXPECT_EQ(answerer.shown.size(), 1);
        EXPECT_EQ(State().section(" | ", 0, 0), QString(c.product));
        EXPECT_EQ(State().section(" | ", 2), QString(c.ledger));
    }
    EXPECT_EQ(messages.Texts(), QStringList{});
}

// A product that costs under a cent, received on a line at another cost: the question shows the
// figures its answer stores, to their places, and the price worked out from the cost chosen is
// not 0.00: below a cent it keeps four places.
TEST_F(Receiving, ACostBelowACentIsAskedAboutAndPricedToItsPlaces) {
    Execute("UPDATE Products SET Cost = 0.0033, Markup = 48.48, UnitPrice = 0.0049, "
            "UnitsInStock = 100000, UnitsOnOrder = 1000");
    Execute("UPDATE [Purchase Order Details] SET UnitsOrdered = 1000, Cost = 0");
    PromptAnswerer answerer(Prompt::Yes);
    RunLine({false, false, true}, [&](QWidget* d) {
        TypeNamed(d, "txtExtraNumReceived", "1000");
        Press(d, "cmdOK");
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(answerer.costs, QStringList{"0.0033|0.0033"});
    EXPECT_EQ(answerer.shown.value(0).section('|', 1),
              "Do you wish to change the average cost of the item # 1 from $0.0033 to a new "
              "value?\r\n\r\nIf yes, The item's Cost and Unit Price will be changed "
              "accordingly.");
    EXPECT_EQ(messages.Texts(), QStringList{});
    EXPECT_EQ(State(), "0.0033/0.0049/101000/0 | 4/0/0/1000 | 1000@0");
}

// Another program receives the line after this dialog loaded it: OK is refused, the dialog
// stays open, and nothing more is written.
TEST_F(Receiving, ALineReceivedElsewhereAfterItWasLoadedIsRefused) {
    PromptAnswerer answerer(Prompt::Yes);
    QString afterOther;
    bool open = false;
    RunLine({false, false, true}, [&](QWidget* d) {
        ASSERT_TRUE(RunInOtherProgram(
            inventory.path,
            "BEGIN IMMEDIATE;\n"
            "UPDATE [Purchase Order Details] SET StatusID = 4, UnitsReceived = 10;\n"
            "INSERT INTO Stock (SourceTypeID, ProductID, SupplierID, OrderID, OrderDetailID, "
            "StockDate, Cost, Units) VALUES (2, 1, 3, 7, 70, '2026-12-14 00:00:00', 5, 10);\n"
            "UPDATE Products SET UnitsInStock = 20, UnitsOnOrder = 0;\n"
            "COMMIT;\n"));
        afterOther = State();
        TypeNamed(d, "txtCost", "6.00");
        Press(d, "cmdOK");
        open = d->isVisible();
    });
    EXPECT_EQ(afterOther, "5/7/20/0 | 4/0/0/10 | 10@5");
    EXPECT_EQ(State(), afterOther);
    EXPECT_TRUE(open);
    EXPECT_EQ(messages.Texts(),
              QStringList{"Error: The purchase order line with PO Detail ID 70 has changed since "
                          "it was loaded, so nothing was written. Open it again."});
    EXPECT_EQ(answerer.shown, QStringList{}) << "no question for a line that changed";
}

} // namespace
