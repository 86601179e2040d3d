#pragma once

#include <QColor>
#include <QLineEdit>
#include <functional>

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

    // What a filtered box's keys let in: whether a character goes in after the text before it.
    // Typed, pasted and dropped text follow the one rule: after any edit the box keeps, of the
    // characters the edit brought, only those the rule lets in, as if typed one by one where
    // they stand. A box without a rule keeps any edit.
    using KeyRule = std::function<bool(const QString& textBefore, QChar key)>;
    void SetKeyRule(KeyRule rule) { m_keyRule = std::move(rule); }

signals:
    void KeyPress(short& KeyAscii);
    void GotFocus();
    void LostFocus();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void KeepWhatKeysAllow(const QString& edited);

    KeyRule m_keyRule;
    QString m_textBefore; // the text before the latest edit
};
