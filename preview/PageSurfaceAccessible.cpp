#include "PageSurfaceAccessible.h"

#include "PageSurface.h"

namespace preview {
namespace {

QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
    if (auto* surface = qobject_cast<PageSurface*>(object))
        return new PageSurfaceAccessible(surface);
    return nullptr;
}

} // namespace

PageSurfaceAccessible::PageSurfaceAccessible(PageSurface* surface)
    : QAccessibleWidget(surface, QAccessible::Document) {}

void* PageSurfaceAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString PageSurfaceAccessible::Shown() const {
    return static_cast<PageSurface*>(widget())->Page().text;
}

void InstallPageSurfaceAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace preview
