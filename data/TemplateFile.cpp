#include "TemplateFile.h"

#include "Connection.h"
#include "EngineFiles.h"
#include "ExclusiveHold.h"
#include "FileHolders.h"
#include "FreeName.h"
#include "FreshFile.h"
#include "InventorySchema.h"
#include "SourceLocks.h"

#include <QFileInfo>
#include <QStringList>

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

QString InUseText(const QString& path) {
    return QStringLiteral("The template '%1' is open in a program, or a program of another user "
                          "may have it open: close KorvPro, and run the install again")
        .arg(path);
}

void RefuseUnfinishedChange(const QString& path) {
    if (db::HasEngineFilesBeside(path))
        throw db::Error(InUseText(path));
}

// A change a killed program left unfinished in the template is rolled back, as opening it does,
// and what killed programs left beside it goes, where no other program has it open.
void FinishLeftovers(const QString& path, const QString& password) {
    if (!db::HasEngineFilesBeside(path))
        return;
    // The index a killed remake of the template made to read it, as KorvPro's start sweeps it.
    db::RemoveAbandonedIndexes(db::MadeIndexListPath());
    if (!db::HasEngineFilesBeside(path))
        return;
    {
        auto connection = db::Connection::OpenFile(path, password);
        ExclusiveHold hold(*connection, InUseText(path));
        if (korv::OtherHolders(path) == korv::Holding::None)
            hold.RemoveLeftoversBeside();
    }
    db::Connection::Release(path);
    RefuseUnfinishedChange(path);
}

} // namespace

TemplateState MakeTemplateFollowSchema(const QString& path, const QString& password) {
    const auto create = [&](const QString& fresh) {
        CreateInventoryFile(fresh, password);
        return true;
    };
    if (!QFileInfo::exists(path) || IsEmptyFile(path)) {
        MakeWhole(path, create, Publishing::KeepingAFile);
        return TemplateState::Made;
    }
    FinishLeftovers(path, password);
    const bool madeAgain = MakeWhole(
        path,
        [&](const QString& fresh) {
            create(fresh);
            const bool needed = FillFromOld(fresh, path, password);
            db::Connection::Release(path);
            if (needed)
                RefuseUnfinishedChange(path);
            return needed;
        },
        Publishing::Replacing);
    return madeAgain ? TemplateState::MadeAgain : TemplateState::Current;
}
