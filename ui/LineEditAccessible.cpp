/*
 * Gives screen readers a line edit's text, cursor, selection, character places and edits, answered
 * straight from the QLineEdit. A box that hides its text reads its value as one star per
 * character, and its pieces and ranges read empty. Every edit from a reader (setting the value,
 * inserting, deleting, replacing) goes through Edit. Edit hands boxes that judge their own input
 * to PasteOver, and checks any other box against its validator before setting the text. The inner
 * edit of a spin box is not read here.
 */
#include "LineEditAccessible.h"

#include "AccessibleControls.h"
#include "TextBoundaries.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace korv {

LineEditAccessible::LineEditAccessible(QLineEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

bool LineEditAccessible::IsBox(QObject* object) {
    // The spin box's inner edit, named "qt_spinbox_lineedit" by the toolkit, is excluded.
    return qobject_cast<QLineEdit*>(object) &&
           object->objectName() != QLatin1StringView("qt_spinbox_lineedit");
}

QLineEdit* LineEditAccessible::Box() const {
    return static_cast<QLineEdit*>(widget());
}

bool LineEditAccessible::ShowsItsText() const {
    return Box()->echoMode() == QLineEdit::Normal;
}

QString LineEditAccessible::text(QAccessible::Text kind) const {
    QString text;
    if (kind == QAccessible::Value) {
        // A box in Normal mode gives its text. Password modes give stars, so "abc" reads "***".
        // NoEcho gives nothing and falls through to the widget's own text.
        if (ShowsItsText())
            text = Box()->text();
        else if (Box()->echoMode() != QLineEdit::NoEcho)
            text = QString(Box()->text().size(), u'*');
    }
    if (text.isEmpty())
        text = QAccessibleWidget::text(kind);
    // The placeholder serves as the description only when nothing else describes the box.
    if (text.isEmpty() && kind == QAccessible::Description)
        text = Box()->placeholderText();
    return text;
}

void LineEditAccessible::setText(QAccessible::Text kind, const QString& text) {
    if (kind == QAccessible::Value)
        Edit(0, characterCount(), text);
    else
        QAccessibleWidget::setText(kind, text);
}

QAccessible::State LineEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // A box is an editable text, read-only or not, as the toolkit reads it.
    state.readOnly = Box()->isReadOnly();
    state.editable = true;
    // Every echo mode but Normal, NoEcho included, reads as a password box.
    state.passwordEdit = !ShowsItsText();
    state.selectableText = true;
    return state;
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void LineEditAccessible::addSelection(int startOffset, int endOffset) {
    // A box has one selection, so adding a selection replaces it.
    setSelection(0, startOffset, endOffset);
}

// A box shows its whole text in one font: one run, from its start to its end, holds every
// offset of it. A screen reader that is given an empty run reads the box one character short.
QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const int count = characterCount();
    // -2 stands for the cursor and -1 for the end. With 5 characters, offset 7 is out of the text
    // and gives -1 and -1.
    if (offset == -2)
        offset = cursorPosition();
    else if (offset == -1)
        offset = count;
    const bool inText = offset >= 0 && offset <= count;
    *startOffset = inText ? 0 : -1;
    *endOffset = inText ? count : -1;
    return QString();
}

int LineEditAccessible::cursorPosition() const {
    return Box()->cursorPosition();
}

// Where the character stands, as far as the box's font tells it: from the start of the text.
QRect LineEditAccessible::characterRect(int offset) const {
    const QString character = text(offset, offset + 1);
    // A hidden text, or an offset past the end, has no character and gives an empty rectangle.
    if (character.isEmpty())
        return QRect();
    const QFontMetrics metrics(Box()->font());
    const QMargins margins = Box()->textMargins();
    const QRect inside = Box()->contentsRect().marginsRemoved(margins);
    // The x place is the width of the shown text before the offset. With "ab", the 'b' starts at
    // inside.left() plus the width of "a".
    const QRect rect(inside.left() + metrics.horizontalAdvance(Box()->displayText().left(offset)),
                     inside.top(), metrics.horizontalAdvance(character), metrics.height());
    return rect.translated(Box()->mapToGlobal(QPoint(0, 0)));
}

int LineEditAccessible::selectionCount() const {
    // A QLineEdit holds at most one selection.
    return Box()->hasSelectedText() ? 1 : 0;
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const {
    return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Any index but 0, or no selection, answers 0 and 0.
    if (selectionIndex != 0 || !Box()->hasSelectedText())
        return;
    *startOffset = Box()->selectionStart();
    *endOffset = Box()->selectionEnd();
}

QString LineEditAccessible::text(int startOffset, int endOffset) const {
    // mid clips a range that runs past the end, so an end of 99 on "abc" from 1 gives "bc".
    if (startOffset > endOffset || !ShowsItsText())
        return QString();
    return Box()->text().mid(startOffset, endOffset - startOffset);
}

// A password's characters, words and lines are not told. An offset of -2 stands for the cursor's
// place, as the toolkit's reader of a box takes it.
QString LineEditAccessible::Piece(int offset, QAccessible::TextBoundaryType boundaryType,
                                  TextSide side, int* startOffset, int* endOffset) const {
    if (!ShowsItsText())
        return Answer({}, startOffset, endOffset);
    if (offset == -2)
        offset = cursorPosition();
    return Answer(PlainTextPiece(Box()->text(), offset, boundaryType, side), startOffset,
                  endOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return Piece(offset, boundaryType, TextSide::Before, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return Piece(offset, boundaryType, TextSide::After, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return Piece(offset, boundaryType, TextSide::At, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        Box()->deselect();
}

void LineEditAccessible::setCursorPosition(int position) {
    Box()->setCursorPosition(position);
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        Box()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::characterCount() const {
    return static_cast<int>(Box()->text().size());
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The cursor is moved to the end first and then to the start, bringing both ends into view and
    // leaving the cursor at the start.
    Box()->setCursorPosition(endIndex);
    Box()->setCursorPosition(startIndex);
}

void LineEditAccessible::deleteText(int startOffset, int endOffset) {
    Edit(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString& text) {
    Edit(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    Edit(startOffset, endOffset, text);
}

void LineEditAccessible::Edit(int start, int end, const QString& text) {
    // TakesEdits decides, with the box's read-only flag, whether the reader may edit now. If it
    // may not, nothing changes.
    if (!TakesEdits(*Box(), Box()->isReadOnly()))
        return;
    const int length = static_cast<int>(Box()->text().size());
    // Offsets are clamped into the text, and the end is never before the start. With length 5,
    // start 7 and end 3 become 5 and 5, an insert at the end.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (auto* judge = dynamic_cast<JudgesPastes*>(Box())) {
        // The box's own rule decides; on a refusal PasteOver leaves the box as it was.
        judge->PasteOver(start, end, text);
        return;
    }
    QString edited = Box()->text().replace(start, end - start, text);
    int position = 0;
    // Anything short of Acceptable, Intermediate included, leaves the box unchanged.
    if (const QValidator* validator = Box()->validator();
        validator && validator->validate(edited, position) != QValidator::Acceptable)
        return;
    Box()->setText(edited);
}

} // namespace korv
