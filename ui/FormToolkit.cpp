/*
 * Builds form widgets at places given in twips. Every helper converts through TwipsToPixels before
 * setGeometry, move or setFixedSize, so callers keep the designs' numbers. The label, box and
 * button builders make each widget as a child of the given parent, place it, and set its name,
 * colour and lock state. The parent then deletes them with itself.
 */
#include "FormToolkit.h"

#include "CstmBtn.h"
#include "TextBox.h"
#include "Twips.h"
#include "WholeFigureLabel.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

namespace korv::form {

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

void Place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsRect(left, top, width, height));
}

void MoveTo(QWidget* widget, int left, int top) {
    widget->move(TwipsToPixels(left), TwipsToPixels(top));
}

void FixSize(QWidget& widget, int width, int height) {
    widget.setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

void MakeFixedDialog(QWidget& form, int width, int height) {
    // Replacing all window flags leaves only a title bar and a close button. The fixed-size hint
    // together with setFixedSize keeps the dialog from being resized.
    form.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
    FixSize(form, width, height);
}

QLabel* Caption(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, parent);
    Place(label, left, top, width, height);
    return label;
}

QLabel* FigureCaption(QWidget* parent, const QString& text, int left, int top, int width,
                      int height) {
    auto* label = new WholeFigureLabel(text, parent);
    Place(label, left, top, width, height);
    return label;
}

QLabel* CaptionBeside(QWidget* parent, const QString& text, int left, int boxTop, int width) {
    // With the default height of 255, the 30-twip drop lines the label's text up with the text
    // inside a 300-twip box.
    return Caption(parent, text, left, boxTop + 30, width);
}

TextBox* LockedBox(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* box = new TextBox(parent);
    box->setObjectName(name);
    Place(box, left, top, width, height);
    // The colour is (255, 255, 192), the pale yellow. NoFocus also keeps a click from giving the
    // box the focus.
    box->SetLocked(true);
    box->SetBackColor(QColor(0xFF, 0xFF, 0xC0));
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QColor GreyColour() {
    // Read from the application palette at each call, so it follows the style in use.
    return QApplication::palette().color(QPalette::Button);
}

void MakeGrey(TextBox& box) {
    box.SetLocked(true);
    box.SetBackColor(GreyColour());
}

TextBox* GreyBox(QWidget* parent, const QString& name, const QString& accessibleName, int left,
                 int top, int width) {
    // Starts as a pale-yellow locked box and is then repainted grey. It stays out of focus from
    // LockedBox.
    TextBox* box = LockedBox(parent, name, left, top, width);
    box->setAccessibleName(accessibleName);
    MakeGrey(*box);
    return box;
}

QToolButton* CalendarButton(QWidget* parent, const QString& name, int left, int top, int width,
                            const QString& toolTip, const QString& accessibleName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(toolTip);
    button->setAccessibleName(accessibleName.isEmpty() ? toolTip : accessibleName);
    // Fixed at 300 twips high, the same as a LockedBox's default height, so the button matches the
    // date box beside it.
    Place(button, left, top, width, 300);
    return button;
}

PelButtons::CstmBtn* Button(QWidget* parent, const QString& name, const QString& caption,
                            PelButtons::enumBtnSize size, int left, int top) {
    auto* button = new PelButtons::CstmBtn(parent, name);
    // Only the place is given in twips: the button's size comes from SetButtonSize, which is why
    // it is moved rather than placed.
    button->SetButtonSize(size);
    button->SetCaption(caption);
    MoveTo(button, left, top);
    return button;
}

PelButtons::CstmBtn* SmallButton(QWidget* parent, const QString& name, const QString& caption,
                                 int left, int top) {
    return Button(parent, name, caption, PelButtons::btnSizeSmall, left, top);
}

OkCancel OkCancelPair(QWidget* parent, int okLeft, int cancelLeft, int top,
                      const QString& okCaption, const QString& cancelCaption) {
    // Both buttons share one top, and their names are always cmdOK and cmdCancel, whatever the
    // captions say.
    return {SmallButton(parent, QStringLiteral("cmdOK"), okCaption, okLeft, top),
            SmallButton(parent, QStringLiteral("cmdCancel"), cancelCaption, cancelLeft, top)};
}

} // namespace korv::form
