#include "PopupEntryAccessible.h"

#include "AccessibleControls.h"
#include "ItemScreenRect.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>

namespace korv {

PopupEntryAccessible::PopupEntryAccessible(QAbstractItemView* list, QComboBox* box,
                                           TablePlace place)
    : TableCellAccessible(list, place), m_box(box), m_entry(Item()) {}

bool PopupEntryAccessible::isValid() const {
    return m_box && m_entry.isValid() && m_entry.model() == m_box->view()->model();
}

QWindow* PopupEntryAccessible::window() const {
    return m_box ? m_box->view()->window()->windowHandle() : nullptr;
}

QString PopupEntryAccessible::text(QAccessible::Text kind) const {
    if (kind != QAccessible::Name || !isValid())
        return QString();
    return m_entry.data(Qt::DisplayRole).toString();
}

bool PopupEntryAccessible::Shown() const {
    return isValid() && m_box->view()->isVisible();
}

QRect PopupEntryAccessible::rect() const {
    if (!Shown())
        return QRect();
    return ItemScreenRect(*m_box->view(), m_entry);
}

bool PopupEntryAccessible::isSelected() const {
    return Shown() && m_box->view()->selectionModel()->isSelected(m_entry);
}

// A closed list shows none of its entries, and its current entry is no longer focused: the
// focus is back on the box.
QAccessible::State PopupEntryAccessible::state() const {
    QAccessible::State state;
    if (!isValid())
        return state;
    const QAbstractItemView* view = m_box->view();
    const QRect shown = view->viewport()->rect();
    state.invisible = !Shown() || !shown.intersects(view->visualRect(m_entry));
    state.offscreen = state.invisible;
    const Qt::ItemFlags flags = m_entry.flags();
    state.selectable = state.focusable = (flags & Qt::ItemIsSelectable) != 0;
    state.disabled = (flags & Qt::ItemIsEnabled) == 0;
    state.selected = isSelected();
    state.focused = Shown() && view->currentIndex() == m_entry;
    return state;
}

void* PopupEntryAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return TableCellAccessible::interface_cast(type);
}

// None while the box's window is closed or hidden, as for every control.
QStringList PopupEntryAccessible::actionNames() const {
    if (!isValid() || !(m_entry.flags() & Qt::ItemIsEnabled) || !OffersActions(*m_box))
        return {};
    return {pressAction(), toggleAction()};
}

// What a click on the entry does: the list closes and the entry is the box's, heard by the form.
void PopupEntryAccessible::doAction(const QString& actionName) {
    if (!actionNames().contains(actionName))
        return;
    PressNow(*m_box, [box = m_box.data(), entry = m_entry.row()] {
        box->hidePopup();
        box->setCurrentIndex(entry);
        emit box->activated(entry);
        emit box->textActivated(box->itemText(entry));
    });
}

} // namespace korv
