#pragma once

#include <QObject>

// Leaves the box that has the focus of a window when a button of that window that takes no
// focus is pressed, with the mouse or by its key, before the button acts: the person has left
// the box for the button as surely as Tab would, though the focus stays where it was. One
// watch serves every window of the program; text boxes install it.
class NoFocusPressWatch : public QObject {
    Q_OBJECT
public:
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    static bool IsPressOfButtonWithoutFocus(const QObject& watched, const QEvent& event);

    bool m_leaving = false;
    bool m_windowShown = false;
};
