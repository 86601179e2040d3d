// Receives one unit of product 3000 again and again, as another till on the same inventory
// file would: a stock row and the product's count in one transaction. Says "ready" after the
// first receipt, stops when the stop file appears, and prints how many it committed.
#include "Connection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString password = QString::fromLocal8Bit(argv[2]);
    const QString stopFile = QString::fromLocal8Bit(argv[3]);
    int committed = 0;
    try {
        auto connection = db::Connection::OpenFile(path, password);
        while (committed == 0 || !QFileInfo::exists(stopFile)) {
            db::Transaction transaction(*connection);
            connection->Execute("INSERT INTO Stock (SourceTypeID, ProductID, Units) "
                                "VALUES (2, 3000, 1)");
            connection->Execute(
                "UPDATE Products SET UnitsInStock = UnitsInStock + 1 WHERE ProductID = 3000");
            transaction.Commit();
            QThread::msleep(2); // a till's pace, not a loop's
            if (++committed == 1) {
                std::printf("ready\n");
                std::fflush(stdout);
            }
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    std::printf("%d\n", committed);
    return 0;
}
