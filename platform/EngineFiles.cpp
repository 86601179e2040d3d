#include "EngineFiles.h"

#include "FreeName.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace db {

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

void RemoveWithEngineFiles(const QString& path) {
    QFile::remove(path);
    for (const char* beside : korv::kEngineFileEndings)
        QFile::remove(path + QLatin1String(beside));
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

// A new file takes only a free name: the engine would take a journal or log left beside it by
// an earlier file of the name for the new file's own.
void RefuseNameNotFree(const QString& path) {
    const QString taken = korv::NameNotFreeText(path, korv::Naming::QuotedPath);
    if (!taken.isEmpty())
        throw Error(taken);
}

} // namespace db
