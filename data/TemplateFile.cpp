#include "TemplateFile.h"

#include "Connection.h"
#include "FreeName.h"
#include "InventorySchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>

namespace {

const QString kOld = QStringLiteral("old");

QString Bracketed(const QString& name) {
    return u'[' + QString(name).replace(u']', QStringLiteral("]]")) + u']';
}

bool SameRows(db::Connection& connection, const QString& one, const QString& other) {
    const QString differ = QStringLiteral("SELECT 1 FROM (%1 EXCEPT %2) LIMIT 1");
    return connection.Query(differ.arg(one, other)).IsEmpty() &&
           connection.Query(differ.arg(other, one)).IsEmpty();
}

QStringList TablesOf(db::Connection& connection) {
    QStringList tables;
    const db::Recordset rows = connection.Query(QStringLiteral(
        "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
    for (int row = 0; row < rows.RecordCount(); ++row)
        tables << rows.Row(row).at(0).toText();
    return tables;
}

bool SchemaMadeRows(db::Connection& connection, const QString& table) {
    return !connection.Query(QStringLiteral("SELECT 1 FROM main.%1 LIMIT 1").arg(Bracketed(table)))
                .IsEmpty();
}

// The AutoNumber counters the schema starts are in the old one, which also counts the rows the
// program added.
bool SameStartingCounters(db::Connection& fresh) {
    return fresh
        .Query(QStringLiteral("SELECT 1 FROM (SELECT name, seq FROM main.sqlite_sequence EXCEPT "
                              "SELECT name, seq FROM %1.sqlite_sequence) LIMIT 1")
                   .arg(kOld))
        .IsEmpty();
}

// The same tables and indexes, the same rows in every table the schema fills, and the same
// counters it starts.
bool SameAsOld(db::Connection& fresh) {
    const QString master = QStringLiteral("SELECT type, name, tbl_name, sql FROM %1.sqlite_master");
    if (!SameRows(fresh, master.arg(QStringLiteral("main")), master.arg(kOld)) ||
        !SameStartingCounters(fresh))
        return false;
    for (const QString& table : TablesOf(fresh)) {
        const QString rows = QStringLiteral("SELECT * FROM %1.") + Bracketed(table);
        if (SchemaMadeRows(fresh, table) &&
            !SameRows(fresh, rows.arg(QStringLiteral("main")), rows.arg(kOld)))
            return false;
    }
    return true;
}

QStringList ColumnsOf(db::Connection& connection, const QString& schema, const QString& table) {
    QStringList columns;
    const db::Recordset rows =
        connection.Query(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, Bracketed(table)));
    for (int row = 0; row < rows.RecordCount(); ++row)
        columns << Bracketed(rows.Row(row).at(1).toText());
    return columns;
}

// What the program put into the old template, in the columns both have: rows of a table the
// schema leaves empty.
void CarryOverProgramRows(db::Connection& fresh) {
    for (const QString& table : TablesOf(fresh)) {
        if (SchemaMadeRows(fresh, table))
            continue;
        QStringList common;
        const QStringList old = ColumnsOf(fresh, kOld, table);
        for (const QString& column : ColumnsOf(fresh, QStringLiteral("main"), table))
            if (old.contains(column))
                common << column;
        if (common.isEmpty())
            continue;
        const QString columns = common.join(QStringLiteral(", "));
        fresh.Execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1")
                          .arg(Bracketed(table), columns, kOld));
    }
}

QString FreshName(const QString& path) {
    const QFileInfo file(path);
    return file.absolutePath() + QStringLiteral("/.%1.new-%2")
                                     .arg(file.fileName())
                                     .arg(QCoreApplication::applicationPid());
}

// Fills the fresh template from the old one; false when the old one is this build's already.
bool FillFromOld(const QString& fresh, const QString& path, const QString& password) {
    auto connection = db::Connection::OpenFile(fresh, password);
    connection->Attach(path, password, kOld);
    bool needed = false;
    try {
        db::Transaction transaction(*connection);
        needed = !SameAsOld(*connection);
        if (needed)
            CarryOverProgramRows(*connection);
        transaction.Commit();
    } catch (const db::Error&) {
        connection->Detach(kOld);
        throw;
    }
    connection->Detach(kOld);
    return needed;
}

void RefuseUnfinishedChange(const QString& path) {
    for (const char* ending : korv::kEngineFileEndings)
        if (QFileInfo::exists(path + QLatin1String(ending)))
            throw db::Error(QStringLiteral("The template '%1' has a change left unfinished beside "
                                           "it, in '%2'")
                                .arg(path, path + QLatin1String(ending)));
}

} // namespace

TemplateState MakeTemplateFollowSchema(const QString& path, const QString& password) {
    if (!QFileInfo::exists(path)) {
        CreateInventoryFile(path, password);
        return TemplateState::Made;
    }
    RefuseUnfinishedChange(path);
    const QString fresh = FreshName(path);
    QFile::remove(fresh);
    CreateInventoryFile(fresh, password);
    try {
        const bool needed = FillFromOld(fresh, path, password);
        db::Connection::Release(fresh);
        db::Connection::Release(path);
        if (!needed) {
            QFile::remove(fresh);
            return TemplateState::Current;
        }
        RefuseUnfinishedChange(path);
        if (std::rename(QFile::encodeName(fresh).constData(),
                        QFile::encodeName(path).constData()) != 0)
            throw db::Error(db::WriteFailureText(path, errno));
    } catch (const db::Error&) {
        db::Connection::Release(fresh);
        QFile::remove(fresh);
        throw;
    }
    return TemplateState::MadeAgain;
}
