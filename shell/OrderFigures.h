#pragma once

#include "Money.h"

#include <QString>

// The money figures of the order panes. Each label shows its amount as "##0.00" followed by one
// blank; the totals are worked out from the figures as the pane shows them.

// An amount as a money label shows it; a text that is no number stays as it is ("" gives " ").
QString MoneyCaption(const QString& amount);
QString MoneyCaption(korv::Money amount);

// An amount as a money label shows it, to the cent: the figure a pane works its totals out from.
korv::Money ShownAmount(const QString& amount);

// The totals of an order pane from its amounts: the tax of the sub total to the cent, the total,
// and the balance still to pay.
struct OrderTotals {
    korv::Money salesTax;
    korv::Money total;
    korv::Money balance;
};
OrderTotals WorkOutTotals(korv::Money subTotal, korv::Money freight, korv::Money taxRate,
                          korv::Money paid = korv::Money());
