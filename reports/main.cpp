// KoviRpt: builds one report, named by its command line, into the preview window, and lives as
// long as that window is open.
#include "AccessibleControls.h"
#include "EndSignals.h"
#include "MessageBoxes.h"
#include "MessageService.h"
#include "ReportProgram.h"
#include "WindowBlocks.h"

#include <QApplication>
#include <QStringList>

namespace {

// The words after the program's name as one line, split again by the program's own rule: a
// word holding a blank counts as two, as it did on the line the main program wrote.
QString CommandLineOf(int argc, char** argv) {
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    return words.join(u' ');
}

} // namespace

int main(int argc, char** argv) {
    korv::IgnoreFileSizeSignal();
    const QString commandLine = CommandLineOf(argc, argv);
    // Every word is the report's: Qt sees only the program's name, so a word such as
    // "-platform" or "-reverse" is neither taken nor removed by it.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    korv::InstallAccessibleControls();
    QApplication::setApplicationName(QStringLiteral("Korvane Report"));
    QApplication::setQuitOnLastWindowClosed(false);
    korv::SetApplicationTitle(kReportProgramTitle);
    korv::InstallMessageBoxes();
    korv::InstallWindowBlocks();
    // Told to end (a logout, a shutdown), the program ends as a close of its window does, its
    // spool deleted: the preview closes, and every event loop ends, a message box's as well,
    // for no person is there to answer it.
    korv::EndSignals endSignals;
    QObject::connect(&endSignals, &korv::EndSignals::received, &app,
                     [] { QCoreApplication::exit(0); });
    const auto run = StartReportProgram(commandLine, QString(), &endSignals);
    if (!run)
        return 0;
    QObject::connect(run.get(), &ReportHost::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
