#pragma once

#include "RecordFrame.h"
#include "SaleOrderResults.h"

class ComboList;
class QToolButton;
class TextBox;
namespace PelButtons {
class CstmBtn;
}

// Adds and modifies the header of a sale order (table 10): its customer, employee, dates,
// shipping block and money figures. The customer can be modified, added or found from here,
// and its billing data copied into the shipping block. After OK the order's customer and
// ship-to block are there for the point-of-sale pane.
class frmInvoice : public RecordFrame, public SaleOrderResults {
    Q_OBJECT
public:
    frmInvoice();

    ListControl* Combo1(int index) override;

protected:
    void Form_Load() override;
    bool SaveRecord() override;
    bool ValidateFields() override { return true; }
    void Text1_KeyPress(int field, char16_t& keyAscii) override;

private:
    void BuildCustomerRow();
    void BuildLists();
    void LoadNewOrder();
    void LoadSavedOrder();
    bool IsHeaderEmpty() const;

    void Combo1_Click(int index);
    void cmdCustEdit_Click();
    void cmdCustAdd_Click();
    void cmdCustSrch_Click();
    void cmdCopyFromBillInfo_Click();
    // The customer another dialog chose: the shipping boxes belong to the old one.
    void TakeCustomer(const QString& customerID);
    void ShowCustomerName();
    QString GetShipTo();

    TextBox* Text5_1 = nullptr;
    ComboList* Combo1_2 = nullptr;
    ComboList* Combo1_13 = nullptr;
    QToolButton* cmdCustEdit = nullptr;
    QToolButton* cmdCustAdd = nullptr;
    QToolButton* cmdCustSrch = nullptr;
    QToolButton* cmdCalendar_12 = nullptr;
    PelButtons::CstmBtn* cmdCopyFromBillInfo = nullptr;
};
