#include "BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace korv {

namespace {

// The pointer belongs to a GUI application; a console host (a QCoreApplication) has none.
QGuiApplication* GuiApplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

} // namespace

BusyPointer::BusyPointer() {
    if (GuiApplication()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

BusyPointer::~BusyPointer() {
    if (m_shown && GuiApplication() && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void BusyPointer::Show() {
    if (GuiApplication())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void ShowBusyPointerUntilIdle() {
    static bool shown = false;
    QGuiApplication* app = GuiApplication();
    if (shown || app == nullptr || QThread::currentThread() != app->thread())
        return;
    shown = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The program is not back in its event loop yet: the window system is told at once.
    QGuiApplication::sync();
    QTimer::singleShot(0, app, [] {
        shown = false;
        if (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    });
}

void RestoreDefaultPointer() {
    if (!GuiApplication())
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool IsBusyPointerShown() {
    return GuiApplication() && QGuiApplication::overrideCursor() != nullptr;
}

} // namespace korv
