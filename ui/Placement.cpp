/*
 * Works out where a top-level window goes. Each Placement offsets the centred position by fixed
 * twips. PlaceWindow turns that into pixels on the window's screen and keeps the frame inside the
 * available area.
 */
#include "Placement.h"

#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace korv {

QPoint PlacementOrigin(Placement placement, QSize screenTwips, QSize windowTwips) {
    // Free room is negative when the window is bigger than the screen. Example: a 19200x10800
    // screen and a 6000x4000 window give RecordDialog (7100, 2400) and Centred (6600, 3400).
    const int freeWidth = screenTwips.width() - windowTwips.width();
    const int freeHeight = screenTwips.height() - windowTwips.height();
    switch (placement) {
    case Placement::RecordDialog:
        return {(freeWidth + 1000) / 2, (freeHeight - 2000) / 2};
    case Placement::RecordDialogLevel:
        return {(freeWidth + 1000) / 2, freeHeight / 2};
    case Placement::SmallPrompt:
        return {freeWidth / 2, freeHeight / 2 - 2000};
    case Placement::AutoOrder:
        return {freeWidth / 2, (freeHeight - 2000) / 2};
    case Placement::ReportDialog:
        return {(freeWidth + 500) / 2, (freeHeight - 1000) / 2};
    case Placement::AboutBox:
        return {freeWidth / 2, (freeHeight - 3000) / 2};
    case Placement::Centred:
        break;
    }
    return {freeWidth / 2, freeHeight / 2};
}

void PlaceWindow(QWidget& window, Placement placement) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame counts: a window's place and size include its border and title bar.
    const QSize frame = window.frameGeometry().size().expandedTo(window.size());
    const QPoint origin =
        PlacementOrigin(placement, QSize(PixelsToTwips(area.width()), PixelsToTwips(area.height())),
                        QSize(PixelsToTwips(frame.width()), PixelsToTwips(frame.height())));
    // QRect's right edge is inclusive, hence the +1. The max keeps the upper bound at or above the
    // lower, as std::clamp requires, which pins a window wider than the area to its left edge.
    const int left = std::clamp(area.left() + TwipsToPixels(origin.x()), area.left(),
                                std::max(area.left(), area.right() + 1 - frame.width()));
    const int top = std::clamp(area.top() + TwipsToPixels(origin.y()), area.top(),
                               std::max(area.top(), area.bottom() + 1 - frame.height()));
    window.move(left, top);
}

} // namespace korv
