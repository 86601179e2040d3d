#include "EndSignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace korv {

namespace {

constexpr std::array kEndSignals{SIGTERM, SIGHUP, SIGINT};

// The handler may only do what is safe at any instant: it writes one byte to a pipe, and the
// event loop reads it. A full pipe already holds a request, so a lost byte loses nothing.
volatile sig_atomic_t g_writeEnd = -1;

void WriteRequest(int) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = savedErrno;
}

// Caught rather than ignored: a caught signal, unlike an ignored one, is back to the default in
// the programs this one starts.
void DoNothing(int) {}

void Install(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

bool Ignored(int signalNumber) {
    struct sigaction current {};
    return ::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readEnd = ends[0];
    g_writeEnd = ends[1];
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::Drain);
    for (const int signalNumber : kEndSignals)
        if (!Ignored(signalNumber))
            Install(signalNumber, WriteRequest);
}

EndSignals::~EndSignals() {
    if (m_readEnd < 0)
        return;
    for (const int signalNumber : kEndSignals)
        if (!Ignored(signalNumber))
            Install(signalNumber, SIG_DFL);
    ::close(g_writeEnd);
    g_writeEnd = -1;
    ::close(m_readEnd);
}

void EndSignals::Drain() {
    char bytes[64];
    bool any = false;
    while (::read(m_readEnd, bytes, sizeof bytes) > 0)
        any = true;
    if (any)
        emit received();
}

void IgnoreFileSizeSignal() {
    Install(SIGXFSZ, DoNothing);
}

} // namespace korv
