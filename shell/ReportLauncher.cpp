#include "ReportLauncher.h"

#include "AppFolders.h"
#include "DataGuard.h"
#include "Globals.h"
#include "ReportChannel.h"
#include "ReportChannelServer.h"
#include "Tables.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>

namespace {

const QString kReportProgram = QStringLiteral("KoviRpt");

QStringList g_reportWindows;
QPointer<korv::ReportChannelServer> g_channel;

korv::ReportChannelServer& Channel() {
    if (!g_channel)
        g_channel = new korv::ReportChannelServer(QCoreApplication::instance());
    return *g_channel;
}

// The report program runs on by itself: it is not a child that ends with this program, and it
// reads nothing from this program but the inventory open here, named in its environment, and
// the close request of its channel.
void StartReportProgram(const QStringList& words) {
    QStringList arguments;
    for (const QString& word : words)
        if (!word.isEmpty())
            arguments << word;
    QProcess process;
    process.setProgram(ProgramFolder() + u'/' + kReportProgram);
    process.setArguments(arguments);
    process.setWorkingDirectory(ProgramFolder());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(korv::kReportChannelVariable), Channel().Name());
    environment.insert(QString::fromLatin1(korv::kReportInventoryVariable), InventoryPath);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        ShowError(QStringLiteral("The report program %1 cannot be started (%2)")
                      .arg(process.program(), process.errorString()));
        return;
    }
    Channel().Started(pid);
}

// The step of the closing pass for one report window: the first remembered title that its
// caption contains asks it to close and is forgotten. True lets the pass go on.
bool EnumReportWindowsProc(const korv::ReportChannelServer::Window& window) {
    return RunGuarded([&] {
        for (qsizetype i = 0; i < g_reportWindows.size(); ++i) {
            if (!window.caption.contains(g_reportWindows[i], Qt::CaseInsensitive))
                continue;
            g_reportWindows.removeAt(i);
            Channel().RequestClose(window.id);
            return;
        }
    });
}

} // namespace

QStringList ReportWords(qint16 reportNumber, const QString& recordID, const QString& dateFrom,
                        const QString& dateTo) {
    return {QStringLiteral("39"),
            QStringLiteral("Pro"),
            QStringLiteral("tov02"),
            CurrencySymbol,
            QString::number(reportNumber),
            recordID,
            dateFrom,
            dateTo};
}

void LaunchReport(const QString& title, const QStringList& words) {
    // A report program that did not start still has its title remembered, as one that showed
    // no window has: the title is only ever tried against the windows of the next passes.
    StartReportProgram(words);
    CloseReportWindows();
    g_reportWindows.append(title);
}

void CloseReportWindows(int waitMs) {
    if (!g_channel || g_reportWindows.isEmpty())
        return;
    // Every window is asked first and the answers are awaited together, so that the wait has
    // one bound whatever the number of windows.
    for (const auto& window : g_channel->OpenWindows())
        if (!EnumReportWindowsProc(window))
            break;
    g_channel->AwaitClosed(waitMs);
}

const QStringList& ReportWindows() {
    return g_reportWindows;
}
