#pragma once

#include "PurchaseOrderResults.h"
#include "RecordFrame.h"

#include <array>

class ComboList;
class QCheckBox;

// Adds and modifies the head of a purchase order (table 5): number, description, supplier,
// employee, the four dates, Filled, freight, tax rate and notes. The supplier is chosen,
// added or modified through the supplier and search dialogs.
class frmPOrder : public RecordFrame, public PurchaseOrderResults {
    Q_OBJECT
public:
    frmPOrder();

    // Never filled by this dialog; no caller reads them.
    QString CustomerID;
    QString BillTo;
    QString ShipTo;

protected:
    void Form_Load() override;
    bool SaveRecord() override;
    bool ValidateFields() override;

private:
    void BuildSupplierRow();
    void BuildDates();
    void LoadForEdit();
    void SetTabOrder();
    void SupplierIDFromBox();

    void Text1_Change(int field);
    void Combo1_Click(int index);
    void Check1_Click();
    void cmdCalendar_Click(int field);
    void cmdSupplierEdit_Click();
    void cmdSupplierAdd_Click();
    void cmdSupplierSrch_Click();
    void ShowSupplierName();

    TextBox* Text5_3 = nullptr;
    ComboList* Combo1_4 = nullptr;
    QCheckBox* Check1_9 = nullptr;
    QLabel* lblFreight = nullptr;
    std::array<QToolButton*, 4> cmdCalendar{}; // fields 5 to 8
    QToolButton* cmdSupplierEdit = nullptr;
    QToolButton* cmdSupplierAdd = nullptr;
    QToolButton* cmdSupplierSrch = nullptr;
};
