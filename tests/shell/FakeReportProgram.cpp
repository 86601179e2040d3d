// Stands in for the report program KoviRpt in the tests: it writes what it was started with to
// the file named by KORV_FAKE_REPORT_LOG, shows a "window" by telling the main program the
// caption the report program would give it, and answers the close request.
//
// Each event is one JSON line: {"event": "start", "pid": ..., "arguments": [...], "channel":
// the main program's channel} at the start,
// {"event": "shown", "pid": ..., "caption": "..."} once the caption is told and
// {"event": "closed", "pid": ..., "caption": "..."} when a close request was handled.
// KORV_FAKE_REPORT_ROWS=0 makes it end at once without a window, as a report without rows does.
// KORV_FAKE_REPORT_ANSWER=0 makes it never answer the close request, as a hung one does.
// KORV_FAKE_REPORT_SHOW_WHEN names a file: the window shows only once that file exists, as the
// window of a slow report does.
#include "ReportCatalogue.h"
#include "ReportChannel.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

// A fake that no test closes ends by itself after this long.
constexpr int kLifetimeMs = 60000;

void Record(QJsonObject event) {
    event.insert(QStringLiteral("pid"), QCoreApplication::applicationPid());
    QFile log(qEnvironmentVariable("KORV_FAKE_REPORT_LOG"));
    if (!log.open(QIODevice::Append))
        return;
    log.write(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
}

// The caption of the report's window, when the words are ones the report program accepts.
QString Caption(const QStringList& words) {
    if ((words.size() != 6 && words.size() != 8) ||
        (words[2] != QStringLiteral("tov01") && words[2] != QStringLiteral("tov02")))
        return QString();
    const int report = words[4].toInt();
    if (report < 0 || report >= kReportCount)
        return QString();
    return ReportTitle(static_cast<qint16>(report), words[5]);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList words = app.arguments().mid(1);
    Record({{"event", "start"},
            {"arguments", QJsonArray::fromStringList(words)},
            {"channel", qEnvironmentVariable(korv::kReportChannelVariable)},
            {"inventory", qEnvironmentVariable(korv::kReportInventoryVariable)}});
    const QString caption = Caption(words);
    if (caption.isEmpty() || qEnvironmentVariable("KORV_FAKE_REPORT_ROWS") == u"0")
        return 0;

    korv::ReportChannel channel;
    if (qEnvironmentVariable("KORV_FAKE_REPORT_ANSWER") != u"0") {
        QObject::connect(&channel, &korv::ReportChannel::CloseRequested, [&] {
            Record({{"event", "closed"}, {"caption", caption}});
            channel.AnswerClosed();
            app.quit();
        });
        QObject::connect(&channel, &korv::ReportChannel::Disconnected, &app,
                         &QCoreApplication::quit);
    }
    QTimer::singleShot(kLifetimeMs, &app, &QCoreApplication::quit);
    if (!channel.Connect())
        return app.exec();
    const auto show = [&] {
        channel.AnnounceCaption(caption);
        Record({{"event", "shown"}, {"caption", caption}});
    };
    const QString showWhen = qEnvironmentVariable("KORV_FAKE_REPORT_SHOW_WHEN");
    QTimer showing;
    QObject::connect(&showing, &QTimer::timeout, [&] {
        if (QFile::exists(showWhen)) {
            showing.stop();
            show();
        }
    });
    if (showWhen.isEmpty())
        show();
    else
        showing.start(20);
    return app.exec();
}
