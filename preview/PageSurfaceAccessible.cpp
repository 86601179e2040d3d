/*
 * Gives each page surface an accessible document interface. Its text is the page's text, and its
 * character boxes are the places the surface computes, moved into screen coordinates.
 */
#include "PageSurfaceAccessible.h"

#include "PageSurface.h"

namespace preview {
namespace {

// Only page surfaces get this interface; for any other object the factory returns null.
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

QRect PageSurfaceAccessible::characterRect(int offset) const {
    auto* surface = static_cast<PageSurface*>(widget());
    const std::vector<QRectF>& places = surface->CharacterPlaces();
    // An offset outside the page text gets an empty rectangle.
    if (offset < 0 || size_t(offset) >= places.size())
        return QRect();
    // The place is rounded outward to whole pixels and moved from widget to screen coordinates.
    return places[size_t(offset)].toAlignedRect().translated(surface->mapToGlobal(QPoint(0, 0)));
}

QString PageSurfaceAccessible::Shown() const {
    return static_cast<PageSurface*>(widget())->Page().text;
}

void InstallPageSurfaceAccessibility() {
    // The static is initialised once per program, so the factory is installed a single time
    // however many surfaces are made.
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace preview
