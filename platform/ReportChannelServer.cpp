#include "ReportChannelServer.h"

#include "BusyPointer.h"
#include "ReportChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalBlocker>
#include <QStandardPaths>

#include <csignal>
#include <poll.h>
#include <sys/socket.h>

namespace korv {

namespace {

QString ChannelPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/korv-reports-%1").arg(QCoreApplication::applicationPid());
}

// The process at the other end of a local connection, or 0 when the system does not say.
qint64 PeerProcess(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                   &credentials, &size) != 0)
        return 0;
    return credentials.pid;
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
        m_peers[id].pid = PeerProcess(*socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, id] {
            if (auto found = m_peers.find(id); found != m_peers.end())
                ReadLines(found->second);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, id] { Drop(id); });
    }
}

// A wait takes in one connection of those the system holds, and the newConnection slot moves
// it to the peers at once, so the server reports none pending after it: the waits go on until
// one finds no connection left.
void ReportChannelServer::TakeWaitingConnections() {
    for (;;) {
        const int peersBefore = m_nextId;
        bool noneWaiting = false;
        m_server->waitForNewConnection(0, &noneWaiting);
        TakeConnections();
        if (noneWaiting || m_nextId == peersBefore)
            return;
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
    // Once its channel is gone the program is beyond reach, and its process id may come again.
    m_started.erase(found->second.pid);
    m_peers.erase(found);
}

// Reads what has arrived from one report program without the event loop; its signals are held
// back meanwhile so that the peer stays in place.
bool ReportChannelServer::Poll(Peer& peer) {
    const QSignalBlocker quiet(peer.socket);
    if (!peer.socket->canReadLine())
        peer.socket->waitForReadyRead(0);
    ReadLines(peer);
    return peer.socket->state() == QLocalSocket::ConnectedState && !peer.closed;
}

std::vector<ReportChannelServer::Window> ReportChannelServer::OpenWindows() {
    std::vector<Window> windows;
    if (!m_server)
        return windows;
    // What the report programs did since the event loop last ran is taken in here.
    TakeWaitingConnections();
    std::vector<int> ended;
    for (auto& [id, peer] : m_peers) {
        if (!Poll(peer))
            ended.push_back(id);
        else if (!peer.caption.isEmpty())
            windows.push_back({id, peer.caption});
    }
    for (int id : ended)
        Drop(id);
    return windows;
}

void ReportChannelServer::Started(qint64 pid) {
    if (pid > 0)
        m_started.insert(pid);
}

void ReportChannelServer::RequestClose(int id) {
    const auto found = m_peers.find(id);
    if (found == m_peers.end())
        return;
    Peer& peer = found->second;
    const QSignalBlocker quiet(peer.socket);
    peer.socket->write(kReportCloseLine + '\n');
    peer.socket->flush();
    peer.asked = true;
}

std::vector<int> ReportChannelServer::StillAsked() {
    std::vector<int> waiting, done;
    for (auto& [id, peer] : m_peers) {
        if (!peer.asked)
            continue;
        (Poll(peer) ? waiting : done).push_back(id);
    }
    for (int id : done)
        Drop(id);
    return waiting;
}

void ReportChannelServer::WaitForAny(const std::vector<int>& ids, int waitMs) {
    std::vector<pollfd> sockets;
    for (int id : ids)
        sockets.push_back({static_cast<int>(m_peers.at(id).socket->socketDescriptor()), POLLIN, 0});
    ::poll(sockets.data(), sockets.size(), waitMs);
}

void ReportChannelServer::AwaitClosed(int waitMs) {
    std::vector<int> waiting = StillAsked();
    if (waiting.empty())
        return;
    const BusyPointer busy;
    const QDeadlineTimer deadline(waitMs);
    for (; !waiting.empty(); waiting = StillAsked()) {
        if (deadline.hasExpired()) {
            for (int id : waiting)
                End(id);
            return;
        }
        WaitForAny(waiting, static_cast<int>(deadline.remainingTime()));
    }
}

void ReportChannelServer::End(int id) {
    const qint64 pid = m_peers.at(id).pid;
    if (m_started.count(pid) > 0)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    Drop(id);
}

} // namespace korv
