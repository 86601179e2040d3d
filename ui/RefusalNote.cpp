#include "RefusalNote.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace {
constexpr int kShownMs = 5000;
}

RefusalNote::RefusalNote(QWidget& box)
    : QLabel(&box, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    m_expiry.setSingleShot(true);
    m_expiry.setInterval(kShownMs);
    connect(&m_expiry, &QTimer::timeout, this, &QWidget::hide);
    box.installEventFilter(this);
    box.window()->installEventFilter(this);
}

RefusalNote* RefusalNote::Of(QWidget& box) {
    return box.findChild<RefusalNote*>(QString(), Qt::FindDirectChildrenOnly);
}

void RefusalNote::Tell(QWidget& box, const QString& text) {
    QApplication::beep();
    if (!box.isVisible())
        return;
    RefusalNote* note = Of(box);
    if (!note)
        note = new RefusalNote(box);
    note->ShowUnder(box, text);
}

// Shown again for each refusal, so a screen reader tells each one.
void RefusalNote::ShowUnder(QWidget& box, const QString& text) {
    hide();
    setText(text);
    adjustSize();
    QPoint at = box.mapToGlobal(QPoint(0, box.height() + 2));
    if (const QScreen* screen = box.screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
        if (at.y() + height() > room.bottom())
            at.setY(box.mapToGlobal(QPoint(0, 0)).y() - height() - 2);
    }
    move(at);
    show();
    TakeNoInput();
    Announce();
    m_expiry.start();
}

// The window system sends a click on the note to the window under it. The toolkit tells it so
// only when the flag is set on a window it already shows, so the flag is set once it shows.
void RefusalNote::TakeNoInput() {
    QWindow* window = windowHandle();
    if (window && !window->flags().testFlag(Qt::WindowTransparentForInput))
        window->setFlag(Qt::WindowTransparentForInput);
}

void RefusalNote::Announce() {
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

// A window system that sends the note a click all the same (one that keeps no input shapes)
// has it handed on to the box's window, where the note lies, as that window would have had it.
bool RefusalNote::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        PassOn(static_cast<const QMouseEvent&>(*event));
        return true;
    default:
        return QLabel::event(event);
    }
}

void RefusalNote::PassOn(const QMouseEvent& click) {
    const QWidget* under = parentWidget()->window();
    QWindow* window = under->windowHandle();
    const QPointF at = click.globalPosition();
    if (!window || !under->isVisible() || !under->frameGeometry().contains(at.toPoint()))
        return;
    QMouseEvent passed(click.type(), window->mapFromGlobal(at), at, click.button(), click.buttons(),
                       click.modifiers(), click.pointingDevice());
    QCoreApplication::sendEvent(window, &passed);
}

// A note told as its box was left stays beside it while the person works on in the window,
// never over another window the person turned to.
bool RefusalNote::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type ends =
        watched == parentWidget() ? QEvent::FocusOut : QEvent::WindowDeactivate;
    if (event->type() == QEvent::Hide || event->type() == ends)
        hide();
    return QLabel::eventFilter(watched, event);
}
