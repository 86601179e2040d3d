// The supplier and customer dialogs as a person fills them in.
#include "DialogTestSupport.h"

#include "CstmBtn.h"
#include "Tables.h"
#include "TextBox.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <map>

namespace {

using Boxes = std::map<int, QString>;

// Fixture for the supplier and customer dialogs. Boxes maps a box index to its text, and because
// std::map is ordered, boxes are typed in ascending index order.
class SupplierCustomer : public RecordDialogTest {
protected:
    // Types each box's text (clearing the others' defaults when asked) and presses OK; then
    // reads the messages, the focused box and whether the dialog stayed open.
    struct Outcome {
        QStringList messages;
        QString focused;
        bool open = false;
        qint16 userKeyPressed = -1;
        QString newRecordID;
    };
    // When clearCountry is set, box 8 is emptied before anything else is typed. The typed entries
    // then overwrite their boxes in index order.
    Outcome AddWith(qint16 table, const Boxes& typed, bool clearCountry = false) {
        // Clearing the recorder makes outcome.messages cover only this call.
        messages.messages.clear();
        Outcome outcome;
        RecordDialog& dialog = Run(table, std::nullopt, [&](QWidget* d) {
            if (clearCountry)
                Type(d, 8, "");
            for (const auto& [field, text] : typed)
                Type(d, field, text);
            Press(d, "cmdOK");
            // Visibility and focus are read right after OK, before Cancel can change either.
            outcome.open = d->isVisible();
            outcome.focused = FocusedName();
            // Cancel is pressed only when the refusal kept the dialog open. A dialog that OK
            // already closed needs no further press.
            if (outcome.open)
                Press(d, "cmdCancel");
        });
        outcome.messages = messages.Texts();
        outcome.userKeyPressed = dialog.UserKeyPressed;
        outcome.newRecordID = dialog.NewRecordID;
        return outcome;
    }
};

TEST_F(SupplierCustomer, TheSupplierNeedsANameAndAFullAddress) {
    // The four boxes a supplier requires. Each case blanks one of them and leaves the other three
    // filled.
    const Boxes full = {{1, "Acme"}, {4, "1 Road"}, {5, "Leeds"}, {9, "555"}};
    struct Case {
        int blank;
        const char* message;
        const char* focused;
    } cases[] = {
        {1, "You must enter a Supplier Name.", "Text1(1)"},
        {4, "You must enter a full address with Address.", "Text1(4)"},
        {5, "You must enter a full address with City/County.", "Text1(5)"},
        {9, "You must enter a full address with Phone Number.", "Text1(9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Boxes typed = full;
        // Two spaces count as blank, so the requirement is checked on trimmed text.
        typed[c.blank] = "  ";
        const Outcome outcome = AddWith(kSuppliers, typed);
        EXPECT_EQ(outcome.messages, QStringList{c.message});
        EXPECT_EQ(outcome.focused, c.focused);
        EXPECT_TRUE(outcome.open);
    }
    // None of the four refused adds wrote a row.
    EXPECT_EQ(Count("Suppliers"), 0);
    EXPECT_EQ(AddWith(kSuppliers, {}).messages, QStringList{"You must enter a Supplier Name."})
        << "the country preset makes the form not empty";
    // With the country box emptied as well, the form is wholly empty. OK then closes silently with
    // 1 and adds no supplier.
    const Outcome empty = AddWith(kSuppliers, {}, true);
    EXPECT_EQ(empty.messages, QStringList{});
    EXPECT_EQ(empty.userKeyPressed, 1);
    EXPECT_EQ(empty.newRecordID, "");
    EXPECT_EQ(Count("Suppliers"), 0);
}

TEST_F(SupplierCustomer, ASupplierRoundTripsQuotesAndLongNotes) {
    // The leading "Don't " adds a quote to a note of the full 255 characters. Together they test
    // that quoting and length both survive the save.
    const QString notes = "Don't " + QString(249, 'n'); // 255 characters
    const Outcome added = AddWith(kSuppliers, {{1, "O'Hara & Sons"},
                                               {4, "1 Road"},
                                               {5, "Leeds"},
                                               {9, "555"},
                                               {12, "a@b.c"},
                                               {13, notes}});
    EXPECT_EQ(added.messages, QStringList{});
    ASSERT_FALSE(added.newRecordID.isEmpty());
    // Country was never typed, so the stored value is the preset the add dialog starts with.
    EXPECT_EQ(Value("SELECT Country FROM Suppliers"), DefaultCountry);
    QStringList seen;
    // Reopening by the new id shows the modify caption, the section labels, the stored texts and
    // box 12's accessible name.
    Run(kSuppliers, added.newRecordID.toInt(), [&](QWidget* d) {
        seen << d->windowTitle() << Label(d, "lblTableName") << Label(d, "Frame1Caption")
             << Box(d, 1)->text() << Box(d, 13)->text() << Box(d, 12)->accessibleName();
        // Only the contact name changes here. The query below then shows the notes came through
        // the modify save intact.
        Type(d, 2, "Mary");
        Press(d, "cmdOK", Qt::Key_Space);
    });
    EXPECT_EQ(seen, (QStringList{"Modify Supplier", "Supplier", "Billing Info", "O'Hara & Sons",
                                 notes, "EMail Address"}));
    EXPECT_EQ(Value("SELECT ContactName || '/' || Notes FROM Suppliers"), "Mary/" + notes);
}

// A box of free text takes text exactly as it comes, blanks and commas included, whether it is
// pasted with either key or committed word by word by an input method; OK stores it so.
TEST_F(SupplierCustomer, FreeTextArrivesAsItCameAndIsStoredSo) {
    QStringList shown;
    Run(kSuppliers, std::nullopt, [&](QWidget* d) {
        // Box 4 gets its paste with Ctrl+V given explicitly, while box 1 uses PasteInto's own
        // default keys.
        PasteInto(Box(d, 4), "12,500 Harbour Road", Qt::Key_V, Qt::ControlModifier);
        PasteInto(Box(d, 1), "  Padded Name  ");
        // The text arrives as two input-method commits, "Ann " and "Lee", and must read as "Ann
        // Lee".
        CommitInto(Box(d, 2), {"Ann ", "Lee"});
        Type(d, 5, "Leeds");
        Type(d, 9, "555");
        // Read before OK, so these are the texts the boxes show and not what was stored.
        shown << Box(d, 4)->text() << Box(d, 1)->text() << Box(d, 2)->text();
        Press(d, "cmdOK");
    });
    const QStringList asTheyCame = {"12,500 Harbour Road", "  Padded Name  ", "Ann Lee"};
    EXPECT_EQ(shown, asTheyCame);
    // The stored text keeps the comma and the padding blanks, so free text is not trimmed on save.
    EXPECT_EQ(Value("SELECT Address || '|' || SupplierName || '|' || ContactName FROM Suppliers"),
              asTheyCame.join(u'|'));
}

TEST_F(SupplierCustomer, TheCustomerNeedsFirstAndLastNames) {
    struct Case {
        Boxes typed;
        const char* message;
        const char* focused;
    } cases[] = {
        {{}, "You must enter a First Name.", "Text1(2)"},
        {{{2, "Ann"}}, "You must enter a Last Name.", "Text1(3)"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = AddWith(kCustomers, c.typed);
        EXPECT_EQ(outcome.messages, QStringList{c.message});
        EXPECT_EQ(outcome.focused, c.focused);
        EXPECT_TRUE(outcome.open);
    }
    const Outcome added = AddWith(kCustomers, {{2, "Ann"}, {3, "Lee"}});
    EXPECT_EQ(added.messages, QStringList{});
    EXPECT_EQ(added.userKeyPressed, 1);
    // IFNULL makes the result the same whether the untouched CompanyName was stored as NULL or as
    // an empty string.
    EXPECT_EQ(Value("SELECT FirstName || ' ' || LastName || '/' || IFNULL(CompanyName, '') "
                    "FROM Customers WHERE CustomerID = ?",
                    {added.newRecordID.toInt()}),
              "Ann Lee/");
    // After the country box is cleared, the empty form adds nothing. The count stays at the one
    // customer added just above.
    const Outcome empty = AddWith(kCustomers, {}, true);
    EXPECT_EQ(empty.messages, QStringList{});
    EXPECT_EQ(empty.userKeyPressed, 1);
    EXPECT_EQ(Count("Customers"), 1);
}

TEST_F(SupplierCustomer, TheWalkInCustomerIsShownButNotSaved) {
    // Customer 2999 holds the walk-in names. The dialog opened on it is expected to be view-only.
    Execute("INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES (2999, 'WALK-IN', "
            "'CUSTOMER')");
    QStringList seen;
    RecordDialog& dialog = Run(kCustomers, 2999, [&](QWidget* d) {
        // messages.Texts() is read first inside the callback, so the walk-in notice has already
        // appeared by the time the dialog is showing.
        seen << messages.Texts() << d->windowTitle() << Label(d, "lblTableName")
             << Box(d, 2)->text()
             << (d->findChild<PelButtons::CstmBtn*>("cmdOK")->isVisible() ? "OK" : "no OK");
        Type(d, 2, "Changed");
        // The name typed here is thrown away: Cancel with Enter closes the dialog, and FirstName
        // is still WALK-IN afterwards.
        Press(d, "cmdCancel", Qt::Key_Return);
    });
    EXPECT_EQ(seen, (QStringList{"This is a Walk-in customer record. It cannot be modified.",
                                 "View Customer", "Customer Info", "WALK-IN", "no OK"}));
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(dialog.UserKeyPressed, 0);
    EXPECT_EQ(Value("SELECT FirstName FROM Customers"), "WALK-IN");

    // An ordinary customer is the contrast case: it opens in modify mode with OK visible.
    Execute("INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES (7, 'Ann', 'Lee')");
    Run(kCustomers, 7, [&](QWidget* d) {
        seen = {d->windowTitle(),
                d->findChild<PelButtons::CstmBtn*>("cmdOK")->isVisible() ? "OK" : "no OK"};
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(seen, (QStringList{"Modify Customer", "OK"}));
}

} // namespace
