/*
 * Takes the engine's exclusive lock by beginning an exclusive transaction, which the destructor
 * always rolls back. RemoveLeftoversBeside unlinks the side files named by
 * korv::kEngineFileEndings while that lock is held.
 */
#include "ExclusiveHold.h"

#include "Connection.h"
#include "EngineFiles.h"
#include "FreeName.h"
#include "MoveJournal.h"

#include <QFile>

#include <cerrno>

#include <sqlite3.h>
#include <unistd.h>

ExclusiveHold::ExclusiveHold(db::Connection& connection, const QString& refusal)
    : m_connection(connection) {
    if (sqlite3_exec(m_connection.Handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        throw db::Error(refusal);
}

ExclusiveHold::~ExclusiveHold() {
    sqlite3_exec(m_connection.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void ExclusiveHold::RemoveLeftoversBeside() {
    const QString path = m_connection.Path();
    if (!db::HasEngineFilesBeside(path) ||
        m_connection.Query(QStringLiteral("PRAGMA main.journal_mode")).Text(0) == u"wal")
        return;
    for (const char* ending : korv::kEngineFileEndings) {
        const QString beside = path + QLatin1String(ending);
        // A file that is already gone (ENOENT) counts as removed; any other unlink error throws
        // with that file's name.
        if (::unlink(QFile::encodeName(beside).constData()) != 0 && errno != ENOENT)
            throw db::Error(RemovalFailureText(beside, errno));
    }
}
