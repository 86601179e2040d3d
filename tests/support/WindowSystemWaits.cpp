/*
 * Waits on what the window system hands out late, the active window and the focused control. Each
 * wait polls with QTest::qWaitFor, which processes events between checks, up to a bound. The
 * outcome becomes a gtest assertion result whose failure message names the window or control there
 * instead. Only Activate asks for anything; the other waits only read.
 */
#include "WindowSystemWaits.h"

#include "PatientWait.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

QString NameOf(const QWidget* control) {
    // Null reads as "nothing", so a failure message always names something.
    return control ? control->objectName() : QStringLiteral("nothing");
}

QString FocusedName() {
    return NameOf(QApplication::focusWidget());
}

namespace {

::testing::AssertionResult NeverActive(const QWidget* window) {
    return ::testing::AssertionFailure()
           << qPrintable(NameOf(window)) << " never became the active window; "
           << qPrintable(NameOf(QApplication::activeWindow())) << " is";
}

} // namespace

::testing::AssertionResult BecomesActive(const QWidget* window) {
    if (!window)
        return ::testing::AssertionFailure() << "no window to wait for";
    // The events handled between checks are what let a queued activation arrive.
    if (QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, kEventWaitMs))
        return ::testing::AssertionSuccess();
    return NeverActive(window);
}

::testing::AssertionResult Activate(QWidget* window) {
    if (!window)
        return ::testing::AssertionFailure() << "no window to activate";
    // Asked again while another window has it: a late activation of another (one a closing
    // window asked for) can come after this one.
    const bool active = QTest::qWaitFor(
        [window] {
            if (QApplication::activeWindow() == window)
                return true;
            window->activateWindow();
            return false;
        },
        kEventWaitMs);
    return active ? ::testing::AssertionSuccess() : NeverActive(window);
}

::testing::AssertionResult FocusComesTo(const QWidget* control, int boundMs) {
    if (!control)
        return ::testing::AssertionFailure() << "no control to wait for";
    // A QPointer turns null if the control is deleted during the wait, and the lambda then ends
    // the wait early.
    const QPointer<const QWidget> expected = control;
    const bool came = QTest::qWaitFor(
        [&expected] { return !expected || QApplication::focusWidget() == expected; }, boundMs);
    // Checked before came, since a deleted control also ends the wait with true, and that must not
    // pass as success.
    if (!expected)
        return ::testing::AssertionFailure() << "the control waited for was deleted";
    if (came)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the keyboard is in " << qPrintable(FocusedName()) << ", not in "
           << qPrintable(NameOf(expected)) << "; the active window is "
           << qPrintable(NameOf(QApplication::activeWindow()));
}
