#include "OutsideCellAccessible.h"

#include <QAbstractItemView>

namespace korv {

OutsideCellAccessible::OutsideCellAccessible(QAbstractItemView* grid) : m_grid(grid) {}

QAccessibleInterface* OutsideCellAccessible::parent() const {
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
}

QAccessible::State OutsideCellAccessible::state() const {
    QAccessible::State state;
    state.invisible = true;
    return state;
}

void* OutsideCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

} // namespace korv
