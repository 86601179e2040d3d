#pragma once

#include "RecordFrame.h"
#include "SaleLineInputs.h"

class QLabel;
class QToolButton;
class TextBox;

// Adds a product line to a sale order, or deletes one, with the product's stock and ledger
// moved in the same write and the order's totals worked out again. While the user types it
// keeps discount and unit price in step with the product's list price and warns when the
// quantity exceeds the stock.
class frmRecordSales : public RecordFrame, public SaleLineInputs {
    Q_OBJECT
public:
    frmRecordSales();

protected:
    void Form_Load() override;
    bool SaveRecord() override;
    bool ValidateFields() override;
    void Form_Unload() override;

    void Text1_GotFocus(int field) override;
    bool LeaveBox(int field) override;
    bool CheckBoxRules() override;
    bool Text1_KeyAllowed(int field, const QString& text, qsizetype position,
                          QChar key) const override;

private:
    void BuildProductRow();
    void LoadLineToDelete();
    bool DeleteLine();
    bool AddLine();
    // The product a button chose, with its cost, price, stock and name.
    void ShowProduct(const QString& productID);
    void SetStockWarning();
    void ShowUnitsInStock(qint64 units);
    void RoundFigure(int field);
    bool WorkOutOnLeave(int field);
    // The other of discount and unit price worked out from `field`; false, with a message,
    // when the discount is then out of its range.
    bool WorkOutFrom(int field);
    // Discount and unit price as they show now count as what the dialog put there.
    void KeepPriceFiguresShown();
    void PriceFromDiscount();
    void DiscountFromPrice();
    bool CheckDiscountRange();

    void cmdProdEdit_Click();
    void cmdProdAdd_Click();
    void cmdProdSrch_Click();

    korv::Money txtUnitPrice; // the product's whole list price, the base of every discount
    // The product's own cost and price, whole: the line keeps them unless the person typed
    // another.
    korv::Money m_productCost;
    korv::Money m_productPrice;
    qint64 m_unitsInStock = 0; // the product's, as last read
    int m_lastFigureSet = 0;   // discount or unit price the person last changed; 0: neither
    TextBox* Text5_1 = nullptr;
    TextBox* Text5_2 = nullptr;
    QLabel* lblStocked_0 = nullptr;
    QLabel* lblStocked_1 = nullptr;
    QLabel* lblWarning = nullptr;
    QToolButton* cmdProdEdit = nullptr;
    QToolButton* cmdProdAdd = nullptr;
    QToolButton* cmdProdSrch = nullptr;
};
