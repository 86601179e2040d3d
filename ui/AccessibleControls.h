#pragma once

#include "PressPath.h"

#include <QObject>
#include <QString>
#include <QWidget>

// Screen readers read a drop-down list by its own accessible name, with the entries of its
// open list under it, the open list by the box's name, a label that shows a figure by its caption,
// the figure being its value and its text, an alert label and the note of a box's refusal as
// alerts, and the surface of a scrolled box by the box's name; a box or option they tick is
// ticked as a click ticks it.
// A calendar's days are read with their month and year.

namespace korv {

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
