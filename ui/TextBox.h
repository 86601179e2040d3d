#pragma once

#include "FigureRule.h"
#include "JudgesPastes.h"

#include <QColor>
#include <QLineEdit>
#include <utility>

// A one-line box as the forms use it: key presses are offered to its form first as character
// codes (the form sets the code to 0 to swallow the key), it says when it gains and loses the
// focus, and it can be locked (read-only) and given a back colour.
class TextBox : public QLineEdit, public korv::JudgesPastes {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    bool Locked() const { return isReadOnly(); }
    void SetLocked(bool locked) { setReadOnly(locked); }

    // The character code a key stands for: its character's 16-bit code, never negative, so
    // no character passes for a control key; 8 for Backspace, 13 for Enter; 0 for keys that
    // type nothing (arrows, Tab, function keys), which no form filters.
    static char16_t KeyAscii(const QKeyEvent& event);

    // What a filtered box's keys let in, given to the box once and followed for every way text
    // comes in. Typing follows it key by key, every character a key types; the separators a
    // figure may hold (the point, the comma, the region's marks) stay as typed, since a key
    // alone cannot tell whether it groups or divides: the box's whole text is read as one
    // figure when the person leaves the box, and at OK. A paste or a drop is taken whole or not
    // at all: without its surrounding blanks, and only when its characters, typed one by one
    // where it lands, would all go in and the text it makes reads as a figure. A key or paste
    // refused is told at once with a beep and a note under the box saying what it takes. A box
    // without a rule takes any text as it comes.
    using KeyRule = FigureRule;
    void SetKeyRule(KeyRule rule) { m_keyRule = std::move(rule); }
    bool HasKeyRule() const { return static_cast<bool>(m_keyRule); }
    // The rule of a box of digits only, at most maxLength of them.
    static KeyRule DigitsUpTo(int maxLength);

    // Puts a text in at the cursor over the selection as a paste does; false when refused.
    bool InsertWhole(const QString& incoming);
    // A screen reader's edit: the text put over the characters from start to end as a paste.
    bool PasteOver(int start, int end, const QString& text) override;

    // The one way figures go in and out of a box. A figure box shows a figure as the region
    // writes it, without grouping: ShowFigure takes it as the programs write it ("9.90") and
    // shows "9,90" where the comma divides, so the box reads back what it shows and a digit
    // added to a figure the program showed keeps its place. Figure gives the box's text read
    // whole as the region writes figures, as the programs write them ("9.905" for "9,905",
    // "1500" for "1.500" where the point groups). A box without a figure rule (free text,
    // dates) shows and gives its text as it is; so does Figure for a text that is no figure of
    // the box's kind, which a command never reads: it reads its boxes whole first
    // (ReadFigures).
    void ShowFigure(const QString& figure);
    QString Figure() const;

    // Reads the whole text of a figure box as one figure and shows it again as the region
    // writes it ("1500" for "1.500" typed where the point groups). A text that is no figure of
    // the box's kind stays as typed for the person to mend, is told with the note, and gives
    // false. Run as the box is left; true for boxes that read no figure and locked ones.
    bool ReadFigure();
    // Whether the box's text reads as a figure of its kind, told to nobody.
    bool HoldsFigure() const;
    // Reads each open box's figure, as a command does before it writes: the first refused gets
    // the focus and the note, and the answer is false.
    static bool ReadFigures(const QList<TextBox*>& boxes);

    // The person leaves the box for a control that takes no focus (a button pressed with the
    // mouse or by its key): the box says so now, though it keeps the focus, and counts as left
    // until the person changes its text or comes back to it, so its rule does not run twice.
    void LeaveNow();

signals:
    void KeyPress(char16_t& KeyAscii);
    void GotFocus();
    // The person left the box for another control of its window, by keys, mouse, or a button
    // that takes no focus; not sent while another window or a popup holds the focus for a time.
    void LostFocus();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    std::pair<QString, qsizetype> TextBeforeKey() const;
    bool TypesWhole(const QString& figure) const;
    bool ReadsAfter(const QString& incoming) const;
    bool ReadsFigure() const;
    void PasteWhole();
    bool FitsKeys(const QString& incoming);
    void CommitWhole(const QString& commit, int replacementStart, int replacementLength);
    bool TypedByRule(QKeyEvent& event);
    void TellRefused();
    QString NameForPeople() const;
    void LeaveIfElsewhere();

    KeyRule m_keyRule;
    bool m_left = false; // left for a control that took no focus; the focus is still here
};
