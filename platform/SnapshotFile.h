#pragma once

#include <QString>

namespace db {

// The file a snapshot of an inventory is copied into: owner-only, in a folder of the program's
// own, under a name that carries the process id. The name is meant to go (Unlink) as soon as the
// engine holds the file open, before anything slow is done, so that no copy is left behind
// however the program ends; the name of one ended in that instant is swept by the next snapshot.
class SnapshotFile {
public:
    explicit SnapshotFile(const QString& folder);
    ~SnapshotFile();
    SnapshotFile(const SnapshotFile&) = delete;
    SnapshotFile& operator=(const SnapshotFile&) = delete;

    // -1 when the file could not be made; Failure() then holds the errno.
    int Handle() const { return m_fd; }
    int Failure() const { return m_failure; }
    const QString& Path() const { return m_path; }
    // Removes the name; the file lives on for as long as a handle holds it.
    void Unlink();

    // Removes the snapshot files of folder whose process has ended, and those of the earlier
    // kind, without a process id, and of sorts that have not changed for a minute. A running
    // program's file is left alone.
    static void RemoveLeftovers(const QString& folder);

private:
    QString m_path;
    int m_fd = -1;
    int m_failure = 0;
    bool m_named = false;
};

} // namespace db
