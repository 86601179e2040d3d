#include "GridAccessible.h"

#include "AccessibleControls.h"
#include "GridCellAccessible.h"

#include <QFileDialog>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeView>

namespace korv {

GridAccessible::GridAccessible(QAbstractItemView* grid)
    : TableAccessible(grid,
                      qobject_cast<QListView*>(grid) ? QAccessible::List : QAccessible::Table) {}

// The file dialog's list and details are the toolkit's views, read here too so that no question
// of a screen reader about them ends the program.
bool GridAccessible::IsGrid(QObject* object) {
    if (qobject_cast<QTableWidget*>(object) || qobject_cast<QListWidget*>(object))
        return true;
    auto* view = qobject_cast<QAbstractItemView*>(object);
    return (qobject_cast<QListView*>(object) || qobject_cast<QTreeView*>(object)) &&
           qobject_cast<QFileDialog*>(view->window());
}

bool GridAccessible::IsRecordGrid() const {
    return View()->metaObject()->indexOfMethod("ChooseRow(int)") >= 0;
}

TableCellAccessible* GridAccessible::MakeCell(TablePlace place) const {
    return new GridCellAccessible(View(), place);
}

QList<int> GridAccessible::selectedColumns() const {
    QList<int> columns;
    for (const QModelIndex& index : View()->selectionModel()->selectedColumns())
        columns << index.column();
    return columns;
}

QList<int> GridAccessible::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : View()->selectionModel()->selectedRows())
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
    return View()->selectionModel()->isColumnSelected(column, View()->rootIndex());
}

bool GridAccessible::isRowSelected(int row) const {
    return View()->selectionModel()->isRowSelected(row, View()->rootIndex());
}

bool GridAccessible::TakesRowChoices(int row) const {
    const QAbstractItemView* grid = View();
    return row >= 0 && row < rowCount() &&
           grid->selectionMode() != QAbstractItemView::NoSelection && OffersActions(*grid);
}

// A row is chosen as a click on it chooses it, where a click could: the grid shown in an open
// window, enabled, heard by its form and not under a window open over its own. Another table
// or list lights the row as the toolkit's reader does: alone where one row is lit at a time,
// beside the others where several are.
bool GridAccessible::selectRow(int row) {
    QAbstractItemView* grid = View();
    if (!TakesRowChoices(row))
        return false;
    if (!IsRecordGrid()) {
        if (grid->selectionMode() == QAbstractItemView::SingleSelection)
            grid->clearSelection();
        grid->selectionModel()->select(TableNumbering::ItemAt(*grid, {row, 0}),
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
    View()->selectionModel()->select(TableNumbering::ItemAt(*View(), {row, 0}),
                                     QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

} // namespace korv
