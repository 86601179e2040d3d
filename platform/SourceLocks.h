#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace db {

// The bytes of a file that the engine's programs lock: the one a writer takes before it
// writes, and the range each reader holds a byte of, which a writer takes whole.
inline constexpr off_t kPendingByte = 0x40000000;
inline constexpr off_t kSharedFirst = kPendingByte + 2;
inline constexpr off_t kSharedSize = 510;

// Tries again after a lock was refused: false once the busy timeout has passed (tries counts
// from 0).
using LockWait = std::function<bool(int tries)>;

// The shared lock of a file the engine reads as it stands, which takes none: taken as the
// engine's readers take theirs, so that no program writes the file while it is read.
class HandHeldSharedLock {
public:
    // Throws Error for a file the engine holds, and when another program's write keeps the
    // lock past wait.
    HandHeldSharedLock(const QString& path, const LockWait& wait);
    ~HandHeldSharedLock();
    HandHeldSharedLock(const HandHeldSharedLock&) = delete;
    HandHeldSharedLock& operator=(const HandHeldSharedLock&) = delete;

    // Whether another program holds a lock on the file beside this one's. A program that has
    // the file open in WAL mode holds its shared lock for as long as it has it open; one that
    // reads it otherwise, only while it reads.
    bool OthersHold() const;

private:
    int m_fd = -1;
};

// The index of the log of a file, made by this program where there was none, so that it goes
// again once no program maps it: the in-use byte is then free for this handle's write lock,
// which keeps every other program from mapping it (it waits, and then makes a new one) while
// its name goes. Held barred from the start, it keeps every program from taking the file up in
// WAL mode, and so from writing it or folding its log into it, without a write handle of the
// file itself. The file is never opened; a file of this name that is not the one made here is
// never removed. Each one made is remembered until it goes, so that one a killed program left
// goes at a later start (RemoveAbandonedIndexes).
class MadeIndex {
public:
    explicit MadeIndex(const QString& path);
    ~MadeIndex();
    MadeIndex(const MadeIndex&) = delete;
    MadeIndex& operator=(const MadeIndex&) = delete;

    // False when none was made: errno-like Failure() tells why (EEXIST: another program made
    // one just now).
    bool Made() const { return m_fd >= 0; }
    int Failure() const { return m_failure; }
    // Takes the in-use byte, never waiting; false while a program maps the index.
    bool Bar();
    // Barred, the index as made, for a caller to remove; none once it is gone or is no longer
    // the one made here.
    std::optional<struct stat> Removable();
    // Tells that the index made is gone.
    void Removed() { m_removed = true; }
    // Removes it now, barred, when it is still the one made here.
    void Remove();

private:
    QByteArray m_path;
    int m_fd = -1;
    int m_failure = 0;
    QByteArray m_filePath;
    struct stat m_made {};
    bool m_barred = false;
    bool m_removed = false;
};

// A file read with nothing of the engine's beside it: under its shared lock held by hand, which
// keeps rollback writers out, and with an index made and barred, so that no program takes it up
// in WAL mode, writes it or folds a log into it under the read. Where this user may not make
// the index (a folder of another's), its owner's program may still write it: it is unbarred,
// and only a file the engine can read without a log beside it (one not in WAL mode) is safe to
// read. Letting go leaves nothing beside it: the index, and a log that a program barred
// meanwhile made and could not use, go unless another program has the file open.
class BarredSource {
public:
    // None while another program has the file open (or is opening it); try again later.
    static std::unique_ptr<BarredSource> Take(const QString& path, const LockWait& wait);
    ~BarredSource();
    BarredSource(const BarredSource&) = delete;
    BarredSource& operator=(const BarredSource&) = delete;

    bool Unbarred() const { return m_unbarred; }

private:
    BarredSource(std::unique_ptr<HandHeldSharedLock> lock, std::unique_ptr<MadeIndex> index,
                 const QString& path, bool unbarred);
    // Removes the regular file at name, still the one found as status, unless another program
    // opened the source meanwhile: it is moved aside first and given back to such a program.
    void RemoveUnlessOpened(const QByteArray& name, const struct stat& status) const;

    std::unique_ptr<HandHeldSharedLock> m_lock;
    std::unique_ptr<MadeIndex> m_index;
    QString m_path;
    bool m_unbarred = false;
};

// An index found standing beside a file read by sharing the files beside it, which another
// program made to read the file (MadeIndex) and could not remove while this one read it too:
// letting the file go, the last reader removes it, whichever program made it and whichever
// user's list has it, once no program maps it or has the file open.
class FoundIndex {
public:
    explicit FoundIndex(const QString& path);
    ~FoundIndex();
    FoundIndex(const FoundIndex&) = delete;
    FoundIndex& operator=(const FoundIndex&) = delete;

private:
    std::string m_path;
};

// The list of the indexes this user's programs made and have not seen go, in the per-user data
// folder: a line each, its path.
std::string MadeIndexListPath();

// Removes the indexes of the list at listPath that programs killed while reading a file left
// behind: each goes unless a program maps it or has its file open, and is forgotten once it is
// gone or a program took it up. Plain system calls, never waiting on a file, so that a thread
// of its own may run it while the program ends.
void RemoveAbandonedIndexes(const std::string& listPath);

} // namespace db
