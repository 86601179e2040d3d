#include "PurchasingDialogs.h"

#include "DialogRegistry.h"
#include "frmPOrder.h"

#include <memory>

void RegisterPurchasingDialogs() {
    Dialogs().Register(QStringLiteral("frmPOrder"), [] { return std::make_unique<frmPOrder>(); });
}
