#include "ShellDialogs.h"

#include "DialogRegistry.h"
#include "StandInNotice.h"
#include "StandInOrderDialogs.h"
#include "frmAbout.h"
#include "frmAvgCost.h"
#include "frmReport.h"

namespace {

template <class Form> void Own(const QString& formName) {
    Dialogs().Register(formName, [] { return std::make_unique<Form>(); });
}

void Notice(const QString& formName, const QString& caption) {
    Dialogs().Register(formName, [formName, caption] {
        return std::make_unique<StandInNotice>(formName, caption);
    });
}

void RegisterStandIns() {
    Notice(QStringLiteral("frmAdjustStock1"), QStringLiteral("Reconcile Stock Level"));
    Notice(QStringLiteral("frmAutoOrder"), QStringLiteral("Auto Purchase Order"));
    RegisterOrderStandIns();
}

} // namespace

void RegisterShellDialogs() {
    Own<frmReport>(QStringLiteral("frmReport"));
    Own<frmAbout>(QStringLiteral("frmAbout"));
    Own<frmAvgCost>(QStringLiteral("frmAvgCost"));
    RegisterStandIns();
}
