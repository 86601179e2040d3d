// The preview on a 20,000-page report: turning to the last page against turning to page 2,
// which must not read the pages before it; and rendering a page at 100 % from the spool
// against painting the same records, already in memory, straight onto an image.
#include "AccessibleControls.h"
#include "GuiBench.h"
#include "PageRendering.h"
#include "PreviewState.h"
#include "RatioReporter.h"
#include "SampleReport.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"
#include "frmPrntPrv.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// WriteSampleReport receives kPages * kRowsPerPage = 900,000 rows, and BM_TurnToLastPage expects
// the last page to read kPages, so the two figures must stay in step with how the page model fills
// a page.
constexpr int kPages = 20000;
constexpr int kRowsPerPage = 45;

// The report, written once, and its preview window showing it.
struct Report {
    QTemporaryDir folder;
    // The folder is declared first, so it exists when the spool is built in it.
    preview::SpoolFile spool{QStringLiteral("z$_abc02"), folder.path()};
    preview::PreviewState state;
    preview::TextMeasurer measurer;
    // The model holds the spool, state and measurer declared above it; member order guarantees
    // they are built before it and destroyed after it.
    preview::PageModel model{spool, state, measurer};
    std::unique_ptr<frmPrntPrv> window;

    Report() {
        // The spool is emptied before the report is written, so it holds only this report.
        spool.ResetSpool();
        WriteSampleReport(model, state, kPages * kRowsPerPage);
        // The window is built only once the whole report is in the spool and the state.
        window = std::make_unique<frmPrntPrv>(spool, state);
        state.SetVisible(true);
        // Fonts and glyphs are loaded once, before anything is timed.
        Click(8);
        Click(5);
    }
    // Looks up the tool button named "cmdButton" plus the index (Click(8) finds "cmdButton8") and
    // clicks it; that button must exist in the window.
    void Click(int index) {
        window->findChild<QToolButton*>(QStringLiteral("cmdButton%1").arg(index))->click();
    }
};

// A function-local static, so the large report and its window are built once, on the first
// benchmark that asks, before that benchmark's timed loop, and after main has created the
// QApplication.
Report& TheReport() {
    static Report report;
    return report;
}

void BM_TurnToLastPage(benchmark::State& state) {
    Report& report = TheReport();
    for (auto _ : state) {
        // The page index is zero-based, since selecting 0 and one click leads to page "2"; 20,000
        // pages give index 19,998, page 19,999, so every iteration makes the same one-page move
        // onto page 20,000.
        report.state.SelectPage(report.state.PageCount() - 2);
        report.Click(8);
    }
    // Checked once, after the loop: the last iteration must have left the window on page kPages.
    if (report.state.CurrentPageText() != QString::number(kPages))
        state.SkipWithError("not on the last page");
}
BENCHMARK(BM_TurnToLastPage)->Unit(benchmark::kMillisecond);

void BM_TurnToPage2(benchmark::State& state) {
    Report& report = TheReport();
    for (auto _ : state) {
        // Resetting to the first page each time makes every click the same move onto page 2.
        report.state.SelectPage(0);
        report.Click(7);
    }
    if (report.state.CurrentPageText() != QStringLiteral("2"))
        state.SkipWithError("not on page 2");
}
BENCHMARK(BM_TurnToPage2)->Unit(benchmark::kMillisecond);

void BM_RenderPageAt100(benchmark::State& state) {
    Report& report = TheReport();
    for (auto _ : state) {
        // Page index 2 is read from the spool inside the timed loop; BM_PaintRecordsStraight
        // paints the same page from records read before its loop.
        const auto page = preview::ReadPageDisplay(report.spool, 2);
        benchmark::DoNotOptimize(preview::PaintedPage(*page, 100));
    }
}
BENCHMARK(BM_RenderPageAt100)->Unit(benchmark::kMillisecond);

// The records of page 2 painted as they come, with no spool and no display list between.
void PaintRecords(const std::vector<preview::SpoolRecord>& records, QImage& image) {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // Spool coordinates are divided by 15: an X of 1,500 lands at pixel 100.
    const double scale = 1.0 / 15;
    QFont font(preview::TextMeasurer::FamilyName());
    font.setHintingPreference(QFont::PreferNoHinting);
    double x = 0;
    double y = 0;
    for (const preview::SpoolRecord& record : records) {
        switch (record.kind) {
        case preview::RecordKind::SetFontSize:
            font.setPointSizeF(record.Value(0).toDouble());
            painter.setFont(font);
            break;
        case preview::RecordKind::SetFontBold:
            // Bold unless the raw first value is exactly "0".
            font.setBold(record.values[0] != "0");
            painter.setFont(font);
            break;
        case preview::RecordKind::SetCurrentX:
            x = record.Value(0).toDouble() * scale;
            break;
        case preview::RecordKind::SetCurrentY:
            y = record.Value(0).toDouble() * scale;
            break;
        case preview::RecordKind::TextLeft:
        case preview::RecordKind::TextCentered:
        case preview::RecordKind::TextRight: {
            // Metrics take the image as paint device, so point sizes follow the image's resolution
            // set by the caller.
            const QFontMetricsF metrics(painter.font(), &image);
            const QString text = record.Value(0);
            // Only TextRight moves the start left by the text's width: at x 300 with text 40 wide,
            // drawing starts at 260.
            const double left = record.kind == preview::RecordKind::TextRight
                                    ? x - metrics.horizontalAdvance(text)
                                    : x;
            // drawText takes a baseline, so the ascent is added to the record's top edge.
            painter.drawText(QPointF(left, y + metrics.ascent()), text);
            break;
        }
        case preview::RecordKind::LineRecord: {
            const QPointF from(record.Value(0).toDouble(), record.Value(1).toDouble());
            const QPointF to(record.Value(2).toDouble(), record.Value(3).toDouble());
            // normalized() accepts corners in any order; (1500, 3000) to (3000, 3000) becomes a
            // zero-height rectangle from (100, 200) to (200, 200).
            painter.drawRect(QRectF(from * scale, to * scale).normalized());
            break;
        }
        // Other record kinds are ignored.
        default:
            break;
        }
    }
}

void BM_PaintRecordsStraight(benchmark::State& state) {
    // Records are read once, outside the loop, so only the painting is timed.
    const auto records = preview::ReadPageRecords(TheReport().spool, 2);
    for (auto _ : state) {
        QImage image(preview::PageSizeAt(100), QImage::Format_RGB32);
        // 3,780 dots per metre is about 96 per inch; the font metrics size point fonts from it.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        // A Format_RGB32 image starts uninitialised, so it is filled white before painting.
        image.fill(Qt::white);
        PaintRecords(*records, image);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_PaintRecordsStraight)->Unit(benchmark::kMillisecond);

} // namespace

// The QApplication must exist before any benchmark calls TheReport and builds the window; each
// pair is reported as the first name's time divided by the second's.
int main(int argc, char** argv) {
    UseOffscreenUnlessAsked();
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    return RunWithRatios(argc, argv,
                         {{"BM_TurnToLastPage", "BM_TurnToPage2"},
                          {"BM_RenderPageAt100", "BM_PaintRecordsStraight"}});
}
