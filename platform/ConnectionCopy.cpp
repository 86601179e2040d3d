#include "Connection.h"

#include "BusyWait.h"
#include "EngineFiles.h"
#include "FileUri.h"
#include "ReadTransaction.h"
#include "SafeFile.h"
#include "SnapshotFile.h"
#include "SourceLocks.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace db {

namespace {

// The engine keeps one folder for the temporary files of the whole process, and none for a
// connection: the report program runs one report, and its folder is that report's.
void PutTemporaryFilesIn(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    char* before = sqlite3_temp_directory;
    sqlite3_temp_directory = sqlite3_mprintf("%s", path.constData());
    sqlite3_free(before);
}

Error WriteFailure(const QString& target, int error) {
    return Error(WriteFailureText(target, error));
}

QString Quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

korv::WorkFileInUse Connection::CopyTo(const QString& target) {
    RefuseNameNotFree(target);
    // Inside a write transaction the file on disk is the state it started from only as long
    // as nothing was written: the engine may spill changed pages into the file early.
    if (m_depth > 0 && sqlite3_total_changes(m_db) != m_changesAtBegin)
        throw Error(QStringLiteral("The inventory file cannot be copied after a change"));
    korv::WorkFileInUse inUse;
    const auto made = korv::NewWorkFile(target, QStringLiteral("copy"), inUse);
    if (!made)
        throw WriteFailure(target, errno);
    QTemporaryFile& copy = *made;
    if (const int error = CopyStateTo(copy))
        throw WriteFailure(target, error);
    if (::fsync(copy.handle()) != 0)
        throw WriteFailure(target, errno);
    try {
        OpenKeyed(copy.fileName(), m_password, false)->CheckSound();
    } catch (const Error&) {
        throw Error(DamagedText(m_path));
    }
    // What stands beside the name now would be taken for the copy's own at its first open.
    RefuseNameNotFree(target);
    if (!korv::PublishWithoutOverwrite(copy.fileName(), target)) {
        const int error = errno;
        RefuseNameNotFree(target);
        throw WriteFailure(target, error);
    }
    copy.setAutoRemove(false);
    return inUse;
}

int Connection::CopyStateTo(QTemporaryFile& copy) {
    // A read transaction holds the shared lock: no other program commits while the bytes
    // are copied, so the copy is one consistent state of the file. The lock ends with them.
    const ReadTransaction oneState(*this);
    Query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // In WAL mode committed rows wait in the log, which the file's bytes miss.
    if (Query(QStringLiteral("PRAGMA main.journal_mode")).Text(0) == u"wal")
        return CopyRowsInto(copy.fileName());
    return CopyBytesTo(copy.handle());
}

int Connection::CopyRowsInto(const QString& path) {
    auto copy = OpenHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    copy->UseKey(m_password);
    // Its indexes are built by sorts: on files, as a snapshot's are.
    copy->SortOnFiles();
    try {
        return copy->FillWithRowsOf(*this);
    } catch (const Error& error) {
        // Only this file's rows are read: the person never chose the copy's hidden work name.
        if (ReportsDamage(error.description()))
            throw Error(DamagedText(m_path));
        throw;
    }
}

std::shared_ptr<Connection> Connection::Snapshot(const QString& folder) {
    SnapshotFile::RemoveLeftovers(folder);
    PutTemporaryFilesIn(folder);
    for (;;)
        if (auto snapshot = TrySnapshot(folder))
            return snapshot;
}

namespace {

// The shared lock of a file, taken and left by hand, as the engine's first read takes it:
// while it is held no program writes the file, nor undoes a change left in its journal, nor
// deletes the log beside a file in WAL mode.
class SharedLock {
public:
    SharedLock(sqlite3_file* file, const QString& path) : m_file(file) {
        for (int tries = 0;; ++tries) {
            const int rc = m_file->pMethods->xLock(m_file, SQLITE_LOCK_SHARED);
            if (rc == SQLITE_OK)
                return;
            if (rc != SQLITE_BUSY)
                throw Error(DiskFailureText(path, Access::Reading));
            if (!WaitForLock(nullptr, tries))
                throw Error(BusyText(Access::Reading));
        }
    }
    ~SharedLock() { m_file->pMethods->xUnlock(m_file, SQLITE_LOCK_NONE); }
    SharedLock(const SharedLock&) = delete;
    SharedLock& operator=(const SharedLock&) = delete;

    // True while a program is writing the file: its journal is its own, not one left behind.
    bool WriterAtWork() const {
        int reserved = 0;
        return m_file->pMethods->xCheckReservedLock(m_file, &reserved) != SQLITE_OK || reserved;
    }

private:
    sqlite3_file* m_file;
};

// The errno of a failed copy of the file at source to a new file at target, or 0.
// The source is the journal a dead writer left beside the file: the engine takes no lock on a
// journal, so closing this handle drops none.
int CopyFile(const QString& source, const QString& target) {
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return EIO;
    const int fd = ::open(QFile::encodeName(target).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = 0;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 read; error == 0 && (read = from.read(block.data(), block.size())) > 0;)
        error = korv::WriteAll(fd, block.constData(), read);
    ::close(fd);
    return error;
}

} // namespace

// Under the file's shared lock, taken by hand: a read through the engine would make a log
// beside a file in WAL mode, and fails on a journal its writer left.
std::shared_ptr<Connection> Connection::TrySnapshot(const QString& folder) {
    SnapshotFile file(folder);
    const qint64 size = QFileInfo(m_path).size();
    if (file.Handle() < 0)
        throw SnapshotFailure(folder, file.Failure(), size);
    std::optional<SharedLock> lock(std::in_place, MainFile(), m_path);
    const QString journal = m_path + QStringLiteral("-journal");
    if (HasLogBeside(m_path)) {
        // The engine reads the log; its writers do not wait for this reader. The lock is kept
        // until the rows are read: without it the log's last holder, ending, may delete the log
        // before the engine opens the file, which would then make a log of its own beside it.
        // The engine's handle shares this one's lock, as the process holds it, not a handle.
        // An index of the log that the read would make where there was none is made here
        // first, and goes with the read once no program maps it.
        std::unique_ptr<MadeIndex> index;
        if (!FileStatus(m_path + QStringLiteral("-shm")))
            index = std::make_unique<MadeIndex>(m_path);
        const auto dropIndex = qScopeGuard([&] {
            lock.reset();
            index.reset();
        });
        auto snapshot = OpenCopy(file, folder, false);
        file.Unlink();
        snapshot->CopyRowsOf(*this, folder);
        return snapshot;
    }
    if (!lock->WriterAtWork() && QFileInfo(journal).size() > 0) {
        // A writer died mid-change: the engine undoes it in the copy, with the journal beside
        // it, which it finds only beside a file that has a name; the next snapshot sweeps
        // both if this program ends meanwhile.
        const QString copiedJournal = file.Path() + QStringLiteral("-journal");
        const auto dropJournal = qScopeGuard([&] { QFile::remove(copiedJournal); });
        int error = CopyFile(journal, copiedJournal);
        if (error == 0)
            error = CopyBytesTo(file.Handle());
        if (error != 0)
            throw SnapshotFailure(folder, error, size + QFileInfo(journal).size());
        lock.reset();
        auto snapshot = OpenCopy(file, folder, false);
        snapshot->ReadCopiedBytes(m_password);
        file.Unlink();
        return snapshot;
    }
    // The copy is read as it stands, whatever its journal mode, with no log or journal beside.
    auto snapshot = OpenCopy(file, folder, true);
    // Nothing slow is done while the copy has a name: from here on only the engine's handle
    // and ours hold it, and the system frees it when the program ends, however it ends.
    file.Unlink();
    if (const int error = CopyBytesTo(file.Handle()))
        throw SnapshotFailure(folder, error, size);
    // A program took the file up in WAL mode while its bytes were copied: the log is read.
    if (HasLogBeside(m_path))
        return nullptr;
    lock.reset();
    snapshot->ReadCopiedBytes(m_password);
    return snapshot;
}

std::shared_ptr<Connection> Connection::OpenCopy(const SnapshotFile& file, const QString& folder,
                                                 bool asItStands) const {
    std::shared_ptr<Connection> snapshot;
    try {
        snapshot = asItStands ? OpenHandle(UriOf(file.Path(), QStringLiteral("immutable=1")),
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)
                              : OpenHandle(file.Path(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    } catch (const Error&) {
        throw Error(SnapshotUnreadableText(folder));
    }
    // Failures of reading name the inventory, as a read of it does.
    snapshot->m_path = m_path;
    snapshot->m_workFolder = folder;
    return snapshot;
}

// The bytes are the inventory's: a wrong key is the inventory's password, damage (a file cut
// short included) the inventory's; only a copy that cannot be read is the folder's (Failure).
void Connection::ReadCopiedBytes(const QString& password) {
    UseKey(password);
    SortOnFiles();
    CheckKey();
}

void Connection::CopyRowsOf(Connection& source, const QString& folder) {
    int error = 0;
    try {
        UseKey(source.m_password);
        // The indexes are built by sorts: on files, so that memory stays level with the rows.
        SortOnFiles();
        error = FillWithRowsOf(source);
    } catch (const Error& failure) {
        // Its log cannot be shared where this program can write nothing beside the file, nor
        // the log itself.
        if (failure.description() != NotInventoryText(source.m_path))
            if (const auto what = WhatKeepsFilesBeside(source.m_path))
                throw Error(LogBesideText(source.m_path, *what));
        throw;
    }
    // The copy holds the rows of the file and of its log.
    if (error != 0)
        throw SnapshotFailure(folder, error,
                              QFileInfo(source.m_path).size() +
                                  QFileInfo(source.m_path + QStringLiteral("-wal")).size());
}

// The rows of every table, read in one state of the source, rebuilt by the engine in this new
// file, keyed as the source is already, with the source's counters, so that it opens as a file of
// its own, never in WAL mode. Slower than a copy of bytes, but in WAL mode the source's writers do
// not wait for a reader. The source is only read.
int Connection::FillWithRowsOf(Connection& source) {
    // The file is checked and synced once whole, or dropped.
    Exec("PRAGMA journal_mode = OFF");
    Exec("PRAGMA synchronous = OFF");
    const QString alias = QStringLiteral("src");
    const auto endRead = qScopeGuard([&] {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (m_attached.contains(alias)) {
            try {
                Detach(alias);
            } catch (const Error&) {
                // Detaching fails only on a connection that is being closed.
            }
        }
    });
    try {
        AttachAs(source.m_path, source.m_path, QStringLiteral("mode=ro"), source.m_password, alias);
        // Deferred: the source is only read, and its writers go on.
        ExecuteScript(QStringLiteral("BEGIN"));
        Recordset objects = Query(QStringLiteral(
            "SELECT type, name, sql FROM src.sqlite_master WHERE sql IS NOT NULL AND name NOT "
            "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type <> 'table', rowid"));
        for (; !objects.IsEOF(); objects.MoveNext()) {
            ExecuteScript(objects.Text(2));
            if (objects.Text(0) == u"table")
                ExecuteScript(QStringLiteral("INSERT INTO main.%1 SELECT * FROM src.%1")
                                  .arg(Quoted(objects.Text(1))));
        }
        // The AutoNumber counters go on past the rows deleted at the end of a table.
        if (!Query(QStringLiteral("SELECT 1 FROM src.sqlite_master WHERE name = "
                                  "'sqlite_sequence'"))
                 .IsEmpty())
            ExecuteScript(QStringLiteral("DELETE FROM main.sqlite_sequence; INSERT INTO "
                                         "main.sqlite_sequence SELECT * FROM src.sqlite_sequence"));
        ExecuteScript(
            QStringLiteral("PRAGMA main.user_version = %1")
                .arg(Query(QStringLiteral("PRAGMA src.user_version")).Field(0).toInteger()));
        ExecuteScript(QStringLiteral("COMMIT"));
    } catch (const Error&) {
        // Read before the read ends, which sets the engine's last failure anew.
        const int code = sqlite3_errcode(m_db);
        if (code == SQLITE_FULL)
            return ENOSPC;
        if (const int error = SystemError(code, sqlite3_extended_errcode(m_db));
            IsNoRoom(error) || IsSizeLimit(error))
            return error;
        throw;
    }
    return 0;
}

Error Connection::SnapshotFailure(const QString& folder, int error, qint64 bytes) const {
    if (IsSizeLimit(error))
        return Error(WorkFolderSizeLimitText(folder));
    if (IsNoRoom(error))
        return Error(SnapshotRoomText(folder, bytes));
    return Error(SnapshotFolderText(folder, error));
}

// The bytes are read through the engine's own handle of the file: opening and closing another
// handle would drop the engine's locks on it (POSIX record locks belong to the process).
sqlite3_file* Connection::MainFile() const {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr)
        throw Error(QStringLiteral("The inventory file '%1' cannot be read").arg(m_path));
    return file;
}

int Connection::CopyBytesTo(int fd) {
    const Error unreadable(QStringLiteral("The inventory file '%1' cannot be read").arg(m_path));
    sqlite3_file* file = MainFile();
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        throw unreadable;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (sqlite3_int64 offset = 0; offset < size;) {
        const int amount = static_cast<int>(std::min<sqlite3_int64>(block.size(), size - offset));
        if (file->pMethods->xRead(file, block.data(), amount, offset) != SQLITE_OK)
            throw unreadable;
        if (const int error = korv::WriteAll(fd, block.constData(), amount))
            return error;
        offset += amount;
    }
    return 0;
}

void Connection::CheckSound() {
    const Recordset result = Query(QStringLiteral("PRAGMA quick_check(1)"));
    if (result.RecordCount() != 1 || result.Text(0) != u"ok")
        throw Error(DamagedText(m_path));
}

} // namespace db
