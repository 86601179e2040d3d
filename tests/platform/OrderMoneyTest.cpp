// An order's money as it is charged, in C++ and in the SQL that sums it, and a rate as shown.
#include "OrderMoney.h"
#include "Connection.h"
#include "DisplayFormat.h"
#include "TestFolder.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using korv::Money;

Money M(const char* text) {
    return Money::FromText(QString::fromLatin1(text));
}

TEST(OrderMoney, EachLineCountsToTheCentAndTheTaxAtTheWholeRate) {
    struct Line {
        qint64 quantity;
        const char* price;
        int count = 1;
    };
    const struct {
        std::vector<Line> lines;
        const char* freight;
        const char* rate;
        const char* paid;
        // sub total, freight, tax, total, paid, balance
        std::vector<const char*> charged;
    } cases[] = {
        {{{1, "200"}}, "0", "8.875", "0", {"200", "0", "17.75", "217.75", "0", "217.75"}},
        {{{1, "1.1495"}}, "0", "10", "0", {"1.15", "0", "0.12", "1.27", "0", "1.27"}},
        {{{1, "0.005", 40}}, "0", "8.25", "0", {"0.4", "0", "0.03", "0.43", "0", "0.43"}},
        {{{3, "0.145", 3}},
         "0.005",
         "8.25",
         "0.03",
         {"1.32", "0.01", "0.11", "1.44", "0.03", "1.41"}},
        {{{1, "2.485"}}, "0", "8.25", "0", {"2.49", "0", "0.21", "2.7", "0", "2.7"}},
        // A return: halves of a cent round away from zero below it too.
        {{{-1, "2.485"}}, "0", "8.25", "-1", {"-2.49", "0", "-0.21", "-2.7", "-1", "-1.7"}},
        {{}, "0", "0", "0", {"0", "0", "0", "0", "0", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charged[3]);
        korv::OrderMoney order(Money(), M(c.paid));
        for (const auto& line : c.lines)
            for (int i = 0; i < line.count; ++i)
                order.AddLine(line.quantity, M(line.price));
        const auto charge = order.Charge(M(c.freight), M(c.rate));
        ASSERT_TRUE(charge);
        const std::vector<QString> shown = {
            charge->subTotal.PlainText(), charge->freight.PlainText(), charge->tax.PlainText(),
            charge->total.PlainText(),    charge->paid.PlainText(),    charge->balance.PlainText()};
        EXPECT_EQ(shown, std::vector<QString>(c.charged.begin(), c.charged.end()));
    }
}

TEST(OrderMoney, AnAmountBeyondTheMoneyRangeMakesNoCharge) {
    korv::OrderMoney lines;
    lines.AddLine(2, M("500000000000000"));
    EXPECT_FALSE(lines.Charge(Money(), Money()));

    const korv::OrderMoney taxed(M("900000000000000"), Money());
    EXPECT_FALSE(taxed.Charge(Money(), M("10")));
}

// The SQL of a line's and a payment's amount rounds as the C++ does, halves away from zero on
// both sides of it, so that the stored sums and the screens agree.
TEST(OrderMoney, TheSqlAmountsRoundAsTheLinesDo) {
    const QString path = TestFolder(QStringLiteral("ordermoney")) + QStringLiteral("/sums.db");
    auto c = db::Connection::CreateFile(path, QStringLiteral("8096"));
    const struct {
        qint64 quantity;
        const char* price;
    } cases[] = {{1, "1.1495"}, {3, "0.145"},  {1, "0.005"},  {1, "0.0049"},
                 {-1, "0.005"}, {-3, "0.145"}, {7, "-2.485"}, {0, "9.99"}};
    for (const auto& line : cases) {
        SCOPED_TRACE(line.price);
        const auto units =
            c->Query(QStringLiteral("SELECT %1, %2")
                         .arg(korv::LineAmountUnitsSql(QStringLiteral("?1"), QStringLiteral("?2")),
                              korv::AmountUnitsToCentSql(QStringLiteral("?2"))),
                     {line.quantity, M(line.price)});
        EXPECT_EQ(units.Field(0).toInteger(),
                  korv::LineAmount(line.quantity, M(line.price))->Units());
        EXPECT_EQ(units.Field(1).toInteger(), M(line.price).RoundedToCents().Units());
    }
    c.reset();
    db::Connection::ReleaseAll();
}

// An amount is read as the file holds it, by the program and by the SQL that sums it alike,
// whatever its size; one the file cannot hold as itself is refused when it would be written.
TEST(OrderMoney, AStoredAmountReadsAsWrittenOrIsNotWritten) {
    const QString path = TestFolder(QStringLiteral("ordermoney")) + QStringLiteral("/held.db");
    auto c = db::Connection::CreateFile(path, QStringLiteral("8096"));
    c->Execute(QStringLiteral("CREATE TABLE Amounts (Amount CURRENCY)"));
    const QString sql =
        QStringLiteral("SELECT Amount, %1, %2 FROM Amounts")
            .arg(korv::MoneyUnitsSql(QStringLiteral("Amount")),
                 korv::LineAmountUnitsSql(QStringLiteral("1"), QStringLiteral("Amount")));
    for (const char* held :
         {"12345678901234.56", "100000000000.0045", "-12345678901234.56", "70368744177663.99",
          "70368744177664.03", "871000000000000", "123456789012.3456", "0.0001"}) {
        SCOPED_TRACE(held);
        c->Execute(QStringLiteral("DELETE FROM Amounts"));
        c->Execute(QStringLiteral("INSERT INTO Amounts VALUES (?)"), {M(held)});
        const auto read = c->Query(sql);
        EXPECT_EQ(read.Field(0).toMoney(), M(held));
        EXPECT_EQ(read.Field(1).toInteger(), M(held).Units());
        EXPECT_EQ(read.Field(2).toInteger(), M(held).RoundedToCents().Units());
    }
    // Beyond 2^46 a double no longer holds every cent; nor, far sooner, every ten-thousandth.
    for (const char* notHeld :
         {"70368744177664.01", "-70368744177664.01", "900000000000000.01", "12345678901234.5605"}) {
        SCOPED_TRACE(notHeld);
        c->Execute(QStringLiteral("DELETE FROM Amounts"));
        try {
            c->Execute(QStringLiteral("INSERT INTO Amounts VALUES (?)"), {M(notHeld)});
            ADD_FAILURE() << "written";
        } catch (const db::Error& error) {
            EXPECT_EQ(error.description(),
                      QStringLiteral("The amount %1 cannot be held exactly by the inventory file, "
                                     "so nothing was written")
                          .arg(QLatin1String(notHeld)));
        }
        EXPECT_TRUE(c->Query(QStringLiteral("SELECT Amount FROM Amounts")).IsEmpty());
    }
    c.reset();
    db::Connection::ReleaseAll();
}

TEST(FormatRate, ARateShowsThePlacesItHas) {
    const struct {
        const char* rate;
        const char* shown;
    } cases[] = {{"8.875", "8.875"},   {"8.25", "8.25"}, {"10", "10.00"},     {"0", "0.00"},
                 {"8.8751", "8.8751"}, {"0.5", "0.50"},  {"-1.125", "-1.125"}};
    for (const auto& c : cases)
        EXPECT_EQ(korv::FormatRate(M(c.rate)), QString::fromLatin1(c.shown)) << c.rate;
}

// An amount worked back from one holding its tax is rounded once, to the cent.
TEST(PercentageOf, RoundedOnceToTheCent) {
    EXPECT_EQ(M("2.69").PercentageOfWithin(M("108.25"), Money::Rounding::Cents), M("2.48"));
    EXPECT_EQ(M("2.69").PercentageOfWithin(M("108.25"), Money::Rounding::TenThousandths),
              M("2.485"));
    EXPECT_EQ(M("-2.69").PercentageOfWithin(M("108.25"), Money::Rounding::Cents), M("-2.48"));
    EXPECT_EQ(M("1").PercentageOfWithin(Money(), Money::Rounding::Cents), Money());
}

} // namespace
