#pragma once

#include <QIcon>

// The faces of the preview's toolbar buttons, drawn here, by the button's index: 1 zoom in,
// 2 zoom out, 3 print, 5 first, 6 previous, 7 next, 8 last page, 9 save.
QIcon PreviewToolIcon(int index);
