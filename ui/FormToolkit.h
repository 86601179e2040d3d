#pragma once

#include "CstmBtnEnums.h"

#include <QRect>
#include <QString>

class QColor;
class QLabel;
class QToolButton;
class QWidget;
class TextBox;
namespace PelButtons {
class CstmBtn;
}

// Forms are laid out in twips, as their designs give them: one set of helpers places widgets,
// captions, locked boxes and the button control at twips rectangles.
namespace korv::form {

QRect TwipsRect(int left, int top, int width, int height);
void Place(QWidget* widget, int left, int top, int width, int height);
void MoveTo(QWidget* widget, int left, int top);

// A widget that keeps one size.
void FixSize(QWidget& widget, int width, int height);

// A dialog of a fixed size with a title bar and a close box only.
void MakeFixedDialog(QWidget& form, int width, int height);

// A text label at a twips rectangle (255 twips high unless given).
QLabel* Caption(QWidget* parent, const QString& text, int left, int top, int width,
                int height = 255);

// A label that shows a figure, at a twips rectangle: drawn whole, in a smaller font where it is
// wider than the label, never cut to show another figure (WholeFigureLabel).
QLabel* FigureCaption(QWidget* parent, const QString& text, int left, int top, int width,
                      int height = 255);

// The caption of a box on the same row: 30 twips lower than the box, so that both texts
// stand on one line.
QLabel* CaptionBeside(QWidget* parent, const QString& text, int left, int boxTop, int width);

// A box that shows a value the user cannot change or reach with Tab: pale yellow, read-only.
TextBox* LockedBox(QWidget* parent, const QString& name, int left, int top, int width,
                   int height = 300);

// The grey of a button face, which boxes and date cells the user cannot type into show.
QColor GreyColour();

// A box the user cannot type into, in the grey of a button face.
void MakeGrey(TextBox& box);

// A box that only shows a value: locked, grey, out of the tab order, with its accessible name.
TextBox* GreyBox(QWidget* parent, const QString& name, const QString& accessibleName, int left,
                 int top, int width);

// The "..." button beside a date box that opens a calendar (or a month picker), 300 twips
// high. Its accessible name is its tool tip unless given.
QToolButton* CalendarButton(QWidget* parent, const QString& name, int left, int top, int width,
                            const QString& toolTip, const QString& accessibleName = QString());

// The button control in a given size, named and captioned, at a twips place.
PelButtons::CstmBtn* Button(QWidget* parent, const QString& name, const QString& caption,
                            PelButtons::enumBtnSize size, int left, int top);

// The button control in its small size, named and captioned, at a twips place.
PelButtons::CstmBtn* SmallButton(QWidget* parent, const QString& name, const QString& caption,
                                 int left, int top);

// cmdOK and cmdCancel side by side in the small size, on one row.
struct OkCancel {
    PelButtons::CstmBtn* cmdOK = nullptr;
    PelButtons::CstmBtn* cmdCancel = nullptr;
};
OkCancel OkCancelPair(QWidget* parent, int okLeft, int cancelLeft, int top,
                      const QString& okCaption = QStringLiteral("OK"),
                      const QString& cancelCaption = QStringLiteral("Cancel"));

} // namespace korv::form
