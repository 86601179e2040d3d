#include "DisplayFormat.h"

#include "DateText.h"
#include "NumericText.h"

#include <cmath>

namespace korv {

QString FormatMoney(Money value) {
    const qint64 cents = DivideRoundingHalfAway(value.Units(), Money::kScale / 100);
    const qint64 magnitude = cents < 0 ? -cents : cents;
    // Put together by hand: an export writes one for every amount it holds.
    QString text = QString::number(magnitude / 100);
    const int fraction = static_cast<int>(magnitude % 100);
    text += u'.';
    text += QChar(u'0' + fraction / 10);
    text += QChar(u'0' + fraction % 10);
    return cents < 0 ? u'-' + text : text;
}

QString FormatWholeNumber(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const double rounded = std::round(value); // halves away from zero
    return rounded == 0 ? QStringLiteral("0") : QString::number(rounded, 'f', 0);
}

QString FormatText(const QString& text, const QString& format) {
    if (format == kFormatMoney)
        return IsNumeric(text) ? FormatMoney(Money::FromText(text)) : text;
    if (format == kFormatWhole)
        return IsNumeric(text) ? FormatWholeNumber(NumericValue(text)) : text;
    const auto date =
        (IsDateFormat(format) || format == kFormatMonth) ? ParseDateText(text) : std::nullopt;
    if (!date)
        return text;
    if (format == kFormatDay)
        return FormatDay(date->date());
    if (format == kFormatMonth)
        return FormatMonth(date->date());
    return FormatDayTime(*date);
}

} // namespace korv
