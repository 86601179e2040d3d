#include "OrderFigures.h"

#include "DisplayFormat.h"

using korv::Money;

QString MoneyCaption(const QString& amount) {
    return korv::FormatText(amount, korv::kFormatMoney) + u' ';
}

QString MoneyCaption(Money amount) {
    return korv::FormatMoney(amount) + u' ';
}

PaneTotals WorkOutTotals(const QString& subTotalCaption, const QString& freightCaption,
                         const QString& taxRate, const QString& paidCaption) {
    const Money subTotal = Money::FromText(subTotalCaption);
    const Money tax = subTotal.PercentOf(Money::FromText(taxRate), Money::Rounding::Cents);
    const Money total = subTotal + Money::FromText(freightCaption) + tax;
    return {MoneyCaption(tax), MoneyCaption(total),
            MoneyCaption(total - Money::FromText(paidCaption))};
}
