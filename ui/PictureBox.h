#pragma once

#include <QImage>
#include <QWidget>

// A box that keeps what is drawn into it: drawing goes to its picture, which it shows until it
// is drawn over again. The picture takes the box's size and starts white.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The picture, at the box's size.
    QImage& Picture();
    // Shows what was drawn.
    void Refresh() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};
