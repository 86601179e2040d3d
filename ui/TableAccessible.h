#pragma once

#include "TableNumbering.h"

#include <QAccessibleWidget>
#include <QHash>

class QAbstractItemView;

namespace korv {

class TableCellAccessible;

// The one reader of every table the program reads (a record grid, another table, a list, the
// calendar's days, a drop-down list's open list, a file dialog's list and details): its children
// are numbered as the toolkit's view numbers them (TableNumbering), hidden headers included, so
// the child a focus event names is the item the view is on; child, indexOfChild and the cell
// at a place agree for every child, and every place a screen reader asks about is answered (a
// place outside the view by a cell of none, and a child index past the children by it too, so
// the bridge answers -1 for it). A cell's reader lives as long as its cell: a change of what
// cells show keeps it; rows or columns inserted or removed end the readers of the cells that
// moved or went. What the cells are, and how rows are chosen, is each table's own.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    TableAccessible(QAbstractItemView* view, QAccessible::Role role);
    ~TableAccessible() override;

    QAbstractItemView* View() const;
    TableNumbering Numbering() const;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The child at a place, a header's included; none at a place the view has not.
    QAccessibleInterface* ChildAt(TablePlace place) const;
    // The header of a column, where the view shows its header row.
    QAccessibleInterface* ColumnHeader(int column) const;

protected:
    // A new reader of the child at a place the view has, a header's included.
    virtual TableCellAccessible* MakeCell(TablePlace place) const = 0;
    // Called before a child is looked up: a table whose items come and go unheard forgets its
    // cells here.
    virtual void Refresh() const {}
    // Forgets the readers of the rows from the one given on; the headers' from -1.
    void ForgetChildren(int fromRow = -1) const;

private:
    QAccessibleInterface* Outside() const;

    mutable QHash<std::pair<int, int>, QAccessible::Id> m_children; // by row and column
    mutable QAccessible::Id m_outside = 0;
};

} // namespace korv
