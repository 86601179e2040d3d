/*
 * Decides whether a screen reader may act on a control, and runs its press either now or from the
 * event queue. WindowOf finds the control's window. OffersActions combines that window, the
 * control's own state and TakesCommands, and both press functions check it.
 */
#include "PressPath.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

namespace korv {

namespace {
// This stays null until SetHeldBackTest is called, so until then HeldBack answers false.
HeldBackTest heldBackTest = nullptr;
} // namespace

void SetHeldBackTest(HeldBackTest test) {
    heldBackTest = test;
}

bool HeldBack(const QObject& control) {
    return heldBackTest && heldBackTest(control);
}

QWidget* WindowOf(const QObject& control) {
    for (const QObject* up = &control; up; up = up->parent())
        if (up->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(const_cast<QObject*>(up));
            // Popups are skipped, so a control in a menu counts as part of the window the menu
            // drops from.
            if (widget->isWindow() && widget->windowType() != Qt::Popup)
                return widget;
        }
    // An item made with no owner is part of the window of a menu it was put in.
    if (const auto* item = qobject_cast<const QAction*>(&control))
        for (const QObject* shownIn : item->associatedObjects())
            if (shownIn->isWidgetType())
                return WindowOf(*shownIn);
    return nullptr;
}

bool OffersActions(const QObject& control) {
    const QWidget* window = WindowOf(control);
    if (!window || !window->isVisible() || !TakesCommands(control))
        return false;
    if (const auto* widget = qobject_cast<const QWidget*>(&control))
        return widget->isVisible() && widget->isEnabled();
    if (const auto* item = qobject_cast<const QAction*>(&control))
        return item->isEnabled() && item->isVisible();
    // An object that is neither a widget nor an action only needs a shown window and to take
    // commands.
    return true;
}

void PressNow(QObject& control, const std::function<void()>& press) {
    if (OffersActions(control))
        press();
}

void PressLater(QObject& control, std::function<void()> press) {
    if (!OffersActions(control))
        return;
    QMetaObject::invokeMethod(
        &control,
        [&control, press = std::move(press)] {
            // The check runs again when the queued call runs, because the window may have closed
            // in the meantime. Posting to control also means the call is discarded if control is
            // destroyed first.
            if (OffersActions(control))
                press();
        },
        Qt::QueuedConnection);
}

} // namespace korv
