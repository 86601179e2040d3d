#pragma once

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <sqlite3.h>
#include <utility>

// Another program on the inventory (made when there is none), with its own connection to the
// engine, that keeps the file open while it lives.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_key(m_db, "8096", 4);
    }
    ~OtherProgram() { sqlite3_close(m_db); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool Run(const QString& sql) {
        return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* m_db = nullptr;
};

// Copies the file at source, with its journal, to target as a writer killed in change leaves
// them once a small cache spilled the change into the file; source itself then rolls back.
inline bool CopyCaughtMidChange(const QString& source, const QString& target,
                                const QString& change) {
    OtherProgram writer(source);
    const bool copied =
        writer.Run(QStringLiteral("PRAGMA cache_size = 2; BEGIN; ") + change) &&
        QFile::copy(source, target) &&
        QFile::copy(source + QStringLiteral("-journal"), target + QStringLiteral("-journal"));
    return writer.Run(QStringLiteral("ROLLBACK")) && copied;
}

// How the engine opens files while this lives, by their paths: each file opened as a database,
// read-only or read-write, the logs it made where none was, and the journals that tie a commit
// of several files together.
class OpenRecorder {
public:
    OpenRecorder() : m_system(sqlite3_vfs_find(nullptr)), m_vfs(*m_system) {
        m_vfs.zName = "recording";
        m_vfs.pAppData = this;
        m_vfs.xOpen = &Open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~OpenRecorder() { sqlite3_vfs_unregister(&m_vfs); }
    OpenRecorder(const OpenRecorder&) = delete;
    OpenRecorder& operator=(const OpenRecorder&) = delete;

    // The ways a file was opened as a database: "read-only" or "read-write".
    QStringList Ways(const QString& path) const {
        return m_ways.value(QFileInfo(path).canonicalFilePath());
    }
    QStringList LogsMade() const { return m_logsMade; }
    int SuperJournals() const { return m_superJournals; }
    // Done once, just before the engine first opens the file at path as a database.
    void BeforeOpening(const QString& path, std::function<void()> step) {
        m_stepPath = QFileInfo(path).canonicalFilePath();
        m_step = std::move(step);
    }

private:
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<OpenRecorder*>(vfs->pAppData);
        const QString path = QString::fromLocal8Bit(name != nullptr ? name : "");
        if (name != nullptr && (flags & SQLITE_OPEN_MAIN_DB) != 0) {
            const QString canonical = QFileInfo(path).canonicalFilePath();
            if (self->m_step && canonical == self->m_stepPath)
                std::exchange(self->m_step, nullptr)();
            self->m_ways[canonical]
                << ((flags & SQLITE_OPEN_READONLY) != 0 ? "read-only" : "read-write");
        }
        if ((flags & SQLITE_OPEN_WAL) != 0 && !QFileInfo::exists(path))
            self->m_logsMade << path;
        if ((flags & SQLITE_OPEN_MASTER_JOURNAL) != 0)
            ++self->m_superJournals;
        return self->m_system->xOpen(self->m_system, name, file, flags, outFlags);
    }

    sqlite3_vfs* m_system;
    sqlite3_vfs m_vfs;
    QHash<QString, QStringList> m_ways;
    QStringList m_logsMade;
    int m_superJournals = 0;
    QString m_stepPath;
    std::function<void()> m_step;
};
