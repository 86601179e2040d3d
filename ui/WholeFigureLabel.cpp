/*
 * Draws a label's text in a font shrunk in half-point steps until it fits the width, stopping at 4
 * points; when the label's own font already fits, the label paints as usual.
 */
#include "WholeFigureLabel.h"

#include <QPainter>

namespace {
constexpr qreal kSmallestPointSize = 4.0;
}

QFont WholeFigureLabel::ShownFont() const {
    QFont shown = font();
    const int room = contentsRect().width() - 2 * margin() - 2 * indent();
    qreal size = shown.pointSizeF();
    // A font sized in pixels reports a point size of -1, so this loop never runs for it.
    while (size > kSmallestPointSize && QFontMetricsF(shown).horizontalAdvance(text()) > room) {
        size -= 0.5;
        shown.setPointSizeF(size);
    }
    return shown;
}

void WholeFigureLabel::paintEvent(QPaintEvent* event) {
    const QFont shown = ShownFont();
    if (shown == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shown);
    painter.setPen(palette().color(foregroundRole()));
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.drawText(room, int(alignment()), text());
}
