#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace korv {

// One running copy of a program per user: the first copy listens on a local socket in the
// user's private runtime folder; a later copy finds it there, asks it to come to the front
// and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another copy is listening; it has then been asked to come to the front.
    bool AskRunningCopyToActivate();
    // Takes the name for this copy (a socket left by a copy that died is replaced).
    bool Listen();

    // Where the socket of a program of that name lives for this user.
    static QString SocketPath(const QString& name);

signals:
    void ActivationRequested();

private:
    void AnswerConnections();

    QString m_path;
    QLocalServer* m_server = nullptr;
};

} // namespace korv
