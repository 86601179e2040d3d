#pragma once

#include <QObject>

// Screen readers read a drop-down list by its own accessible name, with the entries of its
// open list under it, the open list by the box's name, a label that shows a figure by its caption,
// the figure being its value and its text, an alert label and the note of a box's refusal as
// alerts, and the surface of a scrolled box by the box's name; a box or option they tick is
// ticked as a click ticks it.
// A calendar's days are read with their month and year.

namespace korv {

// A control whose signals are held back (its window is blocked by another over it) hears
// nothing: a screen reader's action that would change it (tick it, choose its entry) is refused
// rather than taken unheard.
inline bool TakesCommands(const QObject& control) {
    return !control.signalsBlocked();
}

// Puts the interfaces ahead of the toolkit's own. The application object installs the toolkit's
// factory while it is made and the factory installed last is asked first, so every main() calls
// this once, right after making its QApplication.
void InstallAccessibleControls();

} // namespace korv
