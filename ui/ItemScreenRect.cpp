/*
 * Maps an item's viewport rectangle to screen coordinates, keeping its size.
 */
#include "ItemScreenRect.h"

#include <QAbstractItemView>

namespace korv {

QRect ItemScreenRect(const QAbstractItemView& view, const QModelIndex& item) {
    const QRect shown = view.visualRect(item);
    return QRect(view.viewport()->mapToGlobal(shown.topLeft()), shown.size());
}

} // namespace korv
