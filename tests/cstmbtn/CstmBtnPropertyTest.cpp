/*
 * Checks how the button looks and how its properties are saved. Each size gives a fixed width and
 * height. The caption stays centred and readable in every face, and a disabled caption turns grey.
 * Writing to a PropertyBag then reading it back keeps changed values, leaves out defaults and
 * copes with bad or missing entries. InkOf and Shows read the button from a grab of its image, so
 * they measure pixels as drawn rather than internal state. The ButtonOnForm tests use the
 * fixture's button, text box, clicks counter and pointer helpers; the plain tests build a button
 * alone or on a bare QWidget.
 */
#include "ButtonOnForm.h"

#include "OleColor.h"
#include "PropertyBag.h"

#include <QImage>
#include <QTest>

#include <functional>
#include <optional>

using namespace PelButtons;

namespace {

// OLE colour that the tests below expect to draw as Qt::red. Its caption shows up clearly in the
// pixel checks, and it can be compared after saving and loading.
constexpr OleColor kRed = 0x0000FF;

// How much the caption changes the drawn button. The two counts use Distance thresholds of 30 and
// 150.
struct Ink {
    int count = 0;       // pixels the caption changes
    int strongCount = 0; // pixels it changes clearly enough to read
    // Smallest rectangle holding every pixel counted in count. It stays a null QRect if the
    // caption changes no pixel.
    QRect bounds;
};

// Sums the gaps in red, green and blue and ignores alpha, so it ranges from 0 to 765. For example,
// pure red against white gives 0 + 255 + 255 = 510.
int Distance(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// What the caption adds to the face, as a person sees it: the button with and without it.
Ink InkOf(CstmBtn& button) {
    // Grabs the button with its caption, then with an empty caption, then puts the caption back so
    // the caller finds the button as it was. Only the caption differs between the two images, so
    // every changed pixel belongs to it.
    const QImage withCaption = button.grab().toImage();
    const QString caption = button.Caption();
    button.SetCaption(QString());
    const QImage bare = button.grab().toImage();
    button.SetCaption(caption);
    Ink ink;
    // The caption does not change the button's fixed size, so both grabs match and indexing
    // withCaption by bare's bounds stays in range.
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width(); ++x) {
            const int distance = Distance(withCaption.pixelColor(x, y), bare.pixelColor(x, y));
            // A change above 30 counts as ink, which ignores faint differences. A change above 150
            // counts as strong enough to read.
            if (distance > 30) {
                ++ink.count;
                // QRect's |= grows the rectangle to take in the pixel. A null rectangle on the
                // left becomes the 1x1 rectangle itself, so the first ink pixel starts the bounds.
                ink.bounds |= QRect(x, y, 1, 1);
            }
            if (distance > 150)
                ++ink.strongCount;
        }
    }
    return ink;
}

// Whether any pixel of the button is close to the colour.
bool Shows(CstmBtn& button, const QColor& colour) {
    // Scans the whole grab and returns at the first pixel within 60 of colour, so blended caption
    // pixels still match. For example, (230,20,10) against Qt::red (255,0,0) gives 25 + 20 + 10 =
    // 55.
    const QImage image = button.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Distance(image.pixelColor(x, y), colour) < 60)
                return true;
        }
    }
    return false;
}

} // namespace

// Each size must give its own width and the common height of 21, and the size must hold after a
// host asks for another.
TEST_F(ButtonOnForm, EachSizeHasItsWidthAndTheCommonHeight) {
    const struct {
        enumBtnSize size;
        QSize pixels;
    } cases[] = {{btnSizeSmall, {73, 21}}, {btnSizeBig, {78, 21}}, {btnSizeLong, {138, 21}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        button->SetButtonSize(c.size);
        EXPECT_EQ(button->size(), c.pixels);
        // A request for 200x40 must leave the size that SetButtonSize chose.
        button->setFixedSize(200, 40);
        EXPECT_EQ(button->size(), c.pixels) << "a host cannot resize the button";
    }
}

// A value outside the three named sizes is stored and returned by ButtonSize. The width stays at
// 138 from the earlier long size.
TEST(CstmBtnSize, UnknownSizeIsKeptButChangesNothing) {
    CstmBtn button;
    button.SetButtonSize(btnSizeLong);
    button.SetButtonSize(static_cast<enumBtnSize>(3));
    EXPECT_EQ(button.ButtonSize(), 3);
    EXPECT_EQ(button.width(), 138);
}

// For every size and face, the caption must change more than 10 pixels strongly, and its ink must
// sit centred: the left and right margins within 2 of each other, the top and bottom within 3.
TEST_F(ButtonOnForm, CaptionIsCentredAndLegibleInEveryFace) {
    // A point inside the button but away from the centred caption, used for hovering and pressing.
    const QPoint corner(2, 2);
    const struct {
        const char* name;
        std::function<void()> show;
        // Each undo restores pointer, focus and enabled state, so the next face starts from the
        // normal one.
        std::function<void()> undo;
    } faces[] = {
        {"normal", [] {}, [] {}},
        {"focus", [] { Type(Qt::Key_Tab); }, [this] { textBox->setFocus(); }},
        {"hover", [&] { PointAt(corner); }, [this] { PointAway(); }},
        {"pressed",
         [&] {
             PointAt(corner);
             // Pressing where the pointer already hovers shows the Down face while the caption is
             // measured.
             QTest::mousePress(button, Qt::LeftButton, {}, corner);
         },
         [&] {
             // Releasing over the button completes a click, so each size adds one click.
             QTest::mouseRelease(button, Qt::LeftButton, {}, corner);
             PointAway();
             // The press gave the button focus. Moving focus to the text box stops the next face
             // from showing Focus.
             textBox->setFocus();
         }},
        {"disabled", [this] { button->SetEnabled(false); }, [this] { button->SetEnabled(true); }},
    };
    for (const enumBtnSize size : {btnSizeSmall, btnSizeBig, btnSizeLong}) {
        button->SetButtonSize(size);
        for (const auto& face : faces) {
            SCOPED_TRACE(testing::Message() << face.name << " face, size " << size);
            face.show();
            const Ink ink = InkOf(*button);
            const QRect all = button->rect();
            EXPECT_GT(ink.strongCount, 10);
            // all.right() - ink.bounds.right() is the gap on the right. For example, on a 73-wide
            // button (right edge 72), ink from x=20 to x=52 gives gaps of 20 and 20.
            EXPECT_LE(qAbs(ink.bounds.left() - (all.right() - ink.bounds.right())), 2);
            // The same check vertically, allowing one more pixel. With height 21 (bottom 20), ink
            // rows 6 to 13 give gaps of 6 and 7.
            EXPECT_LE(qAbs(ink.bounds.top() - (all.bottom() - ink.bounds.bottom())), 3);
            face.undo();
        }
    }
    // Three sizes, each with one pressed face.
    EXPECT_EQ(clicks, 3) << "one click for each pressed face";
}

// ForeColor is hidden only while disabled. CaptionColor switches to the workspace colour and back,
// while ForeColor keeps kRed throughout.
TEST_F(ButtonOnForm, DisabledCaptionIsGreyWhateverItsForeColor) {
    button->SetForeColor(kRed);
    EXPECT_TRUE(Shows(*button, Qt::red));

    button->SetEnabled(false);
    EXPECT_EQ(button->CaptionColor(), ToQColor(kColorAppWorkspace));
    EXPECT_FALSE(Shows(*button, Qt::red));
    EXPECT_TRUE(Shows(*button, ToQColor(kColorAppWorkspace)));
    EXPECT_EQ(button->ForeColor(), kRed);

    button->SetEnabled(true);
    EXPECT_TRUE(Shows(*button, Qt::red));
}

// A fresh button writes nothing. After every property changes, each is written with its own value.
TEST(CstmBtnSaving, OnlyValuesOtherThanTheirDefaultsAreWritten) {
    QWidget form;
    // The form and the name matter because the default caption is the host's name. A fresh
    // button's caption therefore equals its default and is not written.
    CstmBtn button(&form, QStringLiteral("cmdOK"));
    PropertyBag untouched;
    button.WriteProperties(untouched);
    EXPECT_TRUE(untouched.Values().isEmpty());

    QFont bold = form.font();
    bold.setBold(true);
    button.SetCaption(QStringLiteral("OK"));
    button.SetEnabled(false);
    button.SetForeColor(kRed);
    // Big is the default, so small counts as a change and must be written, as 0.0.
    button.SetButtonSize(btnSizeSmall);
    // The default font is the form's font, so a bold copy differs from it.
    button.SetFont(bold);
    PropertyBag changed;
    button.WriteProperties(changed);

    EXPECT_EQ(changed.Values().value("Caption"), QVariant(QStringLiteral("OK")));
    EXPECT_EQ(changed.Values().value("Enabled"), QVariant(false));
    EXPECT_EQ(changed.Values().value("ForeColor").toUInt(), kRed);
    EXPECT_EQ(changed.Values().value("Font").value<QFont>(), bold);
    const QVariant size = changed.Values().value("ButtonSize");
    // Checks the stored type as well as the number: the size is saved as a Float variant.
    EXPECT_EQ(size.typeId(), QMetaType::Float);
    EXPECT_EQ(size.toFloat(), 0.0f);
}

// A missing key gives big. Only values that convert exactly to 1 or 2 (float, int or the text "2")
// give big or long. Anything else gives small, including 0, 3, 1.5, -1 and non-numeric text.
TEST(CstmBtnLoading, ButtonSizeFallsBackToSmallUnlessBigOrLong) {
    const struct {
        std::optional<QVariant> saved;
        enumBtnSize loaded;
    } cases[] = {
        {std::nullopt, btnSizeBig},
        {QVariant(1.0f), btnSizeBig},
        {QVariant(2), btnSizeLong},
        {QVariant(QStringLiteral("2")), btnSizeLong},
        {QVariant(0.0f), btnSizeSmall},
        {QVariant(3.0f), btnSizeSmall},
        {QVariant(1.5), btnSizeSmall},
        {QVariant(-1), btnSizeSmall},
        {QVariant(QStringLiteral("big")), btnSizeSmall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved->toString().toStdString() : "absent");
        CstmBtn button;
        // Starting at long means that every big or small result shows ReadProperties set the size.
        button.SetButtonSize(btnSizeLong);
        QVariantMap values;
        if (c.saved)
            values.insert("ButtonSize", *c.saved);
        button.ReadProperties(PropertyBag(values));
        EXPECT_EQ(button.ButtonSize(), c.loaded);
    }
}

TEST(CstmBtnLoading, UnreadableValueKeepsItsPropertyAndTheRestStillLoad) {
    QWidget form;
    CstmBtn button(&form, QStringLiteral("cmdOK"));
    QFont bold = form.font();
    bold.setBold(true);
    button.SetCaption(QStringLiteral("Keep"));
    button.SetFont(bold);
    // The list caption, the text "maybe" for Enabled and the number for Font cannot convert, so
    // those keep their values. The text "255" converts to 255, which equals kRed, and 2.0 loads as
    // long.
    const PropertyBag saved(QVariantMap{
        {"Caption", QVariantList{1, 2}},
        {"Enabled", QStringLiteral("maybe")},
        {"Font", 12},
        {"ForeColor", QStringLiteral("255")},
        {"ButtonSize", 2.0f},
    });

    button.ReadProperties(saved);

    EXPECT_EQ(button.Caption(), QStringLiteral("Keep"));
    EXPECT_TRUE(button.Enabled());
    EXPECT_EQ(button.Font(), bold);
    EXPECT_EQ(button.ForeColor(), kRed);
    EXPECT_EQ(button.ButtonSize(), btnSizeLong);
}

// An empty bag resets every property: caption to the name given at construction, enabled,
// ForeColor 0 and size big. The font then follows the form.
TEST(CstmBtnLoading, AbsentValuesGiveTheDefaults) {
    QWidget form;
    CstmBtn button(&form, QStringLiteral("cmdOK"));
    QFont bold = form.font();
    bold.setBold(true);
    button.SetCaption(QStringLiteral("Old"));
    button.SetForeColor(kRed);
    button.SetEnabled(false);
    button.SetFont(bold);
    button.SetButtonSize(btnSizeSmall);

    button.ReadProperties(PropertyBag());

    EXPECT_EQ(button.Caption(), QStringLiteral("cmdOK")) << "the host's name for the button";
    EXPECT_TRUE(button.Enabled());
    EXPECT_EQ(button.ForeColor(), 0u);
    EXPECT_EQ(button.ButtonSize(), btnSizeBig);
    // After the form's font changes, the button's font must equal the new form font, so the reset
    // left it tracking the form.
    QFont larger = form.font();
    larger.setPointSize(larger.pointSize() + 4);
    form.setFont(larger);
    EXPECT_EQ(button.Font(), larger) << "the font follows its form";
}

TEST(CstmBtnLoading, SavedButtonLoadsAsItWasAndShowsItsColourOnceEnabled) {
    QWidget form;
    CstmBtn original(&form, QStringLiteral("cmdSave"));
    QFont italic = form.font();
    italic.setItalic(true);
    original.SetCaption(QStringLiteral("&Save"));
    original.SetForeColor(kRed);
    original.SetFont(italic);
    original.SetButtonSize(btnSizeLong);
    // Disabled last, so the saved state is disabled while ForeColor is still kRed.
    original.SetEnabled(false);
    PropertyBag saved;
    original.WriteProperties(saved);

    CstmBtn loaded(&form, QStringLiteral("cmdSave"));
    loaded.ReadProperties(saved);

    EXPECT_EQ(loaded.Caption(), QStringLiteral("&Save"));
    EXPECT_EQ(loaded.Font(), italic);
    EXPECT_EQ(loaded.ButtonSize(), btnSizeLong);
    EXPECT_FALSE(loaded.Enabled());
    // While disabled, the caption draws in the workspace colour. Enabling brings back the loaded
    // ForeColor.
    EXPECT_EQ(loaded.CaptionColor(), ToQColor(kColorAppWorkspace));
    loaded.SetEnabled(true);
    EXPECT_EQ(loaded.CaptionColor(), QColor(Qt::red));
}

// An out-of-range size is written as 3.0 but read back as small, so it does not survive saving and
// loading.
TEST(CstmBtnLoading, UnknownSizeSavedComesBackSmall) {
    CstmBtn original;
    original.SetButtonSize(static_cast<enumBtnSize>(3));
    PropertyBag saved;
    original.WriteProperties(saved);
    EXPECT_EQ(saved.Values().value("ButtonSize").toFloat(), 3.0f);

    CstmBtn loaded;
    loaded.ReadProperties(saved);
    EXPECT_EQ(loaded.ButtonSize(), btnSizeSmall);
}
