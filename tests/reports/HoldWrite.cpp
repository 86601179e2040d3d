// A second program on an inventory file: it adds a product inside a write transaction, says
// "held", and keeps the transaction open until a line arrives on its input.
#include "Connection.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    auto connection =
        db::Connection::OpenFile(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    db::Transaction transaction(*connection);
    connection->Execute(QStringLiteral("INSERT INTO [Products] (ProductName) VALUES ('Pending')"));
    std::printf("held\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    transaction.Commit();
    return 0;
}
