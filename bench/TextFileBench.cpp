// The text-file layer against the sqlcipher command-line tool on the same 100,000-line file:
// reading it with typed conversion against the tool's CSV import, and writing the rows as a
// CSV file against the tool's CSV output of the same rows from a database file. The layer is
// timed in this process; the tool as a whole command, started and waited for.
#include "CsvWriter.h"
#include "RatioReporter.h"
#include "SqlcipherTool.h"
#include "TextTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kLines = 100000;

// Made on first call and shared by the input file, the databases and every output file.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

QString PathOf(const char* name) {
    return Folder().path() + u'/' + QString::fromLatin1(name);
}

// The eight columns are in the order of the header line WriteInputFile writes, and hasHeader makes
// the reader skip that line.
db::TextSchema ProductSchema() {
    db::TextSchema schema;
    schema.hasHeader = true;
    schema.columns = {
        {"ProductID", db::TextType::Integer},    {"ProductName", db::TextType::Text},
        {"SerialNumber", db::TextType::Text},    {"UnitPrice", db::TextType::Currency},
        {"UnitsInStock", db::TextType::Integer}, {"Weight", db::TextType::Double},
        {"Added", db::TextType::Date},           {"Discontinued", db::TextType::YesNo},
    };
    return schema;
}

// Multiples of 50 are tested first, since they are also multiples of 10. For 50 the field is
// quoted with doubled inner quotes; for 20 it is "Bolt, size 20" with a quoted comma; other
// numbers stay unquoted.
QString ProductName(int i) {
    if (i % 50 == 0)
        return QStringLiteral("\"Nut \"\"large\"\" %1\"").arg(i);
    if (i % 10 == 0)
        return QStringLiteral("\"Bolt, size %1\"").arg(i);
    return QStringLiteral("Product %1").arg(i);
}

void WriteInputFile() {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QString text = QStringLiteral("ProductID,ProductName,SerialNumber,UnitPrice,UnitsInStock,"
                                  "Weight,Added,Discontinued\r\n");
    for (int i = 1; i <= kLines; ++i)
        text += QStringLiteral("%1,%2,SN%3,%4.%5,%6,%7,%8-%9-%10,%11\r\n")
                    .arg(i)
                    .arg(ProductName(i))
                    .arg(i, 8, 10, QLatin1Char('0'))
                    .arg(i % 1000)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i % 500 - 20)
                    .arg(i % 7 * 0.125)
                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                    .arg(QString::fromLatin1(months[i % 12]))
                    .arg(i % 30, 2, 10, QLatin1Char('0'))
                    .arg(i % 2 == 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
    QFile file(PathOf("products.csv"));
    // Without the input file every benchmark would measure nothing, so the program stops here.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("The benchmark's input file cannot be written");
}

// The database is removed before each import, so .import creates the Products table and takes its
// column names from the header line.
QByteArray ImportCommands() {
    return ".mode csv\n.import " + QFile::encodeName(PathOf("products.csv")) + " Products\n";
}

void RemoveFile(const QString& path) {
    QFile::remove(path);
}

// The row counts are summed and passed to DoNotOptimize so that the reads cannot be optimised
// away.
void LayerRead(benchmark::State& state) {
    const db::TextSchema schema = ProductSchema();
    size_t rows = 0;
    for (auto _ : state)
        rows += db::ReadTextFile(PathOf("products.csv"), schema).size();
    benchmark::DoNotOptimize(rows);
}

void ToolImport(benchmark::State& state) {
    if (SqlcipherTool().isEmpty())
        return state.SkipWithError("sqlcipher is not installed");
    const QString database = PathOf("import.db");
    for (auto _ : state) {
        // Removing the old database is kept out of the timing; the time covers starting the tool,
        // importing and waiting for it.
        state.PauseTiming();
        RemoveFile(database);
        state.ResumeTiming();
        if (!RunSqlcipherTool({database}, ImportCommands()))
            return state.SkipWithError("sqlcipher failed to import the file");
    }
}

void LayerWrite(benchmark::State& state) {
    const db::TextSchema schema = ProductSchema();
    // The rows are read once, outside the loop, so only writing them is timed.
    const std::vector<db::TextRow> rows = db::ReadTextFile(PathOf("products.csv"), schema);
    const QString target = PathOf("layer-out.csv");
    for (auto _ : state) {
        state.PauseTiming();
        RemoveFile(target);
        state.ResumeTiming();
        db::WriteCsvFile(target, schema.columns, rows);
    }
}

void ToolExport(benchmark::State& state) {
    if (SqlcipherTool().isEmpty())
        return state.SkipWithError("sqlcipher is not installed");
    const QString database = PathOf("export.db");
    // The database is built once before the loop with the same import; each iteration then only
    // exports from it.
    RemoveFile(database);
    if (!RunSqlcipherTool({database}, ImportCommands()))
        return state.SkipWithError("sqlcipher failed to make the database");
    const QString target = PathOf("tool-out.csv");
    const QStringList arguments = {QStringLiteral("-csv"), QStringLiteral("-header"), database,
                                   QStringLiteral("SELECT * FROM Products")};
    for (auto _ : state) {
        state.PauseTiming();
        RemoveFile(target);
        state.ResumeTiming();
        // No commands go to standard input; the tool's CSV output is redirected straight into the
        // target file.
        if (!RunSqlcipherTool(arguments, QByteArray(), target))
            return state.SkipWithError("sqlcipher failed to export the rows");
    }
}

} // namespace

// A fixed count of ten iterations, since each tool iteration starts a whole process.
BENCHMARK(LayerRead)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ToolImport)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(LayerWrite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ToolExport)->Unit(benchmark::kMillisecond)->Iterations(10);

// The input is written once before any benchmark runs, and each ratio pairs a layer timing with
// the matching tool timing.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    WriteInputFile();
    return RunWithRatios(argc, argv, {{"LayerRead", "ToolImport"}, {"LayerWrite", "ToolExport"}});
}
