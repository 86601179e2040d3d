/*
 * Draws the preview's toolbar icons with QPainter on a 20-unit square in one ink colour, choosing
 * the drawing by a tool index.
 */
#include "PreviewIcons.h"

#include "DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSize = 20;
const QColor kInk(0x20, 0x30, 0x60);

// Both magnifiers share the ring and handle; the bar across alone makes minus, and the upright one
// added makes plus.
void Magnifier(QPainter& p, bool plus) {
    p.setPen(QPen(kInk, 2));
    p.drawEllipse(QRectF(2, 2, 11, 11));
    p.drawLine(QPointF(12, 12), QPointF(18, 18));
    p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
    if (plus)
        p.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
}

// The boxes are drawn in order, so the lower sheet overlaps the body.
void Printer(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 2, 10, 6));
    p.setBrush(QColor(0xB0, 0xB8, 0xC8));
    p.drawRect(QRectF(2, 8, 16, 7));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 13, 10, 5));
}

void Disk(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(0x50, 0x70, 0xB0));
    p.drawRect(QRectF(2, 2, 16, 16));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 2, 10, 6));
    p.drawRect(QRectF(5, 11, 10, 7));
}

// A triangle pointing left or right, with a bar before it for the first and last page.
void Arrow(QPainter& p, bool right, bool bar) {
    QPainterPath path;
    // Tip and base swap sides with the direction, so both triangles span the same 9 units.
    const double tip = right ? 15 : 5;
    const double base = right ? 6 : 14;
    path.moveTo(base, 4);
    path.lineTo(tip, 10);
    path.lineTo(base, 16);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(path);
    if (bar)
        p.fillRect(QRectF(right ? 15.5 : 2.5, 4, 2, 12), kInk);
}

} // namespace

QIcon PreviewToolIcon(int index) {
    return DrawnIcon(kSize, [index](QPainter& p) {
        // Index 1 is the magnifier with plus and 2 without it. Indexes 5 and 8 are arrows with a
        // bar, 6 and 7 without. Index 3 draws the printer and 9 the disk. Any other index, 4 among
        // them, draws nothing.
        switch (index) {
        case 1:
        case 2:
            Magnifier(p, index == 1);
            break;
        case 3:
            Printer(p);
            break;
        case 5:
        case 6:
            Arrow(p, false, index == 5);
            break;
        case 7:
        case 8:
            Arrow(p, true, index == 8);
            break;
        case 9:
            Disk(p);
            break;
        default:
            break;
        }
    });
}
