#pragma once

#include "FlexGrid.h"
#include "Inventory.h"
#include "InventoryUpkeep.h"
#include "QStringPrinting.h"
#include "RecordDialog.h"
#include "RecordingMessages.h"
#include "ScriptedFileDialogs.h"
#include "frmZentra.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The dialog a person answers now: the modal one, or the calendar open over it, which blocks
// the other windows itself rather than through the toolkit's modality.
QWidget* DialogInFront();
// Runs action on the next dialog in front once it is shown and active (from inside its event
// loop); one the action leaves open is closed, with a failure, once the wait's bound has passed.
void WhenModalShows(std::function<void(QWidget*)> action);

// While it lives, a dialog that comes in front is a failure: it is closed at once, so that a
// command that opens one where none is expected fails, naming it, instead of waiting for ever.
class NoDialogExpected {
public:
    explicit NoDialogExpected(QString during);
    ~NoDialogExpected();
    NoDialogExpected(const NoDialogExpected&) = delete;
    NoDialogExpected& operator=(const NoDialogExpected&) = delete;

private:
    QTimer* m_poll;
};

// Types one character as a keyboard does: a plain character by its key, any other (a minus
// sign a region writes) with its text alone, as a layout that has it sends it.
void TypeKey(QWidget* widget, QChar character);
// Gives the widget the focus and types text into it key by key, as a person types it.
void TypeInto(QWidget* widget, const QString& text);
// Gives the box the focus, selects its text and pastes text over it with Shift+Insert, or
// with the key given (Ctrl+V).
void PasteInto(QLineEdit* box, const QString& text, Qt::Key key = Qt::Key_Insert,
               Qt::KeyboardModifiers modifiers = Qt::ShiftModifier);
// Gives the box the focus and has an input method commit the pieces into it one after another,
// as one that commits word by word does.
void CommitInto(QLineEdit* box, const QStringList& pieces);

// The company asked for at the start of a new inventory: "Acme Stores" and OK, the only way
// out of it.
void EnterCompany(QWidget* dialog);

// The texts of a grid row, column by column.
QStringList RowTexts(const GridControl& grid, int row);
// The rows a screen reader reads as selected, 1 being the first row under the header.
QString ReadAsSelected(FlexGrid& grid);

// A widget of the window by its control name.
template <class T> T* Control(QWidget& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << qPrintable(name);
    return found;
}

// A fresh fixture inventory named in the settings of the test's private home, a default
// employee set so that no question comes, the program's dialogs registered and the message
// boxes and file dialogs scripted. The template copy is recorded rather than run.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window, loaded.
    frmZentra& Start();
    // A click on the task label showing caption.
    void ClickTask(const QString& caption);
    // A key pressed in the main window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A click on a control of the window, and on a cell of a grid, as a person clicks.
    void Click(const QString& name);
    void ClickRow(FlexGrid& grid, int row, int col = 1);
    // The keys (column 0) of a grid's rows.
    static QStringList GridKeys(const GridControl& grid);
    // A menu item chosen with the mouse: the menu title on the bar, then the item.
    void ChooseMenu(const QString& menuTitle, const QString& item);

    FlexGrid& MainGrid() { return *Control<FlexGrid>(*window, "MSFlexGrid2"); }
    FlexGrid& DetailGrid() { return *Control<FlexGrid>(*window, "MSFlexGrid1"); }
    QString Shown(const QString& name); // a label's or box's text
    bool Visible(const QString& name);
    bool Enabled(const QString& name);
    void Execute(const QString& sql, const db::Params& params = {});

    TestInventory inventory;
    RecordingMessages messages;
    ScriptedFileDialogs files;
    int templateCopies = 0;
    std::unique_ptr<frmZentra> window;

private:
    InventoryUpkeep m_savedUpkeep;
};

// A record dialog that keeps what it was given at each load and closes itself, through its
// own OK (with newRecordID as the key inserted) or Cancel, once it is shown.
class FakeRecordDialog : public RecordDialog {
    Q_OBJECT
public:
    explicit FakeRecordDialog(bool pressOK = true);

    struct Load {
        qint16 curTable;
        qint32 recordID;
        bool addNew;
    };
    std::vector<Load> loads;
    bool pressOK;
    QString newRecordID;
    bool waitsForTest = false; // when true, the test closes it

protected:
    void Form_Load() override;
    bool SaveRecord() override;
    void showEvent(QShowEvent* event) override;

private:
    PelButtons::CstmBtn* m_ok;
    PelButtons::CstmBtn* m_cancel;
};

// Registers a fake under a form name and hands it back.
FakeRecordDialog& RegisterFake(const QString& formName, bool pressOK = true);
