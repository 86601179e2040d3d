#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// Other programs that take and drop byte-range locks on files of their own all the time, as a
// busy desktop's do, until this goes: each holds some and takes and drops a run of more, so that
// the system's list of locks (/proc/locks) holds programs x (held to held + run) lines (4 x 45 to
// 4 x 65: some 10 to 14 KB) and is never still.
class LockChurn {
public:
    explicit LockChurn(int programs = 4, int held = 45, int run = 20) {
        for (int n = 0; n < programs; ++n) {
            const std::string path =
                QFile::encodeName(m_folder.filePath(QString("churn-%1").arg(n))).toStdString();
            const pid_t child = ::fork();
            if (child == 0)
                Churn(path.c_str(), held, run);
            if (child > 0)
                m_children.push_back(child);
        }
    }
    ~LockChurn() {
        for (const pid_t child : m_children)
            ::kill(child, SIGKILL);
        for (const pid_t child : m_children)
            ::waitpid(child, nullptr, 0);
    }
    LockChurn(const LockChurn&) = delete;
    LockChurn& operator=(const LockChurn&) = delete;

    bool Running() const { return !m_children.empty(); }

private:
    static void Lock(int fd, short type, off_t byte) {
        struct flock lock {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        lock.l_start = byte;
        lock.l_len = 1;
        ::fcntl(fd, F_SETLK, &lock);
    }

    // A child of a test that may run threads: system calls only, and none of the test's handles.
    // Locks on every other byte, so that none merge.
    [[noreturn]] static void Churn(const char* path, int held, int run) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close_range(3, ~0U, 0);
        const int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            ::_exit(1);
        for (int i = 0; i < held; ++i)
            Lock(fd, F_WRLCK, 2 * (run + i));
        const struct timespec pause { 0, 50000 };
        for (;;) {
            for (const short type : {F_WRLCK, F_UNLCK}) {
                for (int i = 0; i < run; ++i)
                    Lock(fd, type, 2 * i);
                ::nanosleep(&pause, nullptr);
            }
        }
    }

    QTemporaryDir m_folder;
    std::vector<pid_t> m_children;
};
