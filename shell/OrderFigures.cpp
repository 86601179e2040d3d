#include "OrderFigures.h"

#include "DisplayFormat.h"

using korv::Money;

QString MoneyCaption(const QString& amount) {
    return korv::FormatText(amount, korv::kFormatMoney) + u' ';
}

QString MoneyCaption(Money amount) {
    return korv::FormatMoney(amount) + u' ';
}

Money TaxOf(Money amount, Money ratePercent) {
    // Ten-thousandths times ten-thousandths over 100 percent: 10^10 of them make one unit.
    constexpr __int128 perCent = static_cast<__int128>(Money::kScale) * Money::kScale;
    const __int128 exact = static_cast<__int128>(amount.Units()) * ratePercent.Units();
    const __int128 cents =
        exact >= 0 ? (exact + perCent / 2) / perCent : (exact - perCent / 2) / perCent;
    return Money::FromUnits(static_cast<qint64>(cents) * (Money::kScale / 100));
}

PaneTotals WorkOutTotals(const QString& subTotalCaption, const QString& freightCaption,
                         const QString& taxRate, const QString& paidCaption) {
    const Money subTotal = Money::FromText(subTotalCaption);
    const Money tax = TaxOf(subTotal, Money::FromText(taxRate));
    const Money total = subTotal + Money::FromText(freightCaption) + tax;
    return {MoneyCaption(tax), MoneyCaption(total),
            MoneyCaption(total - Money::FromText(paidCaption))};
}
