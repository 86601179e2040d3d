#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <set>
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

    // Remembers a report program that this program started: only those are ever ended.
    void Started(qint64 pid);

    // Sends the close request to a window; the answer is awaited by AwaitClosed.
    void RequestClose(int id);
    // Waits once, with the busy pointer, for at most waitMs in all, until every window asked
    // to close has answered or its program has gone. A report program started here that is
    // still there by then is ended: it does not answer, so the user could not close it either.
    void AwaitClosed(int waitMs);

private:
    struct Peer {
        QLocalSocket* socket = nullptr;
        qint64 pid = 0; // the process at the other end, as the system tells it
        QString caption;
        bool asked = false;  // a close request was sent
        bool closed = false; // it answered a close request
    };
    void TakeConnections();
    // Takes in every connection that came while the event loop did not run.
    void TakeWaitingConnections();
    void ReadLines(Peer& peer);
    // Takes in the lines that have come, without waiting; false once the report program has
    // closed or gone.
    bool Poll(Peer& peer);
    // The windows asked to close that have neither answered nor gone; the rest are dropped.
    std::vector<int> StillAsked();
    // Waits until one of the peers has something to read or has gone, for at most waitMs.
    void WaitForAny(const std::vector<int>& ids, int waitMs);
    // Ends the report program of a peer that did not answer, when this program started it.
    void End(int id);
    void Drop(int id);

    QLocalServer* m_server = nullptr;
    std::map<int, Peer> m_peers;
    std::set<qint64> m_started;
    int m_nextId = 1;
};

} // namespace korv
