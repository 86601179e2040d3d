// KoviRpt: builds one report, named by its command line, into the preview window, and lives as
// long as that window is open.
#include "MessageBoxes.h"
#include "MessageService.h"
#include "ReportProgram.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane Report"));
    QApplication::setQuitOnLastWindowClosed(false);
    korv::SetApplicationTitle(kReportProgramTitle);
    korv::InstallMessageBoxes();
    // The words as one line, split again by the program's own rule: a word holding a blank
    // counts as two, as it did on the line the main program wrote.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(u' ');
    const auto run = StartReportProgram(commandLine);
    if (!run)
        return 0;
    QObject::connect(run.get(), &ReportHost::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
