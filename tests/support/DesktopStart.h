#pragma once

#include <QProcess>
#include <csignal>
#include <sys/resource.h>

// The process starts one of the programs as a desktop session does: every signal at the
// system's default, whatever this test set, and no file of it growing past fileSizeLimit bytes
// (ulimit -f).
inline void StartAsADesktopDoes(QProcess& process, rlim_t fileSizeLimit = RLIM_INFINITY) {
    process.setChildProcessModifier([fileSizeLimit] {
        for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGXFSZ})
            std::signal(signalNumber, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = fileSizeLimit;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}
