/*
 * Turns database field values into report amounts and does the report's arithmetic on them,
 * throwing a db::Error whenever a result would leave the money range instead of wrapping. AmountOf
 * is the one reader the others go through. The sum, difference, tax and charge helpers each wrap a
 * checked korv operation that returns an empty optional on overflow, and turn that empty result
 * into the error.
 */
#include "ReportFigures.h"

#include "DbError.h"

#include <limits>

namespace {

db::Error TooLarge(const QString& text) {
    return db::Error(QStringLiteral("'%1' is too large a number").arg(text.trimmed()));
}

} // namespace

korv::Money AmountOf(const db::Value& value) {
    // kMostWhole is the largest whole count whose units, scaled by kScale, still fit in a qint64,
    // so FromWhole cannot overflow within ±kMostWhole.
    constexpr qint64 kMostWhole = std::numeric_limits<qint64>::max() / korv::Money::kScale;
    switch (value.kind()) {
    case db::Value::Kind::Money:
    case db::Value::Kind::Null:
        return value.toMoney();
    case db::Value::Kind::Integer:
        // A count such as a quantity: most lines hold one.
        if (const qint64 whole = value.toInteger(); whole <= kMostWhole && whole >= -kMostWhole)
            return korv::Money::FromWhole(whole);
        break;
    default:
        break;
    }
    // Every other kind, and an integer beyond ±kMostWhole, is read through its text; an empty
    // result from FromTextWithin throws TooLarge with the trimmed text.
    const QString text = value.toText();
    if (const auto amount = korv::Money::FromTextWithin(text))
        return *amount;
    throw TooLarge(text);
}

QString UnitFigureText(const db::Value& value, const QString& symbol) {
    // A text that is no number (written by another program) shows as it stands, as an amount's.
    if (value.kind() == db::Value::Kind::Text && !korv::IsNumeric(value.toText()))
        return symbol + value.toText();
    return korv::FormatRate(AmountOf(value), symbol);
}

korv::Money LineTotal(const db::RowReader& rows, const QString& quantity, const QString& price) {
    const korv::Money amount = AmountOf(rows.Field(price));
    const db::Value& count = rows.Field(quantity);
    // An integer quantity multiplies by its whole count; any other quantity is first read as an
    // amount. Either way an empty result means the product left the range.
    const auto line = count.kind() == db::Value::Kind::Integer
                          ? amount.TimesWithin(count.toInteger())
                          : amount.MultipliedByWithin(AmountOf(count));
    if (!line)
        throw db::Error(QStringLiteral("A line total of the report would be beyond the largest "
                                       "amount of money"));
    return *line;
}

korv::Money ChargedLine(const db::RowReader& rows, const QString& quantity, const QString& price) {
    return LineTotal(rows, quantity, price).RoundedToCents();
}

korv::OrderCharge ChargeOf(korv::Money subTotal, korv::Money freight, korv::Money ratePercent,
                           korv::Money paid) {
    // Paid is rounded to the cent before the charge is worked out, so it matches the printed
    // figure; freight and rate pass as they are.
    if (const auto charge =
            korv::OrderMoney(subTotal, paid.RoundedToCents()).Charge(freight, ratePercent))
        return *charge;
    throw db::Error(
        QStringLiteral("A total of the report would be beyond the largest amount of money"));
}

korv::Money AddedWithin(korv::Money total, korv::Money amount) {
    if (const auto sum = korv::Money::SumWithin(total, amount))
        return *sum;
    throw db::Error(
        QStringLiteral("A total of the report would be beyond the largest amount of money"));
}

korv::Money SubtractedWithin(korv::Money amount, korv::Money less) {
    // The lowest amount has no opposite within the range.
    if (less.Units() == std::numeric_limits<qint64>::min()) {
        const korv::Money unit = korv::Money::FromUnits(1);
        return AddedWithin(AddedWithin(amount, -(less + unit)), unit);
    }
    return AddedWithin(amount, -less);
}

korv::Money TaxOf(korv::Money subTotal, korv::Money ratePercent) {
    if (const auto tax = korv::TaxOn(subTotal, ratePercent))
        return *tax;
    throw db::Error(
        QStringLiteral("A tax of the report would be beyond the largest amount of money"));
}

korv::Money PrintedDifference(korv::Money amount, korv::Money less) {
    // Both sides are rounded to the cent first, so the difference is exactly what the two printed
    // figures show.
    return SubtractedWithin(amount.RoundedToCents(), less.RoundedToCents());
}
