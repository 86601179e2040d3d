#include "HeldKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

HeldKeys::HeldKeys(QWidget* window, QObject* parent) : QObject(parent), m_window(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

HeldKeys::~HeldKeys() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void HeldKeys::Take(const QKeyEvent& key) {
    if (m_released)
        HandOn(Read(key));
    else
        m_keys.push_back(Read(key));
}

void HeldKeys::Release() {
    m_released = true;
    // A key handed on may close the window (Return on a day), which ends the holding.
    const QPointer<HeldKeys> alive(this);
    const std::vector<Key> keys = std::move(m_keys);
    m_keys.clear();
    for (const Key& key : keys) {
        if (!alive)
            return;
        HandOn(key);
    }
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    if (m_released || event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != m_window)
        return false;
    m_keys.push_back(Read(*static_cast<QKeyEvent*>(event)));
    return true;
}

HeldKeys::Key HeldKeys::Read(const QKeyEvent& event) {
    return {event.key(), event.modifiers(), event.text()};
}

// To the control with the focus at the time: a key that starts a typed day moves it there.
void HeldKeys::HandOn(const Key& key) {
    if (!m_window || !m_window->isVisible())
        return;
    QWidget* control = m_window->focusWidget() ? m_window->focusWidget() : m_window.data();
    QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.text);
    QCoreApplication::sendEvent(control, &event);
}
