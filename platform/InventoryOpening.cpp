#include "InventoryOpening.h"

#include "FreeName.h"
#include "LiveConnections.h"
#include "NamedFile.h"
#include "SourceLocks.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// The bytes of a file the engine's programs lock, from the one a writer takes before it writes
// to the end of the range each reader holds a byte of.
constexpr off_t kEngineLocksFirst = kPendingByte;
constexpr off_t kEngineLocksEnd = kSharedFirst + kSharedSize;

bool Exists(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Whether a program holds a lock on the file at path while nothing of the engine's stands
// beside its real path, where the engine keeps them (links resolved): a program that has it open
// there in WAL mode keeps its log and index beside it, and one writing it in rollback mode its
// journal. The lock is only looked at, through a handle of no lock of this program's own.
bool LockedWithNothingBeside(const QString& path) {
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        return false;
    for (const char* ending : korv::kEngineFileEndings)
        if (Exists(real + QLatin1String(ending)))
            return false;
    const int fd = korv::OpenNamedFile(real);
    if (fd < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kEngineLocksFirst;
    probe.l_len = kEngineLocksEnd - kEngineLocksFirst;
    // A lock of the whole file is none of the engine's: a network disk keeps a work file's
    // in-use mark (korv::WorkFileInUse) as one.
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK &&
                        probe.l_len > 0 && probe.l_start >= kEngineLocksFirst;
    ::close(fd);
    return locked;
}

QString EngineFileText(const QString& path, const EngineFile& held) {
    return QStringLiteral("The file '%1' is the %2 of the open inventory file '%3' and cannot be "
                          "opened as an inventory")
        .arg(path, korv::EngineFileKind(held.ending), held.path);
}

QString OpenUnderAnotherNameText(const QString& path) {
    return QStringLiteral("The inventory file '%1' is open in another program under another of "
                          "its names, beside which it keeps its latest changes, so it cannot be "
                          "opened by this name. Close it there, or open it by the name that "
                          "program uses, and try again")
        .arg(path);
}

} // namespace

std::optional<OpeningBar> OpeningBarOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    if (const auto held = EngineFileOf(status.st_dev, status.st_ino)) {
        // This program's own locks on its own inventory would pass for another program's.
        if (held->ending.isEmpty())
            return std::nullopt;
        return OpeningBar{OpeningBar::Kind::EngineFile, EngineFileText(path, *held)};
    }
    if (LockedWithNothingBeside(path))
        return OpeningBar{OpeningBar::Kind::OpenUnderAnotherName, OpenUnderAnotherNameText(path)};
    return std::nullopt;
}

} // namespace db
