#include "RefusalNote.h"

#include <QAccessible>
#include <QApplication>
#include <QScreen>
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
    Announce();
    m_expiry.start();
}

void RefusalNote::Announce() {
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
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
