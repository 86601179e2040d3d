#include "FileHolders.h"

#include <QByteArray>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {

namespace {

bool SameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// True when one of the open files the process table lists for the process is the file.
bool ProcessHolds(const QByteArray& pid, const struct stat& file) {
    const QByteArray handles = "/proc/" + pid + "/fd";
    DIR* folder = ::opendir(handles.constData());
    if (!folder)
        return false; // ended meanwhile, or another user's
    bool holds = false;
    while (const dirent* entry = ::readdir(folder)) {
        struct stat opened {};
        // stat follows the handle to the file it is open on, without opening anything.
        if (::stat((handles + '/' + entry->d_name).constData(), &opened) == 0 &&
            SameFile(opened, file)) {
            holds = true;
            break;
        }
    }
    ::closedir(folder);
    return holds;
}

} // namespace

QList<qint64> OtherProcessesHolding(const QString& path) {
    QList<qint64> holders;
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return holders;
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return holders;
    const qint64 self = ::getpid();
    while (const dirent* entry = ::readdir(processes)) {
        bool isNumber = false;
        const qint64 pid = QByteArray(entry->d_name).toLongLong(&isNumber);
        if (isNumber && pid != self && ProcessHolds(entry->d_name, file))
            holders << pid;
    }
    ::closedir(processes);
    return holders;
}

} // namespace korv
