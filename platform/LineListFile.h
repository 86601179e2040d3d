#pragma once

#include "SafeFile.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace korv {

// A small per-user list of lines in a file of its own, read and rewritten under its lock, one
// program at a time, and held only for that. Plain system calls, as the start's sweeps read it
// on threads of their own that may outlive everything else of the program.
class LineListFile {
public:
    explicit LineListFile(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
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
    void Keep(const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines)
            text += line + '\n';
        if (m_fd >= 0 && ::ftruncate(m_fd, 0) == 0)
            WriteAll(m_fd, text.data(), qint64(text.size()));
    }

private:
    int m_fd;
};

} // namespace korv
