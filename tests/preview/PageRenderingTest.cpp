#include "PageRendering.h"
#include "SampleReport.h"
#include "SpoolRig.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace preview;

namespace {

QStringList Texts(const PageDisplayList& page) {
    QStringList texts;
    for (const auto& item : page.items)
        if (const auto* text = std::get_if<DisplayText>(&item))
            texts << text->text.trimmed();
    return texts;
}

QImage Painted(const PageDisplayList& page, double zoom) {
    return PaintedPage(page, qRound(zoom * 100));
}

// The rightmost column with ink between two rows of pixels, or -1.
int RightmostInk(const QImage& image, int top, int bottom) {
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
            if (qGray(image.pixel(x, y)) < 160)
                return x;
    return -1;
}

// The leftmost column with ink between two rows of pixels, or -1.
int LeftmostInk(const QImage& image, int top, int bottom) {
    for (int x = 0; x < image.width(); ++x)
        for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
            if (qGray(image.pixel(x, y)) < 160)
                return x;
    return -1;
}

TEST(PageRendering, APageIsReadWithItsOwnRecordsOnly) {
    SpoolRig rig;
    WriteSampleReport(rig.model, rig.state, 100); // pages of 45 rows: 45, 45, 10
    const auto page2 = ReadPageDisplay(rig.spool, 2);
    ASSERT_TRUE(page2);
    const QStringList texts = Texts(*page2);
    EXPECT_EQ(texts.first(), u"Products List");
    EXPECT_EQ(texts.size(), 2 + 2 + 45 * 2 + 3) << "header, headings, 45 rows, footer";
    EXPECT_EQ(texts.last(), u"2") << "the page number closes page 2";
    EXPECT_FALSE(texts.join(u'\n').contains(QStringLiteral("     1  Hex"))) << "no row of page 1";
    EXPECT_EQ(Texts(*ReadPageDisplay(rig.spool, 3)).last(), u"3");
    EXPECT_TRUE(ReadPageDisplay(rig.spool, 0)->items.empty()) << "no page selected: empty page";
    EXPECT_FALSE(ReadPageDisplay(rig.spool, 9)) << "a page with no offset";
}

TEST(PageRendering, RulesAndBarsKeepTheirKindAndColour) {
    SpoolRig rig;
    WriteSampleReport(rig.model, rig.state, 3);
    const auto page = ReadPageDisplay(rig.spool, 1);
    ASSERT_TRUE(page);
    std::vector<DisplayShape> shapes;
    for (const auto& item : page->items)
        if (const auto* shape = std::get_if<DisplayShape>(&item))
            shapes.push_back(*shape);
    ASSERT_EQ(shapes.size(), 4u); // header rule, headings rule, grey bar, footer rule
    EXPECT_EQ(shapes[1].kind, DisplayShape::Kind::Outline);
    EXPECT_FLOAT_EQ(shapes[1].from.y(), 963.9f);
    EXPECT_EQ(shapes[2].kind, DisplayShape::Kind::Filled);
    EXPECT_EQ(shapes[2].color, qRgb(128, 128, 128));
    const QImage image = Painted(*page, 1.0);
    const int barMiddle = qRound((1.8 + 0.2 + 0.2) * 567 / 15);
    EXPECT_EQ(image.pixel(400, barMiddle), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(400, qRound(963.9 / 15)), qRgb(0, 0, 0)) << "the headings' rule";
}

TEST(PageRendering, ARightAlignedTextEndsAtItsXAtEveryZoom) {
    SpoolRig rig;
    QString title = QStringLiteral("Sales Summary");
    rig.model.StartPage(title, QStringLiteral("14-Dec-26"));
    rig.model.DrawTextRight(20.0f, 5.0f, QStringLiteral("Total $12,345.67  HHH"), 10, true);
    rig.model.DrawTextRight(15.0f, 6.0f, QStringLiteral("MMMMMMMM"), 8, false);
    rig.model.EndPage(QString(), QStringLiteral("1"), QString(), 1);
    const auto page = ReadPageDisplay(rig.spool, 1);
    ASSERT_TRUE(page);
    for (const double zoom : {0.5, 0.75, 1.0}) {
        const QImage image = Painted(*page, zoom);
        const double scale = zoom / 15;
        const struct { double xCm, yCm; } texts[] = {{20.0, 5.0}, {15.0, 6.0}};
        for (const auto& text : texts) {
            const int top = qFloor(text.yCm * 567 * scale);
            const int bottom = qCeil((text.yCm + 0.4) * 567 * scale);
            const double end = text.xCm * 567 * scale;
            EXPECT_NEAR(RightmostInk(image, top, bottom) + 1, end, 1.0)
                << "zoom " << zoom << " text at " << text.xCm;
        }
    }
}

// Wide letters take two columns of the report font whatever font draws them, so the letters after
// them stand where the padding put them, on the left and on the right of a line alike.
TEST(PageRendering, AWideLetterTakesTwoColumnsAndWhatFollowsKeepsItsColumn) {
    SpoolRig rig;
    QString title = QStringLiteral("Products List");
    rig.model.StartPage(title, QStringLiteral("14-Dec-26"));
    const struct {
        QString wide;
        QString narrow;
        bool right;
    } lines[] = {{QStringLiteral("日本語X"), QStringLiteral("      X"), false},
                 {QStringLiteral("中文한글X"), QStringLiteral("        X"), false},
                 {QStringLiteral("X東京"), QStringLiteral("X    "), true}};
    float y = 3.0f;
    for (const auto& line : lines) {
        if (line.right) {
            rig.model.DrawTextRight(20.0f, y, line.wide, 10, false);
            rig.model.DrawTextRight(20.0f, y + 0.5f, line.narrow, 10, false);
        } else {
            rig.model.DrawTextLeft(1.0f, y, line.wide, 10, false);
            rig.model.DrawTextLeft(1.0f, y + 0.5f, line.narrow, 10, false);
        }
        y += 1.0f;
    }
    rig.model.EndPage(QString(), QStringLiteral("1"), QString(), 1);
    const auto page = ReadPageDisplay(rig.spool, 1);
    ASSERT_TRUE(page);
    for (const double zoom : {0.75, 1.0}) {
        const QImage image = Painted(*page, zoom);
        const double scale = zoom / 15;
        const auto rowPixels = [&](float yCm) {
            return std::pair(qFloor(yCm * 567 * scale), qCeil((yCm + 0.4) * 567 * scale));
        };
        y = 3.0f;
        for (const auto& line : lines) {
            const auto [wideTop, wideBottom] = rowPixels(y);
            const auto [narrowTop, narrowBottom] = rowPixels(y + 0.5f);
            // The X is the last ink of a left text and the first of a right one.
            const auto xInk = line.right ? LeftmostInk : RightmostInk;
            EXPECT_NEAR(xInk(image, wideTop, wideBottom), xInk(image, narrowTop, narrowBottom), 1)
                << line.wide.toStdString() << " at zoom " << zoom;
            y += 1.0f;
        }
    }
}

} // namespace
