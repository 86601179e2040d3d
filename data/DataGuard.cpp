/*
 * RunGuarded catches Open's failure, which leaves the returned pointer empty.
 */
#include "DataGuard.h"

std::shared_ptr<db::Connection> OpenConnection(const QString& connectString) {
    std::shared_ptr<db::Connection> connection;
    RunGuarded([&] { connection = db::Connection::Open(connectString); });
    return connection;
}
