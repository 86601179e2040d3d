#pragma once

#include <QDialog>

// What the main window needs of the go-to prompt frmGoTo: the key of a record of CurTable.
class GoToPrompt : public QDialog {
public:
    using QDialog::QDialog;

    qint16 CurTable = 0;       // in
    qint16 UserKeyPressed = 0; // out: 1 after OK
    qint32 NewRecordID = 0;    // out: the key typed; 0 when the box was empty and after Cancel

    // Shows the prompt modally over owner.
    virtual void ShowModal(QWidget* owner) = 0;
};
