#pragma once

#include "PurchaseOrderLineInputs.h"
#include "RecordFrame.h"
#include "clsTable.h"

#include <array>

class QCheckBox;

// One line of a purchase order (table 2) in one of its tasks: adding a product to the order,
// modifying or deleting a line, recording units received (closing a short line or keeping the
// rest as a back order) and, once a line has units received, taking that receipt back. Each
// mode shows and enables its own controls; a line with units received is locked until its
// receipt is taken back.
class frmPOrderDetail : public RecordFrame, public PurchaseOrderLineInputs {
    Q_OBJECT
public:
    frmPOrderDetail();

    enum class Mode { Add, Modify, Delete, Receive };

protected:
    void Form_Load() override;
    bool SaveRecord() override;
    bool ValidateFields() override { return true; }
    void Form_Unload() override;
    void reject() override;

private:
    // The line's fields, as Text1 holds them.
    enum Field : int {
        kID = 0,
        kDate = 1,
        kStatus = 2,
        kProduct = 3,
        kOrder = 4,
        kDescription = 5,
        kBackOrdered = 6,
        kBackOrderID = 7,
        kOrdered = 8,
        kReceived = 9,
        kCost = 10,
    };

    void BuildLineBoxes();
    void BuildCounts();
    void BuildProductInfo();
    void BuildCommands();

    Mode CurrentMode() const;
    void SetTabOrder();
    void LoadForEdit();
    void ShowProductInfo();
    void ShowLineCost();
    void LockReceivedLine();

    bool AddPOLine();
    bool ModifyPOLine();
    bool DeletePOLine();
    bool ReceivePOLine();
    // Takes back the receipt read before its question was asked.
    bool UndoPOLineReceipt(clsTable::POReceiptValues line);
    clsTable::POLineValues LineToWrite(qint64 statusID) const;
    clsTable::POReceiptValues ReceiptAsShown() const;
    // The cost box's amount: the loaded cost at its full precision while the person has not
    // edited the box and it still shows it as loaded, else what it shows.
    korv::Money CostAsShown() const;
    // Product, purchase order and units ordered present; false after the message.
    bool CheckLine();
    void SetOKGreyed(bool greyed);
    void SetUndoGreyed(bool greyed);

    void Text1_Change(int field);
    void KeepUndoneResult();
    void cmdUndoPOReceived_Click();
    void cmdProdEdit_Click();
    void cmdProdAdd_Click();
    void cmdProdSrch_Click();
    void cmdCalendar_Click();

    Mode m_mode = Mode::Add;
    bool m_undone = false;
    // The loaded line's figures, kept from load to write; the captions only show them.
    struct LoadedFigures {
        qint64 ordered = 0;
        qint64 received = 0;
        korv::Money cost;
    };
    LoadedFigures m_loaded;

    TextBox* Text5_2 = nullptr;
    TextBox* Text5_3 = nullptr;
    TextBox* Text5_4 = nullptr;
    QToolButton* cmdCalendar_1 = nullptr;
    QCheckBox* Check1_6 = nullptr;
    QLabel* Label1_8 = nullptr;
    QLabel* Label1_9 = nullptr;
    TextBox* txtExtraNumReceived = nullptr;
    std::array<QLabel*, 2> lblOrigOrdered{};
    std::array<QLabel*, 2> lblOrigReceived{};
    QLabel* lblCost = nullptr;
    TextBox* txtCost = nullptr;
    QLabel* lblProdCost = nullptr;
    TextBox* txtProdCost = nullptr;
    std::array<QLabel*, 2> lblProdOnOrder{};
    std::array<QLabel*, 2> lblStocked{};
    QToolButton* cmdProdEdit = nullptr;
    QToolButton* cmdProdAdd = nullptr;
    QToolButton* cmdProdSrch = nullptr;
    PelButtons::CstmBtn* cmdUndoPOReceived = nullptr;
    PelButtons::CstmBtn* cmdOKOff = nullptr;
    PelButtons::CstmBtn* cmdUndoPOReceivedOff = nullptr;
};
