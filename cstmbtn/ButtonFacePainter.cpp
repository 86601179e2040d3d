/*
 * Paints a rounded button face. The face kind picks a set of colours; Paint then fills a vertical
 * gradient inside a one-pixel border, draws two bevel lines just inside the top and bottom edges,
 * and adds an inner ring only when that set's ring colour is visible. All drawing happens between
 * save and restore, so the caller's pen, brush and render hints come back unchanged.
 */
#include "ButtonFacePainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

namespace PelButtons {

namespace {

constexpr qreal kCornerRadius = 3.0;

struct FaceStyle {
    QColor top;        // fill at the top edge
    QColor middleHigh; // fill just above the middle
    QColor middleLow;  // fill just below the middle
    QColor bottom;     // fill at the bottom edge
    QColor border;
    QColor innerTop;    // bevel line under the top border: light when raised, dark when sunk
    QColor innerBottom; // bevel line over the bottom border
    QColor focusRing;   // second ring inside the border, transparent when none
};

// Empty, and any value without its own case, falls through to the last set, which is the plain
// raised face. Only Focus has an opaque ring colour (a QColor built from an RGB value has full
// alpha), so it is the only face that gets a ring.
FaceStyle StyleOf(BtnFace face) {
    switch (face) {
    case BtnFace::Focus:
        return {QColor(0xFFFFFF), QColor(0xF1F3F5),         QColor(0xE3E7EB), QColor(0xD3D9DF),
                QColor(0x2F6FB0), QColor(255, 255, 255, 0), QColor(0xC3CAD1), QColor(0x8DB9E6)};
    case BtnFace::Hover:
        return {QColor(0xFFFFFF), QColor(0xEAF3FC),           QColor(0xD6E8F9), QColor(0xC1DAF2),
                QColor(0x3F7FC0), QColor(255, 255, 255, 220), QColor(0xA9C8E8), Qt::transparent};
    case BtnFace::Down:
        return {QColor(0xB7C2CD), QColor(0xC9D2DA), QColor(0xD3DAE1), QColor(0xE0E5EA),
                QColor(0x56687A), QColor(0x8F9DAB), QColor(0xE6EAEE), Qt::transparent};
    case BtnFace::Disabled:
        return {QColor(0xF5F5F5), QColor(0xF0F0F0), QColor(0xECECEC), QColor(0xE6E6E6),
                QColor(0xBDBDBD), Qt::transparent,  Qt::transparent,  Qt::transparent};
    case BtnFace::Empty:
        break;
    }
    return {QColor(0xFFFFFF), QColor(0xF1F3F5),           QColor(0xE3E7EB), QColor(0xD3D9DF),
            QColor(0x8A97A4), QColor(255, 255, 255, 220), QColor(0xC3CAD1), Qt::transparent};
}

// Stops at 0.48 and 0.52 sit close together, so the fill changes almost in a step at the middle
// instead of blending evenly from top to bottom. The border is stroked with the same rounded
// outline as the fill.
void FillFace(QPainter& painter, const QRectF& outline, const FaceStyle& style) {
    QLinearGradient gradient(outline.topLeft(), outline.bottomLeft());
    gradient.setColorAt(0.0, style.top);
    gradient.setColorAt(0.48, style.middleHigh);
    gradient.setColorAt(0.52, style.middleLow);
    gradient.setColorAt(1.0, style.bottom);
    painter.setPen(QPen(style.border, 1.0));
    painter.setBrush(gradient);
    painter.drawRoundedRect(outline, kCornerRadius, kCornerRadius);
}

// The lines start and stop one corner radius in from each side so they stay off the rounded
// corners. For area (0,0,100,24) the outline runs from 0.5 to 99.5 across and 0.5 to 23.5 down, so
// the lines run from x 3.5 to 96.5 at y 1.5 and y 22.5. A transparent colour, as in Disabled,
// draws nothing visible.
void DrawBevel(QPainter& painter, const QRectF& outline, const FaceStyle& style) {
    const qreal left = outline.left() + kCornerRadius;
    const qreal right = outline.right() - kCornerRadius;
    painter.setPen(QPen(style.innerTop, 1.0));
    painter.drawLine(QPointF(left, outline.top() + 1.0), QPointF(right, outline.top() + 1.0));
    painter.setPen(QPen(style.innerBottom, 1.0));
    painter.drawLine(QPointF(left, outline.bottom() - 1.0), QPointF(right, outline.bottom() - 1.0));
}

// The ring is inset one pixel from the border with a radius one smaller, so its corners follow the
// border's. NoBrush keeps the gradient already painted.
void DrawFocusRing(QPainter& painter, const QRectF& outline, const FaceStyle& style) {
    painter.setPen(QPen(style.focusRing, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline.adjusted(1.0, 1.0, -1.0, -1.0), kCornerRadius - 1.0,
                            kCornerRadius - 1.0);
}

} // namespace

void ButtonFacePainter::Paint(QPainter& painter, const QRect& area, BtnFace face) {
    const FaceStyle style = StyleOf(face);
    // Half-pixel inset keeps one-pixel lines sharp.
    const QRectF outline = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    FillFace(painter, outline, style);
    DrawBevel(painter, outline, style);
    // An alpha of zero marks "no ring", so the ring call is skipped instead of stroking an
    // invisible line.
    if (style.focusRing.alpha() > 0)
        DrawFocusRing(painter, outline, style);
    painter.restore();
}

} // namespace PelButtons
