#include "HeldKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

HeldKeys::HeldKeys(QWidget* typedIn, QWidget* box, QObject* parent)
    : QObject(parent), m_typedIn(typedIn), m_box(box) {
    QCoreApplication::instance()->installEventFilter(this);
}

HeldKeys::~HeldKeys() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void HeldKeys::Release() {
    m_released = true;
    // A key handed on may close the box's window (Return on a day), which ends the holding.
    const QPointer<HeldKeys> alive(this);
    const std::vector<Key> keys = std::move(m_keys);
    m_keys.clear();
    for (const Key& key : keys) {
        if (!alive)
            return;
        HandOn(key);
    }
}

// Keys for the first window, and any that reach the box before the held ones, wait their turn.
bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const bool typedIn = m_typedIn && widget->window() == m_typedIn;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!typedIn && (widget != m_box || m_released))
            return false;
        if (m_released)
            HandOn(Read(*static_cast<QKeyEvent*>(event)));
        else
            m_keys.push_back(Read(*static_cast<QKeyEvent*>(event)));
        return true;
    case QEvent::KeyRelease:
        return typedIn;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return typedIn && !m_released;
    default:
        return false;
    }
}

HeldKeys::Key HeldKeys::Read(const QKeyEvent& event) {
    return {event.key(), event.modifiers(), event.text()};
}

void HeldKeys::HandOn(const Key& key) {
    if (!m_box || !m_box->isVisible())
        return;
    QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.text);
    QCoreApplication::sendEvent(m_box, &event);
}
