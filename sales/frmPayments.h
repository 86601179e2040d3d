#pragma once

#include "RecordDialog.h"
#include "SaleOrderInputs.h"

#include <memory>

class FlexGrid;
class QLabel;
class QToolButton;
class TextBox;
class clsTable;

// The payments of one sale order in a list (every payment when no order is given). Payments
// are added and changed only through the payment dialog; the list follows each change. The
// opener names the order through SqlCriteria (the order's id as a bound value) and
// SalesOrderID, the order new payments go to. OK is the one way to report a change.
class frmPayments : public RecordDialog, public SaleOrderInputs {
    Q_OBJECT
public:
    frmPayments();
    ~frmPayments() override;

protected:
    void Form_Load() override;
    bool SaveRecord() override;
    void Form_Unload() override;

private:
    void LoadPaymentGrid();
    void SelectPaymentRow(bool scroll);
    static ::SqlCriteria PaymentWithKey(const QString& key);

    void Text1_Change();
    void MSFlexGrid1_Click();
    void cmdEdit_Click();
    void cmdAdd_Click();
    void cmdHelp_Click();

    qint32 CurRow = 0;
    std::unique_ptr<clsTable> TableObj;

    QLabel* lblTableName = nullptr;
    TextBox* Text1_0 = nullptr;
    QToolButton* cmdEdit = nullptr;
    QToolButton* cmdAdd = nullptr;
    QToolButton* cmdHelp = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    PelButtons::CstmBtn* cmdOK = nullptr;
};
