#pragma once

#include <QAccessibleTextInterface>
#include <QRect>

class QWidget;

namespace korv {

// Text a control shows and nobody edits there, read whole: no selection, no cursor. Its
// characters, words, sentences and lines are told as a box's are, and each character's place on
// the screen as the control draws it, so that a screen reader's review of the screen finds it.
class ShownText : public QAccessibleTextInterface {
public:
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;

protected:
    virtual QString Shown() const = 0;

    // How the control draws the text: on which widget, within which rectangle of it, aligned so,
    // in the widget's font; `drawn` is the text as drawn, of which the shown text is a part (a
    // figure drawn with blanks around it is read without them).
    struct Drawing {
        const QWidget* widget = nullptr;
        QRect area;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        QString drawn;
        bool wrapped = false;
    };
    // The control's drawing; where there is none (no widget), a character has no place.
    virtual Drawing Drawn() const = 0;
};

// Where the character at an offset of a text stands on the screen when drawn so; empty for an
// offset outside it.
QRect DrawnCharacterRect(const QWidget& widget, const QRect& area, Qt::Alignment alignment,
                         const QString& drawn, bool wrapped, int offset);

} // namespace korv
