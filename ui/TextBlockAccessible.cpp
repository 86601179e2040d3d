#include "TextBlockAccessible.h"

#include "AccessibleControls.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace korv {

namespace {

// QPlainTextEdit and QTextEdit share no base that holds their text, but every call made here
// on one is made alike on the other.
template <class Block>
class TextBlockAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    TextBlockAccessible(Block* block, QAccessible::Role role) : QAccessibleWidget(block, role) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return TheBlock()->toPlainText();
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value)
            QAccessibleWidget::setText(kind, text);
        else if (TakesEditsNow())
            TheBlock()->setPlainText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = TheBlock()->isReadOnly();
        state.editable = !state.readOnly;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return QString();
    }
    int cursorPosition() const override { return TheBlock()->textCursor().position(); }
    // Where the character stands: the caret's place before it, as wide as the font draws it.
    QRect characterRect(int offset) const override {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return QRect();
        QRect rect = TheBlock()->cursorRect(At(offset));
        rect.setWidth(
            QFontMetrics(TheBlock()->document()->defaultFont()).horizontalAdvance(character));
        return rect.translated(TheBlock()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int selectionCount() const override { return TheBlock()->textCursor().hasSelection() ? 1 : 0; }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inside = TheBlock()->viewport()->mapFromGlobal(point);
        if (!TheBlock()->viewport()->rect().contains(inside))
            return -1;
        return TheBlock()->cursorForPosition(inside).position();
    }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = TheBlock()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    // A paragraph's end reads as a line's end, as in the block's plain text.
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset)
            return QString();
        return Range(startOffset, endOffset)
            .selectedText()
            .replace(QChar(QChar::ParagraphSeparator), u'\n');
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = TheBlock()->textCursor();
        cursor.clearSelection();
        TheBlock()->setTextCursor(cursor);
    }
    void setCursorPosition(int position) override { TheBlock()->setTextCursor(At(position)); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            TheBlock()->setTextCursor(Range(startOffset, endOffset));
    }
    int characterCount() const override { return TheBlock()->document()->characterCount() - 1; }
    // Brings the end, then the start into view, the caret left at the start.
    void scrollToSubstring(int startIndex, int endIndex) override {
        for (const int offset : {endIndex, startIndex}) {
            TheBlock()->setTextCursor(At(offset));
            TheBlock()->ensureCursorVisible();
        }
    }

    void deleteText(int startOffset, int endOffset) override {
        if (TakesEditsNow())
            Range(startOffset, endOffset).removeSelectedText();
    }
    void insertText(int offset, const QString& text) override {
        if (TakesEditsNow())
            At(offset).insertText(text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (TakesEditsNow())
            Range(startOffset, endOffset).insertText(text);
    }

private:
    Block* TheBlock() const { return static_cast<Block*>(widget()); }
    bool TakesEditsNow() const { return TakesEdits(*TheBlock(), TheBlock()->isReadOnly()); }
    // A cursor of the block's text at the offset, kept within the text.
    QTextCursor At(int offset) const {
        QTextCursor cursor(TheBlock()->document());
        cursor.setPosition(std::clamp(offset, 0, characterCount()));
        return cursor;
    }
    QTextCursor Range(int anchor, int position) const {
        QTextCursor cursor = At(anchor);
        cursor.setPosition(std::clamp(position, 0, characterCount()), QTextCursor::KeepAnchor);
        return cursor;
    }
};

} // namespace

QAccessibleInterface* TextBlockAccessibleFor(QObject* object) {
    if (auto* block = qobject_cast<QPlainTextEdit*>(object))
        return new TextBlockAccessible<QPlainTextEdit>(block, QAccessible::EditableText);
    // A browser's page is read as text to read, as the toolkit reads it.
    if (auto* block = qobject_cast<QTextEdit*>(object))
        return new TextBlockAccessible<QTextEdit>(block, qobject_cast<QTextBrowser*>(object)
                                                             ? QAccessible::StaticText
                                                             : QAccessible::EditableText);
    return nullptr;
}

} // namespace korv
