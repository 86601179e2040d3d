/*
 * Registers both import wizards by form name, each with a factory that makes a fresh dialog.
 */
#include "ImportDialogs.h"

#include "DialogRegistry.h"
#include "frmImport.h"
#include "frmImportDB.h"

void RegisterImportDialogs() {
    Dialogs().Register(QStringLiteral("frmImport"), [] { return std::make_unique<frmImport>(); });
    Dialogs().Register(QStringLiteral("frmImportDB"),
                       [] { return std::make_unique<frmImportDB>(); });
}
