/*
 * Reads a QSpinBox as one spin box that carries three interfaces: value, text and editable text.
 * The value side asks the spin box itself for its figure, range and step, and sets the figure
 * through setCurrentValue. The text side passes every call on to a LineEditAccessible made for the
 * spin box's own line edit and held for this reader's life. So offsets, cursor and selection are
 * those of the edit. The Value text is the spin box's text with prefix and suffix, not the bare
 * figure.
 */
#include "SpinBoxAccessible.h"

#include "AccessibleControls.h"
#include "LineEditAccessible.h"

#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

namespace korv {

SpinBoxAccessible::SpinBoxAccessible(QSpinBox* spin)
    : QAccessibleWidget(spin, QAccessible::SpinBox),
      m_box(std::make_unique<LineEditAccessible>(spin->findChild<QLineEdit*>())) {}

// The destructor is defaulted here, where LineEditAccessible is complete, since the unique_ptr's
// deleter needs its full type.
SpinBoxAccessible::~SpinBoxAccessible() = default;

QSpinBox* SpinBoxAccessible::Spin() const {
    return static_cast<QSpinBox*>(widget());
}

QString SpinBoxAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return Spin()->text();
    return QAccessibleWidget::text(kind);
}

void* SpinBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The one object answers as all three interfaces. Each is handed out as this, cast to the base
    // asked for, so the pointer is right for that base.
    switch (type) {
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QVariant SpinBoxAccessible::currentValue() const {
    // The value is the int the spin box holds, not its text.
    return Spin()->value();
}

// Set as a person could set it: only a shown spin box that takes edits now, to the nearest
// figure it has. A value that is no figure changes nothing; one beyond the range would
// otherwise wrap through the integer conversion to 0.
void SpinBoxAccessible::setCurrentValue(const QVariant& value) {
    bool number = false;
    const double figure = value.toDouble(&number);
    if (!number || std::isnan(figure) || !TakesEdits(*Spin(), Spin()->isReadOnly()))
        return;
    // Example: with a range of 1 to 9999, 12345.6 becomes 9999, and 2024.5 rounds away from zero
    // to 2025 through std::lround.
    const double within = std::clamp(figure, static_cast<double>(Spin()->minimum()),
                                     static_cast<double>(Spin()->maximum()));
    // setValue emits valueChanged when the figure differs, so listeners react as they do to a
    // person's change.
    Spin()->setValue(static_cast<int>(std::lround(within)));
}

QVariant SpinBoxAccessible::maximumValue() const {
    return Spin()->maximum();
}

QVariant SpinBoxAccessible::minimumValue() const {
    return Spin()->minimum();
}

QVariant SpinBoxAccessible::minimumStepSize() const {
    // The step that the arrows and keys move by is given as the smallest step.
    return Spin()->singleStep();
}

// From here on, every text call goes unchanged to the line edit's reader, so offsets count the
// edit's text with its prefix and suffix.
void SpinBoxAccessible::addSelection(int startOffset, int endOffset) {
    m_box->addSelection(startOffset, endOffset);
}

QString SpinBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    return m_box->attributes(offset, startOffset, endOffset);
}

int SpinBoxAccessible::cursorPosition() const {
    return m_box->cursorPosition();
}

QRect SpinBoxAccessible::characterRect(int offset) const {
    return m_box->characterRect(offset);
}

int SpinBoxAccessible::selectionCount() const {
    return m_box->selectionCount();
}

int SpinBoxAccessible::offsetAtPoint(const QPoint& point) const {
    return m_box->offsetAtPoint(point);
}

void SpinBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    m_box->selection(selectionIndex, startOffset, endOffset);
}

// This overload, unlike text(Text), returns a slice of the edit's text rather than the whole
// value.
QString SpinBoxAccessible::text(int startOffset, int endOffset) const {
    return m_box->text(startOffset, endOffset);
}

QString SpinBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return m_box->textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString SpinBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    return m_box->textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString SpinBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    return m_box->textAtOffset(offset, boundaryType, startOffset, endOffset);
}

void SpinBoxAccessible::removeSelection(int selectionIndex) {
    m_box->removeSelection(selectionIndex);
}

void SpinBoxAccessible::setCursorPosition(int position) {
    m_box->setCursorPosition(position);
}

void SpinBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    m_box->setSelection(selectionIndex, startOffset, endOffset);
}

int SpinBoxAccessible::characterCount() const {
    return m_box->characterCount();
}

void SpinBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    m_box->scrollToSubstring(startIndex, endIndex);
}

// Edits reach the spin box only through its line edit, never through setCurrentValue, so the range
// clamp above does not apply to them.
void SpinBoxAccessible::deleteText(int startOffset, int endOffset) {
    m_box->deleteText(startOffset, endOffset);
}

void SpinBoxAccessible::insertText(int offset, const QString& text) {
    m_box->insertText(offset, text);
}

void SpinBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    m_box->replaceText(startOffset, endOffset, text);
}

} // namespace korv
