#pragma once

#include "SearchDialog.h"

// Stand-in for the search dialog frmSearch until its own comes: it says that searching is not
// available yet and closes with nothing chosen.
class StandInSearch : public SearchDialog {
    Q_OBJECT
public:
    StandInSearch();

    void ShowModal(QWidget* owner) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void cmdClose_Click();
};
