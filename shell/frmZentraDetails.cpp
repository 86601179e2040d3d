// The commands under the detail grid: modify, add and delete a line, a customer return, a
// purchase order line received, and the documents a line belongs to.
#include "frmZentra.h"

#include "BusyPointer.h"
#include "ClickKeys.h"
#include "CrLf.h"
#include "CstmBtn.h"
#include "CustomerReturnInputs.h"
#include "DataGuard.h"
#include "DialogMembers.h"
#include "FieldValues.h"
#include "FlexGrid.h"
#include "MessageService.h"
#include "NumericText.h"
#include "PurchaseOrderLineInputs.h"
#include "RecordChoice.h"
#include "RecordDialog.h"
#include "SaleLineInputs.h"
#include "Tables.h"
#include "TextBox.h"
#include "basZentra.h"
#include "clsTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

using korv::MessageIcon;
using korv::ShowMessage;

namespace {

using korv::kCrLf;

// The detail grid's columns of a sale line's order and a purchase order line's order.
constexpr int kSaleOrderColumn = 1;
constexpr int kPurchaseOrderColumn = 4;

// The values are also the indexes of the cmdGridDetail buttons: ConnectDetailCommands passes
// button i to cmdGridDetail_Click, which casts it to the command, so button 0 modifies, button 3
// records a return and button 4 records a purchase order line received.
enum DetailCommand : qint16 { kModify = 0, kAdd = 1, kDelete = 2, kReturn = 3, kReceived = 4 };

// The views about sales: customers with their orders' lines, and sale orders.
bool IsSaleView(qint16 mainTable) {
    // Only these two tables count as sale views; every other CurTable, products and purchase
    // orders among them, takes the purchase order line path in EditDetailRecord and keeps Modify
    // under txtRecordID_Change's control.
    return mainTable == kCustomers || mainTable == kSalesOrders;
}

// The PO number is read from the sale order's header; when no header is found for the id, the
// dialog is given an empty PO number.
QString PONumberOf(clsTable& data, const QString& orderID) {
    const auto order = data.SaleOrderHeadOf(IdOf(orderID));
    return order ? order->poNumber : QString();
}

// The description is read from the purchase order's header, and is empty when no header is found
// for the id.
QString DescriptionOf(clsTable& data, const QString& purchaseOrderID) {
    const auto order = data.PurchaseOrderHeadOf(IdOf(purchaseOrderID));
    return order ? order->description : QString();
}

} // namespace

// Each button's lambda captures its own index, so adding a button to cmdGridDetail adds a command
// without another handler.
void frmZentra::ConnectDetailCommands() {
    for (int i = 0; i < static_cast<int>(cmdGridDetail.size()); ++i)
        connect(cmdGridDetail[i], &QToolButton::clicked, this,
                [this, i] { cmdGridDetail_Click(i); });
    // Every change of the selected line's id enables or disables Modify and Delete.
    connect(txtRecordID, &QLineEdit::textChanged, this, &frmZentra::txtRecordID_Change);
    // A double-click on a line stands for the Modify button.
    connect(m_detailGrid, &QTableWidget::cellDoubleClicked, this, &frmZentra::MSFlexGrid1_DblClick);
    PelButtons::OnClick(cmdSalesOrders, this, &frmZentra::cmdSalesOrders_Click);
    PelButtons::OnClick(cmdPurchaseOrders, this, &frmZentra::cmdPurchaseOrders_Click);
    PelButtons::OnClick(cmdPayments, this, &frmZentra::cmdPayments_Click);
}

void frmZentra::MSFlexGrid1_DblClick() {
    // A double-click acts only while Modify is enabled, so in the sale views it follows whatever
    // the view decided for Modify.
    if (cmdGridDetail[kModify]->isEnabled())
        cmdGridDetail_Click(kModify);
}

void frmZentra::cmdGridDetail_Click(int index) {
    EditDetailRecord(*m_detailGrid, static_cast<qint16>(index));
}

// Sale lines are not modified in the sale views; there the view decides on Modify.
void frmZentra::txtRecordID_Change() {
    // An empty id means no line is selected; it disables Delete in every view, and Modify outside
    // the sale views.
    const bool selected = !txtRecordID->text().isEmpty();
    if (!IsSaleView(CurTable))
        cmdGridDetail[kModify]->setEnabled(selected);
    cmdGridDetail[kDelete]->setEnabled(selected);
}

// Nothing runs until a main record is shown in Text1_0. After that, a saved dialog refreshes the
// order totals under a busy pointer, and a cancelled one leaves everything as it was.
void frmZentra::EditDetailRecord(GridControl& grid, qint16 command) {
    RunGuarded([&] {
        if (Text1_0->text().isEmpty()) {
            ShowMessage(QStringLiteral("You must select a ") + lblTableName->text() + u' ' + kCrLf +
                            QStringLiteral("before adding ") + lblGridName->text() + u'.',
                        MessageIcon::Exclamation);
            return;
        }
        grid.SetCol(0);
        // DetailRow 0 means that no line is selected. A stale row is reset to 0; for example,
        // DetailRow 5 in a grid of 3 rows becomes 0.
        if (DetailRow > 0 && DetailRow < grid.Rows())
            grid.SetRow(DetailRow);
        else
            DetailRow = 0;
        const bool saved = IsSaleView(CurTable) ? EditSaleLine(grid, command)
                                                : EditPurchaseOrderLine(grid, command);
        if (!saved)
            return;
        korv::BusyPointer busy;
        RefreshOrderTotals();
        // A delete can shrink the grid. For example, DetailRow 4 in a grid that now has 4 rows
        // (last index 3) is reset to 0.
        if (DetailRow > grid.Rows() - 1)
            DetailRow = 0;
    });
}

// The sale line dialog or, for a return, the customer return dialog, for the order of the pane,
// of the selected sale order, or of the selected line of a customer's orders.
bool frmZentra::EditSaleLine(GridControl& grid, qint16 command) {
    QString orderID, poNumber;
    // The order comes first from the visible point-of-sale pane, then from the current sale order,
    // then from the selected row of a customer's lines. With none of these, orderID and poNumber
    // stay empty.
    if (!framePOS->isHidden()) {
        orderID = txtSalesOrder[0]->text();
        poNumber = txtSalesOrder[1]->text();
    } else if (CurTable == kSalesOrders || DetailRow >= 1) {
        orderID = CurTable == kSalesOrders ? Text1_0->text()
                                           : grid.TextMatrix(DetailRow, kSaleOrderColumn);
        poNumber = PONumberOf(*TableObj, orderID);
    }
    if (command == kReturn) {
        // Row 0 is the header, so one row or fewer means that the customer has no lines.
        if (grid.Rows() <= 1) {
            ShowMessage(QStringLiteral("There is no Sales Order Detail for Customer to return."),
                        MessageIcon::Exclamation);
            return false;
        }
        const auto forReturn = [&](QDialog& dialog) {
            auto& order = MembersOf<CustomerReturnInputs>(dialog);
            order.SalesOrderID = orderID;
            order.PONumber = poNumber;
            order.OrderDetailIDs.clear();
            // The return dialog gets the id in column 0 of every line from row 1 down, not only
            // the selected line's id.
            for (int row = 1; row < grid.Rows(); ++row)
                order.OrderDetailIDs << grid.TextMatrix(row, 0);
        };
        // The return dialog opens on no record. Any returned value counts as saved and triggers
        // the refresh.
        return choice::OpenRecordWith(this, QStringLiteral("frmCustReturn"), kSalesOrderDetails,
                                      std::nullopt, forReturn)
            .has_value();
    }
    // Add starts from no line and opens on no record. The other commands use the selected line's
    // id as a whole number.
    const QString lineID = command == kAdd ? QString() : txtRecordID->text();
    const auto forLine = [&](QDialog& dialog) {
        auto& line = MembersOf<SaleLineInputs>(dialog);
        // Delete and Modify each set one flag; Add leaves both false, and that is how the dialog
        // tells a new line.
        line.DeleteRecord = command == kDelete;
        line.ModifyRecord = command == kModify;
        line.OrderDetailID = lineID;
        line.SalesOrderID = orderID;
        line.PONumber = poNumber;
    };
    const std::optional<qint32> recordID =
        command == kAdd ? std::nullopt : std::optional<qint32>(korv::WholeNumberValue(lineID));
    return choice::OpenRecordWith(this, QStringLiteral("frmRecordSales"), kSalesOrderDetails,
                                  recordID, forLine)
        .has_value();
}

// The purchase order line dialog for the order of the pane, of the selected purchase order, or
// of the selected line of a product.
bool frmZentra::EditPurchaseOrderLine(GridControl& grid, qint16 command) {
    QString orderID, description;
    // The pane wins here too. In the products view the order is taken from the selected row's
    // purchase order column, and only when a row is selected.
    if (!framePurchOrder->isHidden()) {
        orderID = txtPOrder[0]->text();
        description = txtPOrder[1]->text();
    } else if (CurTable == kPurchaseOrders || (CurTable == kProducts && DetailRow >= 1)) {
        orderID = CurTable == kPurchaseOrders ? Text1_0->text()
                                              : grid.TextMatrix(DetailRow, kPurchaseOrderColumn);
        description = DescriptionOf(*TableObj, orderID);
    }
    const QString lineID = command == kAdd ? QString() : txtRecordID->text();
    const auto forLine = [&](QDialog& dialog) {
        auto& line = MembersOf<PurchaseOrderLineInputs>(dialog);
        // The supplier always comes from the form's supplier box, whatever the view.
        line.SupplierID = txtSupplier[0]->text();
        line.DeleteRecord = command == kDelete;
        line.ModifyRecord = command == kModify;
        line.RecordPOReceived = command == kReceived;
        line.PODetailID = lineID;
        line.POrderID = orderID;
        line.POrderDesc = description;
    };
    // Add goes through AddRecord. Every other command opens the existing line by its number, and
    // the flags tell the dialog what to do with it.
    if (command == kAdd)
        return choice::AddRecord(this, kPurchaseOrderDetails, forLine).has_value();
    return choice::ModifyRecord(this, kPurchaseOrderDetails, korv::WholeNumberValue(lineID),
                                forLine)
        .has_value();
}

void frmZentra::cmdSalesOrders_Click() {
    OpenOrderOfDetailRow(kSalesOrders, kSaleOrderColumn, QStringLiteral("Sale Order"));
}

void frmZentra::cmdPurchaseOrders_Click() {
    OpenOrderOfDetailRow(kPurchaseOrders, kPurchaseOrderColumn, QStringLiteral("Purchase Order"));
}

// The order dialog for the order of the selected detail line.
void frmZentra::OpenOrderOfDetailRow(qint16 orderTable, int orderColumn, const QString& document) {
    RunGuarded([&] {
        const QString viewing = QStringLiteral("before viewing ") + document + u'.';
        if (Text1_0->text().isEmpty()) {
            ShowMessage(QStringLiteral("You must select a ") + lblTableName->text() + u' ' + kCrLf +
                            viewing,
                        MessageIcon::Exclamation);
            return;
        }
        // DetailRow 0 or below means that no line is selected, so no order can be read from the
        // grid.
        if (DetailRow <= 0) {
            ShowMessage(QStringLiteral("You must select an entry in the list ") + kCrLf + viewing,
                        MessageIcon::Exclamation);
            return;
        }
        // An order id that is no number opens the dialog on no record.
        const QString orderID = m_detailGrid->TextMatrix(DetailRow, orderColumn);
        const qint32 recordID = korv::IsNumeric(orderID) ? korv::WholeNumberValue(orderID) : 0;
        // Only a dialog that returns a value refreshes the totals.
        if (!choice::ModifyRecord(this, orderTable, recordID))
            return;
        korv::BusyPointer busy;
        RefreshOrderTotals();
    });
}

void frmZentra::cmdPayments_Click() {
    RunGuarded([this] {
        if (Text1_0->text().isEmpty()) {
            ShowMessage(QStringLiteral("You must select a ") + lblTableName->text() + u' ' + kCrLf +
                            QStringLiteral("before viewing Payments."),
                        MessageIcon::Exclamation);
            return;
        }
        SqlCriteria criteria; // every payment
        std::optional<QString> salesOrderID;
        // The sale orders view filters on its own order, and the customers view filters on the
        // selected line's order. Any other view keeps the empty criteria and no order id.
        if (CurTable == kSalesOrders) {
            criteria = SqlCriteria::Where(QStringLiteral("OrderID"), SqlCriteria::Compare::Equal,
                                          NumberValue(Text1_0->text()));
            salesOrderID = Text1_0->text();
        } else if (CurTable == kCustomers) {
            if (DetailRow <= 0) {
                ShowMessage(QStringLiteral("You must select an entry in the list ") + kCrLf +
                                QStringLiteral("before viewing Payments."),
                            MessageIcon::Exclamation);
                return;
            }
            const QString orderID = m_detailGrid->TextMatrix(DetailRow, kSaleOrderColumn);
            criteria = SqlCriteria::Where(QStringLiteral("OrderID"), SqlCriteria::Compare::Equal,
                                          NumberValue(orderID));
            salesOrderID = orderID;
        }
        const auto forOrder = [&](QDialog& dialog) {
            // The order id is passed only when one was chosen. The criteria are always set, on the
            // dialog taken as a RecordDialog.
            if (salesOrderID)
                MembersOf<SaleOrderInputs>(dialog).SalesOrderID = *salesOrderID;
            static_cast<RecordDialog&>(dialog).SqlCriteria = criteria;
        };
        if (!choice::OpenRecordWith(this, QStringLiteral("frmPayments"), kPayments, std::nullopt,
                                    forOrder))
            return;
        korv::BusyPointer busy;
        RefreshOrderTotals();
    });
}
