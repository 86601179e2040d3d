#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <sys/inotify.h>
#include <unistd.h>

// The names removed from a folder, as the system reports them: none is missed, however quickly
// a file comes and goes.
class FolderRemovals {
public:
    explicit FolderRemovals(const QString& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_DELETE);
    }
    ~FolderRemovals() { ::close(m_fd); }
    FolderRemovals(const FolderRemovals&) = delete;
    FolderRemovals& operator=(const FolderRemovals&) = delete;

    // True once the name has been removed, from the watch's start on.
    bool Seen(const QString& name) {
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0)
                    m_names << QFile::decodeName(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_names.contains(name);
    }

private:
    int m_fd;
    QStringList m_names;
};
