/*
 * Parameterised tests that check each totals footer of PageModel, drawn on page 1 with "$" as the
 * currency, against hand-written fixture lines. They also check the padded tax rate and that a
 * footer ends the report. Footer drops the three header entries that StartPage draws before the
 * footer.
 */
#include "ExpectedText.h"
#include "SpoolRig.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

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

// Each footer with the figures it is given and the lines it must draw, written by hand.
struct FooterCase {
    // Names the test instance through the name generator below.
    const char* name;
    // The fixture file whose lines FixtureLines reads as the expected footer.
    const char* expected;
    std::function<void(PageModel&)> draw;
};

// Lets gtest show a failing case by its name rather than as raw bytes.
void PrintTo(const FooterCase& footer, std::ostream* out) {
    *out << footer.name;
}

const FooterCase kFooters[] = {
    {"Invoice", "invoice-totals.txt",
     [](PageModel& m) {
         m.EndPageInvoiceTotals("100", "12.5", "8.25", "8.25", "120.75", "200", "-79.25", 1);
     }},
    {"PurchaseOrder", "po-totals.txt",
     [](PageModel& m) { m.EndPagePOTotals("50", "5", "7", "3.5", "58.5", 1); }},
    {"ReceivedPurchaseOrder", "received-po-totals.txt",
     [](PageModel& m) { m.EndPageReceivedPOTotals("80", "4.5", "6.5", 1); }},
    {"Payment", "payment-totals.txt",
     [](PageModel& m) { m.EndPagePaymentTotals("300", "320", "20", 1); }},
    {"EmployeeSales", "employee-sales-totals.txt",
     [](PageModel& m) {
         m.EndPageEmployeeSalesTotals(
             QStringLiteral("* The Sales Tax and Freight Charges are included."), "17", "1234.5",
             1);
     }},
    {"SalesTax", "sales-tax-totals.txt",
     [](PageModel& m) { m.EndPageSalesTaxTotals("5000", "412.5", 1); }},
};

class EveryFooter : public TotalsFooter, public ::testing::WithParamInterface<FooterCase> {};

TEST_P(EveryFooter, DrawsItsLinesBelowThePageHeader) {
    GetParam().draw(rig.model);
    EXPECT_TRUE(SameLines(FixtureLines(GetParam().expected), Footer()));
}

// Test names come from each case's name, such as
// TotalsFooter/EveryFooter.DrawsItsLinesBelowThePageHeader/Invoice.
INSTANTIATE_TEST_SUITE_P(TotalsFooter, EveryFooter, ::testing::ValuesIn(kFooters),
                         [](const ::testing::TestParamInfo<FooterCase>& footer) {
                             return std::string(footer.param.name);
                         });

// The rate gets two decimals and is right-aligned in six columns: "10" becomes " 10.00" and "8.25"
// becomes "  8.25".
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
        // Each rate needs a page of its own, so each case uses a fresh rig.
        SpoolRig rates;
        rates.model.StartPage(rates.model.PageTitle, QString());
        rates.model.EndPageInvoiceTotals("1", "1", c.rate, "1", "1", "1", "1", 1);
        // The seventh drawn entry holds the rate. The label starts 61 characters past the entry's
        // opening quote.
        const QString row = DrawnOnPage(rates.spool, 1).at(6);
        EXPECT_EQ(row.mid(row.indexOf(u'\'') + 61, 20), c.label) << row.toStdString();
    }
}

// A totals footer closes both the page and the spool: page 1 is listed, no offset follows it, and
// the file ends on a PageEnd tag line.
TEST_F(TotalsFooter, EndsTheReportAndListsItsPageWithoutAnOffsetAfterIt) {
    rig.model.EndPagePaymentTotals("1", "2", "1", 1);
    EXPECT_EQ(rig.state.Pages(), QStringList{"1"});
    EXPECT_EQ(rig.spool.PageOffsets(), (QStringList{"0", "0"}));
    EXPECT_FALSE(rig.spool.SpoolOpen());
    EXPECT_TRUE(rig.FileBytes().endsWith(TagText(RecordKind::PageEnd).toUtf8() + "\r\n"));
}

} // namespace
