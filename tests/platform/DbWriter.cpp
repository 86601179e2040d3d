// Adds to one counter of an inventory file many times, as a second program writing the same
// file would: half by a relative update, half by reading and writing back in one transaction.
#include "Connection.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString password = QString::fromLocal8Bit(argv[2]);
    const int times = QString::fromLocal8Bit(argv[3]).toInt();
    try {
        auto connection = db::Connection::OpenFile(path, password);
        for (int i = 0; i < times; ++i) {
            if (i % 2 == 0) {
                connection->Execute("UPDATE Counter SET n = n + 1");
                continue;
            }
            db::Transaction transaction(*connection);
            auto rows = connection->Query("SELECT n FROM Counter");
            connection->Execute("UPDATE Counter SET n = ?", {rows.Field(0).toInteger() + 1});
            transaction.Commit();
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
