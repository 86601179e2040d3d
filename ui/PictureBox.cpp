#include "PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Picture());
}

// A box that changed its size keeps what it showed, on white where it grew.
QImage& PictureBox::Picture() {
    if (m_picture.size() != size()) {
        QImage picture(size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawImage(0, 0, m_picture);
        painter.end();
        m_picture = picture;
    }
    return m_picture;
}
