// Loaded into the programs a test starts (LD_PRELOAD), it kills or stops one of them right after
// one of its file-system calls has done its work, as a kill at that step of a job would leave
// things, whatever the program's own code is:
//   KORV_FAULT_AFTER="kill|stop PROGRAM CALL PART"
// PROGRAM is the program's name; CALL is "stat" (a file looked at), "create" (a new file opened),
// "write", "link" (a name given to a file, as a file made without one gets its name), "rename"
// (any rename) or "unlink"; PART is a piece of the file's path (for a link or a rename, of its
// new name). A
// stopped program goes on when it is sent SIGCONT. Each program faults once at most; without
// the variable nothing changes.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Fault {
    bool valid = false;
    bool stop = false;
    std::string program;
    std::string call;
    std::string part;
};

Fault Parse(const char* text) {
    Fault fault;
    if (text == nullptr)
        return fault;
    const std::string order(text);
    const size_t first = order.find(' ');
    const size_t second = order.find(' ', first + 1);
    const size_t third = order.find(' ', second + 1);
    if (first == std::string::npos || second == std::string::npos || third == std::string::npos)
        return fault;
    fault.stop = order.substr(0, first) == "stop";
    fault.program = order.substr(first + 1, second - first - 1);
    fault.call = order.substr(second + 1, third - second - 1);
    fault.part = order.substr(third + 1);
    fault.valid = true;
    return fault;
}

const Fault& TheFault() {
    static const Fault fault = Parse(std::getenv("KORV_FAULT_AFTER"));
    return fault;
}

bool g_done = false;

bool Armed(const char* call) {
    const Fault& fault = TheFault();
    return !g_done && fault.valid && fault.call == call &&
           fault.program == program_invocation_short_name;
}

void After(const char* call, const std::string& path) {
    if (!Armed(call) || path.find(TheFault().part) == std::string::npos)
        return;
    g_done = true;
    const int error = errno;
    ::raise(TheFault().stop ? SIGSTOP : SIGKILL);
    errno = error;
}

std::string PathOf(int fd) {
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = ::readlink(link.c_str(), path, sizeof(path) - 1);
    return size > 0 ? std::string(path, static_cast<size_t>(size)) : std::string();
}

template <typename Function> Function Real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

mode_t ModeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

int Created(int fd, int flags, const char* path) {
    if (fd >= 0 && (flags & O_CREAT) != 0 && Armed("create"))
        After("create", PathOf(fd).empty() ? path : PathOf(fd));
    return fd;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    static const auto real = Real<int (*)(const char*, int, ...)>("open");
    return Created(real(path, flags, mode), flags, path);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    static const auto real = Real<int (*)(const char*, int, ...)>("open64");
    return Created(real(path, flags, mode), flags, path);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    return Created(real(folder, path, flags, mode), flags, path);
}

int openat64(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat64");
    return Created(real(folder, path, flags, mode), flags, path);
}

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    const ssize_t written = real(fd, data, size);
    if (written > 0 && Armed("write"))
        After("write", PathOf(fd));
    return written;
}

int rename(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    const int result = real(from, to);
    if (result == 0)
        After("rename", to);
    return result;
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    const int result = real(fromFolder, from, toFolder, to);
    if (result == 0)
        After("rename", to);
    return result;
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    static const auto real =
        Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    const int result = real(fromFolder, from, toFolder, to, flags);
    if (result == 0)
        After("rename", to);
    return result;
}

int stat(const char* path, struct stat* status) {
    static const auto real = Real<int (*)(const char*, struct stat*)>("stat");
    const int result = real(path, status);
    if (result == 0)
        After("stat", path);
    return result;
}

int stat64(const char* path, struct stat64* status) {
    static const auto real = Real<int (*)(const char*, struct stat64*)>("stat64");
    const int result = real(path, status);
    if (result == 0)
        After("stat", path);
    return result;
}

int link(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("link");
    const int result = real(from, to);
    if (result == 0)
        After("link", to);
    return result;
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    const int result = real(fromFolder, from, toFolder, to, flags);
    if (result == 0)
        After("link", to);
    return result;
}

int unlink(const char* path) {
    static const auto real = Real<int (*)(const char*)>("unlink");
    const int result = real(path);
    if (result == 0)
        After("unlink", path);
    return result;
}

} // extern "C"
