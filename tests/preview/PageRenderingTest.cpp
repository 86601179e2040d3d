#include "PageRendering.h"
#include "PrintColumns.h"
#include "SampleReport.h"
#include "SpoolRig.h"
#include "Twips.h"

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
                 {QStringLiteral("X東京"), QStringLiteral("X    "), true},
                 // A right-to-left name takes its own columns, and a figure after it keeps its
                 // place rather than join the name's reading order.
                 {QStringLiteral("שלום עולם X"), QStringLiteral("          X"), false},
                 {QStringLiteral("مرحبا بكم  12.00"), QStringLiteral("           12.00"), false},
                 {QStringLiteral("X שלום 12 עולם"), QStringLiteral("X             "), true},
                 {QStringLiteral("東京 מרכז 7 X"), QStringLiteral("            X"), false}};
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

// A picture of the screen's resolution, 15 twips to a pixel, as the preview paints on.
QImage ScreenSizedPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(korv::kTwipsPerInch / korv::kTwipsPerPixel / 0.0254);
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    picture.fill(Qt::white);
    return picture;
}

// The ink of an area of a picture, cut to the ink's bounds.
QImage InkOf(const QImage& picture, QRect area) {
    QRect bounds;
    area &= picture.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
    return picture.copy(bounds);
}

// The ink of texts drawn by the toolkit as it draws any text, in the report font, each after the
// one before on one line, from a point a fraction of a pixel off the grid.
QImage DrawnByTheToolkit(const QStringList& texts, double points, QPointF fraction = {}) {
    QImage picture = ScreenSizedPicture(QSize(600, 80));
    QPainter painter(&picture);
    QFont font(TextMeasurer::FamilyName());
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(points);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    QPointF pen = QPointF(20, 50) + fraction;
    for (const QString& text : texts) {
        painter.drawText(pen, text);
        pen.rx() += painter.fontMetrics().horizontalAdvance(text);
    }
    return InkOf(picture, picture.rect());
}

// How much two inks differ, from 0 (the same) to 1 (nothing in common): the grey of their
// differences over the grey of both, laid on each other at the best of a pixel's shift either
// way.
double InkDifference(const QImage& a, const QImage& b) {
    const auto grey = [](const QImage& image, int x, int y) {
        return image.rect().contains(x, y) ? 255 - qGray(image.pixel(x, y)) : 0;
    };
    double best = 1;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            double apart = 0;
            double both = 0;
            for (int y = -1; y <= std::max(a.height(), b.height()); ++y)
                for (int x = -1; x <= std::max(a.width(), b.width()); ++x) {
                    const int inA = grey(a, x, y);
                    const int inB = grey(b, x + dx, y + dy);
                    apart += std::abs(inA - inB);
                    both += inA + inB;
                }
            if (both > 0)
                best = std::min(best, apart / both);
        }
    return best;
}

// How much an ink differs from texts drawn by the toolkit at the fraction of a pixel it suits
// best, since a text fitted to its columns may start anywhere between two pixels.
double DifferenceFromTheToolkit(const QImage& ink, const QStringList& texts, double points) {
    double best = 1;
    for (const double x : {0.0, 0.25, 0.5, 0.75})
        for (const double y : {0.0, 0.25, 0.5, 0.75})
            best = std::min(best, InkDifference(ink, DrawnByTheToolkit(texts, points, {x, y})));
    return best;
}

// Its letters, each with the marks on it, one by one.
QStringList Letters(const QString& text) {
    QStringList letters;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype start = at;
        NextCharacter(text, at);
        at = AfterMarks(text, at);
        letters << text.mid(start, at - start);
    }
    return letters;
}

// A right-to-left name is printed as the toolkit draws it whole: read right to left, Arabic
// letters joined, not its letters one by one left to right.
class RightToLeftName : public testing::TestWithParam<const char*> {};

TEST_P(RightToLeftName, IsDrawnAsTheToolkitShapesItWhole) {
    const QString name = QString::fromUtf8(GetParam());
    if (DifferenceFromTheToolkit(DrawnByTheToolkit({name}, 10), Letters(name), 10) < 0.3)
        GTEST_SKIP() << "no font here draws these letters otherwise as a word (Debian's "
                        "fonts-dejavu-core draws Hebrew and Arabic)";

    SpoolRig rig;
    QString title = QStringLiteral("Customers");
    rig.model.StartPage(title, QStringLiteral("14-Dec-26"));
    rig.model.DrawTextLeft(1.0f, 3.0f, name, 10, false);
    rig.model.EndPage(QString(), QStringLiteral("1"), QString(), 1);
    const auto page = ReadPageDisplay(rig.spool, 1);
    ASSERT_TRUE(page);
    const QImage painted = Painted(*page, 1.0);
    const QImage printed =
        InkOf(painted, QRect(0, qFloor(3.0 * 567 / 15), painted.width(), qCeil(0.5 * 567 / 15)));
    EXPECT_LT(DifferenceFromTheToolkit(printed, {name}, 10), 0.1)
        << "the name is printed otherwise than the toolkit draws it whole";
    EXPECT_GT(DifferenceFromTheToolkit(printed, Letters(name), 10), 0.3)
        << "the name is printed as its letters one by one";
}

INSTANTIATE_TEST_SUITE_P(Scripts, RightToLeftName,
                         testing::Values("שלום עולם", "مرحبا بكم", "חנות (ירושלים)"),
                         [](const auto& info) {
                             return std::string(info.index == 0   ? "Hebrew"
                                                : info.index == 1 ? "Arabic"
                                                                  : "HebrewInParentheses");
                         });

} // namespace
