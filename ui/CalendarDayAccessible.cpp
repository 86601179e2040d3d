#include "CalendarDayAccessible.h"

#include "CalendarDaysAccessible.h"
#include "ItemScreenRect.h"

#include <QItemSelectionModel>
#include <QTableView>

CalendarDayAccessible::CalendarDayAccessible(QTableView* days, int row, int column)
    : m_days(days), m_row(row), m_column(column) {}

QAccessibleInterface* CalendarDayAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_days.data());
}

CalendarDaysAccessible* CalendarDayAccessible::Table() const {
    return dynamic_cast<CalendarDaysAccessible*>(parent());
}

QString CalendarDayAccessible::text(QAccessible::Text kind) const {
    const CalendarDaysAccessible* table = Table();
    if (kind != QAccessible::Name || !table || IsHiddenHeader())
        return QString();
    return table->CellName(m_row, m_column);
}

QRect CalendarDayAccessible::rect() const {
    if (!m_days || IsHiddenHeader())
        return QRect();
    return korv::ItemScreenRect(*m_days, m_days->model()->index(m_row, m_column));
}

QAccessible::Role CalendarDayAccessible::role() const {
    if (m_column < 0)
        return QAccessible::RowHeader;
    const CalendarDaysAccessible* table = Table();
    return m_row < 0 || (table && table->IsHeader(m_row, m_column)) ? QAccessible::ColumnHeader
                                                                    : QAccessible::Cell;
}

QAccessible::State CalendarDayAccessible::state() const {
    QAccessible::State state;
    if (!m_days)
        return state;
    if (IsHiddenHeader()) {
        state.invisible = true;
        return state;
    }
    const QModelIndex index = m_days->model()->index(m_row, m_column);
    state.invisible = !m_days->isVisible() || m_days->visualRect(index).isEmpty();
    if (role() != QAccessible::Cell)
        return state;
    state.selectable = state.focusable = true;
    state.selected = isSelected();
    state.focused = m_days->hasFocus() && m_days->currentIndex() == index;
    return state;
}

void* CalendarDayAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool CalendarDayAccessible::isSelected() const {
    return m_days && m_days->selectionModel() &&
           m_days->selectionModel()->isSelected(m_days->model()->index(m_row, m_column));
}
