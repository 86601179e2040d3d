#include "NoFocusPressWatch.h"

#include "TextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

NoFocusPressWatch* NoFocusPressWatch::Instance() {
    static QPointer<NoFocusPressWatch> watch;
    if (!watch && qApp) {
        watch = new NoFocusPressWatch(qApp);
        qApp->installEventFilter(watch);
    }
    return watch;
}

void NoFocusPressWatch::Install() {
    Instance();
}

bool NoFocusPressWatch::LeaveFocusedBox(const QWidget& window) {
    auto* box = qobject_cast<TextBox*>(window.window()->focusWidget());
    NoFocusPressWatch* watch = Instance();
    return !box || !watch || watch->Leave(*box);
}

bool NoFocusPressWatch::Leave(TextBox& box) {
    m_leaving = true;
    m_windowShown = false;
    box.LeaveNow();
    m_leaving = false;
    return !m_windowShown;
}

// A button that a mouse press leaves without the focus (picture buttons, "..." buttons), or
// any button pressed by its key, which never moves the focus either.
bool NoFocusPressWatch::IsPressOfButtonWithoutFocus(const QObject& watched, const QEvent& event) {
    if (!watched.isWidgetType())
        return false;
    const auto& widget = static_cast<const QWidget&>(watched);
    const bool button =
        qobject_cast<const QAbstractButton*>(&widget) || widget.inherits("PelButtons::CstmBtn");
    if (!button || !widget.isEnabled())
        return false;
    if (event.type() == QEvent::Shortcut)
        return true;
    return event.type() == QEvent::MouseButtonPress &&
           static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton &&
           !(widget.focusPolicy() & Qt::ClickFocus);
}

// A leave rule that tells the person something in a window of its own keeps the press from
// acting: the person reads the message, then presses again.
bool NoFocusPressWatch::eventFilter(QObject* watched, QEvent* event) {
    if (m_leaving) {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            m_windowShown = true;
        return false;
    }
    if (!IsPressOfButtonWithoutFocus(*watched, *event))
        return false;
    auto* box = qobject_cast<TextBox*>(static_cast<QWidget*>(watched)->window()->focusWidget());
    return box && !Leave(*box);
}
