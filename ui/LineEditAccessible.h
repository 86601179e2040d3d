#pragma once

#include "JudgesPastes.h"
#include "TextBoundaries.h"

#include <QAccessibleWidget>

class QLineEdit;

namespace korv {

// A one-line box, read as the toolkit reads it: its text (a password's as marks), its cursor and
// its selection. A screen reader's edit (setting, inserting or deleting text) goes in only as a
// person could paste it: never into a box that is hidden, read-only or greyed, nor into one under
// a window open over its own, and into a box with a rule of its own only as that rule takes a
// paste. The toolkit's reading takes every such edit, into a read-only box too.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* box);

    // A box read so: every line edit but the one inside a spin box, which the spin box reads.
    static bool IsBox(QObject* object);

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void addSelection(int startOffset, int endOffset) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int selectionCount() const override;
    int offsetAtPoint(const QPoint& point) const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int characterCount() const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* Box() const;
    bool ShowsItsText() const;
    QString Piece(int offset, QAccessible::TextBoundaryType boundaryType, TextSide side,
                  int* startOffset, int* endOffset) const;
    // Puts the text over the characters from start to end when the box takes an edit now and
    // its rule, or else its validator, takes the text.
    void Edit(int start, int end, const QString& text);
};

} // namespace korv
