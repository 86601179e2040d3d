// Another program on an inventory file in WAL mode, written against the engine alone.
//   korv_walholder PATH hold SQL   runs SQL on the keyed file, prints "ready" and keeps the file
//                                  open until its input ends.
//   korv_walholder PATH write N    sets every product's price to 1, 2, ... in one transaction
//                                  each, and folds its log into the file after each, opening and
//                                  closing the file every time, N times or until its input ends.
//                                  Prints "ready" after its first commit; a turn whose file is
//                                  locked is skipped.
#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::atomic<bool> g_inputEnded = false;

void WaitForTheInputToEnd() {
    while (std::fgetc(stdin) != EOF) {
    }
    g_inputEnded = true;
}

sqlite3* OpenKeyed(const char* path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(db, "8096", 4);
    sqlite3_busy_timeout(db, 50);
    return db;
}

void Ready() {
    std::printf("ready\n");
    std::fflush(stdout);
}

int Hold(const char* path, const char* sql) {
    sqlite3* db = OpenKeyed(path);
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::printf("failed: %s\n", error ? error : "?");
        return 1;
    }
    Ready();
    WaitForTheInputToEnd();
    sqlite3_close(db);
    return 0;
}

int Write(const char* path, int turns) {
    std::thread(WaitForTheInputToEnd).detach();
    bool told = false;
    for (int turn = 1; turn <= turns && !g_inputEnded; ++turn) {
        sqlite3* db = OpenKeyed(path);
        const std::string sql = "PRAGMA journal_mode = WAL; BEGIN IMMEDIATE; UPDATE Products SET "
                                "UnitPrice = " +
                                std::to_string(turn) + "; COMMIT; PRAGMA wal_checkpoint;";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK && !told) {
            Ready();
            told = true;
        }
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    if (!told)
        Ready();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    if (std::strcmp(argv[2], "hold") == 0)
        return Hold(argv[1], argv[3]);
    if (std::strcmp(argv[2], "write") == 0)
        return Write(argv[1], std::atoi(argv[3]));
    return 2;
}
