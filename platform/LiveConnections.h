#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

// The files this program's engine holds open: for every live connection, its own file and the
// files it attached, by the path the engine holds each by. The connections write it, from the
// thread each is used on (a background open's worker too); the opens of files a person names
// and the start's sweep read it, the sweep on a thread of its own that may outlive the rest of
// the program. Read and written only under its own lock, with plain system calls: nothing here
// calls the engine.
namespace db {

// A file the engine holds open in this program, by the path it holds it by, with the ending of
// the file beside it that it is ("-journal", "-wal", "-shm"), or "" for that file itself.
struct EngineFile {
    QString path;
    QString ending;
};

// None for a file no live connection holds, nor one beside such a file.
std::optional<EngineFile> EngineFileOf(dev_t device, ino_t inode);

// The connection's side. The file at path, which the engine holds for owner under name ("main"
// for its own file, else the alias of an attached one), is known as held from before the engine
// opens it, so that nothing outside the engine opens a handle of it meanwhile. Waits while such
// a handle is open on it or on a file beside it (KeptFromTheEngine). Holding a name again moves
// it to path.
void HoldEngineFile(const void* owner, const QString& name, const QString& path);
void LetGoEngineFile(const void* owner, const QString& name);
void LetGoEngineFiles(const void* owner);

// Keeps a file from the engine while a handle outside it is open on the file: a connection
// about to hold that file, or the file it is beside, waits until this is gone. Taken only where
// the engine holds no such file now (false otherwise), because closing the handle would drop
// the engine's locks on it.
class KeptFromTheEngine {
public:
    KeptFromTheEngine(dev_t device, ino_t inode);
    ~KeptFromTheEngine();
    KeptFromTheEngine(const KeptFromTheEngine&) = delete;
    KeptFromTheEngine& operator=(const KeptFromTheEngine&) = delete;

    explicit operator bool() const { return m_kept; }

private:
    dev_t m_device;
    ino_t m_inode;
    bool m_kept = false;
};

} // namespace db
