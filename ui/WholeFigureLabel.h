#pragma once

#include <QLabel>

// A label that shows its figure whole: where the text is wider than the label, it is drawn in a
// smaller font that fits rather than cut at an edge, which would show a person another figure
// ("2345678901234.56" for 12345678901234.56). Its text, and so what a screen reader reads, is
// the figure as it was set.
class WholeFigureLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The font the text is drawn in: the label's own where it fits.
    QFont ShownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
