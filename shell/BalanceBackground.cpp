/*
 * Colours a balance label at paint time: light yellow for a caption of 0 or more, light red below
 * 0.
 */
#include "BalanceBackground.h"

#include "NumericText.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

void BalanceBackground::Keep(QLabel* label) {
    // The filter's parent is the label, so it is deleted along with the label.
    label->installEventFilter(new BalanceBackground(label));
}

QColor BalanceBackground::ColourOf(const QString& caption) {
    return korv::NumericValue(caption) >= 0 ? QColor(0xFF, 0xFF, 0xC0) : QColor(0xFF, 0xC0, 0xC0);
}

// Paints the background under the label's own frame and text.
bool BalanceBackground::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint)
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            QPainter painter(label);
            painter.fillRect(label->rect(), ColourOf(label->text()));
        }
    // Returning false lets the label paint its own frame and text over the fill.
    return false;
}
