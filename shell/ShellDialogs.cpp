#include "ShellDialogs.h"

#include "DialogRegistry.h"
#include "Globals.h"
#include "SharedHelpers.h"
#include "StandInNotice.h"
#include "clsTable.h"
#include "frmAbout.h"
#include "frmAvgCost.h"
#include "frmReport.h"

namespace {

template <class Form> void Own(const QString& formName) {
    Dialogs().Register(formName, [] { return std::make_unique<Form>(); });
}

void Notice(const QString& formName, const QString& caption, std::function<void()> onClose = {}) {
    Dialogs().Register(formName, [formName, caption, onClose] {
        return std::make_unique<StandInNotice>(formName, caption, onClose);
    });
}

// The import wizards give the import lock back when they close.
void UnlockImport() {
    QString path = InventoryPath;
    clsTable data;
    data.Bind(nullptr, GetConnectString(path));
    data.UnlockImport();
}

void RegisterStandIns() {
    Notice(QStringLiteral("frmImportDB"), QStringLiteral("Import Basic Inventory"), UnlockImport);
}

} // namespace

void RegisterShellDialogs() {
    Own<frmReport>(QStringLiteral("frmReport"));
    Own<frmAbout>(QStringLiteral("frmAbout"));
    Own<frmAvgCost>(QStringLiteral("frmAvgCost"));
    RegisterStandIns();
}
