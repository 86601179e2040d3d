#pragma once

#include "ToolIcons.h"

#include <QString>

class QToolButton;
class QWidget;
class TextBox;

// Controls the sales dialogs share, placed in twips.
namespace sales {

// A small picture button beside a box (modify, add, find), its tip as its accessible name.
QToolButton* PictureButton(QWidget* parent, const QString& name, ToolIcon icon, const QString& tip,
                           int left, int top);

// A box that only shows a value: locked, in the grey of the key box, out of the tab order.
TextBox* GreyBox(QWidget* parent, const QString& name, const QString& accessibleName, int left,
                 int top, int width);

// A box the user cannot type into, in the same grey.
void MakeGrey(TextBox& box);

} // namespace sales
