#pragma once

#include "DbError.h"
#include "DbValue.h"
#include "Recordset.h"
#include "RowReader.h"
#include "SafeFile.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

class QFile;
class QTemporaryFile;
struct sqlite3;
struct sqlite3_file;
struct sqlite3_stmt;

namespace db {

class BarredSource;
class FoundIndex;
class MadeIndex;
class SnapshotFile;

// The keyed connection of one inventory file. Opening derives the key from the password,
// which costs tens of milliseconds, so each file and password is opened once and the
// connection kept for the life of the program; every operation is handed it again.
// Nothing an operation starts outlives it: recordsets are read whole and transactions end
// with the operation.
//
// Writes take the file's write lock at once (BEGIN IMMEDIATE) and wait for another
// program's write to end, so two programs writing one file wait instead of failing.
class Connection {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The kept connection of the file a connection string names. Throws Error when the
    // string is malformed, the file does not exist (it is never created), the password is
    // wrong or empty, or the file is no keyed database or is damaged or locked; and when the
    // engine may not open it (OpeningBarOf): a journal, log or index of an inventory open here,
    // or a file another program holds open under another of its names, once the busy timeout
    // has passed.
    static std::shared_ptr<Connection> Open(const QString& connectString);
    static std::shared_ptr<Connection> OpenFile(const QString& path, const QString& password);
    // A connection of its own that can only read: the report program's, which never writes
    // and keeps a writer waiting no longer than its reads last (ReadTransaction, Snapshot).
    // Opening reads nothing of the file: a report reads it through Snapshot, which checks the
    // key on its copy, so that no log is made beside a WAL-mode file and a change its writer
    // left unfinished is no obstacle.
    static std::shared_ptr<Connection> OpenForReading(const QString& connectString);
    // Starts opening a file on a worker thread, so that its key derivation overlaps the
    // caller's other work; the next OpenFile of the same file and password takes it over and
    // reports its failure. Does nothing for a missing file, one open already or one the
    // engine may not open.
    static void OpenInBackground(const QString& path, const QString& password);
    // A new, empty keyed file; throws when the name is not free (a file of that name, or the
    // engine's files of an earlier file of that name beside it).
    static std::shared_ptr<Connection> CreateFile(const QString& path, const QString& password);
    // Closes the kept connections of a file, before it is replaced, renamed or deleted.
    static void Release(const QString& path);
    static void ReleaseAll();
    // How long a statement waits for another program's lock before it fails.
    static void SetBusyTimeout(int milliseconds);

    const QString& Path() const { return m_path; }
    // True when path names this connection's file, however it is spelled: through a hard or
    // symbolic link, with "..", or by another name of one of its folders.
    bool IsFileAt(const QString& path) const;

    Recordset Query(const QString& sql, const Params& params = {});
    // The rows of a query one at a time, as they are read; nothing but the current row is
    // held, however many rows the query gives.
    RowReader Read(const QString& sql, const Params& params = {});
    // One write statement; outside a transaction it runs in one of its own. Returns the
    // number of rows changed.
    int Execute(const QString& sql, const Params& params = {});
    // An INSERT; returns the AutoNumber key of the new row.
    qint64 Insert(const QString& sql, const Params& params = {});
    // Several statements without parameters (schema scripts).
    void ExecuteScript(const QString& sql);

    // Another inventory file, only read, reachable as alias.[table] until Detach. Never creates
    // it, and a transaction takes the write lock of this connection's own file alone. Its files
    // beside it are looked for where its holder keeps them: beside the name this program's
    // engine holds it by, else beside its real path. Nothing is left beside it: a file with
    // nothing of the engine's beside it is read as it stands, under its shared lock and with the
    // index of a log barred to every program, so that none writes it meanwhile, not in WAL mode
    // either, and one in WAL mode is read where no log could be made (a disk that only reads or
    // is full); in a folder where this user may not make that index, one in WAL mode, which its
    // owner's program could change under the read, is refused. Such a file that another program
    // holds open under another name (its log is beside that) is refused. What is no regular file is
    // refused before anything is made beside it, and nothing made stays once it is detached
    // or its attach failed. A failure of the files beside it names it.
    void Attach(const QString& path, const QString& password, const QString& alias);
    void Detach(const QString& alias);

    // A copy of the file, keyed as the file is, at a path that must not exist yet; the copy
    // appears whole or not at all, and only after it has opened and checked sound, so that a
    // damaged file never passes for backed up. Inside a transaction of this connection that
    // has written nothing yet, the copy is the state the transaction started from. Other
    // programs' commits wait only while the bytes are copied. The copy is marked in use until
    // the mark returned is dropped (a job's work file): from before it has a name where the file
    // system makes unnamed files, and elsewhere from a moment after, when a start's sweep that
    // took it in that moment has it made again (korv::NewWorkFile).
    korv::WorkFileInUse CopyTo(const QString& target);
    // A private copy of the file as it stands, to be read at leisure: other programs' commits
    // wait only while its bytes are copied. It holds every committed row whatever the journal
    // mode, and the last committed state of a file whose writer died mid-change. The file is
    // only read, and nothing is made beside it. The copy is keyed as the file is, made
    // owner-only in folder and nameless before anything slow is done, so that nothing of it
    // stays behind once the connection is gone, however the program ends; the next snapshot
    // sweeps what an ended one may have left. Folder also takes this program's sorts that
    // spill to files. Failures of reading name this file; a copy or a sort with no room, or a
    // folder missing or refusing it, is told as such, naming the folder.
    std::shared_ptr<Connection> Snapshot(const QString& folder);

    // Nested begins fold into one transaction: only the outermost commit writes, and a
    // rollback anywhere undoes the whole of it.
    void Begin();
    void Commit();
    void Rollback();
    int TransactionDepth() const { return m_depth; }

    sqlite3* Handle() const { return m_db; }

private:
    struct Prepared;
    // Holds the engine's name of the file (LiveConnections) before the engine opens it.
    Connection(QString path, const QString& engineName);
    static std::shared_ptr<Connection> OpenKeyed(const QString& path, const QString& password,
                                                 bool create, bool forReading = false);
    // A connection of a file, not keyed yet, and the key it then reads with.
    static std::shared_ptr<Connection> OpenHandle(const QString& path, int flags);
    void UseKey(const QString& password);
    // Attach of the file named path whose engine files beside it stand beside real.
    void AttachSharingFilesBeside(const QString& path, const QString& real, const QString& password,
                                  const QString& alias);
    // Attach of a file whose owner's program nothing bars from writing it (AttachUnbarred).
    void AttachUnbarred(const QString& path, const QString& real, const QString& password,
                        const QString& alias);
    // Attach of the file named path by the engine, at real with the given URI options.
    void AttachAs(const QString& path, const QString& real, const QString& options,
                  const QString& password, const QString& alias);
    void RefuseAliasTaken(const QString& alias) const;
    // The failure of the attached file at path that the last statement met, when it was of the
    // files beside it.
    std::optional<Error> AttachedFileFailure(const QString& path) const;
    // Sorts spill to files, so memory stays level with the rows sorted: a reading connection's,
    // and a copy's building its indexes.
    void SortOnFiles();
    void CheckKey();
    void CheckSound();
    // The engine's own handle of the file.
    sqlite3_file* MainFile() const;
    // These return the errno of a failed write, or 0.
    int CopyBytesTo(int fd);
    // One state of the file into copy: its bytes under its shared lock, or in WAL mode its
    // rows, which are in its log too (CopyRowsInto).
    int CopyStateTo(QTemporaryFile& copy);
    int CopyRowsInto(const QString& path);
    // A snapshot, or none when a program took the file up in WAL mode while it was copied.
    std::shared_ptr<Connection> TrySnapshot(const QString& folder);
    // A connection of the copy file, as it stands (read-only, no journal or log looked for) or
    // to be filled or undone; its failures name this file, its full folder folder.
    std::shared_ptr<Connection> OpenCopy(const SnapshotFile& file, const QString& folder,
                                         bool asItStands) const;
    // The copy keyed and read: a change the file's writer left unfinished is undone in it.
    void ReadCopiedBytes(const QString& password);
    // FillWithRowsOf a snapshot, its failures told as the working folder's or the source's.
    void CopyRowsOf(Connection& source, const QString& folder);
    // Keyed with the source's password first; returns the errno of a write to it that found
    // no room or went past the file-size limit, or 0.
    int FillWithRowsOf(Connection& source);
    void BeginWritingOwnFileOnly();
    // A copy stopped by the errno error; bytes is the room it needs: every file it copies.
    Error SnapshotFailure(const QString& folder, int error, qint64 bytes) const;
    Prepared& Prepare(const QString& sql);
    void Bind(sqlite3_stmt* statement, const Params& params);
    int SystemError(int code, int extended) const;
    // A failure outside a write transaction is a read's.
    Error Failure(const QString& what) const;
    Error Failure(const QString& what, Access access) const;
    void Exec(const char* sql, Access access = Access::Writing);

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_password;                 // to check copies; never logged
    QString m_workFolder;               // a snapshot's: where its copy and sorts are
    QHash<QString, QString> m_attached; // alias: full path
    std::map<QString, std::unique_ptr<BarredSource>>
        m_barredSources;                                           // by alias, read as they stand
    std::map<QString, std::unique_ptr<MadeIndex>> m_indexesMade;   // by alias, made for attaching
    std::map<QString, std::unique_ptr<FoundIndex>> m_indexesFound; // by alias, another's
    int m_depth = 0;
    qint64 m_changesAtBegin = 0;
    bool m_doomed = false;
    QHash<QString, std::shared_ptr<Prepared>> m_statements;
};

// One transaction of a job: commits when asked, rolls back when left without a commit.
class Transaction {
public:
    explicit Transaction(Connection& connection) : m_connection(connection) {
        m_connection.Begin();
    }
    ~Transaction() {
        if (!m_done)
            m_connection.Rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        m_done = true;
        m_connection.Commit();
    }

private:
    Connection& m_connection;
    bool m_done = false;
};

} // namespace db
