#pragma once

#include "ShownText.h"

#include <QAccessibleWidget>

namespace preview {

class PageSurface;

// The page of the preview is read as a document: its name "Page", its text the lines of the
// page it shows, so that a screen reader reads the report.
class PageSurfaceAccessible : public QAccessibleWidget, public korv::ShownText {
public:
    explicit PageSurfaceAccessible(PageSurface* surface);

    using QAccessibleWidget::text;
    using ShownText::text;
    void* interface_cast(QAccessible::InterfaceType type) override;
    // Where the page paints the character.
    QRect characterRect(int offset) const override;

protected:
    QString Shown() const override;
    Drawing Drawn() const override { return {}; }
};

// Makes every page surface read so; done once, by the first surface made.
void InstallPageSurfaceAccessibility();

} // namespace preview
