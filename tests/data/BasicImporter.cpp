// Imports tables of a Basic-edition inventory into an inventory file, as the Basic import wizard
// does on another computer; or, given "upgrade" and a template in place of the tables, upgrades
// the inventory file from an older one. Prints "True" or "False" and the error text.
#include "RecordingMessages.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 5)
        return 2;
    PresetTextFlags();
    InitTables();
    RecordingMessages messages;
    QString path = QString::fromLocal8Bit(argv[1]);
    clsTable data;
    data.Bind(nullptr, GetConnectString(path));
    const QString source = QString::fromLocal8Bit(argv[2]);
    const QString tables = QString::fromLocal8Bit(argv[3]);
    QString error;
    const bool done =
        argc == 5 && tables == u"upgrade"
            ? (error = data.UpgradeInventory(source, QString::fromLocal8Bit(argv[4]))).isEmpty()
            : data.ImportTables(tables, source, error);
    std::printf("%s %s\n", done ? "True" : "False", qPrintable(error + messages.Last()));
    return 0;
}
