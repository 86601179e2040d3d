/*
 * Keeps one running copy of a program per user through a local socket whose path SocketPath builds
 * from the name. A starting copy first calls AskRunningCopyToActivate; when no copy connects
 * within a second, it calls Listen. Each connection that then reaches the listening copy is closed
 * at once and raised as ActivationRequested.
 */
#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace korv {
namespace {
constexpr int kConnectTimeoutMs = 1000;
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_path(SocketPath(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::SocketPath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Where the platform has no runtime folder, the socket goes in the temporary folder.
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + u'/' + name + QStringLiteral(".instance");
}

bool SingleInstance::AskRunningCopyToActivate() {
    QLocalSocket socket;
    socket.connectToServer(m_path, QIODevice::WriteOnly);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    // The connection itself is the request; the running copy needs no reply from us.
    socket.write("activate\n");
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen() {
    if (m_server)
        return true;
    auto* server = new QLocalServer(this);
    // Only this user may connect to the socket.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_path)) {
        // Nobody answered on the name, so its socket is one left behind by a copy that died.
        QLocalServer::removeServer(m_path);
        if (!server->listen(m_path)) {
            delete server;
            return false;
        }
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::AnswerConnections);
    return true;
}

void SingleInstance::AnswerConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Whatever was written, each connection counts as one request, and its socket deletes
        // itself once the disconnect completes.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromServer();
        emit ActivationRequested();
    }
}

} // namespace korv
