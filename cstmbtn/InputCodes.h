#pragma once

#include <QList>
#include <Qt>

class QKeyEvent;

namespace PelButtons {

// The codes hosts receive with the key and mouse events: virtual key codes, the Shift/Ctrl/Alt
// mask 1/2/4 and the button mask 1 left, 2 right, 4 middle.
short KeyCodeOf(int qtKey);
short ShiftStateOf(Qt::KeyboardModifiers modifiers);
short ButtonStateOf(Qt::MouseButtons buttons);

// The character codes one key press types, each raised as its own KeyPress.
QList<short> KeyAsciiOf(const QKeyEvent& event);

} // namespace PelButtons
