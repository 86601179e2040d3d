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

OrderTotals WorkOutTotals(Money subTotal, Money freight, Money taxRate, Money paid) {
    const Money tax = subTotal.PercentOf(taxRate, Money::Rounding::Cents);
    const Money total = subTotal + freight + tax;
    return {tax, total, total - paid};
}
