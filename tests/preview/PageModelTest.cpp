/*
 * Tests preview::PageModel through a SpoolRig, reading back what each page drew as one text line
 * per primitive through DrawnOnPage. The tests cover title padding, page header and footer
 * placement in twips, refused coordinates, centring by measured width, how pages join the
 * PreviewState page list and what happens after the preview is aborted.
 */
#include "RecordingMessages.h"
#include "SpoolRig.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace preview;

namespace {

TEST(PageModel, StartPagePadsTheTitleToTheLineLessTheDate) {
    const struct {
        int titleLength;
        int expected;
    } cases[] = {{20, 91}, {91, 91}, {95, 95}};
    for (const auto& c : cases) {
        SpoolRig rig;
        // StartPage pads the title it is given in place, which is why its size is checked after
        // the call.
        QString title(c.titleLength, u'T');
        rig.model.StartPage(title, QStringLiteral("14-Dec-26"));
        EXPECT_EQ(title.size(), c.expected) << c.titleLength;
        rig.model.StartPage(title, QStringLiteral("14-Dec-26"));
        EXPECT_EQ(title.size(), c.expected) << "a later page appends no more blanks";
    }
}

TEST(PageModel, APageIsItsHeaderAndFooterInPageTwips) {
    SpoolRig rig;
    QString title = QStringLiteral("Invoice # 5");
    rig.model.StartPage(title, QStringLiteral("14-Dec-26"));
    rig.model.EndPage(QString(), QStringLiteral("1"), QString(), 1);
    // "Invoice # 5" has 11 characters, and 80 blanks bring it to the padded length of 91.
    const QString paddedTitle = QStringLiteral("Invoice # 5") + QString(80, u' ');
    EXPECT_EQ(DrawnOnPage(rig.spool, 1), (QStringList{
                                             "box 567,510.3 11340,515.97  B",
                                             "left 567,255.15 10b '" + paddedTitle + "'",
                                             "right 11340,255.15 10b '14-Dec-26'",
                                             "box 567,14742 11340,14747.67  B",
                                             "left 567,14798.7 8b ''",
                                             "right 11340,14798.7 8b ''",
                                             "centred 5622,15365.7 8b '1'",
                                         }));
}

TEST(PageModel, BoxesAndBarsTakeTheirOffsetsInTheirOwnPrecision) {
    SpoolRig rig;
    rig.model.StartPage(rig.model.PageTitle, QString());
    rig.model.DrawBox(1.0f, 1.5f, 20.0f, 1.5f, 0.2f);
    rig.model.DrawFilledBox(1.0f, 10.0f, 20.0f, 10.5f, 128 + 128 * 256 + 128 * 65536);
    rig.model.EndPage(QString(), QStringLiteral("1"), QString(), 1);
    const QStringList drawn = DrawnOnPage(rig.spool, 1);
    // The first three lines are the header StartPage draws, as the previous test shows, so the
    // boxes follow from index 3; the colour sum is 8421504, as the expected line shows.
    EXPECT_EQ(drawn.mid(3, 2), (QStringList{"box 567,963.9 11340,963.9  B",
                                            "box 567,5783.4 11340,6066.9 8421504 BF"}));
}

TEST(PageModel, ACentredTextReachingLeftOfThePageIsRefused) {
    RecordingMessages messages;
    SpoolRig rig;
    rig.model.StartPage(rig.model.PageTitle, QString());
    // The writer is closed before the snapshot, so the bytes include everything already written,
    // and the refused draw is shown to add none.
    rig.spool.CloseWriter();
    const QByteArray before = rig.FileBytes();
    // 20 characters at 10 points are 2400 twips wide: centred on 1 cm it starts at -633.
    rig.model.DrawTextCentered(1.0f, 5.0f, QString(20, u'x'), 10, false);
    rig.spool.CloseWriter();
    EXPECT_EQ(messages.Texts(), QStringList{"Invalid coordinates."});
    EXPECT_EQ(messages.messages.at(0).icon, korv::MessageIcon::Exclamation);
    EXPECT_EQ(rig.FileBytes(), before);
}

TEST(PageModel, ACentredTextIsMovedLeftByHalfItsMeasuredWidth) {
    SpoolRig rig;
    // Each character of Courier New is 1229/2048 of the size wide: 10 at 8 points make 960.2
    // twips, of which the whole half is 480.
    EXPECT_NEAR(rig.measurer.WidthInTwips(QString(10, u'W'), 8, true), 960.16, 0.01);
    // A narrow and a wide set of Latin characters measure the same, so every Latin character
    // counts as one column.
    EXPECT_NEAR(rig.measurer.WidthInTwips(QStringLiteral("il.,"), 8, false),
                rig.measurer.WidthInTwips(QStringLiteral("MWQ@"), 8, false), 1e-9);
    // A wide letter takes two columns, a mark on a letter none.
    const double column = rig.measurer.WidthInTwips(QStringLiteral("M"), 8, false);
    const struct {
        QString text;
        int columns;
    } texts[] = {{QStringLiteral("日本"), 4},
                 {QStringLiteral("中文X"), 5},
                 {QStringLiteral("한글"), 4},
                 {QStringLiteral("Cafe\u0301"), 4}};
    for (const auto& t : texts)
        EXPECT_NEAR(rig.measurer.WidthInTwips(t.text, 8, false), t.columns * column, 1e-9)
            << t.text.toStdString();
    rig.model.StartPage(rig.model.PageTitle, QString());
    rig.model.DrawTextCentered(10.0f, 5.0f, QString(10, u'W'), 8, true);
    rig.model.EndPage(QString(), QStringLiteral("1"), QString(), 1);
    // 10 cm is 5670 twips, and half of 960.16 in whole twips is 480, so the text starts at 5190; 5
    // cm gives the 2835.
    EXPECT_EQ(DrawnOnPage(rig.spool, 1).at(3), "centred 5190,2835 8b 'WWWWWWWWWW'");
}

TEST(PageModel, PagesJoinThePageListWithoutMovingTheSelection) {
    SpoolRig rig;
    // The first page drawn is expected to replace this leftover list instead of adding to it.
    rig.state.AddPage(QStringLiteral("9")); // left over from an earlier report
    for (int page = 1; page <= 2; ++page) {
        rig.model.StartPage(rig.model.PageTitle, QString());
        rig.model.EndPage(QString(), QString::number(page), QString(), page);
    }
    EXPECT_EQ(rig.state.Pages(), (QStringList{"1", "2"}));
    // The selection stays on the first page while pages are added, and later on whatever page was
    // chosen.
    EXPECT_EQ(rig.state.CurrentIndex(), 0);
    rig.state.SelectPage(1);
    rig.model.StartPage(rig.model.PageTitle, QString());
    rig.model.EndPage(QString(), QStringLiteral("3"), QString(), 3);
    EXPECT_EQ(rig.state.Pages(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(rig.state.CurrentIndex(), 1);

    rig.model.ShowPageInfo();
    // The page label is the selected index plus one, and the count is the number of listed pages.
    EXPECT_EQ(rig.state.CurrentPageLabel(), u"2");
    EXPECT_EQ(rig.state.PageCountLabel(), u"3");
    EXPECT_EQ(rig.state.ZoomLabel(), u"100%");
}

TEST(PageModel, AfterThePreviewClosedNothingIsWrittenOrListed) {
    SpoolRig rig;
    rig.model.StartPage(rig.model.PageTitle, QString());
    rig.model.EndPage(QString(), QStringLiteral("1"), QString(), 1);
    rig.state.SetPreviewAborted(true);
    rig.spool.ResetSpool();
    // The spy is made after the abort, so it counts only what the late page calls emit.
    QSignalSpy closing(&rig.state, &PreviewState::closeRequested);

    rig.model.StartPage(rig.model.PageTitle, QString());
    rig.model.DrawTextLeft(1.0f, 2.0f, QStringLiteral("late"), 8, false);
    rig.model.EndPage(QString(), QStringLiteral("2"), QString(), 2);

    // Once aborted, the late page writes no spool file, adds no page, asks once for the preview to
    // close and hides it.
    EXPECT_FALSE(QFile::exists(rig.spool.FilePath()));
    EXPECT_EQ(rig.state.Pages(), QStringList{"1"});
    EXPECT_EQ(closing.size(), 1);
    EXPECT_FALSE(rig.state.Visible());
}

} // namespace
