#include "TextBox.h"

#include <QKeyEvent>
#include <QTimer>

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

QColor TextBox::BackColor() const {
    return palette().color(QPalette::Base);
}

void TextBox::SetBackColor(const QColor& color) {
    if (BackColor() == color)
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, color);
    setPalette(colours);
}

short TextBox::KeyAscii(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty() || text.at(0) == QChar(0x7F))
        return 0;
    return static_cast<short>(text.at(0).unicode());
}

// A plain typed character is the box's own, as the line edit would decide after comparing it
// with every standard shortcut; deciding first spares that work on each key a scanner sends.
bool TextBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && !isReadOnly()) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const auto modifiers = key.modifiers();
        const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier ||
                           modifiers == Qt::KeypadModifier;
        if (plain && key.key() < Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    short keyAscii = KeyAscii(*event);
    if (keyAscii != 0) {
        emit KeyPress(keyAscii);
        if (keyAscii == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit GotFocus();
    // A click that gave the focus would place the cursor after this; select once it has.
    if (event->reason() == Qt::MouseFocusReason && hasSelectedText())
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit LostFocus();
}
