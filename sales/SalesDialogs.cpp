/*
 * Registers frmInvoice and frmRecordSales in the dialog registry, each with a factory lambda that
 * makes a new instance whenever it is called.
 */
#include "SalesDialogs.h"

#include "DialogRegistry.h"
#include "frmInvoice.h"
#include "frmRecordSales.h"

#include <memory>

void RegisterSalesDialogs() {
    Dialogs().Register(QStringLiteral("frmInvoice"), [] { return std::make_unique<frmInvoice>(); });
    Dialogs().Register(QStringLiteral("frmRecordSales"),
                       [] { return std::make_unique<frmRecordSales>(); });
}
