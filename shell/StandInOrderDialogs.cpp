#include "StandInOrderDialogs.h"

#include "DialogRegistry.h"
#include "PurchaseOrderLineInputs.h"
#include "PurchaseOrderResults.h"
#include "StandInNoticeWith.h"

namespace {

template <class Members> void NoticeWith(const QString& formName, const QString& caption) {
    Dialogs().Register(formName, [formName, caption] {
        return std::make_unique<StandInNoticeWith<Members>>(formName, caption);
    });
}

} // namespace

void RegisterOrderStandIns() {
    NoticeWith<PurchaseOrderResults>(QStringLiteral("frmPOrder"),
                                     QStringLiteral("Purchase Orders"));
    NoticeWith<PurchaseOrderLineInputs>(QStringLiteral("frmPOrderDetail"),
                                        QStringLiteral("Purchase Order Details"));
}
