#pragma once

#include <QRect>

class QAbstractItemView;
class QModelIndex;

namespace korv {

// Where an item of a view stands on the screen, as a screen reader places it; empty for an item
// the view does not lay out.
QRect ItemScreenRect(const QAbstractItemView& view, const QModelIndex& item);

} // namespace korv
