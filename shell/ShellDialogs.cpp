/*
 * Registers the shell's own forms frmReport, frmAbout and frmAvgCost, each through a factory that
 * makes a new instance on every call.
 */
#include "ShellDialogs.h"

#include "DialogRegistry.h"
#include "frmAbout.h"
#include "frmAvgCost.h"
#include "frmReport.h"

namespace {

template <class Form> void Own(const QString& formName) {
    Dialogs().Register(formName, [] { return std::make_unique<Form>(); });
}

} // namespace

void RegisterShellDialogs() {
    Own<frmReport>(QStringLiteral("frmReport"));
    Own<frmAbout>(QStringLiteral("frmAbout"));
    Own<frmAvgCost>(QStringLiteral("frmAvgCost"));
}
