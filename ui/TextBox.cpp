#include "TextBox.h"

#include <QKeyEvent>
#include <QTimer>

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, &TextBox::KeepWhatKeysAllow);
    // The box's own text, not the signal's: a filtered edit has set it again before its
    // change is told.
    connect(this, &QLineEdit::textChanged, this, [this] { m_textBefore = text(); });
}

// The edit's new characters stand between what it kept of the old text at the start and at the
// end; each goes in only where a key typed there could have put it.
void TextBox::KeepWhatKeysAllow(const QString& edited) {
    if (!m_keyRule)
        return;
    const QString before = m_textBefore;
    qsizetype head = 0;
    while (head < before.size() && head < edited.size() && before[head] == edited[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < edited.size() - head &&
           before[before.size() - 1 - tail] == edited[edited.size() - 1 - tail])
        ++tail;
    const QString end = edited.right(tail);
    QString kept = edited.left(head);
    for (QChar key : QStringView(edited).mid(head, edited.size() - head - tail))
        if (m_keyRule(kept + end, key))
            kept += key;
    if (kept.size() + tail == edited.size())
        return;
    const qsizetype cursor = kept.size();
    setText(kept + end);
    setCursorPosition(static_cast<int>(cursor));
}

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
