#pragma once

#include "TableAccessible.h"

class QCalendarWidget;
class QTableView;

// The calendar's table of days, read as the toolkit reads a table, except that each day is
// named with its month and year ("29 December 2026"), the grey days of the months beside
// included: the toolkit names it by its number alone, leaving no way to hear which month it is.
// The weekday row, and a week-number column where shown, are read as headers. Its children are
// numbered as every table's (TableAccessible); a turn of the month gives every day a new reader,
// so a screen reader hears the day the focus stays on anew.
class CalendarDaysAccessible : public korv::TableAccessible {
public:
    CalendarDaysAccessible(QTableView* days, QCalendarWidget* calendar);

    // The table whose days a calendar shows, or none for any other object.
    static bool IsCalendarDays(QObject* object);

    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return QString(); }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // Read by the cells.
    QTableView* Days() const;
    bool IsHeader(int row, int column) const;
    QString CellName(int row, int column) const;

protected:
    korv::TableCellAccessible* MakeCell(korv::TablePlace place) const override;

private:
    QCalendarWidget* m_calendar;
};
