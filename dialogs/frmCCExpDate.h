#pragma once

#include "CardExpiryPicker.h"
#include "PromptDialog.h"

class QComboBox;

// The month and year a card expires, from two drop-down lists; every showing opens at the
// date it is given.
class frmCCExpDate : public PromptDialog<CardExpiryPicker> {
    Q_OBJECT
public:
    frmCCExpDate();

    void ShowModal(QWidget* owner) override;

protected:
    void cmdOK_Click() override;
    void cmdCancel_Click() override;

private:
    void Form_Activate();
    void CentreOn(QWidget* owner);

    QComboBox* cmbDate_0 = nullptr; // months, item data 1 to 12
    QComboBox* cmbDate_1 = nullptr; // years 1900 to 2100, item data the year
};
