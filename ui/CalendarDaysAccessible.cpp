#include "CalendarDaysAccessible.h"

#include "CalendarDayAccessible.h"
#include "CalendarReading.h"

#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QTableView>

CalendarDaysAccessible::CalendarDaysAccessible(QTableView* days, QCalendarWidget* calendar)
    : QAccessibleWidget(days, QAccessible::Table), m_calendar(calendar) {}

CalendarDaysAccessible::~CalendarDaysAccessible() {
    ForgetCells();
}

bool CalendarDaysAccessible::IsCalendarDays(QObject* object) {
    return qobject_cast<QTableView*>(object) && qobject_cast<QCalendarWidget*>(object->parent());
}

QTableView* CalendarDaysAccessible::Days() const {
    return static_cast<QTableView*>(widget());
}

int CalendarDaysAccessible::rowCount() const {
    return Days()->model()->rowCount();
}

int CalendarDaysAccessible::columnCount() const {
    return Days()->model()->columnCount();
}

// Children are numbered as the toolkit numbers the cells of its tables when it reports the
// focus and the selection: row by row, counting the header row above and the header column
// beside that the view keeps hidden (the calendar shows its weekdays and week numbers as cells
// of its own). The hidden headers' places hold hidden, nameless cells.
int CalendarDaysAccessible::childCount() const {
    return (rowCount() + 1) * (columnCount() + 1);
}

QAccessibleInterface* CalendarDaysAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return CellOrHiddenHeader(index / (columnCount() + 1) - 1, index % (columnCount() + 1) - 1);
}

int CalendarDaysAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = child ? dynamic_cast<const CalendarDayAccessible*>(child) : nullptr;
    if (!cell || cell->parent() != this)
        return -1;
    return ChildIndex(cell->rowIndex(), cell->columnIndex());
}

int CalendarDaysAccessible::ChildIndex(int row, int column) const {
    return (row + 1) * (columnCount() + 1) + column + 1;
}

QAccessibleInterface* CalendarDaysAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return CellOrHiddenHeader(row, column);
}

// Row or column -1 is the view's hidden header.
QAccessibleInterface* CalendarDaysAccessible::CellOrHiddenHeader(int row, int column) const {
    const int key = ChildIndex(row, column);
    if (const auto known = m_cells.constFind(key); known != m_cells.cend())
        return QAccessible::accessibleInterface(*known);
    auto* cell = new CalendarDayAccessible(Days(), row, column);
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface* CalendarDaysAccessible::childAt(int x, int y) const {
    const QPoint at = Days()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = Days()->indexAt(at);
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* CalendarDaysAccessible::focusChild() const {
    const QModelIndex current = Days()->currentIndex();
    if (!Days()->hasFocus() || !current.isValid())
        return nullptr;
    return cellAt(current.row(), current.column());
}

void* CalendarDaysAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int CalendarDaysAccessible::selectedCellCount() const {
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> CalendarDaysAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    if (QItemSelectionModel* selection = Days()->selectionModel())
        for (const QModelIndex& index : selection->selectedIndexes())
            cells << cellAt(index.row(), index.column());
    return cells;
}

QString CalendarDaysAccessible::columnDescription(int column) const {
    return IsHeader(0, column) ? CellName(0, column) : QString();
}

void CalendarDaysAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    ForgetCells();
}

void CalendarDaysAccessible::ForgetCells() {
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}

// The weekday names lead the rows and the week numbers the columns, where the calendar shows
// them.
bool CalendarDaysAccessible::IsHeader(int row, int column) const {
    const bool weekdays =
        m_calendar->horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader;
    const bool weeks = m_calendar->verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers;
    return (weekdays && row == 0) || (weeks && column == 0);
}

QString CalendarDaysAccessible::CellName(int row, int column) const {
    const QString shown = Days()->model()->index(row, column).data().toString();
    if (IsHeader(row, column))
        return shown;
    const QDate day = korv::DayAtCell(*m_calendar, Days()->model()->index(row, column));
    return day.isValid() ? korv::DayText(*m_calendar, day) : shown;
}
