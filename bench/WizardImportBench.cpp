// The text import wizard on large files. An import of 100,000 lines through the wizard's
// Finish, with the page showing its progress, against the sqlcipher tool's .import of the same
// file into the same kind of keyed file; and the Analyze overlay's reading of a 1,000,000-line
// file against the text layer reading the same file alone. The analysis reads line by line:
// its peak memory growth is printed as a counter and stays small whatever the file's size.
#include "AccessibleControls.h"
#include "AppSettings.h"
#include "BenchInventory.h"
#include "CstmBtn.h"
#include "Globals.h"
#include "GuiBench.h"
#include "ImportFileReading.h"
#include "MessageService.h"
#include "RatioReporter.h"
#include "SharedHelpers.h"
#include "SqlcipherTool.h"
#include "Tables.h"
#include "TextBox.h"
#include "TextTable.h"
#include "frmImport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int kImportLines = 100000;
constexpr int kAnalysisLines = 1000000;

QString Folder() {
    // A name without blanks: the tool's .import takes its file name unquoted.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/korv-wizard-bench-XXXXXX"));
    return folder.path();
}

QString ImportFile() {
    return Folder() + QStringLiteral("/products.csv");
}

QString AnalysisFile() {
    return Folder() + QStringLiteral("/large.csv");
}

// A failure is printed, not shown in a box.
class PrintedMessages : public korv::MessageService {
public:
    korv::MessageAnswer Show(const korv::Message& message) override {
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
        return korv::MessageAnswer::Yes;
    }
};

void WriteFile(const QString& path, const QByteArray& header, int lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("The benchmark's input file cannot be written");
    QByteArray text = header;
    for (int i = 1; i <= lines; ++i) {
        text += (i % 10 == 0 ? "\"Bolt, size " + QByteArray::number(i) + "\""
                             : "Product " + QByteArray::number(i)) +
                ",Part " + QByteArray::number(i * 7) + "," + QByteArray::number(i % 20) + "," +
                QByteArray::number(i % 30) + ",SN" + QByteArray::number(i) + "," +
                QByteArray::number(i % 1000) + ".25," + QByteArray::number(i % 2000) + ".50," +
                QByteArray::number(i % 500) + "\r\n";
        if (text.size() > (1 << 22)) {
            file.write(text);
            text.clear();
        }
    }
    file.write(text);
}

// A fresh empty inventory at path, made outside the timing.
void FreshInventory(const QString& path) {
    static const QString empty = [] {
        MakeBenchInventory([](db::Connection&) {});
        return BenchInventoryPath();
    }();
    db::Connection::Release(path);
    QFile::remove(path);
    QFile::copy(empty, path);
}

template <class T> T* Find(QWidget& wizard, const char* name) {
    T* found = wizard.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("The wizard has no %s", name);
    return found;
}

void Press(QWidget& wizard, const char* button) {
    QTest::mouseClick(Find<QWidget>(wizard, button), Qt::LeftButton);
}

// The wizard on its finish page, laid out for the products file as a person lays it out.
void LayOut(frmImport& wizard) {
    wizard.show();
    auto* input = Find<TextBox>(wizard, "txtInputFile");
    input->setText(ImportFile());
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(input, &leave);
    auto* tables = Find<QComboBox>(wizard, "cmbTableNames");
    tables->setCurrentIndex(tables->findText(QStringLiteral("Products")));
    emit tables->activated(tables->currentIndex());
    Press(wizard, "cmdNext");
    Find<QCheckBox>(wizard, "chkIncludesFieldNames")->click();
    auto* assign = Find<QListWidget>(wizard, "lstAssign");
    for (const char* target : {"ProductName", "ProductDescription", "CategoryID", "SupplierID",
                               "SerialNumber", "Cost", "UnitPrice", "UnitsInStock"}) {
        Press(wizard, "cmdAddField");
        Press(wizard, "cmdAssign");
        assign->findItems(QString::fromLatin1(target), Qt::MatchExactly).first()->setSelected(true);
        Press(wizard, "cmdAssignOK");
    }
    Press(wizard, "cmdNext");
    Press(wizard, "cmdNext");
}

void WizardFinish(benchmark::State& state) {
    const QString path = Folder() + QStringLiteral("/wizard.tov02a");
    for (auto _ : state) {
        state.PauseTiming();
        FreshInventory(path);
        InventoryPath = path;
        frmImport wizard;
        LayOut(wizard);
        state.ResumeTiming();
        Press(wizard, "cmdFinish");
        state.PauseTiming();
        const QString error = Find<QLabel>(wizard, "lblError")->text();
        Press(wizard, "cmdClose");
        state.ResumeTiming();
        if (!error.isEmpty())
            return state.SkipWithError(qPrintable(error));
    }
}

void ToolImport(benchmark::State& state) {
    if (SqlcipherTool().isEmpty())
        return state.SkipWithError("sqlcipher is not installed");
    const QString path = Folder() + QStringLiteral("/tool.tov02a");
    const QByteArray commands = "PRAGMA key = '" + korv::InventoryPassword().toUtf8() +
                                "';\n.mode csv\n.import " + QFile::encodeName(ImportFile()) +
                                " ImportedProducts\n";
    for (auto _ : state) {
        state.PauseTiming();
        FreshInventory(path);
        state.ResumeTiming();
        if (!RunSqlcipherTool(QStringList{path}, commands))
            return state.SkipWithError("sqlcipher failed to import the file");
    }
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void Analysis(benchmark::State& state) {
    const long before = PeakResidentKb();
    for (auto _ : state) {
        const auto analysis = import::AnalyzeFile(AnalysisFile());
        if (analysis.records != kAnalysisLines)
            return state.SkipWithError("the analysis miscounted the lines");
    }
    state.counters["peak_growth_MB"] = double(PeakResidentKb() - before) / 1024.0;
}

void TextLayerRead(benchmark::State& state) {
    db::TextSchema schema;
    for (auto _ : state) {
        const auto records = db::SplitTextFile(AnalysisFile(), schema);
        if (records.size() != size_t(kAnalysisLines))
            return state.SkipWithError("the text layer miscounted the records");
    }
}

} // namespace

// The analysis runs first, so that its peak memory is not hidden under an earlier one's.
BENCHMARK(Analysis)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TextLayerRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WizardFinish)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ToolImport)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    PrivateHome home;
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    QApplication::setApplicationName(QStringLiteral("Korvane Pro"));
    PrintedMessages messages;
    korv::SetMessageService(&messages);
    PresetTextFlags();
    InitTables();
    WriteFile(ImportFile(), "Name,Description,Category,Supplier,Serial,Cost,Price,Units\r\n",
              kImportLines);
    WriteFile(AnalysisFile(), QByteArray(), kAnalysisLines);
    return RunWithRatios(argc, argv,
                         {{"WizardFinish", "ToolImport"}, {"Analysis", "TextLayerRead"}});
}
