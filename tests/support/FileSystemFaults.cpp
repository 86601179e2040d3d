/*
 * Defines open, open64, renameat2, link, linkat, flock and opendir in the test program itself, so
 * they are found before the C library's; each either fails as the set fault says or forwards to
 * the library's definition, found through dlsym(RTLD_NEXT). DiskWithoutLinks sets an atomic flag
 * that the link, rename and open calls read without a lock. BeforeNextSharedFlock and
 * StalledFolder share state guarded by g_mutex. A listing of the stalled folder waits on
 * g_answered until Answer or the bound wakes it.
 */
#include "FileSystemFaults.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Atomic because the calls read it from any thread without taking g_mutex.
std::atomic<bool> g_withoutLinks{false};

// Guards every variable below and is the mutex that opendir's wait releases while it waits.
std::mutex g_mutex;
std::condition_variable g_answered;
std::function<void()> g_beforeSharedFlock;
std::string g_stalledFolder;
bool g_stallAnswered = false;
bool g_listed = false;
std::thread::id g_listedOn;

// Gives the definition of name that comes after this program's, which is the C library's; Call
// must match its real signature.
template <class Call> Call Real(const char* name) {
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

// O_TMPFILE includes the O_DIRECTORY bit, so all its bits must be present: flags holding
// O_DIRECTORY alone do not count as an unnamed file.
bool UnnamedFile(int flags) {
    return (flags & O_TMPFILE) == O_TMPFILE;
}

// Reads the mode only when open is given one, with O_CREAT or O_TMPFILE; reading it otherwise
// would read an argument that was never passed.
mode_t ModeOf(int flags, va_list arguments) {
    return (flags & O_CREAT) != 0 || UnnamedFile(flags) ? va_arg(arguments, mode_t) : 0;
}

// call chooses which library function receives the call; each is looked up once, on the first
// call.
int Open(const char* call, const char* path, int flags, mode_t mode) {
    if (g_withoutLinks && UnnamedFile(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    static const auto open = Real<int (*)(const char*, int, ...)>("open");
    static const auto open64 = Real<int (*)(const char*, int, ...)>("open64");
    return (std::strcmp(call, "open") == 0 ? open : open64)(path, flags, mode);
}

} // namespace

DiskWithoutLinks::DiskWithoutLinks() {
    g_withoutLinks = true;
}

DiskWithoutLinks::~DiskWithoutLinks() {
    g_withoutLinks = false;
}

// Replaces any action that has not run yet.
void BeforeNextSharedFlock(std::function<void()> action) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_beforeSharedFlock = std::move(action);
}

// Stores the folder as the bytes opendir receives, because the match there is an exact byte
// comparison; "/a/b/" does not match "/a/b". Clears both flags so that a new stall starts
// unanswered and unlisted.
StalledFolder::StalledFolder(const QString& folder) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_stalledFolder = QFile::encodeName(folder).toStdString();
    g_stallAnswered = false;
    g_listed = false;
}

StalledFolder::~StalledFolder() {
    Answer();
}

bool StalledFolder::Listed() const {
    const std::lock_guard<std::mutex> lock(g_mutex);
    return g_listed;
}

std::thread::id StalledFolder::ListedOn() const {
    const std::lock_guard<std::mutex> lock(g_mutex);
    return g_listedOn;
}

bool StalledFolder::Answered() const {
    const std::lock_guard<std::mutex> lock(g_mutex);
    return g_stallAnswered;
}

// notify_all wakes every listing waiting in opendir; each then sees g_stallAnswered and fails with
// EIO.
void StalledFolder::Answer() {
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_stallAnswered = true;
    g_answered.notify_all();
}

extern "C" {

// Only a rename that must not replace is refused; any other rename goes through.
int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned int flags) noexcept {
    if (g_withoutLinks && (flags & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    static const auto real =
        Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return real(fromFolder, from, toFolder, to, flags);
}

int link(const char* from, const char* to) noexcept {
    if (g_withoutLinks) {
        errno = EPERM;
        return -1;
    }
    static const auto real = Real<int (*)(const char*, const char*)>("link");
    return real(from, to);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
    // The toolkit names an unnamed file through /proc; with no unnamed file that never comes.
    if (g_withoutLinks) {
        errno = EPERM;
        return -1;
    }
    static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    return real(fromFolder, from, toFolder, to, flags);
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return Open("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return Open("open64", path, flags, mode);
}

// Any shared request triggers the action, LOCK_SH | LOCK_NB included, but LOCK_EX and LOCK_UN do
// not.
int flock(int fd, int operation) noexcept {
    if ((operation & LOCK_SH) != 0) {
        std::function<void()> action;
        {
            const std::lock_guard<std::mutex> lock(g_mutex);
            // The action is taken out under the lock and run after it is released, so it may
            // itself call BeforeNextSharedFlock without deadlock; exchange leaves nothing behind,
            // so it runs once.
            action = std::exchange(g_beforeSharedFlock, nullptr);
        }
        if (action)
            action();
    }
    static const auto real = Real<int (*)(int, int)>("flock");
    return real(fd, operation);
}

DIR* opendir(const char* path) {
    {
        std::unique_lock<std::mutex> lock(g_mutex);
        if (!g_stalledFolder.empty() && g_stalledFolder == path) {
            g_listed = true;
            g_listedOn = std::this_thread::get_id();
            // Releases g_mutex while it waits, so Answer, Listed and ListedOn can run meanwhile;
            // the bound is 20000 ms, which is 20 s.
            g_answered.wait_for(lock, std::chrono::milliseconds(StalledFolder::kStallBoundMs),
                                [] { return g_stallAnswered; });
            // Marks the stall answered after a timeout as well, so Answered reports it and a later
            // listing of the folder returns at once.
            g_stallAnswered = true;
            errno = EIO;
            return nullptr;
        }
    }
    static const auto real = Real<DIR* (*)(const char*)>("opendir");
    return real(path);
}

} // extern "C"
