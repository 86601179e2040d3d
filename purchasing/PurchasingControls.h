#pragma once

#include "FormToolkit.h"
#include "ToolIcons.h"

#include <QString>
#include <optional>

class QToolButton;
class QWidget;
class TextBox;

// Small controls the purchasing forms share, placed in twips.
namespace purchasing {

using korv::form::GreyBox;

// The calendar button beside a date box.
QToolButton* CalendarButton(QWidget* parent, int field, const QString& dateCaption, int left,
                            int top);

// A picture button (edit, add, find) with its tip, which is also its accessible name.
QToolButton* PictureButton(QWidget* parent, const QString& name, ToolIcon icon, const QString& tip,
                           int left, int top);

// The record dialog of a table over parent, for a record or (none) a new one. None after Cancel;
// else the key it added ("" when it added none).
std::optional<QString> EditInRecordDialog(qint16 table, QWidget* parent,
                                          std::optional<qint32> recordID);

// The key of the record chosen in the search dialog over parent; "" after Cancel or none chosen.
QString SearchForRecord(qint16 table, QWidget* parent);

} // namespace purchasing
