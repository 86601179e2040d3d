#include "SafeFile.h"

#include "AppSettings.h"
#include "FreeName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {

namespace {

const QString kWorkPrefix = QStringLiteral(".korv-work-");

// The folders this user's jobs made work files in, one a line, in the per-user data folder.
// Each program reads and rewrites it under its lock, one at a time.
class WorkFolderList {
public:
    WorkFolderList() {
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' +
            kMainProgramName;
        QDir().mkpath(folder);
        m_file.setFileName(folder + QStringLiteral("/work-folders"));
        if (m_file.open(QIODevice::ReadWrite))
            ::flock(m_file.handle(), LOCK_EX);
    }
    ~WorkFolderList() {
        if (m_file.isOpen())
            ::flock(m_file.handle(), LOCK_UN);
    }
    WorkFolderList(const WorkFolderList&) = delete;
    WorkFolderList& operator=(const WorkFolderList&) = delete;

    QStringList Folders() {
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    void Keep(const QStringList& folders) {
        m_file.resize(0);
        m_file.seek(0);
        for (const QString& folder : folders)
            m_file.write(folder.toUtf8() + '\n');
        m_file.flush();
    }

private:
    QFile m_file;
};

void RememberWorkFolder(const QString& folder) {
    WorkFolderList list;
    const QStringList folders = list.Folders();
    if (!folders.contains(folder))
        list.Keep(folders + QStringList{folder});
}

} // namespace

bool PublishWithoutOverwrite(const QString& temporary, const QString& target) {
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Some file systems refuse the no-replace flag; a hard link is just as exclusive.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

QString WorkFileName(const QString& target, const QString& kind) {
    const QFileInfo info(target);
    RememberWorkFolder(info.absolutePath());
    return info.absolutePath() + u'/' + kWorkPrefix + kind + u'-' +
           QString::number(QRandomGenerator::global()->generate(), 36) + u'-' + info.fileName();
}

// flock, unlike the record locks the database engine takes, is not dropped when another
// handle of the same file is closed.
WorkFileInUse::WorkFileInUse(const QString& path)
    : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    Mark();
}

// A handle of its own shares the file's open state, and with it the mark.
WorkFileInUse::WorkFileInUse(int handle)
    : m_fd(handle < 0 ? -1 : ::fcntl(handle, F_DUPFD_CLOEXEC, 0)) {
    Mark();
}

void WorkFileInUse::Mark() {
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_SH);
}

WorkFileInUse::~WorkFileInUse() {
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
}

WorkFileInUse::WorkFileInUse(WorkFileInUse&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

WorkFileInUse& WorkFileInUse::operator=(WorkFileInUse&& other) noexcept {
    if (this != &other) {
        WorkFileInUse dropped(std::move(*this));
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

namespace {

// The files the engine keeps beside a file of a name: a change's journal, a WAL-mode file's
// log and its index, and the super-journal of a change to several files.
const QRegularExpression& EngineSuffix() {
    static const QRegularExpression suffix([] {
        QStringList endings;
        for (const char* ending : kEngineFileEndings)
            endings << QString::fromLatin1(ending);
        endings << QString::fromLatin1(kSuperJournalMark) + QStringLiteral("[0-9A-F]{8}");
        return u'(' + endings.join(u'|') + QStringLiteral(")$");
    }());
    return suffix;
}

// The names WorkFileName makes (a temporary file's own characters may follow them), and the
// engine's files beside them.
bool IsWorkFileName(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\.korv-work-(new|copy)-[0-9a-z]{1,7}-."));
    return pattern.match(name).hasMatch();
}

// The file at path as lstat finds it, when it is a regular file, not a link.
std::optional<struct stat> RegularFile(const QByteArray& path) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the file at path if it is still the regular file found as status.
void RemoveIfStill(const QByteArray& path, const struct stat& status) {
    if (const auto now = RegularFile(path); now && SameFile(*now, status))
        ::unlink(path.constData());
}

// Removes the regular file at path, with the engine's files beside it, unless a job holds it.
// Opening it never waits (no link is followed, and what lstat found is what is opened), and
// neither does its lock.
void RemoveUnlessHeld(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const auto status = RegularFile(name);
    if (!status)
        return;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && SameFile(opened, *status) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        for (const char* beside : kEngineFileEndings) {
            const QByteArray engineFile = name + beside;
            if (const auto found = RegularFile(engineFile))
                RemoveIfStill(engineFile, *found);
        }
        RemoveIfStill(name, *status);
    }
    ::close(fd);
}

// The work files of a folder, with the engine's files beside them.
QStringList WorkFileNamesIn(const QString& folder) {
    QStringList names =
        QDir(folder).entryList({kWorkPrefix + u'*'}, QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot);
    names.removeIf([](const QString& name) { return !IsWorkFileName(name); });
    return names;
}

bool HasWorkFiles(const QString& folder) {
    return !WorkFileNamesIn(folder).isEmpty();
}

} // namespace

void RemoveAbandonedWorkFiles(const QString& folder) {
    const QStringList names = WorkFileNamesIn(folder);
    for (const QString& name : names) {
        // The engine's file beside a work file goes with it, when that goes; one whose work
        // file is gone goes by itself.
        const QString of = QString(name).remove(EngineSuffix());
        if (of != name && names.contains(of))
            continue;
        RemoveUnlessHeld(folder + u'/' + name);
    }
}

void RemoveAbandonedWorkFiles() {
    WorkFolderList list;
    QStringList kept;
    for (const QString& folder : list.Folders()) {
        RemoveAbandonedWorkFiles(folder);
        if (HasWorkFiles(folder))
            kept << folder;
    }
    list.Keep(kept);
}

bool OpenNewFileBeside(QFile& file, const QString& target) {
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.setFileName(info.absolutePath() +
                         QStringLiteral("/.%1.%2.part")
                             .arg(info.fileName())
                             .arg(QRandomGenerator::global()->generate(), 0, 36));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        const int error = errno;
        if (!file.exists()) {
            errno = error;
            return false;
        }
    }
    return false;
}

int WriteAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        data += written;
        size -= written;
    }
    return 0;
}

} // namespace korv
