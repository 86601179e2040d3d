/*
 * Builds the SQL for an empty inventory from a bundled script. For an older edition, it swaps in
 * the older CREATE TABLE statements from a second script, matching them by table name.
 * CreateInventoryFile runs that SQL in one transaction on a new file and removes the file when
 * anything fails.
 */
#include "InventorySchema.h"

#include "Connection.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString ReadResource(const QString& name) {
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("The inventory schema '%1' is missing").arg(name));
    return QString::fromUtf8(file.readAll());
}

// The statements of a script, each with its terminating ";".
QStringList Statements(const QString& script) {
    QStringList statements;
    QString current;
    for (const QString& line : script.split(u'\n')) {
        // Only whole comment lines are dropped; a "--" after code on the same line stays in the
        // statement.
        if (line.trimmed().startsWith(QStringLiteral("--")))
            continue;
        current += line + u'\n';
        // A statement ends only at a line ending in ";", so a ";" inside a line does not split it.
        // Text after the last such line is dropped.
        if (line.trimmed().endsWith(u';')) {
            statements << current.trimmed();
            current.clear();
        }
    }
    return statements;
}

// Gives the bracketed name of a statement that begins exactly "CREATE TABLE [", or "" for any
// other statement.
QString CreatedTable(const QString& statement) {
    static const QRegularExpression head(QStringLiteral("^CREATE TABLE (\\[[^\\]]+\\])"));
    return head.match(statement).captured(1);
}

} // namespace

QString InventorySchemaSql(InventoryEdition edition) {
    QStringList statements = Statements(ReadResource(QStringLiteral("inventory.sql")));
    if (edition != InventoryEdition::Current) {
        for (const QString& older : Statements(ReadResource(QStringLiteral("older-columns.sql")))) {
            const QString table = CreatedTable(older);
            // Every current statement for the same table is replaced. An older table with no match
            // in the current script is not added.
            for (QString& statement : statements)
                if (CreatedTable(statement) == table)
                    statement = older;
        }
    }
    return statements.join(u'\n');
}

void CreateInventoryFile(const QString& path, const QString& password, InventoryEdition edition) {
    const QString script = InventorySchemaSql(edition);
    auto connection = db::Connection::CreateFile(path, password);
    try {
        // The transaction makes the script all or nothing, and Release leaves the finished file
        // with no kept connection.
        db::Transaction transaction(*connection);
        connection->ExecuteScript(script);
        transaction.Commit();
        db::Connection::Release(path);
    } catch (const db::Error&) {
        // The connection is dropped and released before the removal, so no handle still holds the
        // file.
        connection.reset();
        db::Connection::Release(path);
        QFile::remove(path); // only a file this call made
        throw;
    }
}
