#pragma once

#include <QSize>
#include <QString>

// The small picture buttons of the forms (modify, add, find, help...): their drawn faces, their
// sizes and the one builder.

// The faces of the picture buttons, drawn here.
enum class ToolIcon { Edit, Add, Find, GoTo, Delete, AdjustStock, Export, Report, Help, Return };

class QToolButton;
class QWidget;

// The sizes, in twips, of the forms' small picture buttons.
namespace picture {
inline constexpr QSize kSale{330, 300};     // beside the boxes of the sale dialogs
inline constexpr QSize kPurchase{370, 300}; // beside the boxes of the purchase order dialogs
inline constexpr QSize kStock{370, 360};    // in the stock control forms
inline constexpr QSize kRecord{345, 345};   // beside an id box of a record dialog or list
} // namespace picture

// A picture button, named, with its tool tip as its accessible name; a layout places it.
QToolButton* PictureButton(QWidget* parent, const QString& name, ToolIcon icon, const QString& tip);
// The same at a twips place.
QToolButton* PictureButton(QWidget* parent, const QString& name, ToolIcon icon, const QString& tip,
                           int left, int top, QSize twips);
