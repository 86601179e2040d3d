#pragma once

#include "RecordDialog.h"

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QRadioButton;
class QToolButton;
class TextBox;
class clsTable;

// "Automated Purchase Order": fills the chosen purchase order with a line for every low-stock
// product of its supplier. It opens without waiting and stays open after each OK, so several
// orders can be filled one after another; only Cancel or the close box close it.
class frmAutoOrder : public RecordDialog {
    Q_OBJECT
public:
    explicit frmAutoOrder(QWidget* parent = nullptr);
    ~frmAutoOrder() override;

protected:
    void Form_Load() override;
    bool SaveRecord() override;
    void Form_Unload() override;
    void showEvent(QShowEvent* event) override;

private:
    void cmdPOrderSrch_Click();
    void cmdPOrderAdd_Click();
    void cmdPOrderEdit_Click();
    void cmdReport_Click();
    void ChoosePurchaseOrder(const QString& purchaseOrderID, const QString& supplierID);
    void ShowDescription();
    void EnableDefaultUnits(bool enable);
    void Text1_2_LostFocus();

    QString ConnStr;
    std::unique_ptr<clsTable> TableObj;
    QString SelPOrderID;
    QString SelSupplierID;
    TextBox* Text1_1 = nullptr;
    TextBox* Text5_1 = nullptr;
    TextBox* Text1_2 = nullptr;
    std::array<QRadioButton*, 2> optUnitsToReorder{};
    std::array<QRadioButton*, 2> optDiscontinued{};
    QToolButton* cmdPOrderEdit = nullptr;
    QToolButton* cmdPOrderAdd = nullptr;
    QToolButton* cmdPOrderSrch = nullptr;
    QToolButton* cmdHelp = nullptr;
    QToolButton* cmdReport = nullptr;
    PelButtons::CstmBtn* cmdOK = nullptr;
    PelButtons::CstmBtn* cmdCancel = nullptr;
};
