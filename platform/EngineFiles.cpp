#include "EngineFiles.h"

#include "BusyPointer.h"
#include "FreeName.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <thread>

#include <unistd.h>

namespace db {

namespace {

std::atomic<int> g_busyTimeoutMs = 30000; // read by OpenInBackground's worker too

} // namespace

// A statement that finds the file locked by another program tries again every millisecond
// until the busy timeout has passed. Even tries keep the waiting fair: the engine's own handler
// sleeps longer after each try (up to a tenth of a second), so a program that has waited long
// loses the lock again and again to programs that have just asked for it. The hourglass shows
// from the first try.
int WaitForLock(void*, int tries) {
    using Clock = std::chrono::steady_clock;
    thread_local Clock::time_point waitStarted;
    if (tries == 0) {
        waitStarted = Clock::now();
        korv::ShowBusyPointerUntilIdle();
    }
    if (Clock::now() - waitStarted >= std::chrono::milliseconds(g_busyTimeoutMs.load()))
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

void SetLockWaitMilliseconds(int milliseconds) {
    g_busyTimeoutMs = milliseconds;
}

std::optional<struct stat> FileStatus(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// For everyone, the administrator too, or for this user.
bool FileOnlyReads(const QString& path) {
    const auto status = FileStatus(path);
    return status && ((status->st_mode & 0222) == 0 ||
                      ::access(QFile::encodeName(path).constData(), W_OK) != 0);
}

// What keeps the file at path from being written, if anything: the disk it is on, or its own
// rights.
std::optional<OnlyReads> WhatOnlyReads(const QString& path) {
    if (DiskOnlyReads(path))
        return OnlyReads::Disk;
    if (FileOnlyReads(path))
        return OnlyReads::File;
    return std::nullopt;
}

// In WAL mode committed rows wait in a log beside the file, which the file's bytes miss. Without
// one no program has the file open in that mode.
bool HasLogBeside(const QString& path) {
    return QFileInfo::exists(path + QStringLiteral("-wal"));
}

// A journal, a log or its index beside the file at path: a program has it open in WAL mode, or
// left a change unfinished (or a log) behind.
bool HasEngineFilesBeside(const QString& path) {
    for (const char* beside : korv::kEngineFileEndings)
        if (FileStatus(path + QLatin1String(beside)))
            return true;
    return false;
}

// What keeps the engine from making or sharing the files it keeps beside the file at path, if
// anything: the disk it is on; where a log is there to share, the rights of its index, which
// it took from the file when it was made; else the folder, where they are still to be made.
std::optional<OnlyReads> WhatKeepsFilesBeside(const QString& path) {
    if (DiskOnlyReads(path))
        return OnlyReads::Disk;
    const QString index = path + QStringLiteral("-shm");
    if (HasLogBeside(path) && FileStatus(index))
        return FileOnlyReads(index) ? std::optional(OnlyReads::File) : std::nullopt;
    return FolderOnlyReads(path) ? std::optional(OnlyReads::Folder) : std::nullopt;
}

QString FullPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The file as the engine opens it with the given options.
QString UriOf(const QString& path, const QString& options) {
    return QStringLiteral("file:") +
           QString::fromLatin1(QUrl::toPercentEncoding(FullPath(path), "/")) + u'?' + options;
}

// A new file takes only a free name: the engine would take a journal or log left beside it by
// an earlier file of the name for the new file's own.
void RefuseNameNotFree(const QString& path) {
    const QString taken = korv::NameNotFreeText(path, korv::Naming::QuotedPath);
    if (!taken.isEmpty())
        throw Error(taken);
}

} // namespace db
