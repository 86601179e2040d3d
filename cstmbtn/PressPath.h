#pragma once

#include "PelBtnExport.h"

#include <QObject>
#include <functional>

class QWidget;

// The one way a screen reader's action (a press, a tick, a choice) reaches a control of the
// program, the button control's own reader's included. It lives in the button library, the
// lowest of the program's widget libraries, so that this library's reader and every reader of
// the widget layer reach the same path.
namespace korv {

// Whether a window open over the control's window holds the control back. The program's blocks
// answer it, from the layer above this one, once they are installed; before that nothing is.
using HeldBackTest = bool (*)(const QObject& control);
PELBTN_EXPORT void SetHeldBackTest(HeldBackTest test);
PELBTN_EXPORT bool HeldBack(const QObject& control);

// A control held back by a window over its own, or whose signals are held back, takes no action
// of a screen reader that would change it (tick it, choose its entry, open its menu): refused as
// it comes rather than taken unheard or under the window.
inline bool TakesCommands(const QObject& control) {
    return !control.signalsBlocked() && !HeldBack(control);
}

// The window a control is part of: a menu or another popup counts as part of the window it
// drops from; an item of a menu, as part of the menu's window.
PELBTN_EXPORT QWidget* WindowOf(const QObject& control);

// Whether a screen reader may act on the control now, as a person could: its window open and
// shown, the control shown (an item of a menu: enabled, its menu may be closed) and enabled, and
// taking commands. A closed or hidden window's controls offer no action at all.
PELBTN_EXPORT bool OffersActions(const QObject& control);

// Carries out a screen reader's action on the control at once, where it may act now.
PELBTN_EXPORT void PressNow(QObject& control, const std::function<void()>& press);

// Carries out a screen reader's press of the control once its call is answered, as the
// toolkit's button reader does: a press that opens a window would keep the reader waiting until
// that window closed. Refused as it comes where the control may not act; and as it waits its
// turn behind what the program has to do, dropped then if the control may no longer act (a
// window opened over it, its window closed, as by a first press of the same OK) or is gone.
PELBTN_EXPORT void PressLater(QObject& control, std::function<void()> press);

} // namespace korv
