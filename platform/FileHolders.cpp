#include "FileHolders.h"

#include "NamedFile.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <csignal>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {

namespace {

bool SameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The handles this process has open on the file.
std::vector<int> OwnHandlesOf(const struct stat& file) {
    std::vector<int> handles;
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder)
        return handles;
    const int listing = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        bool isNumber = false;
        const int fd = QByteArray(entry->d_name).toInt(&isNumber);
        struct stat opened {};
        if (isNumber && fd != listing && ::fstat(fd, &opened) == 0 && SameFile(opened, file))
            handles.push_back(fd);
    }
    ::closedir(folder);
    return handles;
}

// A thread of the system's own, which opens no user's files.
bool IsKernelThread(const QByteArray& pid) {
    constexpr qulonglong kKernelThreadFlag = 0x00200000;
    QFile status(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = status.readAll();
    // The fields after the program's name, which may hold spaces and brackets itself: the
    // state, then the parent, group, session, terminal, its group, and the flags.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 1).simplified().split(' ');
    return fields.size() > 6 && (fields.at(6).toULongLong() & kKernelThreadFlag) != 0;
}

enum class Seen { Holds, HoldsNot, Unseen };

// What the process table shows of the process's open files; stat follows each handle to the
// file it is open on without opening anything.
Seen LookAt(const QByteArray& pid, const struct stat& file) {
    const QByteArray handles = "/proc/" + pid + "/fd";
    DIR* folder = ::opendir(handles.constData());
    if (!folder)
        return errno == ENOENT || IsKernelThread(pid) ? Seen::HoldsNot : Seen::Unseen;
    Seen seen = Seen::HoldsNot;
    while (const dirent* entry = ::readdir(folder)) {
        struct stat opened {};
        if (::stat((handles + '/' + entry->d_name).constData(), &opened) == 0 &&
            SameFile(opened, file)) {
            seen = Seen::Holds;
            break;
        }
    }
    ::closedir(folder);
    return seen;
}

Holding LookAtEveryProcess(const struct stat& file) {
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return Holding::Unknown;
    const QByteArray self = QByteArray::number(::getpid());
    bool unseen = false;
    bool held = false;
    while (const dirent* entry = ::readdir(processes)) {
        const QByteArray pid(entry->d_name);
        bool isNumber = false;
        pid.toLongLong(&isNumber);
        if (!isNumber || pid == self)
            continue;
        const Seen seen = LookAt(pid, file);
        held = held || seen == Seen::Holds;
        unseen = unseen || seen == Seen::Unseen;
        if (held)
            break;
    }
    ::closedir(processes);
    return held ? Holding::Held : unseen ? Holding::Unknown : Holding::None;
}

// The system's default for SIGIO ends the process.
void IgnoreOpenRequests() {
    struct sigaction current {};
    if (::sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        ::signal(SIGIO, SIG_IGN);
}

} // namespace

std::unique_ptr<SoleHold> SoleHold::Take(const QString& path, Holding& why) {
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0) {
        why = Holding::None;
        return nullptr;
    }
    const std::vector<int> own = OwnHandlesOf(file);
    // The system holds a file only for a handle that is the one open on it.
    if (own.size() > 1) {
        why = LookAtEveryProcess(file);
        return nullptr;
    }
    const bool ownHandle = own.empty();
    const int fd = ownHandle ? OpenNamedFile(path) : own.front();
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !SameFile(opened, file)) {
        if (ownHandle && fd >= 0)
            ::close(fd);
        why = LookAtEveryProcess(file);
        return nullptr;
    }
    IgnoreOpenRequests();
    // A lease is had only while no other handle of the file is open, by any process.
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0)
        return std::unique_ptr<SoleHold>(new SoleHold(fd, ownHandle));
    const int error = errno;
    if (ownHandle)
        ::close(fd);
    // Refused for another reason (not the owner, a disk that keeps no leases): each process is
    // looked at.
    why = error == EAGAIN ? Holding::Held : LookAtEveryProcess(file);
    return nullptr;
}

SoleHold::~SoleHold() {
    ::fcntl(m_fd, F_SETLEASE, F_UNLCK);
    if (m_ownHandle)
        ::close(m_fd);
}

bool SoleHold::Unasked() const {
    return ::fcntl(m_fd, F_GETLEASE) == F_WRLCK;
}

Holding OtherHolders(const QString& path) {
    Holding why = Holding::None;
    return SoleHold::Take(path, why) ? Holding::None : why;
}

} // namespace korv
