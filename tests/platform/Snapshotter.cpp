// Takes a snapshot of an inventory as the report program does, when told to on its standard
// input, so that a test can end it with a kill while the snapshot is being made. With a fourth
// argument "stop at the copy" it stops for good the moment the engine opens the copy, and says
// so. Each further line that is not empty is a query it reads through the snapshot, saying how
// many rows. With "as the main program" it opens the file as the main program does instead,
// when told to, and runs each line on the file itself: a query, a change that it counts, or
// "COPY TO" a path, a copy of the file as a backup makes it.
#include "ConnectString.h"
#include "Connection.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sqlite3.h>
#include <string>
#include <thread>

namespace {

int StopAtTheCopy(sqlite3* db, const char**, const void*) {
    const char* name = sqlite3_db_filename(db, "main");
    if (name != nullptr && std::strstr(name, "/snapshot-") != nullptr) {
        std::puts("copy opened");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::minutes(10));
    }
    return SQLITE_OK;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 5)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString password = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    const QString mode = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString();
    const bool asMainProgram = mode == u"as the main program";
    try {
        std::shared_ptr<db::Connection> inventory;
        if (!asMainProgram)
            inventory = db::Connection::OpenForReading(db::MakeConnectString(path, password));
        if (mode == u"stop at the copy")
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(&StopAtTheCopy));
        std::puts("ready");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        auto read = asMainProgram ? db::Connection::Open(db::MakeConnectString(path, password))
                                  : inventory->Snapshot(folder);
        std::puts("done");
        std::fflush(stdout);
        while (std::getline(std::cin, line) && !line.empty()) {
            const QString sql = QString::fromStdString(line);
            const QString copyTo = QStringLiteral("COPY TO ");
            if (asMainProgram && sql.startsWith(copyTo)) {
                read->CopyTo(sql.mid(copyTo.size()));
                std::puts("copied");
                std::fflush(stdout);
                continue;
            }
            if (asMainProgram && !sql.startsWith(u"SELECT")) {
                std::printf("%d changed\n", read->Execute(sql));
                std::fflush(stdout);
                continue;
            }
            int rows = 0;
            for (auto reader = read->Read(sql); !reader.IsEOF(); reader.MoveNext())
                ++rows;
            std::printf("%d rows\n", rows);
            std::fflush(stdout);
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
