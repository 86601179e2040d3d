// The purchase order line dialog in its modes: what each shows and enables, the lock on a
// line with units received, the quantity it proposes, and adding, modifying and deleting a
// line with the product's units on order.
#include "PurchasingTestSupport.h"

#include "CstmBtn.h"
#include "TextBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

class PurchaseOrderLine : public PurchasingTest {
protected:
    // Each control as a person finds it: "+" shown and usable, "~" shown but greyed, "-" not
    // shown; then the status box.
    static QString Layout(QWidget* d) {
        // One mark per control, in the order listed. "?" stands for a control the dialog does not
        // have, so a missing control shows as a mark instead of a null dereference.
        QStringList marks;
        for (const char* name : {"Text1(1)", "cmdCalendar(1)", "Text1(5)", "Text1(8)",
                                 "txtExtraNumReceived", "lblOrigOrdered(1)", "lblOrigReceived(1)",
                                 "txtCost", "cmdProdSrch", "cmdUndoPOReceived", "cmdOKOff"}) {
            auto* control = d->findChild<QWidget*>(name);
            if (!control)
                marks << "?";
            else if (!control->isVisible())
                marks << "-";
            else
                marks << (control->isEnabled() ? "+" : "~");
        }
        // Text5(2) holds the line's status, such as <New>, <Open>, <Closed> or <Backorder>,
        // appended after a space.
        return marks.join(' ') + " " + Named(d, "Text5(2)")->text();
    }
    static void Click(QWidget* d, const char* button) {
        QTest::mouseClick(d->findChild<QToolButton*>(button), Qt::LeftButton);
    }
    QString OnOrder() { return Value("SELECT UnitsOnOrder FROM Products WHERE ProductID = 1"); }
};

// Shared tail of the three lock messages in the mode table below.
const QString kLockEnd = "you must press 'Undo PO Received' first, \r\nif you wish to take out "
                         "all Received with this PO from the Stock.";

// Each case gives the mode flags, the line state set first, and the expected caption, layout marks
// and lock message. The eleven marks follow Layout's control order, so "+ + + + - - - ~ + - -" for
// add means the first four controls and the product search are usable and the cost box is greyed.
TEST_F(PurchaseOrderLine, EachModeShowsAndEnablesItsOwnControls) {
    const struct {
        const char* name;
        LineInputs inputs;
        const char* line; // the stored line's state, as SQL
        const char* caption;
        const char* layout;
        QString lock;
    } cases[] = {
        {"add",
         {false, false, false, ""},
         "",
         "Add Product to Purchase Order",
         "+ + + + - - - ~ + - - <New>",
         ""},
        {"modify", {true}, "", "Modify Purchase Order Detail", "+ + + + - - + ~ ~ - - <Open>", ""},
        {"delete",
         {false, true},
         "",
         "Delete Purchase Order Detail",
         "~ ~ ~ - - + + ~ ~ - - <Open>",
         ""},
        {"receive",
         {false, false, true},
         "",
         "Record Purchase Order Received",
         "~ ~ ~ - + - + + ~ - - <Open>",
         ""},
        {"modify a received line",
         {true},
         "StatusID = 4, UnitsReceived = 6",
         "Modify Purchase Order Detail",
         "~ ~ ~ ~ - - + ~ ~ + ~ <Closed>",
         "Some or all units have been received. \r\n\r\nTo Modify this record " + kLockEnd},
        {"delete a received line",
         {false, true},
         "StatusID = 4, UnitsReceived = 6",
         "Delete Purchase Order Detail",
         "~ ~ ~ - - + + ~ ~ + ~ <Closed>",
         "Some or all units have been received. \r\n\r\nTo Delete this record " + kLockEnd},
        {"receive a closed line",
         {false, false, true},
         "StatusID = 4, UnitsReceived = 6",
         "Record Purchase Order Received",
         "~ ~ ~ - ~ - + ~ ~ + ~ <Closed>",
         "All units have been received. \r\n\r\nTo Receive any more items " + kLockEnd},
        {"receive a back order",
         {false, false, true},
         "StatusID = 3, UnitsReceived = 6, BackOrdered = -1, BackOrderID = 7",
         "Record Purchase Order Received",
         "~ ~ ~ - + - + + ~ + - <Backorder>",
         ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Every case starts from an open line with nothing received, so a state set by an earlier
        // case never carries over.
        Execute("UPDATE [Purchase Order Details] SET StatusID = 2, UnitsReceived = 0, "
                "BackOrdered = 0, BackOrderID = 0");
        // An empty line string leaves the line open.
        if (*k.line)
            Execute(QString("UPDATE [Purchase Order Details] SET ") + k.line);
        // Only this case's messages are compared.
        messages.messages.clear();
        QString caption, layout;
        bool okIgnored = false;
        RunLine(k.inputs, [&](QWidget* d) {
            caption = d->windowTitle();
            layout = Layout(d);
            // On a locked line OK is pressed with Space; the dialog still showing afterwards is
            // what proves the greyed OK did nothing.
            if (!k.lock.isEmpty()) {
                Press(d, "cmdOK", Qt::Key_Space);
                okIgnored = d->isVisible();
            }
        });
        EXPECT_EQ(caption, k.caption);
        EXPECT_EQ(layout, k.layout);
        EXPECT_EQ(messages.Texts(), k.lock.isEmpty() ? QStringList{} : QStringList{k.lock});
        EXPECT_EQ(okIgnored, !k.lock.isEmpty()) << "a greyed OK does nothing";
    }
}

// Stock -3 with 10 to reorder proposes 10 + 3 = 13, and stock 5 proposes just the 10. A NULL
// reorder quantity proposes nothing, so OK is refused with a message and UserKeyPressed stays 0.
TEST_F(PurchaseOrderLine, AddingProposesTheReorderQuantityPlusAnyShortfall) {
    const struct {
        const char* stock;
        const char* toReorder;
        const char* proposed;
    } cases[] = {{"-3", "10", "13"}, {"5", "10", "10"}, {"0", "NULL", ""}};
    search->choice = FakeSearch::Choice{"1", {}, {}, {}, {}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stock);
        Execute(QString("UPDATE Products SET UnitsInStock = %1, UnitsToReorder = %2")
                    .arg(k.stock, k.toReorder));
        messages.messages.clear();
        QStringList seen;
        const qint16 pressed = RunLine({false, false, false, ""}, [&](QWidget* d) {
            // Typed first to show that picking the product overwrites the box.
            Type(d, 8, "99"); // replaced by the proposal
            Click(d, "cmdProdSrch");
            seen << Box(d, 8)->text() << Named(d, "Text5(3)")->text() << Named(d, "txtCost")->text()
                 << Named(d, "txtProdCost")->text();
            Press(d, "cmdOK");
        });
        EXPECT_EQ(seen, (QStringList{k.proposed, "Widget", "5.00 ", "5.00 "}));
        EXPECT_EQ(pressed, *k.proposed ? 1 : 0);
        EXPECT_EQ(messages.Texts(),
                  *k.proposed ? QStringList{} : QStringList{"You must enter # Ordered > 0."});
    }
    EXPECT_EQ(Value("SELECT group_concat(StatusID || '/' || BackOrdered || '/' || BackOrderID || "
                    "'/' || UnitsReceived || '/' || UnitsOrdered || '/' || Cost, ' ') FROM "
                    "[Purchase Order Details] WHERE POrderDetailID <> 70"),
              "2/0/0/0/13/5 2/0/0/0/10/5");
    // Units on order grow from the seeded 10 by 13 and 10 to 33.
    EXPECT_EQ(OnOrder(), "33");
}

// A line added keeps the product's cost whole, shown to its places: a cost below a cent is
// never ordered at 0.00, nor 1.005 at 1.01.
TEST_F(PurchaseOrderLine, ALineAddedKeepsTheProductsCostWhole) {
    search->choice = FakeSearch::Choice{"1", {}, {}, {}, {}};
    const struct {
        const char* cost;
        const char* shown;
        const char* stored;
    } cases[] = {{"0.0049", "0.0049 ", "0.0049"}, {"1.005", "1.005 ", "1.0050"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.cost);
        Execute("DELETE FROM [Purchase Order Details] WHERE POrderDetailID <> 70");
        // The product's cost is bound from its text through Money::FromText.
        Execute("UPDATE Products SET Cost = ?", {korv::Money::FromText(k.cost)});
        QStringList seen;
        RunLine({false, false, false, ""}, [&](QWidget* d) {
            Click(d, "cmdProdSrch");
            seen << Named(d, "txtCost")->text() << Named(d, "txtProdCost")->text();
            Press(d, "cmdOK");
        });
        // The dialog closed on OK, so the line was written.
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(seen, (QStringList{k.shown, k.shown}));
        EXPECT_EQ(Value("SELECT printf('%.4f', Cost) FROM [Purchase Order Details] WHERE "
                        "POrderDetailID <> 70"),
                  k.stored);
    }
    EXPECT_EQ(messages.Texts(), QStringList{});
}

// Units on order move by the new count less the old one and stop at zero. 6 - 10 + 4 = 0, 6 - 10 +
// 3 = -1 is kept at 0, and 6 - 10 + 12 = 8. Deleting 10 from 4 gives -6, kept at 0.
TEST_F(PurchaseOrderLine, ModifyingAndDeletingMoveUnitsOnOrderNeverBelowZero) {
    const struct {
        const char* name;
        LineInputs inputs;
        const char* ordered; // typed when modifying
        const char* onOrder; // before
        const char* expected;
    } cases[] = {
        {"10 to 4 on 6", {true}, "4", "6", "0"},
        {"10 to 3 on 6", {true}, "3", "6", "0"},
        {"10 to 12 on 6", {true}, "12", "6", "8"},
        {"delete 10 on 4", {false, true}, "", "4", "0"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Execute("DELETE FROM [Purchase Order Details]");
        Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, StatusID, ProductID, "
                "PurchaseOrderID, UnitsOrdered, UnitsReceived, Cost) VALUES (70, 2, 1, 7, 10, 0, "
                "5.125)");
        Execute("UPDATE Products SET UnitsOnOrder = ?", {k.onOrder});
        const qint16 pressed = RunLine(k.inputs, [&](QWidget* d) {
            if (*k.ordered)
                Type(d, 8, k.ordered);
            Press(d, "cmdOK");
        });
        EXPECT_EQ(pressed, 1);
        EXPECT_EQ(OnOrder(), k.expected);
    }
    // The last case deleted the line.
    EXPECT_EQ(Count("Purchase Order Details"), 0);
    Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, StatusID, ProductID, "
            "PurchaseOrderID, UnitsOrdered, UnitsReceived, Cost) VALUES (70, 2, 1, 7, 10, 0, "
            "5.125)");
    // Modifying only the description, typed into box 5, must leave the stored cost 5.125 as it
    // was.
    RunLine({true}, [&](QWidget* d) {
        Type(d, 5, "Spares");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Value("SELECT Cost FROM [Purchase Order Details]"), "5.125")
        << "the cost as shown keeps its full precision";

    messages.messages.clear();
    // The first delete question is answered No and the dialog stays open; the second is answered
    // Yes. The expected messages then end with the POrder Detail message, and UserKeyPressed is 0.
    messages.answers = {korv::MessageAnswer::No, korv::MessageAnswer::Yes};
    const qint16 pressed = RunLine({false, true, false, ""}, [&](QWidget* d) {
        Press(d, "cmdOK");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(messages.Texts(), (QStringList{"Are you sure you want to delete this record?",
                                             "Are you sure you want to delete this record?",
                                             "You must enter a POrder Detail."}));
}

// A paste into # Ordered is taken whole or refused: "1.5" never orders 15, nor "-4" 4.
TEST_F(PurchaseOrderLine, APastedNumberOrderedIsTakenWholeOrRefused) {
    // Box 8 starts at 3, and each paste records what the box kept. 1.5, -4 and "4 units" leave 3,
    // while 1,200 is taken.
    QStringList seen;
    RunLine({false, false, false, ""}, [&](QWidget* d) {
        Box(d, 8)->setText("3");
        for (const char* pasted : {"1.5", "-4", "4 units", "1,200"}) {
            PasteInto(Box(d, 8), pasted);
            seen << Box(d, 8)->text();
        }
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(seen, (QStringList{"3", "3", "3", "1,200"}));
}

// Each text is typed key by key over the last one. Letters are dropped, so 1a2.b5 keeps 12.5. A
// minus is kept only as the first character, so .-1 keeps .1. A second point is kept, as in 1..2.
TEST_F(PurchaseOrderLine, TheCostBoxTakesAMoneyAmountKeyByKey) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"12.5", "12.5"}, {"1..2", "1..2"}, {"1a2.b5", "12.5"}, {"-1", "-1"}, {".-1", ".1"}};
    RunLine({false, false, true}, [&](QWidget* d) {
        for (const auto& k : cases) {
            TypeNamed(d, "txtCost", k.typed);
            EXPECT_EQ(Named(d, "txtCost")->text(), k.kept) << k.typed;
        }
        TypeNamed(d, "txtCost", "12.5");
        Named(d, "txtExtraNumReceived")->setFocus();
        // Moving the focus away re-formats the typed 12.5 to two places.
        EXPECT_EQ(Named(d, "txtCost")->text(), "12.50") << "re-formatted on leaving";
    });
}

} // namespace

// The counts beside the boxes only show the loaded line: a write checks the line against what
// was loaded, not against what a caption happens to say.
TEST_F(PurchaseOrderLine, AChangeWritesTheFiguresItLoadedNotItsCaptions) {
    Execute("DELETE FROM [Purchase Order Details]");
    Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, StatusID, ProductID, "
            "PurchaseOrderID, UnitsOrdered, UnitsReceived, Cost) VALUES (70, 2, 1, 7, 10, 0, "
            "5.125)");
    const qint16 pressed = RunLine({true}, [&](QWidget* d) {
        // The captions beside the boxes are changed to 99 ordered and 3 received. The written line
        // must still read 0 received with cost 5.125, and only the ordered count becomes the typed
        // 12.
        d->findChild<QLabel*>("lblOrigOrdered(1)")->setText("99");
        d->findChild<QLabel*>("lblOrigReceived(1)")->setText("3");
        Type(d, 8, "12");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(Value("SELECT UnitsOrdered || '/' || UnitsReceived || '/' || Cost FROM "
                    "[Purchase Order Details]"),
              "12/0/5.125");
}
