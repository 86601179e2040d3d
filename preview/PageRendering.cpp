/*
 * Turns the records of one spooled page into a display list and paints that list on any QPainter
 * device, so the preview's pictures and the printer share one drawing path. ReadPageDisplay seeks
 * the page in the spool and feeds its records to DisplayListBuilder. The builder carries font,
 * position and fill from record to record, and writes the page's text lines in the same order as
 * its items. PaintPage draws the items in order, sharing fonts through PageFonts. CharacterPlaces
 * lays out the same items on a one-pixel picture to find where each character of the page text
 * stands.
 */
#include "PageRendering.h"

#include "ColumnLayout.h"
#include "NumericText.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"
#include "Twips.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace preview {
namespace {

constexpr double kPageWidthTwips = 12048.75;
constexpr double kPageHeightTwips = 15819.3;
// Rules are as thick as one pixel of the screen at 100 %, and never thinner than a dot.
constexpr double kRuleTwips = 15.0;

// Positions and sizes are read as decimal text; whole-number fields such as colours and fill
// styles go through WholeValueAt instead, which narrows the value to int.
float ValueAt(const SpoolRecord& record, int index) {
    QString text = record.Value(index);
    return ValDecimal(text);
}

int WholeValueAt(const SpoolRecord& record, int index) {
    return static_cast<int>(korv::NumericValue(record.Value(index)));
}

// Values 0 to 3 are the two corners, in the order WriteLineRecord takes them. A non-empty colour
// (value 4) makes a filled box, and it wins over a style. Otherwise a non-empty style (value 5)
// makes an outline. A record with neither stays a plain line.
DisplayShape ShapeOf(const SpoolRecord& record, int fillStyle, int fillColor) {
    DisplayShape shape;
    shape.from = QPointF(ValueAt(record, 0), ValueAt(record, 1));
    shape.to = QPointF(ValueAt(record, 2), ValueAt(record, 3));
    const bool colored = !record.values[4].isEmpty();
    if (colored) {
        shape.kind = DisplayShape::Kind::Filled;
        shape.color = SpoolColor(WholeValueAt(record, 4));
    } else if (!record.values[5].isEmpty()) {
        shape.kind = DisplayShape::Kind::Outline;
        // Fill style 0 is solid: the box's inside takes the fill colour.
        if (fillStyle == 0)
            shape.fill = SpoolColor(fillColor);
    }
    return shape;
}

// The fonts of one painting: a page uses two or three, on every text again.
class PageFonts {
public:
    PageFonts(QPainter& painter, double zoom) : m_painter(painter), m_zoom(zoom) {}

    // Selects the font of a text and gives its measures on this device.
    const QFontMetricsF& Select(float points, bool bold) {
        // A new font is built only when size or weight differs from the last one selected, so a
        // run of texts in one style reuses the metrics; m_metrics is empty until the first call.
        if (!m_metrics || points != m_points || bold != m_bold) {
            QFont font(TextMeasurer::FamilyName());
            font.setStyleHint(QFont::TypeWriter);
            // Only the point size is scaled by the zoom here; positions are scaled separately, by
            // PixelsPerTwip.
            font.setPointSizeF(points * m_zoom);
            font.setBold(bold);
            font.setKerning(false);
            // Unhinted, so that widths grow with the zoom and columns line up at every size.
            font.setHintingPreference(QFont::PreferNoHinting);
            m_painter.setFont(font);
            // Metrics come from the font the painter actually resolved on its device, so they
            // measure what is painted rather than what was asked for.
            m_metrics.emplace(m_painter.font(), m_painter.device());
            m_points = points;
            m_bold = bold;
        }
        return *m_metrics;
    }

private:
    QPainter& m_painter;
    double m_zoom;
    std::optional<QFontMetricsF> m_metrics;
    float m_points = 0;
    bool m_bold = false;
};

// Where a text's left end and baseline stand, as laid out: the surface paints it there and
// places its characters from there.
QPointF PenOf(const DisplayText& text, const ColumnLayout& layout, const QFontMetricsF& metrics,
              double scale) {
    // The text's y is its top edge, so the baseline lies one ascent lower; a right-aligned text's
    // x is its right end, so the whole laid-out width is taken off.
    QPointF pen(text.at.x() * scale, text.at.y() * scale + metrics.ascent());
    if (text.rightAligned)
        pen.rx() -= layout.Width();
    return pen;
}

void PaintText(const DisplayText& text, QPainter& painter, PageFonts& fonts, double scale) {
    const QFontMetricsF& metrics = fonts.Select(text.points, text.bold);
    // Laid out with the painter's font right after Select set it, so columns are measured in the
    // font that paints them.
    const ColumnLayout layout(text.text, painter.font(), painter.device());
    layout.Paint(painter, PenOf(text, layout, metrics, scale));
}

void PaintShape(const DisplayShape& shape, QPainter& painter, double scale) {
    const QPointF from = shape.from * scale;
    const QPointF to = shape.to * scale;
    if (shape.kind == DisplayShape::Kind::Line) {
        painter.drawLine(from, to);
        return;
    }
    // Corners on whole pixels, so a rule of less than a pixel is drawn evenly along its length.
    const QRectF exact = QRectF(from, to).normalized();
    const QRectF box(QPointF(std::round(exact.left()), std::round(exact.top())),
                     QPointF(std::round(exact.right()), std::round(exact.bottom())));
    // A filled box is also outlined in its own colour at the current pen width, so it covers as
    // much as an outlined box with the same corners.
    if (shape.kind == DisplayShape::Kind::Filled) {
        painter.fillRect(box, QColor(shape.color));
        painter.save();
        painter.setPen(QPen(QColor(shape.color), painter.pen().widthF()));
        painter.drawRect(box);
        painter.restore();
        return;
    }
    // A solid outline is filled first and its border drawn after, so the border stays on top.
    if (shape.fill)
        painter.fillRect(box, QColor(*shape.fill));
    painter.drawRect(box);
}

} // namespace

// The low byte is red, the next green, the third blue; bits above are ignored. Example: 255 gives
// red 255, green 0, blue 0.
QRgb SpoolColor(qint64 value) {
    return qRgb(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// Only the list and its lines are reset; font, position and fill keep whatever earlier records
// set.
void DisplayListBuilder::Start(int page) {
    m_list = PageDisplayList{};
    m_list.page = page;
    m_lines = TextLines("\n");
    m_lines.Add(RecordKind::PageStart, {});
}

void DisplayListBuilder::Apply(const SpoolRecord& record) {
    // Each text item takes the current position and font and adds its bytes as one line of the
    // page text, so items and lines keep the same order, which CharacterPlaces relies on.
    const auto addText = [&](bool rightAligned) {
        m_list.items.emplace_back(
            DisplayText{QPointF(m_x, m_y), m_points, m_bold, rightAligned, record.Value(0)});
        m_lines.Add(record.kind, std::string_view(record.values[0].constData(),
                                                  size_t(record.values[0].size())));
    };
    switch (record.kind) {
    case RecordKind::SetFontSize:
        m_points = ValueAt(record, 0);
        break;
    case RecordKind::SetFontBold:
        // Any value other than exactly "0" turns bold on, an empty one included.
        m_bold = record.values[0] != "0";
        break;
    case RecordKind::SetCurrentX:
        m_x = ValueAt(record, 0);
        break;
    case RecordKind::SetCurrentY:
        m_y = ValueAt(record, 0);
        break;
    case RecordKind::SetFillStyle:
        m_fillStyle = WholeValueAt(record, 0);
        break;
    case RecordKind::SetFillColor:
        m_fillColor = WholeValueAt(record, 0);
        break;
    case RecordKind::TextLeft:
    // A centred text is stored like a left one: the current x is taken as its left end.
    case RecordKind::TextCentered:
        addText(false);
        break;
    case RecordKind::TextRight:
        addText(true);
        break;
    case RecordKind::LineRecord:
        m_list.items.emplace_back(ShapeOf(record, m_fillStyle, m_fillColor));
        m_lines.Add(record.kind, {});
        break;
    // Page bounds are handled by ReadPageDisplay and add nothing to the list.
    case RecordKind::PageStart:
    case RecordKind::PageEnd:
        break;
    }
}

// The written buffer is cleared and the list moved out, so Start must run before the builder is
// used for another page.
PageDisplayList DisplayListBuilder::Take() {
    m_lines.Finish();
    std::string& lines = m_lines.Written();
    if (!lines.empty())
        lines.pop_back(); // the last line's end: lines are joined, not ended
    m_list.text = QString::fromUtf8(lines.data(), qsizetype(lines.size()));
    lines.clear();
    return std::move(m_list);
}

// Page 0 is not read and yields only its PageStart line. Otherwise records before the page are
// skipped. Reading stops at the page's PageEnd or once the counter passes the page, whichever
// comes first.
std::optional<PageDisplayList> ReadPageDisplay(SpoolFile& spool, int page) {
    DisplayListBuilder builder;
    builder.Start(page);
    if (page == 0)
        return builder.Take();
    SpoolReader reader(spool);
    if (!reader.SeekToPage(page))
        return std::nullopt;
    SpoolRecord record;
    while (reader.Next(record)) {
        if (reader.PageCounter() > page ||
            (reader.PageCounter() == page && record.kind == RecordKind::PageEnd))
            break;
        if (reader.PageCounter() == page)
            builder.Apply(record);
    }
    return builder.Take();
}

QSize PageSizeAt(int percent) {
    // Pixels per twip at this zoom; sizes round up, so a last part-pixel row or column is kept.
    const double pixels = percent / 100.0 / korv::kTwipsPerPixel;
    return QSize(static_cast<int>(std::ceil(kPageWidthTwips * pixels)),
                 static_cast<int>(std::ceil(kPageHeightTwips * pixels)));
}

namespace {

// A picture at the screen's resolution of 15 twips to a pixel, as the preview paints on.
QImage ScreenPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    // With 1440 twips to an inch and 15 to a pixel this gives 96 dots per inch, about 3780 per
    // metre. PixelsPerTwip on this picture then gives the same scale as on the screen.
    const int dotsPerMeter = qRound(korv::kTwipsPerInch / korv::kTwipsPerPixel / 0.0254);
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    return picture;
}

// Places the characters of one text, from `start` in the page's text, where PaintText paints
// them.
void PlaceText(const DisplayText& text, qsizetype start, QPainter& painter, PageFonts& fonts,
               double scale, std::vector<QRectF>& places) {
    // One character's box is built from each span of the layout, counted from start. Each box runs
    // from the text's top edge and is one font line high.
    const QFontMetricsF& metrics = fonts.Select(text.points, text.bold);
    const ColumnLayout layout(text.text, painter.font(), painter.device());
    const QPointF pen = PenOf(text, layout, metrics, scale);
    const double top = text.at.y() * scale;
    const std::vector<ColumnLayout::Span> spans = layout.Spans();
    for (size_t i = 0; i < spans.size(); ++i)
        places[size_t(start) + i] =
            QRectF(pen.x() + spans[i].left, top, spans[i].right - spans[i].left, metrics.height());
}

// Places a rule's dashes evenly along it.
void PlaceRule(const DisplayShape& rule, qsizetype start, qsizetype dashes, double scale,
               std::vector<QRectF>& places) {
    // The rule's length is split into equal boxes from its left end, each at least one pixel high.
    // Example: a rule of 3000 twips at 1/15 pixel per twip with 20 dashes gives boxes 10 pixels
    // wide.
    const double left = std::min(rule.from.x(), rule.to.x()) * scale;
    const double width = std::abs(rule.to.x() - rule.from.x()) * scale / double(dashes);
    const double y = std::min(rule.from.y(), rule.to.y()) * scale;
    for (qsizetype i = 0; i < dashes; ++i)
        places[size_t(start + i)] =
            QRectF(left + i * width, y, width, std::max(1.0, kRuleTwips * scale));
}

} // namespace

// The page's text is written from its items in the order they are drawn, so each item's
// characters are found after the last one's.
std::vector<QRectF> CharacterPlaces(const PageDisplayList& page, int percent) {
    std::vector<QRectF> places(size_t(page.text.size()));
    std::vector<bool> placed(places.size(), false);
    // A one-pixel picture at the screen's resolution serves only for measuring: fonts and scale
    // match those PaintedPage uses at the same zoom.
    QImage device = ScreenPicture(QSize(1, 1));
    QPainter painter(&device);
    const double scale = PixelsPerTwip(painter, percent / 100.0);
    PageFonts fonts(painter, percent / 100.0);
    // A shape has no text of its own; it is looked for in the page text as a run of kRuleDashes
    // dashes.
    const QString rule(kRuleDashes, u'-');
    qsizetype next = 0;
    for (const DisplayItem& item : page.items) {
        const auto* text = std::get_if<DisplayText>(&item);
        const QString& written = text ? text->text : rule;
        // The search starts after the last item found, so a text repeated on the page maps to its
        // own occurrence. An empty text, or one not found, is skipped and its characters stay
        // unplaced.
        const qsizetype start = written.isEmpty() ? -1 : page.text.indexOf(written, next);
        if (start < 0)
            continue;
        if (text)
            PlaceText(*text, start, painter, fonts, scale, places);
        else
            PlaceRule(std::get<DisplayShape>(item), start, written.size(), scale, places);
        std::fill(placed.begin() + start, placed.begin() + start + written.size(), true);
        next = start + written.size();
    }
    // Each character no item covered, such as blanks between texts or line ends, gets a zero-width
    // box at the right end of the one before it. An unplaced first character keeps an empty
    // rectangle.
    for (size_t i = 0; i < places.size(); ++i)
        if (!placed[i] && i > 0)
            places[i] =
                QRectF(places[i - 1].right(), places[i - 1].top(), 0, places[i - 1].height());
    return places;
}

QImage PaintedPage(const PageDisplayList& page, int percent) {
    QImage picture = ScreenPicture(PageSizeAt(percent));
    // The picture is filled white first, since painting covers only the items.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PaintPage(page, painter, percent / 100.0);
    return picture;
}

double PixelsPerTwip(const QPainter& painter, double zoom) {
    // Example: at 96 dpi and zoom 1.0 this is 96/1440, one pixel per 15 twips; at 600 dpi it is
    // 600/1440.
    return zoom * painter.device()->logicalDpiX() / korv::kTwipsPerInch;
}

void PaintPage(const PageDisplayList& page, QPainter& painter, double zoom) {
    const double scale = PixelsPerTwip(painter, zoom);
    painter.save();
    // Antialiasing is off so rules and box edges fall on whole pixels; text stays smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The pen is one rule thick on this device, rounded and never under one pixel; PaintShape
    // draws lines and outlines with it.
    painter.setPen(QPen(Qt::black, std::max(1.0, std::round(kRuleTwips * scale))));
    painter.setBrush(Qt::NoBrush);
    PageFonts fonts(painter, zoom);
    for (const DisplayItem& item : page.items) {
        if (const auto* text = std::get_if<DisplayText>(&item))
            PaintText(*text, painter, fonts, scale);
        else
            PaintShape(std::get<DisplayShape>(item), painter, scale);
    }
    // Restoring the state also drops the fonts PageFonts set, so the caller's painter is left as
    // it was.
    painter.restore();
}

} // namespace preview
