#include "SourceLocks.h"

#include "AppSettings.h"
#include "DbError.h"
#include "LineListFile.h"
#include "LiveConnections.h"
#include "NamedFile.h"
#include "SafeFile.h"
#include "SameFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace db {

using korv::SameFile;

namespace {

// The byte of a log's index that every program mapping the index holds a read lock on while it
// maps it (the engine's dead-man switch), and which the first one to map it takes whole.
constexpr off_t kIndexInUseByte = 128;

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

// Whether any program (this one among them) holds a record lock on the file at path, asked of
// the system through a handle of a thread with a table of handles of its own: this program's
// record locks, the engine's among them, are the table's it took them by, so closing that
// handle drops none, even of a file the engine holds. A file that cannot be looked at counts as
// locked; none at path is no program's. Plain system calls: the start's sweep asks on a thread
// that may outlive the rest of the program.
bool AnyLockOn(const QByteArray& path) {
    bool locked = true;
    const auto ask = [&] {
        // A new empty table: no handle of the program's is copied, so none is closed either.
        if (::close_range(0, ~0U, CLOSE_RANGE_UNSHARE) != 0)
            return;
        const int located = ::open(path.constData(), O_PATH | O_CLOEXEC);
        if (located < 0) {
            locked = errno != ENOENT;
            return;
        }
        struct stat found {};
        // The file located, not the name again; a device or a pipe is never opened.
        if (::fstat(located, &found) == 0 && S_ISREG(found.st_mode)) {
            const std::string reopened = "/proc/thread-self/fd/" + std::to_string(located);
            const int fd = ::open(reopened.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                locked = OthersLock(fd, 0, 0);
                ::close(fd);
            }
        }
        ::close(located);
    };
    try {
        std::thread(ask).join();
    } catch (const std::system_error&) {
        // no thread to ask on: taken as locked
    }
    return locked;
}

// Unlinks path when it still names the regular file found as made.
void UnlinkIfStill(const QByteArray& path, const struct stat& made) {
    struct stat now {};
    if (::lstat(path.constData(), &now) == 0 && S_ISREG(now.st_mode) && SameFile(now, made))
        ::unlink(path.constData());
}

// Remembered before it is made, so that one a kill leaves at once is known too. False when it
// was remembered already.
bool RememberIndex(const QByteArray& path) {
    const korv::LineListFile list(MadeIndexListPath());
    std::vector<std::string> lines = list.Lines();
    if (std::find(lines.begin(), lines.end(), path.toStdString()) != lines.end())
        return false;
    lines.push_back(path.toStdString());
    list.Keep(lines);
    return true;
}

void ForgetIndexLine(const std::string& listPath, const std::string& line) {
    const korv::LineListFile list(listPath);
    std::vector<std::string> lines = list.Lines();
    const auto gone = std::remove(lines.begin(), lines.end(), line);
    if (gone != lines.end()) {
        lines.erase(gone, lines.end());
        list.Keep(lines);
    }
}

} // namespace

std::string MadeIndexListPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           u'/' + korv::kMainProgramName;
    QDir().mkpath(folder);
    return QFile::encodeName(folder + QStringLiteral("/made-indexes")).toStdString();
}

HandHeldSharedLock::HandHeldSharedLock(const QString& path, const LockWait& wait) {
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
        if (!wait(tries)) {
            ::close(m_fd);
            m_fd = -1;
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

MadeIndex::MadeIndex(const QString& path)
    : m_path(QFile::encodeName(path + QStringLiteral("-shm"))),
      m_filePath(QFile::encodeName(path)) {
    struct stat file {};
    if (::stat(m_filePath.constData(), &file) != 0) {
        m_failure = errno;
        return;
    }
    const bool remembered = RememberIndex(m_path);
    // The rights the engine gives the files beside a file: the file's own.
    m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  (file.st_mode & 0666) | S_IRUSR | S_IWUSR);
    if (m_fd < 0) {
        m_failure = errno;
        if (remembered)
            ForgetIndexLine(MadeIndexListPath(), m_path.toStdString());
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
    if (!m_removed && (m_barred || Bar()) && !AnyLockOn(m_filePath))
        Remove();
    // Another program that read the file after this one let it go (FoundIndex).
    struct stat now {};
    if (!m_removed && (::lstat(m_path.constData(), &now) != 0 || !SameFile(now, m_made)))
        m_removed = true;
    if (m_removed)
        ForgetIndexLine(MadeIndexListPath(), m_path.toStdString());
    ::close(m_fd);
}

bool MadeIndex::Bar() {
    m_barred = m_fd >= 0 && LockBytes(m_fd, F_WRLCK, kIndexInUseByte, 1);
    return m_barred;
}

std::optional<struct stat> MadeIndex::Removable() {
    struct stat now {};
    if (m_fd < 0 || m_removed || !(m_barred || Bar()) || ::lstat(m_path.constData(), &now) != 0 ||
        !SameFile(now, m_made))
        return std::nullopt;
    return now;
}

void MadeIndex::Remove() {
    if (Removable()) {
        ::unlink(m_path.constData());
        m_removed = true;
    }
}

std::unique_ptr<BarredSource> BarredSource::Take(const QString& path, const LockWait& wait) {
    auto lock = std::make_unique<HandHeldSharedLock>(path, wait);
    if (lock->OthersHold())
        return nullptr;
    auto index = std::make_unique<MadeIndex>(path);
    // Another program made one just now: it is opening the file.
    if (!index->Made() && index->Failure() == EEXIST)
        return nullptr;
    const bool unbarred = index->Failure() == EACCES || index->Failure() == EPERM;
    if (!index->Made())
        index.reset();
    else
        index->Bar();
    return std::unique_ptr<BarredSource>(
        new BarredSource(std::move(lock), std::move(index), path, unbarred));
}

BarredSource::BarredSource(std::unique_ptr<HandHeldSharedLock> lock,
                           std::unique_ptr<MadeIndex> index, const QString& path, bool unbarred)
    : m_lock(std::move(lock)), m_index(std::move(index)), m_path(path), m_unbarred(unbarred) {}

BarredSource::~BarredSource() {
    if (m_index && !m_lock->OthersHold()) {
        // A program that found the index barred made its log first, and could write nothing
        // to it.
        const QByteArray log = QFile::encodeName(m_path + QStringLiteral("-wal"));
        struct stat found {};
        if (::lstat(log.constData(), &found) == 0 && S_ISREG(found.st_mode) && found.st_size == 0)
            RemoveUnlessOpened(log, found);
        const QByteArray indexName = QFile::encodeName(m_path + QStringLiteral("-shm"));
        if (const auto index = m_index->Removable()) {
            RemoveUnlessOpened(indexName, *index);
            struct stat left {};
            if (::lstat(indexName.constData(), &left) != 0 || !SameFile(left, *index))
                m_index->Removed();
        }
    }
    // The lock goes first, so that an index kept is judged without it.
    m_lock.reset();
    m_index.reset();
}

void BarredSource::RemoveUnlessOpened(const QByteArray& name, const struct stat& status) const {
    const QByteArray aside =
        QFile::encodeName(korv::WorkFileName(QFile::decodeName(name), QStringLiteral("new")));
    struct stat now {};
    if (::lstat(name.constData(), &now) != 0 || !SameFile(now, status) ||
        ::renameat2(AT_FDCWD, name.constData(), AT_FDCWD, aside.constData(), RENAME_NOREPLACE) != 0)
        return;
    // A program that opened the source before its files were moved aside may hold them open.
    if (m_lock->OthersHold() &&
        ::renameat2(AT_FDCWD, aside.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
        return;
    ::unlink(aside.constData());
}

namespace {

enum class IndexFate { Gone, Removed, Kept };

// An index of the name a program makes: removed when it is still empty (no program ever mapped
// it), no program maps it now and none has its file open; gone already, or taken up by a
// program (no longer empty), or kept.
IndexFate LetIndexGo(const std::string& path) {
    constexpr std::string_view kEnding = "-shm";
    struct stat found {};
    if (path.size() <= kEnding.size() ||
        std::string_view(path).substr(path.size() - kEnding.size()) != kEnding ||
        ::lstat(path.c_str(), &found) != 0 || !S_ISREG(found.st_mode) || found.st_size > 0)
        return IndexFate::Gone;
    // Closing a handle of an index this program's engine maps would drop the engine's locks: no
    // connection of this program takes it up while the handle is open.
    const KeptFromTheEngine kept(found.st_dev, found.st_ino);
    if (!kept)
        return IndexFate::Kept;
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return IndexFate::Kept;
    IndexFate fate = IndexFate::Kept;
    struct stat opened {};
    struct stat file {};
    const QByteArray filePath =
        QByteArray::fromStdString(path.substr(0, path.size() - kEnding.size()));
    if (::fstat(fd, &opened) == 0 && SameFile(opened, found) &&
        LockBytes(fd, F_WRLCK, kIndexInUseByte, 1) && ::stat(filePath.constData(), &file) == 0 &&
        !AnyLockOn(filePath)) {
        UnlinkIfStill(QByteArray::fromStdString(path), found);
        fate = IndexFate::Removed;
    }
    ::close(fd);
    return fate;
}

// One remembered index: forgotten once it is gone or a program took it up, and kept for a later
// start while a program uses it.
void SweepIndex(const std::string& listPath, const std::string& path) {
    if (LetIndexGo(path) != IndexFate::Kept)
        ForgetIndexLine(listPath, path);
}

} // namespace

FoundIndex::FoundIndex(const QString& path)
    : m_path(QFile::encodeName(path + QStringLiteral("-shm")).toStdString()) {}

FoundIndex::~FoundIndex() {
    LetIndexGo(m_path);
}

void RemoveAbandonedIndexes(const std::string& listPath) {
    std::vector<std::string> lines;
    {
        const korv::LineListFile list(listPath);
        lines = list.Lines();
    }
    for (const std::string& line : lines)
        SweepIndex(listPath, line);
}

} // namespace db
