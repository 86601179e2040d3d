#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QTableView;

namespace korv {

// The record grid, read as the toolkit reads a table (its column headers, then its cells row by
// row, each named by its text and with its states), but whose rows a screen reader or a speech
// tool chooses as a click does: the table's row selection and a cell's toggle call the grid's
// ChooseRow, which the form hears as it hears a click, so the row lit is the row the program
// takes. The toolkit's table only lit the row, unheard. Under a window open over the grid's,
// no row is chosen, and no row is ever unchosen: a person cannot unchoose one either.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QTableView* grid);
    ~GridAccessible() override;

    // Whether the object is a record grid (which has ChooseRow).
    static bool IsGrid(QObject* object);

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
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    QTableView* Grid() const;
    // Whether the column headers are shown, and so are the first row of children.
    bool ShowsHeaders() const;
    // The header of a column, where the headers are shown.
    QAccessibleInterface* ColumnHeader(int column) const;

private:
    // A child by its place: row -1 is the headers'.
    QAccessibleInterface* ChildAt(int row, int column) const;
    void ForgetChildren();

    mutable QHash<int, QAccessible::Id> m_children;
};

} // namespace korv
