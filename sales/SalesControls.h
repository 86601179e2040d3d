#pragma once

#include "FormToolkit.h"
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

using korv::form::GreyBox;
using korv::form::MakeGrey;

} // namespace sales
