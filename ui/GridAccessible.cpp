#include "GridAccessible.h"

#include "AccessibleControls.h"
#include "GridCellAccessible.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace korv {

GridAccessible::GridAccessible(QTableView* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

GridAccessible::~GridAccessible() {
    ForgetChildren();
}

bool GridAccessible::IsGrid(QObject* object) {
    return qobject_cast<QTableView*>(object) &&
           object->metaObject()->indexOfMethod("ChooseRow(int)") >= 0;
}

QTableView* GridAccessible::Grid() const {
    return static_cast<QTableView*>(widget());
}

// As the view numbers the children it reports focus and selection on: the header row only
// while it shows. The grid shows no row headers.
bool GridAccessible::ShowsHeaders() const {
    return !Grid()->horizontalHeader()->isHidden();
}

int GridAccessible::rowCount() const {
    return Grid()->model()->rowCount();
}

int GridAccessible::columnCount() const {
    return Grid()->model()->columnCount();
}

int GridAccessible::childCount() const {
    return (rowCount() + (ShowsHeaders() ? 1 : 0)) * columnCount();
}

QAccessibleInterface* GridAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    const int row = index / columnCount() - (ShowsHeaders() ? 1 : 0);
    return ChildAt(row, index % columnCount());
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = child ? dynamic_cast<const GridCellAccessible*>(child) : nullptr;
    if (!cell || !cell->isValid() || cell->parent() != this)
        return -1;
    return (cell->rowIndex() + (ShowsHeaders() ? 1 : 0)) * columnCount() + cell->columnIndex();
}

QAccessibleInterface* GridAccessible::ChildAt(int row, int column) const {
    if (row < (ShowsHeaders() ? -1 : 0) || row >= rowCount() || column < 0 ||
        column >= columnCount())
        return nullptr;
    const int key = (row + 1) * columnCount() + column;
    if (const auto known = m_children.constFind(key); known != m_children.cend())
        return QAccessible::accessibleInterface(*known);
    auto* cell = new GridCellAccessible(Grid(), row, column);
    m_children.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const {
    return row < 0 ? nullptr : ChildAt(row, column);
}

QAccessibleInterface* GridAccessible::ColumnHeader(int column) const {
    return ShowsHeaders() ? ChildAt(-1, column) : nullptr;
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const {
    const QPoint at(x, y);
    if (ShowsHeaders()) {
        const QHeaderView* header = Grid()->horizontalHeader();
        const QPoint onHeader = header->mapFromGlobal(at);
        if (header->rect().contains(onHeader))
            return ColumnHeader(header->logicalIndexAt(onHeader));
    }
    const QModelIndex index = Grid()->indexAt(Grid()->viewport()->mapFromGlobal(at));
    return index.isValid() ? ChildAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const {
    const QModelIndex current = Grid()->currentIndex();
    if (!Grid()->hasFocus() || !current.isValid())
        return nullptr;
    return ChildAt(current.row(), current.column());
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int GridAccessible::selectedCellCount() const {
    return static_cast<int>(Grid()->selectionModel()->selectedIndexes().size());
}

QList<QAccessibleInterface*> GridAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (const QModelIndex& index : Grid()->selectionModel()->selectedIndexes())
        cells << ChildAt(index.row(), index.column());
    return cells;
}

QString GridAccessible::columnDescription(int column) const {
    return Grid()->model()->headerData(column, Qt::Horizontal).toString();
}

QString GridAccessible::rowDescription(int row) const {
    return Grid()->model()->headerData(row, Qt::Vertical).toString();
}

QList<int> GridAccessible::selectedColumns() const {
    QList<int> columns;
    for (const QModelIndex& index : Grid()->selectionModel()->selectedColumns())
        columns << index.column();
    return columns;
}

QList<int> GridAccessible::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : Grid()->selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

int GridAccessible::selectedColumnCount() const {
    return static_cast<int>(selectedColumns().size());
}

int GridAccessible::selectedRowCount() const {
    return static_cast<int>(selectedRows().size());
}

bool GridAccessible::isColumnSelected(int column) const {
    return Grid()->selectionModel()->isColumnSelected(column, QModelIndex());
}

bool GridAccessible::isRowSelected(int row) const {
    return Grid()->selectionModel()->isRowSelected(row, QModelIndex());
}

// A row is chosen as a click on it chooses it, where a click could: the grid shown, enabled,
// heard by its form and not under a window open over its own.
bool GridAccessible::selectRow(int row) {
    QTableView* grid = Grid();
    if (row < 0 || row >= rowCount() || !grid->isVisible() || !grid->isEnabled() ||
        !TakesCommands(*grid))
        return false;
    bool chosen = false;
    QMetaObject::invokeMethod(grid, "ChooseRow", Qt::DirectConnection, Q_RETURN_ARG(bool, chosen),
                              Q_ARG(int, row + 1));
    return chosen;
}

void GridAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    ForgetChildren();
}

void GridAccessible::ForgetChildren() {
    for (const QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
    m_children.clear();
}

} // namespace korv
