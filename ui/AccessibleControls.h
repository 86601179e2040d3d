#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

// Screen readers read a drop-down list by its own accessible name, with the entries of its
// open list under it, the open list by the box's name, a label that shows a figure by its caption,
// the figure being its value and its text, an alert label and the note of a box's refusal as
// alerts, and the surface of a scrolled box by the box's name; a box or option they tick is
// ticked as a click ticks it.
// A calendar's days are read with their month and year.

namespace korv {

// Whether a window open over the control's window holds the control back. The program's blocks
// answer it, from the layer above this one, once they are installed; before that nothing is.
using HeldBackTest = bool (*)(const QObject& control);
void SetHeldBackTest(HeldBackTest test);
bool HeldBack(const QObject& control);

// A control held back by a window over its own, or whose signals are held back, takes no action
// of a screen reader that would change it (tick it, choose its entry, open its menu): refused as
// it comes rather than taken unheard or under the window.
inline bool TakesCommands(const QObject& control) {
    return !control.signalsBlocked() && !HeldBack(control);
}

// Carries out a screen reader's press of the control once its call is answered, as the
// toolkit's button reader does: a press that opens a window would keep the reader waiting until
// that window closed. The press still waits its turn behind what the program has to do, so it is
// refused then if a window was opened over the control meanwhile, and dropped if the control is
// gone.
void PressLater(QObject& control, std::function<void()> press);

// A box takes an edit of a screen reader (its text set, inserted, replaced or deleted) only as a
// person could type it: shown, enabled, not read-only, and not under a window open over its own.
inline bool TakesEdits(const QWidget& box, bool readOnly) {
    return box.isVisible() && box.isEnabled() && !readOnly && !HeldBack(box);
}

// A caption without its access key's mark: "&&" shows one "&"; any other "&" shows nothing.
QString WithoutAccessKeyMark(const QString& caption);

// Puts the interfaces ahead of the toolkit's own. The application object installs the toolkit's
// factory while it is made and the factory installed last is asked first, so every main() calls
// this once, right after making its QApplication.
void InstallAccessibleControls();

} // namespace korv
