/*
 * Gives an item view one table reader whose children are cell readers. Each is made on demand by
 * the subclass's MakeCell and cached by row and column as a registered accessible id. Numbering
 * maps between child indices, places and model items. ChildAt is the one path that makes or finds
 * a reader, and it calls Refresh first so a subclass can drop stale ones. Places with no item, and
 * child indices with no place, are answered by one shared outside cell made on first need.
 * Model-change events and the destructor end cached readers through ForgetChildren.
 */
#include "TableAccessible.h"

#include "OutsideCellAccessible.h"
#include "TableCellAccessible.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

namespace korv {

TableAccessible::TableAccessible(QAbstractItemView* view, QAccessible::Role role)
    : QAccessibleWidget(view, role) {}

TableAccessible::~TableAccessible() {
    // Cached readers are deleted through QAccessible, which also drops their ids, before the
    // outside cell goes. An m_outside of 0 means none was made.
    ForgetChildren();
    if (m_outside)
        QAccessible::deleteAccessibleInterface(m_outside);
}

QAbstractItemView* TableAccessible::View() const {
    return static_cast<QAbstractItemView*>(widget());
}

TableNumbering TableAccessible::Numbering() const {
    // A numbering is built from the view as it is now on each call, so no count is kept here
    // between calls.
    return TableNumbering(*View());
}

int TableAccessible::rowCount() const {
    return Numbering().Rows();
}

int TableAccessible::columnCount() const {
    return Numbering().Columns();
}

int TableAccessible::childCount() const {
    return Numbering().ChildCount();
}

QAccessibleInterface* TableAccessible::child(int index) const {
    const std::optional<TablePlace> place = Numbering().PlaceOfChild(index);
    // An index with no place, one past the children included, gets the outside cell rather than
    // null.
    return place ? ChildAt(*place) : Outside();
}

int TableAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = child ? dynamic_cast<const TableCellAccessible*>(child) : nullptr;
    // Only a live cell reader that has a place and whose parent is this table gets an index. Any
    // other interface gets -1.
    if (!cell || !cell->HasPlace() || !cell->isValid() || cell->parent() != this)
        return -1;
    return Numbering().ChildAt(cell->Place());
}

QAccessibleInterface* TableAccessible::ChildAt(TablePlace place) const {
    // Refresh runs first, so a subclass whose model changed unheard forgets its readers before an
    // old one could be returned.
    Refresh();
    // A negative index means the view has no such place, and no reader is made for it.
    if (Numbering().ChildAt(place) < 0)
        return nullptr;
    const std::pair key(place.row, place.column);
    // The cache holds ids, not pointers, so the interface is fetched by id each time.
    if (const auto known = m_children.constFind(key); known != m_children.cend())
        return QAccessible::accessibleInterface(*known);
    TableCellAccessible* cell = MakeCell(place);
    // Registration gives the reader its id and hands its ownership to QAccessible. The id is what
    // the cache keeps and what deleteAccessibleInterface later ends.
    m_children.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

// A place outside the view's items, a header's included, is answered by the cell of none: the
// toolkit's bridge reads the cell it is given without checking it.
QAccessibleInterface* TableAccessible::cellAt(int row, int column) const {
    const TablePlace place{row, column};
    QAccessibleInterface* cell = Numbering().HoldsItem(place) ? ChildAt(place) : nullptr;
    // A place that holds an item but gets no reader from ChildAt also falls back to the outside
    // cell.
    return cell ? cell : Outside();
}

QAccessibleInterface* TableAccessible::Outside() const {
    // The outside cell is made once, on first need, and kept by id until the destructor deletes
    // it.
    if (!m_outside)
        m_outside = QAccessible::registerAccessibleInterface(new OutsideCellAccessible(View()));
    return QAccessible::accessibleInterface(m_outside);
}

QAccessibleInterface* TableAccessible::ColumnHeader(int column) const {
    const QHeaderView* header = TableNumbering::HeaderRowOf(*View());
    // A hidden header row answers no header child.
    return header && !header->isHidden() ? ChildAt({-1, column}) : nullptr;
}

QAccessibleInterface* TableAccessible::childAt(int x, int y) const {
    const QPoint at(x, y);
    if (const QHeaderView* header = TableNumbering::HeaderRowOf(*View());
        header && header->isVisible()) {
        // The point comes in screen coordinates. It is tried on the header in the header's own
        // coordinates, then on the viewport in its own.
        const QPoint onHeader = header->mapFromGlobal(at);
        if (header->rect().contains(onHeader))
            return ColumnHeader(header->logicalIndexAt(onHeader));
    }
    const QModelIndex item = View()->indexAt(View()->viewport()->mapFromGlobal(at));
    return item.isValid() ? ChildAt(TableNumbering::PlaceOf(*View(), item)) : nullptr;
}

QAccessibleInterface* TableAccessible::focusChild() const {
    const QModelIndex current = View()->currentIndex();
    // A cell has the focus only while the view itself holds the keyboard focus.
    if (!View()->hasFocus() || !current.isValid())
        return nullptr;
    return ChildAt(TableNumbering::PlaceOf(*View(), current));
}

void* TableAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int TableAccessible::selectedCellCount() const {
    // The count is taken from the full list, so it always agrees with selectedCells.
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> TableAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    if (const QItemSelectionModel* selection = View()->selectionModel())
        for (const QModelIndex& item : selection->selectedIndexes()) {
            // A list's columns it does not show are no cells of it.
            const TablePlace place = TableNumbering::PlaceOf(*View(), item);
            // An item is kept only if its place leads back to the same item, so at most one item
            // counts for each place.
            if (TableNumbering::ItemAt(*View(), place) != item)
                continue;
            if (QAccessibleInterface* cell = ChildAt(place))
                cells << cell;
        }
    return cells;
}

QString TableAccessible::columnDescription(int column) const {
    // Header text comes from the model directly, whether or not the view shows a header.
    return View()->model()->headerData(column, Qt::Horizontal).toString();
}

QString TableAccessible::rowDescription(int row) const {
    return View()->model()->headerData(row, Qt::Vertical).toString();
}

// A cell repainted or given another text is the same cell: a screen reader that was told it has
// the focus still reads it. Rows inserted or removed move or end the cells from the first of
// them on; columns inserted or removed, or a model reset, every cell.
void TableAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
    switch (event->modelChangeType()) {
    case QAccessibleTableModelChangeEvent::DataChanged:
        return;
    case QAccessibleTableModelChangeEvent::RowsInserted:
    case QAccessibleTableModelChangeEvent::RowsRemoved:
        // Example: rows inserted at 5 end the readers of row 5 onward and keep rows 0 to 4. A
        // negative first row is raised to 0, so the headers at row -1 stay.
        ForgetChildren(std::max(event->firstRow(), 0));
        return;
    default:
        // Every other change, such as columns inserted or removed or a reset, ends every reader,
        // headers included.
        ForgetChildren();
    }
}

void TableAccessible::ForgetChildren(int fromRow) const {
    for (auto child = m_children.begin(); child != m_children.end();) {
        if (child.key().first < fromRow) {
            ++child;
            continue;
        }
        // Deleting through QAccessible frees the reader and ends its id. erase returns the entry
        // after the one erased, so the loop goes on from there.
        QAccessible::deleteAccessibleInterface(child.value());
        child = m_children.erase(child);
    }
}

} // namespace korv
