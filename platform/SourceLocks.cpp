#include "SourceLocks.h"

#include "DbError.h"
#include "EngineFiles.h"
#include "NamedFile.h"

#include <QFile>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace db {

namespace {

// A lock of the open file description fd on bytes of its file, never waiting: other programs'
// locks meet it as they meet the engine's, and closing another handle of the file drops none.
bool LockBytes(int fd, short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether a program other than the one that holds fd's locks (another program, or this one's
// engine) holds a lock on bytes of fd's file that a write lock would meet.
bool OthersLock(int fd, off_t start, off_t length) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    return ::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
}

// The byte of a log's index that every program mapping the index holds a read lock on while it
// maps it (the engine's dead-man switch), and which the first one to map it takes whole.
constexpr off_t kIndexInUseByte = 128;

// Whether any program (this one among them) holds a record lock on the file, as the system
// lists them: read without a handle of the file, whose close would drop this program's locks.
// Unreadable, the list is taken to say yes.
bool AnyLockOn(const struct stat& file) {
    QFile list(QStringLiteral("/proc/locks"));
    if (!list.open(QIODevice::ReadOnly))
        return true;
    const QByteArray key = QByteArray::number(major(file.st_dev), 16).rightJustified(2, '0') + ':' +
                           QByteArray::number(minor(file.st_dev), 16).rightJustified(2, '0') + ':' +
                           QByteArray::number(qulonglong(file.st_ino)) + ' ';
    return list.readAll().contains(' ' + key);
}

} // namespace

MadeIndex::MadeIndex(const QString& path)
    : m_path(QFile::encodeName(path + QStringLiteral("-shm"))) {
    struct stat& file = m_file;
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return;
    // The rights the engine gives the files beside a file: the file's own.
    m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  (file.st_mode & 0666) | S_IRUSR | S_IWUSR);
    if (m_fd < 0) {
        m_failure = errno;
        return;
    }
    if (::geteuid() == 0 && ::fchown(m_fd, file.st_uid, file.st_gid) != 0) {
        // the administrator's own index serves the administrator alone: still sound
    }
    ::fstat(m_fd, &m_made);
}

MadeIndex::~MadeIndex() {
    if (m_fd < 0)
        return;
    // A program opening the file holds its shared lock before it opens the index, and may
    // hold this one open, not yet locked: the index then stays, as it is its.
    if ((m_barred || Bar()) && !AnyLockOn(m_file)) {
        struct stat now {};
        if (::lstat(m_path.constData(), &now) == 0 && now.st_dev == m_made.st_dev &&
            now.st_ino == m_made.st_ino)
            ::unlink(m_path.constData());
    }
    ::close(m_fd);
}

bool MadeIndex::Bar() {
    m_barred = m_fd >= 0 && LockBytes(m_fd, F_WRLCK, kIndexInUseByte, 1);
    return m_barred;
}

HandHeldSharedLock::HandHeldSharedLock(const QString& path) {
    QString refusal;
    m_fd = korv::OpenNamedFile(path, &refusal);
    if (!refusal.isEmpty())
        throw Error(refusal);
    for (int tries = 0; m_fd >= 0; ++tries) {
        // A writer waiting for the readers to go holds the pending byte: it goes first.
        if (LockBytes(m_fd, F_RDLCK, kPendingByte, 1)) {
            const bool held = LockBytes(m_fd, F_RDLCK, kSharedFirst, kSharedSize);
            LockBytes(m_fd, F_UNLCK, kPendingByte, 1);
            if (held)
                return;
        }
        if (errno != EAGAIN && errno != EACCES)
            return; // no such locks here: the engine's readers take none either
        if (!WaitForLock(nullptr, tries)) {
            ::close(m_fd);
            throw Error(BusyText(Access::Reading));
        }
    }
}

HandHeldSharedLock::~HandHeldSharedLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool HandHeldSharedLock::OthersHold() const {
    return m_fd >= 0 && OthersLock(m_fd, kPendingByte, kSharedFirst + kSharedSize - kPendingByte);
}

} // namespace db
