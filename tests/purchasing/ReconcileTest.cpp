// The stock reconciliation dialog as a person uses it: the product shown, the counted figure
// typed, the question answered, and the difference booked against the stored count, so that a
// sale made meanwhile elsewhere is kept.
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "RecordDialog.h"
#include "RefusalNotes.h"
#include "ShellTestSupport.h"
#include "StockTestSupport.h"
#include "TextBox.h"
#include "WindowSystemWaits.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QTest>

namespace {

class Reconcile : public StockFormTest {
protected:
    void SetUp() override {
        StockFormTest::SetUp();
        Execute("INSERT INTO Products (ProductID, ProductName, Cost, UnitsInStock) VALUES "
                "(1, 'Garden hose', 4.5, 10), (2, 'Rake', 7, 3)");
        dialog = Dialogs().Get<RecordDialog>("frmAdjustStock");
        ASSERT_NE(dialog, nullptr);
    }

    // Opens the dialog on a product (0: none) and runs person once it shows; a dialog still
    // open after that is closed with stayedOpen set.
    void Run(qint32 productID, const std::function<void(QWidget*)>& person) {
        stayedOpen = false;
        WhenModalShows([this, person](QWidget* form) {
            person(form);
            if (form->isVisible()) {
                stayedOpen = true;
                Click(form, "cmdCancel");
            }
        });
        dialog->Open(&owner, 4, productID);
    }
    // The counted figure typed over the proposal, then OK.
    void Count(qint32 productID, const QString& counted) {
        Run(productID, [&](QWidget* form) {
            Type(form, "Text1(1)", counted);
            Click(form, "cmdOK");
        });
    }
    QStringList Ledger() {
        return Rows("SELECT ProductID, SourceTypeID, Units, Cost FROM Stock ORDER BY StockID");
    }

    RecordDialog* dialog = nullptr;
    bool stayedOpen = false;
};

TEST_F(Reconcile, ShowsTheProductAndItsStoredCount) {
    QStringList seen;
    Run(1, [&](QWidget* form) {
        seen << form->windowTitle() << Shown(form, "Text1(0)") << Shown(form, "Text5(0)")
             << Shown(form, "lblStocked(1)") << Shown(form, "Text1(1)");
    });
    EXPECT_EQ(seen, QStringList({"Reconcile Stock", "1", "Garden hose", "10", "10"}));
    // Only the frame's caption is bold and coloured, not the labels inside it.
    auto* label = dialog->findChild<QLabel*>("Label2");
    EXPECT_FALSE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              dialog->palette().color(QPalette::WindowText));
}

// No product: the question names no id, then the check refuses; the dialog stays open.
TEST_F(Reconcile, WithoutAProductAsksThenRefuses) {
    QStringList seen;
    Run(0, [&](QWidget* form) {
        seen << Shown(form, "lblStocked(1)") << Shown(form, "Text1(1)");
        Click(form, "cmdOK");
    });
    EXPECT_EQ(seen, QStringList({"0", ""}));
    EXPECT_EQ(messages.Texts(),
              QStringList({"Are you sure you want to adjust the Units in Stock for ProdID ?",
                           "You must enter a Product."}));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog->UserKeyPressed, 0);
}

// A product gone since its id was chosen is shown as an id alone and is refused at OK.
TEST_F(Reconcile, AProductThatNoLongerExistsIsRefusedAndTheDialogStaysOpen) {
    QStringList seen;
    Run(99, [&](QWidget* form) {
        seen << Shown(form, "Text1(0)") << Shown(form, "Text5(0)") << Shown(form, "lblStocked(1)")
             << Shown(form, "Text1(1)");
        Click(form, "cmdOK");
    });
    EXPECT_EQ(seen, QStringList({"99", "", "0", "0"}));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(messages.Last().contains("There is no product with Product ID 99"))
        << qPrintable(messages.Last());
    EXPECT_TRUE(Ledger().isEmpty());
}

TEST_F(Reconcile, AnsweringNoKeepsTheTypedCount) {
    messages.answers.push_back(korv::MessageAnswer::No);
    QString kept;
    Run(1, [&](QWidget* form) {
        Type(form, "Text1(1)", "8");
        Click(form, "cmdOK");
        kept = Shown(form, "Text1(1)");
    });
    EXPECT_EQ(kept, "8");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Value("SELECT UnitsInStock FROM Products WHERE ProductID = 1"), "10");
}

// The product and count changed while the question is up (as a screen reader could change
// them): the count booked is the one typed, for the product the question named.
TEST_F(Reconcile, TheCountBookedIsTheOneReadBeforeTheQuestion) {
    Run(1, [&](QWidget* form) {
        Type(form, "Text1(1)", "8");
        messages.whileShown = [form](const korv::Message&) {
            form->findChild<TextBox*>("Text1(0)")->setText("2");
            form->findChild<TextBox*>("Text1(1)")->setText("99");
        };
        Click(form, "cmdOK");
        messages.whileShown = nullptr;
    });
    EXPECT_EQ(messages.Texts(),
              QStringList{"Are you sure you want to adjust the Units in Stock for ProdID 1?"});
    EXPECT_EQ(Rows("SELECT ProductID, UnitsInStock FROM Products ORDER BY ProductID"),
              QStringList({"1|8", "2|3"}));
}

// An unchanged count changes no stock but still opens the product's reconciliation row; an
// emptied box counts 0.
TEST_F(Reconcile, UnchangedAndEmptiedCounts) {
    Run(1, [&](QWidget* form) { Click(form, "cmdOK"); });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(dialog->UserKeyPressed, 1);
    EXPECT_EQ(Value("SELECT UnitsInStock FROM Products WHERE ProductID = 1"), "10");
    EXPECT_EQ(Ledger(), QStringList({"1|5|0|4.5"}));

    Count(2, "");
    EXPECT_EQ(Value("SELECT UnitsInStock FROM Products WHERE ProductID = 2"), "0");
    EXPECT_EQ(Ledger(), QStringList({"1|5|0|4.5", "2|5|-3|7"}));
}

// The count box takes no sign or letter; a point stays as typed, for the whole count to be read
// when the box is left.
TEST_F(Reconcile, TheCountBoxTakesDigitsOnly) {
    QString typed;
    Run(1, [&](QWidget* form) {
        Type(form, "Text1(1)", "-1.5x7");
        typed = Shown(form, "Text1(1)");
    });
    EXPECT_EQ(typed, "1.57");
}

// A paste into the count is taken whole or refused, so "7.5" never counts 8 nor "7 pcs" 7; a
// count that is not whole and reaches OK some other way is refused at its box and nothing is
// written.
TEST_F(Reconcile, APastedCountIsTakenWholeOrRefused) {
    QStringList shown;
    QString note;
    Run(1, [&](QWidget* form) {
        auto* box = form->findChild<TextBox*>("Text1(1)");
        box->setText("9");
        for (const char* pasted : {"7.5", "7 pcs", "-7", "1,000"}) {
            PasteInto(box, pasted);
            shown << box->text();
        }
        box->setText("7.5");
        Click(form, "cmdOK");
        note = ShownNoteText();
    });
    EXPECT_EQ(shown, (QStringList{"9", "9", "9", "1,000"}));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(note, "Units in Stock takes whole numbers only.");
    EXPECT_EQ(Value("SELECT UnitsInStock FROM Products WHERE ProductID = 1"), "10");
    EXPECT_EQ(Ledger(), QStringList{});
}

// A count typed that reads as no whole number is told at its box when OK is pressed, with the
// focus back there, before the question is asked; nothing is booked.
TEST_F(Reconcile, ACountTypedThatIsNoWholeNumberIsToldAtItsBoxBeforeTheQuestion) {
    QString note;
    QString focused;
    Run(1, [&](QWidget* form) {
        Type(form, "Text1(1)", "1.5");
        Click(form, "cmdOK");
        note = ShownNoteText();
        focused = FocusedName();
    });
    EXPECT_EQ(messages.Texts(), QStringList{});
    EXPECT_TRUE(note.contains("whole numbers")) << note.toStdString();
    EXPECT_EQ(focused, "Text1(1)");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Ledger(), QStringList{});
}

TEST_F(Reconcile, TwoCountsOfOneProductShareOneLedgerRow) {
    Count(1, "8");
    Count(1, "11");
    EXPECT_EQ(Value("SELECT UnitsInStock FROM Products WHERE ProductID = 1"), "11");
    EXPECT_EQ(Ledger(), QStringList({"1|5|1|4.5"}));
    EXPECT_EQ(messages.Texts(),
              QStringList({"Are you sure you want to adjust the Units in Stock for ProdID 1?",
                           "Are you sure you want to adjust the Units in Stock for ProdID 1?"}));
}

// A till on another computer sells 3 while the dialog shows 10: a count of 8 books -2 against
// the 7 now stored.
TEST_F(Reconcile, ASaleMadeElsewhereWhileTheDialogIsOpenIsKept) {
    Execute("INSERT INTO [Sales Orders] (OrderID, CustomerID) VALUES (30, 1)");
    int sold = -1;
    Run(1, [&](QWidget* form) {
        Type(form, "Text1(1)", "8");
        sold = QProcess::execute(QCoreApplication::applicationDirPath() + "/korv_sale_elsewhere",
                                 {inventory.path, "30", "1", "3"});
        Click(form, "cmdOK");
    });
    EXPECT_EQ(sold, 0);
    EXPECT_EQ(Value("SELECT UnitsInStock FROM Products WHERE ProductID = 1"), "5");
    EXPECT_EQ(Rows("SELECT SourceTypeID, Units FROM Stock ORDER BY StockID"),
              QStringList({"4|-3", "5|-2"}));
}

TEST_F(Reconcile, FindReplacesTheTypedCountWithTheChosenProductsStoredCount) {
    search->choice = FakeSearch::Choice{"2", {}, {}, {}, {}};
    QStringList seen;
    Run(1, [&](QWidget* form) {
        Type(form, "Text1(1)", "8");
        Click(form, "cmdProdSrch");
        seen << Shown(form, "Text1(0)") << Shown(form, "Text5(0)") << Shown(form, "lblStocked(1)")
             << Shown(form, "Text1(1)");
    });
    EXPECT_EQ(search->tables, std::vector<qint16>({4}));
    EXPECT_EQ(seen, QStringList({"2", "Rake", "3", "3"}));
}

} // namespace
