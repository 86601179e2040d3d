#pragma once

#include "DbError.h"

#include <QString>
#include <optional>

#include <sys/stat.h>

// What the engine connection, the attach of a source and the copies of a file judge alike: the
// files beside a file, and what keeps them from being written.
namespace db {

std::optional<struct stat> FileStatus(const QString& path);
// For everyone, the administrator too, or for this user.
bool FileOnlyReads(const QString& path);
// What keeps the file at path from being written, if anything: the disk it is on, or its own
// rights.
std::optional<OnlyReads> WhatOnlyReads(const QString& path);
// In WAL mode committed rows wait in a log beside the file, which the file's bytes miss.
// Without one no program has the file open in that mode.
bool HasLogBeside(const QString& path);
// A journal, a log or its index beside the file at path: a program has it open in WAL mode,
// or left a change unfinished (or a log) behind.
bool HasEngineFilesBeside(const QString& path);
// Removes a file no program has open, with whatever the engine left beside it.
void RemoveWithEngineFiles(const QString& path);
// What keeps the engine from making or sharing the files it keeps beside the file at path.
std::optional<OnlyReads> WhatKeepsFilesBeside(const QString& path);

// A new file takes only a free name: throws Error naming what stands in its way.
void RefuseNameNotFree(const QString& path);

} // namespace db
