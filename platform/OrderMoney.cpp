/*
 * Works out an order's figures in exact ten-thousandths and builds SQL that rounds to the cent the
 * same way in the engine. AddLine feeds the sub total through Add, whose out-of-range flag makes
 * Charge return none.
 */
#include "OrderMoney.h"

namespace korv {

std::optional<Money> LineAmount(qint64 quantity, Money price) {
    const auto exact = price.TimesWithin(quantity);
    if (!exact)
        return std::nullopt;
    // Rounded only after the exact product: 3 times 1.2345 is 3.7035, which becomes 3.70.
    return exact->RoundedToCents();
}

std::optional<Money> TaxOn(Money subTotal, Money ratePercent) {
    return subTotal.PercentOfWithin(ratePercent, Money::Rounding::Cents, Money());
}

void OrderMoney::Add(Money& sum, std::optional<Money> amount) {
    // A missing line amount or an overflowing sum leaves the sum as it was and flags the order; no
    // later line clears the flag.
    const auto added = amount ? Money::SumWithin(sum, *amount) : std::nullopt;
    if (added)
        sum = *added;
    else
        m_withinRange = false;
}

void OrderMoney::AddLine(qint64 quantity, Money price) {
    Add(m_subTotal, LineAmount(quantity, price));
}

std::optional<OrderCharge> OrderMoney::Charge(Money freight, Money taxRatePercent) const {
    if (!m_withinRange)
        return std::nullopt;
    OrderCharge charge;
    charge.subTotal = m_subTotal;
    charge.freight = freight.RoundedToCents();
    charge.paid = m_paid;
    const auto tax = TaxOn(m_subTotal, taxRatePercent);
    // Each sum is taken only once the one before it exists, so any overflow on the way ends in
    // none.
    const auto plain = tax ? Money::SumWithin(m_subTotal, charge.freight) : std::nullopt;
    const auto total = plain ? Money::SumWithin(*plain, *tax) : std::nullopt;
    const auto balance = total ? Money::SumWithin(*total, -m_paid) : std::nullopt;
    if (!balance)
        return std::nullopt;
    charge.tax = *tax;
    charge.total = *total;
    charge.balance = *balance;
    return charge;
}

namespace {

// A whole number of ten-thousandths rounded to the cent in SQL, halves away from zero (the
// engine's integer division truncates toward zero).
QString UnitsToCentSql(const QString& units) {
    // Adds half a cent (50 units) in the direction of the sign, then drops the rest: 12350 becomes
    // 12400, and -12350 becomes -12400.
    return QStringLiteral("(((%1) + CASE WHEN (%1) < 0 THEN -50 ELSE 50 END) / 100 * 100)")
        .arg(units);
}

} // namespace

QString MoneyUnitsSql(const QString& amount) {
    return QStringLiteral("money_units(%1)").arg(amount);
}

QString LineAmountUnitsSql(const QString& quantity, const QString& price) {
    return UnitsToCentSql(QStringLiteral("%1 * (%2)").arg(MoneyUnitsSql(price), quantity));
}

QString AmountUnitsToCentSql(const QString& amount) {
    return UnitsToCentSql(MoneyUnitsSql(amount));
}

} // namespace korv
