/*
 * Answers a cell's parent, table and item from the view it was made for, held by a QPointer so
 * that a cell outliving its view reports neither a parent nor an item.
 */
#include "TableCellAccessible.h"

#include "TableAccessible.h"

#include <QAbstractItemView>

namespace korv {

TableCellAccessible::TableCellAccessible(QAbstractItemView* view, TablePlace place)
    : m_view(view), m_place(place) {}

QAccessibleInterface* TableCellAccessible::parent() const {
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

TableAccessible* TableCellAccessible::Table() const {
    return dynamic_cast<TableAccessible*>(parent());
}

QModelIndex TableCellAccessible::Item() const {
    return m_view ? TableNumbering::ItemAt(*m_view, m_place) : QModelIndex();
}

void* TableCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Only the table cell interface is offered here; any other type gives null.
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

} // namespace korv
