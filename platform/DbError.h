#pragma once

#include "Failure.h"

#include <QString>

namespace db {

// A failure of the database layer.
class Error : public korv::Failure {
public:
    using korv::Failure::Failure;
};

// The words for a file that is no inventory at all, for one whose contents are damaged, and
// for a disk without room, whether the engine or a file copy finds out.
QString NotInventoryText(const QString& path);
QString DamagedText(const QString& path);
QString DiskFullText(const QString& path);
// The words for a write refused because the file is read-only, and for a lock another program
// (on this computer or another) held past the busy timeout: nothing was written, or nothing
// could be read, and the person may try again.
QString ReadOnlyText(const QString& path);
enum class Access { Reading, Writing };
QString BusyText(Access access);
// The words for a file deleted or moved away under a running program, and for a disk that
// fails to read or write it.
QString GoneText(const QString& path, Access access);
QString DiskFailureText(const QString& path, Access access);
// The words for a report's copy of the inventory that finds no room in folder, for a folder
// that is missing or refuses it (error is the errno), and for a copy made but not readable.
QString SnapshotRoomText(const QString& folder, qint64 bytes);
QString SnapshotFolderText(const QString& folder, int error);
QString SnapshotUnreadableText(const QString& folder);
// The words for a report's working folder that is full (a sort spilled there, or its copy),
// for a file whose writer died mid-change read where it cannot be undone, and for a WAL-mode
// file whose log cannot be shared because its disk only reads.
QString WorkFolderFullText(const QString& folder);
QString UnfinishedChangeText(const QString& path);
QString ReadOnlyDiskText(const QString& path);
// True for the errno of a write that found no room.
bool IsNoRoom(int error);
// True for a description DamagedText made.
bool ReportsDamage(const QString& description);

} // namespace db
