#include "OrderFigures.h"

#include "DisplayFormat.h"
#include "NumericText.h"

using korv::Money;

QString MoneyCaption(const QString& amount) {
    return korv::FormatText(amount, korv::kFormatMoney) + u' ';
}

QString MoneyCaption(Money amount) {
    return korv::FormatMoney(amount) + u' ';
}

Money ShownAmount(const QString& amount) {
    const Money value = Money::FromText(amount);
    return korv::IsNumeric(amount) ? value.RoundedToCents() : value;
}

PaneTotals WorkOutTotals(const QString& subTotalCaption, const QString& freightCaption,
                         const QString& taxRate, const QString& paidCaption) {
    const OrderTotals totals =
        WorkOutTotals(Money::FromText(subTotalCaption), Money::FromText(freightCaption),
                      Money::FromText(taxRate), Money::FromText(paidCaption));
    return {MoneyCaption(totals.salesTax), MoneyCaption(totals.total),
            MoneyCaption(totals.balance)};
}

OrderTotals WorkOutTotals(Money subTotal, Money freight, Money taxRate, Money paid) {
    const Money tax = subTotal.PercentOf(taxRate, Money::Rounding::Cents);
    const Money total = subTotal + freight + tax;
    return {tax, total, total - paid};
}
