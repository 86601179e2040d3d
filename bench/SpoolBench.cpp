// The report engine on a 20,000-page report: writing it through AddLine into the spool and
// saving it as text, against writing the same report lines to a plain file; and finding the
// last page of the spool against finding the first, which must not read the pages before it.
#include "PageModel.h"
#include "PreviewState.h"
#include "RatioReporter.h"
#include "SaveAsText.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kPages = 20000;
constexpr int kLinesPerPage = 46;
constexpr int kRowsPerPage = kLinesPerPage - 1; // body rows 2 to 46

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

QString LeftText(int row) {
    return preview::PadRight(QStringLiteral("Product %1 Bolt, zinc plated").arg(row), 80);
}

QString RightText(int row) {
    return preview::PadLeft(QStringLiteral("$%1.25").arg(row % 1000), 19);
}

// Writes the report through the page model: every page full of rows, the last one ended by
// its footer, as a list report is built.
void WriteReport(preview::SpoolFile& spool) {
    preview::PreviewState state;
    const preview::TextMeasurer measurer;
    preview::PageModel model(spool, state, measurer);
    model.PageTitle = QStringLiteral("Products List");
    model.LinesPerPage = kLinesPerPage;
    model.ColumnHeadLeft = QStringLiteral("Product");
    model.ColumnHeadRight = QStringLiteral("Price");
    spool.ResetSpool();
    model.StartPage(model.PageTitle, QStringLiteral("14-Dec-26"));
    int page = 1;
    int row = 1;
    for (int line = 0; line < kPages * kRowsPerPage; ++line)
        model.AddLine(page, row, LeftText(line), RightText(line), false, 8);
    model.EndPage(model.LeftFooter, QString::number(page), model.RightFooter, page);
}

void BM_ReportThroughSpoolAndSaved(benchmark::State& state) {
    const QString path = Folder().path() + QStringLiteral("/report.txt");
    for (auto _ : state) {
        preview::SpoolFile spool(QStringLiteral("z$_abc02"), Folder().path());
        WriteReport(spool);
        QFile::remove(path);
        if (!preview::SaveAsText(spool, path))
            state.SkipWithError("the report was not saved");
        spool.ResetSpool();
    }
}
BENCHMARK(BM_ReportThroughSpoolAndSaved)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SameLinesToPlainFile(benchmark::State& state) {
    const QString path = Folder().path() + QStringLiteral("/plain.txt");
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            state.SkipWithError("no plain file");
        for (int line = 0; line < kPages * kRowsPerPage; ++line)
            file.write((LeftText(line) + u' ' + RightText(line) + QStringLiteral("\r\n")).toUtf8());
    }
}
BENCHMARK(BM_SameLinesToPlainFile)->Unit(benchmark::kMillisecond)->Iterations(3);

preview::SpoolFile& WrittenSpool() {
    static preview::SpoolFile spool(QStringLiteral("z$_abc03"), Folder().path());
    static const bool written = (WriteReport(spool), true);
    (void)written;
    return spool;
}

void FindPage(benchmark::State& state, int page) {
    preview::SpoolFile& spool = WrittenSpool();
    for (auto _ : state) {
        const auto records = preview::ReadPageRecords(spool, page);
        if (!records || records->empty())
            state.SkipWithError("page not found");
        benchmark::DoNotOptimize(records);
    }
}

void BM_FindPage20000(benchmark::State& state) {
    FindPage(state, kPages);
}
BENCHMARK(BM_FindPage20000)->Unit(benchmark::kMicrosecond);

void BM_FindPage1(benchmark::State& state) {
    FindPage(state, 1);
}
BENCHMARK(BM_FindPage1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BM_ReportThroughSpoolAndSaved", "BM_SameLinesToPlainFile"},
                          {"BM_FindPage20000", "BM_FindPage1"}});
}
