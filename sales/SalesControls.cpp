#include "SalesControls.h"

#include <QToolButton>

namespace sales {

QToolButton* PictureButton(QWidget* parent, const QString& name, ToolIcon icon, const QString& tip,
                           int left, int top) {
    return ToolIconButton(parent, name, icon, tip, left, top, 330, 300);
}

} // namespace sales
