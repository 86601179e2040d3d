// Filling the record list: 500 products out of 100,000 through the data layer's list rules,
// against the bare query filling a plain QTableWidget with the same cells.
#include "BareForm.h"
#include "BenchInventory.h"
#include "FlexGrid.h"
#include "RatioReporter.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "clsTable.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <sqlite3.h>

namespace {

constexpr int kProducts = 100000;

void MakeInventory() {
    MakeBenchInventory([](db::Connection& connection) {
        for (int id = 1; id <= kProducts; ++id)
            connection.Execute(
                QStringLiteral("INSERT INTO Products (ProductName, ProductDescription, "
                               "CategoryID, SupplierID, SerialNumber, Cost, Markup, UnitPrice, "
                               "QuantityPerUnit, UnitsInStock, Discontinued, UserField1) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("Product %1").arg(id), QStringLiteral("A product"), id % 20,
                 id % 50, QStringLiteral("SN%1").arg(id), korv::Money::FromUnits(id * 37),
                 korv::Money::FromWhole(25), korv::Money::FromUnits(id * 46), 1, id % 90,
                 db::Value::YesNo(id % 9 == 0), QString::number(id)});
    });
}

void LayerFillGrid(benchmark::State& state) {
    QString path = BenchInventoryPath();
    BareForm form;
    clsTable data;
    data.Bind(&form, GetConnectString(path));
    FlexGrid grid;
    for (auto _ : state)
        data.FillGrid(Tables[4], {}, grid, 0, true);
}

// The same 500 rows by one bare statement into a plain table widget.
void BareFillTable(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(BenchInventoryPath()).constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_key(db, "8096", 4);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM [Products] ORDER BY ProductID LIMIT 500", -1, &statement,
                       nullptr);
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

} // namespace

BENCHMARK(LayerFillGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BareFillTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PresetTextFlags();
    InitTables();
    MakeInventory();
    return RunWithRatios(argc, argv, {{"LayerFillGrid", "BareFillTable"}});
}
