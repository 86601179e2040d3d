/*
 * Converts one held Value to an integer, double, Money, date, bool or text by testing which
 * alternative it holds. Yes/No reads as -1 or 0 in every numeric form and in text. Null and dates
 * read as 0 as numbers, and texts are parsed by the number, money or date reader each target uses.
 */
#include "DbValue.h"

#include "DateText.h"
#include "NumericText.h"

#include <cmath>

namespace db {

qint64 Value::toInteger() const {
    if (const auto* i = as<qint64>())
        return *i;
    if (const auto* y = as<YesNoFlag>())
        return y->value ? -1 : 0;
    return static_cast<qint64>(std::llround(toDouble()));
}

double Value::toDouble() const {
    switch (kind()) {
    case Kind::Null:
    case Kind::Date:
        return 0;
    case Kind::Integer:
        return static_cast<double>(*as<qint64>());
    case Kind::Real:
        return *as<double>();
    case Kind::Text:
        return korv::NumericValue(*as<QString>());
    case Kind::Money:
        return as<korv::Money>()->ToDouble();
    case Kind::YesNo:
        return as<YesNoFlag>()->value ? -1 : 0;
    }
    return 0;
}

korv::Money Value::toMoney() const {
    if (const auto* m = as<korv::Money>())
        return *m;
    if (const auto* i = as<qint64>())
        return korv::Money::FromWhole(*i);
    if (const auto* t = as<QString>())
        return korv::Money::FromText(*t);
    return korv::Money::FromDouble(toDouble());
}

// Only dates and texts can give a date; numbers and Yes/No give none.
std::optional<QDateTime> Value::toDate() const {
    if (const auto* d = as<QDateTime>())
        return *d;
    if (const auto* t = as<QString>())
        return korv::ParseDateText(*t);
    return std::nullopt;
}

// Yes (-1) is true, while Null and dates are false.
bool Value::toBool() const {
    return toDouble() != 0;
}

QString Value::toText() const {
    switch (kind()) {
    case Kind::Null:
        return QString();
    case Kind::Integer:
        return korv::WholeNumberText(*as<qint64>());
    case Kind::Real:
        return korv::NumberText(*as<double>());
    case Kind::Text:
        return *as<QString>();
    case Kind::Money:
        return as<korv::Money>()->PlainText();
    // A value at exactly midnight shows as a day alone.
    case Kind::Date: {
        const QDateTime& d = *as<QDateTime>();
        return korv::HasTimeOfDay(d) ? korv::FormatDayTime(d) : korv::FormatDay(d.date());
    }
    case Kind::YesNo:
        return as<YesNoFlag>()->value ? QStringLiteral("-1") : QStringLiteral("0");
    }
    return QString();
}

} // namespace db
