/*
 * Presents a menu or menu-bar action to assistive technology. The item answers for its caption,
 * shortcut, geometry and state by asking its QAction and the menu or bar that holds it. Both are
 * held as guarded pointers, so if either is deleted the item turns invalid. Its only child is the
 * action's submenu. doAction re-checks actionNames, so a press that is refused is refused the same
 * way from both.
 */
#include "MenuItemAccessible.h"

#include "AccessibleControls.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace korv {

namespace {

// "Alt+F" for "&File": the key that opens the item beside Alt, when its caption marks one.
QString AccessKeyOf(const QString& caption) {
    // Scans for an ampersand followed by a character other than another ampersand. A doubled
    // ampersand is a literal and is skipped whole. Example: "A&&B&C" skips the pair at 1 and 2 and
    // yields the key for C. A trailing ampersand has no next character and is never reached.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + caption[i + 1];
        ++i;
    }
    return QString();
}

} // namespace

MenuItemAccessible::MenuItemAccessible(QWidget* owner, QAction* item)
    : m_item(item), m_owner(owner) {}

QWidget* MenuItemAccessible::OwnerOf(QObject* object) {
    auto* item = qobject_cast<QAction*>(object);
    if (!item)
        return nullptr;
    // The first menu or menu bar among the action's holders wins. Toolbars and plain widgets that
    // also hold it are passed over, so an action held only there has no owner.
    for (QObject* owner : item->associatedObjects())
        if (qobject_cast<QMenu*>(owner) || qobject_cast<QMenuBar*>(owner))
            return static_cast<QWidget*>(owner);
    return nullptr;
}

bool MenuItemAccessible::isValid() const {
    return m_item && m_owner;
}

QObject* MenuItemAccessible::object() const {
    return m_item;
}

QWindow* MenuItemAccessible::window() const {
    return m_owner ? m_owner->window()->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_owner.data());
}

QAccessibleInterface* MenuItemAccessible::child(int index) const {
    // The only child is the submenu, always at index 0; items without one have no children.
    if (index == 0 && m_item && m_item->menu())
        return QAccessible::queryAccessibleInterface(m_item->menu());
    return nullptr;
}

int MenuItemAccessible::childCount() const {
    return m_item && m_item->menu() ? 1 : 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child && m_item && m_item->menu() && child->object() == m_item->menu())
        return 0;
    return -1;
}

QAccessibleInterface* MenuItemAccessible::childAt(int x, int y) const {
    QAccessibleInterface* menu = child(0);
    return menu && menu->rect().contains(x, y) ? menu : nullptr;
}

QString MenuItemAccessible::text(QAccessible::Text kind) const {
    if (!m_item)
        return QString();
    if (kind == QAccessible::Name)
        return WithoutAccessKeyMark(m_item->text());
    // A real shortcut wins over the access key: an item with Ctrl+S and caption "&Save" reports
    // the shortcut.
    if (kind == QAccessible::Accelerator)
        return m_item->shortcut().isEmpty() ? AccessKeyOf(m_item->text())
                                            : m_item->shortcut().toString();
    return QString();
}

QRect MenuItemAccessible::rect() const {
    QRect rect;
    if (auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
        rect = bar->actionGeometry(m_item);
    else if (auto* menu = qobject_cast<QMenu*>(m_owner.data()))
        rect = menu->actionGeometry(m_item);
    // actionGeometry is in the owner's coordinates; shifting by the owner's screen origin gives a
    // screen rectangle.
    return m_owner ? rect.translated(m_owner->mapToGlobal(QPoint(0, 0))) : rect;
}

QAccessible::Role MenuItemAccessible::role() const {
    return m_item && m_item->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const {
    QAccessible::State state;
    if (!isValid())
        return state;
    state.invisible = !m_owner->testAttribute(Qt::WA_WState_Visible) || !m_item->isVisible();
    if (auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
        state.focused = bar->activeAction() == m_item;
    else if (auto* menu = qobject_cast<QMenu*>(m_owner.data()))
        state.focused = menu->activeAction() == m_item;
    state.hotTracked = m_owner->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
    // A separator never acts, so it reads as disabled whatever its own enabled flag says.
    state.disabled = m_item->isSeparator() || !m_item->isEnabled();
    state.checkable = m_item->isCheckable();
    state.checked = m_item->isChecked();
    state.hasPopup = m_item->menu() != nullptr;
    return state;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

// An item with a menu opens it; any other is pressed. None while the window the menu drops from
// is closed or hidden.
QStringList MenuItemAccessible::actionNames() const {
    if (!isValid() || m_item->isSeparator() || !OffersActions(*m_item) || !TakesCommands(*m_owner))
        return {};
    return {m_item->menu() ? showMenuAction() : pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName) {
    if (!actionNames().contains(actionName))
        return;
    if (actionName == pressAction()) {
        // The closure captures the owner as a guarded pointer and asks again when it runs. Between
        // the request and the press, the owner may have gone or a window may have opened over it.
        PressLater(*m_item, [item = m_item.data(), owner = m_owner] {
            if (owner && TakesCommands(*owner))
                item->trigger();
        });
        return;
    }
    // Opening toggles: a shown submenu is hidden, otherwise the item becomes its owner's active
    // one.
    PressNow(*m_item, [item = m_item.data(), owner = m_owner.data()] {
        if (item->menu()->isVisible())
            item->menu()->hide();
        else if (auto* bar = qobject_cast<QMenuBar*>(owner))
            bar->setActiveAction(item);
        else if (auto* menu = qobject_cast<QMenu*>(owner))
            menu->setActiveAction(item);
    });
}

// No bindings per action; the key is reported through text with the Accelerator kind.
QStringList MenuItemAccessible::keyBindingsForAction(const QString&) const {
    return {};
}

} // namespace korv
