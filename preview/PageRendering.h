#pragma once

#include "TextLines.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

namespace preview {

class SpoolFile;
struct SpoolRecord;

// A text of a page, positioned in page twips: its top edge at y; its left end at x, or its
// right end when right-aligned, measured by whatever surface paints it.
struct DisplayText {
    QPointF at;
    float points = 8;
    bool bold = false;
    bool rightAligned = false;
    QString text;
};

// A rule or box of a page in page twips: a line, the outline of a box, or a filled box.
struct DisplayShape {
    enum class Kind { Line, Outline, Filled };
    Kind kind = Kind::Line;
    QPointF from;
    QPointF to;
    std::optional<QRgb> fill; // an outline's fill, when its fill style is solid
    QRgb color = qRgb(0, 0, 0);
};

using DisplayItem = std::variant<DisplayText, DisplayShape>;

// One page of the spool, read once, in the order it is drawn. Painting it at another zoom,
// or on the printer, needs no further pass over the spool.
struct PageDisplayList {
    int page = 0;
    std::vector<DisplayItem> items;
    // Its lines as Save Report As writes them, joined by "\n": what a screen reader reads.
    QString text;
};

// Turns the records of a page into its display list, carrying font, position and fill from
// record to record as a surface does.
class DisplayListBuilder {
public:
    void Start(int page);
    void Apply(const SpoolRecord& record);
    PageDisplayList Take();

private:
    PageDisplayList m_list;
    TextLines m_lines{"\n"};
    float m_points = 8;
    bool m_bold = false;
    float m_x = 0;
    float m_y = 0;
    int m_fillStyle = 1;
    int m_fillColor = 0;
};

// The display list of page k (an empty one for page 0), or nothing when the spool is busy or
// page k has no stored offset.
std::optional<PageDisplayList> ReadPageDisplay(SpoolFile& spool, int page);

// Paints a page on the painter's device at zoom times its real size (1.0: 100 %), the top-left
// corner of the page at the painter's origin. The preview and the printer both paint with it.
void PaintPage(const PageDisplayList& page, QPainter& painter, double zoom);

// The page on white at a zoom in percent, on a surface of the screen's 15 twips to a pixel.
QImage PaintedPage(const PageDisplayList& page, int percent);

// Where each character of the page's text stands on the page painted at a zoom in percent, in
// the picture's pixels: a text's characters where they are painted, a rule's dashes along the
// rule; a blank between a row's texts and a line's end just after the character before them.
std::vector<QRectF> CharacterPlaces(const PageDisplayList& page, int percent);

// The page's size in screen pixels at a zoom in percent: 21.25 cm by 27.9 cm at 100 %.
QSize PageSizeAt(int percent);

// Device pixels per page twip for a painter's device at a zoom.
double PixelsPerTwip(const QPainter& painter, double zoom);

// An RGB colour as the spool writes it (red + 256 x green + 65536 x blue).
QRgb SpoolColor(qint64 value);

} // namespace preview
