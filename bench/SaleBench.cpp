// Selling one item by serial number on 100,000 products and 1,000,000 ledger rows: the serial
// look-up and the sale through clsTable, against the same statements on a bare connection in
// one transaction.
#include "BareForm.h"
#include "BenchInventory.h"
#include "RatioReporter.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <sqlite3.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kLedgerRows = 1000000;
constexpr int kSales = 2000;

void MakeInventory() {
    MakeBenchInventory([](db::Connection& connection) {
        AddSerialProducts(connection, kProducts);
        AddLedgerRows(connection, kLedgerRows, kProducts);
        // Two empty orders are added. OrderID 2 is written into the bare statements.
        connection.Execute(QStringLiteral("INSERT INTO [Sales Orders] (OrderID) VALUES (1), (2)"));
    });
}

// For example, sale 3 gives 141 + 1, which is SN142. Up to sale 2,127, 47 * sale stays below
// 100,000, so the kSales sales name distinct serials without wrapping.
QString Serial(int sale) {
    return QStringLiteral("SN%1").arg(sale * 47 % kProducts + 1);
}

void LayerSellBySerial(benchmark::State& state) {
    QString path = BenchInventoryPath();
    BareForm form;
    clsTable data;
    data.Bind(&form, GetConnectString(path));
    int sale = 0;
    for (auto _ : state) {
        QString product;
        data.FindProductBySerial(Serial(++sale), product);
        data.SellProduct(QStringLiteral("1"), product, QStringLiteral("1"));
    }
}

// The statements of the same sale, prepared once on a bare keyed connection.
struct BareSale {
    sqlite3* db = nullptr;
    // Owns every statement Prepare returns, including a null one left by a failed prepare.
    std::vector<sqlite3_stmt*> statements;

    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        statements.push_back(statement);
        return statement;
    }
    // Statements are finalized before sqlite3_close, which refuses to close a connection that
    // still has unfinalized statements.
    ~BareSale() {
        for (auto* statement : statements)
            sqlite3_finalize(statement);
        sqlite3_close(db);
    }
};

// Returns the first row's column as an integer, or 0 when there is no row, as with INSERT and
// UPDATE. The reset lets the statement run again, and its bindings stay in place.
qint64 StepInt(sqlite3_stmt* statement, int column = 0) {
    const qint64 value =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, column) : 0;
    sqlite3_reset(statement);
    return value;
}

void BareSellBySerial(benchmark::State& state) {
    BareSale bare;
    sqlite3_open_v2(QFile::encodeName(BenchInventoryPath()).constData(), &bare.db,
                    SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(bare.db, "8096", 4);
    // Only the first row is read.
    auto* find = bare.Prepare("SELECT ProductID FROM Products WHERE SerialNumber = ? LIMIT 2");
    auto* product = bare.Prepare("SELECT Cost, UnitPrice FROM Products WHERE ProductID = ?");
    auto* insert = bare.Prepare("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, "
                                "Cost, Discount, UnitPrice) VALUES(2, ?, 1, ?, 0, ?)");
    // COALESCE counts a null stock as 0, so a product's first sale leaves -1.
    auto* stock = bare.Prepare("UPDATE Products SET UnitsInStock = COALESCE(UnitsInStock, 0) - 1 "
                               "WHERE ProductID = ?");
    auto* figure = bare.Prepare("SELECT UnitsInStock FROM Products WHERE ProductID = ?");
    // Costs are compared as integers in ten-thousandths. For example, a cost of 12.345 matches
    // when round(Cost * 10000) equals 123450, from qRound64 at the bind.
    auto* ledger =
        bare.Prepare("SELECT StockID FROM Stock WHERE ProductID = ? AND SourceTypeID = 4 "
                     "AND OrderID = 0 AND OrderDetailID = 0 AND round(Cost * 10000) = ? "
                     "LIMIT 2");
    auto* merge = bare.Prepare("UPDATE Stock SET Units = COALESCE(Units, 0) - 1 WHERE StockID = ?");
    auto* append = bare.Prepare("INSERT INTO Stock (SourceTypeID, ProductID, SupplierID, OrderID, "
                                "OrderDetailID, StockDate, Cost, Units) VALUES (4, ?, 0, 0, 0, "
                                "'2026-12-14 00:00:00', ?, -1)");
    // Prices are summed as integers in ten-thousandths. For example, 2.5 times quantity 3 gives
    // 75000, which becomes 7.5 when divided by 10000 below.
    auto* lines = bare.Prepare(
        "SELECT sum(CAST(round(d.UnitPrice * 10000) AS INTEGER) * d.Quantity) FROM [Sales Order "
        "Details] d INNER JOIN [Sales Orders] o ON o.OrderID = d.OrderID WHERE o.OrderID = 2");
    auto* paid = bare.Prepare("SELECT sum(CAST(round(p.PaidAmount * 10000) AS INTEGER)) FROM "
                              "[Payments] p INNER JOIN [Sales Orders] o ON o.OrderID = p.OrderID "
                              "WHERE p.OrderID = 2");
    auto* order =
        bare.Prepare("SELECT FreightCharge, SalesTaxRate FROM [Sales Orders] WHERE OrderID = 2");
    auto* totals =
        bare.Prepare("UPDATE [Sales Orders] SET DueAmount = ?, PaidAmount = 0 WHERE OrderID = 2");
    int sale = 0;
    // The serial look-up runs before the transaction. BEGIN IMMEDIATE takes the write lock at
    // once, and each sale's writes commit together.
    for (auto _ : state) {
        const QByteArray serial = Serial(++sale).toUtf8();
        sqlite3_bind_text(find, 1, serial.constData(), serial.size(), SQLITE_TRANSIENT);
        const qint64 id = StepInt(find);
        sqlite3_exec(bare.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int64(product, 1, id);
        // Two columns are read here, so the statement is stepped and reset by hand instead of
        // through StepInt.
        sqlite3_step(product);
        const double cost = sqlite3_column_double(product, 0);
        const double price = sqlite3_column_double(product, 1);
        sqlite3_reset(product);
        sqlite3_bind_int64(insert, 1, id);
        sqlite3_bind_double(insert, 2, cost);
        sqlite3_bind_double(insert, 3, price);
        StepInt(insert);
        sqlite3_bind_int64(stock, 1, id);
        StepInt(stock);
        sqlite3_bind_int64(figure, 1, id);
        StepInt(figure);
        sqlite3_bind_int64(ledger, 1, id);
        sqlite3_bind_int64(ledger, 2, qRound64(cost * 10000));
        // A StockID of 0 counts as not found. A found ledger row loses one unit; otherwise a new
        // row of -1 unit at this cost is added.
        if (const qint64 row = StepInt(ledger)) {
            sqlite3_bind_int64(merge, 1, row);
            StepInt(merge);
        } else {
            sqlite3_bind_int64(append, 1, id);
            sqlite3_bind_double(append, 2, cost);
            StepInt(append);
        }
        const double sub = StepInt(lines) / 10000.0;
        // The results of the paid and order reads are discarded. DueAmount gets the line sum
        // alone.
        StepInt(paid);
        StepInt(order);
        sqlite3_bind_double(totals, 1, sub);
        StepInt(totals);
        sqlite3_exec(bare.db, "COMMIT", nullptr, nullptr, nullptr);
    }
}

} // namespace

// Each benchmark runs exactly kSales iterations, so both make the same 2,000 sales.
BENCHMARK(LayerSellBySerial)->Unit(benchmark::kMicrosecond)->Iterations(kSales);
BENCHMARK(BareSellBySerial)->Unit(benchmark::kMicrosecond)->Iterations(kSales);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PresetTextFlags();
    InitTables();
    MakeInventory();
    return RunWithRatios(argc, argv, {{"LayerSellBySerial", "BareSellBySerial"}});
}
