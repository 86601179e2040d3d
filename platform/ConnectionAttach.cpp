#include "Connection.h"

#include "BusyWait.h"
#include "EngineFiles.h"
#include "FileUri.h"
#include "LiveConnections.h"
#include "NamedFile.h"
#include "SourceLocks.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cerrno>
#include <sqlite3.h>

namespace db {

namespace {

bool IsPlainName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// The failure of an attached file's first read, named as that file's where the cause is of the
// files beside it: a log or index that cannot be made or shared, or no room for them.
std::optional<Error> FailureBeside(const QString& path, int code, int systemError) {
    if (code != SQLITE_CANTOPEN && code != SQLITE_IOERR)
        return std::nullopt;
    if (IsNoRoom(systemError))
        return Error(DiskFullText(path));
    if (const auto what = WhatKeepsFilesBeside(path))
        return Error(LogBesideText(path, *what));
    return std::nullopt;
}

} // namespace

std::optional<Error> Connection::AttachedFileFailure(const QString& path) const {
    const int code = sqlite3_errcode(m_db);
    return FailureBeside(path, code, SystemError(code, sqlite3_extended_errcode(m_db)));
}

namespace {

// Where the engine files beside a file named path are: beside the name this program's engine
// holds it by, else beside its real path (links and ".." resolved). A file held open only
// under another name elsewhere (a hard link, a bind mount) has none beside either.
QString PathOfFilesBeside(const QString& path) {
    if (const auto status = FileStatus(path))
        if (const auto held = EngineFileOf(status->st_dev, status->st_ino);
            held && held->ending.isEmpty())
            return held->path;
    return FullPath(path);
}

void RefuseNoFileToAttach(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("The inventory file '%1' does not exist").arg(path));
    const auto status = FileStatus(path);
    if (!status || !S_ISREG(status->st_mode) || status->st_size == 0)
        throw Error(NotInventoryText(path));
}

Error OpenElsewhereError(const QString& path) {
    return Error(QStringLiteral("The inventory file '%1' is open in another program under another "
                                "of its names, beside which it keeps its latest changes, so it "
                                "could not be read. Close it there, or name it as that program "
                                "does, and try again")
                     .arg(path));
}

} // namespace

void Connection::Attach(const QString& path, const QString& password, const QString& alias) {
    RefuseAliasTaken(alias);
    // A journal, log or index the engine holds is no inventory to read, and a handle of it
    // would drop the engine's locks.
    if (const auto named = FileStatus(path))
        if (const auto held = EngineFileOf(named->st_dev, named->st_ino);
            held && !held->ending.isEmpty())
            throw Error(korv::EngineFileRefusal(path));
    // Nothing is made beside what is no inventory file (a folder, a pipe, a device).
    RefuseNoFileToAttach(path);
    const QString real = PathOfFilesBeside(path);
    const LockWait wait = [](int tries) { return WaitForLock(nullptr, tries) != 0; };
    for (int tries = 0;; ++tries) {
        const auto status = FileStatus(real);
        if ((status && EngineFileOf(status->st_dev, status->st_ino)) ||
            HasEngineFilesBeside(real)) {
            AttachSharingFilesBeside(path, real, password, alias);
            return;
        }
        // Nothing stands beside the file: its bytes are its whole state, which the shared lock
        // keeps from rollback writers, and the bar of BarredSource from programs in WAL mode,
        // which would otherwise write it and fold their log into it under the read. Read as
        // it stands, a file in WAL mode needs no log nor index beside it, which a disk that
        // only reads, or a full one, would refuse, and which would stay there.
        if (auto source = BarredSource::Take(real, wait)) {
            if (source->Unbarred())
                AttachUnbarred(path, real, password, alias);
            else
                AttachAs(path, real, QStringLiteral("mode=ro&immutable=1"), password, alias);
            m_barredSources[alias] = std::move(source);
            return;
        }
        // Another program has the file open: one taking it up in WAL mode soon has its log and
        // index beside it, and they are shared; one that has it open under another name only
        // keeps them beside that name, where they are not found.
        if (!WaitForLock(nullptr, tries))
            throw OpenElsewhereError(path);
    }
}

// Its owner's program may write the file under the read: read through the engine, which in WAL
// mode needs a log and index beside it that this user may not make, so such a file is refused.
// One in another mode its owner's program writes only past the shared lock, which is held.
void Connection::AttachUnbarred(const QString& path, const QString& real, const QString& password,
                                const QString& alias) {
    try {
        AttachAs(path, real, QStringLiteral("mode=ro"), password, alias);
    } catch (const Error& error) {
        if (!HasLogBeside(real) && error.description() == LogBesideText(path, OnlyReads::Folder))
            throw Error(UnbarredSourceText(path));
        throw;
    }
}

// The engine shares the log and its index, or undoes the change left unfinished; it holds its
// locks through its own handles. An index it would make where a log has none is made here
// first, to go again once no program maps it; one that stands, which another program may have
// made to read the file, goes when this one lets the file go last.
void Connection::AttachSharingFilesBeside(const QString& path, const QString& real,
                                          const QString& password, const QString& alias) {
    // Held from before the index is made, so that the start's sweep never takes it meanwhile.
    HoldEngineFile(this, alias, real);
    auto letGo = qScopeGuard([&] { LetGoEngineFile(this, alias); });
    std::unique_ptr<MadeIndex> index;
    const bool indexStands = FileStatus(real + QStringLiteral("-shm")).has_value();
    if (HasLogBeside(real) && !indexStands)
        index = std::make_unique<MadeIndex>(real);
    AttachAs(path, real, QStringLiteral("mode=ro"), password, alias);
    letGo.dismiss();
    if (index && index->Made())
        m_indexesMade[alias] = std::move(index);
    else if (indexStands)
        m_indexesFound[alias] = std::make_unique<FoundIndex>(real);
}

void Connection::RefuseAliasTaken(const QString& alias) const {
    if (!IsPlainName(alias))
        throw Error(QStringLiteral("'%1' cannot name an attached file").arg(alias));
    if (m_attached.contains(alias))
        throw Error(QStringLiteral("'%1' names an attached file already").arg(alias));
}

void Connection::AttachAs(const QString& path, const QString& real, const QString& options,
                          const QString& password, const QString& alias) {
    RefuseAliasTaken(alias);
    if (m_depth > 0)
        throw Error(QStringLiteral("Another inventory file cannot be opened inside a transaction"));
    RefuseNoFileToAttach(path);
    if (password.isEmpty())
        throw Error(QStringLiteral("The inventory password is empty"));
    const QString name = UriOf(real, options);
    // Known as held before the engine opens it: nothing outside the engine opens it meanwhile.
    HoldEngineFile(this, alias, FullPath(real));
    auto letGo = qScopeGuard([&] { LetGoEngineFile(this, alias); });
    m_statements.clear();
    const QString attach = QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(alias);
    {
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = attach.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), -1, &statement, nullptr) != SQLITE_OK)
            throw Failure(QString());
        Bind(statement, {Value(name), Value(password)});
        const int rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        // The engine's code would name this connection's own file as the one in fault.
        const int code = rc == SQLITE_DONE ? rc : sqlite3_errcode(m_db);
        if (rc == SQLITE_NOTADB || code == SQLITE_NOTADB)
            throw Error(NotInventoryText(path));
        if (rc == SQLITE_CORRUPT || code == SQLITE_CORRUPT)
            throw Error(DamagedText(path));
        if (const auto failure = AttachedFileFailure(path))
            throw *failure;
        if (rc != SQLITE_DONE)
            throw Failure(QStringLiteral("The inventory file '%1' cannot be opened").arg(path));
    }
    try {
        Query(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(alias));
    } catch (const Error&) {
        const int rc = sqlite3_errcode(m_db);
        const auto failure = AttachedFileFailure(path);
        Detach(alias);
        if (rc == SQLITE_NOTADB)
            throw Error(NotInventoryText(path));
        if (failure)
            throw *failure;
        throw Error(QStringLiteral("The inventory file '%1' cannot be read").arg(path));
    }
    letGo.dismiss();
    m_attached.insert(alias, FullPath(path));
    // The engine's own name of the file, beside which it keeps its journal and log.
    if (const char* held = sqlite3_db_filename(m_db, alias.toUtf8().constData()); held && *held)
        HoldEngineFile(this, alias, QFile::decodeName(held));
}

void Connection::Detach(const QString& alias) {
    if (!IsPlainName(alias))
        throw Error(QStringLiteral("'%1' cannot name an attached file").arg(alias));
    m_statements.clear();
    ExecuteScript(QStringLiteral("DETACH DATABASE %1").arg(alias));
    m_attached.remove(alias);
    // No longer the engine's before its index may go (FoundIndex asks the registry).
    LetGoEngineFile(this, alias);
    m_barredSources.erase(alias);
    m_indexesMade.erase(alias);
    m_indexesFound.erase(alias);
}

} // namespace db
