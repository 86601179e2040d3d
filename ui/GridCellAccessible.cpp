#include "GridCellAccessible.h"

#include "GridAccessible.h"
#include "ItemScreenRect.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QTableView>

namespace korv {

GridCellAccessible::GridCellAccessible(QAbstractItemView* grid, int row, int column)
    : m_grid(grid), m_row(row), m_column(column) {}

bool GridCellAccessible::isValid() const {
    return m_grid && m_row < m_grid->model()->rowCount(m_grid->rootIndex()) &&
           m_column < m_grid->model()->columnCount(m_grid->rootIndex());
}

QModelIndex GridCellAccessible::Index() const {
    return m_grid->model()->index(m_row, m_column, m_grid->rootIndex());
}

QAccessibleInterface* GridCellAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_grid.data());
}

GridAccessible* GridCellAccessible::Grid() const {
    return dynamic_cast<GridAccessible*>(parent());
}

QHeaderView* GridCellAccessible::Header() const {
    return m_grid ? GridAccessible::HeaderOf(*m_grid) : nullptr;
}

// By the text it shows, unless the program gave it one for screen readers.
QString GridCellAccessible::text(QAccessible::Text kind) const {
    if (!isValid() || (kind != QAccessible::Name && kind != QAccessible::Description))
        return QString();
    const QAbstractItemModel* model = m_grid->model();
    const auto read = [&](int role) {
        return IsHeader() ? model->headerData(m_column, Qt::Horizontal, role) : Index().data(role);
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
        return ItemScreenRect(*m_grid, Index());
    const QHeaderView* header = Header();
    if (!header)
        return QRect();
    const QPoint corner = header->mapToGlobal(QPoint(0, 0));
    return QRect(corner.x() + header->sectionViewportPosition(m_column), corner.y(),
                 header->sectionSize(m_column), header->height());
}

QAccessible::Role GridCellAccessible::role() const {
    if (IsHeader())
        return QAccessible::ColumnHeader;
    return qobject_cast<QListView*>(m_grid.data()) ? QAccessible::ListItem : QAccessible::Cell;
}

QAccessible::State GridCellAccessible::state() const {
    QAccessible::State state;
    if (!isValid())
        return state;
    if (IsHeader()) {
        const QHeaderView* header = Header();
        if (!header)
            return state;
        state.invisible = !header->isVisible();
        state.disabled = !header->isEnabled();
        return state;
    }
    const QModelIndex index = Index();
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
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (IsHeader())
        return nullptr;
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool GridCellAccessible::isSelected() const {
    return isValid() && !IsHeader() && m_grid->selectionModel()->isSelected(Index());
}

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const {
    const GridAccessible* grid = IsHeader() ? nullptr : Grid();
    QAccessibleInterface* header = grid ? grid->ColumnHeader(m_column) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QStringList GridCellAccessible::actionNames() const {
    return IsHeader() ? QStringList() : QStringList{toggleAction()};
}

// A "click" on a cell of a record grid chooses its row as a click does; a chosen row stays
// chosen. Another table's or list's row is lit or unlit, as the toolkit's reader toggles it.
void GridCellAccessible::doAction(const QString& actionName) {
    if (actionName != toggleAction() || IsHeader())
        return;
    GridAccessible* grid = Grid();
    if (!grid)
        return;
    if (grid->IsRecordGrid() || !isSelected())
        grid->selectRow(m_row);
    else
        grid->unselectRow(m_row);
}

} // namespace korv
