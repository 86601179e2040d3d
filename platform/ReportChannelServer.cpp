#include "ReportChannelServer.h"

#include "ReportChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace korv {

namespace {

QString ChannelPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/korv-reports-%1").arg(QCoreApplication::applicationPid());
}

} // namespace

ReportChannelServer::ReportChannelServer(QObject* parent) : QObject(parent) {}

ReportChannelServer::~ReportChannelServer() = default;

QString ReportChannelServer::Name() {
    if (m_server)
        return m_server->fullServerName();
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = ChannelPath();
    // A socket of this name is left behind by an ended program that had the same process id.
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
        delete server;
        return QString();
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &ReportChannelServer::TakeConnections);
    return m_server->fullServerName();
}

void ReportChannelServer::TakeConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        const int id = m_nextId++;
        m_peers[id].socket = socket;
        connect(socket, &QLocalSocket::readyRead, this, [this, id] {
            if (auto found = m_peers.find(id); found != m_peers.end())
                ReadLines(found->second);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, id] { Drop(id); });
    }
}

void ReportChannelServer::ReadLines(Peer& peer) {
    while (peer.socket->canReadLine()) {
        const QByteArray line = peer.socket->readLine().chopped(1);
        if (line.startsWith(kReportCaptionLine))
            peer.caption = QString::fromUtf8(line.mid(kReportCaptionLine.size()));
        else if (line == kReportClosedLine)
            peer.closed = true;
    }
}

void ReportChannelServer::Drop(int id) {
    const auto found = m_peers.find(id);
    if (found == m_peers.end())
        return;
    found->second.socket->deleteLater();
    m_peers.erase(found);
}

// Reads what has arrived from one report program without the event loop; its signals are held
// back meanwhile so that the peer stays in place.
bool ReportChannelServer::Poll(Peer& peer, int waitMs) {
    const QSignalBlocker quiet(peer.socket);
    if (!peer.socket->canReadLine())
        peer.socket->waitForReadyRead(waitMs);
    ReadLines(peer);
    return peer.socket->state() == QLocalSocket::ConnectedState && !peer.closed;
}

std::vector<ReportChannelServer::Window> ReportChannelServer::OpenWindows() {
    std::vector<Window> windows;
    if (!m_server)
        return windows;
    // What the report programs did since the event loop last ran is taken in here.
    while (m_server->waitForNewConnection(0) && m_server->hasPendingConnections())
        TakeConnections();
    std::vector<int> ended;
    for (auto& [id, peer] : m_peers) {
        if (!Poll(peer, 0))
            ended.push_back(id);
        else if (!peer.caption.isEmpty())
            windows.push_back({id, peer.caption});
    }
    for (int id : ended)
        Drop(id);
    return windows;
}

void ReportChannelServer::Close(int id, int waitMs) {
    const auto found = m_peers.find(id);
    if (found == m_peers.end())
        return;
    Peer& peer = found->second;
    const QDeadlineTimer deadline(waitMs);
    {
        const QSignalBlocker quiet(peer.socket);
        peer.socket->write(kReportCloseLine + '\n');
        peer.socket->waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
    }
    while (Poll(peer, static_cast<int>(deadline.remainingTime())) && !deadline.hasExpired()) {
    }
    Drop(id);
}

} // namespace korv
