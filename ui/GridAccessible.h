#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QAbstractItemView;
class QHeaderView;

namespace korv {

// The record grid, read as the toolkit reads a table (its column headers, then its cells row by
// row, each named by its text and with its states), but whose rows a screen reader or a speech
// tool chooses as a click does: the table's row selection and a cell's toggle call the grid's
// ChooseRow, which the form hears as it hears a click, so the row lit is the row the program
// takes. The toolkit's table only lit the row, unheard. Under a window open over the grid's,
// no row is chosen, and no row of a record grid is ever unchosen: a person cannot unchoose one
// either. The program's other tables and lists are read so too, their rows lit and unlit as the
// toolkit's reader lights them, but never under a window open over theirs.
// A cell's reader lives as long as its cell: a change of what cells show keeps it; rows or
// columns inserted or removed end the readers of the cells that moved or went. A place outside
// the grid is answered too, by a cell of none.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QAbstractItemView* grid);
    ~GridAccessible() override;

    // Whether the object is read so: a record grid (which has ChooseRow), another table or a list
    // of the program's, or the list or details of a file dialog.
    static bool IsGrid(QObject* object);
    // The column headers of a table or of details; none for a list.
    static QHeaderView* HeaderOf(const QAbstractItemView& grid);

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
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    QAbstractItemView* Grid() const;
    // Whether rows are chosen through the grid's ChooseRow, as a click chooses them.
    bool IsRecordGrid() const;
    // Whether the column headers are shown, and so are the first row of children.
    bool ShowsHeaders() const;
    // The header of a column, where the headers are shown.
    QAccessibleInterface* ColumnHeader(int column) const;

private:
    QHeaderView* Header() const;
    // A child by its place: row -1 is the headers'.
    QAccessibleInterface* ChildAt(int row, int column) const;
    QAccessibleInterface* Outside() const;
    // Whether a screen reader may light or unlight a row now, as a person could click it.
    bool TakesRowChoices(int row) const;
    // Forgets the readers of the rows from the one given on; the headers' from -1.
    void ForgetChildren(int fromRow = -1);

    mutable QHash<std::pair<int, int>, QAccessible::Id> m_children; // by row and column
    mutable QAccessible::Id m_outside = 0;
};

} // namespace korv
