// KorvPro: the main window is the start of the program.
#include "ImportDialogs.h"
#include "MessageService.h"
#include "StandInNotice.h"
#include "frmAvgCost.h"
#include "frmZentra.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane Pro"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
    RegisterStandInDialogs();
    // After the stand-ins, so that the real wizard replaces the stand-in of its name.
    RegisterImportDialogs();
    InstallAverageCostPrompt();
    frmZentra window;
    window.Form_Load();
    if (window.Unloaded())
        return 0;
    return app.exec();
}
