#include "WindowBlock.h"

#include "WindowBlocks.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace {

// What a person does to a window with the mouse, a pen, a finger or an input method.
bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

WindowBlock::WindowBlock(QWidget& over, KeyTaker keys) : m_over(&over), m_keys(std::move(keys)) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &over && window->isVisible())
            m_blocked.emplace_back(window);
    WindowBlocks::Program().Begin(over);
    QCoreApplication::instance()->installEventFilter(this);
    connect(&over, &QObject::destroyed, this, [this] {
        if (m_loop)
            m_loop->quit();
    });
}

WindowBlock::~WindowBlock() {
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_over)
        WindowBlocks::Program().End(*m_over);
}

void WindowBlock::Run() {
    QEventLoop loop;
    m_loop = &loop;
    m_over->show();
    m_over->raise();
    m_over->activateWindow();
    if (m_over && m_over->isVisible())
        loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
}

// The window manager's minimizing or hiding the window sends it a Hide too, yet leaves it open:
// only the program's own hiding ends the block.
bool WindowBlock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_over && event->type() == QEvent::Hide && m_over->isHidden() && m_loop)
        m_loop->quit();
    return Blocks(watched, event);
}

// The window system's events come to a window's QWindow first and the program's own straight
// to its widgets: both are looked at.
QWidget* WindowBlock::BlockedWindowOf(QObject* object) const {
    if (object->isWidgetType()) {
        QWidget* window = static_cast<QWidget*>(object)->window();
        for (const QPointer<QWidget>& blocked : m_blocked)
            if (blocked == window)
                return window;
        return nullptr;
    }
    if (auto* handle = qobject_cast<QWindow*>(object))
        for (const QPointer<QWidget>& blocked : m_blocked)
            if (blocked && blocked->windowHandle() == handle)
                return blocked;
    return nullptr;
}

bool WindowBlock::Blocks(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool looked = type == QEvent::KeyPress || type == QEvent::ShortcutOverride ||
                        type == QEvent::Close || type == QEvent::WindowActivate || IsInput(type);
    if (!looked)
        return false;
    QWidget* window = BlockedWindowOf(watched);
    if (!window)
        return false;
    switch (type) {
    case QEvent::ShortcutOverride:
        // Taken, so that no shortcut of the blocked window runs and the key comes as a key.
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (m_keys)
            m_keys(window, *static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::Close:
        // The window manager's close button; the program's own closing goes on.
        if (!event->spontaneous())
            return false;
        event->ignore();
        return true;
    case QEvent::WindowActivate:
        GiveTheKeyboardBack();
        return false;
    default:
        return true;
    }
}

// A blocked window made active (a click on it where the window manager allows it) hands the
// keyboard back to the window over it, as a modal dialog takes it back.
void WindowBlock::GiveTheKeyboardBack() {
    if (!m_over)
        return;
    QTimer::singleShot(0, m_over.data(), [over = m_over] {
        if (over && over->isVisible())
            over->activateWindow();
    });
}
