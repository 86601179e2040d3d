/*
 * Turns money, rates, whole numbers and typed text into the strings a column's format shows.
 * FormatText picks a formatter by comparing the format string, and leaves unreadable text
 * unchanged.
 */
#include "DisplayFormat.h"

#include "DateText.h"
#include "NumericText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace korv {

QString FormatMoney(Money value, QStringView symbol) {
    // Rounds to whole cents before the sign is taken, so an amount that rounds to zero gets no
    // minus.
    const qint64 cents = DivideRoundingHalfAway(value.Units(), Money::kScale / 100);
    // Negated in unsigned arithmetic so that the most negative value cannot overflow.
    const quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    // Put together in one piece: reports and exports write one for every amount they hold.
    std::array<char, 24> whole{};
    char* wholeEnd = std::to_chars(whole.begin(), whole.end(), magnitude / 100).ptr;
    const qsizetype wholeSize = wholeEnd - whole.data();
    const int fraction = static_cast<int>(magnitude % 100);
    // Sized exactly: a sign, the symbol, the whole digits, a point and two digits. For example,
    // -1234 cents with "$" gives 1+1+2+3 = 7 characters, "-$12.34".
    QString text((cents < 0 ? 1 : 0) + symbol.size() + wholeSize + 3, Qt::Uninitialized);
    QChar* out = text.data();
    if (cents < 0)
        *out++ = u'-';
    out = std::copy(symbol.begin(), symbol.end(), out);
    out = std::transform(whole.data(), wholeEnd, out, QChar::fromLatin1);
    *out++ = u'.';
    *out++ = QChar(u'0' + fraction / 10);
    *out = QChar(u'0' + fraction % 10);
    return text;
}

QString FormatMoney(Money value) {
    return FormatMoney(value, QStringView());
}

QString FormatRate(Money rate) {
    return FormatRate(rate, QStringView());
}

QString FormatRate(Money rate, QStringView symbol) {
    if (rate == rate.RoundedToCents())
        return FormatMoney(rate, symbol);
    const QString plain = rate.PlainText();
    return rate.IsNegative() ? u'-' + symbol.toString() + plain.mid(1) : symbol.toString() + plain;
}

QString FormatWholeNumber(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const double rounded = std::round(value); // halves away from zero
    // Comparing with 0 also matches -0.0, so -0.4 gives "0".
    return rounded == 0 ? QStringLiteral("0") : QString::number(rounded, 'f', 0);
}

QString FormatText(const QString& text, const QString& format) {
    if (format == kFormatMoney)
        return IsNumeric(text) ? FormatMoney(Money::FromText(text)) : text;
    if (format == kFormatRate)
        return IsNumeric(text) ? FormatRate(Money::FromText(text)) : text;
    if (format == kFormatWhole)
        return IsNumeric(text) ? FormatWholeNumber(NumericValue(text)) : text;
    // Only date and month formats parse the text. Any other format leaves date empty, and the text
    // comes back as it was.
    const auto date =
        (IsDateFormat(format) || format == kFormatMonth) ? ParseDateText(text) : std::nullopt;
    if (!date)
        return text;
    if (format == kFormatDay)
        return FormatDay(date->date());
    if (format == kFormatMonth)
        return FormatMonth(date->date());
    // Reached only for kFormatDayTime.
    return FormatDayTime(*date);
}

} // namespace korv
