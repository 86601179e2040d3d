#include "InventoryOpening.h"

#include "EngineFiles.h"
#include "FreeName.h"
#include "LiveConnections.h"
#include "NamedFile.h"
#include "SourceLocks.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// The bytes of a file the engine's programs lock, from the one a writer takes before it writes
// to the end of the range each reader holds a byte of.
constexpr off_t kEngineLocksFirst = kPendingByte;
constexpr off_t kEngineLocksEnd = kSharedFirst + kSharedSize;

// The process that holds a lock in the engine's range of the file at path, as the system names
// it (0 where it names none: a lock of a handle, or of another computer's program); none when no
// program holds one. The lock is only looked at, through a handle of no lock of this program's
// own.
std::optional<pid_t> EngineLockHolder(const QString& path) {
    const int fd = korv::OpenNamedFile(path);
    if (fd < 0)
        return std::nullopt;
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
    if (!locked)
        return std::nullopt;
    return std::max<pid_t>(probe.l_pid, 0);
}

// Whether the process has the file open in WAL mode, as its table of open files shows: a handle
// of the file, and beside that handle's name a log or index it holds open too. None when the
// table cannot be looked at (another user's process, or one that ended). Nothing is opened.
std::optional<bool> HoldsInWalMode(const char* pid, const struct stat& file) {
    const std::string handles = std::string("/proc/") + pid + "/fd";
    DIR* folder = ::opendir(handles.c_str());
    if (!folder)
        return std::nullopt;
    std::map<std::string, std::string> named; // the handle's number: the name of its file
    while (const dirent* entry = ::readdir(folder)) {
        char name[PATH_MAX];
        const ssize_t size = ::readlinkat(::dirfd(folder), entry->d_name, name, sizeof name);
        if (size > 0 && size_t(size) < sizeof name)
            named.emplace(entry->d_name, std::string(name, size_t(size)));
    }
    ::closedir(folder);
    std::set<std::string> names;
    for (const auto& [handle, name] : named)
        names.insert(name);
    for (const auto& [handle, name] : named) {
        if (!names.count(name + "-wal") && !names.count(name + "-shm"))
            continue;
        // The handle followed to its file, which is not opened.
        struct stat opened {};
        if (::stat((handles + '/' + handle).c_str(), &opened) == 0 &&
            opened.st_dev == file.st_dev && opened.st_ino == file.st_ino)
            return true;
    }
    return false;
}

// Whether another program holds the file at path in WAL mode under another of its names (a hard
// link), beside which it keeps its log: with nothing of the engine's beside the file's real
// path (links resolved), a lock in the engine's range is that program's or a reader's, as both
// take the same one. The process table tells them apart; a holder it does not show (another
// user's) may be such a program only where the file has another name.
bool HeldInWalModeUnderAnotherName(const QString& path) {
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty() || HasEngineFilesBeside(real))
        return false;
    const auto holder = EngineLockHolder(real);
    struct stat file {};
    if (!holder || ::stat(QFile::encodeName(real).constData(), &file) != 0)
        return false;
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return file.st_nlink > 1;
    bool holderSeen = false;
    bool inWalMode = false;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(processes)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || pid == self)
            continue;
        const auto holds = HoldsInWalMode(entry->d_name, file);
        if (holds && *holds) {
            inWalMode = true;
            break;
        }
        holderSeen = holderSeen || (holds && pid == *holder);
    }
    ::closedir(processes);
    // A program that took it up by this name meanwhile keeps its log beside it.
    if (inWalMode)
        return !HasEngineFilesBeside(real);
    return !holderSeen && file.st_nlink > 1;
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
    if (HeldInWalModeUnderAnotherName(path))
        return OpeningBar{OpeningBar::Kind::OpenUnderAnotherName, OpenUnderAnotherNameText(path)};
    return std::nullopt;
}

} // namespace db
