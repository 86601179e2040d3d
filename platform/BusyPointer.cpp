#include "BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>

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
