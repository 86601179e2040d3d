#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>

class QKeyEvent;

// Every key typed while a window opens over another (under) and closes again, kept in order.
// The keys typed into under, or into the window itself, before the window runs are handed, once
// it runs, to whichever of its controls has the focus then, as if typed there. The keys left
// behind the one that closes it, and those that reach it or under until the window system has
// given under the keyboard, go on to under at its focus, as if typed there, once the opener is
// done with what the window gave. Deleting it ends the holding.
class HeldKeys : public QObject {
public:
    HeldKeys(QWidget* window, QWidget* under, QObject* parent = nullptr);
    ~HeldKeys() override;

    // A key typed into under while the window is open: held until Release, handed on at once
    // after it, or to under once the window has closed.
    void Take(const QKeyEvent& key);
    // Hands the keys held so far on, in order, while the window is shown.
    void Release();
    // The window has given its answer and goes: the keys left, and those reaching it from now
    // on, are for under.
    void WindowDone();
    // The opener is done with the window: the keys left go on to under, from the event loop.
    void OpenerDone();
    // Gives the keys not yet handed on to the holding of a window opening over under again:
    // they were typed before any of its own.
    void PassWaitingTo(HeldKeys& next);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    static Key Read(const QKeyEvent& event);
    QWidget* WindowOf(QObject* object) const;
    bool Closed() const;
    bool Hold(QObject* watched, QEvent* event);
    void HandOnToWindow();
    void ScheduleForUnder();
    void HandOnToUnder();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_under;
    std::deque<Key> m_keys;
    bool m_released = false;
    bool m_windowDone = false;
    bool m_openerDone = false;
    bool m_handingOn = false; // keys are going to the window; one taken meanwhile waits its turn
    bool m_toUnder = false;   // a key is going to under: it is not held again
    bool m_scheduled = false;
    bool m_waitedForUnder = false;
};
