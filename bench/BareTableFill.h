#pragma once

#include "BenchInventory.h"

#include <QFile>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

// The baseline of the list benchmarks: one bare statement on the bench inventory, its rows
// put as text into a plain table widget of 500 rows, once per iteration.
inline void BareFillTable(benchmark::State& state, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(BenchInventoryPath()).constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_key(db, "8096", 4);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    QTableWidget table;
    for (auto _ : state) {
        table.clear();
        table.setColumnCount(sqlite3_column_count(statement));
        table.setRowCount(0);
        table.setRowCount(500);
        int row = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int col = 0; col < sqlite3_column_count(statement); ++col) {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, col));
                table.setItem(row, col, new QTableWidgetItem(QString::fromUtf8(text)));
            }
            ++row;
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}
