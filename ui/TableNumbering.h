#pragma once

#include <QModelIndex>
#include <optional>

class QAbstractItemView;
class QHeaderView;

namespace korv {

// A place among a view's children: a row and a column of its items, or -1 for the header row
// above them or the header column beside them.
struct TablePlace {
    int row = -1;
    int column = -1;
    bool operator==(const TablePlace&) const = default;
};

// How the toolkit's views number their children when they tell a screen reader which child has
// the focus or is lit: a table row by row, counting its header row and header column whether
// they show or not; a tree (a file dialog's details) row by row after its header row; a list
// one child a row, its shown column the only one. Every table reader of the program numbers its
// children so, so that the child a focus event names is the item the view is on.
class TableNumbering {
public:
    explicit TableNumbering(const QAbstractItemView& view);

    // The view's header row, and its header column (a table's only), shown or hidden.
    static QHeaderView* HeaderRowOf(const QAbstractItemView& view);
    static QHeaderView* HeaderColumnOf(const QAbstractItemView& view);
    // The item at a place of the view's items, under its root; none at a header's.
    static QModelIndex ItemAt(const QAbstractItemView& view, TablePlace place);
    // The place of an item of the view.
    static TablePlace PlaceOf(const QAbstractItemView& view, const QModelIndex& item);

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    int ChildCount() const;
    // The place of a child, or none for an index the view gives no child.
    std::optional<TablePlace> PlaceOfChild(int index) const;
    // The child at a place, a header's included, or -1 for a place the view has not.
    int ChildAt(TablePlace place) const;
    // Whether the place is one of the view's items, not a header's.
    bool HoldsItem(TablePlace place) const;

private:
    int m_headerRows;
    int m_headerColumns;
    int m_rows;
    int m_columns;
};

} // namespace korv
