#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace korv {

// Money and percentages: a 64-bit whole number of ten-thousandths, as the inventory's
// currency columns hold them. Arithmetic stays exact; rounding happens only where a value
// is written or shown.
class Money {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;
    static constexpr Money FromUnits(qint64 units) { return Money(units); }
    static constexpr Money FromWhole(qint64 whole) { return Money(whole * kScale); }
    // A stored amount: the shortest decimal text that reads back as the double, rounded to
    // ten-thousandths, halves away from zero. An amount written to the file reads back as
    // itself wherever the file can hold it (1.005 stays 1.005, 12345678901234.56 stays .56);
    // none beyond the range or for a value that is no number. The engine reads an amount by
    // the same rule (MoneyUnitsSql).
    static std::optional<Money> FromStored(double value);
    // The same, clamped to the range (0 for a value that is no number).
    static Money FromDouble(double value);
    // The amount the double's text with six decimals reads as (a sum written with 'f', 6).
    static Money FromSixDecimals(double value);
    // The numeric value of a text, read whole (exponent included) and taken digit by digit
    // (no binary rounding); a value beyond the range is clamped to it.
    static Money FromText(const QString& text);
    // The same, or none when the value lies beyond the range (about 922 million million):
    // what a write stores, which refuses such a value rather than clamp it.
    static std::optional<Money> FromTextWithin(const QString& text);

    constexpr qint64 Units() const { return m_units; }
    // The nearest double, as the amount is written to the file.
    double ToDouble() const;
    // Whether the file holds the amount as itself: written as a double, it reads back the same.
    // From about 70 million million (2^46) a double no longer holds every cent.
    bool IsHeldByStorage() const;
    // Rounded to whole cents, halves away from zero.
    Money RoundedToCents() const;
    // "2.5", "-3", "1.2345": the plain text of the value, "." as the decimal point.
    QString PlainText() const;

    constexpr bool IsNegative() const { return m_units < 0; }

    friend constexpr Money operator+(Money a, Money b) { return Money(a.m_units + b.m_units); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a.m_units - b.m_units); }
    friend constexpr Money operator-(Money a) { return Money(-a.m_units); }
    friend constexpr Money operator*(Money a, qint64 n) { return Money(a.m_units * n); }
    // Money times a rate given as money (a percentage's value, say), rounded to ten-thousandths.
    Money MultipliedBy(Money factor) const;
    // The same, or none when the product would leave the range.
    std::optional<Money> MultipliedByWithin(Money factor) const;
    enum class Rounding { TenThousandths, Cents };
    // plus + this amount times percent / 100, worked out exactly and rounded once, halves away
    // from zero: a price from a list price and (100 - discount) percent, a tax to the cent, a due
    // amount (sub total + freight + the tax of the sub total) to the cent.
    Money PercentOf(Money percent, Rounding rounding, Money plus) const;
    Money PercentOf(Money percent, Rounding rounding = Rounding::TenThousandths) const {
        return PercentOf(percent, rounding, Money(0));
    }
    // The same, or none when the result would leave the range: a computed amount never wraps.
    std::optional<Money> PercentOfWithin(Money percent, Rounding rounding, Money plus) const;
    // The price a cost sells at with a markup in percent: cost + cost x markup / 100, worked
    // out exactly and rounded once to the cent, halves away from zero, so that a line of it
    // adds up as "##0.00" shows it; a price below a cent keeps four places instead, so a cost
    // above 0 never sells at 0.00. None when the price would leave the range.
    static std::optional<Money> PriceFrom(Money cost, Money markup);
    // The markup in percent at which a cost sells at a price, the other way round: (price -
    // cost) x 100 / cost, worked out exactly and rounded once to the cent, halves away from
    // zero; 0 for a cost of 0, none when the markup would leave the range.
    static std::optional<Money> MarkupFrom(Money cost, Money price);
    // a + b and a times n, or none when the result would leave the range.
    static std::optional<Money> SumWithin(Money a, Money b);
    std::optional<Money> TimesWithin(qint64 n) const;
    // What percent of whole this amount is (this * 100 / whole), rounded once to
    // ten-thousandths; 0 when whole is 0.
    Money PercentageOf(Money whole) const;
    // The same rounded once as asked, or none when the result would leave the range: an
    // amount worked back from one that holds its tax.
    std::optional<Money> PercentageOfWithin(Money whole, Rounding rounding) const;
    Money& operator+=(Money other) {
        m_units += other.m_units;
        return *this;
    }
    Money& operator-=(Money other) {
        m_units -= other.m_units;
        return *this;
    }
    friend constexpr auto operator<=>(Money a, Money b) = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// A whole number divided with halves rounded away from zero.
qint64 DivideRoundingHalfAway(qint64 numerator, qint64 denominator);

// The average cost of a product's stock as receipts come in or are taken back out, worked out
// exactly: the stock's value (units times average) moves by each receipt's units times its
// cost, and the average is that value over the units, rounded once to ten-thousandths, halves
// away from zero. When the units come to 0 the average stays what it was until units come in
// again.
class StockAverage {
public:
    StockAverage(qint64 units, Money average);

    // Units received at a cost; negative units take a receipt back out.
    void Add(qint64 units, Money cost);
    void TakeOut(qint64 units, Money cost);

    qint64 Units() const { return m_units; }
    // None when the average, or a value on the way, would leave the range.
    std::optional<Money> Average() const;

private:
    __int128 m_value = 0; // ten-thousandths times units
    qint64 m_units = 0;
    std::optional<Money> m_kept; // the average while no units are left
    bool m_withinRange = true;
};

} // namespace korv
