#pragma once
// The peak memory of the report program itself, run as the main program runs it: a process of
// its own on the offscreen platform with a private home, its settings naming the inventory,
// until it says on the report channel that its preview shows the whole report; then it is
// asked to close as the main program asks.
#include "ReportChannel.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

// VmHWM of a live process: the most resident memory it has had, in kB; 0 when unknown.
inline long ProcessPeakKilobytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Waits for the report program's "ready" line; false when it ends or says nothing for long.
inline bool AwaitReady(QLocalSocket& socket) {
    constexpr int kQuietMs = 600000;
    for (;;) {
        while (socket.canReadLine())
            if (socket.readLine().trimmed() == korv::kReportReadyLine)
                return true;
        if (!socket.waitForReadyRead(kQuietMs))
            return false;
    }
}

// 0 when the program did not show its report.
inline long PeakOfReportProgram(const QString& program, const QString& inventoryPath,
                                const QStringList& words) {
    QTemporaryDir home;
    const QString config = home.path() + QStringLiteral("/config");
    QSettings settings(config + QStringLiteral("/Korvane Pro/Korvane Pro.ini"),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("Startup/Database"), inventoryPath);
    settings.sync();
    QLocalServer channel;
    if (!channel.listen(home.path() + QStringLiteral("/channel")))
        return 0;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QString::fromLatin1(korv::kReportChannelVariable), channel.fullServerName());
    QProcess report;
    report.setProcessEnvironment(environment);
    report.setStandardOutputFile(QProcess::nullDevice());
    report.setStandardErrorFile(QProcess::nullDevice());
    report.start(program, words);
    long peak = 0;
    if (channel.waitForNewConnection(60000)) {
        QLocalSocket* socket = channel.nextPendingConnection();
        if (AwaitReady(*socket))
            peak = ProcessPeakKilobytes(report.processId());
        socket->write(korv::kReportCloseLine + '\n');
        socket->waitForBytesWritten(5000);
    }
    if (!report.waitForFinished(60000))
        report.kill();
    report.waitForFinished();
    return peak;
}
