// The point-of-sale pane: one sale order with its customer and totals, items sold by serial
// number or by product, and payments; and the refresh and the emptying both order panes share.
#include "frmZentra.h"

#include "BalanceBackground.h"
#include "BusyPointer.h"
#include "ClickKeys.h"
#include "ComboList.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DialogMembers.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "FlexGrid.h"
#include "MessageService.h"
#include "NoFocusPressWatch.h"
#include "NumericText.h"
#include "OrderFigures.h"
#include "RecordChoice.h"
#include "SaleLineInputs.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "basZentra.h"
#include "clsTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

const QString kNoSaleOrder = QStringLiteral("You must enter a Sale Order.");

// Enter, and the line feed a scanner ends a serial number with.
bool IsEnterKey(char16_t keyAscii) {
    return keyAscii == 13 || keyAscii == 10;
}

} // namespace

void frmZentra::ConnectPointOfSale() {
    connect(txtSalesOrder[0], &QLineEdit::textChanged, this, [this] { txtSalesOrder_Change(0); });
    connect(cmdSOEdit, &QToolButton::clicked, this, &frmZentra::cmdSOEdit_Click);
    connect(cmdSOAdd, &QToolButton::clicked, this, &frmZentra::cmdSOAdd_Click);
    connect(cmdSOSrch, &QToolButton::clicked, this, &frmZentra::cmdSOSrch_Click);
    connect(Combo1_16, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(16); });
    QObject* focus = &m_itemFocusHandlers;
    connect(txtItemSerialNum, &TextBox::GotFocus, focus,
            [this] { HighlightField(*txtItemSerialNum); });
    connect(txtItemSerialNum, &TextBox::KeyPress, this, &frmZentra::txtItemSerialNum_KeyPress);
    connect(txtItemSerialNum, &TextBox::LostFocus, focus, [this] { txtItemSerialNum_LostFocus(); });
    connect(txtItemQty, &TextBox::GotFocus, focus, [this] { HighlightField(*txtItemQty); });
    connect(txtItemQty, &TextBox::KeyPress, this, &frmZentra::txtItemQty_KeyPress);
    txtItemQty->SetKeyRule(KeyRuleOf(korv::kFormatWhole));
    connect(txtItemQty, &TextBox::LostFocus, focus,
            [this] { FormatOnExit(korv::kFormatWhole, *txtItemQty); });
    connect(cmdProdSrch, &QToolButton::clicked, this, &frmZentra::cmdProdSrch_Click);
    PelButtons::OnClick(cmdAddProdToSales, this, &frmZentra::cmdAddProdToSales_Click);
    PelButtons::OnClick(cmdAddPayment, this, &frmZentra::cmdAddPayment_Click);
    BalanceBackground::Keep(lblBalance);
}

void frmZentra::txtSalesOrder_Change(int index) {
    if (index == 0)
        cmdSOEdit->setEnabled(!txtSalesOrder[0]->text().isEmpty());
}

void frmZentra::cmdSOEdit_Click() {
    RunGuarded([this] {
        const auto order = choice::ModifyRecord(this, kSalesOrders,
                                                korv::WholeNumberValue(txtSalesOrder[0]->text()));
        if (!order)
            return;
        korv::BusyPointer busy;
        ShowSaleOrderHeader(order->shipTo, order->customerID);
        RefreshOrderTotals();
    });
}

void frmZentra::cmdSOAdd_Click() {
    RunGuarded([this] {
        const auto order = choice::AddRecord(this, kSalesOrders);
        if (!order)
            return;
        korv::BusyPointer busy;
        const QString& added = order->id;
        if (!added.isEmpty()) {
            txtSalesOrder[0]->setText(added);
            ShowSaleOrderHeader(order->shipTo, order->customerID);
            Text1_0->setText(added);
        }
        RefreshOrderTotals();
    });
}

void frmZentra::cmdSOSrch_Click() {
    RunGuarded([this] {
        const auto found = choice::FindRecord(this, kSalesOrders);
        if (!found)
            return;
        korv::BusyPointer busy;
        txtSalesOrder[0]->setText(found->id);
        Text1_0->setText(found->id);
        ShowSaleOrderHeader(found->shipTo, found->customerID);
        RefreshOrderTotals();
    });
}

// The head of the order in txtSalesOrder(0): shipping block, order figures and customer. An
// order that is gone shows as one without figures.
void frmZentra::ShowSaleOrderHeader(const QString& shipTo, const QString& customerID) {
    txtShipInfo->setPlainText(shipTo);
    const clsTable::SaleOrderHead order = TableObj->SaleOrderHeadOf(IdOf(txtSalesOrder[0]->text()))
                                              .value_or(clsTable::SaleOrderHead());
    Combo1_16->SetListIndex(-1);
    Text1_16->clear();
    txtSalesOrder[1]->setText(order.poNumber);
    SelectComboByItemData(*Combo1_16, order.shippingMethodID);
    ShowHeadFigures(m_saleFigures, *lblFreight, *txtSalesTaxRate, order.freightCharge,
                    order.salesTaxRate);
    txtOrderDate->setText(DayTimeText(order.orderDate));
    txtShipDate->setText(DayText(order.shipDate));
    txtEmployee->setText(
        TableObj->EmployeeNameOf(order.employeeID.value_or(0)).value_or(QString()));
    ShowSaleOrderCustomer(customerID);
}

// A failed read leaves the billing block and the name as they were.
void frmZentra::ShowSaleOrderCustomer(const QString& customerID) {
    if (korv::NumericValue(customerID) == 0) {
        txtCustomer[0]->clear();
        txtBillInfo->clear();
        txtCustomer[1]->clear();
        return;
    }
    txtCustomer[0]->setText(customerID);
    QString address, name;
    if (TableObj->GetCustomerAddress(txtCustomer[0]->text(), address, name)) {
        txtBillInfo->setPlainText(address);
        txtCustomer[1]->setText(name);
    }
}

// The method chosen is only shown: the pane stores nothing.
void frmZentra::Combo1_Click(int index) {
    if (index == 16 && Combo1_16->ListIndex() >= 0)
        Text1_16->setText(QString::number(Combo1_16->ItemData(Combo1_16->ListIndex())));
}

void frmZentra::txtItemSerialNum_KeyPress(char16_t& keyAscii) {
    if (!IsEnterKey(keyAscii))
        return;
    keyAscii = 0;
    txtItemQty->setFocus();
}

// The product of the serial typed, looked up whenever the focus leaves the box within the
// window (another window coming to the front does not leave it).
void frmZentra::txtItemSerialNum_LostFocus() {
    RunGuarded([this] {
        FormatOnExit(QString(), *txtItemSerialNum);
        QString result;
        if (korv::NumericValue(txtProd->text()) > 0) {
            txtItemQty->ShowFigure(QStringLiteral("1"));
            QString serial;
            if (TableObj->GetProductSerial(txtProd->text(), serial) &&
                serial == txtItemSerialNum->text())
                return;
            result = txtProd->text();
        }
        const QString serial = txtItemSerialNum->text().trimmed();
        txtProd->clear();
        txtItemQty->clear();
        if (serial.isEmpty())
            return;
        TableObj->FindProductBySerial(serial, result);
        txtProd->setText(result);
        txtItemQty->ShowFigure(QStringLiteral("1"));
    });
}

void frmZentra::txtItemQty_KeyPress(char16_t& keyAscii) {
    if (IsEnterKey(keyAscii)) {
        keyAscii = 0;
        cmdAddProdToSales->setFocus();
        return;
    }
    FilterKey(korv::kFormatWhole, keyAscii, *txtItemQty, this);
}

void frmZentra::cmdProdSrch_Click() {
    RunGuarded([this] {
        const auto found = choice::FindRecord(this, kProducts);
        if (!found)
            return;
        korv::BusyPointer busy;
        txtProd->setText(found->id);
        txtItemSerialNum->clear();
        txtItemQty->ShowFigure(QStringLiteral("1"));
        QString serial;
        if (TableObj->GetProductSerial(found->id, serial))
            txtItemSerialNum->setText(serial);
    });
}

// Add pressed by a screen reader or a key leaves the box the person is in first, as a click
// would; the serial is then looked up again, so the product sold is the one it names.
void frmZentra::cmdAddProdToSales_Click() {
    RunGuarded([this] {
        if (!NoFocusPressWatch::LeaveFocusedBox(*this))
            return;
        if (txtSalesOrder[0]->text().isEmpty()) {
            korv::ShowMessage(kNoSaleOrder, korv::MessageIcon::Exclamation);
            return;
        }
        if (korv::NumericValue(txtProd->text()) > 0) {
            if (!TextBox::ReadFigures({txtItemQty}))
                return;
            if (!TableObj->SerialNamesProduct(txtItemSerialNum->text(), txtProd->text())) {
                txtItemSerialNum_LostFocus();
                korv::ShowMessage(SerialMovedText(txtItemSerialNum->text(), QStringLiteral("sold"),
                                                  QStringLiteral("quantity"),
                                                  QStringLiteral("Add Item")),
                                  korv::MessageIcon::Exclamation);
                return;
            }
            // The line, the stock, the ledger and the order's totals are one write: a failed
            // sale leaves the order as it was, and the item as typed to try again.
            korv::BusyPointer busy;
            if (!TableObj->SellProduct(txtSalesOrder[0]->text(), txtProd->text(),
                                       txtItemQty->Figure()))
                return;
            txtProd->clear();
        } else {
            const auto forOrder = [this](QDialog& dialog) {
                auto& line = MembersOf<SaleLineInputs>(dialog);
                line.DeleteRecord = false;
                line.ModifyRecord = false;
                line.OrderDetailID.clear();
                line.SalesOrderID = txtSalesOrder[0]->text();
                line.PONumber = txtSalesOrder[1]->text();
            };
            if (!choice::OpenRecordWith(this, QStringLiteral("frmRecordSales"), kSalesOrderDetails,
                                        std::nullopt, forOrder))
                return;
            txtProd->clear();
        }
        txtItemSerialNum->clear();
        txtItemQty->clear();
        korv::BusyPointer busy;
        RefreshOrderTotals();
        txtItemSerialNum->setFocus();
    });
}

void frmZentra::cmdAddPayment_Click() {
    RunGuarded([this] {
        if (txtSalesOrder[0]->text().isEmpty()) {
            korv::ShowMessage(kNoSaleOrder, korv::MessageIcon::Exclamation);
            return;
        }
        const auto forOrder = [this](QDialog& dialog) {
            auto& payment = MembersOf<SaleOrderInputs>(dialog);
            payment.SalesOrderID = txtSalesOrder[0]->text();
            payment.PONumber = txtSalesOrder[1]->text();
        };
        if (!choice::AddRecord(this, kPayments, forOrder))
            return;
        korv::BusyPointer busy;
        RefreshOrderTotals();
    });
}

// After every change: the detail grid with the selected line's id, and the totals of the pane
// that shows.
void frmZentra::RefreshOrderTotals() {
    RunGuarded([this] {
        const qint32 remembered = DetailRow;
        RefreshDetailGrid();
        txtRecordID->setText(remembered > 0 && remembered < m_detailGrid->Rows()
                                 ? m_detailGrid->TextMatrix(remembered, 0)
                                 : QString());
        if (!framePOS->isHidden())
            RefreshSaleTotals();
        else if (!framePurchOrder->isHidden())
            RefreshPurchaseTotals();
    });
}

void frmZentra::ShowHeadFigures(PaneFigures& figures, QLabel& freightLabel, TextBox& rateBox,
                                const std::optional<korv::Money>& freight,
                                const std::optional<korv::Money>& taxRate) {
    figures.freight = ShownAmount(freight);
    // The tax is charged at the rate to all its places, as the box shows it.
    figures.taxRate = taxRate.value_or(korv::Money());
    freightLabel.setText(MoneyCaption(freight));
    rateBox.setText(RateText(taxRate));
}

// A sum that could not be read shows nothing, nor does any figure worked from it: its read has
// told the person why. A total beyond the range from sums that were read is told here.
void frmZentra::ShowTotals(const PaneFigures& figures, const TotalLabels& labels) {
    labels.subTotal.setText(MoneyCaption(figures.subTotal));
    labels.paid.setText(MoneyCaption(figures.paid));
    const OrderTotals totals =
        WorkOutTotals(figures.subTotal, figures.freight, figures.taxRate, figures.paid);
    if (figures.subTotal && !totals.total)
        korv::ShowError(kTotalBeyondRange);
    labels.salesTax.setText(MoneyCaption(totals.salesTax));
    labels.total.setText(MoneyCaption(totals.total));
    labels.balance.setText(MoneyCaption(totals.balance));
}

void frmZentra::RefreshSaleTotals() {
    m_saleFigures.subTotal = korv::Money();
    m_saleFigures.paid = korv::Money();
    if (const QString order = txtSalesOrder[0]->text(); korv::NumericValue(order) > 0) {
        m_saleFigures.subTotal = TableObj->SaleOrderSubTotalOf(IdOf(order));
        m_saleFigures.paid = TableObj->SaleOrderPaidOf(IdOf(order));
    }
    ShowTotals(m_saleFigures, {*lblSubTotal, *lblPayments, *lblSalesTax, *lblTotal, *lblBalance});
}

// The order boxes of both panes; the money figures, the item block and the lists stay.
void frmZentra::ClearOrderPanes() {
    Text1_0->clear();
    for (TextBox* box : {txtSalesOrder[0], txtSalesOrder[1], txtCustomer[0], txtCustomer[1]})
        box->clear();
    txtBillInfo->clear();
    txtShipInfo->clear();
    for (TextBox* box : {txtOrderDate, txtShipDate, txtEmployee, txtPOrder[0], txtPOrder[1],
                         txtSupplier[0], txtSupplier[1]})
        box->clear();
    txtSupplierInfo->clear();
    txtCompanyInfo->clear();
}
