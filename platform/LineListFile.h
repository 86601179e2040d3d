#pragma once

#include "SafeFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {

// A small per-user list of lines in a file of its own, read and rewritten under its lock, one
// program at a time, and held only for that. Plain system calls, as the start's sweeps read it
// on threads of their own that may outlive everything else of the program.
class LineListFile {
public:
    explicit LineListFile(const std::string& path) : m_path(path) {
        // A list is replaced whole by a new file under its name (Keep): one locked after it was
        // replaced is let go for the file that now has the name.
        for (;;) {
            m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
            if (m_fd < 0)
                return;
            int locked = 0;
            while ((locked = ::flock(m_fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
            if (locked != 0 || !Replaced())
                return;
            ::close(m_fd);
        }
    }
    ~LineListFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LineListFile(const LineListFile&) = delete;
    LineListFile& operator=(const LineListFile&) = delete;

    std::vector<std::string> Lines() const {
        std::string text;
        std::array<char, 4096> buffer{};
        ssize_t got = 0;
        for (off_t at = 0; m_fd >= 0 && (got = ::pread(m_fd, buffer.data(), buffer.size(), at)) > 0;
             at += got)
            text.append(buffer.data(), size_t(got));
        std::vector<std::string> lines;
        for (size_t from = 0; from < text.size();) {
            const size_t line = std::min(text.find('\n', from), text.size());
            if (line > from)
                lines.push_back(text.substr(from, line - from));
            from = line + 1;
        }
        return lines;
    }
    // The list as given, whole or not at all: written to a new file, locked, which then takes
    // the list's name, so that a kill at any moment leaves the old list or the new one.
    void Keep(const std::vector<std::string>& lines) const {
        if (m_fd < 0)
            return;
        std::string text;
        for (const std::string& line : lines)
            text += line + '\n';
        const std::string fresh = m_path + ".new";
        const int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0)
            return;
        if (::flock(fd, LOCK_EX) == 0 && WriteAll(fd, text.data(), qint64(text.size())) == 0 &&
            ::rename(fresh.c_str(), m_path.c_str()) == 0) {
            ::close(m_fd);
            m_fd = fd;
            return;
        }
        ::close(fd);
    }

private:
    // Whether the file locked no longer has the list's name.
    bool Replaced() const {
        struct stat held {};
        struct stat named {};
        return ::fstat(m_fd, &held) == 0 && ::stat(m_path.c_str(), &named) == 0 &&
               (held.st_dev != named.st_dev || held.st_ino != named.st_ino);
    }

    std::string m_path;
    mutable int m_fd = -1;
};

} // namespace korv
