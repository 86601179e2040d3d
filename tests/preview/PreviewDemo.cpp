// A several-page products list built into the preview window as the report program builds a
// report, for a person to look at (under Xvfb for screenshots). Not run by the tests.
#include "AccessibleControls.h"
#include "MessageBoxes.h"
#include "PageModel.h"
#include "PreviewState.h"
#include "SampleReport.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"
#include "frmPrntPrv.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    korv::InstallMessageBoxes();
    preview::SpoolFile spool(QStringLiteral("z$_abc02"));
    preview::PreviewState state;
    const preview::TextMeasurer measurer;
    preview::PageModel model(spool, state, measurer);
    frmPrntPrv window(spool, state);
    model.SetPageBreakHost(&window);
    QObject::connect(&window, &frmPrntPrv::Unloaded, &app, &QCoreApplication::quit);
    spool.ResetSpool();
    WriteSampleReport(model, state, 120);
    if (state.PreviewAborted())
        return 0;
    state.SetVisible(true);
    model.ShowPageInfo();
    return app.exec();
}
