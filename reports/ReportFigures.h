#pragma once

#include "DateText.h"
#include "DisplayFormat.h"
#include "Money.h"

#include <QString>

// A computed amount as the text FormatMoney reads.
inline QString AmountText(double value) {
    return korv::Money::FromDouble(value).PlainText();
}

// A date column as "dd-mmm-yy"; a Null date prints as nothing.
inline QString DayText(const QString& fieldText) {
    const auto date = korv::ParseDateText(fieldText);
    return date ? korv::FormatDay(date->date()) : QString();
}

// A rate as "##0.00", without a currency symbol.
inline QString RateText(const QString& fieldText) {
    return korv::FormatText(fieldText, korv::kFormatMoney);
}
