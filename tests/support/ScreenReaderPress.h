#pragma once

#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>

// Presses a button as a screen reader does, through its press action: the focus stays where
// it was, so no box is left by it.
inline void PressAsAScreenReaderDoes(QWidget* button) {
    ASSERT_NE(button, nullptr);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(reader, nullptr) << button->objectName().toStdString();
    ASSERT_NE(reader->actionInterface(), nullptr) << button->objectName().toStdString();
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}
