/*
 * Formats order-pane figures through the regional text helpers and works out totals through
 * OrderMoney, turning a missing input or an out-of-range charge into empty results.
 */
#include "OrderFigures.h"

#include "DateText.h"
#include "DisplayFormat.h"
#include "OrderMoney.h"
#include "RegionalFigure.h"

using korv::Money;

QString MoneyCaption(Money amount) {
    return korv::RegionalMoneyText(amount) + u' ';
}

QString MoneyCaption(const std::optional<Money>& amount) {
    // The lone blank matches the trailing blank a shown amount always has.
    return amount ? MoneyCaption(*amount) : QStringLiteral(" ");
}

Money ShownAmount(const std::optional<Money>& amount) {
    return amount ? amount->RoundedToCents() : Money();
}

QString RateText(const std::optional<Money>& rate) {
    return rate ? korv::RegionalRateText(*rate) : QString();
}

QString DayText(const std::optional<QDateTime>& date) {
    return date ? korv::FormatDay(date->date()) : QString();
}

QString DayTimeText(const std::optional<QDateTime>& date) {
    return date ? korv::FormatDayTime(*date) : QString();
}

OrderTotals WorkOutTotals(const std::optional<Money>& subTotal, Money freight, Money taxRate,
                          const std::optional<Money>& paid) {
    if (!subTotal)
        return {};
    // A missing paid amount is charged as zero, but the balance is then left as none.
    const auto charge =
        korv::OrderMoney(*subTotal, paid.value_or(Money())).Charge(freight, taxRate);
    if (!charge)
        return {};
    return {charge->tax, charge->total, paid ? std::optional(charge->balance) : std::nullopt};
}
