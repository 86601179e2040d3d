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
// What keeps a file from being written, or the files the engine keeps beside it (a change's
// journal, a WAL-mode file's log and its index) from being made or shared: the file's own
// rights, its folder's, or the disk it is on.
enum class OnlyReads { File, Folder, Disk };
// The words for a write refused because the file, its disk, or the folder where its journal
// is made only reads, and for a lock another program (on this computer or another) held past
// the busy timeout: nothing was written, or nothing could be read, and the person may try
// again.
QString ReadOnlyText(const QString& path, OnlyReads what = OnlyReads::File);
enum class Access { Reading, Writing };
QString BusyText(Access access);
// The words for an inventory file that cannot be opened while another program reads it as the
// source of an import or an upgrade.
QString BeingReadText(const QString& path);
// The words for a file in WAL mode, read as a source, in a folder where this user may not make
// what keeps its owner's program from changing it during the read.
QString UnbarredSourceText(const QString& path);
// The words for a file deleted or moved away under a running program, and for a disk that
// fails to read or write it.
QString GoneText(const QString& path, Access access);
QString DiskFailureText(const QString& path, Access access);
// The words for a write to the inventory, or to a report's working files in folder, stopped by
// the largest file size this program may write (a limit set for it on this computer).
QString SizeLimitText(const QString& path, Access access);
QString WorkFolderSizeLimitText(const QString& folder);
// The words for a new file this program writes whole (a copy of the inventory, a new inventory,
// a text export, a report saved as text) that a write with the errno error stopped: the
// file-size limit, a disk without room, a folder on a disk that can only be read, a folder the
// user may not write or one that does not exist, or else a file that cannot be written. No
// such file is left.
QString WriteFailureText(const QString& path, int error);
// The words for a report's copy of the inventory that finds no room in folder, for a folder
// that is missing or refuses it (error is the errno), and for a copy made but not readable.
QString SnapshotRoomText(const QString& folder, qint64 bytes);
QString SnapshotFolderText(const QString& folder, int error);
QString SnapshotUnreadableText(const QString& folder);
// The words for a report's working folder that is full (a sort spilled there, or its copy),
// for a file whose writer died mid-change read by a program that cannot undo the change
// (Korvane Pro can), for one whose change cannot be undone at all where it is, because the
// file, its folder (where the journal goes once undone) or its disk only reads, and for a
// WAL-mode file whose log cannot be made or shared because its disk only reads, its folder
// only reads where none is there yet, or the file (whose rights a log takes) only reads where
// one is.
QString WorkFolderFullText(const QString& folder);
QString UnfinishedChangeText(const QString& path);
QString UnfinishedChangeText(const QString& path, OnlyReads what);
QString LogBesideText(const QString& path, OnlyReads what);
// True when the disk of the file at path only reads; when this user can make no file in the
// folder of the file at path, nor remove one from it.
bool DiskOnlyReads(const QString& path);
bool FolderOnlyReads(const QString& path);
// True for the errno of a write that found no room; of one stopped by the file-size limit.
bool IsNoRoom(int error);
bool IsSizeLimit(int error);
// True for a description DamagedText made.
bool ReportsDamage(const QString& description);

} // namespace db
