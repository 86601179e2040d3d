#pragma once

#include "GoToPrompt.h"
#include "IdBoxControls.h"

// Stand-in for the go-to prompt frmGoTo until its own comes: "Go to Record" with the table's
// name, one box for the key labelled with the key's caption, OK and Cancel.
class StandInGoTo : public GoToPrompt {
    Q_OBJECT
public:
    StandInGoTo();

    void ShowModal(QWidget* owner) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    IdBoxControls m_controls;
};
