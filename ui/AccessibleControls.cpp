#include "AccessibleControls.h"

#include "CalendarDaysAccessible.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// An entry selected in the open list through a screen reader is chosen, as a click chooses it.
// Moving through the list by keys or by the mouse sets the current entry before it selects, so a
// selection whose current entry stayed where it was came from elsewhere: the reader's. The list
// opening selects its entry before it shows, which chooses nothing either.
class ChoiceFollower : public QObject {
public:
    explicit ChoiceFollower(QComboBox* list) : QObject(list), m_list(list) {}

    // Follows the list's present selection and entries: a new model brings new ones.
    void Follow() {
        FollowEntries();
        QItemSelectionModel* selection = m_list->view()->selectionModel();
        if (selection == m_selection)
            return;
        if (m_selection)
            disconnect(m_selection, nullptr, this, nullptr);
        m_selection = selection;
        m_current = selection ? selection->currentIndex() : QModelIndex();
        if (!selection)
            return;
        connect(selection, &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) { m_current = current; });
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                [this](const QItemSelection& selected) {
                    if (!selected.isEmpty() && m_list->view()->isVisible() &&
                        m_selection->currentIndex() == m_current)
                        QMetaObject::invokeMethod(this, &ChoiceFollower::ChooseSelected,
                                                  Qt::QueuedConnection);
                });
    }

private:
    // The toolkit renews what a screen reader has read of the open list's entries only while a
    // screen reader is connected; a list filled again meanwhile (every dialog fills its lists
    // as it opens) would keep entries that point at rows gone, nameless and never chosen.
    void FollowEntries() {
        QAbstractItemModel* entries = m_list->model();
        if (entries == m_entries)
            return;
        if (m_entries)
            disconnect(m_entries, nullptr, this, nullptr);
        m_entries = entries;
        if (!entries)
            return;
        connect(entries, &QAbstractItemModel::rowsInserted, this, &ChoiceFollower::EntriesChanged);
        connect(entries, &QAbstractItemModel::rowsRemoved, this, &ChoiceFollower::EntriesChanged);
        connect(entries, &QAbstractItemModel::modelReset, this, &ChoiceFollower::EntriesChanged);
    }
    void EntriesChanged() {
        if (QAccessible::isActive())
            return;
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(m_list->view());
        if (!shown || !shown->tableInterface())
            return;
        QAccessibleTableModelChangeEvent reset(shown, QAccessibleTableModelChangeEvent::ModelReset);
        shown->tableInterface()->modelChange(&reset);
    }

    void ChooseSelected() {
        if (!m_selection || !m_list->view()->isVisible())
            return;
        const QModelIndexList selected = m_selection->selectedIndexes();
        if (selected.size() != 1)
            return;
        const int entry = selected.front().row();
        m_list->hidePopup();
        m_list->setCurrentIndex(entry);
        emit m_list->activated(entry);
        emit m_list->textActivated(m_list->itemText(entry));
    }

    QComboBox* m_list;
    QPointer<QItemSelectionModel> m_selection;
    QPointer<QAbstractItemModel> m_entries;
    QPersistentModelIndex m_current;
};

// Text a control shows and nobody edits there, read whole: no selection, no cursor.
class ShownText : public QAccessibleTextInterface {
public:
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

protected:
    virtual QString Shown() const = 0;
};

// A list is named by its accessible name (its label's text) and read by its entry as value and
// as its text, which is how the entry reaches a screen reader through the bus; the toolkit would
// name it by its entry on this platform, hiding what it is for. As the toolkit's, it can be
// opened and says whether it is. Its children are the toolkit's: the drop-down list, whose
// children are the entries, and the box of an editable list.
class ComboBoxAccessible : public QAccessibleWidget, public ShownText {
public:
    explicit ComboBoxAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox), m_follower(new ChoiceFollower(list)) {
        m_follower->Follow();
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value ||
            (kind == QAccessible::Name && List()->accessibleName().isEmpty()))
            return Entry();
        return QAccessibleWidget::text(kind);
    }
    using ShownText::text;
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = List()->view()->isVisible();
        return state;
    }

    int childCount() const override { return Box() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            m_follower->Follow();
            return QAccessible::queryAccessibleInterface(List()->view());
        }
        if (index == 1 && Box())
            return QAccessible::queryAccessibleInterface(Box());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (child->object() == List()->view())
            return 0;
        if (Box() && child->object() == Box())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (Box() && Box()->isVisible() &&
            QRect(Box()->mapToGlobal(QPoint(0, 0)), Box()->size()).contains(x, y))
            return child(1);
        return nullptr;
    }
    // The list is the focus proxy of its box, so the box never has the focus itself.
    QAccessibleInterface* focusChild() const override { return Box() ? child(1) : nullptr; }

    // Opening and closing the list, as the toolkit offers it.
    QStringList actionNames() const override {
        QStringList names{showMenuAction(), pressAction()};
        for (const QString& name : QAccessibleWidget::actionNames())
            if (!names.contains(name))
                names << name;
        return names;
    }
    QString localizedActionDescription(const QString& actionName) const override {
        if (actionName == showMenuAction() || actionName == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return QAccessibleWidget::localizedActionDescription(actionName);
    }
    void doAction(const QString& actionName) override {
        if (actionName != showMenuAction() && actionName != pressAction())
            return QAccessibleWidget::doAction(actionName);
        if (List()->view()->isVisible())
            List()->hidePopup();
        else
            List()->showPopup();
    }

protected:
    QString Shown() const override { return Entry(); }

private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
    QLineEdit* Box() const { return List()->isEditable() ? List()->lineEdit() : nullptr; }
    QString Entry() const { return Box() ? Box()->text() : List()->currentText(); }

    ChoiceFollower* m_follower;
};

// A label is read by its text. One that shows a figure carries the caption beside it as its
// accessible name; the figure it shows is then its value. Either way its text is its text.
// Decided when read: a label may be named after it was first looked at.
class FigureLabelAccessible : public QAccessibleWidget, public ShownText {
public:
    explicit FigureLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        const bool named = !widget()->accessibleName().isEmpty();
        if (kind == QAccessible::Name && !named)
            return Figure();
        if (kind == QAccessible::Value)
            return named ? Figure() : QString();
        return QAccessibleWidget::text(kind);
    }
    using ShownText::text;
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

protected:
    QString Shown() const override { return Figure(); }

private:
    QString Figure() const { return static_cast<QLabel*>(widget())->text().trimmed(); }
};

// A box or option ticked through a screen reader is ticked as a click ticks it: the form hears
// of it as of a click. The toolkit's reading only flips the box, unheard by a form that acts on
// the click, so a ticked Filled would not be stored and two reconcile modes would be lit.
// Otherwise a button is read as the toolkit reads it: by its caption without the access key's
// mark, as a button, a check box or an option, pressed by its action. A push button may become
// one that stays down after it was first read, so each is read by what it is at the time.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button) {}

    QAccessible::Role role() const override {
        if (!Button()->isCheckable())
            return QAccessible::Button;
        return Button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    QString text(QAccessible::Text kind) const override {
        QString text;
        if (kind == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = WithoutAccessKeyMark(Button()->text());
        } else if (kind == QAccessible::Accelerator) {
            const auto* push = qobject_cast<const QPushButton*>(Button());
            text = push && push->isDefault()
                       ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                       : Button()->shortcut().toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* box = qobject_cast<const QCheckBox*>(Button());
        const auto* push = qobject_cast<const QPushButton*>(Button());
        state.checkable = Button()->isCheckable();
        state.checked = Button()->isChecked();
        state.checkStateMixed = box && box->checkState() == Qt::PartiallyChecked;
        state.pressed = Button()->isDown();
        state.defaultButton = push && push->isDefault();
        return state;
    }
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << (Button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != toggleAction() && action != pressAction())
            QAccessibleWidget::doAction(action);
        else if (!widget()->isEnabled())
            return;
        else if (action == toggleAction())
            Button()->click();
        else
            Button()->animateClick();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == toggleAction() || action == pressAction())
            return {Button()->shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
    // "&&" shows one "&"; any other "&" marks the access key and shows nothing.
    static QString WithoutAccessKeyMark(const QString& caption) {
        QString shown;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == u'&' && ++i == caption.size())
                break;
            shown += caption[i];
        }
        return shown;
    }
};

// Check boxes, options and push buttons (none here has a menu); tool buttons keep the
// toolkit's reading, which they need for their menus and arrows.
bool IsButton(QObject* object) {
    return qobject_cast<QCheckBox*>(object) || qobject_cast<QRadioButton*>(object) ||
           qobject_cast<QPushButton*>(object);
}

// The surface a scrolled box shows its text or rows on passes the focus to the box and so
// reports the box's focus as its own; a screen reader would then announce a nameless filler.
// It is read by the box's name, and the focus is the box's alone.
class ViewportAccessible : public QAccessibleWidget {
public:
    explicit ViewportAccessible(QWidget* viewport) : QAccessibleWidget(viewport) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (QAccessibleInterface* area = parent())
                return area->text(QAccessible::Name);
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }
};

bool IsViewport(QObject* object) {
    auto* area = qobject_cast<QAbstractScrollArea*>(object->parent());
    return area && area->viewport() == object && object->metaObject() == &QWidget::staticMetaObject;
}

// A window of our own made straight from a plain widget is read as a window; the toolkit
// reads it as a part of some other window.
bool IsPlainWindow(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->windowType() == Qt::Window &&
           widget->metaObject()->superClass() == &QWidget::staticMetaObject;
}

QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
    if (CalendarDaysAccessible::IsCalendarDays(object))
        return new CalendarDaysAccessible(static_cast<QTableView*>(object),
                                          static_cast<QCalendarWidget*>(object->parent()));
    // A calendar holds its month bar and its table of days; the toolkit reads it as a table of
    // its own, which has no cells, and readers that walk a table by its cells miss the month.
    if (auto* calendar = qobject_cast<QCalendarWidget*>(object))
        return new QAccessibleWidget(calendar, QAccessible::Grouping);
    if (IsPlainWindow(object))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (IsViewport(object))
        return new ViewportAccessible(static_cast<QWidget*>(object));
    if (auto* list = qobject_cast<QComboBox*>(object))
        return new ComboBoxAccessible(list);
    if (auto* label = qobject_cast<QLabel*>(object))
        return new FigureLabelAccessible(label);
    if (IsButton(object))
        return new ButtonAccessible(static_cast<QAbstractButton*>(object));
    return nullptr;
}

} // namespace

namespace korv {

void InstallAccessibleControls() {
    QAccessible::removeFactory(CreateAccessible);
    QAccessible::installFactory(CreateAccessible);
}

} // namespace korv
