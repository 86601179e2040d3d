// KorvPro: the main window is the start of the program.
#include "MessageService.h"
#include "RecordDialogs.h"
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
    RegisterRecordDialogs();
    InstallAverageCostPrompt();
    frmZentra window;
    window.Form_Load();
    if (window.Unloaded())
        return 0;
    return app.exec();
}
