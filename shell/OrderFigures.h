#pragma once

#include "Money.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The figures of the order panes. Each money label shows its amount as "##0.00" written as the
// region writes figures ("8,50" where the comma divides), followed by one blank; the totals are
// worked out as the order is charged, from its sub total, freight and paid amount to the cent and
// its rate to all its places. What an order does not hold shows as nothing.

// An amount as a money label shows it; none shows as the blank alone.
QString MoneyCaption(korv::Money amount);
QString MoneyCaption(const std::optional<korv::Money>& amount);

// An amount as a money label shows it, to the cent: the figure a pane works its totals out from.
korv::Money ShownAmount(const std::optional<korv::Money>& amount);

// A rate as its box shows it, to the places it has ("8.25", "8,875" where the comma divides), and a
// date as "dd-mmm-yy" or with its time of day as "dd-mmm-yy hh:mm AMPM"; "" for none.
QString RateText(const std::optional<korv::Money>& rate);
QString DayText(const std::optional<QDateTime>& date);
QString DayTimeText(const std::optional<QDateTime>& date);

// The totals of an order pane from its amounts, as the order is charged: the tax of the sub total
// at the whole rate to the cent, the total, and the balance still to pay. Each is none where a
// figure would leave the money range: the pane then shows nothing, and tells the person so
// (kTotalBeyondRange). A figure worked from a sub total or paid amount that is none is none too.
struct OrderTotals {
    std::optional<korv::Money> salesTax;
    std::optional<korv::Money> total;
    std::optional<korv::Money> balance;
};
inline const QString kTotalBeyondRange =
    QStringLiteral("The total of the order is beyond the largest amount of money");
OrderTotals WorkOutTotals(const std::optional<korv::Money>& subTotal, korv::Money freight,
                          korv::Money taxRate,
                          const std::optional<korv::Money>& paid = korv::Money());
