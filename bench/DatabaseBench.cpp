// The database layer against bare SQLCipher calls on the same keyed file: reading rows one
// query at a time, and inserting many rows in one transaction.
#include "Connection.h"
#include "RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// Each timed read iteration looks up ids 1 through this many, one query per id; ClearInserted's
// literal 10000 has to stay equal to it, or it deletes rows the reads need or leaves inserted rows
// behind.
constexpr int kReadRows = 10000;
// Rows inserted per timed iteration, all in one transaction on both sides.
constexpr int kInsertRows = 100000;
const QString kPassword = QStringLiteral("8096");

// Column order matters to the reads: with SELECT * the name is column 1, Cost column 3 and
// UnitsInStock column 4.
const char* kTable = "CREATE TABLE Products (ProductID INTEGER PRIMARY KEY AUTOINCREMENT, "
                     "ProductName VARCHAR(100), SerialNumber VARCHAR(50), Cost CURRENCY, "
                     "UnitsInStock LONG, Discontinued YESNO, Added DATETIME)";
const char* kInsert = "INSERT INTO Products (ProductName, SerialNumber, Cost, UnitsInStock, "
                      "Discontinued, Added) VALUES (?, ?, ?, ?, ?, ?)";
const char* kSelect = "SELECT * FROM Products WHERE ProductID = ?";

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

QString FilePath() {
    return Folder().path() + QStringLiteral("/bench.tov02a");
}

// Runs once from main, before any benchmark, with all rows in one transaction; row i gets cost
// FromUnits(i * 125) and i % 50 in stock, so row 3 gets 375 units of cost and 3 in stock.
void MakeFile() {
    auto c = db::Connection::CreateFile(FilePath(), kPassword);
    c->ExecuteScript(kTable);
    db::Transaction t(*c);
    for (int i = 1; i <= kReadRows; ++i)
        c->Execute(kInsert, {QStringLiteral("Product %1").arg(i), QStringLiteral("SN%1").arg(i),
                             korv::Money::FromUnits(i * 125), i % 50, db::Value::YesNo(false),
                             QDate(2026, 1, 1)});
    t.Commit();
}

// A bare connection, keyed once outside the timed part.
sqlite3* BareOpen() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(FilePath()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = kPassword.toUtf8();
    sqlite3_key(db, key.constData(), key.size());
    // The first statement after keying is where the file is read with the key, so running one here
    // keeps that cost out of the timed loop.
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return db;
}

// The sum folds in an integer, a text length and a money amount from every row, so each read
// result is used.
void LayerRead(benchmark::State& state) {
    auto c = db::Connection::OpenFile(FilePath(), kPassword);
    qint64 sum = 0;
    for (auto _ : state)
        for (int id = 1; id <= kReadRows; ++id) {
            const db::Recordset rs = c->Query(kSelect, {id});
            sum += rs.Field(4).toInteger() + rs.Text(1).size() + rs.Field(3).toMoney().Units();
        }
    benchmark::DoNotOptimize(sum);
}

void BareRead(benchmark::State& state) {
    sqlite3* db = BareOpen();
    sqlite3_stmt* statement = nullptr;
    // Prepared once and reused for every id, rebinding only the id after each reset.
    sqlite3_prepare_v2(db, kSelect, -1, &statement, nullptr);
    qint64 sum = 0;
    for (auto _ : state)
        for (int id = 1; id <= kReadRows; ++id) {
            sqlite3_bind_int(statement, 1, id);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int column = 0; column < sqlite3_column_count(statement); ++column)
                    sum += sqlite3_column_bytes(statement, column);
                // Column 4 is UnitsInStock, the same column LayerRead takes with Field(4).
                sum += sqlite3_column_int64(statement, 4);
            }
            sqlite3_reset(statement);
        }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Deletes only the rows added by an insert iteration, keeping the rows the reads use, so each
// iteration starts on the same table.
void ClearInserted(sqlite3* db) {
    sqlite3_exec(db, "DELETE FROM Products WHERE ProductID > 10000", nullptr, nullptr, nullptr);
}

void LayerInsert(benchmark::State& state) {
    auto c = db::Connection::OpenFile(FilePath(), kPassword);
    for (auto _ : state) {
        db::Transaction t(*c);
        for (int i = 0; i < kInsertRows; ++i)
            c->Execute(kInsert, {QStringLiteral("New %1").arg(i), QStringLiteral("NS%1").arg(i),
                                 korv::Money::FromUnits(i), i, db::Value::YesNo(i % 2 == 0),
                                 QDate(2026, 2, 1)});
        t.Commit();
        // The delete is excluded from the timing, so only the 100000 inserts and the commit are
        // measured.
        state.PauseTiming();
        ClearInserted(c->Handle());
        state.ResumeTiming();
    }
}

void BareInsert(benchmark::State& state) {
    sqlite3* db = BareOpen();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, kInsert, -1, &statement, nullptr);
    for (auto _ : state) {
        // One transaction around the whole batch, as LayerInsert has with db::Transaction.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kInsertRows; ++i) {
            const QByteArray name = QStringLiteral("New %1").arg(i).toUtf8();
            const QByteArray serial = QStringLiteral("NS%1").arg(i).toUtf8();
            // SQLITE_TRANSIENT because name and serial are destroyed at the end of each loop pass.
            sqlite3_bind_text(statement, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 2, serial.constData(), serial.size(), SQLITE_TRANSIENT);
            sqlite3_bind_double(statement, 3, i / 10000.0);
            sqlite3_bind_int(statement, 4, i);
            // The bare side writes yes as -1 and no as 0.
            sqlite3_bind_int(statement, 5, i % 2 == 0 ? -1 : 0);
            // SQLITE_STATIC suffices here because a string literal outlives the statement.
            sqlite3_bind_text(statement, 6, "2026-02-01 00:00:00", -1, SQLITE_STATIC);
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        ClearInserted(db);
        state.ResumeTiming();
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(LayerRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// A fixed five iterations each, since one iteration already inserts 100000 rows.
BENCHMARK(LayerInsert)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BareInsert)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    MakeFile();
    // Each pair names a layer benchmark and the bare benchmark it is compared against.
    return RunWithRatios(argc, argv, {{"LayerRead", "BareRead"}, {"LayerInsert", "BareInsert"}});
}
