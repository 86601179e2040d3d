/*
 * Starts one report run from its command line: reads the arguments, builds the host, connects to
 * the main program, finds the inventory path, then builds the report inside RunGuarded before
 * returning. Each failure before the build shows a message and returns nothing. The host is handed
 * back only while its preview is still open, with the ready announcement queued behind it.
 */
#include "ReportProgram.h"

#include "AppSettings.h"
#include "ConnectString.h"
#include "DataGuard.h"
#include "EndSignals.h"
#include "MessageService.h"
#include "StartArguments.h"
#include "clsKorvRpts.h"

const QString kReportProgramTitle = QStringLiteral("Korvane Report");

namespace {

void RunReport(ReportHost& host, const StartArguments& arguments, const QString& connStr,
               bool skuMode) {
    RunGuarded([&] {
        clsKorvRpts reports(host.Model(), host.State(), host.Spool());
        reports.SkuMode = skuMode;
        reports.InitReports(connStr, arguments.currency);
        reports.RunBuilder(arguments.reportNumber, arguments.recordID, arguments.dateFrom,
                           arguments.dateTo);
    });
    // A build that leaves the preview hidden gets it closed as its user would close it, rather
    // than left running invisibly.
    if (!host.State().Visible())
        host.ClosePreview();
}

} // namespace

std::unique_ptr<ReportHost> StartReportProgram(const QString& commandLine, const QString& spoolDir,
                                               const korv::EndSignals* endSignals) {
    const auto arguments = ReadStartArguments(commandLine);
    if (!arguments) {
        korv::ShowMessage(QStringLiteral("Invalid arguments."), korv::MessageIcon::Critical);
        return nullptr;
    }
    const Edition& edition = *arguments->edition;
    auto host = std::make_unique<ReportHost>(QString::fromLatin1(edition.spoolBase), spoolDir);
    // The channel tells a report its main program started, whose inventory it reads.
    host->ConnectChannel();
    QString failure;
    const auto inventory = ReportInventoryPath(edition, host->StartedByMainProgram(), failure);
    if (!inventory) {
        korv::ShowError(failure);
        return nullptr;
    }
    const QString& path = *inventory;
    const QString connStr = db::MakeConnectString(path, korv::InventoryPassword());
    // Connected before the report runs, so an end signal that arrives during the build already
    // closes the preview.
    if (endSignals)
        QObject::connect(endSignals, &korv::EndSignals::received, host.get(),
                         &ReportHost::ClosePreview);
    RunReport(*host, *arguments, connStr, IsSkuMode(path, edition));
    if (host->Closed())
        return nullptr;
    // Queued: the preview's pending paints come first.
    QMetaObject::invokeMethod(host.get(), &ReportHost::AnnounceReady, Qt::QueuedConnection);
    return host;
}
