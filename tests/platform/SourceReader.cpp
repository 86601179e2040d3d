// Reads another inventory file as an import reads its source, as a second program would: attaches
// it to an inventory of its own, prints "ready", and lets it go once its input ends.
#include "Connection.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString password = QString::fromLocal8Bit(argv[3]);
    try {
        auto connection = db::Connection::OpenFile(QString::fromLocal8Bit(argv[1]), password);
        connection->Attach(QString::fromLocal8Bit(argv[2]), password, "src");
        connection->Query("SELECT count(*) FROM src.Items");
        std::printf("ready\n");
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {
        }
        connection->Detach("src");
    } catch (const db::Error& e) {
        std::printf("failed: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
