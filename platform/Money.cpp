#include "Money.h"

#include "NumericText.h"

#include <cmath>
#include <limits>

namespace korv {

namespace {

// The one rounding of a quotient: halves away from zero, worked out in 128 bits so that a
// product of two amounts stays exact.
__int128 RoundedQuotient(__int128 numerator, __int128 denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const __int128 half = denominator / 2;
    const __int128 nearer = numerator >= 0 ? numerator + half : numerator - half;
    return nearer / denominator;
}

} // namespace

qint64 DivideRoundingHalfAway(qint64 numerator, qint64 denominator) {
    return static_cast<qint64>(RoundedQuotient(numerator, denominator));
}

namespace {

// Units of a plain decimal text such as "-12.34567": rounded to four decimals, halves away
// from zero; none when the value lies beyond the range of the type.
std::optional<qint64> UnitsOfDecimalText(const QString& digits) {
    QString s = digits;
    const bool negative = s.startsWith(u'-');
    if (negative || s.startsWith(u'+'))
        s.remove(0, 1);
    const int point = s.indexOf(u'.');
    const QString whole = point < 0 ? s : s.left(point);
    QString fraction = point < 0 ? QString() : s.mid(point + 1);
    const bool roundUp = fraction.size() > 4 && fraction[4] >= u'5';
    fraction = fraction.left(4).leftJustified(4, u'0');
    constexpr __int128 beyond = static_cast<__int128>(std::numeric_limits<qint64>::max()) + 2;
    __int128 units = 0;
    for (QChar c : whole + fraction) {
        units = units * 10 + c.digitValue();
        if (units >= beyond)
            return std::nullopt;
    }
    units += roundUp ? 1 : 0;
    if (negative)
        units = -units;
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return static_cast<qint64>(units);
}

qint64 ClampedUnits(const QString& digits) {
    const auto units = UnitsOfDecimalText(digits);
    if (units)
        return *units;
    return digits.startsWith(u'-') ? std::numeric_limits<qint64>::min()
                                   : std::numeric_limits<qint64>::max();
}

} // namespace

Money Money::FromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) < 1e-5)
        return Money();
    // Below 1e15 a double's text has no exponent: its digits are read as they stand.
    const QString text = NumberText(value);
    return Money(ClampedUnits(std::fabs(value) < 1e15 ? text : NumericDigits(text)));
}

Money Money::FromText(const QString& text) {
    return Money(ClampedUnits(NumericDigits(text)));
}

std::optional<Money> Money::FromTextWithin(const QString& text) {
    const auto units = UnitsOfDecimalText(NumericDigits(text));
    return units ? std::optional<Money>(Money(*units)) : std::nullopt;
}

Money Money::RoundedToCents() const {
    return Money(DivideRoundingHalfAway(m_units, 100) * 100);
}

Money Money::MultipliedBy(Money factor) const {
    return Money(static_cast<qint64>(
        RoundedQuotient(static_cast<__int128>(m_units) * factor.m_units, kScale)));
}

Money Money::PercentOf(Money percent, Rounding rounding, Money plus) const {
    // In ten-thousandths times 100 percent: the plain sum and the exact product side by side.
    constexpr __int128 perCent = static_cast<__int128>(kScale) * 100;
    const __int128 exact = static_cast<__int128>(plus.m_units) * perCent +
                           static_cast<__int128>(m_units) * percent.m_units;
    const qint64 step = rounding == Rounding::Cents ? kScale / 100 : 1;
    return Money(static_cast<qint64>(RoundedQuotient(exact, perCent * step) * step));
}

Money Money::DividedBy(qint64 divisor) const {
    return divisor == 0 ? Money() : Money(DivideRoundingHalfAway(m_units, divisor));
}

QString Money::PlainText() const {
    const qint64 magnitude = m_units < 0 ? -m_units : m_units;
    QString text = QString::number(magnitude / kScale);
    const qint64 fraction = magnitude % kScale;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return m_units < 0 ? u'-' + text : text;
}

} // namespace korv
