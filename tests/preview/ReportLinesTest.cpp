/*
 * Tests the helpers that build report lines and the page model's breaks. PadLeft, PadRight and
 * PadFigure fit texts to a number of printed columns, and FormatMoney rounds amounts and refuses
 * those out of range. The PageBreak fixture stands one row before the end of a page, so a test can
 * watch AddLine fill the last row and then start a new page. TestHost counts the breaks and can
 * run an action during one, either to look at the spool then or to close the preview.
 */
#include "DateText.h"
#include "DbError.h"
#include "NumericText.h"
#include "PrintColumns.h"
#include "RecordingMessages.h"
#include "SpoolRig.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace preview;
using namespace Qt::Literals::StringLiterals;

namespace {

// Stands in for the preview window at a page break: notes what it could see and may act.
struct TestHost : PageBreakHost {
    // act runs during the break itself, while the finished page is closed and the next is not yet
    // begun.
    void YieldAtPageBreak() override {
        ++yields;
        if (act)
            act();
    }
    int yields = 0;
    std::function<void()> act;
};

// A text is cut to its column; a figure is printed whole, never cut to another.
TEST(ReportLines, PaddingCutsTextsAndKeepsFiguresWhole) {
    const struct {
        QString text;
        int width;
        QString left;
        QString right;
    } cases[] = {
        {"abc", 5, "  abc", "abc  "}, {"abcdef", 4, "abcd", "abcd"}, {"abc", 3, "abc", "abc"},
        {"abc", 0, "", ""},           {"", 2, "  ", "  "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PadLeft(c.text, c.width), c.left) << c.text.toStdString() << c.width;
        EXPECT_EQ(PadRight(c.text, c.width), c.right) << c.text.toStdString() << c.width;
    }
    // "$8.50" takes 5 columns, so a column of 7 gets two blanks before it.
    EXPECT_EQ(PadFigure("$8.50", 7), "  $8.50");
}

// Columns are counted as the report font prints them: a Chinese, Japanese or Korean letter takes
// two, a mark on a letter none; a cut never splits a letter, and a wide letter that would
// straddle the column's end gives way to a blank.
TEST(ReportLines, PaddingCountsTheColumnsALetterPrintsAcross) {
    const struct {
        QString text;
        int width;
        QString left;
        QString right;
    } cases[] = {
        {u"東京"_s, 6, u"  東京"_s, u"東京  "_s},
        {u"东京塔"_s, 5, u" 东京"_s, u"东京 "_s},
        {u"서울숲"_s, 6, u"서울숲"_s, u"서울숲"_s},
        {u"Aカメラ"_s, 4, u" Aカ"_s, u"Aカ "_s},
        {u"ｶﾒﾗ"_s, 4, u" ｶﾒﾗ"_s, u"ｶﾒﾗ "_s},
        {u"𠮷野家"_s, 3, u" 𠮷"_s, u"𠮷 "_s},
        {u"Cafe\u0301"_s, 6, u"  Cafe\u0301"_s, u"Cafe\u0301  "_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.width));
        EXPECT_EQ(PadLeft(c.text, c.width), c.left);
        EXPECT_EQ(PadRight(c.text, c.width), c.right);
        // Every padded text in these cases counts exactly its width.
        EXPECT_EQ(PrintColumns(PadRight(c.text, c.width)), c.width);
    }
    // A currency symbol of full width still leaves the figure its column.
    EXPECT_EQ(PadFigure(u"\uFFE51,234.00"_s, 12), u"  \uFFE51,234.00"_s);
    EXPECT_EQ(PadFigure(u"\uFFE51,234.00"_s, 10), u" \uFFE51,234.00"_s);
}

// A figure that fills its column or runs past it is printed whole, with a blank before it, so
// it never runs into the cell beside it.
TEST(ReportLines, AFigurePrintedWholeKeepsABlankFromItsNeighbour) {
    EXPECT_EQ(PadFigure("$871000000000000.00", 14), " $871000000000000.00");
    EXPECT_EQ(PadFigure("$8.50", 5), " $8.50");
    EXPECT_EQ(PadFigure("$8.50", 6), " $8.50");
    // A figure that already starts with a blank gets no second one, however narrow its column.
    EXPECT_EQ(PadFigure(" $8.50", 4), " $8.50");
    EXPECT_EQ("$0.00" + PadFigure("$920000000000000.20", 19), "$0.00 $920000000000000.20");
}

// A figure given to PadLeft, whatever its column, is printed whole: an id, a count, an amount,
// a rate; a text is still cut, a SKU of letters and digits among them.
TEST(ReportLines, PaddingLeftKeepsAnyFigureWhole) {
    // Each figure, given with or without its leading blank, comes back with exactly one blank
    // before it.
    for (const char* figure : {" -2147483648", " 1234567890", " -$8.50", " kr1,234.50", " CHF0.09",
                               " 100.1234", " 8.875%", " -kr5.00"}) {
        EXPECT_EQ(PadLeft(figure, 4), QString(figure)) << figure;
        EXPECT_EQ(PadLeft(QString(figure).trimmed(), 4), QString(figure)) << figure;
    }
    // None of these reads as a figure, digits and letters mixed or "kr" without an amount's form,
    // so each is cut to two columns.
    for (const char* text : {"555-1234", "Net 30 days", "05-Jan-26", "SKU-12345", "AB123456789012",
                             "ABC123456789012", "kr123456", "A1"})
        EXPECT_EQ(PadLeft(text, 2), QString(text).left(2)) << text;
}

TEST(ReportLines, ANegativeWidthShowsAnErrorAndGivesNothing) {
    RecordingMessages messages;
    // Each negative width gives an empty text and shows one error, hence two messages.
    EXPECT_EQ(PadLeft(QStringLiteral("abc"), -1), QString());
    EXPECT_EQ(PadRight(QStringLiteral("abc"), -2), QString());
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_TRUE(messages.Last().startsWith(u"Error: ")) << messages.Last().toStdString();
}

TEST(ReportLines, FormatMoneyPutsTheMinusBeforeTheSymbol) {
    SpoolRig rig;
    rig.model.CurrencySymbol = QStringLiteral("$");
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"12.5", "$12.50"},
        {"-3", "-$3.00"},
        {"0", "$0.00"},
        {"", "$"},
        {"1234567.125", "$1234567.13"},
        {"-0.004", "$0.00"},
        {" 7.5 ", "$7.50"},
        {"2.345", "$2.35"},
        {"-2.345", "-$2.35"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rig.model.FormatMoney(c.text), c.expected) << c.text.toStdString();
    rig.model.CurrencySymbol = QStringLiteral("kr");
    EXPECT_EQ(rig.model.FormatMoney(QStringLiteral("-10")), u"-kr10.00");
}

TEST(ReportLines, FormatMoneyOfAComputedAmountShowsWhatItsTextShows) {
    SpoolRig rig;
    rig.model.CurrencySymbol = QStringLiteral("$");
    const struct {
        double amount;
        const char* expected;
    } cases[] = {
        {2.675, "$2.68"},
        {1.005, "$1.01"},
        {-1.005, "-$1.01"},
        {-0.004, "$0.00"},
        {-0.005, "-$0.01"},
        {0.1 + 0.2, "$0.30"},
        {1.004949996, "$1.00"},
        {19.99 * 3, "$59.97"},
        {-2.675 * 7, "-$18.73"},
        {1234567890.125, "$1234567890.13"},
        {922337203685477.0, "$922337203685477.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(rig.model.FormatMoney(c.amount), c.expected);
        EXPECT_EQ(rig.model.FormatMoney(korv::NumberText(c.amount)), c.expected);
    }
    // Beyond the money range an amount is refused, never shown as the range's end.
    for (const double beyond : {1e17, -1e17, 922337203685478.0}) {
        SCOPED_TRACE(beyond);
        EXPECT_THROW(rig.model.FormatMoney(beyond), db::Error);
        EXPECT_THROW(rig.model.FormatMoney(korv::NumberText(beyond)), db::Error);
    }
    EXPECT_THROW(rig.model.FormatMoney(HUGE_VAL), db::Error);
}

class PageBreak : public ::testing::Test {
protected:
    // With 46 lines a page and row at 45, one AddLine fills the last row and the next one breaks
    // the page.
    PageBreak() {
        rig.model.SetPageBreakHost(&host);
        rig.model.PageTitle = QStringLiteral("Products");
        rig.model.LeftFooter = QStringLiteral("* note");
        rig.model.RightFooter = QStringLiteral("Total: 9");
        rig.model.LinesPerPage = 46;
        rig.model.StartPage(rig.model.PageTitle, QStringLiteral("14-Dec-26"));
    }

    SpoolRig rig;
    TestHost host;
    int page = 1;
    int row = 45;
};

TEST_F(PageBreak, TheLastRowStaysOnItsPageAndTheNextOneStartsAPage) {
    rig.model.ColumnHeadRight = QStringLiteral("Price");
    // The row goes on page 1 and no break happens yet.
    rig.model.AddLine(page, row, QStringLiteral("row 46"), QStringLiteral("$1.00"), false, 8);
    EXPECT_EQ(row, 46);
    EXPECT_EQ(host.yields, 0);
    bool finishedPageReadable = false;
    // Records whether, at the moment of the break, the spool is closed for writing and page 1 can
    // be read with its last row.
    host.act = [&] {
        finishedPageReadable = !rig.spool.SpoolOpen() &&
                               DrawnOnPage(rig.spool, 1).contains("left 567,13608 8 'row 46'");
    };
    rig.model.AddLine(page, row, QStringLiteral("next"), QString(), true, 8);

    EXPECT_EQ(page, 2);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(host.yields, 1);
    EXPECT_TRUE(finishedPageReadable);
    EXPECT_TRUE(rig.state.Visible());
    EXPECT_EQ(rig.state.PageCountLabel(), u"1");
    // mid(3) skips the records drawn first on page 1. The page ends in a rule, the two footers in
    // bold and its number centred.
    EXPECT_EQ(DrawnOnPage(rig.spool, 1).mid(3),
              (QStringList{"left 567,13608 8 'row 46'", "right 11340,13608 8 '$1.00'",
                           "box 567,14742 11340,14747.67  B", "left 567,14798.7 8b '* note'",
                           "right 11340,14798.7 8b 'Total: 9'", "centred 5622,15365.7 8b '1'"}));
    // The new page's date is today's, not the one given to StartPage for page 1. Its title is
    // padded with 83 blanks, and its headings repeat, the empty left one as an empty text.
    const QString title = QStringLiteral("Products") + QString(83, u' ');
    const QString today = korv::FormatDay(korv::Now().date());
    EXPECT_EQ(DrawnOnPage(rig.spool, 2),
              (QStringList{"box 567,510.3 11340,515.97  B", "left 567,255.15 10b '" + title + "'",
                           "right 11340,255.15 10b '" + today + "'", "left 567,595.35 8 ''",
                           "right 11340,595.35 8 'Price'", "box 567,963.9 11340,963.9  B",
                           "left 567,1134 8b 'next'"}));
}

TEST_F(PageBreak, AnEmptyRightHeadingAndAnEmptyRightTextAreNotWritten) {
    // At row 46 the first AddLine starts page 2 at once. The empty right heading and the empty
    // right text write no right record.
    row = 46;
    rig.model.AddLine(page, row, QString(), QString(), false, 8);
    const QStringList drawn = DrawnOnPage(rig.spool, 2);
    EXPECT_EQ(drawn.mid(3), (QStringList{"left 567,595.35 8 ''", "box 567,963.9 11340,963.9  B",
                                         "left 567,1134 8 ''"}));
}

TEST_F(PageBreak, APreviewClosedDuringTheBreakStopsTheReportWithoutASpool) {
    // Closes the preview during the break. Only the first AddLine breaks and yields. The second
    // writes nothing, and no spool file is left.
    host.act = [&] {
        rig.state.SetPreviewAborted(true);
        rig.spool.ResetSpool();
    };
    row = 46;
    rig.model.AddLine(page, row, QStringLiteral("never"), QString(), false, 8);
    rig.model.AddLine(page, row, QStringLiteral("nor this"), QString(), false, 8);
    EXPECT_FALSE(QFile::exists(rig.spool.FilePath()));
    EXPECT_EQ(host.yields, 1);
}

TEST(ReportLines, WithoutAHostABreakGoesOnAtOnce) {
    SpoolRig rig;
    rig.model.LinesPerPage = 42;
    int page = 1;
    int row = 1;
    rig.model.StartPage(rig.model.PageTitle, QString());
    // No host is set, so the breaks go on without yielding. Each page of 42 lines takes 41 rows,
    // so 83 lines end on page 3 at row 2, and only pages 1 and 2 are finished.
    for (int line = 0; line < 41 * 2 + 1; ++line)
        rig.model.AddLine(page, row, QString::number(line), QString(), false, 8);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(rig.state.Pages(), (QStringList{"1", "2"}));
    EXPECT_EQ(DrawnOnPage(rig.spool, 2).at(5), "left 567,1134 8 '41'");
    EXPECT_EQ(DrawnOnPage(rig.spool, 2).at(45), "left 567,12474 8 '81'");
}

} // namespace
