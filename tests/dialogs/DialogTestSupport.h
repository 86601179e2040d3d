#pragma once

#include "Connection.h"
#include "Inventory.h"
#include "OrderDialogFakes.h"
#include "RecordDialog.h"
#include "RecordingMessages.h"
#include "ShellTestSupport.h"
#include "WindowSystemWaits.h"

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

class TextBox;

// A fresh inventory open in the program, the record dialogs registered, the message boxes
// recorded. Each dialog is driven as a person drives it, through keys and clicks.
class RecordDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the dialog of the table (a new record when id is empty) over a window and runs
    // person once it shows; a dialog still open when person is done is then ended with
    // stayedOpen set, so a test never hangs.
    RecordDialog& Run(qint16 table, std::optional<qint32> id,
                      const std::function<void(QWidget*)>& person);

    // Runs person on the next modal dialog once it shows; a dialog still open when person is
    // done is then ended with stayedOpen set.
    void WhenShown(const std::function<void(QWidget*)>& person);
    // A search dialog that hands back what the test scripts, in place of the real one.
    FakeSearch& UseFakeSearch();
    // A search's choice of the record with this key.
    static FakeSearch::Choice Found(const char* id);

    static TextBox* Box(QWidget* dialog, int field);
    // Clears the box and types text into it key by key.
    static void Type(QWidget* dialog, int field, const QString& text);
    // A button of the dialog pressed with a key (Space, Enter) or clicked when key is 0.
    static void Press(QWidget* dialog, const char* button, Qt::Key key = Qt::Key(0));
    // A button of the dialog pressed as a screen reader presses it: the focus stays where it is.
    static void PressByScreenReader(QWidget* dialog, const char* button);
    static QString Label(QWidget* dialog, const QString& name);

    QString Value(const QString& sql, const db::Params& params = {});
    int Count(const QString& table);
    void Execute(const QString& sql, const db::Params& params = {});

    TestInventory inventory;
    RecordingMessages messages;
    QWidget owner;
    bool stayedOpen = false;
};
