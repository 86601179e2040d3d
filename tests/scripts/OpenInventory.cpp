// Opens an inventory as KorvPro's start does, and says what came of it: "opened", or the
// sentence the open failed with.
//   korv_openinventory PATH
#include "Connection.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    try {
        db::Connection::OpenFile(QString::fromLocal8Bit(argv[1]), QStringLiteral("8096"));
        std::printf("opened\n");
    } catch (const db::Error& error) {
        std::printf("%s\n", qPrintable(error.description()));
    }
    return 0;
}
