// Imports tables of a Basic-edition inventory into an inventory file, as the Basic import wizard
// does on another computer. Prints "True" or "False" and the error text.
#include "RecordingMessages.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    PresetTextFlags();
    InitTables();
    RecordingMessages messages;
    QString path = QString::fromLocal8Bit(argv[1]);
    clsTable data;
    data.Bind(nullptr, GetConnectString(path));
    QString error;
    const bool done =
        data.ImportTables(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[2]), error);
    std::printf("%s %s\n", done ? "True" : "False", qPrintable(error));
    return 0;
}
