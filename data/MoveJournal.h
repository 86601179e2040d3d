#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

// Which file stands under a name: the move removes or renames only its own files, found by
// device and inode, never a file that took a name since.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// None when nothing stands at path.
std::optional<FileIdentity> IdentityOf(const QString& path);
// The words for a file that could not be removed, with the errno that stopped it.
QString RemovalFailureText(const QString& path, int error);

// The record of a move of an inventory into the program folder, kept in that folder while the
// move runs, so that the run after a killed one finishes or undoes it. It is replaced whole or
// not at all.
struct MoveRecord {
    uid_t user = 0;    // whose settings the move changes
    QString inventory; // where the inventory was
    FileIdentity inventoryId;
    QString setAside;                   // the hidden name it takes beside its place before it goes
    QString target;                     // where its copy is published
    std::optional<FileIdentity> copyId; // known once the copy is whole
};

class MoveJournal {
public:
    explicit MoveJournal(const QString& programFolder);

    std::optional<MoveRecord> Read() const;
    // Throws db::Error when it cannot be written.
    void Write(const MoveRecord& record) const;
    // Throws db::Error when it cannot be removed: the next run would undo the move.
    void Remove() const;

    // The hidden name a copy has in the program folder while it is made and checked: one the
    // next run removes whatever it holds, for the file it was copied from is still in its place.
    QString CopyName() const;

private:
    QString m_path;
};
