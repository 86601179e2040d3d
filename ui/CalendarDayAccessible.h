#pragma once

#include "TableCellAccessible.h"

class CalendarDaysAccessible;
class QTableView;

// One cell of the calendar's table of days: a day named with its month and year, or a header;
// or, at row or column -1, a place of the header row or column the view keeps hidden.
class CalendarDayAccessible : public korv::TableCellAccessible {
public:
    CalendarDayAccessible(QTableView* days, korv::TablePlace place);

    bool isValid() const override { return View() != nullptr; }
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    bool isSelected() const override;

private:
    CalendarDaysAccessible* Days() const;
};
