/*
 * Holds one local socket to the main program. Lines from it are read as they arrive, and the close
 * line raises CloseRequested. Each message is written as one line, only while connected, and is
 * waited on until it is sent.
 */
#include "ReportChannel.h"

#include <QLocalSocket>

namespace korv {

namespace {

constexpr int kConnectWaitMs = 5000;
constexpr int kWriteWaitMs = 5000;

} // namespace

ReportChannel::ReportChannel(QObject* parent) : QObject(parent), m_socket(new QLocalSocket(this)) {
    connect(m_socket, &QLocalSocket::readyRead, this, &ReportChannel::ReadLines);
    connect(m_socket, &QLocalSocket::disconnected, this, &ReportChannel::Disconnected);
}

bool ReportChannel::Connect() {
    const QString name = qEnvironmentVariable(kReportChannelVariable);
    if (name.isEmpty())
        return false;
    m_socket->connectToServer(name);
    return m_socket->waitForConnected(kConnectWaitMs);
}

bool ReportChannel::IsConnected() const {
    return m_socket->state() == QLocalSocket::ConnectedState;
}

void ReportChannel::AnnounceCaption(const QString& caption) {
    // A caption is one line: a line break in it would start another message.
    QString oneLine = caption;
    oneLine.replace(u'\n', u' ').replace(u'\r', u' ');
    WriteLine(kReportCaptionLine + oneLine.toUtf8());
}

void ReportChannel::AnswerClosed() {
    WriteLine(kReportClosedLine);
}

void ReportChannel::AnnounceReady() {
    WriteLine(kReportReadyLine);
}

void ReportChannel::ReadLines() {
    while (m_socket->canReadLine()) {
        // Trimmed so that the ending "\n", and any "\r", does not stop the match; every other line
        // is ignored.
        if (m_socket->readLine().trimmed() == kReportCloseLine)
            emit CloseRequested();
    }
}

void ReportChannel::WriteLine(const QByteArray& line) {
    if (!IsConnected())
        return;
    m_socket->write(line + '\n');
    // Waits up to 5 seconds so that a line such as "closed" leaves before the program ends; the
    // result is not checked.
    m_socket->waitForBytesWritten(kWriteWaitMs);
}

} // namespace korv
