// Sets the quantity of one sale order line, as another computer on the same inventory file
// would: saleline_setter <file> <password> <order detail id> <quantity>.
#include "Connection.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
    try {
        auto connection = db::Connection::OpenFile(QString::fromLocal8Bit(argv[1]),
                                                   QString::fromLocal8Bit(argv[2]));
        db::Transaction transaction(*connection);
        connection->Execute("UPDATE [Sales Order Details] SET Quantity = ? WHERE OrderDetailID = ?",
                            {QString::fromLocal8Bit(argv[4]).toLongLong(),
                             QString::fromLocal8Bit(argv[3]).toLongLong()});
        transaction.Commit();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
