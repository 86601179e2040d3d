// The task list and the views of the data area: which table the main grid shows, the lines of
// the selected record in the detail grid, and the selection of rows.
#include "frmZentra.h"

#include "ClickLabel.h"
#include "ComboList.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DetailList.h"
#include "FlexGrid.h"
#include "FormHelpers.h"
#include "GridRows.h"
#include "InventoryUpkeep.h"
#include "OrderFigures.h"
#include "RecordChoice.h"
#include "SqlCriteria.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Reads the application's palette rather than the widget's, so the highlight follows the desktop
// colour scheme.
QColor SystemColour(QPalette::ColorRole role) {
    return QGuiApplication::palette().color(role);
}

// Changes only the Window role of the widget's own palette; every other role it had is kept.
void SetBack(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
}

void SetFore(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}

} // namespace

// Order matters here. Every control that any view may show is first reset, then ShowView sets
// CurTable and shows its own parts. The caption and accessible name are read after that, so they
// name the new table. Command indices show no view, so CurTable and the caption keep the previous
// view's table. ShowCompanyInformation calls this with 2 and then reads MSFlexGrid2's rows.
void frmZentra::lblMenu_Click(qint16 index) {
    RunGuarded([&] {
        MenuIndex = index;
        cmdGoTo->show();
        cmdDelete->show();
        framePurchOrder->hide();
        txtRecordID->clear();
        // Only detail button 1 starts enabled; ShowDetailGrid enables it again, so views that want
        // it off turn it off after that call.
        for (int i = 0; i < 4; ++i)
            cmdGridDetail[i]->setEnabled(i == 1);
        cmdPOReceived->hide();
        cmdEdit->setEnabled(false);
        cmdAdd->setEnabled(true);
        cmdFind->setEnabled(true);
        cmdAdjustStock->hide();
        framePOS->hide();
        frameData->hide();
        cmdReport[0]->hide();
        // Paints the hidden panes at once, before the table fill that follows.
        repaint();
        ResetGrids();
        ShowView(index);
        lblTableName->setText(TableDisplayName(CurTable));
        lblTableName->adjustSize();
        MSFlexGrid2->setAccessibleName(TableDisplayName(CurTable) + QStringLiteral(" records"));
        HighlightMenuLabel(index);
        // Runs last, so a command's dialog opens while its label already shows as chosen.
        RunCommand(index);
    });
}

// MainRow drops to 0, so SelectMainRow will not try to repaint a row of the previous table; row 0
// is the header.
void frmZentra::ResetGrids() {
    MSFlexGrid2->SetTag(QVariant());
    // With only the header row there is no data row to scroll to.
    if (MSFlexGrid2->Rows() > 1)
        MSFlexGrid2->SetTopRow(1);
    if (MSFlexGrid2->Cols() > 1)
        MSFlexGrid2->horizontalScrollBar()->setValue(0);
    MainRow = 0;
    if (m_detailGrid->Rows() > 1)
        m_detailGrid->SetTopRow(1);
    if (m_detailGrid->Cols() > 1)
        m_detailGrid->horizontalScrollBar()->setValue(0);
}

// The chosen label in the highlight colours, every other one plain; -1 plains them all.
void frmZentra::HighlightMenuLabel(qint16 index) {
    // The label and its Shape2 take the same background, so each pair reads as one block.
    const QColor face = korv::form::GreyColour();
    const QColor highlight = SystemColour(QPalette::Highlight);
    for (int i = 0; i < kMenuCount; ++i) {
        const bool chosen = i == index;
        SetBack(lblMenu[i], chosen ? highlight : face);
        SetFore(lblMenu[i], chosen ? QColor(Qt::white) : QColor(Qt::black));
        SetBack(Shape2[i], chosen ? highlight : face);
    }
}

// Maps each task index to its view; indices with no case, such as 9, 13–15 and 20 onward, leave
// the data area empty.
void frmZentra::ShowView(qint16 index) {
    switch (index) {
    case 0: // Product Purchase Orders
        cmdDelete->hide();
        cmdAdjustStock->setEnabled(true);
        cmdAdjustStock->show();
        ShowProducts();
        ShowDetailGrid(true);
        // Must follow ShowDetailGrid, which re-enables detail button 1 every time it runs.
        cmdGridDetail[1]->setEnabled(false);
        cmdGridDetail[3]->hide();
        break;
    case 1: // Purchase Order Details
        ShowPurchaseOrders();
        ShowDetailGrid(true);
        cmdGridDetail[3]->hide();
        cmdReport[0]->show();
        break;
    case 2: // Company Information
        // Set by hand, because ShowTable fills the grid from its argument but never sets CurTable.
        // Add and Find stay disabled; ShowCompanyInformation calls cmdAdd_Click directly when the
        // grid has no data row.
        CurTable = kCompanyInfo;
        cmdAdd->setEnabled(false);
        cmdFind->setEnabled(false);
        cmdGoTo->hide();
        cmdDelete->hide();
        ShowTable(kCompanyInfo);
        ShowDetailGrid(false);
        break;
    case 3:
        LoadMainGrid(kProductCategories);
        break;
    case 4:
        LoadMainGrid(kEmployees);
        break;
    case 5: // Products
        cmdAdjustStock->setEnabled(true);
        cmdAdjustStock->show();
        ShowProducts();
        framePOS->hide();
        frameData->show();
        ShowDetailGrid(false);
        break;
    case 6:
        LoadMainGrid(kShippingMethods);
        break;
    case 7:
        LoadMainGrid(kSuppliers);
        break;
    case 8: // Customer Sale Orders
        cmdDelete->hide();
        CurTable = kCustomers;
        ShowTable(kCustomers);
        ShowDetailGrid(true);
        // Same order as case 0: disabling after ShowDetailGrid is what makes it stick.
        cmdGridDetail[1]->setEnabled(false);
        cmdGridDetail[3]->hide();
        break;
    case 10: // Sale Order Details
        CurTable = kSalesOrders;
        ShowSalesOrders();
        ShowDetailGrid(true);
        // Shown outright, because RefreshDetailGrid shows Payments only when DetailList::Of
        // returns a list.
        cmdPayments->show();
        break;
    case 11: // Payments
        CurTable = kPayments;
        ShowPayments();
        cmdAdd->setEnabled(false);
        cmdFind->setEnabled(true);
        ShowDetailGrid(false);
        break;
    case 12:
        LoadMainGrid(kPaymentMethods);
        break;
    case 16: // Customers
        LoadMainGrid(kCustomers);
        break;
    case 17:
        SetUpPointOfSale();
        break;
    case 18: // Stock History
        cmdDelete->hide();
        CurTable = kStock;
        ShowStock();
        cmdAdd->setEnabled(false);
        cmdFind->setEnabled(true);
        ShowDetailGrid(false);
        break;
    case 19:
        SetUpPurchaseOrders();
        break;
    default: // the commands: the data area stays empty
        break;
    }
}

// A one-table view: the table in the main grid and no detail grid.
void frmZentra::LoadMainGrid(qint16 tableNumber) {
    // CurTable first: RefreshDetailGrid and the caption in lblMenu_Click both read it.
    CurTable = tableNumber;
    ShowTable(tableNumber);
    ShowDetailGrid(false);
}

// Opens an empty sale form. CurTable becomes sales orders but the main grid is not filled. The
// figures and their labels start at zero money, and the shipping combo is refilled. The detail
// grid gets only the header of the sale order details table, and DetailRow 0 means no line is
// selected. DetailTable is set to the same table that titles the grid.
void frmZentra::SetUpPointOfSale() {
    cmdDelete->hide();
    CurTable = kSalesOrders;
    ClearOrderPanes();
    m_saleFigures = {};
    txtSalesTaxRate->setText(RateText(korv::Money()));
    for (QLabel* figure : {lblSubTotal, lblFreight, lblSalesTax, lblTotal, lblPayments, lblBalance})
        figure->setText(MoneyCaption(korv::Money()));
    TableObj->FillCombo(*Combo1_16, QStringLiteral("Shipping Methods"));
    framePOS->show();
    frameData->show();
    m_detailGrid->show();
    lblGridName->show();
    for (QToolButton* button : cmdGridDetail)
        button->show();
    txtRecordID->show();
    DetailRow = 0;
    cmdPurchaseOrders->hide();
    cmdSalesOrders->hide();
    cmdPayments->show();
    lblGridName->setText(TableDisplayName(kSalesOrderDetails));
    DetailTable = kSalesOrderDetails;
    TableObj->SetGridHeader(Tables[kSalesOrderDetails], *m_detailGrid);
}

// Same as the point-of-sale form, but for a purchase order. It uses framePurchOrder instead of
// framePOS, shows only the first three detail buttons, hides Payments and clears the date and
// employee boxes.
void frmZentra::SetUpPurchaseOrders() {
    framePurchOrder->show();
    cmdDelete->hide();
    cmdPOReceived->show();
    cmdReport[0]->show();
    CurTable = kPurchaseOrders;
    ClearOrderPanes();
    m_purchaseFigures = {};
    txtPOSalesTaxRate->setText(RateText(korv::Money()));
    for (QLabel* figure :
         {lblPOSubTotal, lblPOFreight, lblPOSalesTax, lblPOTotal, lblPOPayments, lblPOBalance})
        figure->setText(MoneyCaption(korv::Money()));
    for (TextBox* box : {txtPOOrderDate, txtPORequiredDate, txtPOFilledDate, txtPOEmployee})
        box->clear();
    framePOS->hide();
    frameData->show();
    m_detailGrid->show();
    lblGridName->show();
    for (int i = 0; i < 3; ++i)
        cmdGridDetail[i]->show();
    cmdGridDetail[3]->hide();
    txtRecordID->show();
    DetailRow = 0;
    cmdPurchaseOrders->hide();
    cmdSalesOrders->hide();
    cmdPayments->hide();
    lblGridName->setText(TableDisplayName(kPurchaseOrderDetails));
    DetailTable = kPurchaseOrderDetails;
    TableObj->SetGridHeader(Tables[kPurchaseOrderDetails], *m_detailGrid);
}

// Handles the command indices only; view indices fall through to default and do nothing.
void frmZentra::RunCommand(qint16 index) {
    switch (index) {
    case 13:
        ImportWith(QStringLiteral("frmImport"));
        break;
    case 14: {
        QString backup;
        // The chosen path stays local; the open inventory does not change here.
        SaveInventoryAs(backup, false, QString());
        break;
    }
    case 15:
        OpenInventory(false, QStringLiteral(".tov02a"));
        break;
    case 20:
        // Commands show no view, so CurTable is still the table of the view that was shown before
        // this command.
        choice::OpenRecordWith(this, QStringLiteral("frmAdjustStock1"), CurTable, std::nullopt);
        break;
    case 21:
        ImportWith(QStringLiteral("frmImportDB"));
        break;
    case 22:
        SetDefaultEmployee();
        break;
    case 23:
        mnuAutoPO_Click();
        break;
    case 24:
        ResetSales();
        break;
    default:
        break;
    }
}

// An import wizard opens only once this computer holds the import lock.
void frmZentra::ImportWith(const QString& wizard) {
    // The recordset is closed whether or not the lock is then obtained.
    TableObj->CloseRecordset();
    if (Upkeep().LockImport(*TableObj))
        OpenStandardDialog(wizard);
}

// Each of these helpers pairs CurTable with the fill, because ShowTable itself uses only its
// argument.
void frmZentra::ShowProducts() {
    CurTable = kProducts;
    ShowTable(kProducts);
}

void frmZentra::ShowPurchaseOrders() {
    CurTable = kPurchaseOrders;
    ShowTable(kPurchaseOrders);
}

void frmZentra::ShowSalesOrders() {
    CurTable = kSalesOrders;
    ShowTable(kSalesOrders);
}

void frmZentra::ShowPayments() {
    CurTable = kPayments;
    ShowTable(kPayments);
}

void frmZentra::ShowStock() {
    CurTable = kStock;
    ShowTable(kStock);
}

// Hides the three order buttons that RefreshDetailGrid may have shown for the previous table. An
// index outside 0 to kTableSlots−1 throws before Tables is indexed, so the main grid keeps its old
// rows.
void frmZentra::ShowTable(qint16 tableNumber) {
    RunGuarded([&] {
        ClearOrderPanes();
        cmdPurchaseOrders->hide();
        cmdSalesOrders->hide();
        cmdPayments->hide();
        if (tableNumber < 0 || tableNumber >= kTableSlots)
            throw korv::Failure(QStringLiteral("There is no table %1").arg(tableNumber));
        TableObj->FillGrid(Tables[tableNumber], SqlCriteria(), *MSFlexGrid2, MainRow, true);
    });
}

// frameData is always shown. The grid, its caption, the record box and all four detail buttons
// follow shown, and button 1 is enabled on every call. Only a shown grid restarts at no selected
// line and is refilled.
void frmZentra::ShowDetailGrid(bool shown) {
    RunGuarded([&] {
        frameData->show();
        for (QWidget* part :
             {static_cast<QWidget*>(m_detailGrid), static_cast<QWidget*>(lblGridName),
              static_cast<QWidget*>(txtRecordID)})
            part->setVisible(shown);
        for (QToolButton* button : cmdGridDetail)
            button->setVisible(shown);
        cmdGridDetail[1]->setEnabled(true);
        if (!shown)
            return;
        DetailRow = 0;
        RefreshDetailGrid();
    });
}

// Fills the detail grid for the main record whose first-column value SelectMainRow put in Text1_0.
// When DetailList::Of gives no list, the grid, its tag and DetailTable keep what they held. The
// tag stores the list's criteria next to its rows.
void frmZentra::RefreshDetailGrid() {
    RunGuarded([&] {
        if (m_detailGrid->isHidden()) {
            lblGridName->hide();
            return;
        }
        lblGridName->show();
        const auto list = DetailList::Of(CurTable, Text1_0->text());
        if (!list)
            return;
        const bool sales = CurTable == kCustomers || CurTable == kSalesOrders;
        if (CurTable == kProducts) {
            cmdPurchaseOrders->show();
            cmdSalesOrders->hide();
            cmdPayments->hide();
        } else if (CurTable == kPurchaseOrders) {
            cmdPurchaseOrders->hide();
            cmdSalesOrders->hide();
            cmdPayments->hide();
        } else if (CurTable == kCustomers) {
            cmdPurchaseOrders->hide();
            cmdSalesOrders->show();
            cmdPayments->show();
        } else {
            // While the point-of-sale pane is shown, the two order buttons are left as they stand.
            if (framePOS->isHidden()) {
                cmdPurchaseOrders->hide();
                cmdSalesOrders->hide();
            }
            cmdPayments->show();
        }
        m_detailGrid->SetTag(QVariant::fromValue(list->Criteria()));
        list->Fill(*TableObj, *m_detailGrid, DetailRow);
        lblGridName->setText(TableDisplayName(list->DetailTable()));
        DetailTable = list->DetailTable();
        // Only sales tables use button 3, and only when a line exists: Rows() counts the header,
        // so 1 means no lines.
        if (sales)
            cmdGridDetail[3]->setEnabled(m_detailGrid->Rows() > 1);
    });
}

// Row 0 is the header and selects nothing. The new row is highlighted and its first column goes to
// Text1_0. Any line selection is dropped, and the order totals are refreshed.
void frmZentra::SelectMainRow(bool scroll) {
    RunGuarded([&] {
        const int row = MSFlexGrid2->Row();
        if (row <= 0)
            return;
        HighlightGridRow(*MSFlexGrid2, row);
        Text1_0->setText(MSFlexGrid2->TextMatrix(row, 0));
        // The old row may lie outside a grid refilled with fewer rows. For example, with MainRow 7
        // and Rows() now 5 the repaint is skipped; it is also skipped when the same row is clicked
        // again.
        if (MainRow >= 1 && MainRow < MSFlexGrid2->Rows() && MainRow != row)
            PaintGridRowPlain(*MSFlexGrid2, MainRow);
        MSFlexGrid2->SetCol(0);
        if (scroll)
            MSFlexGrid2->SetTopRow(row);
        MainRow = row;
        DetailRow = 0;
        txtRecordID->clear();
        RefreshOrderTotals();
    });
}

// The same steps on the detail grid, without a guard of its own; MSFlexGrid1_Click supplies one.
void frmZentra::SelectDetailRow(bool scroll) {
    const int row = m_detailGrid->Row();
    if (row <= 0)
        return;
    HighlightGridRow(*m_detailGrid, row);
    txtRecordID->setText(m_detailGrid->TextMatrix(row, 0));
    if (DetailRow >= 1 && DetailRow < m_detailGrid->Rows() && DetailRow != row)
        PaintGridRowPlain(*m_detailGrid, DetailRow);
    m_detailGrid->SetCol(0);
    if (scroll)
        m_detailGrid->SetTopRow(row);
    DetailRow = row;
}

void frmZentra::MSFlexGrid2_Click() {
    SelectMainRow(false);
}

void frmZentra::MSFlexGrid2_DblClick() {
    // lblMenu_Click disables Edit, so a double click does nothing until something enables it
    // again.
    if (cmdEdit->isEnabled())
        cmdEdit_Click();
}

void frmZentra::MSFlexGrid1_Click() {
    RunGuarded([this] { SelectDetailRow(false); });
}
