#pragma once

#include "PageRendering.h"

#include <QImage>
#include <QWidget>
#include <map>

class QScrollBar;

namespace preview {

// The page surface of the preview: the page read once from the spool, painted at the chosen
// zoom and kept, so that scrolling only moves it and a zoom already seen costs nothing.
class PageSurface : public QWidget {
    Q_OBJECT
public:
    explicit PageSurface(QWidget* parent = nullptr);

    // Paints the page at the current zoom at once; the other zooms when they are asked for.
    void SetPage(PageDisplayList page);
    const PageDisplayList& Page() const { return m_page; }
    // 50, 75 or 100: the surface takes the page's size at that zoom.
    void SetZoom(int percent);
    int Zoom() const { return m_zoom; }
    // What the surface shows.
    const QImage& Picture();
    // Where each character of the page's text stands on the surface, at the current zoom.
    const std::vector<QRectF>& CharacterPlaces();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageDisplayList m_page;
    int m_zoom = 100;
    std::map<int, QImage> m_pictures;
    std::map<int, std::vector<QRectF>> m_places;
};

// Fits a scroll bar to a surface: no range when the surface is not larger than the bar;
// otherwise the range is what lies beyond the bar, and a large step is the bar's share of it.
void FitScrollBar(QScrollBar& bar, double surfaceExtent, double barExtent, int smallChange);

} // namespace preview
