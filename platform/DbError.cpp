/*
 * Builds the sentences shown to a person when an inventory file, or a report's working files,
 * cannot be read or written, plus the errno and file-system tests that choose among them. Texts
 * take a path, an Access for the reading-or-writing ending, and, where a folder may be at fault,
 * an errno. FaultOfFolder turns a folder and an errno into one of three causes, which
 * NewFileFaultText and SnapshotFolderText each word in their own way. Shared fragments keep
 * repeated wording identical. DamagedText and ReportsDamage share kDamaged, so a damage message
 * can be recognised from its text alone.
 */
#include "DbError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <sys/statvfs.h>
#include <unistd.h>

namespace db {

namespace {
// Ends every DamagedText result and is what ReportsDamage tests for, so changing it changes both
// together.
const QString kDamaged = QStringLiteral("' is damaged");
const QString kPastSizeLimit =
    QStringLiteral("went past the largest file size that this program may write on this "
                   "computer");
const QString kRaiseSizeLimit =
    QStringLiteral("Ask whoever looks after this computer to raise that limit, and try again");
// The %1 is filled with the path before the rest of the sentence is appended. A later arg on the
// appended part therefore never scans the path's own text.
const QString kUnfinishedChange =
    QStringLiteral("A program ended part way through a change to the inventory file '%1'");
const QString kCopyToWritableDisk =
    QStringLiteral("Copy the file with the files beside it to a disk that can be written");
// Ends in "which " so the clause each caller appends continues the sentence.
const QString kLogBeside =
    QStringLiteral("The inventory file '%1' keeps its latest changes in a log beside it, which ");
const QString kMakeFolderWritable = QStringLiteral("Have that folder made writable");

// Absolute path of the folder holding path; a relative path is resolved against the working
// directory. Given a folder, it returns that folder's parent unless "/." is appended.
QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// Why no file can be made in a folder, by the folder itself or else by the errno of the
// attempt (the administrator's rights pass a folder's by, but not a disk's).
enum class FolderFault { Missing, DiskOnlyReads, NotYours };

// Needs both write, to add an entry, and search, to reach entries. access checks with the real
// user's rights.
bool IsFolderUsable(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

// Checked in this order: missing, then read-only disk, then rights. The errno of the attempt
// decides first, else the folder's present state does. No cause found gives no value, and callers
// fall back to a general text.
std::optional<FolderFault> FaultOfFolder(const QString& folder, int error) {
    // A path that exists but is a plain file also counts as Missing.
    if (!QFileInfo(folder).isDir())
        return FolderFault::Missing;
    // The "/." makes FolderOf inside DiskOnlyReads give this folder itself: "/srv/work/." gives
    // "/srv/work", where "/srv/work" alone would give "/srv".
    if (error == EROFS || DiskOnlyReads(folder + QStringLiteral("/.")))
        return FolderFault::DiskOnlyReads;
    if (error == EACCES || error == EPERM || !IsFolderUsable(folder))
        return FolderFault::NotYours;
    return std::nullopt;
}

QString NewFileFaultText(const QString& path, FolderFault fault) {
    const QString start = QStringLiteral("The file '%1' cannot be made, as ").arg(path);
    const QString folder = FolderOf(path);
    switch (fault) {
    case FolderFault::Missing:
        return start + QStringLiteral("its folder '%1' does not exist, so nothing was written. "
                                      "Choose a folder that exists, and try again")
                           .arg(folder);
    case FolderFault::DiskOnlyReads:
        return start + QStringLiteral("its folder '%1' is on a disk that can only be read, so "
                                      "nothing was written. Choose a folder on a disk that can "
                                      "be written, and try again")
                           .arg(folder);
    // Breaks to the return after the switch, so every value returns a text.
    case FolderFault::NotYours:
        break;
    }
    return start + QStringLiteral("you may not write in its folder '%1', so nothing was written. "
                                  "Choose a folder that you may write in, and try again")
                       .arg(folder);
}
} // namespace

QString NotInventoryText(const QString& path) {
    return QStringLiteral("The file '%1' is not an inventory file, or the inventory password is "
                          "wrong")
        .arg(path);
}

QString DamagedText(const QString& path) {
    return QStringLiteral("The inventory file '") + path + kDamaged;
}

QString DiskFullText(const QString& path) {
    return QStringLiteral("The disk is full: '%1' cannot be written").arg(path);
}

// Disk and Folder are tested first. File, the default, falls through to the last sentence.
QString ReadOnlyText(const QString& path, OnlyReads what) {
    if (what == OnlyReads::Disk)
        return QStringLiteral("The inventory file '%1' is on a disk that can only be read, so "
                              "nothing was written")
            .arg(path);
    // Names the folder by FolderOf(path), as the journal is made beside the file.
    if (what == OnlyReads::Folder)
        return QStringLiteral("The folder '%1' of the inventory file '%2' is read-only, so the "
                              "journal that a change keeps beside the file cannot be made there, "
                              "and nothing was written. %3, and try again")
            .arg(FolderOf(path), path, kMakeFolderWritable);
    return QStringLiteral("The inventory file '%1' is read-only, so nothing was written").arg(path);
}

namespace {

// Any Access other than Reading gives the writing ending.
QString WhatFailed(Access access) {
    return access == Access::Reading ? QStringLiteral("it could not be read")
                                     : QStringLiteral("nothing was written");
}

} // namespace

QString BusyText(Access access) {
    return QStringLiteral("Another program or computer is busy with the inventory, so %1. Try "
                          "again in a moment")
        .arg(WhatFailed(access));
}

QString BeingReadText(const QString& path) {
    return QStringLiteral("The inventory file '%1' is being read by another program, which keeps "
                          "it from being opened meanwhile. Try again when it is done")
        .arg(path);
}

QString UnbarredSourceText(const QString& path) {
    return QStringLiteral("The inventory file '%1' is kept in WAL mode in the folder '%2', where "
                          "you may not make the file that keeps its own program from changing it "
                          "while it is read, so it could not be read. Copy it to a folder you may "
                          "write in, and try again")
        .arg(path, FolderOf(path));
}

QString GoneText(const QString& path, Access access) {
    return QStringLiteral("The inventory file '%1' is no longer there (deleted, moved, or its "
                          "disk cannot be reached), so %2. Open the inventory again")
        .arg(path, WhatFailed(access));
}

QString DiskFailureText(const QString& path, Access access) {
    return QStringLiteral("The disk of the inventory file '%1' failed, so %2. Check the disk and "
                          "try again")
        .arg(path, WhatFailed(access));
}

// Example: "A write to the inventory file 'inv.db' went past the largest file size …, so nothing
// was written. Ask whoever …".
QString SizeLimitText(const QString& path, Access access) {
    return QStringLiteral("A write to the inventory file '%1' %2, so %3. %4")
        .arg(path, kPastSizeLimit, WhatFailed(access), kRaiseSizeLimit);
}

QString WorkFolderSizeLimitText(const QString& folder) {
    return QStringLiteral("A working file of this report in '%1' %2, so the report could not be "
                          "made. %3")
        .arg(folder, kPastSizeLimit, kRaiseSizeLimit);
}

// Causes are tried in order: file-size limit, no room, then a folder fault, else a general
// sentence. Example: EACCES for "/home/a/out.txt", where "/home/a" exists on a writable disk,
// gives the "you may not write in its folder '/home/a'" text.
QString WriteFailureText(const QString& path, int error) {
    if (IsSizeLimit(error))
        return QStringLiteral("A write to the file '%1' %2, so nothing was written. %3")
            .arg(path, kPastSizeLimit, kRaiseSizeLimit);
    if (IsNoRoom(error))
        return DiskFullText(path);
    if (const auto fault = FaultOfFolder(FolderOf(path), error))
        return NewFileFaultText(path, *fault);
    return QStringLiteral("The file '%1' cannot be written").arg(path);
}

// Bytes are shown in units of 1024 × 1024 with one decimal: 1,572,864 bytes reads "1.5".
QString SnapshotRoomText(const QString& folder, qint64 bytes) {
    const QString size = QString::number(static_cast<double>(bytes) / (1024 * 1024), 'f', 1);
    return QStringLiteral("This report needs room for a copy of the inventory (%1 MB) in '%2', "
                          "and there is not enough free space there. Make room there and try "
                          "again")
        .arg(size, folder);
}

// folder is the working folder itself, so it goes to FaultOfFolder as it is, not through FolderOf.
QString SnapshotFolderText(const QString& folder, int error) {
    const QString start =
        QStringLiteral("The folder '%1', where reports keep their working files, ").arg(folder);
    const auto fault = FaultOfFolder(folder, error);
    // No cause found: the folder exists on a writable disk and is usable, yet the errno names none
    // of the known causes.
    if (!fault)
        return start + QStringLiteral("cannot be written");
    switch (*fault) {
    case FolderFault::Missing:
        return start + QStringLiteral("does not exist and cannot be made");
    case FolderFault::DiskOnlyReads:
        return start + QStringLiteral("is on a disk that can only be read, so the report could "
                                      "not be made. Have that folder put on a disk that can be "
                                      "written, and try again");
    case FolderFault::NotYours:
        break;
    }
    return start + QStringLiteral("may not be written by you (it belongs to another user, or is "
                                  "read-only), so the report could not be made. Have that "
                                  "folder made yours, and try again");
}

QString SnapshotUnreadableText(const QString& folder) {
    return QStringLiteral("The copy of the inventory that this report made in '%1' cannot be "
                          "read. Check the disk of that folder and try again")
        .arg(folder);
}

QString WorkFolderFullText(const QString& folder) {
    return QStringLiteral("The folder '%1', where reports keep their working files, is full, so "
                          "the report could not be made. Make room there and try again")
        .arg(folder);
}

QString UnfinishedChangeText(const QString& path) {
    return kUnfinishedChange.arg(path) +
           QStringLiteral(", so it could not be read. Open the inventory in Korvane Pro, which "
                          "undoes that change, and try again");
}

// The three endings differ only in what only reads and what the person must do; each opens with
// kUnfinishedChange.
QString UnfinishedChangeText(const QString& path, OnlyReads what) {
    if (what == OnlyReads::Disk)
        return kUnfinishedChange.arg(path) +
               QStringLiteral(", and its disk can only be read, so the change cannot be undone "
                              "and the file could not be read. %1, open it there, and try "
                              "again")
                   .arg(kCopyToWritableDisk);
    if (what == OnlyReads::Folder)
        return kUnfinishedChange.arg(path) +
               QStringLiteral(", and its folder '%1' is read-only, so the change cannot be "
                              "undone and the file could not be read. %2, open the inventory "
                              "again, and try again")
                   .arg(FolderOf(path), kMakeFolderWritable);
    return kUnfinishedChange.arg(path) +
           QStringLiteral(", and the file is read-only, so the change cannot be undone and the "
                          "file could not be read. Have the file made writable, open the "
                          "inventory again, and try again");
}

// File breaks to the last return, so every OnlyReads value gets a sentence.
QString LogBesideText(const QString& path, OnlyReads what) {
    switch (what) {
    case OnlyReads::Disk:
        return kLogBeside.arg(path) +
               QStringLiteral("cannot be shared on a disk that can only be read, so it could not "
                              "be read. %1, and try again")
                   .arg(kCopyToWritableDisk);
    case OnlyReads::Folder:
        return kLogBeside.arg(path) +
               QStringLiteral("cannot be made in its folder '%1', as that folder is read-only, "
                              "so it could not be read. %2, and try again")
                   .arg(FolderOf(path), kMakeFolderWritable);
    case OnlyReads::File:
        break;
    }
    return kLogBeside.arg(path) +
           QStringLiteral("cannot be shared while the file is read-only, so it could not be "
                          "read. Have the file made writable, and try again");
}

// The disk is judged by the folder of path. A statvfs that fails counts as not read-only.
bool DiskOnlyReads(const QString& path) {
    struct statvfs disk {};
    return ::statvfs(QFile::encodeName(FolderOf(path)).constData(), &disk) == 0 &&
           (disk.f_flag & ST_RDONLY) != 0;
}

// Any failure of access counts here, a missing folder included.
bool FolderOnlyReads(const QString& path) {
    return ::access(QFile::encodeName(FolderOf(path)).constData(), W_OK) != 0;
}

// A full quota (EDQUOT) reads the same as a full disk.
bool IsNoRoom(int error) {
    return error == ENOSPC || error == EDQUOT;
}

bool IsSizeLimit(int error) {
    return error == EFBIG;
}

// Matched by prefix and suffix only, so any path between them is accepted.
bool ReportsDamage(const QString& description) {
    return description.startsWith(QStringLiteral("The inventory file '")) &&
           description.endsWith(kDamaged);
}

} // namespace db
