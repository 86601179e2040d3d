#include "StandInOrderDialogs.h"

#include "DialogRegistry.h"
#include "SaleLineInputs.h"
#include "StandInGoTo.h"
#include "StandInNoticeWith.h"
#include "StandInSaleOrderDialog.h"

namespace {

// The notice also inherits Members, so the fields the main window sets before the show exist on
// the object, though the notice does nothing with them.
template <class Members> void NoticeWith(const QString& formName, const QString& caption) {
    Dialogs().Register(formName, [formName, caption] {
        return std::make_unique<StandInNoticeWith<Members>>(formName, caption);
    });
}

} // namespace

void RegisterOrderStandIns() {
    Dialogs().Register(QStringLiteral("frmInvoice"),
                       [] { return std::make_unique<StandInSaleOrderDialog>(); });
    NoticeWith<SaleLineInputs>(QStringLiteral("frmRecordSales"),
                               QStringLiteral("Sale Order Details"));
    NoticeWith<SaleOrderInputs>(QStringLiteral("frmPayment"), QStringLiteral("Payments"));
    NoticeWith<SaleOrderInputs>(QStringLiteral("frmPayments"), QStringLiteral("Payments"));
    NoticeWith<SaleOrderInputs>(QStringLiteral("frmCustReturn"), QStringLiteral("Customer Return"));
    Dialogs().Register(QStringLiteral("frmAdjustStock"), [] {
        return std::make_unique<StandInNotice>(QStringLiteral("frmAdjustStock"),
                                               QStringLiteral("Reconcile Stock"));
    });
    Dialogs().Register(QStringLiteral("frmGoTo"), [] { return std::make_unique<StandInGoTo>(); });
}
