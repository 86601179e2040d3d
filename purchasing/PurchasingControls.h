#pragma once

#include "FormToolkit.h"
#include "ToolIcons.h"

#include <QString>

class QToolButton;
class QWidget;
class TextBox;

// Small controls the purchasing forms share, placed in twips.
namespace purchasing {

using korv::form::GreyBox;

// The calendar button beside a date box.
QToolButton* CalendarButton(QWidget* parent, int field, const QString& dateCaption, int left,
                            int top);

} // namespace purchasing
