#include "SafeFile.h"

#include "AppSettings.h"
#include "FreeName.h"
#include "LineListFile.h"
#include "SameFile.h"
#include "SourceLocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <dirent.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {

namespace {

constexpr std::string_view kWorkPrefix = ".korv-work-";

// The folders this user's jobs made work files in, one a line, in the per-user data folder; its
// lock is never held while a folder of it is listed.
std::string WorkFolderListPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           u'/' + kMainProgramName;
    QDir().mkpath(folder);
    return QFile::encodeName(folder + QStringLiteral("/work-folders")).toStdString();
}

void RememberWorkFolder(const QString& folder) {
    const LineListFile list(WorkFolderListPath());
    std::vector<std::string> folders = list.Lines();
    const std::string name = QFile::encodeName(folder).toStdString();
    if (std::find(folders.begin(), folders.end(), name) == folders.end()) {
        folders.push_back(name);
        list.Keep(folders);
    }
}

void ForgetWorkFolder(const std::string& listPath, const std::string& folder) {
    const LineListFile list(listPath);
    std::vector<std::string> folders = list.Lines();
    const auto gone = std::remove(folders.begin(), folders.end(), folder);
    if (gone != folders.end()) {
        folders.erase(gone, folders.end());
        list.Keep(folders);
    }
}

// Whether an errno says the file system lacks the call, not that this name or folder refuses it.
bool NotSupportedHere(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

// Where neither a no-replace rename nor a hard link is had (exFAT, FAT): the target's name is
// taken first by a new empty file, which only this call can have made, and the finished file
// then replaces that one alone.
bool PublishOverOwnReservation(const QByteArray& from, const QByteArray& to) {
    const int reserved = ::open(
        to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (reserved < 0)
        return false;
    struct stat ours {};
    struct stat there {};
    const bool stillOurs = ::fstat(reserved, &ours) == 0 && ::lstat(to.constData(), &there) == 0 &&
                           ours.st_dev == there.st_dev && ours.st_ino == there.st_ino;
    ::close(reserved);
    if (stillOurs && ::rename(from.constData(), to.constData()) == 0)
        return true;
    const int error = stillOurs ? errno : EEXIST;
    if (stillOurs)
        ::unlink(to.constData());
    errno = error;
    return false;
}

} // namespace

bool PublishWithoutOverwrite(const QString& temporary, const QString& target) {
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Some file systems refuse the no-replace flag; a hard link is just as exclusive.
    if (!NotSupportedHere(errno))
        return false;
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    if (!NotSupportedHere(errno))
        return false;
    return PublishOverOwnReservation(from, to);
}

QString WorkFileName(const QString& target, const QString& kind) {
    const QFileInfo info(target);
    RememberWorkFolder(info.absolutePath());
    return info.absolutePath() + u'/' + QLatin1String(kWorkPrefix.data(), kWorkPrefix.size()) +
           kind + u'-' + QString::number(QRandomGenerator::global()->generate(), 36) + u'-' +
           info.fileName();
}

// A handle of its own shares the file's open state, and with it the mark. flock, unlike the
// record locks the database engine takes, is not dropped when another handle of the same file
// is closed.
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

std::unique_ptr<QTemporaryFile> NewWorkFile(const QString& target, const QString& kind,
                                            WorkFileInUse& mark) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto file = std::make_unique<QTemporaryFile>(WorkFileName(target, kind));
        if (!file->open())
            return nullptr;
        mark = WorkFileInUse(file->handle());
        // The name is the file's own only now, when it has one already.
        struct stat held {};
        struct stat named {};
        if (::fstat(file->handle(), &held) == 0 &&
            ::lstat(QFile::encodeName(file->fileName()).constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return file;
        mark = WorkFileInUse();
        file->setAutoRemove(false);
    }
    errno = EEXIST;
    return nullptr;
}

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The name of the file whose engine's file name is (its journal, its log, its index or a
// super-journal of a change to it), or name itself when it is none of those.
std::string_view WithoutEngineEnding(std::string_view name) {
    for (const char* ending : kEngineFileEndings)
        if (EndsWith(name, ending))
            return name.substr(0, name.size() - std::strlen(ending));
    constexpr size_t kTail = 8;
    const size_t mark = std::strlen(kSuperJournalMark);
    if (name.size() > mark + kTail) {
        const std::string_view tail = name.substr(name.size() - kTail);
        const bool hex = std::all_of(tail.begin(), tail.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        });
        if (hex && name.substr(name.size() - kTail - mark, mark) == kSuperJournalMark)
            return name.substr(0, name.size() - kTail - mark);
    }
    return name;
}

// The names WorkFileName makes (a temporary file's own characters may follow them), and the
// engine's files beside them: ".korv-work-", the kind, up to 7 letters or digits, '-' and more.
bool IsWorkFileName(std::string_view name) {
    if (name.substr(0, kWorkPrefix.size()) != kWorkPrefix)
        return false;
    name.remove_prefix(kWorkPrefix.size());
    bool kindFound = false;
    for (const std::string_view kind : {std::string_view("new-"), std::string_view("copy-")})
        if (name.substr(0, kind.size()) == kind) {
            name.remove_prefix(kind.size());
            kindFound = true;
        }
    const size_t random =
        std::min(name.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), name.size());
    return kindFound && random >= 1 && random <= 7 && name.size() > random + 1 &&
           name[random] == '-';
}

// The file at path as lstat finds it, when it is a regular file, not a link.
std::optional<struct stat> RegularFile(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status;
}

// Removes the file at path if it is still the regular file found as status.
void RemoveIfStill(const std::string& path, const struct stat& status) {
    if (const auto now = RegularFile(path); now && SameFile(*now, status))
        ::unlink(path.c_str());
}

// Removes the regular file at path, with the engine's files beside it, unless a job holds it.
// Opening it never waits (no link is followed, and what lstat found is what is opened), and
// neither does its lock.
void RemoveUnlessHeld(const std::string& path) {
    const auto status = RegularFile(path);
    if (!status)
        return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && SameFile(opened, *status) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        for (const char* beside : kEngineFileEndings) {
            const std::string engineFile = path + beside;
            if (const auto found = RegularFile(engineFile))
                RemoveIfStill(engineFile, *found);
        }
        RemoveIfStill(path, *status);
    }
    ::close(fd);
}

// The work files of a folder, with the engine's files beside them; none when it cannot be
// listed (errno tells why).
std::optional<std::vector<std::string>> WorkFileNamesIn(const std::string& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing))
        if (IsWorkFileName(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

void RemoveAbandonedWorkFilesIn(const std::string& folder) {
    const std::vector<std::string> names =
        WorkFileNamesIn(folder).value_or(std::vector<std::string>());
    for (const std::string& name : names) {
        // The engine's file beside a work file goes with it, when that goes; one whose work
        // file is gone goes by itself.
        const std::string_view of = WithoutEngineEnding(name);
        if (of.size() != name.size() && std::find(names.begin(), names.end(), of) != names.end())
            continue;
        RemoveUnlessHeld(folder + '/' + name);
    }
}

// Sweeps a remembered folder and forgets it once it is left with no work file (or is gone); one
// that cannot be listed now is kept for a later start.
void SweepRememberedFolder(const std::string& listPath, const std::string& folder) {
    RemoveAbandonedWorkFilesIn(folder);
    const auto left = WorkFileNamesIn(folder);
    const bool gone = !left && (errno == ENOENT || errno == ENOTDIR);
    if (gone || (left && left->empty()))
        ForgetWorkFolder(listPath, folder);
}

// The sweeps of one start: ready once the last folder's ends.
struct Sweeps {
    std::atomic<size_t> left;
    std::promise<void> done;
};

} // namespace

void RemoveAbandonedWorkFiles(const QString& folder) {
    RemoveAbandonedWorkFilesIn(QFile::encodeName(folder).toStdString());
}

std::shared_future<void> RemoveAbandonedWorkFiles() {
    // Each folder on a thread of its own, left to run: a remembered folder on a disk that does
    // not answer (a share that is off, a stick gone slow) holds its thread alone, never the
    // program's start nor the other folders, and what a thread uses is its own, so the program
    // may end while one waits.
    const std::string listPath = WorkFolderListPath();
    std::vector<std::string> folders;
    {
        const LineListFile list(listPath);
        folders = list.Lines();
    }
    auto sweeps = std::make_shared<Sweeps>();
    sweeps->left = folders.size() + 1;
    std::shared_future<void> done = sweeps->done.get_future().share();
    for (const std::string& folder : folders)
        std::thread([listPath, folder, sweeps] {
            SweepRememberedFolder(listPath, folder);
            if (--sweeps->left == 0)
                sweeps->done.set_value();
        }).detach();
    // The indexes made to read a source, which a killed job may have left beside it.
    std::thread([indexList = db::MadeIndexListPath(), sweeps] {
        db::RemoveAbandonedIndexes(indexList);
        if (--sweeps->left == 0)
            sweeps->done.set_value();
    }).detach();
    return done;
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
