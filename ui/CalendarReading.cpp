#include "CalendarReading.h"

#include <QCalendarWidget>

namespace korv {

QString ShownMonthText(const QCalendarWidget& calendar) {
    return calendar.locale().standaloneMonthName(calendar.monthShown()) + u' ' +
           QString::number(calendar.yearShown());
}

QString DayText(const QCalendarWidget& calendar, const QDate& day) {
    return calendar.locale().toString(day, QStringLiteral("d MMMM yyyy"));
}

} // namespace korv
