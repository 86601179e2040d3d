/*
 * Tests CstmBtn as the program's dialogs host it, where ForwardClickKeys hands Space, Return and
 * Enter to the OK handler. Each of those keys must click once, and no other key may click. Further
 * tests check that a button left alone reports key codes but never clicks. They also cover the key
 * events' codes and shift flags, a KeyPress handler rewriting the key, access-key focus, the
 * accessible push-button interface and creation through the control factory.
 */
#include "ButtonOnForm.h"

#include "ClickKeys.h"
#include "ControlFactory.h"
#include "WindowSystemWaits.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QTest>

using namespace PelButtons;

namespace {

// A dialog as the program's forms are: its OK button forwards Space and Enter to its handler.
class HostDialog : public QDialog {
public:
    // The handler is reached both through Click and through the forwarded keys; the parameterised
    // test needs exactly one click per key, so the two paths must not both fire for one key.
    HostDialog() {
        resize(300, 120);
        textBox = new QLineEdit(this);
        cmdOK = new CstmBtn(this, QStringLiteral("cmdOK"));
        cmdOK->SetCaption(QStringLiteral("OK"));
        cmdOK->move(100, 60);
        connect(cmdOK, &CstmBtn::Click, this, &HostDialog::cmdOK_Click);
        ForwardClickKeys(cmdOK, this, &HostDialog::cmdOK_Click);
    }

    void cmdOK_Click() { ++clicks; }

    QLineEdit* textBox = nullptr;
    CstmBtn* cmdOK = nullptr;
    int clicks = 0;
};

class ClickKeysOnHost : public ::testing::TestWithParam<Qt::Key> {
protected:
    // The focus is put on the button, so Type reaches it rather than the text box.
    void SetUp() override {
        dialog.show();
        ASSERT_TRUE(Activate(&dialog));
        dialog.cmdOK->setFocus();
    }

    static void Type(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    HostDialog dialog;
};

QAccessibleActionInterface* ActionsOf(CstmBtn* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    return accessible ? accessible->actionInterface() : nullptr;
}

} // namespace

// result() 0 means the dialog was neither accepted nor closed by the key.
TEST_P(ClickKeysOnHost, ClickKeyClicksExactlyOnce) {
    Type(GetParam());
    EXPECT_EQ(dialog.clicks, 1);
    EXPECT_TRUE(dialog.isVisible()) << "the key is the button's, not the dialog's";
    EXPECT_EQ(dialog.result(), 0);
}

// Each instance is named by the key's shortcut text.
INSTANTIATE_TEST_SUITE_P(SpaceAndEnter, ClickKeysOnHost,
                         ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter),
                         [](const ::testing::TestParamInfo<Qt::Key>& key) {
                             return QKeySequence(key.param).toString().toStdString();
                         });

// Escape would close a QDialog, so the visibility and focus checks show the button kept these
// keys.
TEST_F(ClickKeysOnHost, OtherKeysDoNotClick) {
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete}) {
        Type(key);
        EXPECT_TRUE(dialog.cmdOK->hasFocus());
    }
    EXPECT_EQ(dialog.clicks, 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ClickKeysOnHost, DisabledButtonTakesNoClickKey) {
    dialog.cmdOK->SetEnabled(false);
    // Sent straight to the button, so the focus plays no part.
    QTest::keyClick(dialog.cmdOK, Qt::Key_Space);
    QTest::keyClick(dialog.cmdOK, Qt::Key_Return);
    EXPECT_EQ(dialog.clicks, 0);
}

// The fixture form forwards nothing, so the button only reports Space as 32 and Return as 13
// through KeyPress. Tab moves the focus from the text box first and is not reported.
TEST_F(ButtonOnForm, ButtonAloneNeverClicksOnSpaceOrEnter) {
    QList<short> typed;
    QObject::connect(button, &CstmBtn::KeyPress, &form, [&](short& key) { typed.append(key); });
    Type(Qt::Key_Tab);
    Type(Qt::Key_Space);
    Type(Qt::Key_Return);
    EXPECT_EQ(typed, (QList<short>{32, 13}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonOnForm, KeyEventsCarryTheirCodesAndTheHostCanChangeKeyAscii) {
    QList<QPair<short, short>> keyDowns, keyUps;
    short seenAfterChange = 0;
    QObject::connect(button, &CstmBtn::KeyDown, &form, [&](short& code, short& shift) {
        keyDowns.append({code, shift});
    });
    QObject::connect(button, &CstmBtn::KeyUp, &form, [&](short& code, short& shift) {
        keyUps.append({code, shift});
    });
    QObject::connect(button, &CstmBtn::KeyPress, &form, [](short& key) { key = 'b'; });
    // Handlers run in the order they were connected, so this one sees the 'b' written through the
    // reference by the one before.
    QObject::connect(button, &CstmBtn::KeyPress, &form, [&](short& key) { seenAfterChange = key; });
    Type(Qt::Key_Tab);

    QTest::keyClick(button, Qt::Key_A, Qt::ShiftModifier);

    using Key = QPair<short, short>;
    // Shift+A gives the Shift key's code 16 and then 65, both with shift flag 1. On release, 65
    // still carries 1, while Shift's own key-up carries 0.
    EXPECT_EQ(keyDowns, (QList<Key>{{16, 1}, {65, 1}}));
    EXPECT_EQ(keyUps, (QList<Key>{{65, 1}, {16, 0}}));
    EXPECT_EQ(seenAfterChange, 'b');
}

TEST_F(ButtonOnForm, AccessKeyBringsTheFocusWithoutClicking) {
    button->SetCaption(QStringLiteral("&System Info..."));
    ASSERT_TRUE(textBox->hasFocus());
    // Alt plus the caption's access letter moves the focus to the button without clicking it.
    QTest::keyClick(textBox, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonOnForm, AccessibleAsAPushButtonNamedByItsCaption) {
    button->SetCaption(QStringLiteral("&System Info..."));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("System Info..."));

    QAccessibleActionInterface* actions = ActionsOf(button);
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The press is queued, so no click is counted before doAction returns; it arrives within
    // kEventWaitMs.
    EXPECT_EQ(clicks, 0) << "clicked before the reader had its answer";
    EXPECT_TRUE(QTest::qWaitFor([this] { return clicks == 1; }, kEventWaitMs));

    button->SetEnabled(false);
    EXPECT_TRUE(accessible->state().disabled);
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Delivers any queued press now, so clicks staying at 1 shows a disabled button ignored it.
    QCoreApplication::sendPostedEvents(button, QEvent::MetaCall);
    EXPECT_EQ(clicks, 1);
}

TEST(ControlFactory, CreatesTheButtonByItsIdentifierOnly) {
    QWidget form;
    // The caption defaults to the control's name and the size to big; an unknown or empty
    // identifier creates nothing.
    QWidget* created =
        CreateControl(QStringLiteral("PelButtons.CstmBtn"), &form, QStringLiteral("cmdSave"));
    auto* button = qobject_cast<CstmBtn*>(created);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget(), &form);
    EXPECT_EQ(button->Caption(), QStringLiteral("cmdSave"));
    EXPECT_EQ(button->ButtonSize(), btnSizeBig);

    EXPECT_EQ(CreateControl(QStringLiteral("PelButtons.Other"), &form), nullptr);
    EXPECT_EQ(CreateControl(QString(), &form), nullptr);
}
