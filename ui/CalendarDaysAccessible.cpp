/*
 * Presents a calendar's table of days as an accessible table whose cells are CalendarDayAccessible
 * objects, each made through MakeCell. Each cell asks this table back whether its place is a
 * header and what name to read. The header layout follows the calendar's header formats as they
 * stand at each call.
 */
#include "CalendarDaysAccessible.h"

#include "CalendarDayAccessible.h"
#include "CalendarReading.h"

#include <QCalendarWidget>
#include <QTableView>

CalendarDaysAccessible::CalendarDaysAccessible(QTableView* days, QCalendarWidget* calendar)
    : korv::TableAccessible(days, QAccessible::Table), m_calendar(calendar) {}

// The factory tries this before any other test.
bool CalendarDaysAccessible::IsCalendarDays(QObject* object) {
    return qobject_cast<QTableView*>(object) && qobject_cast<QCalendarWidget*>(object->parent());
}

QTableView* CalendarDaysAccessible::Days() const {
    return static_cast<QTableView*>(widget());
}

korv::TableCellAccessible* CalendarDaysAccessible::MakeCell(korv::TablePlace place) const {
    return new CalendarDayAccessible(Days(), place);
}

QString CalendarDaysAccessible::columnDescription(int column) const {
    // Only a column that starts with a weekday name is described, by that name.
    return IsHeader(0, column) ? CellName(0, column) : QString();
}

void CalendarDaysAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    // Dropping the cells made so far gives every day a new interface after the month turns.
    ForgetChildren();
}

// The weekday names lead the rows and the week numbers the columns, where the calendar shows
// them.
bool CalendarDaysAccessible::IsHeader(int row, int column) const {
    const bool weekdays =
        m_calendar->horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader;
    const bool weeks = m_calendar->verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers;
    // With weekday names and ISO week numbers shown, (0,3) and (4,0) are headers and (2,3) is a
    // day.
    return (weekdays && row == 0) || (weeks && column == 0);
}

QString CalendarDaysAccessible::CellName(int row, int column) const {
    const QString shown = Days()->model()->index(row, column).data().toString();
    if (IsHeader(row, column))
        return shown;
    const QDate day = korv::DayAtCell(*m_calendar, Days()->model()->index(row, column));
    // A cell whose data is no number, or whose number is no day of its month, reads as shown.
    return day.isValid() ? korv::DayText(*m_calendar, day) : shown;
}
