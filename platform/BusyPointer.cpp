#include "BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace korv {

BusyPointer::BusyPointer() {
    if (qGuiApp) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

BusyPointer::~BusyPointer() {
    if (m_shown && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void BusyPointer::Show() {
    if (qGuiApp)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void RestoreDefaultPointer() {
    if (!qGuiApp)
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool IsBusyPointerShown() {
    return qGuiApp && QGuiApplication::overrideCursor() != nullptr;
}

} // namespace korv
