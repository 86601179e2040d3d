#include "ExpectedText.h"
#include "SpoolRig.h"

#include <functional>
#include <gtest/gtest.h>

using namespace preview;

namespace {

class TotalsFooter : public ::testing::Test {
protected:
    TotalsFooter() {
        rig.model.CurrencySymbol = QStringLiteral("$");
        rig.model.StartPage(rig.model.PageTitle, QStringLiteral("14-Dec-26"));
    }

    // What the footer drew after the page's header.
    QStringList Footer() { return DrawnOnPage(rig.spool, 1).mid(3); }

    SpoolRig rig;
};

TEST_F(TotalsFooter, Invoice) {
    rig.model.EndPageInvoiceTotals("100", "12.5", "8.25", "8.25", "120.75", "200", "-79.25", 1);
    EXPECT_TRUE(SameLines(FixtureLines("invoice-totals.txt"), Footer()));
}

TEST_F(TotalsFooter, PurchaseOrder) {
    rig.model.EndPagePOTotals("50", "5", "7", "3.5", "58.5", 1);
    EXPECT_TRUE(SameLines(FixtureLines("po-totals.txt"), Footer()));
}

TEST_F(TotalsFooter, ReceivedPurchaseOrder) {
    rig.model.EndPageReceivedPOTotals("80", "4.5", "6.5", 1);
    EXPECT_TRUE(SameLines(FixtureLines("received-po-totals.txt"), Footer()));
}

TEST_F(TotalsFooter, Payment) {
    rig.model.EndPagePaymentTotals("300", "320", "20", 1);
    EXPECT_TRUE(SameLines(FixtureLines("payment-totals.txt"), Footer()));
}

TEST_F(TotalsFooter, EmployeeSales) {
    rig.model.EndPageEmployeeSalesTotals(
        QStringLiteral("* The Sales Tax and Freight Charges are included."), "17", "1234.5", 1);
    EXPECT_TRUE(SameLines(FixtureLines("employee-sales-totals.txt"), Footer()));
}

TEST_F(TotalsFooter, SalesTax) {
    rig.model.EndPageSalesTaxTotals("5000", "412.5", 1);
    EXPECT_TRUE(SameLines(FixtureLines("sales-tax-totals.txt"), Footer()));
}

TEST_F(TotalsFooter, TheRateIsPaddedToSixColumns) {
    const struct {
        QString rate;
        QString label;
    } cases[] = {
        {"8.25", "Sales Tax @   8.25 %"},
        {"10", "Sales Tax @  10.00 %"},
        {"100", "Sales Tax @ 100.00 %"},
    };
    for (const auto& c : cases) {
        SpoolRig rates;
        rates.model.StartPage(rates.model.PageTitle, QString());
        rates.model.EndPageInvoiceTotals("1", "1", c.rate, "1", "1", "1", "1", 1);
        const QString row = DrawnOnPage(rates.spool, 1).at(6);
        EXPECT_EQ(row.mid(row.indexOf(u'\'') + 61, 20), c.label) << row.toStdString();
    }
}

TEST_F(TotalsFooter, EndsTheReportAndListsItsPageWithoutAnOffsetAfterIt) {
    rig.model.EndPagePaymentTotals("1", "2", "1", 1);
    EXPECT_EQ(rig.state.Pages(), QStringList{"1"});
    EXPECT_EQ(rig.spool.PageOffsets(), (QStringList{"0", "0"}));
    EXPECT_FALSE(rig.spool.SpoolOpen());
    EXPECT_TRUE(rig.FileBytes().endsWith(TagText(RecordKind::PageEnd).toUtf8() + "\r\n"));
}

} // namespace
