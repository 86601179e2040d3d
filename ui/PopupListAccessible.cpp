/*
 * Reads the open list of a drop-down list as a table whose parent is the box, not the frame the
 * list opens in, and whose name falls back to the box's name. BoxOf climbs from the view through
 * its container to the box. It accepts that box only if the box's view is that very list. Each
 * entry reader it makes is given both the list and the box. Before any child lookup, Refresh
 * compares the view's model with the one it follows. A different model, or rows that come, go or
 * move in the followed one, drops every cached entry reader.
 */
#include "PopupListAccessible.h"

#include "PopupEntryAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace korv {

PopupListAccessible::PopupListAccessible(QAbstractItemView* view)
    : TableAccessible(view, QAccessible::List) {}

// The connections made in Refresh are undone here, so a model that outlives this reader never
// calls a lambda holding a dangling this.
PopupListAccessible::~PopupListAccessible() {
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

QComboBox* PopupListAccessible::BoxOf(QObject* view) {
    auto* list = qobject_cast<QAbstractItemView*>(view);
    // The view's parent is the frame the list opens in, and the frame's parent is the box. The
    // last check turns away any other view that lies two levels under a box.
    QWidget* container = list ? list->parentWidget() : nullptr;
    auto* box = qobject_cast<QComboBox*>(container ? container->parentWidget() : nullptr);
    return box && box->view() == list ? box : nullptr;
}

QComboBox* PopupListAccessible::Box() const {
    return BoxOf(widget());
}

// Named as the box is, so a screen reader says which list opened.
QString PopupListAccessible::text(QAccessible::Text kind) const {
    // Only a list with no name of its own borrows one: first the box widget's accessible name,
    // then whatever the box's reader gives as its name.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty() && Box()) {
        if (!Box()->accessibleName().isEmpty())
            return Box()->accessibleName();
        if (QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Box()))
            return box->text(QAccessible::Name);
    }
    return TableAccessible::text(kind);
}

QAccessibleInterface* PopupListAccessible::parent() const {
    if (QComboBox* box = Box())
        return QAccessible::queryAccessibleInterface(box);
    return TableAccessible::parent();
}

TableCellAccessible* PopupListAccessible::MakeCell(TablePlace place) const {
    return new PopupEntryAccessible(View(), Box(), place);
}

QAccessibleInterface* PopupListAccessible::childAt(int x, int y) const {
    // A closed list answers no point, so a hit test never lands on entries that are not shown.
    return View()->isVisible() ? TableAccessible::childAt(x, y) : nullptr;
}

QAccessibleInterface* PopupListAccessible::focusChild() const {
    const QAbstractItemView* view = View();
    // Unlike the base table, the view need not hold the keyboard focus. A shown list with a
    // current entry is enough.
    if (!view->isVisible() || !view->currentIndex().isValid())
        return nullptr;
    return ChildAt(TableNumbering::PlaceOf(*view, view->currentIndex()));
}

// The box filled again, or given other entries, has entries of its own: the ones read go.
void PopupListAccessible::Refresh() const {
    QAbstractItemModel* entries = View()->model();
    // Refresh is called before every child lookup, so the common case of the same model returns at
    // once.
    if (entries == m_followed)
        return;
    // The cached readers belong to the old model's entries, so they go before the new model is
    // followed. A null model leaves nothing connected.
    ForgetChildren();
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    m_followed = entries;
    if (!entries)
        return;
    // Any change that can move or end rows ends every entry reader. A change of text alone
    // (dataChanged) is not followed, so it keeps them.
    const auto forget = [this] { ForgetChildren(); };
    m_connections = {
        QObject::connect(entries, &QAbstractItemModel::rowsInserted, forget),
        QObject::connect(entries, &QAbstractItemModel::rowsRemoved, forget),
        QObject::connect(entries, &QAbstractItemModel::rowsMoved, forget),
        QObject::connect(entries, &QAbstractItemModel::modelReset, forget),
        QObject::connect(entries, &QAbstractItemModel::layoutChanged, forget),
    };
}

} // namespace korv
