#pragma once

#include <QAccessible>
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

// Presses a button as a screen reader does, through its press action: the focus stays where
// it was, so no box is left by it. The reader has its answer first; the press it queued is then
// carried out, as the event loop carries it out next.
inline void PressAsAScreenReaderDoes(QWidget* button) {
    ASSERT_NE(button, nullptr);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(reader, nullptr) << button->objectName().toStdString();
    ASSERT_NE(reader->actionInterface(), nullptr) << button->objectName().toStdString();
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::sendPostedEvents(button, QEvent::MetaCall);
}
