#pragma once

#include "Money.h"

#include <QString>

namespace korv {

// The display formats a column can carry.
inline const QString kFormatMoney = QStringLiteral("##0.00");
inline const QString kFormatWhole = QStringLiteral("########0");
inline const QString kFormatDay = QStringLiteral("dd-mmm-yy");
inline const QString kFormatDayTime = QStringLiteral("dd-mmm-yy hh:mm AMPM");
inline const QString kFormatMonth = QStringLiteral("mmm-yy");

inline bool IsDateFormat(const QString& format) {
    return format == kFormatDay || format == kFormatDayTime;
}

// "##0.00": at least one whole digit, two decimals, halves away from zero, no thousands
// separators, "." as the decimal point, and never "-0.00".
QString FormatMoney(Money value);
// The same after a currency symbol, with "-" before the symbol: "-$3.00".
QString FormatMoney(Money value, QStringView symbol);

// A rate in percent to the places it has: "##0.00" when it has two places or fewer ("8.25",
// "10.00"), else every place it holds ("8.875"), so that a rate shows what the tax is worked
// out at.
QString FormatRate(Money rate);

// "########0": the nearest whole number, halves away from zero, never "-0".
QString FormatWholeNumber(double value);

// A text as a format shows it, the way a box re-formats what was typed: a number format
// shows the text's numeric value when the text is numeric and leaves any other text as it
// is; a date format shows a valid date text in that form and leaves any other text as it is.
QString FormatText(const QString& text, const QString& format);

} // namespace korv
