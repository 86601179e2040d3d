// Receive mode and taking a receipt back: the dialog gathers and checks the figures, asks
// whether a short receipt closes the line or keeps the rest as a back order, and hands the
// rest to the data layer, which asks about the average cost before it writes anything.
#include "frmPOrderDetail.h"

#include "BusyPointer.h"
#include "CrLf.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "FieldValues.h"
#include "MessageService.h"
#include "NumericText.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QLabel>

namespace {

enum class ShortReceipt { Close, BackOrder, Stop };

ShortReceipt AskAboutShortReceipt(qint64 left) {
    const korv::MessageAnswer answer = korv::ShowMessage(
        QStringLiteral("You did not Receive all # Ordered.") + korv::kCrLf +
            QStringLiteral("    Press Yes if you wish to close this Purchase Order Detail.") +
            korv::kCrLf +
            QStringLiteral("    Press No if you wish to Record # Received as is and the ") +
            QString::number(left) + QStringLiteral(" orders left as Backorder.") + korv::kCrLf +
            QStringLiteral("    Press Cancel to STOP."),
        korv::MessageIcon::Exclamation, korv::MessageButtons::YesNoCancel);
    korv::BusyPointer::Show();
    if (answer == korv::MessageAnswer::Yes)
        return ShortReceipt::Close;
    return answer == korv::MessageAnswer::No ? ShortReceipt::BackOrder : ShortReceipt::Stop;
}

} // namespace

// The line as the dialog loaded it, with the cost the box shows; the status is the one loaded.
clsTable::POReceiptValues frmPOrderDetail::ReceiptAsShown() const {
    clsTable::POReceiptValues line;
    line.supplierID = IdOf(SupplierID);
    line.poDetailID = IdOf(Text1(kID));
    line.productID = IdOf(Text1(kProduct));
    line.purchaseOrderID = IdOf(Text1(kOrder));
    line.statusBefore = WholeOf(Text1(kStatus));
    line.unitsOrdered = WholeOf(Text1(kOrdered));
    line.receivedBefore = m_loaded.received;
    line.cost = CostAsShown();
    line.costEdited = BoxEdited(txtCost);
    return line;
}

bool frmPOrderDetail::ReceivePOLine() {
    const double now = korv::NumericValue(txtExtraNumReceived->Figure());
    if (!CheckLine())
        return false;
    if (now <= 0) {
        korv::ShowMessage(QStringLiteral("You must enter # Received > 0."),
                          korv::MessageIcon::Exclamation);
        return false;
    }
    if (!korv::IsWholeNumber(txtExtraNumReceived->Figure())) {
        korv::ShowMessage(QStringLiteral("You must enter a whole # Received."),
                          korv::MessageIcon::Exclamation);
        return false;
    }
    // What the question tells is what is received: the line is read before it is asked.
    clsTable::POReceiptValues line = ReceiptAsShown();
    line.receivedNow = WholeOf(txtExtraNumReceived->Figure());
    qint64 statusID = 4;
    bool backOrder = false;
    const double ordered = korv::NumericValue(Text1(kOrdered));
    const double total = now + static_cast<double>(m_loaded.received);
    if (total < ordered) {
        korv::RestoreDefaultPointer();
        switch (AskAboutShortReceipt(korv::RoundToInt32(ordered - total))) {
        case ShortReceipt::Stop:
            return false;
        case ShortReceipt::BackOrder:
            statusID = 3;
            backOrder = true;
            break;
        case ShortReceipt::Close:
            break;
        }
    }
    line.statusID = statusID;
    line.backOrdered = backOrder;
    line.backOrderID = backOrder ? line.purchaseOrderID : 0;
    return TableObj->ReceivePOLine(line);
}

bool frmPOrderDetail::UndoPOLineReceipt(clsTable::POReceiptValues line) {
    if (!CheckLine())
        return false;
    line.statusID = 2;
    return TableObj->UnreceivePOLine(line);
}

// After the receipt is taken back the line is shown again in the same mode, with OK usable and
// Undo greyed; the caller refreshes however the dialog then closes.
void frmPOrderDetail::cmdUndoPOReceived_Click() {
    RunGuarded([this] {
        if (cmdUndoPOReceivedOff->isVisible())
            return;
        // The receipt taken back is the one shown when the question was asked.
        const clsTable::POReceiptValues receipt = ReceiptAsShown();
        if (korv::ShowMessage(QStringLiteral("Do you really wish to take out ") +
                                  QStringLiteral("all Received with this PO from the Stock?"),
                              korv::MessageIcon::Exclamation,
                              korv::MessageButtons::YesNo) != korv::MessageAnswer::Yes)
            return;
        korv::BusyPointer busy;
        if (!UndoPOLineReceipt(receipt))
            return;
        SetTabOrder();
        LoadForEdit();
        m_undone = true;
        UserKeyPressed = 1;
        SetUndoGreyed(true);
        SetOKGreyed(false);
    });
}
