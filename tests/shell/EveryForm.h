#pragma once

#include "ImportDialogs.h"
#include "PaymentDialogs.h"
#include "PurchasingDialogs.h"
#include "SalesDialogs.h"
#include "StockDialogs.h"

// The forms of import, stock, sales, payments and purchasing, registered in the program's order
// over the shell's own and the record dialogs a ShellTest has; a test of it links those libraries.
inline void RegisterEveryForm() {
    RegisterImportDialogs();
    RegisterStockDialogs();
    RegisterSalesDialogs();
    RegisterPaymentDialogs();
    RegisterPurchasingDialogs();
}
