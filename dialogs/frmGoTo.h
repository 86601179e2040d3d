#pragma once

#include "GoToPrompt.h"
#include "PromptDialog.h"

class QLabel;
class QToolButton;
class TextBox;

// "Go to Record": the key of a record of CurTable, typed as digits only (at most 9), for the
// main window to go to. It reads and writes no data.
class frmGoTo : public PromptDialog<GoToPrompt> {
    Q_OBJECT
public:
    frmGoTo();

    void ShowModal(QWidget* owner) override;

protected:
    void cmdOK_Click() override;
    void cmdCancel_Click() override;

private:
    void Form_Load();
    void cmdHelp_Click();

    QLabel* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    TextBox* Text1_0 = nullptr;
    QToolButton* cmdHelp = nullptr;
};
