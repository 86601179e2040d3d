#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace korv {

// Dates are QDate/QDateTime inside the program and text only at its edges. A date-only value
// is a QDateTime at 00:00:00: it reads back, and is shown, with no time of day.
// Values are wall-clock times with no zone (held with the UTC spec): the shop's clock as it
// read, never shifted by daylight saving, and no time-zone look-up on every conversion.

// A wall-clock value of a date and a time of day.
QDateTime WallClock(const QDate& date, const QTime& time = QTime(0, 0));
QDateTime WallClock(const QDateTime& value);
// The computer's clock now, as a wall-clock value.
QDateTime Now();

// "YYYY-MM-DD HH:MM:SS", the form the inventory file holds, so that text order is time order.
QString DateToStorage(const QDateTime& value);
std::optional<QDateTime> DateFromStorage(const QString& text);

bool HasTimeOfDay(const QDateTime& value);

// "dd-mmm-yy" (05-Jan-26), "dd-mmm-yy hh:mm AMPM" (05-Jan-26 03:45 PM) and "mmm-yy" (Jan-26),
// English month names whatever the locale.
QString FormatDay(const QDate& value);
QString FormatDayTime(const QDateTime& value);
QString FormatMonth(const QDate& value);

// The one century rule of both programs: two-digit years 00-29 are 20xx, 30-99 are 19xx.
int ExpandTwoDigitYear(int year);

// A date typed or shown as text: "5-Jan-26", "05 January 2026", "05-Jan-26 3:45 PM",
// "Jan-26" (the first of the month), "2026-01-05" and "2026-01-05 15:45[:00]". Blanks around it
// are ignored; anything else, or a day that does not exist, gives no value.
std::optional<QDateTime> ParseDateText(const QString& text);
bool IsDateText(const QString& text);

} // namespace korv
