/*
 * Answers the read-only text interface over the text a subclass shows. Boundaries come from
 * PlainTextPiece, and character places come from a layout that redoes the label's drawing. Shown
 * gives the text read, and Drawn gives where and how it is drawn. The shown text is found inside
 * the drawn text, so offsets can be shifted between the two. Selection and attributes answer as
 * for plain text with none.
 */
#include "ShownText.h"

#include "TextBoundaries.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace korv {

QRect ShownText::characterRect(int offset) const {
    const QString shown = Shown();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    const Drawing drawing = Drawn();
    if (!drawing.widget)
        return QRect();
    // The shown text is located in the drawn one to shift offsets. One not found there (indexOf
    // gives -1) is taken to start at 0. Example: drawn "  42 " and shown "42" give start 2, so
    // offset 1 maps to drawn offset 3.
    const qsizetype start = std::max<qsizetype>(drawing.drawn.indexOf(shown), 0);
    return DrawnCharacterRect(*drawing.widget, drawing.area, drawing.alignment, drawing.drawn,
                              drawing.wrapped, static_cast<int>(start) + offset);
}

// Laid out as the toolkit draws a label's text: its lines in the widget's font, each aligned in
// the area, the block of them aligned in its height.
QRect DrawnCharacterRect(const QWidget& widget, const QRect& area, Qt::Alignment alignment,
                         const QString& drawn, bool wrapped, int offset) {
    if (offset < 0 || offset >= drawn.size())
        return QRect();
    QString text = drawn;
    // A newline becomes the line separator, so QTextLayout breaks a line there within one
    // paragraph rather than drawing it as a character.
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, widget.font());
    // Only the horizontal part of the alignment goes to the layout, mirrored for right-to-left by
    // visualAlignment. The vertical part is applied by hand below.
    QTextOption option(QStyle::visualAlignment(widget.layoutDirection(), alignment) &
                       Qt::AlignHorizontal_Mask);
    option.setWrapMode(wrapped ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    // Lines are stacked from y 0 at the area's width. Their summed height is the block's height,
    // used for the vertical alignment.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    qreal top = area.top();
    if (alignment & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    else if (alignment & Qt::AlignBottom)
        top += area.height() - height;
    const QTextLine line = layout.lineForTextPosition(offset);
    if (!line.isValid())
        return QRect();
    const qreal left = line.cursorToX(offset);
    // While the next character lies on the same line, the right edge is its cursor position. For a
    // line's last character, the next position lies on the following line or past the end, so the
    // character's own advance is used instead.
    const qreal right = offset + 1 < line.textStart() + line.textLength()
                            ? line.cursorToX(offset + 1)
                            : left + QFontMetricsF(widget.font()).horizontalAdvance(text[offset]);
    // min and abs keep the width positive where right-to-left text puts the next position left of
    // this one.
    const QRectF place(area.left() + std::min(left, right), top + line.y(), std::abs(right - left),
                       line.height());
    // The rectangle is in widget coordinates until here and is moved onto the screen by the
    // widget's global origin.
    return place.toAlignedRect().translated(widget.mapToGlobal(QPoint(0, 0)));
}

void ShownText::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString ShownText::text(int startOffset, int endOffset) const {
    return Shown().mid(startOffset, endOffset - startOffset);
}

int ShownText::characterCount() const {
    return static_cast<int>(Shown().size());
}

// The whole text is reported as one run with no attributes.
QString ShownText::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

QString ShownText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                    int* startOffset, int* endOffset) const {
    // Every boundary query runs on the shown text alone, so its offsets agree with text() and
    // characterCount(). The piece found is handed to Answer with the out offsets.
    return Answer(PlainTextPiece(Shown(), offset, boundaryType, TextSide::Before), startOffset,
                  endOffset);
}

QString ShownText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                   int* startOffset, int* endOffset) const {
    return Answer(PlainTextPiece(Shown(), offset, boundaryType, TextSide::After), startOffset,
                  endOffset);
}

QString ShownText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                int* startOffset, int* endOffset) const {
    return Answer(PlainTextPiece(Shown(), offset, boundaryType, TextSide::At), startOffset,
                  endOffset);
}

} // namespace korv
