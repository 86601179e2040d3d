#include "PopupListAccessible.h"

#include "PopupEntryAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace korv {

PopupListAccessible::PopupListAccessible(QAbstractItemView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

PopupListAccessible::~PopupListAccessible() {
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    Forget();
}

QComboBox* PopupListAccessible::BoxOf(QObject* view) {
    auto* list = qobject_cast<QAbstractItemView*>(view);
    QWidget* container = list ? list->parentWidget() : nullptr;
    auto* box = qobject_cast<QComboBox*>(container ? container->parentWidget() : nullptr);
    return box && box->view() == list ? box : nullptr;
}

QComboBox* PopupListAccessible::Box() const {
    return BoxOf(widget());
}

// Named as the box is, so a screen reader says which list opened.
QString PopupListAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty() && Box()) {
        if (!Box()->accessibleName().isEmpty())
            return Box()->accessibleName();
        if (QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Box()))
            return box->text(QAccessible::Name);
    }
    return QAccessibleWidget::text(kind);
}

QAccessibleInterface* PopupListAccessible::parent() const {
    if (QComboBox* box = Box())
        return QAccessible::queryAccessibleInterface(box);
    return QAccessibleWidget::parent();
}

int PopupListAccessible::childCount() const {
    QComboBox* box = Box();
    return box ? box->count() : 0;
}

QAccessibleInterface* PopupListAccessible::child(int index) const {
    QComboBox* box = Box();
    if (!box || index < 0 || index >= box->count())
        return nullptr;
    Follow(box->model());
    if (m_entries.size() < size_t(box->count()))
        m_entries.resize(size_t(box->count()), 0);
    QAccessible::Id& id = m_entries[size_t(index)];
    if (id == 0) {
        const QModelIndex entry =
            box->model()->index(index, box->modelColumn(), box->rootModelIndex());
        id = QAccessible::registerAccessibleInterface(new PopupEntryAccessible(box, entry));
    }
    return QAccessible::accessibleInterface(id);
}

int PopupListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i] && QAccessible::accessibleInterface(m_entries[i]) == child)
            return int(i);
    return -1;
}

QAccessibleInterface* PopupListAccessible::childAt(int x, int y) const {
    const auto* view = static_cast<QAbstractItemView*>(widget());
    if (!view->isVisible())
        return nullptr;
    const QModelIndex entry = view->indexAt(view->viewport()->mapFromGlobal(QPoint(x, y)));
    return entry.isValid() ? child(entry.row()) : nullptr;
}

QAccessibleInterface* PopupListAccessible::focusChild() const {
    const auto* view = static_cast<QAbstractItemView*>(widget());
    if (!view->isVisible() || !view->currentIndex().isValid())
        return nullptr;
    return child(view->currentIndex().row());
}

void PopupListAccessible::Forget() const {
    for (QAccessible::Id id : m_entries)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    m_entries.clear();
}

void PopupListAccessible::Follow(QAbstractItemModel* entries) const {
    if (entries == m_followed)
        return;
    Forget();
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    m_followed = entries;
    if (!entries)
        return;
    const auto forget = [this] { Forget(); };
    m_connections = {
        QObject::connect(entries, &QAbstractItemModel::rowsInserted, forget),
        QObject::connect(entries, &QAbstractItemModel::rowsRemoved, forget),
        QObject::connect(entries, &QAbstractItemModel::rowsMoved, forget),
        QObject::connect(entries, &QAbstractItemModel::modelReset, forget),
        QObject::connect(entries, &QAbstractItemModel::layoutChanged, forget),
    };
}

} // namespace korv
