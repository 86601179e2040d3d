/*
 * Answers a screen reader's questions about one place in the calendar's table of days: names and
 * header rules come from the parent table interface, while place, selection and focus come from
 * the view. A header reads no name and is always reported invisible.
 */
#include "CalendarDayAccessible.h"

#include "CalendarDaysAccessible.h"
#include "ItemScreenRect.h"

#include <QItemSelectionModel>
#include <QTableView>

CalendarDayAccessible::CalendarDayAccessible(QTableView* days, korv::TablePlace place)
    : korv::TableCellAccessible(days, place) {}

CalendarDaysAccessible* CalendarDayAccessible::Days() const {
    // A null result, when the parent is not a table of days, leaves text() empty and role()
    // decided by row and column alone.
    return dynamic_cast<CalendarDaysAccessible*>(parent());
}

QString CalendarDayAccessible::text(QAccessible::Text kind) const {
    const CalendarDaysAccessible* days = Days();
    if (kind != QAccessible::Name || !days || IsHeader())
        return QString();
    return days->CellName(rowIndex(), columnIndex());
}

QRect CalendarDayAccessible::rect() const {
    if (!View() || IsHeader())
        return QRect();
    return korv::ItemScreenRect(*View(), Item());
}

// Column -1 is a row header. Row -1, or a place the calendar shows as its weekday row or week
// column, is a column header. Any other place is a cell.
QAccessible::Role CalendarDayAccessible::role() const {
    if (columnIndex() < 0)
        return QAccessible::RowHeader;
    const CalendarDaysAccessible* days = Days();
    return rowIndex() < 0 || (days && days->IsHeader(rowIndex(), columnIndex()))
               ? QAccessible::ColumnHeader
               : QAccessible::Cell;
}

QAccessible::State CalendarDayAccessible::state() const {
    QAccessible::State state;
    if (!View())
        return state;
    if (IsHeader()) {
        state.invisible = true;
        return state;
    }
    const QModelIndex index = Item();
    // A day outside the visible area has an empty visual rect, so it reads invisible, as does any
    // day while the view is hidden.
    state.invisible = !View()->isVisible() || View()->visualRect(index).isEmpty();
    // Shown header cells stop here, so only days are selectable and focusable.
    if (role() != QAccessible::Cell)
        return state;
    state.selectable = state.focusable = true;
    state.selected = isSelected();
    state.focused = View()->hasFocus() && View()->currentIndex() == index;
    return state;
}

bool CalendarDayAccessible::isSelected() const {
    return View() && !IsHeader() && View()->selectionModel() &&
           View()->selectionModel()->isSelected(Item());
}
