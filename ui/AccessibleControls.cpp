#include "AccessibleControls.h"

#include "AlertLabel.h"
#include "CalendarDaysAccessible.h"
#include "GridAccessible.h"
#include "LineEditAccessible.h"
#include "MenuItemAccessible.h"
#include "PopupListAccessible.h"
#include "ShownText.h"
#include "SpinBoxAccessible.h"
#include "TextBlockAccessible.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

namespace {

using korv::ShownText;

// A list is named by its accessible name (its label's text) and read by its entry as value and
// as its text, which is how the entry reaches a screen reader through the bus; the toolkit would
// name it by its entry on this platform, hiding what it is for. As the toolkit's, it can be
// opened and says whether it is. Its children are the toolkit's: the drop-down list, whose
// children are the entries, and the box of an editable list.
class ComboBoxAccessible : public QAccessibleWidget, public ShownText {
public:
    explicit ComboBoxAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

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
        if (index == 0)
            return QAccessible::queryAccessibleInterface(List()->view());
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

    // Opening and closing the list, as the toolkit offers it; nothing while its window is closed
    // or hidden.
    QStringList actionNames() const override {
        if (!korv::OffersActions(*List()))
            return {};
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
        korv::PressNow(*List(), [list = List()] {
            if (list->view()->isVisible())
                list->hidePopup();
            else
                list->showPopup();
        });
    }

protected:
    QString Shown() const override { return Entry(); }
    // An editable list's entry is drawn by its box, another's in the list's field.
    Drawing Drawn() const override {
        if (QLineEdit* box = Box())
            return {box, box->contentsRect(), box->alignment(), Entry()};
        QStyleOptionComboBox option;
        option.initFrom(List());
        option.currentText = Entry();
        const QRect field = List()->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, List());
        return {List(), field, Qt::AlignLeft | Qt::AlignVCenter, Entry()};
    }

private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
    QLineEdit* Box() const { return List()->isEditable() ? List()->lineEdit() : nullptr; }
    QString Entry() const { return Box() ? Box()->text() : List()->currentText(); }
};

// A label is read by its text. One that shows a figure carries the caption beside it as its
// accessible name; the figure it shows is then its value. Either way its text is its text.
// Decided when read: a label may be named after it was first looked at. An alert label is read
// as an alert, as a message box is.
class FigureLabelAccessible : public QAccessibleWidget, public ShownText {
public:
    explicit FigureLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, qobject_cast<AlertLabel*>(label) ? QAccessible::AlertMessage
                                                                    : QAccessible::StaticText) {}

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
    Drawing Drawn() const override {
        const QLabel* label = Label();
        const int margin = label->margin() + std::max(label->indent(), 0);
        const QRect area =
            label->contentsRect().adjusted(margin, label->margin(), -margin, -label->margin());
        return {label, area, label->alignment(), label->text(), label->wordWrap()};
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
    QString Figure() const { return Label()->text().trimmed(); }
};

// The note telling why a box refused what came into it is read as an alert, by its text, as a
// message box is: screen readers announce it when it shows.
class RefusalNoteAccessible : public QAccessibleWidget {
public:
    explicit RefusalNoteAccessible(QLabel* note)
        : QAccessibleWidget(note, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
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
                text = korv::WithoutAccessKeyMark(Button()->text());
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
    // None while the button's window is closed or hidden.
    QStringList actionNames() const override {
        if (!korv::OffersActions(*Button()))
            return {};
        return QStringList{Button()->isCheckable() ? toggleAction() : pressAction()} +
               QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != toggleAction() && action != pressAction())
            QAccessibleWidget::doAction(action);
        else if (action == toggleAction())
            korv::PressNow(*Button(), [button = Button()] { button->click(); });
        else
            korv::PressLater(*Button(), [button = Button()] { button->click(); });
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == toggleAction() || action == pressAction())
            return {Button()->shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Check boxes, options, push buttons and tool buttons; a tool button with a menu (a calendar's
// month) keeps the toolkit's reading, which it needs for the menu. A tick is a click at once;
// a press is a plain click once the reader has its answer: the toolkit's animated press clicks
// a moment later still, by then perhaps after a window closed that held it back.
bool IsButton(QObject* object) {
    auto* tool = qobject_cast<QToolButton*>(object);
    return qobject_cast<QCheckBox*>(object) || qobject_cast<QRadioButton*>(object) ||
           qobject_cast<QPushButton*>(object) || (tool && !tool->menu());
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
    if (korv::GridAccessible::IsGrid(object))
        return new korv::GridAccessible(static_cast<QAbstractItemView*>(object));
    if (IsPlainWindow(object))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (QComboBox* box = korv::PopupListAccessible::BoxOf(object))
        return new korv::PopupListAccessible(box->view());
    if (IsViewport(object))
        return new ViewportAccessible(static_cast<QWidget*>(object));
    if (auto* list = qobject_cast<QComboBox*>(object))
        return new ComboBoxAccessible(list);
    // By its name: the note's class lives in the widget layer, which links this one.
    if (auto* label = qobject_cast<QLabel*>(object); label && object->inherits("RefusalNote"))
        return new RefusalNoteAccessible(label);
    if (auto* label = qobject_cast<QLabel*>(object))
        return new FigureLabelAccessible(label);
    if (IsButton(object))
        return new ButtonAccessible(static_cast<QAbstractButton*>(object));
    if (auto* spin = qobject_cast<QSpinBox*>(object))
        return new korv::SpinBoxAccessible(spin);
    if (korv::LineEditAccessible::IsBox(object))
        return new korv::LineEditAccessible(static_cast<QLineEdit*>(object));
    if (QAccessibleInterface* block = korv::TextBlockAccessibleFor(object))
        return block;
    // Asked by the toolkit's menus and menu bars for their items before it reads them itself.
    if (QWidget* owner = korv::MenuItemAccessible::OwnerOf(object))
        return new korv::MenuItemAccessible(owner, static_cast<QAction*>(object));
    return nullptr;
}

} // namespace

namespace korv {

QString WithoutAccessKeyMark(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        shown += caption[i];
    }
    return shown;
}

void InstallAccessibleControls() {
    QAccessible::removeFactory(CreateAccessible);
    QAccessible::installFactory(CreateAccessible);
}

} // namespace korv
