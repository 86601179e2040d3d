#include "TextBox.h"

#include "NoFocusPressWatch.h"
#include "RefusalNote.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    NoFocusPressWatch::Install();
    connect(this, &QLineEdit::textEdited, this, [this] { m_left = false; });
}

namespace {

// The line edit's menu names its Paste in its own words, in the language it shows.
bool IsPasteAction(const QAction& action) {
    return action.objectName() == QLatin1String("edit-paste") ||
           action.text().startsWith(QLineEdit::tr("&Paste"));
}

} // namespace

TextBox::KeyRule TextBox::DigitsUpTo(int maxLength) {
    return {FigureRule::Takes::WholeNumbers,
            [maxLength](const QString& text, qsizetype, QChar key) {
                return key >= u'0' && key <= u'9' && text.size() < maxLength;
            }};
}

// The text a key meets: the box's text without what it replaces, and where the key goes.
std::pair<QString, qsizetype> TextBox::TextBeforeKey() const {
    QString text = this->text();
    if (!hasSelectedText())
        return {text, cursorPosition()};
    const qsizetype position = selectionStart();
    text.remove(position, selectedText().size());
    return {text, position};
}

bool TextBox::TypesWhole(const QString& figure) const {
    auto [text, position] = TextBeforeKey();
    for (QChar key : figure) {
        if (!m_keyRule(text, position, key))
            return false;
        text.insert(position++, key);
    }
    return text.size() <= maxLength();
}

// The text the box would hold with `incoming` put in over the selection, read as a figure.
bool TextBox::ReadsAfter(const QString& incoming) const {
    auto [text, position] = TextBeforeKey();
    return m_keyRule.Figure(text.insert(position, incoming)).has_value();
}

bool TextBox::InsertWhole(const QString& incoming) {
    if (isReadOnly())
        return false;
    if (!m_keyRule) {
        insert(incoming);
        return true;
    }
    const QString pasted = m_keyRule.Pasted(incoming);
    if (!TypesWhole(pasted) || !ReadsAfter(pasted)) {
        TellRefused();
        return false;
    }
    insert(pasted);
    return true;
}

bool TextBox::PasteOver(int start, int end, const QString& text) {
    const int cursor = cursorPosition();
    const int selectionStart = this->selectionStart();
    const int selectionLength = static_cast<int>(selectedText().size());
    setSelection(start, end - start);
    if (text.isEmpty()) {
        if (end > start)
            del();
        LeaveIfElsewhere();
        return true;
    }
    if (InsertWhole(text)) {
        LeaveIfElsewhere();
        return true;
    }
    if (selectionLength > 0)
        setSelection(cursor == selectionStart ? selectionStart + selectionLength : selectionStart,
                     cursor == selectionStart ? -selectionLength : selectionLength);
    else
        setCursorPosition(cursor);
    return false;
}

// What an input method commits is typed: its characters follow the keys' rule, and the text
// is read whole as the box is left.
bool TextBox::FitsKeys(const QString& incoming) {
    if (isReadOnly())
        return false;
    if (m_keyRule && !TypesWhole(incoming)) {
        TellRefused();
        return false;
    }
    insert(incoming);
    return true;
}

void TextBox::ShowFigure(const QString& figure) {
    setText(m_keyRule ? m_keyRule.Shown(figure) : figure);
}

QString TextBox::Figure() const {
    if (!m_keyRule)
        return text();
    return m_keyRule.Figure(text()).value_or(text());
}

bool TextBox::ReadsFigure() const {
    return m_keyRule && m_keyRule.ReadsFigures() && !isReadOnly();
}

bool TextBox::HoldsFigure() const {
    return !ReadsFigure() || m_keyRule.Figure(text()).has_value();
}

bool TextBox::ReadFigure() {
    if (!ReadsFigure())
        return true;
    const auto figure = m_keyRule.Figure(text());
    if (!figure) {
        TellRefused();
        return false;
    }
    if (const QString shown = m_keyRule.Shown(*figure); shown != text())
        setText(shown);
    return true;
}

bool TextBox::ReadFigures(const QList<TextBox*>& boxes) {
    for (TextBox* box : boxes)
        if (box->isVisible() && box->isEnabled() && !box->ReadFigure()) {
            box->setFocus();
            return false;
        }
    return true;
}

void TextBox::TellRefused() {
    RefusalNote::Tell(*this, m_keyRule.Note(NameForPeople()));
}

// The box as a person knows it: by its accessible name, else by the caption it is the buddy of,
// without the unit a caption shows in brackets ("Paid Amount ($)").
QString TextBox::NameForPeople() const {
    QString name = accessibleName();
    if (name.isEmpty())
        for (const QLabel* label : window()->findChildren<QLabel*>())
            if (label->buddy() == this)
                name = label->text().remove(u'&').trimmed();
    if (const qsizetype unit = name.lastIndexOf(QStringLiteral(" ("));
        unit > 0 && name.endsWith(u')'))
        name.truncate(unit);
    return name.isEmpty() ? QStringLiteral("This box") : name;
}

void TextBox::PasteWhole() {
    InsertWhole(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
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

char16_t TextBox::KeyAscii(const QKeyEvent& event) {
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
    return text.at(0).unicode();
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

// The form hears a key first and may swallow it (a date box opens the calendar instead); what
// it lets through then follows the box's rule.
void TextBox::keyPressEvent(QKeyEvent* event) {
    const char16_t typed = KeyAscii(*event);
    if (typed != 0) {
        char16_t keyAscii = typed;
        emit KeyPress(keyAscii);
        if (keyAscii == 0) {
            event->accept();
            return;
        }
    }
    if (m_keyRule && !isReadOnly()) {
        if (event->matches(QKeySequence::Paste)) {
            PasteWhole();
            event->accept();
            return;
        }
        if (typed >= 32 && TypedByRule(*event))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

// A key may type more than one character: each must pass, as a paste's do. A key the rule
// reads otherwise (the region's decimal separator in an amount box) types what the rule says.
// True when the key was dealt with here.
bool TextBox::TypedByRule(QKeyEvent& event) {
    const QString keys = m_keyRule.Typed(event);
    if (!TypesWhole(keys)) {
        TellRefused();
        event.accept();
        return true;
    }
    if (keys == event.text())
        return false;
    insert(keys);
    event.accept();
    return true;
}

void TextBox::focusInEvent(QFocusEvent* event) {
    m_left = false;
    // An empty box has nothing to select. The toolkit selects all of a box the Tab reaches, and
    // selecting nothing tells a screen reader of a selection and a caret before the box's focus
    // is told, so the reader takes the box as its focus unheard and names nothing.
    const Qt::FocusReason reason = event->reason();
    const bool selectsAll = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::ShortcutFocusReason;
    if (selectsAll && text().isEmpty() && inputMask().isEmpty()) {
        QFocusEvent focusedOnly(QEvent::FocusIn, Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&focusedOnly);
    } else {
        QLineEdit::focusInEvent(event);
    }
    emit GotFocus();
    // A click that gave the focus would place the cursor after this; select once it has.
    if (event->reason() == Qt::MouseFocusReason && hasSelectedText())
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
}

// Another window coming to the front (a message box, a dialog, another program) or a popup
// opening leaves the box the focus of its window, as it finds it again when that closes: the
// box is not left, so its leave rule waits until the person really leaves it. Else a rule's
// own message box would set off the rule of the box the focus was moving to.
void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (!m_left) {
        ReadFigure();
        emit LostFocus();
    }
    m_left = false;
}

// An edit made while the person is in another control leaves the box at once, as the person
// would, so that it shows the figure its rule makes of the edit (an amount to the cent) and
// not one it would never store. After the edit's call has been answered: a rule may ask.
void TextBox::LeaveIfElsewhere() {
    if (hasFocus())
        return;
    QTimer::singleShot(0, this, [this] {
        if (!hasFocus() && isVisible()) {
            ReadFigure();
            emit LostFocus();
        }
    });
}

void TextBox::LeaveNow() {
    if (m_left)
        return;
    m_left = true;
    ReadFigure();
    emit LostFocus();
}

// The menu's Paste takes the clipboard whole or not at all, as the keys' paste does.
void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (m_keyRule)
        for (QAction* action : menu->actions())
            if (IsPasteAction(*action)) {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, &TextBox::PasteWhole);
            }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextBox::dropEvent(QDropEvent* event) {
    if (!m_keyRule || isReadOnly() || !event->mimeData()->hasText())
        return QLineEdit::dropEvent(event);
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    if (InsertWhole(event->mimeData()->text())) {
        event->acceptProposedAction();
        setFocus(Qt::MouseFocusReason);
    } else {
        event->ignore();
    }
}

// A middle click pastes the selection where systems keep one.
void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (m_keyRule && !isReadOnly() && event->button() == Qt::MiddleButton &&
        clipboard->supportsSelection()) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        InsertWhole(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// What an input method commits, over the text it replaces, is typed whole or not at all, also
// when it starts composing the next characters in the same event; text still being composed is
// shown as the line edit shows it and is not yet the box's.
void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (!m_keyRule || isReadOnly())
        return QLineEdit::inputMethodEvent(event);
    if (!event->commitString().isEmpty() || event->replacementLength() != 0)
        CommitWhole(event->commitString(), event->replacementStart(), event->replacementLength());
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    event->accept();
}

// A commit refused leaves the box as it was, the text it would have replaced included.
void TextBox::CommitWhole(const QString& commit, int replacementStart, int replacementLength) {
    if (replacementLength == 0) {
        FitsKeys(commit);
        return;
    }
    const int cursor = cursorPosition();
    setSelection(cursor + replacementStart, replacementLength);
    if (!FitsKeys(commit))
        setCursorPosition(cursor);
}
