#pragma once

#include <QDialog>
#include <QString>

// What the main window needs of the record-id picker frmGetRecordID: it asks for the key of
// one record of CurTable under the caption its opener gives it.
class RecordIdPicker : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    qint16 CurTable = 0;       // in
    QString RecordID;          // out: the id chosen; "" after Cancel
    qint16 UserKeyPressed = 0; // out: 1 after OK

    // Shows the picker modally over owner.
    virtual void ShowModal(QWidget* owner) = 0;
};
