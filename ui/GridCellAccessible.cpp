#include "GridCellAccessible.h"

#include "GridAccessible.h"
#include "ItemScreenRect.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace korv {

GridCellAccessible::GridCellAccessible(QTableView* grid, int row, int column)
    : m_grid(grid), m_row(row), m_column(column) {}

bool GridCellAccessible::isValid() const {
    return m_grid && m_row < m_grid->model()->rowCount() &&
           m_column < m_grid->model()->columnCount();
}

QAccessibleInterface* GridCellAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_grid.data());
}

GridAccessible* GridCellAccessible::Grid() const {
    return dynamic_cast<GridAccessible*>(parent());
}

// By the text it shows, unless the program gave it one for screen readers.
QString GridCellAccessible::text(QAccessible::Text kind) const {
    if (!isValid() || (kind != QAccessible::Name && kind != QAccessible::Description))
        return QString();
    const QAbstractItemModel* model = m_grid->model();
    const auto read = [&](int role) {
        return IsHeader() ? model->headerData(m_column, Qt::Horizontal, role)
                          : model->index(m_row, m_column).data(role);
    };
    if (kind == QAccessible::Description)
        return read(Qt::AccessibleDescriptionRole).toString();
    const QString named = read(Qt::AccessibleTextRole).toString();
    return named.isEmpty() ? read(Qt::DisplayRole).toString() : named;
}

QRect GridCellAccessible::rect() const {
    if (!isValid())
        return QRect();
    if (!IsHeader())
        return ItemScreenRect(*m_grid, m_grid->model()->index(m_row, m_column));
    const QHeaderView* header = m_grid->horizontalHeader();
    const QPoint corner = header->mapToGlobal(QPoint(0, 0));
    return QRect(corner.x() + header->sectionViewportPosition(m_column), corner.y(),
                 header->sectionSize(m_column), header->height());
}

QAccessible::Role GridCellAccessible::role() const {
    return IsHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State GridCellAccessible::state() const {
    QAccessible::State state;
    if (!isValid())
        return state;
    if (IsHeader()) {
        const QHeaderView* header = m_grid->horizontalHeader();
        state.invisible = !header->isVisible();
        state.disabled = !header->isEnabled();
        return state;
    }
    const QModelIndex index = m_grid->model()->index(m_row, m_column);
    const QRect shown(m_grid->mapToGlobal(QPoint(0, 0)), m_grid->size());
    state.invisible = !m_grid->isVisible() || !shown.intersects(rect());
    state.selected = isSelected();
    state.focused = m_grid->selectionModel()->currentIndex() == index;
    const QVariant check = index.data(Qt::CheckStateRole);
    state.checked = check.toInt() == Qt::Checked;
    const Qt::ItemFlags flags = index.flags();
    state.checkable = flags.testFlag(Qt::ItemIsUserCheckable) && check.isValid();
    if (flags.testFlag(Qt::ItemIsSelectable))
        state.selectable = state.focusable = true;
    state.editable = flags.testFlag(Qt::ItemIsEditable) &&
                     m_grid->editTriggers() != QAbstractItemView::NoEditTriggers;
    return state;
}

void* GridCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (IsHeader())
        return nullptr;
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool GridCellAccessible::isSelected() const {
    return isValid() && !IsHeader() &&
           m_grid->selectionModel()->isSelected(m_grid->model()->index(m_row, m_column));
}

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const {
    const GridAccessible* grid = Grid();
    QAccessibleInterface* header = grid ? grid->ColumnHeader(m_column) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QStringList GridCellAccessible::actionNames() const {
    return IsHeader() ? QStringList() : QStringList{toggleAction()};
}

// A "click" on a cell chooses its row as a click does; a chosen row stays chosen.
void GridCellAccessible::doAction(const QString& actionName) {
    if (actionName != toggleAction() || IsHeader())
        return;
    if (GridAccessible* grid = Grid())
        grid->selectRow(m_row);
}

} // namespace korv
