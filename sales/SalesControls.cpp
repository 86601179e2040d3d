#include "SalesControls.h"

#include "FormToolkit.h"
#include "TextBox.h"

#include <QApplication>
#include <QToolButton>

namespace sales {

QToolButton* PictureButton(QWidget* parent, const QString& name, ToolIcon icon, const QString& tip,
                           int left, int top) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(DrawToolIcon(icon));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    korv::form::Place(button, left, top, 330, 300);
    return button;
}

void MakeGrey(TextBox& box) {
    box.SetLocked(true);
    box.SetBackColor(QApplication::palette().color(QPalette::Button));
}

TextBox* GreyBox(QWidget* parent, const QString& name, const QString& accessibleName, int left,
                 int top, int width) {
    auto* box = new TextBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    korv::form::Place(box, left, top, width, 300);
    MakeGrey(*box);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace sales
