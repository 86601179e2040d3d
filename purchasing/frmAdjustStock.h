#pragma once

#include "RecordDialog.h"
#include "StockForms.h"

#include <memory>

class QLabel;
class QToolButton;
class TextBox;
class clsTable;

// "Reconcile Stock": sets the units in stock of one product to a counted figure after a
// question. The difference to the stored count is booked relatively, so a sale made meanwhile
// elsewhere survives.
class frmAdjustStock : public RecordDialog {
    Q_OBJECT
public:
    explicit frmAdjustStock(QWidget* parent = nullptr);
    ~frmAdjustStock() override;

protected:
    void Form_Load() override;
    bool SaveRecord() override;
    void Form_Unload() override;

private:
    void cmdProdSrch_Click();

    QString ConnStr;
    std::unique_ptr<clsTable> TableObj;
    korv::stock::ProductFields m_product;
    TextBox* Text1_0 = nullptr;
    TextBox* Text5_0 = nullptr;
    TextBox* Text1_1 = nullptr;
    QLabel* lblStocked_1 = nullptr;
    QToolButton* cmdProdEdit = nullptr;
    QToolButton* cmdProdAdd = nullptr;
    QToolButton* cmdProdSrch = nullptr;
    QToolButton* cmdHelp = nullptr;
    PelButtons::CstmBtn* cmdOK = nullptr;
    PelButtons::CstmBtn* cmdCancel = nullptr;
};
