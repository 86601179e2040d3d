// The one-name dialog and the frame every record dialog shares, driven by keys and clicks.
#include "DialogTestSupport.h"

#include "CstmBtn.h"
#include "Placement.h"
#include "Tables.h"
#include "TextBox.h"
#include "Twips.h"
#include "basZentra.h"

#include <QApplication>
#include <QTest>

namespace {

// One row per table the one-name dialog serves: the table number passed to Run, the SQL table and
// column that hold the name, and the captions, labels and help keyword the dialog must show for
// that table.
struct OneNameCase {
    qint16 table;
    const char* tableName;
    const char* nameColumn;
    const char* addCaption;
    const char* modifyCaption;
    const char* title;
    const char* label0;
    const char* label1;
    const char* helpKeyword;
};

// Table numbers 0, 6 and 12 are what Run receives. Each entry's label1 is used three ways: as the
// second label, as the name box's accessible name, and as the subject of the "You must enter a
// ..." refusal.
const OneNameCase kCases[] = {
    {0, "Product Categories", "CategoryName", "Add Product Category", "Modify Product Category",
     "Product Category", "Category ID", "Category Name", "Product Category Popup"},
    {6, "Shipping Methods", "ShippingMethod", "Add Shipping Method", "Modify Shipping Method",
     "Shipping Method", "Shipping Method ID", "Shipping Method", "Shipping Method Popup"},
    {12, "Payment Methods", "PaymentMethod", "Add Payment Method", "Modify Payment Method",
     "Payment Method", "Payment Method ID", "Payment Method", "Payment Method Popup"},
};

class SnglField : public RecordDialogTest {
protected:
    // Reads the name column of the row whose rowid is the key the dialog reported. The table and
    // column are bracketed because names such as "Product Categories" contain spaces.
    QString StoredName(const OneNameCase& c, const QString& key) {
        return Value(
            QStringLiteral("SELECT [%1] FROM [%2] WHERE rowid = ?").arg(c.nameColumn, c.tableName),
            {key.toLongLong()});
    }
};

TEST_F(SnglField, AddsAndModifiesANameInEachOfItsTables) {
    // "O'Brien's " is 10 characters and the x's add 40, so the name is exactly 50. The apostrophes
    // check that quotes reach the file unchanged.
    const QString name = "O'Brien's " + QString(40, 'x'); // the column's 50 characters
    for (const OneNameCase& c : kCases) {
        SCOPED_TRACE(c.tableName);
        QStringList seen;
        // With no record id, Run opens the dialog in add mode. The callback runs while the dialog
        // is showing: it collects what is displayed, types the name into box 1 and confirms with
        // Enter on OK.
        RecordDialog& dialog = Run(c.table, std::nullopt, [&](QWidget* d) {
            // Label1(1) is expected twice, once as the label's text and once as box 1's accessible
            // name. The last entry records whether the first focus lands on the name box.
            seen << d->windowTitle() << Label(d, "lblTableName") << Label(d, "Label1(0)")
                 << Label(d, "Label1(1)") << Box(d, 1)->accessibleName()
                 << (FocusComesTo(Box(d, 1)) ? "name focused" : "elsewhere");
            Type(d, 1, name);
            Press(d, "cmdOK", Qt::Key_Return);
        });
        EXPECT_EQ(seen, (QStringList{c.addCaption, c.title, c.label0, c.label1, c.label1,
                                     "name focused"}));
        // False because OK closed the dialog. The refusal tests below show it still visible
        // instead.
        EXPECT_FALSE(stayedOpen);
        // 1 is the outcome after OK. Cancel, the close box and refused writes all leave 0 in the
        // tests below.
        EXPECT_EQ(dialog.UserKeyPressed, 1);
        // ASSERT ends this case at once, so an empty key is never used to reopen the record.
        ASSERT_FALSE(dialog.NewRecordID.isEmpty());
        const QString key = dialog.NewRecordID;
        EXPECT_EQ(StoredName(c, key), name);

        QString loaded, keyword;
        // Passing the new key opens modify mode, where box 0 shows the key and box 1 the stored
        // name.
        Run(c.table, key.toInt(), [&](QWidget* d) {
            seen = {d->windowTitle(), Box(d, 0)->text()};
            loaded = Box(d, 1)->text();
            keyword = HelpKeyword(*d, "General Overview");
            Type(d, 1, "Renamed");
            // Space on OK confirms just as Enter did in the add run.
            Press(d, "cmdOK", Qt::Key_Space);
        });
        EXPECT_EQ(seen, (QStringList{c.modifyCaption, key}));
        EXPECT_EQ(loaded, name);
        EXPECT_EQ(keyword, c.helpKeyword);
        EXPECT_EQ(dialog.UserKeyPressed, 1);
        EXPECT_EQ(dialog.NewRecordID, "");
        // The rename reached the same row, so modify updated the record in place instead of adding
        // one.
        EXPECT_EQ(StoredName(c, key), "Renamed");
    }
    // The streamed text shows the last message if any box appeared during the three add and modify
    // rounds.
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Last().toStdString();
}

TEST_F(SnglField, AnEmptyFormClosesSilentlyAndWritesNothing) {
    // Both an empty name and a name of blanks alone leave the form empty. OK then closes without a
    // message and adds no row, whereas in modify mode the same blanks are refused (see the next
    // test).
    for (const char* typed : {"", "   "}) {
        RecordDialog& dialog = Run(0, std::nullopt, [&](QWidget* d) {
            Type(d, 1, typed);
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(dialog.UserKeyPressed, 1);
        EXPECT_EQ(dialog.NewRecordID, "");
    }
    // Checked after both runs: neither one wrote a row.
    EXPECT_EQ(Count("Product Categories"), 0);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(SnglField, AClearedNameIsRefusedWithTheFocusOnIt) {
    for (const OneNameCase& c : kCases) {
        SCOPED_TRACE(c.tableName);
        // Each table gets its own row named "Kept". MAX(rowid) then finds the key of that row for
        // opening in modify mode.
        Execute(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES ('Kept')")
                    .arg(c.tableName, c.nameColumn));
        const QString key = Value(QStringLiteral("SELECT MAX(rowid) FROM [%1]").arg(c.tableName));
        // Clearing the recorder drops messages from earlier cases, so Texts holds only this case's
        // refusal.
        messages.messages.clear();
        bool focusOnName = false;
        RecordDialog& dialog = Run(c.table, key.toInt(), [&](QWidget* d) {
            Type(d, 1, "  ");
            Press(d, "cmdOK");
            // Focus is read straight after the refused OK, before Cancel moves it.
            focusOnName = QApplication::focusWidget() == Box(d, 1);
            EXPECT_TRUE(d->isVisible());
            Press(d, "cmdCancel", Qt::Key_Space);
        });
        EXPECT_EQ(messages.Texts(), QStringList{QString("You must enter a %1.").arg(c.label1)});
        ASSERT_FALSE(messages.messages.empty());
        // The refusal is shown with the exclamation icon, not only as text.
        EXPECT_EQ(messages.messages[0].icon, korv::MessageIcon::Exclamation);
        EXPECT_TRUE(focusOnName);
        // 0 because the dialog was left with Cancel after the refusal. StoredName then proves the
        // blank name was never written.
        EXPECT_EQ(dialog.UserKeyPressed, 0);
        EXPECT_EQ(StoredName(c, key), "Kept");
    }
}

TEST_F(SnglField, EscEnterInABoxAndTheCloseBoxWriteNothing) {
    RecordDialog& dialog = Run(0, std::nullopt, [&](QWidget* d) {
        Type(d, 1, "Tools");
        // Esc inside the box does not cancel the dialog, and Enter inside the box does not confirm
        // it. The dialog stays visible after both keys.
        QTest::keyClick(Box(d, 1), Qt::Key_Escape);
        QTest::keyClick(Box(d, 1), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        // close() stands for the window's close box. This exit leaves UserKeyPressed at 0 and
        // writes nothing.
        d->close();
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(dialog.UserKeyPressed, 0);
    EXPECT_EQ(Count("Product Categories"), 0);
}

TEST_F(SnglField, TheWindowHasItsSizeAndTheKeyBoxTakesNoFocus) {
    Run(6, std::nullopt, [&](QWidget* d) {
        // The expected size is 6375 by 1710 twips, converted to pixels by the same conversion the
        // app uses.
        EXPECT_EQ(d->size(), QSize(korv::TwipsToPixels(6375), korv::TwipsToPixels(1710)));
        // The key box is locked and has no focus policy, so neither Tab nor a click can put the
        // cursor in it.
        EXPECT_TRUE(Box(d, 0)->Locked());
        EXPECT_EQ(Box(d, 0)->focusPolicy(), Qt::NoFocus);
        Press(d, "cmdCancel");
    });
}

// Each dialog sits where its kind of window goes: a plain window of its size placed by the
// same rule lands at the same point.
TEST_F(SnglField, EachDialogSitsAtItsPlace) {
    // Pairs a record table with the placement rule its dialog is expected to follow.
    struct Case {
        qint16 table;
        korv::Placement placement;
    } cases[] = {{kProductCategories, korv::Placement::SmallPrompt},
                 {kSuppliers, korv::Placement::RecordDialog},
                 {kCompanyInfo, korv::Placement::RecordDialog},
                 {kCustomers, korv::Placement::RecordDialogLevel},
                 {kEmployees, korv::Placement::RecordDialogLevel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        QPoint placed, expected;
        Run(c.table, std::nullopt, [&](QWidget* d) {
            placed = d->pos();
            // The probe is created and placed inside the callback, while the dialog is open, and
            // is destroyed when the callback returns.
            QWidget probe;
            probe.resize(d->size());
            korv::PlaceWindow(probe, c.placement);
            expected = probe.pos();
        });
        EXPECT_EQ(placed, expected);
    }
}

// Another computer deletes the record while it is open: the write is refused with a message
// and the dialog keeps what was typed.
TEST_F(SnglField, ModifyOfARecordDeletedMeanwhileKeepsTheDialogOpen) {
    // CategoryID is given explicitly so the dialog can be opened on key 5.
    Execute("INSERT INTO [Product Categories] (CategoryID, CategoryName) VALUES (5, 'Old')");
    QString kept;
    Run(0, 5, [&](QWidget* d) {
        // The delete happens after the dialog has loaded row 5, so the later OK tries to update a
        // row that is no longer there.
        Execute("DELETE FROM [Product Categories]");
        Type(d, 1, "New");
        Press(d, "cmdOK");
        // Read after the refused OK and before Cancel, to check that the typed text survived the
        // refusal.
        kept = Box(d, 1)->text();
        Press(d, "cmdCancel");
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(kept, "New");
    // Exactly one box appears: the data error. No second message follows it.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.Last().startsWith("Error: ")) << messages.Last().toStdString();
    EXPECT_EQ(Count("Product Categories"), 0);
}

// A write the file refuses (as a read-only file does) keeps the dialog open with what was
// typed; nothing is written.
TEST_F(SnglField, AFailedWriteKeepsTheDialogOpenWithWhatWasTyped) {
    // SQLite's RAISE(ABORT) makes every insert into Shipping Methods fail with this text. The
    // wizard's message adds "Error: " in front and a closing period.
    Execute("CREATE TRIGGER refuse BEFORE INSERT ON [Shipping Methods] "
            "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END");
    QString kept;
    RecordDialog& dialog = Run(6, std::nullopt, [&](QWidget* d) {
        Type(d, 1, "Courier");
        Press(d, "cmdOK");
        kept = Box(d, 1)->text();
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(kept, "Courier");
    // The failed write leaves the same outcome as Cancel: 0 and no new key.
    EXPECT_EQ(dialog.UserKeyPressed, 0);
    EXPECT_EQ(dialog.NewRecordID, "");
    EXPECT_EQ(messages.Texts(), QStringList{"Error: attempt to write a readonly database."});
    EXPECT_EQ(Count("Shipping Methods"), 0);
}

} // namespace
