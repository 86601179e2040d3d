#include "HeldKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace {

// How long keys for under wait for the window system to give it the keyboard.
constexpr int kUnderBoundMs = 500;

} // namespace

HeldKeys::HeldKeys(QWidget* window, QWidget* under, QObject* parent)
    : QObject(parent), m_window(window), m_under(under) {
    QCoreApplication::instance()->installEventFilter(this);
}

HeldKeys::~HeldKeys() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void HeldKeys::Take(const QKeyEvent& key) {
    m_keys.push_back(Read(key));
    HandOnToWindow();
}

void HeldKeys::Release() {
    m_released = true;
    HandOnToWindow();
}

void HeldKeys::WindowDone() {
    m_windowDone = true;
}

void HeldKeys::OpenerDone() {
    m_openerDone = true;
    ScheduleForUnder();
}

void HeldKeys::PassWaitingTo(HeldKeys& next) {
    next.m_keys.insert(next.m_keys.begin(), m_keys.begin(), m_keys.end());
    m_keys.clear();
}

// Shown, or minimized by the window manager, the window is open until it has given its answer;
// hidden by the program after it ran, it has closed.
bool HeldKeys::Closed() const {
    return m_released && (m_windowDone || !m_window || m_window->isHidden());
}

// A key handed on may close the window (Return on a day): the keys after it stay for under.
void HeldKeys::HandOnToWindow() {
    if (m_handingOn)
        return;
    m_handingOn = true;
    const QPointer<HeldKeys> alive(this);
    while (m_released && !Closed() && !m_keys.empty()) {
        const Key key = m_keys.front();
        m_keys.pop_front();
        QWidget* control = m_window->focusWidget() ? m_window->focusWidget() : m_window.data();
        QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.text);
        QCoreApplication::sendEvent(control, &event);
        if (!alive)
            return;
    }
    m_handingOn = false;
    ScheduleForUnder();
}

// From the event loop, so that the opener has put the day in its box and the focus back there
// first, and a key that opens the window again finds it as a key typed then would.
void HeldKeys::ScheduleForUnder() {
    if (m_scheduled || !m_openerDone || !Closed() || m_keys.empty())
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &HeldKeys::HandOnToUnder, Qt::QueuedConnection);
}

// Through under's window, as the window system brings a key: to its focus, or, when a window
// opened over it again, to that window's holding. Keys go to under once it has the keyboard, as
// typed keys do, so that the focus they move leaves and enters boxes as a person's would.
void HeldKeys::HandOnToUnder() {
    m_scheduled = false;
    if (!Closed())
        return;
    if (!m_under || !m_under->isVisible()) {
        m_keys.clear();
        return;
    }
    if (!m_under->isActiveWindow() && !m_waitedForUnder) {
        // The keys wait for it (see eventFilter), but no longer than a moment: a window system
        // may never tell that under has the keyboard it had all along.
        m_waitedForUnder = true;
        m_under->activateWindow();
        QTimer::singleShot(kUnderBoundMs, this, &HeldKeys::HandOnToUnder);
        return;
    }
    const QPointer<HeldKeys> alive(this);
    while (!m_keys.empty()) {
        const Key key = m_keys.front();
        m_keys.pop_front();
        QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.text);
        QObject* receiver = m_under->windowHandle();
        m_toUnder = true;
        QCoreApplication::sendEvent(receiver ? receiver : m_under.data(), &event);
        if (!alive)
            return;
        m_toUnder = false;
        if (!m_under || !m_under->isVisible()) {
            m_keys.clear();
            return;
        }
    }
}

// The window system's keys come to a window's QWindow first and the program's own straight to
// its widgets: both are looked at.
QWidget* HeldKeys::WindowOf(QObject* object) const {
    if (object->isWidgetType())
        return static_cast<QWidget*>(object)->window();
    if (auto* handle = qobject_cast<QWindow*>(object))
        for (QWidget* window : {m_window.data(), m_under.data()})
            if (window && window->windowHandle() == handle)
                return window;
    return nullptr;
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate && watched == m_under && !m_keys.empty())
        ScheduleForUnder();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || m_toUnder)
        return false;
    return Hold(watched, event);
}

// A key for the window before it runs waits behind those held; so does one reaching it after it
// closed (the window system has not yet moved the keyboard) or reaching under while keys for
// under still wait. The shortcut a key would set off is taken with it, to come when it comes.
bool HeldKeys::Hold(QObject* watched, QEvent* event) {
    QWidget* window = WindowOf(watched);
    const bool forWindow = window && window == m_window && (!m_released || Closed());
    const bool forUnder = window && window == m_under && Closed() && !m_keys.empty();
    if (!forWindow && !forUnder)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    m_keys.push_back(Read(*static_cast<QKeyEvent*>(event)));
    ScheduleForUnder();
    return true;
}

HeldKeys::Key HeldKeys::Read(const QKeyEvent& event) {
    return {event.key(), event.modifiers(), event.text()};
}
