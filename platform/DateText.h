#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace korv {

// Dates are QDate/QDateTime inside the program and text only at its edges. A date-only value
// is a QDateTime at 00:00:00: it reads back, and is shown, with no time of day.
// Values are wall-clock times with no zone (held as UTC values): the shop's clock as it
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

// The one century rule of both programs: a two-digit year is the year within 80 years before
// and 19 after the current one (in 2026, 00-45 are 20xx and 46-99 are 19xx). Other years stay.
int ExpandTwoDigitYear(int year);
int ExpandTwoDigitYear(int year, int currentYear);
// The years of that window now (1946 to 2045 in 2026): the only years whose days, written
// "dd-mmm-yy", read back as themselves.
struct YearSpan {
    int first;
    int last;
};
YearSpan TwoDigitYearSpan();

// A date typed or shown as text: "5-Jan-26", "05 January 2026", "05-Jan-26 3:45 PM",
// "Jan-26" (the first of the month), "2026-01-05" and "2026-01-05 15:45[:00]". Blanks around it
// are ignored; anything else, or a day that does not exist, gives no value.
std::optional<QDateTime> ParseDateText(const QString& text);
bool IsDateText(const QString& text);

// The order of the day, month and year in a date written with three parts, as a text file
// declares it: numeric dates such as 1/5/26 mean nothing without it.
enum class DateOrder {
    DayMonthYear,
    DayYearMonth,
    MonthDayYear,
    MonthYearDay,
    YearDayMonth,
    YearMonthDay
};

// A date of three parts in the given order, separated by "-", "/", "." or a blank: "1/5/2026",
// "05-01-26", "5.1.2026", "Jan-05-2026" (the month as a number or an English name). Years of
// one or two digits follow ExpandTwoDigitYear; a time of day may follow after a blank, as
// ParseDateText reads it. Anything else, or a day that does not exist, gives no value.
std::optional<QDateTime> ParseDateInOrder(const QString& text, DateOrder order);

// The order of the day, month and year in a date format such as QLocale writes one ("d/M/yy",
// "M/d/yy", "yyyy-MM-dd"); day, month and year when the format does not tell.
DateOrder DateOrderOf(const QString& format);
// The order of the computer's short dates (the default QLocale): the order people type in.
DateOrder RegionalDateOrder();

// A day a person typed: three parts separated by "/", "-", "." or blanks ("29/2/2028",
// "1.1.45", "2 - 29 - 28", "12-Dec-28", "2028-12-12"). A month by its English name and a year
// of four digits stand where they are typed; the given order places the numbers left, with two
// exceptions: beside a month by name the day comes before the year, as the program writes a day,
// and a year of four digits typed first is followed by its month. Years of one or two digits
// follow ExpandTwoDigitYear; one of four digits is that year, whichever it is. Anything else (a
// time of day, a month without its day, two months or two years of four digits), or a day that
// does not exist, gives no value.
std::optional<QDate> ParseTypedDay(const QString& text, DateOrder order);

} // namespace korv
