#pragma once

#include "PatientWait.h"

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

// What the window system hands out some events after the action that asked for it: the active
// window and, with it, the focus. A test that reads either waits for it here, within
// kEventWaitMs, and a failure names what there is instead.

// A control by the name a test reads it by: its object name, "nothing" for none.
QString NameOf(const QWidget* control);

// The control the keyboard is in, by name.
QString FocusedName();

// Waits until the window is the active one.
::testing::AssertionResult BecomesActive(const QWidget* window);
// Asks for the window to be made active, as a click on it does, until it is.
::testing::AssertionResult Activate(QWidget* window);

// Waits until the keyboard is in the control: a focus given as a window is activated, as a
// dialog or a list over it closes, or by a call the program queued comes after the action.
// It only reads: a window the program left inactive is not activated, so the wait sees it.
::testing::AssertionResult FocusComesTo(const QWidget* control, int boundMs = kEventWaitMs);
