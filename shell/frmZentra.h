#pragma once

#include "FileDialogService.h"
#include "Money.h"
#include "OwnerForm.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>

class ClickLabel;
class ComboList;
class FlexGrid;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class SqlCriteria;
class TextBox;
class clsTable;
class frmSplash;
namespace PelButtons {
class CstmBtn;
}
namespace korv {
class SingleInstance;
}

// The main window: the start of the program and its one working window. A task list down the
// left chooses what the data area shows: a table in the main grid, with the lines of the
// selected record in the detail grid for four views, or one of the two order panes.
class frmZentra : public QMainWindow, public OwnerForm {
    Q_OBJECT
public:
    static constexpr int kMenuCount = 25;

    explicit frmZentra(QWidget* parent = nullptr);
    ~frmZentra() override;

    // The start-up, and every reload after a change of inventory (Reloading set first).
    void Form_Load();
    // True once a load gave up: the program ends.
    bool Unloaded() const { return m_unloaded; }

    bool Reloading = false;
    bool SkipWalkIn = false;
    QString ConnStr;
    std::unique_ptr<clsTable> TableObj;

    qint16 MenuIndex = 0;
    qint16 CurTable = 0;
    qint16 DetailTable = 0;
    qint32 MainRow = 0;
    qint32 DetailRow = 0;

    void SetDefaultEmployee();
    void lblMenu_Click(qint16 index);

    // The views of the data area.
    void ShowProducts();
    void ShowPurchaseOrders();
    void ShowSalesOrders();
    void ShowPayments();
    void ShowStock();
    void ShowTable(qint16 tableNumber);
    void ShowDetailGrid(bool shown);
    void RefreshDetailGrid();
    void SelectMainRow(bool scroll);
    void SelectDetailRow(bool scroll);
    void ClearOrderPanes();
    void RefreshOrderTotals();

    void cmdAdd_Click();
    void cmdEdit_Click();

    // Inventory files: a copy of source (the open inventory when "") under a new name chosen
    // by the user, never replacing a file; and choosing an existing inventory to switch to.
    bool SaveInventoryAs(QString& target, bool inventoryMode, const QString& source);
    std::optional<QString> AskInventoryCopyName(bool inventoryMode, bool fromSource);
    korv::FileDialogRequest InventoryFileRequest(korv::FileDialogMode mode, const QString& title,
                                                 bool inventoryMode, const QString& extension);
    bool OpenInventory(bool inventoryMode, const QString& extension);

    // The controls the data object reaches: the key box Text1(0), the pane's hidden shipping
    // method box Text1(16) with its list Combo1(16), and the detail grid.
    QString Text1(int index) const override;
    void SetText1(int index, const QString& text) override;
    GridControl* MSFlexGrid1() override;
    ListControl* Combo1(int index) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the window.
    void BuildMenus();
    void BuildTaskList();
    void BuildDataArea();
    void BuildDetailArea();
    void BuildPointOfSalePane();
    void BuildPurchaseOrderPane();
    PelButtons::CstmBtn* CommandButton(QWidget* parent, const QString& name, const QString& caption,
                                       const QString& tip, int size);
    TextBox* LockedBox(QWidget* parent, const QString& name, const QString& accessibleName);
    QLabel* MoneyLabel(QWidget* parent, const QString& name, const QString& accessibleName);
    struct TotalsColumn {
        QLabel*& subTotal;
        QLabel*& freight;
        TextBox*& taxRate;
        QLabel*& tax;
        QLabel*& total;
        QLabel*& payments;
        QLabel*& balance;
    };
    void BuildTotalsColumn(QWidget* pane, const QString& prefix, const QString& taxName,
                           TotalsColumn column);

    // Start-up and shut-down.
    bool InitApp();
    bool ChooseInventory(bool& askedToCreate);
    bool AskToCreateInventory();
    bool FirstLoadChecks();
    bool UpgradeIfPreviousVersion();
    void BindTableObj();
    void RememberInventory();
    void ShowPathBar();
    void ShowWindowAndSplash();
    void ShowCompanyInformation();
    void AskForDefaultEmployee();
    bool PrevInstanceRunning();
    bool ActivatePrevInstance();
    void BringToFront();
    void UnloadForm();
    void Form_Unload();

    // Task list and menus.
    void HighlightMenuLabel(qint16 index);
    void ResetGrids();
    void ShowView(qint16 index);
    void RunCommand(qint16 index);
    void SetUpPointOfSale();
    void SetUpPurchaseOrders();
    void ImportWith(const QString& wizard);
    void OpenStandardDialog(const QString& formName);
    void mnuTaskList_Click(int index);
    void mnuEntitiesList_Click(int index);
    void mnuAutoPO_Click();
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuUpgradeOld1_Click();
    void mnuSaveAs_Click();
    void mnuExit_Click();
    void mnuReport_Click(int index);
    void mnuKoviHelp_Click();
    void mnuAbout_Click();
    void cmdHelp_Click();
    void ResetSales();
    void Reload();

    // Reports: the pane buttons that start the report of the order shown.
    void ConnectReportButtons();
    void cmdReport_Click(int index);

    // Grid events and the key box.
    void MSFlexGrid2_Click();
    void MSFlexGrid2_DblClick();
    void MSFlexGrid1_Click();
    void LoadMainGrid(qint16 tableNumber);
    void Text1_Change(int index);

    // Main-grid record commands and export.
    void ConnectRecordCommands();
    void cmdFind_Click();
    void cmdGoTo_Click();
    bool SelectShownKey(qint32 id);
    void cmdDelete_Click();
    void cmdAdjustStock_Click();
    void cmdExport_Click();
    bool ExportToFile(qint16 tableNumber, const QString& name, const SqlCriteria& criteria);

    // Point-of-sale pane.
    void ConnectPointOfSale();
    void txtSalesOrder_Change(int index);
    void cmdSOEdit_Click();
    void cmdSOAdd_Click();
    void cmdSOSrch_Click();
    void ShowSaleOrderHeader(const QString& shipTo, const QString& customerID);
    void ShowSaleOrderCustomer(const QString& customerID);
    void Combo1_Click(int index);
    void txtItemSerialNum_KeyPress(char16_t& keyAscii);
    void txtItemSerialNum_LostFocus();
    void txtItemQty_KeyPress(char16_t& keyAscii);
    void cmdProdSrch_Click();
    void cmdAddProdToSales_Click();
    void cmdAddPayment_Click();
    void RefreshSaleTotals();
    // The context of the item boxes' focus handlers: it goes before the window's widgets, whose
    // destruction still moves the focus.
    QObject m_itemFocusHandlers;

    // Purchase-order pane.
    void ConnectPurchaseOrderPane();
    void txtPOrder_Change(int index);
    void cmdPOEdit_Click();
    void cmdPOAdd_Click();
    void cmdPOSrch_Click();
    void ShowPurchaseOrderHeader();
    void ShowPurchaseOrderSupplier(const QString& supplierID);
    void cmdAddProdToPO_Click();
    void cmdPOReceived_Click();
    void txtPOFilledDate_Change();
    void RefreshPurchaseTotals();

    // Detail-grid commands.
    void ConnectDetailCommands();
    void cmdGridDetail_Click(int index);
    void EditDetailRecord(GridControl& grid, qint16 command);
    bool EditSaleLine(GridControl& grid, qint16 command);
    bool EditPurchaseOrderLine(GridControl& grid, qint16 command);
    void txtRecordID_Change();
    void cmdSalesOrders_Click();
    void cmdPurchaseOrders_Click();
    void OpenOrderOfDetailRow(qint16 orderTable, int orderColumn, const QString& document);
    void cmdPayments_Click();
    void MSFlexGrid1_DblClick();

    bool m_unloaded = false;
    // The inventory whose setting could not be stored, and was told so.
    QString m_inventoryNotStored;
    bool m_otherCopyRunning = false;
    std::unique_ptr<korv::SingleInstance> m_instance;
    QPointer<frmSplash> m_splash;

    // Task list.
    QLabel* lblDefaultDB = nullptr;
    std::array<ClickLabel*, kMenuCount> lblMenu{};
    std::array<QFrame*, kMenuCount> Shape2{};
    QToolButton* cmdHelp = nullptr;
    QAction* mnuAbout = nullptr;

    // Data area.
    QFrame* frameData = nullptr;
    QWidget* frameTable = nullptr;
    QLabel* lblTableName = nullptr;
    TextBox* Text1_0 = nullptr;
    QToolButton* cmdEdit = nullptr;
    QToolButton* cmdAdd = nullptr;
    QToolButton* cmdFind = nullptr;
    QToolButton* cmdAdjustStock = nullptr;
    QToolButton* cmdGoTo = nullptr;
    QToolButton* cmdDelete = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    QToolButton* cmdExport = nullptr;
    QLabel* lblGridName = nullptr;
    FlexGrid* m_detailGrid = nullptr;
    TextBox* txtRecordID = nullptr;
    std::array<QToolButton*, 4> cmdGridDetail{};
    PelButtons::CstmBtn* cmdSalesOrders = nullptr;
    PelButtons::CstmBtn* cmdPurchaseOrders = nullptr;
    PelButtons::CstmBtn* cmdPOReceived = nullptr;
    PelButtons::CstmBtn* cmdPayments = nullptr;
    std::array<QToolButton*, 3> cmdReport{};

    // Point-of-sale pane.
    QGroupBox* framePOS = nullptr;
    std::array<TextBox*, 2> txtSalesOrder{};
    QToolButton* cmdSOEdit = nullptr;
    QToolButton* cmdSOAdd = nullptr;
    QToolButton* cmdSOSrch = nullptr;
    std::array<TextBox*, 2> txtCustomer{};
    TextBox* txtOrderDate = nullptr;
    QPlainTextEdit* txtBillInfo = nullptr;
    QPlainTextEdit* txtShipInfo = nullptr;
    TextBox* txtEmployee = nullptr;
    ComboList* Combo1_16 = nullptr;
    TextBox* Text1_16 = nullptr;
    TextBox* txtShipDate = nullptr;
    PelButtons::CstmBtn* cmdAddPayment = nullptr;
    // The figures each order pane shows, as amounts: its totals are worked out from these. A sum
    // of the order's lines or payments that could not be read is none.
    struct PaneFigures {
        std::optional<korv::Money> subTotal = korv::Money();
        korv::Money freight;
        korv::Money taxRate;
        std::optional<korv::Money> paid = korv::Money();
    };
    PaneFigures m_saleFigures;
    PaneFigures m_purchaseFigures;
    // An order head's freight and tax rate shown in a pane and kept as the figures shown.
    static void ShowHeadFigures(PaneFigures& figures, QLabel& freightLabel, TextBox& rateBox,
                                const std::optional<korv::Money>& freight,
                                const std::optional<korv::Money>& taxRate);
    // A pane's sums and the totals worked out from them, in its labels.
    struct TotalLabels {
        QLabel& subTotal;
        QLabel& paid;
        QLabel& salesTax;
        QLabel& total;
        QLabel& balance;
    };
    static void ShowTotals(const PaneFigures& figures, const TotalLabels& labels);
    QLabel* lblSubTotal = nullptr;
    QLabel* lblFreight = nullptr;
    TextBox* txtSalesTaxRate = nullptr;
    QLabel* lblSalesTax = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblPayments = nullptr;
    QLabel* lblBalance = nullptr;
    TextBox* txtProd = nullptr;
    TextBox* txtItemSerialNum = nullptr;
    QToolButton* cmdProdSrch = nullptr;
    TextBox* txtItemQty = nullptr;
    PelButtons::CstmBtn* cmdAddProdToSales = nullptr;

    // Purchase-order pane.
    QGroupBox* framePurchOrder = nullptr;
    std::array<TextBox*, 2> txtPOrder{};
    QToolButton* cmdPOEdit = nullptr;
    QToolButton* cmdPOAdd = nullptr;
    QToolButton* cmdPOSrch = nullptr;
    PelButtons::CstmBtn* cmdAutoOrder = nullptr;
    std::array<TextBox*, 2> txtSupplier{};
    TextBox* txtPOOrderDate = nullptr;
    QPlainTextEdit* txtSupplierInfo = nullptr;
    QPlainTextEdit* txtCompanyInfo = nullptr;
    TextBox* txtPORequiredDate = nullptr;
    TextBox* txtPOFilledDate = nullptr;
    TextBox* txtPOEmployee = nullptr;
    PelButtons::CstmBtn* cmdAddProdToPO = nullptr;
    QLabel* lblPOSubTotal = nullptr;
    QLabel* lblPOFreight = nullptr;
    TextBox* txtPOSalesTaxRate = nullptr;
    QLabel* lblPOSalesTax = nullptr;
    QLabel* lblPOTotal = nullptr;
    QLabel* lblPOPayments = nullptr;
    QLabel* lblPOBalance = nullptr;
};
