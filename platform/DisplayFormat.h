#pragma once

#include "Money.h"

#include <QString>

namespace korv {

// The display formats a column can carry.
inline const QString kFormatMoney = QStringLiteral("##0.00");
// A figure of up to four places in a box: as money, with every place beyond two it has
// (FormatRate). The catalogue gives no column this format; the boxes of a rate column and of a
// unit figure (a price or cost of one unit) take it.
inline const QString kFormatRate = QStringLiteral("##0.00##");
inline const QString kFormatWhole = QStringLiteral("########0");
inline const QString kFormatDay = QStringLiteral("dd-mmm-yy");
inline const QString kFormatDayTime = QStringLiteral("dd-mmm-yy hh:mm AMPM");
inline const QString kFormatMonth = QStringLiteral("mmm-yy");

inline bool IsDateFormat(const QString& format) {
    return format == kFormatDay || format == kFormatDayTime;
}

// A box of an amount: money or a rate, which take the same keys and are read alike.
inline bool IsAmountFormat(const QString& format) {
    return format == kFormatMoney || format == kFormatRate;
}

// "##0.00": at least one whole digit, two decimals, halves away from zero, no thousands
// separators, "." as the decimal point, and never "-0.00".
QString FormatMoney(Money value);
// The same after a currency symbol, with "-" before the symbol: "-$3.00".
QString FormatMoney(Money value, QStringView symbol);

// A rate in percent as "##0.00", or with every place it has beyond two ("8.875"): the tax
// worked out at a rate is worked out at all its places, so it is shown with all of them. A
// sale line's price is shown so too ("0.0933"), as its line is charged at all its places.
QString FormatRate(Money rate);
// The same after a currency symbol, with "-" before the symbol: "$0.0933", "-$3.00".
QString FormatRate(Money rate, QStringView symbol);

// "########0": the nearest whole number, halves away from zero, never "-0".
QString FormatWholeNumber(double value);

// A text as a format shows it, the way a box re-formats what was typed: a number format
// shows the text's numeric value when the text is numeric and leaves any other text as it
// is; a date format shows a valid date text in that form and leaves any other text as it is.
QString FormatText(const QString& text, const QString& format);

} // namespace korv
