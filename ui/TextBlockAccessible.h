#pragma once

class QAccessibleInterface;
class QObject;

namespace korv {

// A block of several lines (a plain or rich text box, a help page's browser), read as the toolkit
// reads it: its text, its cursor, its selection and where each character stands. A screen
// reader's edit (setting, inserting, replacing or deleting text) goes in only as a person could
// type it, as in a one-line box; the toolkit's reading takes it into a read-only block too, and
// under any window. Null when the object is no such block.
QAccessibleInterface* TextBlockAccessibleFor(QObject* object);

} // namespace korv
