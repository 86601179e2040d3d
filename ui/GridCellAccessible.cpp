/*
 * Answers a screen reader's questions about one place of a grid, table or list: a cell, a header
 * section, or the corner where both headers meet. Each answer is read live from the view, its
 * model, its headers and its selection model, so the cell holds only its view and its place. Text
 * comes from the model's accessible roles, and falls back to the shown text. The screen rectangle
 * comes from the view's layout or from the header's sections. A cell's one action, the toggle,
 * goes through the parent GridAccessible's selectRow or unselectRow, so a record grid's row is
 * chosen the way a click chooses it.
 */
#include "GridCellAccessible.h"

#include "AccessibleControls.h"
#include "GridAccessible.h"
#include "ItemScreenRect.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>

namespace korv {

GridCellAccessible::GridCellAccessible(QAbstractItemView* grid, TablePlace place)
    : TableCellAccessible(grid, place) {}

bool GridCellAccessible::isValid() const {
    // A cell is valid only while its view lives and the view's numbering still finds a child at
    // its place. The other methods check this before they read the model.
    return View() && TableNumbering(*View()).ChildAt(Place()) >= 0;
}

GridAccessible* GridCellAccessible::Grid() const {
    // The result is null when the parent interface is not a GridAccessible. columnHeaderCells and
    // doAction then answer with nothing.
    return dynamic_cast<GridAccessible*>(parent());
}

QHeaderView* GridCellAccessible::Header() const {
    // Both places negative is the corner, which belongs to no header.
    if (!View() || (Place().row < 0 && Place().column < 0))
        return nullptr;
    // Row -1 is a section of the header row; column -1 is a section of the header column.
    return Place().row < 0 ? TableNumbering::HeaderRowOf(*View())
                           : TableNumbering::HeaderColumnOf(*View());
}

// By the text it shows, unless the program gave it one for screen readers.
QString GridCellAccessible::text(QAccessible::Text kind) const {
    // Only Name and Description are answered. Every other kind reads empty.
    if (!isValid() || (kind != QAccessible::Name && kind != QAccessible::Description))
        return QString();
    // A header place whose view shows no such header, and the corner, read nameless.
    if (IsHeader() && !Header())
        return QString();
    const QAbstractItemModel* model = View()->model();
    // Row -1 reads the column's horizontal header data, column -1 reads the row's vertical header
    // data, and anything else reads the item.
    const auto read = [&](int role) {
        if (Place().row < 0)
            return model->headerData(Place().column, Qt::Horizontal, role);
        if (Place().column < 0)
            return model->headerData(Place().row, Qt::Vertical, role);
        return Item().data(role);
    };
    if (kind == QAccessible::Description)
        return read(Qt::AccessibleDescriptionRole).toString();
    const QString named = read(Qt::AccessibleTextRole).toString();
    // An empty AccessibleTextRole falls back to the shown text. For example, an empty accessible
    // text with "Smith" displayed reads "Smith".
    return named.isEmpty() ? read(Qt::DisplayRole).toString() : named;
}

QRect GridCellAccessible::rect() const {
    if (!isValid())
        return QRect();
    if (!IsHeader())
        return ItemScreenRect(*View(), Item());
    const QHeaderView* header = Header();
    // A hidden or missing header gives an empty rectangle.
    if (!header || !header->isVisible())
        return QRect();
    const QPoint corner = header->mapToGlobal(QPoint(0, 0));
    // Take the header's screen corner, then move along by the section's place in the viewport. For
    // example, corner (100,200), section at 150, width 80, height 24 gives (250,200,80,24).
    if (header->orientation() == Qt::Horizontal)
        return QRect(corner.x() + header->sectionViewportPosition(Place().column), corner.y(),
                     header->sectionSize(Place().column), header->height());
    return QRect(corner.x(), corner.y() + header->sectionViewportPosition(Place().row),
                 header->width(), header->sectionSize(Place().row));
}

QAccessible::Role GridCellAccessible::role() const {
    // The column is tested first, so the corner, at (-1,-1), reads as a row header.
    if (Place().column < 0)
        return QAccessible::RowHeader;
    if (Place().row < 0)
        return QAccessible::ColumnHeader;
    return qobject_cast<QListView*>(View()) ? QAccessible::ListItem : QAccessible::Cell;
}

QAccessible::State GridCellAccessible::state() const {
    QAccessible::State state;
    if (!isValid())
        return state;
    if (IsHeader()) {
        const QHeaderView* header = Header();
        state.invisible = !header || !header->isVisible();
        state.disabled = header && !header->isEnabled();
        return state;
    }
    const QModelIndex index = Item();
    const QRect shown(View()->mapToGlobal(QPoint(0, 0)), View()->size());
    // A cell scrolled out of the view, or one with an empty rectangle, misses the view's screen
    // area and reads invisible.
    state.invisible = !View()->isVisible() || !shown.intersects(rect());
    state.selected = isSelected();
    state.focused = View()->selectionModel()->currentIndex() == index;
    const QVariant check = index.data(Qt::CheckStateRole);
    // Only a full check reads checked; a partial check reads unchecked.
    state.checked = check.toInt() == Qt::Checked;
    const Qt::ItemFlags flags = index.flags();
    // A cell is checkable only when the flag is set and the model gives a check-state value.
    state.checkable = flags.testFlag(Qt::ItemIsUserCheckable) && check.isValid();
    if (flags.testFlag(Qt::ItemIsSelectable))
        state.selectable = state.focusable = true;
    // An editable item reads editable only while the view has some edit trigger.
    state.editable = flags.testFlag(Qt::ItemIsEditable) &&
                     View()->editTriggers() != QAbstractItemView::NoEditTriggers;
    return state;
}

void* GridCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Header places offer no action interface.
    if (type == QAccessible::ActionInterface && !IsHeader())
        return static_cast<QAccessibleActionInterface*>(this);
    return TableCellAccessible::interface_cast(type);
}

bool GridCellAccessible::isSelected() const {
    return isValid() && !IsHeader() && View()->selectionModel()->isSelected(Item());
}

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const {
    // A header place has no column header of its own.
    const GridAccessible* grid = IsHeader() ? nullptr : Grid();
    QAccessibleInterface* header = grid ? grid->ColumnHeader(Place().column) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

// None while the grid's window is closed or hidden, as for every control.
QStringList GridCellAccessible::actionNames() const {
    if (IsHeader() || !isValid() || !OffersActions(*View()))
        return {};
    return {toggleAction()};
}

// A "click" on a cell of a record grid chooses its row as a click does; a chosen row stays
// chosen. Another table's or list's row is lit or unlit, as the toolkit's reader toggles it.
void GridCellAccessible::doAction(const QString& actionName) {
    if (!actionNames().contains(actionName))
        return;
    GridAccessible* grid = Grid();
    if (!grid)
        return;
    const int row = Place().row;
    // Whether to unselect is fixed here, from the state the reader saw when it chose the action. A
    // record grid always selects.
    PressNow(*View(), [grid, row, unselect = !grid->IsRecordGrid() && isSelected()] {
        if (unselect)
            grid->unselectRow(row);
        else
            grid->selectRow(row);
    });
}

} // namespace korv
