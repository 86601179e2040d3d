/*
 * Converts between QDateTime values and the texts the program stores, shows and reads. Every
 * QDateTime it builds goes through WallClock, which tags the date and time as UTC so that the
 * clock reading is kept as given and no zone or daylight-saving shift applies. Storage uses the
 * "yyyy-MM-dd hh:mm:ss" form through DateToStorage and DateFromStorage. Display uses "dd-Mmm-yy",
 * with an optional " hh:mm AM" or " hh:mm PM", through FormatDay and FormatDayTime, and
 * ParseDateText reads that form back on a fast path first. Two-digit years are placed within a
 * window around the current year. ParseDateInOrder and ParseTypedDay place numeric parts by a
 * DateOrder taken from the locale's short date format.
 */
#include "DateText.h"

#include "RegionalSettings.h"

#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <vector>

namespace korv {
namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// month must be 1..12; at() throws std::out_of_range for any other value.
QString MonthName(int month) {
    return QString::fromLatin1(kMonths.at(month - 1));
}

// 1..12 for an English month name or its first three letters (any letter case); 0 otherwise.
int MonthNumber(const QString& name) {
    // Names shorter than three letters never match.
    if (name.size() < 3)
        return 0;
    static const std::array<QLatin1StringView, 12> fullNames = {
        QLatin1StringView("january"), QLatin1StringView("february"), QLatin1StringView("march"),
        QLatin1StringView("april"),   QLatin1StringView("may"),      QLatin1StringView("june"),
        QLatin1StringView("july"),    QLatin1StringView("august"),   QLatin1StringView("september"),
        QLatin1StringView("october"), QLatin1StringView("november"), QLatin1StringView("december")};
    for (int i = 0; i < 12; ++i) {
        const QLatin1StringView full = fullNames.at(i);
        // A name matches as the full month name, as exactly its first three letters, or, for
        // September only, as "sept". So "MAR" gives 3, "Sept" gives 9, and "Marc" gives 0.
        if (name.compare(full, Qt::CaseInsensitive) == 0 ||
            (name.size() == 3 && full.startsWith(name, Qt::CaseInsensitive)) ||
            (i == 8 && name.compare(QLatin1StringView("sept"), Qt::CaseInsensitive) == 0))
            return i + 1;
    }
    return 0;
}

int FullYear(const QString& digits) {
    const int year = digits.toInt();
    // One- and two-digit years are expanded; "26" gives 2026 in 2026, while "2026" stays as it is.
    return digits.size() <= 2 ? ExpandTwoDigitYear(year) : year;
}

// "3:45", "03:45:10", "3:45 PM", "3 PM"; an empty text is midnight.
std::optional<QTime> ParseTimeText(const QString& text) {
    if (text.isEmpty())
        return QTime(0, 0);
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2})(?::(\\d{2}))?(?::(\\d{2}))?\\s*([AaPp][Mm])?$"));
    const auto m = pattern.match(text);
    // A bare hour such as "3" is rejected: it needs minutes or AM/PM.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(4).isEmpty()))
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString half = m.captured(4).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // 12 AM gives 0, 12 PM gives 12, and 3 PM gives 15.
        hour = hour % 12 + (half == u"PM" ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    // QTime rejects out-of-range fields, so "25:00" or "3:75" gives nothing.
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

std::optional<QDateTime> Combine(int year, int month, int day, const QString& timeText) {
    const QDate date(year, month, day);
    const auto time = ParseTimeText(timeText.trimmed());
    if (!date.isValid() || !time)
        return std::nullopt;
    return WallClock(date, *time);
}

// A text in the very form FormatDay or FormatDayTime write ("05-Jan-26", "05-Jan-26 03:45 PM"),
// read without the general patterns, as they would read it: the reports read back many. False
// for a text of any other form; read is none for an impossible date or time.
bool ReadWrittenDay(const QString& s, std::optional<QDateTime>& read) {
    // Only the two lengths the writers produce are looked at further: 9 characters for a day, 18
    // for a day with a time.
    if (s.size() != 9 && s.size() != 18)
        return false;
    const auto isDigit = [&s](qsizetype i) { return s[i] >= u'0' && s[i] <= u'9'; };
    const auto isLetter = [&s](qsizetype i) {
        return (s[i] >= u'A' && s[i] <= u'Z') || (s[i] >= u'a' && s[i] <= u'z');
    };
    const auto number = [&s](qsizetype i) {
        return (s[i].unicode() - u'0') * 10 + s[i + 1].unicode() - u'0';
    };
    const bool day = isDigit(0) && isDigit(1) && s[2] == u'-' && isLetter(3) && isLetter(4) &&
                     isLetter(5) && s[6] == u'-' && isDigit(7) && isDigit(8);
    const bool pm = s.size() == 18 && (s[16] == u'P' || s[16] == u'p');
    // For a 9-character text the test stops at the size check, so no index past 8 is read.
    const bool time = s.size() == 9 ||
                      (s[9] == u' ' && isDigit(10) && isDigit(11) && s[12] == u':' && isDigit(13) &&
                       isDigit(14) && s[15] == u' ' && (pm || s[16] == u'A' || s[16] == u'a') &&
                       (s[17] == u'M' || s[17] == u'm'));
    if (!day || !time)
        return false;
    // From here the shape has matched, so the function returns true even for an impossible value.
    // ParseDateText then returns nothing rather than trying its general patterns.
    read = std::nullopt;
    QTime clock(0, 0);
    if (s.size() == 18) {
        const int hour = number(10);
        if (hour < 1 || hour > 12)
            return true;
        // "12:30 AM" gives 00:30. A minute above 59 makes the clock invalid, which leaves read as
        // none.
        clock = QTime(hour % 12 + (pm ? 12 : 0), number(13));
    }
    // An unknown month such as "Xyz" gives month 0, so the date is invalid and read stays none.
    const QDate date(ExpandTwoDigitYear(number(7)), MonthNumber(s.mid(3, 3)), number(0));
    if (date.isValid() && clock.isValid())
        read = WallClock(date, clock);
    return true;
}

} // namespace

QDateTime WallClock(const QDate& date, const QTime& time) {
    return QDateTime(date, time, Qt::UTC);
}

// A value with any other time spec keeps its date and time fields, which are re-tagged as UTC
// without converting the instant.
QDateTime WallClock(const QDateTime& value) {
    return value.timeSpec() == Qt::UTC ? value : WallClock(value.date(), value.time());
}

// The local clock reading, tagged as UTC.
QDateTime Now() {
    const QDateTime local = QDateTime::currentDateTime();
    return WallClock(local.date(), local.time());
}

QString DateToStorage(const QDateTime& value) {
    // Written digit by digit: this runs for every date bound into a statement.
    const QDate date = value.date();
    const QTime time = value.time();
    char16_t text[19];
    // Writes the lowest digits of number from right to left, padding with zeros: the year 987
    // becomes "0987".
    const auto put = [&text](int at, int number, int digits) {
        for (int i = digits - 1; i >= 0; --i, number /= 10)
            text[at + i] = static_cast<char16_t>(u'0' + number % 10);
    };
    put(0, date.year(), 4);
    put(5, date.month(), 2);
    put(8, date.day(), 2);
    put(11, time.hour(), 2);
    put(14, time.minute(), 2);
    put(17, time.second(), 2);
    // The separators fill exactly the positions that put skips.
    text[4] = text[7] = u'-';
    text[10] = u' ';
    text[13] = text[16] = u':';
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

namespace {

// The form DateToStorage writes, read digit by digit: every date read from a file passes here,
// and the pattern below costs several times more. Nothing when the text has another form.
std::optional<QDateTime> FromStoredForm(const QString& text) {
    // Each '0' marks a digit. Every other character must match exactly and moves on to the next
    // field, so "2026-01-05 03:45:00" gives the numbers {2026, 1, 5, 3, 45, 0}.
    static constexpr char kForm[] = "0000-00-00 00:00:00";
    if (text.size() != 19)
        return std::nullopt;
    std::array<int, 6> numbers{};
    std::size_t field = 0;
    for (int i = 0; i < 19; ++i) {
        const char16_t c = text[i].unicode();
        if (kForm[i] != '0') {
            if (c != static_cast<char16_t>(kForm[i]))
                return std::nullopt;
            ++field;
        } else if (c >= u'0' && c <= u'9') {
            numbers[field] = numbers[field] * 10 + (c - u'0');
        } else {
            return std::nullopt;
        }
    }
    const QDate date(numbers[0], numbers[1], numbers[2]);
    const QTime time(numbers[3], numbers[4], numbers[5]);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return WallClock(date, time);
}

} // namespace

std::optional<QDateTime> DateFromStorage(const QString& text) {
    if (const auto stored = FromStoredForm(text))
        return stored;
    // The slower path also accepts surrounding blanks, a 'T' between date and time, a time without
    // seconds, or a date alone. A missing capture converts to 0, so a date alone is read as
    // midnight.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return WallClock(date, time);
}

bool HasTimeOfDay(const QDateTime& value) {
    // A value at exactly 00:00:00 counts as having no time, so it is shown as a day alone.
    return value.time() != QTime(0, 0);
}

QString FormatDay(const QDate& value) {
    // Written character by character, as an export writes one for every date it holds.
    const int year = value.year() % 100;
    // Years before year 0 give a negative remainder and go to the general formatting below, as do
    // invalid dates. 2026-01-05 gives "05-Jan-26".
    if (value.isValid() && year >= 0) {
        const char* month = kMonths.at(value.month() - 1);
        const auto digit = [](int n) { return static_cast<char16_t>(u'0' + n); };
        const char16_t text[9] = {digit(value.day() / 10),
                                  digit(value.day() % 10),
                                  u'-',
                                  static_cast<char16_t>(month[0]),
                                  static_cast<char16_t>(month[1]),
                                  static_cast<char16_t>(month[2]),
                                  u'-',
                                  digit(year / 10),
                                  digit(year % 10)};
        return QString(reinterpret_cast<const QChar*>(text), 9);
    }
    return QStringLiteral("%1-%2-%3")
        .arg(value.day(), 2, 10, QLatin1Char('0'))
        .arg(MonthName(value.month()))
        .arg(value.year() % 100, 2, 10, QLatin1Char('0'));
}

QString FormatDayTime(const QDateTime& value) {
    const QTime time = value.time();
    // Hour 0 and hour 12 both show as 12.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    // The fast path is taken only when the day came out in its 9-character form. Seconds are
    // dropped, so 15:07:42 gives " 03:07 PM".
    if (QString day = FormatDay(value.date()); day.size() == 9 && time.isValid()) {
        // Completed character by character: reports write one for every order they list.
        const auto digit = [](int n) { return QChar(u'0' + n); };
        const QChar rest[9] = {QChar(u' '),
                               digit(hour12 / 10),
                               digit(hour12 % 10),
                               QChar(u':'),
                               digit(time.minute() / 10),
                               digit(time.minute() % 10),
                               QChar(u' '),
                               QChar(time.hour() < 12 ? u'A' : u'P'),
                               QChar(u'M')};
        day.append(rest, 9);
        return day;
    }
    return QStringLiteral("%1 %2:%3 %4")
        .arg(FormatDay(value.date()))
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString FormatMonth(const QDate& value) {
    // 2026-01-05 gives "Jan-26".
    return QStringLiteral("%1-%2")
        .arg(MonthName(value.month()))
        .arg(value.year() % 100, 2, 10, QLatin1Char('0'));
}

namespace {

// How far the years a two-digit year stands for reach back from the current one and ahead.
constexpr int kYearsBack = 80;
constexpr int kYearsAhead = 19;

// The clock's year, its time zone looked up once a minute at most: reports read many dates.
int CurrentYear() {
    // Because the cache is thread_local, no locking is needed. The value -1 forces a lookup on the
    // first call, and a change of year is picked up within a minute.
    thread_local qint64 lookedUp = -1;
    thread_local int year = 0;
    const qint64 minute = QDateTime::currentSecsSinceEpoch() / 60;
    if (minute != lookedUp) {
        year = Now().date().year();
        lookedUp = minute;
    }
    return year;
}

} // namespace

int ExpandTwoDigitYear(int year) {
    return ExpandTwoDigitYear(year, CurrentYear());
}

int ExpandTwoDigitYear(int year, int currentYear) {
    // Values outside 0..99 are returned unchanged, so four-digit years pass through.
    if (year < 0 || year > 99)
        return year;
    // In 2026 the window is 1946..2045: 26 gives 2026, 45 gives 2045, and 46 gives 2146, which is
    // above 2045 and so becomes 1946.
    const int candidate = currentYear - currentYear % 100 + year;
    if (candidate > currentYear + kYearsAhead)
        return candidate - 100;
    if (candidate < currentYear - kYearsBack)
        return candidate + 100;
    return candidate;
}

YearSpan TwoDigitYearSpan() {
    const int current = CurrentYear();
    // These are the inclusive bounds that ExpandTwoDigitYear keeps.
    return {current - kYearsBack, current + kYearsAhead};
}

std::optional<QDateTime> ParseDateText(const QString& text) {
    const QString s = text.trimmed();
    // When the text has the written form exactly, that result is final, even when it is none.
    if (std::optional<QDateTime> read; ReadWrittenDay(s, read))
        return read;
    // 5-Jan-26, 05 Jan 2026, 5/Jan/26, each with an optional time after a blank.
    static const QRegularExpression dayMonthYear(
        QStringLiteral("^(\\d{1,2})[-/ ]([A-Za-z]{3,9})[-/ ](\\d{4}|\\d{2})(?:\\s+(.+))?$"));
    if (const auto m = dayMonthYear.match(s); m.hasMatch()) {
        const int month = MonthNumber(m.captured(2));
        // An unknown month name ends the parse; the later patterns are not tried.
        if (month == 0)
            return std::nullopt;
        return Combine(FullYear(m.captured(3)), month, m.captured(1).toInt(), m.captured(4));
    }
    // Jan-26: the first day of the month, as a card expiry is kept.
    static const QRegularExpression monthYear(
        QStringLiteral("^([A-Za-z]{3,9})[-/ ](\\d{4}|\\d{2})$"));
    if (const auto m = monthYear.match(s); m.hasMatch()) {
        const int month = MonthNumber(m.captured(1));
        if (month == 0)
            return std::nullopt;
        return Combine(FullYear(m.captured(2)), month, 1, QString());
    }
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](.+))?$"));
    // Month and day may have one or two digits here, and any text after a blank or 'T' is parsed
    // as the time.
    if (const auto m = iso.match(s); m.hasMatch())
        return Combine(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                       m.captured(4));
    return std::nullopt;
}

bool IsDateText(const QString& text) {
    return ParseDateText(text).has_value();
}

namespace {

// Where the day, the month and the year stand among three parts, counted from 0.
const std::array<int, 3>& PlacesOf(DateOrder order) {
    // Row r gives, for the DateOrder whose value is r, the part index of the day, the month and
    // the year. For example {2, 0, 1} means the day is the third part, the month the first and the
    // year the second. at() throws for a value beyond 5.
    static const std::array<std::array<int, 3>, 6> places = {
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {2, 0, 1}, {1, 2, 0}, {2, 1, 0}}};
    return places.at(static_cast<std::size_t>(order));
}

} // namespace

std::optional<QDateTime> ParseDateInOrder(const QString& text, DateOrder order) {
    static const QRegularExpression pattern(
        QStringLiteral("^([A-Za-z0-9]+)[-/. ]([A-Za-z0-9]+)[-/. ]([A-Za-z0-9]+)(?:\\s+(.+))?$"));
    const auto m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const auto& place = PlacesOf(order);
    const QString day = m.captured(place[0] + 1);
    const QString month = m.captured(place[1] + 1);
    const QString year = m.captured(place[2] + 1);
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const auto isNumber = [](const QString& part, int maxDigits) {
        return part.size() <= maxDigits && digits.match(part).hasMatch();
    };
    // The day needs one or two digits. The year needs one, two or four; three digits are rejected.
    if (!isNumber(day, 2) || !isNumber(year, 4) || year.size() == 3)
        return std::nullopt;
    // With places {1, 0, 2}, "03/15/26" gives month 3, day 15 and year 2026, the year given for a
    // current year of 2026. A month may also be given by name.
    const int monthNumber = isNumber(month, 2) ? month.toInt() : MonthNumber(month);
    if (monthNumber < 1 || monthNumber > 12)
        return std::nullopt;
    return Combine(FullYear(year), monthNumber, day.toInt(), m.captured(4));
}

DateOrder DateOrderOf(const QString& format) {
    qsizetype day = -1, month = -1, year = -1;
    bool quoted = false;
    // Only the first d, M and y outside single quotes count. Each quote toggles the quoted state.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'd' && day < 0)
            day = i;
        else if (c == u'M' && month < 0)
            month = i;
        else if (c == u'y' && year < 0)
            year = i;
    }
    // A format that lacks any of the three falls back to day, month, year.
    if (day < 0 || month < 0 || year < 0)
        return DateOrder::DayMonthYear;
    // "M/d/yy" gives month 0, day 2 and year 4, so MonthDayYear. "yyyy-MM-dd" gives YearMonthDay.
    if (day < month)
        return year < day     ? DateOrder::YearDayMonth
               : year < month ? DateOrder::DayYearMonth
                              : DateOrder::DayMonthYear;
    return year < month ? DateOrder::YearMonthDay
           : year < day ? DateOrder::MonthYearDay
                        : DateOrder::MonthDayYear;
}

DateOrder RegionalDateOrder() {
    return DateOrderOf(RegionalLocale().dateFormat(QLocale::ShortFormat));
}

namespace {

// A part of a day typed: a month by name, a year of four digits, or a number of one or two
// digits, which only the regional order places.
struct TypedPart {
    enum class Kind { MonthName, FullYear, Number } kind;
    int value;
};

std::optional<TypedPart> ReadTypedPart(const QString& part) {
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    // A part with any non-digit must be a month name. "5a" gives MonthNumber 0 and so nothing.
    if (!digits.match(part).hasMatch()) {
        const int month = MonthNumber(part);
        if (month == 0)
            return std::nullopt;
        return TypedPart{TypedPart::Kind::MonthName, month};
    }
    if (part.size() <= 2)
        return TypedPart{TypedPart::Kind::Number, part.toInt()};
    if (part.size() == 4)
        return TypedPart{TypedPart::Kind::FullYear, part.toInt()};
    // Three digits, or five or more, fit no kind.
    return std::nullopt;
}

struct TypedDay {
    int day = 0;
    int month = 0;
    // -1 marks that no year was typed, because a typed "0000" reads as 0. A month of 0 likewise
    // marks that no month name was typed.
    int year = -1;
};

// Day and month from the two numbers left beside a year of four digits. A year typed first is
// followed by its month, as every region that writes years first writes it ("2028-02-11");
// otherwise the regional order says whether the day or the month comes first.
void PlaceBesideYear(TypedDay& typed, const std::vector<int>& numbers, bool yearFirst,
                     DateOrder order) {
    const auto& place = PlacesOf(order);
    // With two numbers beside the year, "11/02/2028" gives 11 February in a day-first region and 2
    // November in a month-first one. "2028/02/11" gives 11 February in either.
    const bool dayFirst = !yearFirst && place[0] < place[1];
    typed.day = numbers[dayFirst ? 0 : 1];
    typed.month = numbers[dayFirst ? 1 : 0];
}

} // namespace

std::optional<QDate> ParseTypedDay(const QString& text, DateOrder order) {
    // A trailing "." ends a day in some regions ("2028. 2. 29.").
    static const QRegularExpression pattern(QStringLiteral(
        "^([A-Za-z0-9]+)\\s*[-/.\\s]\\s*([A-Za-z0-9]+)\\s*[-/.\\s]\\s*([A-Za-z0-9]+)\\.?$"));
    const auto m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    TypedDay typed;
    std::vector<int> numbers;
    bool yearFirst = false;
    // A second month name or a second four-digit year rejects the text. Whatever the mix, numbers
    // holds exactly as many entries as the branches below read.
    for (int i = 1; i <= 3; ++i) {
        const auto part = ReadTypedPart(m.captured(i));
        if (!part)
            return std::nullopt;
        if (part->kind == TypedPart::Kind::Number) {
            numbers.push_back(part->value);
        } else if (part->kind == TypedPart::Kind::MonthName) {
            if (typed.month != 0)
                return std::nullopt;
            typed.month = part->value;
        } else {
            if (typed.year >= 0)
                return std::nullopt;
            typed.year = part->value;
            yearFirst = i == 1;
        }
    }
    if (typed.month != 0 && typed.year >= 0) {
        // A month name and a four-digit year leave a single number, which is the day.
        typed.day = numbers[0];
    } else if (typed.month != 0) {
        // Beside a month by name the day comes before the year, as the program writes a day
        // ("12-Dec-28"), whatever the region's order of numbers.
        typed.day = numbers[0];
        // "12-Dec-28" and "Dec-12-28" both give the 12th of December 2028, the year given for a
        // current year of 2026.
        typed.year = ExpandTwoDigitYear(numbers[1]);
    } else if (typed.year >= 0) {
        PlaceBesideYear(typed, numbers, yearFirst, order);
    } else {
        const auto& place = PlacesOf(order);
        // With places {1, 0, 2}, "2/29/28" gives day 29, month 2 and year 2028.
        typed.day = numbers[place[0]];
        typed.month = numbers[place[1]];
        typed.year = ExpandTwoDigitYear(numbers[place[2]]);
    }
    const QDate day(typed.year, typed.month, typed.day);
    // Impossible days such as "31/02/28" give nothing.
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace korv
