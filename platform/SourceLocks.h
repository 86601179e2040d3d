#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace db {

// The bytes of a file that the engine's programs lock: the one a writer takes before it
// writes, and the range each reader holds a byte of, which a writer takes whole.
inline constexpr off_t kPendingByte = 0x40000000;
inline constexpr off_t kSharedFirst = kPendingByte + 2;
inline constexpr off_t kSharedSize = 510;

// The locks this program takes by hand on a file it reads beside the engine: a source it
// attaches, and the index of a log it makes for a read. The engine's programs meet them as they
// meet each other's; no handle of the file itself is ever opened for writing.

// The index of the log of a file, made by this program where there was none, so that it goes
// again once no program maps it: the in-use byte is then free for this handle's write lock,
// which keeps every other program from mapping it (it waits, and then makes a new one) while
// its name goes. Held barred from the start, it keeps every program from taking the file up in
// WAL mode, and so from writing it or folding its log into it, without a write handle of the
// file itself. The file is never opened; a file of this name that is not the one made here is
// never removed.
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

private:
    QByteArray m_path;
    int m_fd = -1;
    int m_failure = 0;
    struct stat m_file {};
    struct stat m_made {};
    bool m_barred = false;
};

// The shared lock of a file the engine reads as it stands, which takes none: taken as the
// engine's readers take theirs, so that no program writes the file while it is read. Throws
// Error when the name is refused as a file the engine holds, or when another program's write
// outlasts the busy time-out.
class HandHeldSharedLock {
public:
    explicit HandHeldSharedLock(const QString& path);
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

} // namespace db
