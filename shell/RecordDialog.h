#pragma once

#include "SqlCriteria.h"

#include <QDialog>
#include <QString>
#include <optional>

namespace PelButtons {
class CstmBtn;
}

// The protocol every record dialog follows. The opener sets the inputs, shows the dialog
// modally with ShowModal and, once it has closed, reads the results; a dialog keeps both
// until it is shown again.
//
// A dialog loads each time it is shown: Form_Load reads the inputs and prepares the add or
// modify mode, then NewRecordID, AddNew, UserKeyPressed and SqlCriteria are cleared. OK saves
// (a refused or failed save keeps the dialog open with what was typed) and closes with
// UserKeyPressed 1; Cancel, the window's close box and anything else close with 0. Escape is
// swallowed; Space and Enter on OK and Cancel click them once.
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecordDialog(QWidget* parent = nullptr);

    // In, set before the show.
    QWidget* ParentForm = nullptr; // a dialog that opens this one; repainted and let go at close
    qint16 CurTable = 0;
    qint32 RecordID = 0;
    bool AddNew = false;
    ::SqlCriteria SqlCriteria; // accepted and cleared by record dialogs

    // Out, read after the show.
    qint16 UserKeyPressed = 0;
    QString NewRecordID; // the key OK inserted; "" when none

    // Loads the dialog from the inputs and shows it modally over owner.
    void ShowModal(QWidget* owner);
    // The opener's side in one step: the table, then the record to modify, or a new record
    // when there is none; shown modally over owner. True after OK. AddNew is set back after.
    bool Open(QWidget* owner, qint16 table, std::optional<qint32> recordID);

protected:
    // Reads the inputs and prepares the dialog, placing it and binding its data object.
    virtual void Form_Load() = 0;
    // OK's save; false keeps the dialog open.
    virtual bool SaveRecord() = 0;
    // OK's first step, however it is pressed: a screen reader's press or a key leaves the focus
    // where it was, so the box the person is in is left now, its leave rule run as a click on
    // OK would run it. False when the rule refused what the box holds: nothing is saved.
    virtual bool LeaveFocusedBox();
    // Releases what the load made (the data object); runs at every close.
    virtual void Form_Unload() {}

    // Connects the OK and Cancel buttons, with Space and Enter as a click.
    void UseButtons(PelButtons::CstmBtn* ok, PelButtons::CstmBtn* cancel);
    void cmdOK_Click();
    void cmdCancel_Click();

    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void Finish(qint16 userKeyPressed);
};
