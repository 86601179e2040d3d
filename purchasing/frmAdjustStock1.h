#pragma once

#include "RecordDialog.h"
#include "StockForms.h"

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QToolButton;
class TextBox;
class clsTable;

// "Reconcile Stock" by serial number, product after product, as a counter with a scanner does
// it at the shelf. In the two automatic modes a scanned serial ended with Enter counts one unit
// in or out at once; Apply books and clears for the next product and never closes the dialog.
class frmAdjustStock1 : public RecordDialog {
    Q_OBJECT
public:
    explicit frmAdjustStock1(QWidget* parent = nullptr);
    ~frmAdjustStock1() override;

    enum Mode : qint16 { Manual = 0, AutoIncrement = 1, AutoDecrement = 2 };
    qint16 ReconcileMode = Manual;

protected:
    void Form_Load() override;
    bool SaveRecord() override;
    void Form_Unload() override;

private:
    void cmdTab_Click(qint16 index);
    void ShowActiveMode();
    void ProposeCount();
    void Text1_1_LostFocus();
    void ShowSerialProduct(const QString& serial);
    void Text1_1_KeyPress(char16_t& keyAscii);
    void cmdProdSrch_Click();
    void ClearProduct();

    QString ConnStr;
    std::unique_ptr<clsTable> TableObj;
    korv::stock::ProductFields m_product;
    std::array<QPushButton*, 3> cmdTab{};
    TextBox* Text1_0 = nullptr;
    TextBox* Text5_0 = nullptr;
    TextBox* Text1_1 = nullptr;
    TextBox* Text1_2 = nullptr;
    QLabel* lblStocked_1 = nullptr;
    QToolButton* cmdProdSrch = nullptr;
    QToolButton* cmdHelp = nullptr;
    PelButtons::CstmBtn* cmdOK = nullptr;
    PelButtons::CstmBtn* cmdCancel = nullptr;
};
