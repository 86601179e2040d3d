#pragma once

#include <QObject>

class QSocketNotifier;

namespace korv {

// The signals by which the system asks a program to end: SIGTERM (a logout, a shutdown, kill),
// SIGHUP (its terminal or session gone) and SIGINT (Ctrl+C). While an object of this class
// lives, each of them is turned into the received() signal, delivered by the event loop like a
// click, so that the program ends by its own way out and leaves nothing behind. A signal that
// was ignored when the program started (nohup) stays ignored. One object at a time.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

signals:
    void received();

private:
    void Drain();

    int m_readEnd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

// A write beyond the file-size limit (ulimit -f) then fails with "File too large" and the
// program says so, instead of dying on SIGXFSZ without a word. The programs that it starts
// get the system's default back.
void IgnoreFileSizeSignal();

} // namespace korv
