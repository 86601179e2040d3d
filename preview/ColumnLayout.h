#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace preview {

// How one text of a page lies on the columns of the report font: the one layout the painter
// draws and the places told to a screen reader are read from, so that every character's place
// is where it is painted.
//
// A text in Latin-1 is drawn whole at the font's own advances. Any other text takes the columns
// PrintColumns counts for it, cut into runs that the toolkit draws whole (shaped, joined and in
// their reading direction), each fitted to its own columns: centred when it is narrower, narrowed
// when it is wider. A wide letter is a run on its two columns and a word between blanks is a
// run, so whatever font draws them, the letters after them keep their columns. A stretch of
// right-to-left words, from its first right-to-left letter to its last, is one run drawn right to
// left; numbers among its words are drawn left to right, the stretch's pieces in mirrored order
// within its columns. So a Hebrew or Arabic name reads right to left in the columns it takes,
// and the figures after it stay where the padding put them.
class ColumnLayout {
public:
    // The text in a font on a device: the painter's font and device.
    ColumnLayout(const QString& text, const QFont& font, QPaintDevice* device);
    ~ColumnLayout();
    ColumnLayout(const ColumnLayout&) = delete;
    ColumnLayout& operator=(const ColumnLayout&) = delete;

    // How wide the text is drawn.
    double Width() const { return m_width; }
    // Draws the text with its left end and its baseline at a point.
    void Paint(QPainter& painter, QPointF leftBaseline) const;

    // Where a character is drawn, across, from the text's left end.
    struct Span {
        double left = 0;
        double right = 0;
    };
    // The span of each UTF-16 unit of the text: a letter's units and the marks on it share the
    // letter's; a blank between runs spans its column.
    std::vector<Span> Spans() const;

private:
    struct Run;
    void AddRun(qsizetype from, qsizetype to, double left, double width, bool rightToLeft);

    QString m_text;
    QFont m_font;
    QPaintDevice* m_device;
    double m_column = 0;
    double m_width = 0;
    std::vector<Run> m_runs;
    // Where each unit stands when it is in no run: its columns.
    std::vector<Span> m_columns;
};

} // namespace preview
