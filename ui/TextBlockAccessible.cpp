/*
 * Gives QPlainTextEdit and QTextEdit one template reader that answers the toolkit's text and
 * editable text interfaces through cursors on the widget's document. Offsets are document
 * positions, counted without the document's closing paragraph separator. Pieces of text by
 * boundary come from BlockTextPiece and attributes from BlockAttributes. Each edit, setting the
 * Value included, passes only when TakesEdits allows it for the widget and its read-only flag.
 * Every call reads the widget anew through widget(), so the reader keeps no text of its own.
 */
#include "TextBlockAccessible.h"

#include "AccessibleControls.h"
#include "TextBoundaries.h"

#include <QAccessibleWidget>
#include <QBrush>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace korv {

namespace {

// A font family as a screen reader's attribute list quotes it: its marks escaped.
QString QuotedFamily(QString family) {
    // Backslashes are escaped first, so the backslashes added for the later marks are not escaped
    // again: a:b becomes a\:b.
    for (const QChar mark : {u'\\', u':', u',', u'=', u';', u'"'})
        family.replace(mark, QStringLiteral("\\") + mark);
    return u'"' + family + u'"';
}

QString UnderlineStyle(const QTextCharFormat& format) {
    QTextCharFormat::UnderlineStyle style = format.underlineStyle();
    // A font set to underline with no underline style counts as a single underline.
    if (style == QTextCharFormat::NoUnderline && format.font().underline())
        style = QTextCharFormat::SingleUnderline;
    switch (style) {
    case QTextCharFormat::SingleUnderline:
        return QStringLiteral("solid");
    case QTextCharFormat::DashUnderline:
    case QTextCharFormat::DotLine:
        return QStringLiteral("dash");
    case QTextCharFormat::DashDotLine:
        return QStringLiteral("dot-dash");
    case QTextCharFormat::DashDotDotLine:
        return QStringLiteral("dot-dot-dash");
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline:
        return QStringLiteral("wave");
    default:
        // No underline, or a style not listed, gives an empty string, and the caller then adds no
        // underline keys.
        return QString();
    }
}

QString Rgb(const QBrush& brush) {
    const QColor colour = brush.color();
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString TextAlign(Qt::Alignment alignment) {
    // Only the horizontal flags are compared, so vertical flags are ignored. No flag, or two at
    // once such as left with right, gives no alignment.
    switch (alignment & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
    case Qt::AlignLeft:
        return QStringLiteral("left");
    case Qt::AlignRight:
        return QStringLiteral("right");
    case Qt::AlignHCenter:
        return QStringLiteral("center");
    case Qt::AlignJustify:
        return QStringLiteral("justify");
    default:
        return QString();
    }
}

// The text attributes of the character at the offset (its font, underline, position, colours
// and its paragraph's alignment) over the run of characters sharing them, as the toolkit's block
// reader tells them; the offset at the text's end reads its last character. An empty block's
// one offset is read by the format it would type in, over the empty run that holds it.
QString BlockAttributes(const QTextDocument& document, int offset, int* startOffset,
                        int* endOffset) {
    // The count leaves out the document's closing separator. An offset of -1, or one at the end,
    // reads the last character: in "ab" (count 2) offset 2 reads offset 1, and an empty document
    // reads offset 0.
    const int count = document.characterCount() - 1;
    if (offset == -1 || offset == count)
        offset = std::max(count - 1, 0);
    // Any other offset outside 0 to count gives -1 for both ends and no attributes.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(offset);
    const QTextBlock block = cursor.block();
    const int blockStart = block.position();
    const int blockEnd = blockStart + block.length();
    QTextBlock::iterator run = block.begin();
    int lastRunEnd = blockStart;
    // Walks the block's fragments to the one holding the offset, noting where each passed fragment
    // ends. An empty block has no fragments, so the loop stops at once.
    for (; !run.atEnd() && !run.fragment().contains(offset); ++run)
        lastRunEnd = run.fragment().position() + run.fragment().length();
    QTextCharFormat format;
    if (!run.atEnd()) {
        const QTextFragment fragment = run.fragment();
        format = fragment.charFormat();
        *startOffset = std::max(fragment.position(), blockStart);
        *endOffset = std::min(fragment.position() + fragment.length(), blockEnd);
    } else {
        // No fragment holds the offset, as at a block's closing separator or in an empty block.
        // The cursor's format there is read over the run from the last fragment's end to the
        // block's end, or from 0 to 0 in an empty document.
        format = cursor.charFormat();
        *startOffset = lastRunEnd;
        *endOffset = count == 0 ? 0 : blockEnd;
    }
    const QFont font = format.font();
    QString attributes;
    const auto add = [&attributes](const char* key, const QString& value) {
        attributes += QLatin1String(key) + u':' + value + u';';
    };
    if (const QString family = font.families().value(0); !family.isEmpty())
        add("font-family", QuotedFamily(family));
    if (const int size = static_cast<int>(font.pointSize()); size != 0)
        add("font-size", QStringLiteral("%1pt").arg(size));
    // Any weight above Normal, Medium included, reads as bold.
    add("font-weight", QLatin1String(font.weight() > QFont::Normal ? "bold" : "normal"));
    add("font-style", QLatin1String(font.style() == QFont::StyleItalic    ? "italic"
                                    : font.style() == QFont::StyleOblique ? "oblique"
                                                                          : "normal"));
    if (const QString underline = UnderlineStyle(format); !underline.isEmpty()) {
        add("text-underline-style", underline);
        add("text-underline-type", QStringLiteral("single"));
    }
    if (block.textDirection() == Qt::RightToLeft)
        add("writing-mode", QStringLiteral("rl"));
    const auto position = format.verticalAlignment();
    add("text-position",
        QLatin1String(position == QTextCharFormat::AlignSubScript     ? "sub"
                      : position == QTextCharFormat::AlignSuperScript ? "super"
                                                                      : "baseline"));
    // Only solid brushes give a colour; no brush or a gradient adds no key.
    if (format.background().style() == Qt::SolidPattern)
        add("background-color", Rgb(format.background()));
    if (format.foreground().style() == Qt::SolidPattern)
        add("color", Rgb(format.foreground()));
    if (const QString align = TextAlign(cursor.blockFormat().alignment()); !align.isEmpty())
        add("text-align", align);
    return attributes;
}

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
        // The block has one selection, so adding one replaces it as selection 0 and moves the
        // widget's caret.
        setSelection(0, startOffset, endOffset);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // An offset of -2 is read as the caret's offset.
        if (offset == -2)
            offset = cursorPosition();
        return BlockAttributes(*TheBlock()->document(), offset, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        // BlockTextPiece works on a copy of the widget's cursor and clears that copy's selection,
        // so asking never moves the widget's caret or selection.
        return Answer(
            BlockTextPiece(TheBlock()->textCursor(), offset, boundaryType, TextSide::Before),
            startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        return Answer(
            BlockTextPiece(TheBlock()->textCursor(), offset, boundaryType, TextSide::After),
            startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        return Answer(BlockTextPiece(TheBlock()->textCursor(), offset, boundaryType, TextSide::At),
                      startOffset, endOffset);
    }
    int cursorPosition() const override { return TheBlock()->textCursor().position(); }
    // Where the character stands: the caret's place before it, as wide as the font draws it.
    QRect characterRect(int offset) const override {
        // The character comes from text(), whose range is clamped, so an offset outside the text
        // gives an empty string and an empty rectangle.
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return QRect();
        QRect rect = TheBlock()->cursorRect(At(offset));
        // The width comes from the document's default font, not the character's own format.
        rect.setWidth(
            QFontMetrics(TheBlock()->document()->defaultFont()).horizontalAdvance(character));
        // cursorRect is in viewport coordinates; adding the viewport's screen origin makes the
        // rectangle global.
        return rect.translated(TheBlock()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int selectionCount() const override { return TheBlock()->textCursor().hasSelection() ? 1 : 0; }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inside = TheBlock()->viewport()->mapFromGlobal(point);
        // A point outside the visible viewport gives -1 rather than the nearest position.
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
        // Range clamps both ends. selectedText marks a paragraph break as U+2029, one character
        // just as the line feed is, so offsets keep matching.
        return Range(startOffset, endOffset)
            .selectedText()
            .replace(QChar(QChar::ParagraphSeparator), u'\n');
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = TheBlock()->textCursor();
        cursor.clearSelection();
        // textCursor() returns a copy, so the cleared cursor must be set back for the widget to
        // show it.
        TheBlock()->setTextCursor(cursor);
    }
    void setCursorPosition(int position) override { TheBlock()->setTextCursor(At(position)); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            TheBlock()->setTextCursor(Range(startOffset, endOffset));
    }
    // The document counts a closing paragraph separator; leaving it out gives 0 for an empty
    // block.
    int characterCount() const override { return TheBlock()->document()->characterCount() - 1; }
    // Brings the end, then the start into view, the caret left at the start.
    void scrollToSubstring(int startIndex, int endIndex) override {
        for (const int offset : {endIndex, startIndex}) {
            // The start is shown last, so it stays in view when both cannot fit.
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
    // QPlainTextEdit is not a QTextEdit, so each widget matches one branch. A QTextBrowser is a
    // QTextEdit and is told apart only for its role.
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
