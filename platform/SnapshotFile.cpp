/*
 * Makes the owner-only file a snapshot is copied into, named by the process id and a base-36
 * random number, and sweeps the leftovers of ended processes. The constructor tries a new name
 * only while the name is taken. Unlink drops the name at most once, and the destructor unlinks a
 * name still held before it closes the handle.
 */
#include "SnapshotFile.h"

#include "ProcessAlive.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace db {

namespace {

const QString kPrefix = QStringLiteral("snapshot-");
// The engine's name for a sort's file, which it removes the instant the file is made.
const QString kSortPrefix = QStringLiteral("etilqs_");

// A file of the earlier kind, or a sort's, was named for a second at most.
bool IsStale(const QString& folder, const QString& name) {
    static const QRegularExpression withPid(QStringLiteral("^snapshot-(\\d+)-"));
    // A name carrying a pid is stale only once that process has ended. Any other match, of the
    // earlier kind or a sort's file, is stale after more than 60 seconds since its last change.
    if (const auto m = withPid.match(name); m.hasMatch())
        return !korv::ProcessAlive(m.captured(1).toLongLong());
    const QFileInfo info(folder + u'/' + name);
    return info.lastModified().secsTo(QDateTime::currentDateTime()) > 60;
}

} // namespace

SnapshotFile::SnapshotFile(const QString& folder) {
    const QString stem =
        folder + u'/' + kPrefix + QString::number(QCoreApplication::applicationPid()) + u'-';
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_path = stem + QString::number(QRandomGenerator::global()->generate(), 36);
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                      0600);
        // After 100 taken names m_failure stays EEXIST; once a file is made it is 0.
        m_failure = m_fd < 0 ? errno : 0;
        if (m_fd < 0 && m_failure != EEXIST)
            return;
    }
    m_named = m_fd >= 0;
}

SnapshotFile::~SnapshotFile() {
    Unlink();
    if (m_fd >= 0)
        ::close(m_fd);
}

void SnapshotFile::Unlink() {
    if (m_named)
        ::unlink(QFile::encodeName(m_path).constData());
    m_named = false;
}

void SnapshotFile::RemoveLeftovers(const QString& folder) {
    QDir dir(folder);
    const QStringList names =
        dir.entryList({kPrefix + u'*', kSortPrefix + u'*'}, QDir::Files | QDir::System);
    for (const QString& name : names)
        if (IsStale(folder, name))
            dir.remove(name);
}

} // namespace db
