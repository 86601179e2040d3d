// The text import and the CSV export of clsTable against the sqlcipher command-line tool on the
// same data: a 100,000-line CSV file imported into Products of a fresh keyed inventory against
// the tool's .import of the same file into the same kind of file, and 100,000 products written
// as a CSV file against the tool's CSV output of the same rows. The tool is timed as a whole
// command, started and waited for; both sides derive the file's key once per run.
#include "AppSettings.h"
#include "BareForm.h"
#include "InputLayout.h"
#include "InventorySchema.h"
#include "MessageService.h"
#include "RatioReporter.h"
#include "SharedHelpers.h"
#include "SqlcipherTool.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The number of lines in the input file, and so the number of products each import writes and each
// export reads.
constexpr int kLines = 100000;

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// Every file of the run sits in one temporary folder that lasts until the program ends.
QString PathOf(const QString& name) {
    return Folder().path() + u'/' + name;
}

// A failure is printed, not shown in a box, and the benchmark stops with it.
class PrintedMessages : public korv::MessageService {
public:
    // Answering Ok lets the caller go on; the failure then reaches the benchmark through the error
    // text.
    korv::MessageAnswer Show(const korv::Message& message) override {
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
        return korv::MessageAnswer::Ok;
    }
};

// Multiples of 50 are tested before multiples of 10 because each is both: i = 50 gives "Nut
// ""large"" 50" with doubled quotes, i = 20 gives "Bolt, size 20" with a comma inside quotes, and
// i = 7 gives Product 7.
QString ProductName(int i) {
    if (i % 50 == 0)
        return QStringLiteral("\"Nut \"\"large\"\" %1\"").arg(i);
    if (i % 10 == 0)
        return QStringLiteral("\"Bolt, size %1\"").arg(i);
    return QStringLiteral("Product %1").arg(i);
}

void WriteInputFile() {
    QString text = QStringLiteral("Name,Description,Category,Supplier,Serial,Cost,Price,Units\r\n");
    // For i = 1 the line is Product 1,Part number 7,1,1,SN00000001,1.01,1.50,1: the serial is
    // padded to eight digits and the cents of the cost to two.
    for (int i = 1; i <= kLines; ++i)
        text += QStringLiteral("%1,Part number %2,%3,%4,SN%5,%6.%7,%8.50,%9\r\n")
                    .arg(ProductName(i))
                    .arg(i * 7)
                    .arg(i % 20)
                    .arg(i % 30)
                    .arg(i, 8, 10, QLatin1Char('0'))
                    .arg(i % 1000)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i % 2000)
                    .arg(i % 500);
    QFile file(PathOf(QStringLiteral("products.csv")));
    // Both the import benchmarks and the export inventory read this file, so without it nothing
    // can run.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("The benchmark's input file cannot be written");
}

// A delimited layout of eight fields that map in file order onto the eight target columns named in
// each field's fifth member.
InputLayout ProductLayout() {
    InputLayout layout;
    layout.RecType = QStringLiteral("VARIABLE");
    layout.Delim = QStringLiteral(",");
    for (const char* target : {"ProductName", "ProductDescription", "CategoryID", "SupplierID",
                               "SerialNumber", "Cost", "UnitPrice", "UnitsInStock"})
        layout.Fields.push_back({{}, {}, {}, 0, QString::fromLatin1(target)});
    // The count has to agree with Fields, eight here.
    layout.NumFields = static_cast<qint16>(layout.Fields.size());
    return layout;
}

// A fresh copy of an empty inventory at path, made outside the timing.
void FreshInventory(const QString& path) {
    // The empty inventory is created only on the first call; every later fresh inventory is a
    // plain file copy of it.
    static const QString empty = [] {
        const QString file = PathOf(QStringLiteral("empty.tov02a"));
        CreateInventoryFile(file, korv::InventoryPassword());
        return file;
    }();
    // The previous iteration's file at path is released from the connection layer, removed, and
    // replaced by the empty copy.
    db::Connection::Release(path);
    QFile::remove(path);
    QFile::copy(empty, path);
}

// The tool gets the key as the first command, ahead of the commands it is to run.
QByteArray KeyCommand() {
    return "PRAGMA key = '" + korv::InventoryPassword().toUtf8() + "';\n";
}

// Runs the tool on a keyed database file with commands on its standard input.
bool RunTool(const QString& database, const QByteArray& commands, const QStringList& options = {},
             const QString& outputFile = QString()) {
    // The database path always comes after the options, as the tool's last argument.
    return RunSqlcipherTool(options + QStringList{database}, KeyCommand() + commands, outputFile);
}

void LayerImport(benchmark::State& state) {
    const QString path = PathOf(QStringLiteral("layer.tov02a"));
    const InputLayout layout = ProductLayout();
    for (auto _ : state) {
        state.PauseTiming();
        FreshInventory(path);
        QString inventory = path;
        BareForm form;
        clsTable data;
        data.Bind(&form, GetConnectString(inventory));
        state.ResumeTiming();
        QString error;
        // On failure, error holds the reason and the benchmark stops with it.
        if (!data.ImportTextFile(0, true, Tables[kProducts], Folder().path(),
                                 QStringLiteral("products.csv"), layout, error, false, false))
            return state.SkipWithError(qPrintable(error));
    }
}

void ToolImport(benchmark::State& state) {
    if (SqlcipherTool().isEmpty())
        return state.SkipWithError("sqlcipher is not installed");
    const QString path = PathOf(QStringLiteral("tool.tov02a"));
    // If ImportedProducts does not exist, the tool's .import creates it, taking its column names
    // from the header line.
    const QByteArray commands = ".mode csv\n.import " +
                                QFile::encodeName(PathOf(QStringLiteral("products.csv"))) +
                                " ImportedProducts\n";
    for (auto _ : state) {
        state.PauseTiming();
        FreshInventory(path);
        state.ResumeTiming();
        if (!RunTool(path, commands))
            return state.SkipWithError("sqlcipher failed to import the file");
    }
}

// The inventory both exports read: the products of one import.
QString ExportInventory() {
    // Built on the first call, outside any timing, by the layer's own import, so both exports read
    // the same 100000 products; a failed fill ends the program.
    static const QString path = [] {
        const QString file = PathOf(QStringLiteral("export.tov02a"));
        FreshInventory(file);
        QString inventory = file;
        BareForm form;
        clsTable data;
        data.Bind(&form, GetConnectString(inventory));
        QString error;
        if (!data.ImportTextFile(0, true, Tables[kProducts], Folder().path(),
                                 QStringLiteral("products.csv"), ProductLayout(), error, false,
                                 false))
            qFatal("The benchmark's inventory cannot be filled: %s", qPrintable(error));
        return file;
    }();
    return path;
}

void LayerExport(benchmark::State& state) {
    // The connection is bound once; each iteration only removes the previous output, untimed, and
    // exports again.
    QString inventory = ExportInventory();
    BareForm form;
    clsTable data;
    data.Bind(&form, GetConnectString(inventory));
    const QString target = PathOf(QStringLiteral("layer-out.csv"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        QString error;
        if (!data.ExportList(kProducts, QStringLiteral("Products"), Folder().path(),
                             QStringLiteral("layer-out.csv"), SqlCriteria(), error))
            return state.SkipWithError(qPrintable(error));
    }
}

void ToolExport(benchmark::State& state) {
    if (SqlcipherTool().isEmpty())
        return state.SkipWithError("sqlcipher is not installed");
    const QString inventory = ExportInventory();
    const QString target = PathOf(QStringLiteral("tool-out.csv"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        // The tool writes comma-separated rows with a header line, sorted by the first column,
        // into target.
        if (!RunTool(inventory, "SELECT * FROM Products ORDER BY 1;\n",
                     {QStringLiteral("-csv"), QStringLiteral("-header")}, target))
            return state.SkipWithError("sqlcipher failed to export the rows");
    }
}

} // namespace

// A fixed ten iterations each, since one iteration handles all 100000 lines.
BENCHMARK(LayerImport)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ToolImport)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(LayerExport)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ToolExport)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PrintedMessages messages;
    korv::SetMessageService(&messages);
    // The flags and tables are set up before WriteInputFile and before any benchmark uses
    // Tables[kProducts].
    PresetTextFlags();
    InitTables();
    WriteInputFile();
    return RunWithRatios(argc, argv,
                         {{"LayerImport", "ToolImport"}, {"LayerExport", "ToolExport"}});
}
