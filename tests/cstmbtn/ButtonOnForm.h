#pragma once

#include "CstmBtn.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>

namespace PelButtons {
void PrintTo(BtnFace face, std::ostream* out);
void PrintTo(enumBtnStatus status, std::ostream* out);
} // namespace PelButtons

// A shown, active form holding a text box and, after it in the tab order, the button "cmdOK"
// captioned "OK"; the pointer starts away from the button.
class ButtonOnForm : public ::testing::Test {
protected:
    void SetUp() override;

    QPoint Centre() const { return button->rect().center(); }
    void PointAt(QPoint onButton);
    void PointAway();
    // A key typed where the focus is, as a person types it.
    static void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    QWidget form;
    QLineEdit* textBox = nullptr;
    PelButtons::CstmBtn* button = nullptr;
    int clicks = 0;
};
