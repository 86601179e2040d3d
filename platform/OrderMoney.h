#pragma once

#include "Money.h"

#include <QString>
#include <optional>

namespace korv {

// An order's money as it is charged, worked out here only, so that its screens, its stored
// due and paid amounts and every document printed of it show the same figures: each line is
// its quantity times its price rounded to the cent, as its line shows it; the sub total adds
// those; the tax is the order's rate, to all its places, on the sub total, rounded to the cent;
// the total adds sub total, freight (to the cent) and tax; the paid amount adds each payment
// to the cent; the balance is what is left of the total.
struct OrderCharge {
    Money subTotal;
    Money freight;
    Money tax;
    Money total;
    Money paid;
    Money balance;
};

// A line's amount: quantity times price, rounded once to the cent; none beyond the money range.
std::optional<Money> LineAmount(qint64 quantity, Money price);

// The tax of a sub total at a rate in percent, to the cent; none beyond the money range.
std::optional<Money> TaxOn(Money subTotal, Money ratePercent);

// The figures of an order from its parts as they are added; an amount that would leave the
// money range makes the whole charge none.
class OrderMoney {
public:
    OrderMoney() = default;
    // An order whose sub total and paid amount are already known (each a sum of amounts to
    // the cent, as the SQL of LineAmountUnitsSql adds them).
    OrderMoney(Money subTotal, Money paid) : m_subTotal(subTotal), m_paid(paid) {}

    void AddLine(qint64 quantity, Money price);

    std::optional<OrderCharge> Charge(Money freight, Money taxRatePercent) const;

private:
    void Add(Money& sum, std::optional<Money> amount);

    Money m_subTotal;
    Money m_paid;
    bool m_withinRange = true;
};

// An SQL expression of a stored amount in ten-thousandths, read as the program reads it
// (Money::FromStored), from the SQL of the amount.
QString MoneyUnitsSql(const QString& amount);

// An SQL expression of a line's amount in ten-thousandths, as a whole number rounded to the
// cent (halves away from zero), from the SQL of its quantity and of its price: the sum of it
// over an order's lines is the order's sub total in ten-thousandths.
QString LineAmountUnitsSql(const QString& quantity, const QString& price);

// The same for one amount (a payment, a freight): the amount to the cent, in ten-thousandths.
QString AmountUnitsToCentSql(const QString& amount);

} // namespace korv
