/*
 * Shows one page display list as a widget, keeping a painted picture and a table of character
 * places for each zoom asked for. It tells the accessibility layer when the page's text changes.
 * FitScrollBar sizes a scroll bar to the surface.
 */
#include "PageSurface.h"

#include "PageSurfaceAccessible.h"

#include <QAccessible>
#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <utility>

namespace preview {

PageSurface::PageSurface(QWidget* parent) : QWidget(parent) {
    InstallPageSurfaceAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Page"));
    resize(PageSizeAt(m_zoom));
}

void PageSurface::SetPage(PageDisplayList page) {
    // The old text is taken out as the new page moves in, so the change event can carry both.
    const QString shown = std::exchange(m_page, std::move(page)).text;
    // Pictures and places of every zoom belong to the old page and are dropped; the current zoom
    // is painted at once.
    m_pictures.clear();
    m_places.clear();
    Picture();
    update();
    // A screen reader reads the page anew; one that moved through it starts over.
    if (shown != m_page.text) {
        QAccessibleTextUpdateEvent changed(this, 0, shown, m_page.text);
        QAccessible::updateAccessibility(&changed);
    }
}

void PageSurface::SetZoom(int percent) {
    // The caches stay valid: they are keyed by zoom, and only SetPage drops them.
    m_zoom = percent;
    resize(PageSizeAt(percent));
    update();
}

const QImage& PageSurface::Picture() {
    auto found = m_pictures.find(m_zoom);
    if (found != m_pictures.end())
        return found->second;
    return m_pictures.emplace(m_zoom, PaintedPage(m_page, m_zoom)).first->second;
}

const std::vector<QRectF>& PageSurface::CharacterPlaces() {
    auto found = m_places.find(m_zoom);
    if (found == m_places.end())
        found = m_places.emplace(m_zoom, preview::CharacterPlaces(m_page, m_zoom)).first;
    return found->second;
}

void PageSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Picture());
}

void FitScrollBar(QScrollBar& bar, double surfaceExtent, double barExtent, int smallChange) {
    bar.setMinimum(0);
    // A surface that fits in the bar, or has no size, leaves the bar with no range.
    if (surfaceExtent <= barExtent || surfaceExtent <= 0) {
        bar.setMaximum(0);
        return;
    }
    const int maximum = static_cast<int>(std::nearbyint(surfaceExtent - barExtent));
    bar.setMaximum(maximum);
    bar.setSingleStep(smallChange);
    // Example: a 1200-pixel surface in a 400-pixel bar gives maximum 800 and page step 400 × 800 /
    // 1200, rounded to 267.
    bar.setPageStep(static_cast<int>(std::nearbyint(barExtent * maximum / surfaceExtent)));
}

} // namespace preview
