#include "CalendarReading.h"

#include <QCalendarWidget>
#include <QModelIndex>

namespace korv {

QString ShownMonthText(const QCalendarWidget& calendar) {
    return calendar.locale().standaloneMonthName(calendar.monthShown()) + u' ' +
           QString::number(calendar.yearShown());
}

QString DayText(const QCalendarWidget& calendar, const QDate& day) {
    return calendar.locale().toString(day, QStringLiteral("d MMMM yyyy"));
}

// A cell shows the number of its day only: the first two weeks shown may end the month
// before (its days above 14) and the weeks from the fourth may start the month after (its days
// below 15); every other day is of the month shown.
QDate DayAtCell(const QCalendarWidget& calendar, const QModelIndex& cell) {
    bool number = false;
    const int day = cell.data().toInt(&number);
    if (!number)
        return QDate();
    const int firstWeekRow =
        calendar.horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader ? 1 : 0;
    const int week = cell.row() - firstWeekRow + 1;
    QDate month(calendar.yearShown(), calendar.monthShown(), 1);
    if (week <= 2 && day > 14)
        month = month.addMonths(-1);
    else if (week >= 4 && day < 15)
        month = month.addMonths(1);
    return QDate(month.year(), month.month(), day);
}

} // namespace korv
