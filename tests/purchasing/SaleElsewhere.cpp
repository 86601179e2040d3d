// Sells units of one product on a sale order of an inventory file, as a till on another
// computer does while a stock count is open here. Arguments: file, order id, product id, units.
#include "SharedHelpers.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Korvane Pro"));
    if (argc != 5)
        return 2;
    PresetTextFlags();
    InitTables();
    QString path = QString::fromLocal8Bit(argv[1]);
    clsTable data;
    data.Bind(nullptr, GetConnectString(path));
    return data.SellProduct(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            QString::fromLocal8Bit(argv[4]))
               ? 0
               : 1;
}
