#pragma once

#include <QLineEdit>
#include <QTest>

// Types keys after what a box shows, as a person adds digits to a figure, and leaves the box
// with Tab; gives what the box shows then.
inline QString TypedAtTheEndThenLeft(QLineEdit* box, const QString& keys) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, keys);
    QTest::keyClick(box, Qt::Key_Tab);
    return box->text();
}
