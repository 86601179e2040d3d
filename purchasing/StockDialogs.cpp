/*
 * Registers the three stock forms through a small template, which stores for each form name a
 * factory that makes a new instance of its form type.
 */
#include "StockDialogs.h"

#include "DialogRegistry.h"
#include "frmAdjustStock.h"
#include "frmAdjustStock1.h"
#include "frmAutoOrder.h"

namespace {

template <class Form> void Own(const QString& formName) {
    Dialogs().Register(formName, [] { return std::make_unique<Form>(); });
}

} // namespace

void RegisterStockDialogs() {
    Own<frmAutoOrder>(QStringLiteral("frmAutoOrder"));
    Own<frmAdjustStock>(QStringLiteral("frmAdjustStock"));
    Own<frmAdjustStock1>(QStringLiteral("frmAdjustStock1"));
}
