// The waits for the window system only read: they see a program that leaves the keyboard
// elsewhere, never put it where the test expects it.
#include "WindowSystemWaits.h"

#include "QStringPrinting.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Long enough for a queued activation to come on a loaded machine; the wait is expected to fail.
constexpr int kShortWaitMs = 1000;

} // namespace

// A modal dialog that lost the activation to the window under it (as a window closing behind it
// can make happen) is not made active by a wait for the focus in it: the wait fails, and the
// window under stays the active one.
TEST(WindowSystemWaits, AWaitForTheFocusActivatesNothing) {
    QWidget main;
    main.setObjectName(QStringLiteral("main"));
    main.show();
    QDialog dialog(&main);
    dialog.setObjectName(QStringLiteral("dialog"));
    auto* box = new QLineEdit(&dialog);
    box->setObjectName(QStringLiteral("box"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(BecomesActive(&dialog));
    ASSERT_TRUE(Activate(&main));

    EXPECT_FALSE(FocusComesTo(box, kShortWaitMs));
    EXPECT_EQ(NameOf(QApplication::activeWindow()), "main");
}
