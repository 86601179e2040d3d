/*
 * Registers factories that make a new purchase order form or order detail form under its form name
 * whenever the registry asks for one.
 */
#include "PurchasingDialogs.h"

#include "DialogRegistry.h"
#include "frmPOrder.h"
#include "frmPOrderDetail.h"

#include <memory>

void RegisterPurchasingDialogs() {
    Dialogs().Register(QStringLiteral("frmPOrder"), [] { return std::make_unique<frmPOrder>(); });
    Dialogs().Register(QStringLiteral("frmPOrderDetail"),
                       [] { return std::make_unique<frmPOrderDetail>(); });
}
