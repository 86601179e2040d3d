#include "SafeFile.h"

#include "AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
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

bool HasWorkFiles(const QString& folder) {
    return !QDir(folder)
                .entryList({kWorkPrefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System)
                .isEmpty();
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
    : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)), m_own(true) {
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_SH);
}

WorkFileInUse::WorkFileInUse(int handle) : m_fd(handle) {
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_SH);
}

WorkFileInUse::~WorkFileInUse() {
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    if (m_own)
        ::close(m_fd);
}

void RemoveAbandonedWorkFiles(const QString& folder) {
    const QStringList names =
        QDir(folder).entryList({kWorkPrefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(folder + u'/' + name);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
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
