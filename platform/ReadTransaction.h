#pragma once

#include "Connection.h"

namespace db {

// Several reads of one job that see one state of the file: the first read takes the file's
// shared lock and keeps it to the end, so another program's commit waits until then (as it
// waits behind one long statement). Inside another transaction of the connection it adds
// nothing.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection& connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Connection& m_connection;
    bool m_own = false;
};

} // namespace db
