#pragma once

#include "RecordFrame.h"

class ComboList;
class QCheckBox;

// Adds and modifies a product (table 4). Cost, markup and unit price follow one another as a
// box is left; the category comes from a list, the supplier through its own dialog or the
// search. A new product starts at the company's sales markup with its opening stock; a
// modify never touches the stock counts.
class frmProd : public RecordFrame {
    Q_OBJECT
public:
    frmProd();

protected:
    void Form_Load() override;
    bool ValidateFields() override;
    bool InsertRecord(QString& added) override;
    bool ChangeRecord() override;
    bool LeaveBox(int field) override;
    bool CheckBoxRules() override;
    // False when the figure is too large for its box, with a message.
    bool ShowComputedFigure(int field);

private:
    void BuildSupplierRow();
    void BuildQuantityGroups();
    void SetStockOpen(bool open);
    void LoadForAdd();
    void ShowLoadedRecord();
    void ShowSupplierName();
    void SetSupplier(const QString& supplierID); // "" chooses nothing
    bool IsFigure(int field) const;
    // The figure that leaving `field` works out: the markup from a price, else the price.
    static int WorkedOutFrom(int field);
    void RoundFigure(int field);
    // What the figure boxes show now counts as what the dialog put there.
    void KeepFiguresShown();
    // Works out what a figure gives when the person changed it since the dialog last put it
    // there; false when that was refused, with a message.
    bool WorkOutFrom(int field);

    void Combo1_Click(int index);
    void Check1_Click(bool checked);
    void Text1_Change();
    void cmdSupplierEdit_Click();
    void cmdSupplierAdd_Click();
    void cmdSupplierSrch_Click();

    ComboList* Combo1_3 = nullptr;
    QCheckBox* Check1_14 = nullptr;
    TextBox* Text5_4 = nullptr;
    QToolButton* cmdSupplierEdit = nullptr;
    QToolButton* cmdSupplierAdd = nullptr;
    QToolButton* cmdSupplierSrch = nullptr;
};
