#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace korv {

// The main program's end of the report channel (ReportChannel.h): the report programs it
// started connect to it and say the captions of their windows, and it asks them to close.
class ReportChannelServer : public QObject {
    Q_OBJECT
public:
    explicit ReportChannelServer(QObject* parent = nullptr);
    ~ReportChannelServer() override;

    // The name that report programs connect to; the server listens from the first call on.
    // "" when it cannot listen.
    QString Name();

    struct Window {
        int id;
        QString caption;
    };
    // The report windows showing now, in the order their programs connected; what has
    // arrived from the report programs is taken in first.
    std::vector<Window> OpenWindows();

    // Sends the close request to a window and waits for its answer (or the end of its
    // program) for at most waitMs; a program that does not answer by then is left to itself.
    void Close(int id, int waitMs = 10000);

private:
    struct Peer {
        QLocalSocket* socket = nullptr;
        QString caption;
        bool closed = false; // it answered a close request
    };
    void TakeConnections();
    void ReadLines(Peer& peer);
    // Takes in the lines that have come, waiting up to waitMs for one; false once the report
    // program has closed or gone.
    bool Poll(Peer& peer, int waitMs);
    void Drop(int id);

    QLocalServer* m_server = nullptr;
    std::map<int, Peer> m_peers;
    int m_nextId = 1;
};

} // namespace korv
