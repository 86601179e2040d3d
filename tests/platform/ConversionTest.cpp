#include "DateText.h"
#include "DisplayFormat.h"
#include "Money.h"
#include "NumericText.h"
#include "RegionalFigure.h"
#include "Regions.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

using namespace korv;

TEST(NumericValue, TakesTheLeadingNumberOfATextAsBoxesAreRead) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12},  {"abc", 0},     {"", 0},      {"0.00", 0}, {" 1 2 . 5 ", 12.5},
        {"\t-3\n", -3}, {"+4.5x", 4.5}, {".5", 0.5},  {"5.", 5},   {"1.2.3", 1.2},
        {"1e3", 1000},  {"2D2", 200},   {"1e", 1},    {"-", 0},    {"&H1F", 31},
        {"&o17", 15},   {"&Hzz", 0},    {"0012", 12}, {"1,5", 1},  {"--1", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NumericValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(NumericValue, TellsWholeNumericTextsAndRoundsToLongs) {
    EXPECT_TRUE(IsNumeric(" 12.5 "));
    EXPECT_TRUE(IsNumeric("-3"));
    EXPECT_TRUE(IsNumeric("&H1F"));
    EXPECT_FALSE(IsNumeric("x12"));
    EXPECT_FALSE(IsNumeric("12abc"));
    EXPECT_FALSE(IsNumeric(""));
    EXPECT_FALSE(IsNumeric("."));
    EXPECT_EQ(WholeNumberValue("2.5"), 2); // halves to even, as a whole-number conversion does
    EXPECT_EQ(WholeNumberValue("3.5"), 4);
    EXPECT_EQ(WholeNumberValue("-7.6abc"), -8);
    EXPECT_EQ(WholeNumberValue("99999999999"), 2147483647);
}

// A number is read whole, exponent included: never as a string of its digits.
TEST(NumericValue, ReadsExponentsWholeForMoneyAndCounts) {
    const struct {
        const char* text;
        const char* digits;
        const char* money; // stored ten-thousandths, or "refused" beyond the currency range
        const char* count; // the 32-bit whole number, or "refused" beyond its range
    } cases[] = {
        {"1e-7", "0.0000001", "0", "0"},
        {"5e-7", "0.0000005", "0", "0"},
        {"-5e-5", "-0.00005", "-0.0001", "0"},
        {"1.1102230246251565E-16", "0.00000000000000011102230246251565", "0", "0"},
        {"1.5e3", "1500", "1500", "1500"},
        {"12.5E-1x", "1.25", "1.25", "1"},
        {"2D2", "200", "200", "200"},
        {"1e+2", "100", "100", "100"},
        {"1e", "1", "1", "1"},
        {"-0.00", "-0.00", "0", "0"},
        {"-0e3", "0", "0", "0"},
        {"1e15", "1000000000000000", "refused", "refused"},
        {"-1E15", "-1000000000000000", "refused", "refused"},
        {"922337203685477.5807", "922337203685477.5807", "922337203685477.5807", "refused"},
        {"922337203685477.58075", "922337203685477.58075", "refused", "refused"},
        {"-922337203685477.5808", "-922337203685477.5808", "-922337203685477.5808", "refused"},
        {"2147483647.4", "2147483647.4", "2147483647.4", "2147483647"},
        {"2147483647.5", "2147483647.5", "2147483647.5", "refused"},
        {"-2147483648", "-2147483648", "-2147483648", "-2147483648"},
        {"1e400", nullptr, "refused", "refused"},
        {"1e-400", nullptr, "0", "0"},
        {"1e99999999999999999999", nullptr, "refused", "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.digits) {
            EXPECT_EQ(NumericDigits(c.text), c.digits);
        }
        const auto money = Money::FromTextWithin(c.text);
        EXPECT_EQ(money ? money->PlainText() : "refused", c.money);
        const auto count = WholeNumberWithin(c.text, -2147483648LL, 2147483647LL);
        EXPECT_EQ(count ? QString::number(*count) : "refused", c.count);
    }
    EXPECT_DOUBLE_EQ(NumericValue("1.1102230246251565E-16"), 1.1102230246251565E-16);
    EXPECT_EQ(Money::FromText("1e15").PlainText(), "922337203685477.5807"); // shown, not stored
    EXPECT_EQ(Money::FromDouble(1e17).PlainText(), "922337203685477.5807");
    EXPECT_EQ(Money::FromDouble(-123456789012.25).PlainText(), "-123456789012.25");
}

TEST(NumberText, WritesNumbersWithAPointAndNoNoise) {
    EXPECT_EQ(NumberText(12), "12");
    EXPECT_EQ(NumberText(2.5), "2.5");
    EXPECT_EQ(NumberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(NumberText(-0.0), "0");
    EXPECT_EQ(NumberText(0.00001), "0.00001");
}

TEST(Money, KeepsTenThousandthsExactly) {
    EXPECT_EQ(Money::FromText("1.005").Units(), 10050);
    EXPECT_EQ(Money::FromDouble(1.005).Units(), 10050);
    EXPECT_EQ(Money::FromText("12abc").Units(), 120000);
    EXPECT_EQ(Money::FromText("0.00005").Units(), 1); // halves away from zero
    EXPECT_EQ(Money::FromText("-0.00005").Units(), -1);
    EXPECT_EQ(Money::FromDouble(0.1 + 0.2).Units(), 3000);
    EXPECT_EQ((Money::FromText("0.1") + Money::FromText("0.2")).PlainText(), "0.3");
    EXPECT_EQ(Money::FromText("19.99").MultipliedBy(Money::FromText("7.25")).PlainText(),
              "144.9275");
    EXPECT_EQ(Money::FromText("-2.5").PlainText(), "-2.5");
    EXPECT_EQ(Money::FromText("1.005").RoundedToCents().PlainText(), "1.01");
}

TEST(Money, ReadsADoubleAsTheTextOfItsDigitsReads) {
    // Ties of the digits as text, halves at the fifth decimal, negatives, the ends of the
    // ranges read from digits and values far beyond the range.
    const double cases[] = {2.675,
                            1.005,
                            -1.005,
                            0.145,
                            -4.35,
                            1.0 / 3,
                            0.1 + 0.2,
                            1.004949996,
                            0.00005,
                            -0.00005,
                            0.0000999949999,
                            0.0001,
                            0.0078125,
                            1.000030517578125,
                            1000000000.015625,
                            99999999999.99995,
                            123456789.123456789,
                            8.99999999999999e14,
                            9e14,
                            1e15,
                            -1e17,
                            1e-7,
                            5e-324};
    for (const double value : cases) {
        SCOPED_TRACE(NumberText(value).toStdString());
        EXPECT_EQ(Money::FromDouble(value), Money::FromText(NumberText(value)));
        EXPECT_EQ(Money::FromSixDecimals(value), Money::FromText(QString::number(value, 'f', 6)));
    }
    // Fifteen significant digits against six decimals: the fifth decimal differs.
    EXPECT_EQ(Money::FromDouble(1.004949996).PlainText(), "1.0049");
    EXPECT_EQ(Money::FromSixDecimals(1.004949996).PlainText(), "1.005");
    EXPECT_EQ(Money::FromDouble(2.675).PlainText(), "2.675");
    EXPECT_EQ(Money::FromSixDecimals(-1e17).PlainText(), "-922337203685477.5808");
}

TEST(Money, PercentOfRoundsOnceFromTheExactProduct) {
    using R = Money::Rounding;
    const struct {
        const char* amount;
        const char* percent;
        R rounding;
        const char* plus;
        const char* result;
    } cases[] = {
        {"2.5", "140", R::TenThousandths, "0", "3.5"},
        {"0.0001", "50", R::TenThousandths, "0", "0.0001"}, // a half away from zero
        {"-0.0001", "50", R::TenThousandths, "0", "-0.0001"},
        {"10.10", "8.25", R::Cents, "0", "0.83"}, // 0.83325
        {"-10.10", "8.25", R::Cents, "0", "-0.83"},
        {"0.0606", "8.25", R::Cents, "0", "0"},          // 0.0049995: rounded once, not twice
        {"10.125", "8.25", R::Cents, "12.125", "12.96"}, // 12.125 + 0.8353125
        {"900000000000", "100", R::Cents, "0", "900000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::FromText(c.amount)
                      .PercentOf(Money::FromText(c.percent), c.rounding, Money::FromText(c.plus))
                      .PlainText(),
                  c.result)
            << c.amount << " " << c.percent << " + " << c.plus;
    EXPECT_EQ(DivideRoundingHalfAway(5, -2), -3);
    EXPECT_EQ(DivideRoundingHalfAway(4, 3), 1);
}

// A price from a cost and a markup is rounded once to the cent, so a line of 15 at it is 15
// times the price shown; below a cent it keeps four places, so a cost above 0 never sells at 0.
TEST(Money, APriceFromCostAndMarkupIsRoundedOnceToTheCentOrBelowACentToFourPlaces) {
    const struct {
        const char* cost;
        const char* markup;
        const char* price; // "" when refused
    } cases[] = {
        {"17.2308", "50", "25.85"}, // 25.8462
        {"1.01", "50", "1.52"},     // 1.515: a half away from zero
        {"-1.01", "50", "-1.52"},   // and below zero
        {"0.99", "0.5", "0.99"},    // 0.99495: not 0.9950 and then 1.00
        {"0.03", "-50", "0.02"},    // a negative markup, 0.015
        {"10", "-150", "-5"},       // below cost and below zero
        {"12.3456", "0", "12.35"},  // no markup still gives a price to the cent
        {"0", "999", "0"},
        {"922337203685477", "0", "922337203685477"},
        {"900000000000000", "100", ""},  // beyond the range
        {"-900000000000000", "100", ""}, // beyond it below zero
        {"1", "922337203685477", "9223372036855.77"},
        {"0.0033", "48.48", "0.0049"}, // 0.00489984, not 0.00
        {"0.0033", "50", "0.005"},     // 0.00495: a half away from zero
        {"0.0066", "50", "0.0099"},
        {"0.0067", "50", "0.01"}, // 0.01005: a cent or more is to the cent
        {"-0.0033", "50", "-0.005"},
    };
    for (const auto& c : cases) {
        const auto price = Money::PriceFrom(Money::FromText(c.cost), Money::FromText(c.markup));
        EXPECT_EQ(price ? price->PlainText() : QString(), c.price) << c.cost << " " << c.markup;
    }
}

// The markup a price gives over a cost is rounded once to the cent, the way back from a price.
TEST(Money, AMarkupFromCostAndPriceIsRoundedOnceToTheCent) {
    const struct {
        const char* cost;
        const char* price;
        const char* markup; // "" when refused
    } cases[] = {
        {"10.125", "12.15", "20"},      // the price the cost and 20 give
        {"3", "4", "33.33"},            // 33.333...
        {"1.01", "1.0151", "0.5"},      // 0.50495: not 0.5050 and then 0.51
        {"8", "8.0004", "0.01"},        // 0.005: a half away from zero
        {"8", "7.9996", "-0.01"},       // and below zero
        {"4", "2", "-50"},              // a price below the cost
        {"0", "9", "0"},                // no cost, no markup
        {"0.0001", "900000000000", ""}, // beyond the range
    };
    for (const auto& c : cases) {
        const auto markup = Money::MarkupFrom(Money::FromText(c.cost), Money::FromText(c.price));
        EXPECT_EQ(markup ? markup->PlainText() : QString(), c.markup) << c.cost << " " << c.price;
    }
}

// The exact average of two lots in ten-thousandths, rounded halves up, worked out by plain
// long division: the oracle the stock's average is held to.
qint64 ExactAverage(qint64 unitsA, qint64 costA, qint64 unitsB, qint64 costB) {
    const qint64 value = unitsA * costA + unitsB * costB;
    const qint64 units = unitsA + unitsB;
    const qint64 whole = value / units;
    return 2 * (value % units) >= units ? whole + 1 : whole;
}

// A receipt's average and the average with a receipt taken back out, over ordinary receipts,
// are the exact averages rounded once, halves away from zero.
TEST(StockAverage, IsTheExactAverageRoundedOnce) {
    std::mt19937 random(20261216);
    const auto between = [&](qint64 low, qint64 high) {
        return std::uniform_int_distribution<qint64>(low, high)(random);
    };
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        const qint64 stock = between(1, 60);
        const qint64 cost = between(1, 99999999);
        const qint64 received = between(1, 60);
        const qint64 receiptCost = between(1, 999999) * 100;
        StockAverage receipt(stock, Money::FromUnits(cost));
        receipt.Add(received, Money::FromUnits(receiptCost));
        ASSERT_EQ(receipt.Average(),
                  Money::FromUnits(ExactAverage(stock, cost, received, receiptCost)))
            << stock << " at " << cost << " + " << received << " at " << receiptCost;
        // The same receipt taken back out of a stock that holds it.
        const qint64 remaining = ExactAverage(stock + received, cost, -received, receiptCost);
        if (remaining <= 0)
            continue;
        StockAverage undo(stock + received, Money::FromUnits(cost));
        undo.TakeOut(received, Money::FromUnits(receiptCost));
        ASSERT_EQ(undo.Average(), Money::FromUnits(remaining))
            << stock + received << " at " << cost << " - " << received << " at " << receiptCost;
        ++checked;
    }
    EXPECT_GT(checked, 1000);

    const struct {
        qint64 stock;
        const char* average;
        std::vector<std::pair<qint64, const char*>> receipts; // negative units: taken out
        qint64 units;
        const char* result; // "" for none
    } cases[] = {
        {1, "590.7325", {{1, "590.74"}}, 2, "590.7363"}, // 590.73625
        {0, "5", {}, 0, "5"},
        {0, "0", {{6, "5"}}, 6, "5"},
        {-6, "9", {{6, "12"}}, 0, "9"},              // no units left: the average stays
        {-2, "9", {{6, "12"}}, 4, "13.5"},           // below zero to above it
        {16, "10.125", {{-6, "12"}}, 10, "9"},       // (162 - 72) / 10
        {6, "10", {{-6, "12"}, {-2, "4"}}, -2, "4"}, // through no units to a receipt's own cost
        {1, "-0.0001", {{1, "0"}}, 2, "-0.0001"},    // -0.00005: halves away below zero too
        {1, "922337203685477", {{1, "922337203685477"}}, 2, "922337203685477"},
        {-1, "922337203685477", {{2, "922337203685477"}}, 1, "922337203685477"},
        {-1, "922337203685477", {{2, "-922337203685477"}}, 1, ""}, // beyond the range
    };
    for (const auto& c : cases) {
        StockAverage average(c.stock, Money::FromText(c.average));
        for (const auto& [units, cost] : c.receipts)
            average.Add(units, Money::FromText(cost));
        EXPECT_EQ(average.Units(), c.units) << c.average;
        const auto result = average.Average();
        EXPECT_EQ(result ? result->PlainText() : QString(), c.result) << c.average;
    }
}

TEST(DisplayFormat, MoneyRoundsHalfAwayFromZeroAndNeverShowsMinusZero) {
    const struct {
        const char* amount;
        const char* shown;
    } cases[] = {
        {"1.005", "1.01"},   {"-1.005", "-1.01"}, {"-0.001", "0.00"},
        {"-0.005", "-0.01"}, {"2.5", "2.50"},     {"0", "0.00"},
        {"0.994", "0.99"},   {"0.995", "1.00"},   {"1234567.891", "1234567.89"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMoney(Money::FromText(c.amount)), c.shown) << c.amount;
    EXPECT_EQ(FormatMoney(Money::FromDouble(1.005)), "1.01");
}

// A rate keeps every place it has, and at least two.
TEST(DisplayFormat, ARateShowsEveryPlaceItHas) {
    const struct {
        const char* rate;
        const char* shown;
    } cases[] = {
        {"8.875", "8.875"}, {"8.8751", "8.8751"}, {"8.25", "8.25"},     {"10", "10.00"},
        {"0", "0.00"},      {"0.005", "0.005"},   {"-7.125", "-7.125"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRate(Money::FromText(c.rate)), c.shown) << c.rate;
}

TEST(DisplayFormat, WholeNumbersAndTextsInTheirFormats) {
    EXPECT_EQ(FormatWholeNumber(2.5), "3");
    EXPECT_EQ(FormatWholeNumber(-0.4), "0");
    EXPECT_EQ(FormatWholeNumber(-2.5), "-3");
    EXPECT_EQ(FormatText("12.345", kFormatMoney), "12.35");
    EXPECT_EQ(FormatText("abc", kFormatMoney), "abc");
    EXPECT_EQ(FormatText("7.6", kFormatWhole), "8");
    EXPECT_EQ(FormatText("2026-01-05", kFormatDay), "05-Jan-26");
    EXPECT_EQ(FormatText("5 jan 2026 15:07", kFormatDayTime), "05-Jan-26 03:07 PM");
    EXPECT_EQ(FormatText("05-Mar-27", kFormatMonth), "Mar-27");
    EXPECT_EQ(FormatText("soon", kFormatDay), "soon");
}

TEST(DateText, FormatsInEnglishWithTwoDigitYears) {
    const QDateTime afternoon(QDate(2026, 1, 5), QTime(15, 45));
    EXPECT_EQ(FormatDay(afternoon.date()), "05-Jan-26");
    EXPECT_EQ(FormatDayTime(afternoon), "05-Jan-26 03:45 PM");
    EXPECT_EQ(FormatDayTime(WallClock(QDate(1999, 12, 31), QTime(0, 5))), "31-Dec-99 12:05 AM");
    EXPECT_EQ(FormatDayTime(WallClock(QDate(2000, 6, 1), QTime(12, 0))), "01-Jun-00 12:00 PM");
    EXPECT_EQ(FormatMonth(QDate(2031, 9, 1)), "Sep-31");
    EXPECT_EQ(DateToStorage(afternoon), "2026-01-05 15:45:00");
    EXPECT_EQ(DateFromStorage("2026-01-05 15:45:00"), afternoon);
    EXPECT_FALSE(DateFromStorage("2026-02-30 00:00:00"));
    for (const char* same : {"2026-01-05T15:45", " 2026-01-05 15:45:00", "2026-01-05 15:45"})
        EXPECT_EQ(DateFromStorage(same), afternoon) << same;
    EXPECT_EQ(DateFromStorage("2026-01-05"), WallClock(QDate(2026, 1, 5), QTime(0, 0)));
    for (const char* bad : {"2026-01-05 24:00:00", "2026-01-05 15:45:0x", "2026/01/05 15:45:00"})
        EXPECT_FALSE(DateFromStorage(bad)) << bad;
    EXPECT_FALSE(HasTimeOfDay(*DateFromStorage("2026-01-05 00:00:00")));
}

TEST(DateText, TwoDigitYearsFallWithinEightyYearsBeforeAndNineteenAfterToday) {
    const struct {
        int typed;
        int current;
        int year;
    } cases[] = {{0, 2026, 2000},  {30, 2026, 2030}, {31, 2026, 2031},   {45, 2026, 2045},
                 {46, 2026, 1946}, {99, 2026, 1999}, {2030, 2026, 2030}, {19, 2000, 2019},
                 {20, 2000, 1920}, {10, 2095, 2110}, {15, 2095, 2015},   {14, 2095, 2114},
                 {16, 2095, 2016}};
    for (const auto& c : cases)
        EXPECT_EQ(ExpandTwoDigitYear(c.typed, c.current), c.year) << c.typed << " in " << c.current;
    // Cards issued today expire some years on: typed and written forms read in this century.
    EXPECT_EQ(ParseDateText("01-Jan-31")->date().year(), 2031);
    EXPECT_EQ(ParseDateText("1-Jan-30")->date().year(), 2030);
    EXPECT_EQ(ParseDateText("Mar-31")->date(), QDate(2031, 3, 1));
    EXPECT_EQ(ParseDateText("01-Jan-75")->date().year(), 1975);
}

TEST(DateText, ReadsTheDateFormsPeopleTypeAndRefusesTheRest) {
    const struct {
        const char* text;
        QDateTime expected;
    } valid[] = {
        {"5-Jan-26", WallClock(QDate(2026, 1, 5), QTime(0, 0))},
        {" 05 january 2026 ", WallClock(QDate(2026, 1, 5), QTime(0, 0))},
        {"05-Jan-26 03:45 PM", WallClock(QDate(2026, 1, 5), QTime(15, 45))},
        {"05-Jan-26 12:10 am", WallClock(QDate(2026, 1, 5), QTime(0, 10))},
        {"05-Jan-26 17:30:15", WallClock(QDate(2026, 1, 5), QTime(17, 30, 15))},
        {"Feb-28", WallClock(QDate(2028, 2, 1), QTime(0, 0))},
        {"2026-01-05", WallClock(QDate(2026, 1, 5), QTime(0, 0))},
        {"29-Feb-24", WallClock(QDate(2024, 2, 29), QTime(0, 0))},
        {"05-JAN-26 12:00 pM", WallClock(QDate(2026, 1, 5), QTime(12, 0))},
        {"31-Dec-99 12:59 AM", WallClock(QDate(1999, 12, 31), QTime(0, 59))},
    };
    for (const auto& c : valid)
        EXPECT_EQ(ParseDateText(c.text), c.expected) << c.text;
    for (const char* text : {"", "abc", "31-Feb-26", "29-Feb-25", "05-Foo-26", "05-Jan-26 13:00 PM",
                             "05-Jan-26 25:00", "12/01/26", "2026-13-01", "05-Jan-26 00:30 AM",
                             "05-Jan-26 11:60 PM", "05-Jan-26 11:30 XM"})
        EXPECT_FALSE(IsDateText(text)) << text;
}

// A day typed is the day meant in every regional order: a month by name and a year of four
// digits stand where they are typed, and the order places only the numbers left.
TEST(DateText, ATypedDayKeepsTheMonthNamedAndTheYearOfFourDigitsWhereTyped) {
    constexpr DateOrder kOrders[] = {DateOrder::DayMonthYear, DateOrder::DayYearMonth,
                                     DateOrder::MonthDayYear, DateOrder::MonthYearDay,
                                     DateOrder::YearDayMonth, DateOrder::YearMonthDay};
    const std::pair<const char*, QDate> sameInEveryOrder[] = {
        {"12-Dec-28", QDate(2028, 12, 12)},
        {"05-Jan-26", QDate(2026, 1, 5)},
        {"29-Feb-28", QDate(2028, 2, 29)},
        {"1 january 45", QDate(2045, 1, 1)},
        {"Dec 12 2028", QDate(2028, 12, 12)},
        {"2028-Dec-12", QDate(2028, 12, 12)},
        {"2028-12-12", QDate(2028, 12, 12)},
        {"2028-02-11", QDate(2028, 2, 11)},
        {"2028. 2. 29.", QDate(2028, 2, 29)},
        {"1/1/0045", QDate(45, 1, 1)},
        {"29-Feb-27", QDate()},
        {"12-Dec-Jan", QDate()},
        {"2028/12/2028", QDate()},
        {"12/1/028", QDate()},
        {"1 Foo 28", QDate()},
        {"12/12", QDate()},
        {"1/1/20281", QDate()},
        {"12-Dec-28 3:45 PM", QDate()},
    };
    // "1/2/3" and a year of four digits last, in each order.
    const std::pair<QDate, QDate> byOrder[] = {
        {QDate(2003, 2, 1), QDate(2031, 3, 11)}, {QDate(2002, 3, 1), QDate(2031, 3, 11)},
        {QDate(2003, 1, 2), QDate(2031, 11, 3)}, {QDate(2002, 1, 3), QDate(2031, 11, 3)},
        {QDate(2001, 3, 2), QDate(2031, 3, 11)}, {QDate(2001, 2, 3), QDate(2031, 11, 3)},
    };
    const auto read = [](const char* text, DateOrder order) {
        return ParseTypedDay(QString::fromLatin1(text), order).value_or(QDate());
    };
    for (std::size_t i = 0; i < std::size(kOrders); ++i) {
        SCOPED_TRACE(static_cast<int>(kOrders[i]));
        for (const auto& [text, day] : sameInEveryOrder)
            EXPECT_EQ(read(text, kOrders[i]), day) << text;
        EXPECT_EQ(read("1/2/3", kOrders[i]), byOrder[i].first);
        EXPECT_EQ(read("11/3/2031", kOrders[i]), byOrder[i].second);
    }
}

// The order people type days in is the one their computer writes short dates in.
TEST(DateText, TheRegionalOrderIsTheOrderOfTheLocalesShortDates) {
    const std::pair<const char*, DateOrder> cases[] = {
        {"en_GB", DateOrder::DayMonthYear}, {"en_US", DateOrder::MonthDayYear},
        {"de_DE", DateOrder::DayMonthYear}, {"ja_JP", DateOrder::YearMonthDay},
        {"ko_KR", DateOrder::YearMonthDay}, {"hu_HU", DateOrder::YearMonthDay}};
    const QLocale regional;
    for (const auto& [locale, order] : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        EXPECT_EQ(RegionalDateOrder(), order) << locale;
    }
    QLocale::setDefault(regional);
    EXPECT_EQ(DateOrderOf("'d' yyyy/M/d"), DateOrder::YearMonthDay) << "quoted letters are text";
}

// A figure is read whole as its region writes it: the grouping mark only where the region puts
// it, the decimal mark or a point that cannot group as the point, the blank and apostrophe keys
// for the region's own grouping marks. A separator never changes a figure's size: what could be
// read two ways, or is no figure of the kind, is refused.
TEST(RegionalFigure, AFigureIsReadWholeAsItsRegionWritesIt) {
    const FigureKind whole = FigureKind::WholeNumber;
    const FigureKind amount = FigureKind::Amount;
    struct Case {
        const char* region;
        FigureKind kind;
        const char* written;
        const char* read; // nullptr: refused
    } cases[] = {
        {"de_DE", amount, "1.500", "1500"},
        {"de_DE", amount, "1.234,50", "1234.50"},
        {"de_DE", amount, "12.345.678", "12345678"},
        {"de_DE", amount, "5.30", "5.30"},
        {"de_DE", amount, "-5.30", "-5.30"},
        {"de_DE", amount, " 5,30 ", "5.30"},
        {"de_DE", amount, "0.125", nullptr},
        {"de_DE", amount, "12345.678", nullptr},
        {"de_DE", amount, "1.234.5", nullptr},
        {"de_DE", amount, "1,234.50", nullptr},
        {"de_DE", amount, "1.23,50", nullptr},
        {"de_DE", whole, "1.500", "1500"},
        {"de_DE", whole, "1,5", nullptr},
        {"de_DE", whole, "1.5", nullptr},
        {"pt_BR", amount, "0.125", nullptr},
        {"es_ES", amount, "1.500", nullptr}, // the region groups no four digits: never 1.5
        {"fr_FR", amount, "1.5", "1.5"},
        {"fr_FR", amount, "1.50", "1.50"},
        {"fr_FR", amount, "1.500", nullptr}, // a French counter may mean 1500 or 1,5
        {"sv_SE", amount, "1.500", nullptr},
        {"fr_FR", amount, "1.5000", "1.5000"},
        {"en_US", amount, "12,50", nullptr},
        {"en_US", amount, "0,125", nullptr},
        {"en_US", amount, "5,30", nullptr},
        {"en_US", amount, "1,234.50", "1234.50"},
        {"en_US", amount, "1 234.50", nullptr},
        {"en_US", amount, "1e3", nullptr},
        {"en_US", amount, "-", nullptr},
        {"en_US", amount, ".5", ".5"},
        {"en_US", whole, "1,000", "1000"},
        {"en_US", whole, "1.5", nullptr},
        {"en_US", whole, "0012", "0012"},
        {"en_US", whole, "", ""},
        {"ja_JP", amount, "12,50", nullptr},
        {"en_IN", amount, "1,23,456.50", "123456.50"},
        {"en_IN", amount, "123,456.50", nullptr},
        {"sv_SE", amount, "1 234,50", "1234.50"},
        {"sv_SE", amount, "1\u00A0234,50", "1234.50"},
        {"fr_FR", amount, "1 234,50", "1234.50"},
        {"de_CH", amount, "1'234.50", "1234.50"},
        {"de_CH", amount, "1\u2019234.50", "1234.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " \"" + c.written + "\"");
        const RegionForTest region(c.region);
        const auto read = ReadRegionalFigure(QString::fromUtf8(c.written), c.kind);
        if (c.read)
            EXPECT_EQ(read.value_or("<refused>"), QString::fromUtf8(c.read));
        else
            EXPECT_FALSE(read) << read->toStdString();
    }
}

// A figure the programs write is shown as its region writes it, without grouping, its minus sign
// included, and that is read back as the figure it was.
TEST(RegionalFigure, AFigureWrittenAsItsRegionWritesItReadsBackAsItWas) {
    struct Case {
        const char* region;
        const char* figure;
        const char* written;
    } cases[] = {
        {"de_DE", "9.90", "9,90"},   {"de_DE", "-1234.5678", "-1234,5678"},
        {"de_DE", "1500", "1500"},   {"pt_BR", "9.905", "9,905"},
        {"fr_FR", "0.125", "0,125"}, {"de_CH", "1234.50", "1234.50"},
        {"sv_SE", "-5.30", "−5,30"}, {"en_US", "1234.50", "1234.50"},
        {"de_DE", "9.90 ", "9,90 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " \"" + c.figure + "\"");
        const RegionForTest region(c.region);
        const QString written = WriteRegionalFigure(c.figure);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(ReadRegionalFigure(written, FigureKind::Amount).value_or("<refused>"),
                  QString(c.figure).trimmed());
    }
    const RegionForTest german("de_DE");
    EXPECT_EQ(WriteRegionalFigure("12-Dec-26"), "12-Dec-26") << "no figure: as it is";
}
