#pragma once

#include "CustomerReturnInputs.h"
#include "Money.h"
#include "OwnerForm.h"
#include "RecordDialog.h"
#include "clsTable.h"

#include <array>
#include <memory>
#include <optional>
#include <set>

class ComboList;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class TextBox;

// Takes goods back on the lines of a sale order, one line at a time: the line's quantity
// falls, the units go back into stock and into the ledger as a customer return, each return
// written whole or not at all. The dialog shows what the customer is owed; payments are
// changed by hand. Close is the only way out and recomputes the orders' totals.
class frmCustReturn : public RecordDialog, public CustomerReturnInputs, public OwnerForm {
    Q_OBJECT
public:
    frmCustReturn();
    ~frmCustReturn() override;

    QString Text1(int index) const override;
    void SetText1(int index, const QString& text) override;
    void SetText1Visible(int index, bool visible) override;
    QWidget* Window() const override;
    void Refresh() override;

protected:
    void Form_Load() override;
    bool SaveRecord() override;
    void Form_Unload() override;
    // Esc and the window's close box do nothing: Close is the way out.
    void reject() override {}

private:
    void BuildLineFrame();
    void BuildReimbursementFrame();
    void ResetReimbursement();
    void SetTabOrder();
    void FillReturnLineList();
    void ReadSalesTaxRate();
    void LoadReturnLine(const QString& orderDetailID);
    // The line in view as loaded: what a return works from, whatever its boxes later show. The
    // units to return are set as a return is made; the discount and price are checked and shown.
    struct ReturnLine : clsTable::SaleLineReturn {
        korv::Money discount;
        korv::Money unitPrice;
    };
    ReturnLine LineAsLoaded() const;
    bool ApplyReturn(const ReturnLine& line, qint64 quantity);
    static bool RequireLine(const ReturnLine& line);
    // What a return takes off the order's charge: its sub total, tax and total.
    struct Returned {
        korv::Money subTotal;
        korv::Money tax;
        korv::Money total;
    };
    std::optional<Returned> WorkOutReturn(const clsTable::ReturnCharges& charges) const;
    void ShowReturned(const ReturnLine& line, qint64 quantity, const Returned& returned);
    void ShowReimbursement();

    void Combo1_Click(int index);
    void cmdCustRtrn_Click();
    void cmdHelp_Click();

    std::unique_ptr<clsTable> TableObj;
    // The orders whose lines were returned on since the dialog opened.
    std::set<qint64> m_returnedOrders;
    // The receipt: one block per return made since the dialog opened, and its figures.
    QString m_receipt;
    Returned m_reimbursed;
    korv::Money m_salesTaxRate;
    ReturnLine m_line;

    std::array<TextBox*, 7> m_Text1{};
    ComboList* Combo1_0 = nullptr;
    TextBox* Text5_1 = nullptr;
    TextBox* Text5_2 = nullptr;
    TextBox* txtQtyToRtrn = nullptr;
    TextBox* txtUnitPrice = nullptr;
    std::array<QLabel*, 2> lblOrigQuantity{};
    std::array<QLabel*, 2> lblStocked{};
    QLabel* lblCostCaption = nullptr;
    QLabel* lblUnitPriceCaption = nullptr;
    QLabel* lblCustReimburse = nullptr;
    QPlainTextEdit* txtCustRtrn = nullptr;
    QLabel* lblSubTotal = nullptr;
    TextBox* txtSalesTaxRate = nullptr;
    QLabel* lblSalesTax = nullptr;
    QLabel* lblTotal = nullptr;
    PelButtons::CstmBtn* cmdCustRtrn = nullptr;
    PelButtons::CstmBtn* cmdOK = nullptr;
    QToolButton* cmdHelp = nullptr;
};
