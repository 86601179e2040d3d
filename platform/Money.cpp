#include "Money.h"

#include "NumericText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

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

int DigitValue(QChar c) {
    return c.unicode() - u'0';
}
int DigitValue(char c) {
    return c - '0';
}

// Units of a plain decimal text such as "-12.34567": rounded to four decimals, halves away
// from zero; none when the value lies beyond the range of the type.
template <class View> std::optional<qint64> UnitsOfDecimalText(View s) {
    const bool negative = !s.empty() && s.front() == u'-';
    if (!s.empty() && (negative || s.front() == u'+'))
        s = View(s.data() + 1, s.size() - 1);
    constexpr __int128 beyond = static_cast<__int128>(std::numeric_limits<qint64>::max()) + 2;
    __int128 units = 0;
    int decimals = -1; // before the point
    bool roundUp = false;
    for (const auto c : s) {
        if (c == u'.') {
            decimals = 0;
            continue;
        }
        if (decimals == 4) {
            roundUp = c >= u'5';
            break;
        }
        units = units * 10 + DigitValue(c);
        if (units >= beyond)
            return std::nullopt;
        if (decimals >= 0)
            ++decimals;
    }
    for (decimals = std::max(decimals, 0); decimals < 4; ++decimals)
        units *= 10;
    units += roundUp ? 1 : 0;
    if (negative)
        units = -units;
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return static_cast<qint64>(units);
}

qint64 ClampedUnits(QStringView digits) {
    const auto units = UnitsOfDecimalText(digits);
    if (units)
        return *units;
    return digits.startsWith(u'-') ? std::numeric_limits<qint64>::min()
                                   : std::numeric_limits<qint64>::max();
}

// Whether a text is a plain decimal number as it stands ("-12.5", "3."): its digits are read
// as they are, without being written out again first.
bool IsPlainDecimal(QStringView s) {
    bool point = false;
    bool digit = false;
    for (qsizetype i = s.startsWith(u'-') || s.startsWith(u'+') ? 1 : 0; i < s.size(); ++i) {
        if (s[i] == u'.' && !point)
            point = true;
        else if (s[i] >= u'0' && s[i] <= u'9')
            digit = true;
        else
            return false;
    }
    return digit;
}

// The units of a value that is a whole number of ten-thousandths within its own rounding
// error, below the bound: its 15 significant digits (and, below 1e9, its six decimals) are
// those ten-thousandths exactly. None for any other value.
std::optional<qint64> UnitsOfWholeTenThousandths(double value, double bound) {
    const double scaled = value * Money::kScale;
    if (!(std::fabs(value) < bound) || scaled != std::trunc(scaled))
        return std::nullopt;
    return static_cast<qint64>(scaled);
}

// The units of the decimal digits with the point after the first pointAt of them (before
// them when negative), read as a text of them is read: four decimals, the fifth rounding up.
qint64 UnitsOfDigits(std::string_view digits, int pointAt) {
    const auto digit = [&](int i) {
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[size_t(i)] - '0' : 0;
    };
    qint64 units = 0;
    const int kept = pointAt + 4;
    for (int i = 0; i < kept; ++i)
        units = units * 10 + digit(i);
    return units + (digit(kept) >= 5 ? 1 : 0);
}

// Where the six-decimal path below stops: the units of anything smaller stay within range.
constexpr double kDigitPathLimit = 9e14;

// The units of the shortest decimal text that reads back as the value: the digits a double
// written from an amount gives back wherever it can hold them. None beyond the range.
std::optional<qint64> UnitsOfShortestDigits(double value) {
    if (!(std::fabs(value) < 1e16))
        return std::nullopt;
    std::array<char, 48> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return UnitsOfDecimalText(std::string_view(text.data(), size_t(written.ptr - text.data())));
}

// The units of the value's text with six decimals; none beyond kDigitPathLimit. A tie at the
// seventh decimal of a double never moves its fifth, so how ties round makes no difference.
std::optional<qint64> UnitsOfSixDecimals(double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < kDigitPathLimit))
        return std::nullopt;
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::fixed, 6);
    std::array<char, 32> digits{};
    const char* end = std::remove_copy(text.data(), written.ptr, digits.data(), '.');
    const int wholeDigits = static_cast<int>(written.ptr - text.data()) - 7;
    const qint64 units =
        UnitsOfDigits(std::string_view(digits.data(), size_t(end - digits.data())), wholeDigits);
    return value < 0 ? -units : units;
}

} // namespace

std::optional<Money> Money::FromStored(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    if (std::fabs(value) < 1e-5)
        return Money();
    // Most amounts are whole ten-thousandths, and read back without their text.
    if (const auto units = UnitsOfWholeTenThousandths(value, 1e11))
        return Money(*units);
    if (const auto units = UnitsOfShortestDigits(value))
        return Money(*units);
    return std::nullopt;
}

Money Money::FromDouble(double value) {
    if (const auto amount = FromStored(value))
        return *amount;
    if (!std::isfinite(value))
        return Money();
    return Money(value < 0 ? std::numeric_limits<qint64>::min()
                           : std::numeric_limits<qint64>::max());
}

bool Money::IsHeldByStorage() const {
    return FromStored(ToDouble()) == *this;
}

double Money::ToDouble() const {
    // Up to 2^53 the units are exact and one division rounds once; beyond, the text does.
    constexpr qint64 kExactUnits = qint64(1) << 53;
    if (m_units <= kExactUnits && m_units >= -kExactUnits)
        return static_cast<double>(m_units) / kScale;
    const QByteArray text = PlainText().toLatin1();
    double value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

Money Money::FromSixDecimals(double value) {
    if (const auto units = UnitsOfWholeTenThousandths(value, 1e9))
        return Money(*units);
    if (const auto units = UnitsOfSixDecimals(value))
        return Money(*units);
    return FromText(QString::number(value, 'f', 6));
}

Money Money::FromText(const QString& text) {
    if (IsPlainDecimal(text))
        return Money(ClampedUnits(text));
    return Money(ClampedUnits(NumericDigits(text)));
}

std::optional<Money> Money::FromTextWithin(const QString& text) {
    const auto units = UnitsOfDecimalText(QStringView(NumericDigits(text)));
    return units ? std::optional<Money>(Money(*units)) : std::nullopt;
}

Money Money::RoundedToCents() const {
    return Money(DivideRoundingHalfAway(m_units, 100) * 100);
}

Money Money::MultipliedBy(Money factor) const {
    return Money(static_cast<qint64>(
        RoundedQuotient(static_cast<__int128>(m_units) * factor.m_units, kScale)));
}

namespace {

// In ten-thousandths times 100 percent: the plain sum and the exact product side by side.
__int128 PercentOfUnits(qint64 units, qint64 percent, Money::Rounding rounding, qint64 plus) {
    constexpr __int128 perCent = static_cast<__int128>(Money::kScale) * 100;
    const __int128 exact =
        static_cast<__int128>(plus) * perCent + static_cast<__int128>(units) * percent;
    const qint64 step = rounding == Money::Rounding::Cents ? Money::kScale / 100 : 1;
    return RoundedQuotient(exact, perCent * step) * step;
}

// The amount of ten-thousandths worked out wider, or none beyond the range.
std::optional<Money> FromUnitsWithin(__int128 units) {
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Money::FromUnits(static_cast<qint64>(units));
}

} // namespace

std::optional<Money> Money::MultipliedByWithin(Money factor) const {
    return FromUnitsWithin(
        RoundedQuotient(static_cast<__int128>(m_units) * factor.m_units, kScale));
}

Money Money::PercentOf(Money percent, Rounding rounding, Money plus) const {
    return Money(
        static_cast<qint64>(PercentOfUnits(m_units, percent.m_units, rounding, plus.m_units)));
}

std::optional<Money> Money::PercentOfWithin(Money percent, Rounding rounding, Money plus) const {
    return FromUnitsWithin(PercentOfUnits(m_units, percent.m_units, rounding, plus.m_units));
}

std::optional<Money> Money::PriceFrom(Money cost, Money markup) {
    const auto fourPlaces = cost.PercentOfWithin(markup, Rounding::TenThousandths, cost);
    constexpr qint64 kCent = kScale / 100;
    if (fourPlaces && fourPlaces->m_units > -kCent && fourPlaces->m_units < kCent)
        return fourPlaces;
    return cost.PercentOfWithin(markup, Rounding::Cents, cost);
}

std::optional<Money> Money::MarkupFrom(Money cost, Money price) {
    if (cost.m_units == 0)
        return Money();
    constexpr qint64 kCent = kScale / 100;
    const __int128 over = static_cast<__int128>(price.m_units) - cost.m_units;
    return FromUnitsWithin(RoundedQuotient(over * 100 * 100, cost.m_units) * kCent);
}

std::optional<Money> Money::SumWithin(Money a, Money b) {
    return FromUnitsWithin(static_cast<__int128>(a.m_units) + b.m_units);
}

std::optional<Money> Money::TimesWithin(qint64 n) const {
    return FromUnitsWithin(static_cast<__int128>(m_units) * n);
}

Money Money::PercentageOf(Money whole) const {
    if (whole.m_units == 0)
        return Money();
    return Money(static_cast<qint64>(
        RoundedQuotient(static_cast<__int128>(m_units) * 100 * kScale, whole.m_units)));
}

std::optional<Money> Money::PercentageOfWithin(Money whole, Rounding rounding) const {
    if (whole.m_units == 0)
        return Money();
    const qint64 step = rounding == Rounding::Cents ? kScale / 100 : 1;
    const __int128 hundredfold = static_cast<__int128>(m_units) * 100;
    return FromUnitsWithin(RoundedQuotient(hundredfold * (kScale / step), whole.m_units) * step);
}

StockAverage::StockAverage(qint64 units, Money average)
    : m_value(static_cast<__int128>(units) * average.Units()), m_units(units), m_kept(average) {}

void StockAverage::Add(qint64 units, Money cost) {
    // Far beyond any stock: a product of two 64-bit figures, added a few times.
    constexpr __int128 kLargestValue = static_cast<__int128>(1) << 125;
    qint64 unitsAfter = 0;
    if (__builtin_add_overflow(m_units, units, &unitsAfter)) {
        m_withinRange = false;
        return;
    }
    if (unitsAfter == 0) {
        m_kept = Average();
        m_value = 0;
        m_units = 0;
        return;
    }
    m_value += static_cast<__int128>(units) * cost.Units();
    m_units = unitsAfter;
    if (m_value > kLargestValue || m_value < -kLargestValue)
        m_withinRange = false;
}

void StockAverage::TakeOut(qint64 units, Money cost) {
    if (units == std::numeric_limits<qint64>::min()) {
        m_withinRange = false;
        return;
    }
    Add(-units, cost);
}

std::optional<Money> StockAverage::Average() const {
    if (!m_withinRange)
        return std::nullopt;
    if (m_units == 0)
        return m_kept;
    return FromUnitsWithin(RoundedQuotient(m_value, m_units));
}

QString Money::PlainText() const {
    // Written into one buffer: reports and exports write one for many of their fields.
    std::array<char, 24> text{};
    const quint64 magnitude = m_units < 0 ? 0 - quint64(m_units) : quint64(m_units);
    char* end = std::to_chars(text.data() + 1, text.data() + text.size(), magnitude / kScale).ptr;
    if (const int fraction = int(magnitude % kScale); fraction != 0) {
        *end++ = '.';
        for (int divisor = static_cast<int>(kScale) / 10, left = fraction; left != 0;
             divisor /= 10) {
            *end++ = char('0' + left / divisor);
            left %= divisor;
        }
    }
    char* begin = text.data() + 1;
    if (m_units < 0)
        *--begin = '-';
    return QString::fromLatin1(begin, end - begin);
}

} // namespace korv
