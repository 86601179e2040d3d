// A screen reader's edit of a box (its text set, inserted or replaced through the reader) is
// judged as a paste of that text by the box's own rule, and a box nobody sees takes none: what
// OK stores is what the boxes show.
#include "PurchasingTestSupport.h"

#include "RefusalNotes.h"
#include "Tables.h"
#include "TextBox.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QCheckBox>

namespace {

// The ways a screen reader puts a text in a box through the bus: SetTextContents (the whole
// text replaced), InsertText at its start, and the value set.
enum class Way { ReplaceAll, Insert, SetValue };

const char* NameOf(Way way) {
    switch (way) {
    case Way::ReplaceAll:
        return "replace all";
    case Way::Insert:
        return "insert";
    case Way::SetValue:
        return "set value";
    }
    return "";
}

void EditAsAScreenReader(TextBox* box, Way way, const QString& text) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(reader, nullptr);
    QAccessibleEditableTextInterface* edit = reader->editableTextInterface();
    ASSERT_NE(edit, nullptr);
    const int count = reader->textInterface()->characterCount();
    switch (way) {
    case Way::ReplaceAll:
        edit->replaceText(0, count, text);
        break;
    case Way::Insert:
        edit->insertText(0, text);
        break;
    case Way::SetValue:
        reader->setText(QAccessible::Value, text);
        break;
    }
}

class ScreenReaderEdits : public PurchasingTest {};

// "-5" and a count of 13 digits in "# to Receive", "1e3" in Cost per Unit: each refused whole as
// its paste is, told beside the emptied box, which stays empty; a figure the box takes goes in.
TEST_F(ScreenReaderEdits, AReceiptsBoxesTakeAnEditOnlyAsTheyTakeAPaste) {
    const std::pair<const char*, const char*> cases[] = {
        {"txtExtraNumReceived", "-5"},
        {"txtExtraNumReceived", "1234567890123"},
        {"txtCost", "1e3"},
        {"txtExtraNumReceived", "3"},
        {"txtCost", "4.50"},
    };
    for (const Way way : {Way::ReplaceAll, Way::Insert, Way::SetValue})
        for (const auto& [name, edited] : cases) {
            QString shown;
            QString note;
            RunLine({.receive = true}, [&](QWidget* d) {
                TextBox* box = Named(d, name);
                box->clear();
                EditAsAScreenReader(box, way, edited);
                shown = box->text();
                note = ShownNoteText();
            });
            const bool taken = QString(edited) == "3" || QString(edited) == "4.50";
            EXPECT_EQ(shown, QString(taken ? edited : ""))
                << NameOf(way) << " " << name << " " << edited;
            EXPECT_EQ(note.isEmpty(), taken)
                << NameOf(way) << " " << name << " " << edited << ": " << note.toStdString();
        }
}

// Required Date's keys only open the calendar: no text a screen reader puts there is taken, a
// date with a time or a year of three digits included, and OK stores the order's day as it was.
TEST_F(ScreenReaderEdits, ADateBoxTakesNoTextSoOKKeepsItsDay) {
    Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderNumber, "
            "PurchaseOrderDescription, SupplierID, RequiredDate) "
            "VALUES (8, 'A', 'B', 3, '2026-02-01 00:00:00')");
    for (const Way way : {Way::ReplaceAll, Way::Insert, Way::SetValue})
        for (const char* edited : {"1-Jan-0100", "5-Jan-26 10:30"}) {
            QString shown;
            Run(kPurchaseOrders, 8, [&](QWidget* d) {
                EditAsAScreenReader(Box(d, 6), way, edited);
                shown = Box(d, 6)->text();
                Press(d, "cmdOK");
            });
            EXPECT_NE(shown, QString(edited)) << NameOf(way) << " " << edited;
            EXPECT_EQ(
                Value("SELECT RequiredDate || '' FROM [Purchase Orders] WHERE PurchaseOrderID = 8"),
                QString("2026-02-01 00:00:00"))
                << NameOf(way) << " " << edited;
        }
}

// Modify Purchase Order keeps the employee's id and Filled in hidden boxes behind the list and
// the tick box: set through the bus they take nothing, so OK stores what the list and the box
// show.
TEST_F(ScreenReaderEdits, AHiddenBoxTakesNoEdit) {
    Execute("INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (31, 'Ann', 'Lee')");
    Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderNumber, "
            "PurchaseOrderDescription, SupplierID, EmployeeID, Filled) "
            "VALUES (8, 'A', 'B', 3, 31, 0)");
    for (const Way way : {Way::ReplaceAll, Way::Insert, Way::SetValue}) {
        QStringList boxes;
        Run(kPurchaseOrders, 8, [&](QWidget* d) {
            EditAsAScreenReader(Box(d, 4), way, "999");
            EditAsAScreenReader(Box(d, 9), way, "1");
            boxes << Box(d, 4)->text() << Box(d, 9)->text()
                  << QString::number(d->findChild<QCheckBox*>("Check1(9)")->isChecked());
            Press(d, "cmdOK");
        });
        EXPECT_EQ(boxes, (QStringList{"31", "0", "0"})) << NameOf(way);
        EXPECT_EQ(Value("SELECT EmployeeID || '/' || Filled FROM [Purchase Orders] "
                        "WHERE PurchaseOrderID = 8"),
                  QString("31/0"))
            << NameOf(way);
    }
}

} // namespace
