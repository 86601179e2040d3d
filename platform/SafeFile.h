#pragma once

#include <QFile>
#include <QString>

#include <future>
#include <memory>

class QTemporaryFile;

namespace korv {

// Gives a finished, synced temporary file its target name unless that name is taken; the
// temporary name is gone afterwards. Returns false, leaving both names as they were, when the
// target exists or the file cannot be moved there (errno tells which). Where the file system
// has neither a rename that refuses to replace nor hard links (exFAT, FAT), a new empty file
// takes the target's name first and the finished one replaces it.
// The temporary file must lie in the target's folder: a move never crosses file systems.
bool PublishWithoutOverwrite(const QString& temporary, const QString& target);

// The hidden name of a file a job builds beside target before it publishes it. Its folder is
// remembered first, so that one a killed job leaves there goes at the next start, wherever
// it lies (RemoveAbandonedWorkFiles()).
QString WorkFileName(const QString& target, const QString& kind);

// Marks a work file as in use for as long as this lives, so that a start-up on any computer
// tells it from one a job that died left behind. The mark is a lock on the open file, which
// the system drops when the process ends, however it ends. It holds the file, not its name:
// one marked before it is renamed stays marked under its new name, so that a job hands its
// file on from one name to the next with no moment unmarked.
class WorkFileInUse {
public:
    WorkFileInUse() = default; // marks nothing
    // A file already open; the handle stays the caller's, and the mark outlives it.
    explicit WorkFileInUse(int handle);
    ~WorkFileInUse();
    WorkFileInUse(WorkFileInUse&& other) noexcept;
    WorkFileInUse& operator=(WorkFileInUse&& other) noexcept;
    WorkFileInUse(const WorkFileInUse&) = delete;
    WorkFileInUse& operator=(const WorkFileInUse&) = delete;

private:
    void Mark();
    int m_fd = -1;
};

// A new work file of a kind beside target (WorkFileName), open, with mark marking it in use.
// Where the file system makes files without a name (O_TMPFILE), it is marked before it has
// one; elsewhere (FAT, exFAT, some network shares) it has its name a moment before its mark,
// and one that a start's sweep took in that moment is made again under another name. None
// when it cannot be made (errno tells why).
std::unique_ptr<QTemporaryFile> NewWorkFile(const QString& target, const QString& kind,
                                            WorkFileInUse& mark);

// Removes the work files of a folder that no job holds any more (left by a crash or a kill),
// with the engine's files beside them (a journal, a log, its index). Only regular files of
// the names WorkFileName makes go, and nothing is waited on: a file of another kind, a link, a
// file a job holds and the engine's files beside it stay.
void RemoveAbandonedWorkFiles(const QString& folder);
// The same in every folder this user's jobs made work files in, on a thread of its own, so
// that a folder on a disk that does not answer never holds the caller; each folder left with
// none is forgotten as soon as it is swept. The indexes this user's programs made to read a
// file and left behind go too (db::RemoveAbandonedIndexes), on a thread of their own. The
// future is ready once every folder and index was swept.
std::shared_future<void> RemoveAbandonedWorkFiles();

// Opens a new, empty file beside target under a name of its own, made with the usual
// permissions (a temporary file's owner-only ones would stay with the published file). When it
// fails, errno tells why.
bool OpenNewFileBeside(QFile& file, const QString& target);

// Writes all of data to the file fd; the errno of a write that failed, or 0. Checking every
// write by its errno tells a file-size limit or a full disk from a file that cannot be written.
int WriteAll(int fd, const char* data, qint64 size);

} // namespace korv
