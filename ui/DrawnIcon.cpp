/*
 * Paints the caller's drawing on a transparent square pixmap, antialiased, and returns it as an
 * icon.
 */
#include "DrawnIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon DrawnIcon(int size, const std::function<void(QPainter&)>& draw) {
    QPixmap face(size, size);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(face);
}
