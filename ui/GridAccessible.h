#pragma once

#include "TableAccessible.h"

class QAbstractItemView;

namespace korv {

// The record grid, read as the toolkit reads a table (its column headers, then its cells row by
// row, each named by its text and with its states), but whose rows a screen reader or a speech
// tool chooses as a click does: the table's row selection and a cell's toggle call the grid's
// ChooseRow, which the form hears as it hears a click, so the row lit is the row the program
// takes. The toolkit's table only lit the row, unheard. Under a window open over the grid's,
// no row is chosen, and no row of a record grid is ever unchosen: a person cannot unchoose one
// either. The program's other tables and lists are read so too, their rows lit and unlit as the
// toolkit's reader lights them, but never under a window open over theirs.
class GridAccessible : public TableAccessible {
public:
    explicit GridAccessible(QAbstractItemView* grid);

    // Whether the object is read so: a record grid (which has ChooseRow), another table or a list
    // of the program's, or the list or details of a file dialog.
    static bool IsGrid(QObject* object);

    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool unselectRow(int row) override;

    // Whether rows are chosen through the grid's ChooseRow, as a click chooses them.
    bool IsRecordGrid() const;

protected:
    TableCellAccessible* MakeCell(TablePlace place) const override;

private:
    // Whether a screen reader may light or unlight a row now, as a person could click it.
    bool TakesRowChoices(int row) const;
};

} // namespace korv
