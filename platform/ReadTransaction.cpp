#include "ReadTransaction.h"

#include <sqlite3.h>

namespace db {

ReadTransaction::ReadTransaction(Connection& connection) : m_connection(connection) {
    if (!sqlite3_get_autocommit(m_connection.Handle()))
        return;
    // Deferred: the lock is taken by the first read, which waits for it as any read does.
    m_connection.ExecuteScript(QStringLiteral("BEGIN"));
    m_own = true;
}

ReadTransaction::~ReadTransaction() {
    // Ending a read changes nothing in the file, so it has no failure that matters.
    if (m_own)
        sqlite3_exec(m_connection.Handle(), "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace db
