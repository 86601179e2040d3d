#include "NamedFile.h"

#include "FreeName.h"
#include "LiveConnections.h"

#include <QScopeGuard>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {

namespace {

QString RefusalText(const QString& path, const db::EngineFile& held) {
    if (held.ending.isEmpty())
        return QStringLiteral("The inventory file '%1' cannot be imported into itself").arg(path);
    return QStringLiteral("The file '%1' is the %2 of the open inventory file '%3' and cannot be "
                          "imported")
        .arg(path, EngineFileKind(held.ending), held.path);
}

} // namespace

int OpenNamedFile(const QString& path, QString* refusal) {
    // A handle that only locates the file opens nothing of it, and its close drops no lock.
    const int located = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (located < 0)
        return -1;
    const auto closeLocated = qScopeGuard([located] {
        const int error = errno;
        ::close(located);
        errno = error;
    });
    struct stat status {};
    if (::fstat(located, &status) != 0)
        return -1;
    if (const auto held = db::EngineFileOf(status.st_dev, status.st_ino)) {
        if (refusal)
            *refusal = RefusalText(path, *held);
        errno = EBUSY;
        return -1;
    }
    // The file located, not the name again, which may meanwhile name another. A pipe is not
    // waited on: the caller reads it as the empty file it is.
    const QByteArray reopened = "/proc/self/fd/" + QByteArray::number(located);
    const int fd = ::open(reopened.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool OpenNamedFile(QFile& file, const QString& path, QString& reason) {
    reason.clear();
    const int fd = OpenNamedFile(path, &reason);
    if (fd < 0) {
        if (reason.isEmpty())
            reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reason = file.errorString();
        return false;
    }
    return true;
}

QString EngineFileRefusal(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QString();
    const auto held = db::EngineFileOf(status.st_dev, status.st_ino);
    return held ? RefusalText(path, *held) : QString();
}

} // namespace korv
