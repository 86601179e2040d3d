// KorvPro: the main window is the start of the program.
#include "AccessibleControls.h"
#include "AppSettings.h"
#include "EndSignals.h"
#include "ImportDialogs.h"
#include "MessageBoxes.h"
#include "PaymentDialogs.h"
#include "PurchasingDialogs.h"
#include "RecordDialogs.h"
#include "SalesDialogs.h"
#include "SearchDialogs.h"
#include "ShellDialogs.h"
#include "StockDialogs.h"
#include "WindowBlocks.h"
#include "frmAvgCost.h"
#include "frmZentra.h"

#include <QApplication>

int main(int, char** argv) {
    korv::IgnoreFileSizeSignal();
    // The program takes no words on its command line, and neither does the toolkit: a word such
    // as "-platform" naming what cannot be loaded would end the program before its first window.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    korv::InstallAccessibleControls();
    QApplication::setApplicationName(korv::kMainProgramName);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
    korv::InstallMessageBoxes();
    korv::InstallWindowBlocks();
    // Each subsystem registers its dialogs here, the shell's first: a later registration under
    // a form name replaces the shell's stand-in for it.
    RegisterShellDialogs();
    RegisterSearchDialog();
    RegisterRecordDialogs();
    RegisterImportDialogs();
    RegisterStockDialogs();
    RegisterSalesDialogs();
    RegisterPaymentDialogs();
    RegisterPurchasingDialogs();
    InstallAverageCostPrompt();
    frmZentra window;
    window.Form_Load();
    if (window.Unloaded())
        return 0;
    return app.exec();
}
