#pragma once

#include "RecordFrame.h"
#include "SaleOrderInputs.h"

class ComboList;

// Adds and modifies one payment of a sale order (table 11). A new payment starts from the
// order's open balance; the payment and the order's due and paid amounts are stored together.
// A card's expiry month is chosen only through the card-expiry picker.
class frmPayment : public RecordFrame, public SaleOrderInputs {
    Q_OBJECT
public:
    frmPayment();

protected:
    void Form_Load() override;
    bool ValidateFields() override;
    void Form_Unload() override;

private:
    void BuildDateRows();
    void LoadForAdd();
    void ShowLoadedRecord();
    void ShowOrder();

    void Combo1_Click(int index);
    void cmdCalendar_Click();
    void cmdCCExpDate_Click();

    ComboList* Combo1_2 = nullptr;
    TextBox* Text5_1 = nullptr;
    TextBox* txtCCExpDate = nullptr;
    QToolButton* cmdCalendar_5 = nullptr;
    QToolButton* cmdCCExpDate = nullptr;
};
