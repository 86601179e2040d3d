#pragma once

#include "IdBoxControls.h"
#include "RecordIdPicker.h"

// Stand-in for the record-id picker frmGetRecordID until the record dialogs come: the table's
// name, one id box labelled with its key's caption, OK and Cancel.
class StandInRecordIdPicker : public RecordIdPicker {
    Q_OBJECT
public:
    StandInRecordIdPicker();

    void ShowModal(QWidget* owner) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    IdBoxControls m_controls;
};
