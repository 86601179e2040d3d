#pragma once

#include "TableCellAccessible.h"

#include <QAccessibleActionInterface>

class QHeaderView;

namespace korv {

class GridAccessible;

// A cell of a record grid, another table or a list, or a header's place (row -1 the header row,
// column -1 the header column, both the corner), read as the toolkit reads them. A cell's
// toggle chooses its row through the grid's reader, as a click on it does. An entry of a list is
// read the same, as a list's item. A header answers a screen reader's questions of a cell too,
// as the toolkit's bridge asks them of every child it is given; one the view keeps hidden is
// read as hidden and nameless.
class GridCellAccessible : public TableCellAccessible, public QAccessibleActionInterface {
public:
    GridCellAccessible(QAbstractItemView* grid, TablePlace place);

    bool isValid() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    GridAccessible* Grid() const;
    // The header whose section the cell is, for a header's place; none for the corner.
    QHeaderView* Header() const;
};

} // namespace korv
