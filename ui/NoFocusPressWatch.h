#pragma once

#include <QObject>

class QWidget;
class TextBox;

// Leaves the box that has the focus of a window when a button of that window that takes no
// focus is pressed, with the mouse or by its key, before the button acts: the person has left
// the box for the button as surely as Tab would, though the focus stays where it was. One
// watch serves every window of the program; text boxes install it.
class NoFocusPressWatch : public QObject {
    Q_OBJECT
public:
    static void Install();
    // Leaves the box that has the focus of window now, as a press of a button that takes no
    // focus leaves it: a command pressed by a screen reader or a key runs the box's leave rule
    // before it acts. False when the rule told the person something in a window of its own.
    static bool LeaveFocusedBox(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    static bool IsPressOfButtonWithoutFocus(const QObject& watched, const QEvent& event);
    static NoFocusPressWatch* Instance();
    // False when a window showed while the box was left.
    bool Leave(TextBox& box);

    bool m_leaving = false;
    bool m_windowShown = false;
};
