#include "GridAccessible.h"

#include "AccessibleControls.h"
#include "GridCellAccessible.h"
#include "OutsideCellAccessible.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeView>
#include <algorithm>

namespace korv {

GridAccessible::GridAccessible(QAbstractItemView* grid)
    : QAccessibleWidget(grid,
                        qobject_cast<QListView*>(grid) ? QAccessible::List : QAccessible::Table) {}

GridAccessible::~GridAccessible() {
    ForgetChildren();
    if (m_outside)
        QAccessible::deleteAccessibleInterface(m_outside);
}

// The file dialog's list and details are the toolkit's views, read here too so that no question
// of a screen reader about them ends the program.
bool GridAccessible::IsGrid(QObject* object) {
    if (qobject_cast<QTableWidget*>(object) || qobject_cast<QListWidget*>(object))
        return true;
    auto* view = qobject_cast<QAbstractItemView*>(object);
    return (qobject_cast<QListView*>(object) || qobject_cast<QTreeView*>(object)) &&
           qobject_cast<QFileDialog*>(view->window());
}

QAbstractItemView* GridAccessible::Grid() const {
    return static_cast<QAbstractItemView*>(widget());
}

bool GridAccessible::IsRecordGrid() const {
    return Grid()->metaObject()->indexOfMethod("ChooseRow(int)") >= 0;
}

QHeaderView* GridAccessible::HeaderOf(const QAbstractItemView& grid) {
    if (auto* table = qobject_cast<const QTableView*>(&grid))
        return table->horizontalHeader();
    if (auto* details = qobject_cast<const QTreeView*>(&grid))
        return details->header();
    return nullptr;
}

QHeaderView* GridAccessible::Header() const {
    return HeaderOf(*Grid());
}

// As the view numbers the children it reports focus and selection on: the header row only
// while it shows. The grid shows no row headers; a list none at all.
bool GridAccessible::ShowsHeaders() const {
    return Header() && !Header()->isHidden();
}

// The rows and columns under the view's root: a file dialog's are the folder's it shows.
int GridAccessible::rowCount() const {
    return Grid()->model()->rowCount(Grid()->rootIndex());
}

int GridAccessible::columnCount() const {
    return Grid()->model()->columnCount(Grid()->rootIndex());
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
    const std::pair key(row, column);
    if (const auto known = m_children.constFind(key); known != m_children.cend())
        return QAccessible::accessibleInterface(*known);
    auto* cell = new GridCellAccessible(Grid(), row, column);
    m_children.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const {
    QAccessibleInterface* cell = row < 0 ? nullptr : ChildAt(row, column);
    return cell ? cell : Outside();
}

QAccessibleInterface* GridAccessible::Outside() const {
    if (!m_outside)
        m_outside = QAccessible::registerAccessibleInterface(new OutsideCellAccessible(Grid()));
    return QAccessible::accessibleInterface(m_outside);
}

QAccessibleInterface* GridAccessible::ColumnHeader(int column) const {
    return ShowsHeaders() ? ChildAt(-1, column) : nullptr;
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const {
    const QPoint at(x, y);
    if (ShowsHeaders()) {
        const QHeaderView* header = Header();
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
    return Grid()->selectionModel()->isColumnSelected(column, Grid()->rootIndex());
}

bool GridAccessible::isRowSelected(int row) const {
    return Grid()->selectionModel()->isRowSelected(row, Grid()->rootIndex());
}

bool GridAccessible::TakesRowChoices(int row) const {
    const QAbstractItemView* grid = Grid();
    return row >= 0 && row < rowCount() && grid->isVisible() && grid->isEnabled() &&
           grid->selectionMode() != QAbstractItemView::NoSelection && TakesCommands(*grid);
}

// A row is chosen as a click on it chooses it, where a click could: the grid shown, enabled,
// heard by its form and not under a window open over its own. Another table or list lights the
// row as the toolkit's reader does: alone where one row is lit at a time, beside the others
// where several are.
bool GridAccessible::selectRow(int row) {
    QAbstractItemView* grid = Grid();
    if (!TakesRowChoices(row))
        return false;
    if (!IsRecordGrid()) {
        if (grid->selectionMode() == QAbstractItemView::SingleSelection)
            grid->clearSelection();
        grid->selectionModel()->select(grid->model()->index(row, 0, grid->rootIndex()),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return true;
    }
    bool chosen = false;
    QMetaObject::invokeMethod(grid, "ChooseRow", Qt::DirectConnection, Q_RETURN_ARG(bool, chosen),
                              Q_ARG(int, row + 1));
    return chosen;
}

bool GridAccessible::unselectRow(int row) {
    if (IsRecordGrid() || !TakesRowChoices(row))
        return false;
    Grid()->selectionModel()->select(Grid()->model()->index(row, 0, Grid()->rootIndex()),
                                     QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

// A cell repainted or given another text is the same cell: a screen reader that was told it has
// the focus still reads it. Rows inserted or removed move or end the cells from the first of
// them on; columns inserted or removed, or a model reset, every cell.
void GridAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
    switch (event->modelChangeType()) {
    case QAccessibleTableModelChangeEvent::DataChanged:
        return;
    case QAccessibleTableModelChangeEvent::RowsInserted:
    case QAccessibleTableModelChangeEvent::RowsRemoved:
        ForgetChildren(std::max(event->firstRow(), 0));
        return;
    default:
        ForgetChildren();
    }
}

void GridAccessible::ForgetChildren(int fromRow) {
    for (auto child = m_children.begin(); child != m_children.end();) {
        if (child.key().first < fromRow) {
            ++child;
            continue;
        }
        QAccessible::deleteAccessibleInterface(child.value());
        child = m_children.erase(child);
    }
}

} // namespace korv
