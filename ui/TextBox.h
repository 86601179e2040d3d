#pragma once

#include <QColor>
#include <QLineEdit>

// A one-line box as the forms use it: key presses are offered to its form first as character
// codes (the form sets the code to 0 to swallow the key), it says when it gains and loses the
// focus, and it can be locked (read-only) and given a back colour.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    bool Locked() const { return isReadOnly(); }
    void SetLocked(bool locked) { setReadOnly(locked); }

    // The character code a key stands for: its character, 8 for Backspace, 13 for Enter;
    // 0 for keys that type nothing (arrows, Tab, function keys), which no form filters.
    static short KeyAscii(const QKeyEvent& event);

signals:
    void KeyPress(short& KeyAscii);
    void GotFocus();
    void LostFocus();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
