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
// What keeps a file from being written: its own rights, or the disk it is on.
enum class OnlyReads { File, Disk };
// The words for a write refused because the file or its disk only reads, and for a lock
// another program (on this computer or another) held past the busy timeout: nothing was
// written, or nothing could be read, and the person may try again.
QString ReadOnlyText(const QString& path, OnlyReads what = OnlyReads::File);
enum class Access { Reading, Writing };
QString BusyText(Access access);
// The words for a file deleted or moved away under a running program, and for a disk that
// fails to read or write it.
QString GoneText(const QString& path, Access access);
QString DiskFailureText(const QString& path, Access access);
// The words for a write to the inventory, or to a report's working files in folder, stopped by
// the largest file size this program may write (a limit set for it on this computer).
QString SizeLimitText(const QString& path, Access access);
QString WorkFolderSizeLimitText(const QString& folder);
// The words for a report's copy of the inventory that finds no room in folder, for a folder
// that is missing or refuses it (error is the errno), and for a copy made but not readable.
QString SnapshotRoomText(const QString& folder, qint64 bytes);
QString SnapshotFolderText(const QString& folder, int error);
QString SnapshotUnreadableText(const QString& folder);
// The words for a report's working folder that is full (a sort spilled there, or its copy),
// for a file whose writer died mid-change read by a program that cannot undo the change
// (Korvane Pro can), for one whose change cannot be undone at all where it is, because the
// file or its disk only reads, and for a WAL-mode file whose log cannot be made or shared
// because its disk only reads.
QString WorkFolderFullText(const QString& folder);
QString UnfinishedChangeText(const QString& path);
QString UnfinishedChangeText(const QString& path, OnlyReads what);
QString ReadOnlyDiskText(const QString& path);
// True for the errno of a write that found no room; of one stopped by the file-size limit.
bool IsNoRoom(int error);
bool IsSizeLimit(int error);
// True for a description DamagedText made.
bool ReportsDamage(const QString& description);

} // namespace db
