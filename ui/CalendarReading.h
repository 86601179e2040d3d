#pragma once

#include <QDate>
#include <QString>

class QCalendarWidget;
class QModelIndex;

// What a screen reader says of a calendar: the month it shows ("December 2026") and each day
// with its month and year ("29 December 2026"), in the calendar's own language.
namespace korv {

QString ShownMonthText(const QCalendarWidget& calendar);
QString DayText(const QCalendarWidget& calendar, const QDate& day);
// The day a cell of the calendar's table of days shows, grey days of the months beside
// included; none for a header cell.
QDate DayAtCell(const QCalendarWidget& calendar, const QModelIndex& cell);

} // namespace korv
