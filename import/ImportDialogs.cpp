#include "ImportDialogs.h"

#include "DialogRegistry.h"
#include "frmImport.h"

void RegisterImportDialogs() {
    Dialogs().Register(QStringLiteral("frmImport"), [] { return std::make_unique<frmImport>(); });
}
