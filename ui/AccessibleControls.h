#pragma once

// Screen readers read a drop-down list by its own accessible name and a label that shows a
// figure by its caption, the figure being its value and its text.
namespace korv {

// Puts the interfaces ahead of the toolkit's own; the widget layer does it by itself once the
// application is made.
void InstallAccessibleControls();

} // namespace korv
