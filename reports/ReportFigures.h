#pragma once

#include "DateText.h"
#include "DbValue.h"
#include "DisplayFormat.h"
#include "Money.h"
#include "NumericText.h"
#include "OrderMoney.h"
#include "RowReader.h"

#include <QString>

// A date column as "dd-mmm-yy"; a Null date prints as nothing.
inline QString DayText(const QString& fieldText) {
    const auto date = korv::ParseDateText(fieldText);
    return date ? korv::FormatDay(date->date()) : QString();
}

// A rate as "##0.00", or with every place it has beyond two, without a currency symbol; a text
// that is no number as it is.
inline QString RateText(const QString& fieldText) {
    return korv::IsNumeric(fieldText) ? korv::FormatRate(korv::Money::FromText(fieldText))
                                      : fieldText;
}

// The amount a field holds, as the report reads it: Null is 0, a text its numeric value. An
// amount beyond the money range stops the report with its error; it is never clamped.
korv::Money AmountOf(const db::Value& value);

// A unit figure (a product's, a sale line's, a purchase-order line's or a receipt's price or
// cost) as every report prints it: after the currency symbol, to every place it has
// ("$0.0933", "$12.50"), as a line is worked out at all of them, so that every line adds up as
// printed. An amount, worked out to the cent, prints "##0.00" (PageModel::FormatMoney).
QString UnitFigureText(const db::Value& value, const QString& symbol);

// A line's quantity times its price, read from the fields' values rather than their texts,
// exact; one beyond the money range stops the report.
korv::Money LineTotal(const db::RowReader& rows, const QString& quantity, const QString& price);

// A sale line's amount as its order is charged and its line prints it: quantity times price
// rounded once to the cent.
korv::Money ChargedLine(const db::RowReader& rows, const QString& quantity, const QString& price);

// An order's figures as it is charged, from its lines' amounts added to the cent, its freight,
// its rate to all its places and its paid amount as printed (to the cent), as every order's are
// worked out; beyond the money range it stops the report.
korv::OrderCharge ChargeOf(korv::Money subTotal, korv::Money freight, korv::Money ratePercent,
                           korv::Money paid = korv::Money());

// total + amount, and amount - less; a result beyond the money range stops the report with its
// error, never wraps.
korv::Money AddedWithin(korv::Money total, korv::Money amount);
korv::Money SubtractedWithin(korv::Money amount, korv::Money less);

// The tax of an order's sub total at its rate in percent, to the cent, as a sale order's tax is
// charged.
korv::Money TaxOf(korv::Money subTotal, korv::Money ratePercent);

// A running total of amounts as a report prints them: each is added as "##0.00" shows it, to the
// cent, so that the total is the sum of the figures a person reads above it however many there
// are. Worked out in whole ten-thousandths; beyond the money range it stops the report.
class PrintedTotal {
public:
    void Add(korv::Money amount) { m_sum = AddedWithin(m_sum, amount.RoundedToCents()); }
    korv::Money Sum() const { return m_sum; }

private:
    korv::Money m_sum;
};

// What is left of an amount after another, both as printed; for the balances of the documents.
korv::Money PrintedDifference(korv::Money amount, korv::Money less);
