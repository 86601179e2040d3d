/*
 * Draws the picture button faces with QPainter strokes on a 32-unit square and builds tool buttons
 * carrying a face, a name and a tip. Draw picks the strokes by ToolIcon, with DrawPage and
 * DrawArrow as shared pieces. Within a face, pen and brush set by one step carry into the next.
 */
#include "PictureButtons.h"

#include "DrawnIcon.h"
#include "FormToolkit.h"

#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// Every coordinate in the drawing code assumes this square.
constexpr int kSize = 32;

void DrawPage(QPainter& painter) {
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(7, 3, 18, 26));
    painter.setPen(QPen(QColor(0x60, 0x60, 0x90), 2));
    // Rules are drawn at y 9, 14 and 19; 24 passes the limit, so there are three lines.
    for (int y = 9; y <= 23; y += 5)
        painter.drawLine(QPointF(11, y), QPointF(21, y));
}

void DrawArrow(QPainter& painter, QPointF from, QPointF to, const QColor& colour) {
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
    // Unit vector along the shaft; from and to must differ. For GoTo, (4,16) to (22,16) gives
    // direction (1,0) and normal (0,1), so the head strokes end at (15,22) and (15,10).
    const QPointF direction = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF normal(-direction.y(), direction.x());
    painter.drawLine(to, to - direction * 7 + normal * 6);
    painter.drawLine(to, to - direction * 7 - normal * 6);
}

void Draw(QPainter& painter, ToolIcon kind) {
    const QColor ink(0x20, 0x30, 0x60);
    switch (kind) {
    case ToolIcon::Edit:
        painter.setPen(QPen(QColor(0xC0, 0x80, 0x20), 5, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(8, 24), QPointF(24, 8));
        painter.setPen(QPen(ink, 2));
        painter.drawLine(QPointF(5, 27), QPointF(9, 23));
        break;
    case ToolIcon::Add:
        painter.setPen(QPen(QColor(0x10, 0x80, 0x20), 5, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(16, 5), QPointF(16, 27));
        painter.drawLine(QPointF(5, 16), QPointF(27, 16));
        break;
    case ToolIcon::Find:
        painter.setPen(QPen(ink, 3));
        painter.drawEllipse(QPointF(13, 13), 8, 8);
        painter.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(19, 19), QPointF(27, 27));
        break;
    case ToolIcon::GoTo:
        DrawArrow(painter, QPointF(4, 16), QPointF(22, 16), ink);
        // This end bar keeps the pen DrawArrow left behind: ink, width 3, round caps.
        painter.drawLine(QPointF(27, 6), QPointF(27, 26));
        break;
    case ToolIcon::Delete:
        painter.setPen(QPen(QColor(0xC0, 0x10, 0x10), 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(7, 7), QPointF(25, 25));
        painter.drawLine(QPointF(25, 7), QPointF(7, 25));
        break;
    case ToolIcon::AdjustStock:
        painter.setPen(QPen(QColor(0x6B, 0x45, 0x12), 2));
        painter.setBrush(QColor(0xE8, 0xA8, 0x3A));
        painter.drawRect(QRectF(3, 15, 12, 12));
        painter.drawRect(QRectF(17, 15, 12, 12));
        painter.drawRect(QRectF(10, 3, 12, 12));
        break;
    case ToolIcon::Export:
        DrawPage(painter);
        // The arrow runs from inside the page out to 29, past the page's right edge at 25.
        DrawArrow(painter, QPointF(14, 20), QPointF(29, 20), QColor(0x10, 0x80, 0x20));
        break;
    case ToolIcon::Report:
        DrawPage(painter);
        break;
    case ToolIcon::Help: {
        // No pen, so the disc has no outline; the pen turns white only for the question mark,
        // centred in the whole square.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x20, 0x50, 0xA0));
        painter.drawEllipse(QPointF(16, 16), 14, 14);
        QFont font = painter.font();
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case ToolIcon::Return: {
        painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        QPainterPath path(QPointF(26, 26));
        path.cubicTo(QPointF(26, 8), QPointF(16, 8), QPointF(8, 12));
        // The path is an open curve; any brush left on the painter would fill the area between the
        // curve and its chord.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.drawLine(QPointF(8, 12), QPointF(14, 5));
        painter.drawLine(QPointF(8, 12), QPointF(15, 17));
        break;
    }
    }
}

QIcon DrawToolIcon(ToolIcon kind) {
    return DrawnIcon(kSize, [kind](QPainter& painter) { Draw(painter, kind); });
}

} // namespace

QToolButton* PictureButton(QWidget* parent, const QString& name, ToolIcon icon,
                           const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(DrawToolIcon(icon));
    button->setToolTip(tip);
    // The tip doubles as the accessible name, since the button shows only a picture.
    button->setAccessibleName(tip);
    return button;
}

QToolButton* PictureButton(QWidget* parent, const QString& name, ToolIcon icon, const QString& tip,
                           int left, int top, QSize twips) {
    QToolButton* button = PictureButton(parent, name, icon, tip);
    // The twips place and size go to form::Place; the plain builder leaves placing to a layout.
    korv::form::Place(button, left, top, twips.width(), twips.height());
    return button;
}
