/*
 * Sets up a fixture that puts a CstmBtn on a shown, active form beside a text box that holds the
 * focus, with the pointer resting away from the button. Each Click the button emits is counted in
 * clicks. The pointer helpers move the pointer relative to the button or the form, and Type sends
 * a key to whichever widget has the focus. The PrintTo overloads let gtest name faces and statuses
 * in failure messages.
 */
#include "ButtonOnForm.h"
#include "WindowSystemWaits.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

namespace PelButtons {

// Indexed by the enum's value, so the order of these names must follow the order of BtnFace's
// values.
void PrintTo(BtnFace face, std::ostream* out) {
    static const char* const names[] = {"Empty", "Focus", "Hover", "Down", "Disabled"};
    *out << names[static_cast<int>(face)];
}

// Same rule: the entries follow enumBtnStatus's values, starting at btnStatusEmpty.
void PrintTo(enumBtnStatus status, std::ostream* out) {
    static const char* const names[] = {"btnStatusEmpty", "btnStatusHover", "btnStatusDown",
                                        "btnStatusDisabled"};
    *out << names[status];
}

} // namespace PelButtons

void ButtonOnForm::SetUp() {
    // Widgets shown under the pointer are entered at once; start with the pointer off the form.
    QCursor::setPos(0, 0);
    form.setGeometry(100, 100, 320, 160);
    textBox = new QLineEdit(&form);
    textBox->setGeometry(20, 20, 120, 24);
    button = new PelButtons::CstmBtn(&form, QStringLiteral("cmdOK"));
    button->SetCaption(QStringLiteral("OK"));
    button->move(100, 80);
    QObject::connect(button, &PelButtons::CstmBtn::Click, &form, [this] { ++clicks; });
    form.show();
    ASSERT_TRUE(Activate(&form));
    textBox->setFocus();
    PointAway();
}

void ButtonOnForm::PointAt(QPoint onButton) {
    QTest::mouseMove(button, onButton);
}

void ButtonOnForm::PointAway() {
    QTest::mouseMove(&form, QPoint(5, 5));
}

// The key goes to the current focus widget, so a test that moved the focus sends its keys to that
// new widget.
void ButtonOnForm::Type(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
