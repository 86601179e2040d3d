/*
 * Drives the button with simulated pointer, key and focus events and checks its face, its
 * ButtonStatus, the clicks count and the mouse and key signals it raises. Face and ButtonStatus
 * are separate. Status tracks hover, press and disabled, while the face also shows Focus when the
 * pointer is away, and shows Down only while the held pointer is over the button. The ButtonOnForm
 * fixture supplies the button on a form with a text box, a clicks counter and the PointAt,
 * PointAway, Type and Centre helpers.
 */
#include "ButtonOnForm.h"

#include <QTest>

using namespace PelButtons;

namespace {

// In the button's own coordinates, 20 pixels left of its left edge, so a move or release there is
// outside it.
const QPoint kLeftOfButton(-20, 10);

} // namespace

// Hover shows in both Face and ButtonStatus, and leaving sets both back to Empty.
TEST_F(ButtonOnForm, PointerOverShowsHoverAndLeavingRestsTheFace) {
    PointAt(Centre());
    EXPECT_EQ(button->Face(), BtnFace::Hover);
    EXPECT_EQ(button->ButtonStatus(), btnStatusHover);

    PointAway();
    EXPECT_EQ(button->Face(), BtnFace::Empty);
    EXPECT_EQ(button->ButtonStatus(), btnStatusEmpty);
}

// Focus from Tab shows the Focus face. Hover covers it and leaving brings it back, while
// ButtonStatus stays Empty because focus is not a status.
TEST_F(ButtonOnForm, FocusFaceFollowsTheFocusAndReturnsAfterHover) {
    Type(Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    // HasFocus is the button's own property and must agree with Qt's hasFocus.
    EXPECT_TRUE(button->HasFocus());
    EXPECT_EQ(button->Face(), BtnFace::Focus);

    PointAt(Centre());
    EXPECT_EQ(button->Face(), BtnFace::Hover);
    PointAway();
    EXPECT_EQ(button->Face(), BtnFace::Focus);
    EXPECT_EQ(button->ButtonStatus(), btnStatusEmpty);

    Type(Qt::Key_Tab);
    EXPECT_FALSE(button->HasFocus());
    EXPECT_EQ(button->Face(), BtnFace::Empty);
}

// While the button is held, moving off shows Focus, since the press took focus, but the status
// stays Down. Moving back shows Down again. Release over the button clicks once and leaves Hover.
TEST_F(ButtonOnForm, PressedFaceOnlyWhileTheHeldPointerIsOver) {
    PointAt(Centre());
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, Centre());
    EXPECT_EQ(button->ButtonStatus(), btnStatusDown);
    EXPECT_EQ(button->Face(), BtnFace::Down);
    ASSERT_TRUE(button->HasFocus()) << "a click gives the button the focus";

    QTest::mouseMove(button, kLeftOfButton);
    EXPECT_EQ(button->Face(), BtnFace::Focus);
    EXPECT_EQ(button->ButtonStatus(), btnStatusDown);

    QTest::mouseMove(button, Centre());
    EXPECT_EQ(button->Face(), BtnFace::Down);

    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, Centre());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->ButtonStatus(), btnStatusHover);
    EXPECT_EQ(button->Face(), BtnFace::Hover);
}

// Releasing outside ends the press with no click. Status becomes Empty but focus stays, so the
// face is Focus.
TEST_F(ButtonOnForm, ReleasingAwayFromTheButtonDoesNotClick) {
    PointAt(Centre());
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, Centre());
    QTest::mouseMove(button, kLeftOfButton);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, kLeftOfButton);

    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->ButtonStatus(), btnStatusEmpty);
    EXPECT_EQ(button->Face(), BtnFace::Focus);
}

// Centre lies on the caption. A press there still raises MouseDown, shows Down and completes a
// click.
TEST_F(ButtonOnForm, PressOnTheCaptionIsAPressOfTheButton) {
    int mouseDowns = 0;
    QObject::connect(button, &CstmBtn::MouseDown, &form,
                     [&](short&, short&, float&, float&) { ++mouseDowns; });
    PointAt(Centre());
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, Centre());
    EXPECT_EQ(mouseDowns, 1);
    EXPECT_EQ(button->Face(), BtnFace::Down);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, Centre());
    EXPECT_EQ(clicks, 1);
}

// MouseMove fires for moves over the face but not over the caption. The corner points each count
// once and the centre adds nothing, although the face still hovers.
TEST_F(ButtonOnForm, MovesOverTheCaptionRaiseNoMouseMove) {
    int mouseMoves = 0;
    QObject::connect(button, &CstmBtn::MouseMove, &form,
                     [&](short&, short&, float&, float&) { ++mouseMoves; });
    PointAt(QPoint(2, 2));
    EXPECT_EQ(mouseMoves, 1);
    PointAt(Centre());
    EXPECT_EQ(mouseMoves, 1);
    EXPECT_EQ(button->Face(), BtnFace::Hover) << "the caption still counts as the button";
    PointAt(QPoint(2, button->height() - 3));
    EXPECT_EQ(mouseMoves, 2);
}

// A shifted right click raises MouseDown and MouseUp with button 2 and shift 1, and gives the
// position in twips. The point (10,4) becomes 150 and 60, which is 15 per pixel. Only left clicks
// count.
TEST_F(ButtonOnForm, MouseEventsCarryButtonShiftAndTwips) {
    struct Raised {
        short button = 0, shift = 0;
        float x = 0, y = 0;
    } down, up;
    QObject::connect(button, &CstmBtn::MouseDown, &form,
                     [&](short& b, short& s, float& x, float& y) {
                         down = {b, s, x, y};
                     });
    QObject::connect(button, &CstmBtn::MouseUp, &form, [&](short& b, short& s, float& x, float& y) {
        up = {b, s, x, y};
    });

    QTest::mouseClick(button, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 4));

    EXPECT_EQ(down.button, 2);
    EXPECT_EQ(down.shift, 1);
    EXPECT_FLOAT_EQ(down.x, 150.0f);
    EXPECT_FLOAT_EQ(down.y, 60.0f);
    EXPECT_EQ(up.button, 2);
    EXPECT_EQ(clicks, 0) << "only the left button clicks";
}

// A click, then a double click, then a stray release add up to a single click.
TEST_F(ButtonOnForm, DoubleClickIsOneClick) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, Centre());
    QTest::mouseDClick(button, Qt::LeftButton, Qt::NoModifier, Centre());
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, Centre());
    EXPECT_EQ(clicks, 1);
}

// When disabled, the face stays Disabled even under the pointer. Clicks, MouseDown, focus by click
// or Tab, KeyDown and KeyPress all stay at zero.
TEST_F(ButtonOnForm, DisabledButtonTakesNoClickFocusOrKey) {
    int mouseDowns = 0;
    int keys = 0;
    QObject::connect(button, &CstmBtn::MouseDown, &form,
                     [&](short&, short&, float&, float&) { ++mouseDowns; });
    QObject::connect(button, &CstmBtn::KeyDown, &form, [&](short&, short&) { ++keys; });
    QObject::connect(button, &CstmBtn::KeyPress, &form, [&](short&) { ++keys; });
    button->SetEnabled(false);
    EXPECT_EQ(button->Face(), BtnFace::Disabled);
    EXPECT_EQ(button->ButtonStatus(), btnStatusDisabled);

    PointAt(Centre());
    EXPECT_EQ(button->Face(), BtnFace::Disabled);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, Centre());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(mouseDowns, 0);
    EXPECT_FALSE(button->hasFocus());

    Type(Qt::Key_Tab);
    EXPECT_FALSE(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(button->Face(), BtnFace::Disabled);
}

// Disabling drops the focus. Enabling again under the pointer shows Hover, so the face is worked
// out from where the pointer is.
TEST_F(ButtonOnForm, DisablingTheFocusedButtonShowsTheDisabledFace) {
    Type(Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    button->SetEnabled(false);
    EXPECT_FALSE(button->hasFocus());
    EXPECT_EQ(button->Face(), BtnFace::Disabled);

    PointAt(Centre());
    EXPECT_EQ(button->Face(), BtnFace::Disabled);
    button->SetEnabled(true);
    EXPECT_EQ(button->Face(), BtnFace::Hover) << "enabled again under the pointer";
}

// Calling Qt's setEnabled directly changes Enabled and the face just as SetEnabled does.
TEST_F(ButtonOnForm, QtEnabledStateActsAsTheEnabledProperty) {
    button->setEnabled(false);
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(button->Face(), BtnFace::Disabled);
    button->setEnabled(true);
    EXPECT_TRUE(button->Enabled());
    EXPECT_EQ(button->Face(), BtnFace::Empty);
}
