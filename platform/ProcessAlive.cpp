/*
 * Signal 0 only probes; every failure except no-such-process counts as alive.
 */
#include "ProcessAlive.h"

#include <cerrno>
#include <csignal>

namespace korv {

bool ProcessAlive(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

} // namespace korv
