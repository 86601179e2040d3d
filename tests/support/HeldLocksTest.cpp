// The count of the locks this process holds on a file, which the tests of files held by the
// engine compare before and after a refusal, read while other programs take and drop locks.
#include "HeldLocks.h"
#include "LockChurn.h"
#include "Processors.h"
#include "TestFolder.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool LockBytes(int fd, short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(fd, F_SETLK, &lock) == 0;
}

// Another program's lock on bytes of the file, held until it goes.
class OtherProgramsLock {
public:
    OtherProgramsLock(const QString& path, off_t byte) {
        const QByteArray name = QFile::encodeName(path);
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int fd = ::open(name.constData(), O_RDWR);
            const char held = fd >= 0 && LockBytes(fd, F_WRLCK, byte, 1) ? 'y' : 'n';
            if (::write(ready[1], &held, 1) == 1)
                ::pause();
            ::_exit(0);
        }
        char held = 'n';
        if (m_child > 0 && ::read(ready[0], &held, 1) == 1)
            holds = held == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~OtherProgramsLock() {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
    }
    bool holds = false;

private:
    pid_t m_child = -1;
};

// Every reading gives the same count: this process's locks on the file, through each of its
// handles, and no other program's, neither missed nor counted twice while the system's list of
// locks shifts under other programs' churn.
TEST(HeldLocks, EveryReadingCountsThisProcesssLocksOnceBesideOtherProgramsLocks) {
    const QString path = TestFolder() + "/held";
    QFile made(path);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    const QByteArray name = QFile::encodeName(path);
    const int one = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    const int other = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    const int same = ::dup(one);
    ASSERT_GE(one, 0);
    ASSERT_GE(other, 0);
    // Listed after all the locks the other programs take and drop.
    bool locked = false;
    std::thread([&] {
        OnTheLastProcessor();
        locked = LockBytes(one, F_RDLCK, 0, 1) && LockBytes(one, F_WRLCK, 2, 1) &&
                 LockBytes(other, F_RDLCK, 10, 10);
    }).join();
    ASSERT_TRUE(locked);
    const OtherProgramsLock others(path, 100);
    ASSERT_TRUE(others.holds);
    const LockChurn churn;
    ASSERT_TRUE(churn.Running());

    constexpr int kHeld = 3;
    int miscounted = 0;
    int lastWrong = kHeld;
    for (int reading = 0; reading < 2000; ++reading)
        if (const int count = LocksHeldOn(path); count != kHeld) {
            ++miscounted;
            lastWrong = count;
        }
    EXPECT_EQ(miscounted, 0) << "of 2000 readings; one counted " << lastWrong;
    ::close(same);
    ::close(other);
    ::close(one);
}

} // namespace
