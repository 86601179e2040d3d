// A till of another program on an inventory file: sells customer 6 a 10-line order in January
// 2026, one transaction each, again and again; says "selling" after its first sale and stops
// when a line (or the end) arrives on its input.
#include "Connection.h"

#include <QCoreApplication>
#include <cstdio>
#include <poll.h>
#include <thread>

namespace {

bool AskedToStop() {
    pollfd input{0, POLLIN, 0};
    return ::poll(&input, 1, 0) > 0;
}

void Sell(db::Connection& connection) {
    db::Transaction transaction(connection);
    const qint64 order = connection.Insert(
        QStringLiteral("INSERT INTO [Sales Orders] (CustomerID, EmployeeID, OrderDate, "
                       "DueAmount, FreightCharge, SalesTaxRate) VALUES (6, 0, "
                       "'2026-01-15 10:00:00', 0, 0, 0)"));
    for (int line = 1; line <= 10; ++line)
        connection.Execute(QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, "
                                          "Quantity, UnitPrice) VALUES (?, ?, ?, ?)"),
                           {order, line, line % 3 + 1, 0.25 * line + 1.37});
    transaction.Commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    auto connection =
        db::Connection::OpenFile(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    Sell(*connection);
    std::printf("selling\n");
    std::fflush(stdout);
    while (!AskedToStop()) {
        Sell(*connection);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    return 0;
}
