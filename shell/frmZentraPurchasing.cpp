// The purchase-order pane: one purchase order with its supplier, the company's own address
// where the goods go, its lines and its totals.
#include "frmZentra.h"

#include "BusyPointer.h"
#include "ClickKeys.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DialogMembers.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "FlexGrid.h"
#include "FormToolkit.h"
#include "MessageService.h"
#include "NumericText.h"
#include "OrderFigures.h"
#include "PurchaseOrderLineInputs.h"
#include "RecordChoice.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "basZentra.h"
#include "clsTable.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

// Each button and box of the purchase-order pane is tied to its handler; only the order number
// box, as index 0, drives txtPOrder_Change.
void frmZentra::ConnectPurchaseOrderPane() {
    connect(txtPOrder[0], &QLineEdit::textChanged, this, [this] { txtPOrder_Change(0); });
    connect(cmdPOEdit, &QToolButton::clicked, this, &frmZentra::cmdPOEdit_Click);
    connect(cmdPOAdd, &QToolButton::clicked, this, &frmZentra::cmdPOAdd_Click);
    connect(cmdPOSrch, &QToolButton::clicked, this, &frmZentra::cmdPOSrch_Click);
    PelButtons::OnClick(cmdAddProdToPO, this, &frmZentra::cmdAddProdToPO_Click);
    PelButtons::OnClick(cmdPOReceived, this, &frmZentra::cmdPOReceived_Click);
    connect(txtPOFilledDate, &QLineEdit::textChanged, this, &frmZentra::txtPOFilledDate_Change);
}

// The company block is read once after the pane was emptied and kept while orders change.
void frmZentra::txtPOrder_Change(int index) {
    if (index != 0)
        return;
    RunGuarded([this] {
        // Edit is offered only while an order number is in the box.
        cmdPOEdit->setEnabled(!txtPOrder[0]->text().isEmpty());
        if (!txtCompanyInfo->toPlainText().isEmpty())
            return;
        QString block;
        // When the address read fails the box stays empty, so the next change of order number
        // tries again.
        if (TableObj->GetCompanyAddress(block))
            txtCompanyInfo->setPlainText(block);
    });
}

void frmZentra::cmdPOEdit_Click() {
    RunGuarded([this] {
        // The dialog opens on the whole-number value of the order box; an empty result leaves the
        // pane as it was.
        const auto order = choice::ModifyRecord(this, kPurchaseOrders,
                                                korv::WholeNumberValue(txtPOrder[0]->text()));
        if (!order)
            return;
        korv::BusyPointer busy;
        // The header goes first: it stores the freight and tax rate in m_purchaseFigures, which
        // RefreshOrderTotals then uses to work out the totals.
        ShowPurchaseOrderHeader();
        ShowPurchaseOrderSupplier(order->supplierID);
        RefreshOrderTotals();
    });
}

void frmZentra::cmdPOAdd_Click() {
    RunGuarded([this] {
        const auto order = choice::AddRecord(this, kPurchaseOrders);
        if (!order)
            return;
        korv::BusyPointer busy;
        const QString& added = order->id;
        // With no id returned, only the detail grid and the totals are refreshed.
        if (!added.isEmpty()) {
            // Emptied first so that a failed supplier read cannot leave the previous order's
            // address block showing.
            txtSupplierInfo->clear();
            // Setting the number also runs txtPOrder_Change, which enables Edit and reloads the
            // company block if it is empty.
            txtPOrder[0]->setText(added);
            ShowPurchaseOrderHeader();
            ShowPurchaseOrderSupplier(order->supplierID);
            // The main grid's selection box takes the same id, which enables its Edit command
            // outside the Stock view.
            Text1_0->setText(added);
        }
        RefreshOrderTotals();
    });
}

void frmZentra::cmdPOSrch_Click() {
    RunGuarded([this] {
        const auto found = choice::FindRecord(this, kPurchaseOrders);
        if (!found)
            return;
        korv::BusyPointer busy;
        txtSupplierInfo->clear();
        txtPOrder[0]->setText(found->id);
        ShowPurchaseOrderHeader();
        ShowPurchaseOrderSupplier(found->supplierID);
        Text1_0->setText(found->id);
        RefreshOrderTotals();
    });
}

// The head of the order in txtPOrder(0): description, figures, dates and employee. An order
// that is gone shows as one without figures.
void frmZentra::ShowPurchaseOrderHeader() {
    const clsTable::PurchaseOrderHead order =
        TableObj->PurchaseOrderHeadOf(IdOf(txtPOrder[0]->text()))
            .value_or(clsTable::PurchaseOrderHead());
    txtPOrder[1]->setText(order.description);
    // Keeps freight and rate in m_purchaseFigures for RefreshPurchaseTotals, and shows them in the
    // freight label and the rate box.
    ShowHeadFigures(m_purchaseFigures, *lblPOFreight, *txtPOSalesTaxRate, order.freightCharge,
                    order.taxRate);
    txtPOOrderDate->setText(DayText(order.orderDate));
    txtPORequiredDate->setText(DayText(order.requiredDate));
    txtPOFilledDate->setText(DayText(order.filledDate));
    // An order without an employee asks for id 0; a name that is not found shows as an empty box.
    txtPOEmployee->setText(
        TableObj->EmployeeNameOf(order.employeeID.value_or(0)).value_or(QString()));
}

// A failed read leaves the name and the block as they were.
void frmZentra::ShowPurchaseOrderSupplier(const QString& supplierID) {
    // Zero, or text that is not a number, empties the supplier number, name and block.
    if (korv::NumericValue(supplierID) == 0) {
        txtSupplier[0]->clear();
        txtSupplier[1]->clear();
        txtSupplierInfo->clear();
        return;
    }
    txtSupplier[0]->setText(supplierID);
    QString name, block;
    // The read uses the number as the box holds it after setText.
    if (TableObj->GetSupplierInfo(txtSupplier[0]->text(), name, block)) {
        txtSupplier[1]->setText(name);
        txtSupplierInfo->setPlainText(block);
    }
}

void frmZentra::cmdAddProdToPO_Click() {
    RunGuarded([this] {
        if (txtPOrder[0]->text().isEmpty()) {
            korv::ShowMessage(QStringLiteral("You must enter a Purchase Order."),
                              korv::MessageIcon::Exclamation);
            return;
        }
        // Fills the line dialog before it shows: a new line that is not a deletion, change or
        // receipt, with no detail id, tied to this order, its description and its supplier.
        const auto newLineOfPane = [this](QDialog& dialog) {
            auto& line = MembersOf<PurchaseOrderLineInputs>(dialog);
            line.DeleteRecord = false;
            line.ModifyRecord = false;
            line.RecordPOReceived = false;
            line.PODetailID.clear();
            line.POrderID = txtPOrder[0]->text();
            line.POrderDesc = txtPOrder[1]->text();
            line.SupplierID = txtSupplier[0]->text();
        };
        // A cancelled dialog leaves the totals as they are.
        if (!choice::AddRecord(this, kPurchaseOrderDetails, newLineOfPane))
            return;
        korv::BusyPointer busy;
        RefreshOrderTotals();
    });
}

void frmZentra::cmdPOReceived_Click() {
    RunGuarded([this] {
        // txtRecordID holds the id of the selected detail line, which RefreshOrderTotals keeps or
        // empties.
        if (txtRecordID->text().isEmpty()) {
            korv::ShowMessage(QStringLiteral("You must select an entry in the list."),
                              korv::MessageIcon::Exclamation);
            return;
        }
        EditDetailRecord(*m_detailGrid, 4);
    });
}

void frmZentra::txtPOFilledDate_Change() {
    // A filled date turns the box light red; an empty one gives it the form's grey.
    txtPOFilledDate->SetBackColor(txtPOFilledDate->text().isEmpty() ? korv::form::GreyColour()
                                                                    : QColor(0xFF, 0xC0, 0xC0));
}

// The figures the order is charged. A purchase order carries no payments: its paid figure stays
// 0.00 and its balance is its total.
void frmZentra::RefreshPurchaseTotals() {
    // Both figures start at zero, so an order number of 0, or one that is not a number, shows a
    // 0.00 subtotal.
    m_purchaseFigures.subTotal = korv::Money();
    m_purchaseFigures.paid = korv::Money();
    if (const QString order = txtPOrder[0]->text(); korv::NumericValue(order) > 0)
        m_purchaseFigures.subTotal = TableObj->PurchaseOrderSubTotalOf(IdOf(order));
    // ShowTotals works out tax, total and balance from these figures and from the freight and rate
    // the header stored.
    ShowTotals(m_purchaseFigures,
               {*lblPOSubTotal, *lblPOPayments, *lblPOSalesTax, *lblPOTotal, *lblPOBalance});
}
