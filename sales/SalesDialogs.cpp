#include "SalesDialogs.h"

#include "DialogRegistry.h"
#include "frmInvoice.h"

#include <memory>

void RegisterSalesDialogs() {
    Dialogs().Register(QStringLiteral("frmInvoice"), [] { return std::make_unique<frmInvoice>(); });
}
