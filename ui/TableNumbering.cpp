/*
 * Maps between the child indices a view gives a screen reader and places of row and column. Tables
 * and trees count a header row, and only tables count a header column. The constructor copies the
 * header, row and column counts once, from the model under the view's root, so later questions
 * read those copies.
 */
#include "TableNumbering.h"

#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QTreeView>

namespace korv {

QHeaderView* TableNumbering::HeaderRowOf(const QAbstractItemView& view) {
    if (const auto* table = qobject_cast<const QTableView*>(&view))
        return table->horizontalHeader();
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        return tree->header();
    return nullptr;
}

QHeaderView* TableNumbering::HeaderColumnOf(const QAbstractItemView& view) {
    const auto* table = qobject_cast<const QTableView*>(&view);
    return table ? table->verticalHeader() : nullptr;
}

// A list shows one column of its model: its one column is that one.
QModelIndex TableNumbering::ItemAt(const QAbstractItemView& view, TablePlace place) {
    if (place.row < 0 || place.column < 0 || !view.model())
        return QModelIndex();
    const auto* list = qobject_cast<const QListView*>(&view);
    // A list answers only at column 0, which stands for its shown model column.
    if (list && place.column > 0)
        return QModelIndex();
    return view.model()->index(place.row, list ? list->modelColumn() : place.column,
                               view.rootIndex());
}

TablePlace TableNumbering::PlaceOf(const QAbstractItemView& view, const QModelIndex& item) {
    return {item.row(), qobject_cast<const QListView*>(&view) ? 0 : item.column()};
}

TableNumbering::TableNumbering(const QAbstractItemView& view)
    : m_headerRows(HeaderRowOf(view) ? 1 : 0), m_headerColumns(HeaderColumnOf(view) ? 1 : 0),
      m_rows(view.model() ? view.model()->rowCount(view.rootIndex()) : 0),
      m_columns(!view.model() ? 0
                : qobject_cast<const QListView*>(&view)
                    ? 1
                    : view.model()->columnCount(view.rootIndex())) {}

int TableNumbering::ChildCount() const {
    // A table with an empty model still has one child, the corner where its header row and header
    // column meet.
    return (m_headerRows + m_rows) * (m_headerColumns + m_columns);
}

std::optional<TablePlace> TableNumbering::PlaceOfChild(int index) const {
    if (index < 0 || index >= ChildCount())
        return std::nullopt;
    const int perRow = m_headerColumns + m_columns;
    // Take a header row, a header column and 3 columns, so perRow is 4. Index 5 gives row 5/4-1 =
    // 0 and column 5%4-1 = 0, the first item. Index 0 gives the corner, (-1,-1).
    return TablePlace{index / perRow - m_headerRows, index % perRow - m_headerColumns};
}

int TableNumbering::ChildAt(TablePlace place) const {
    if (place.row < -m_headerRows || place.row >= m_rows || place.column < -m_headerColumns ||
        place.column >= m_columns)
        return -1;
    return (place.row + m_headerRows) * (m_headerColumns + m_columns) + place.column +
           m_headerColumns;
}

bool TableNumbering::HoldsItem(TablePlace place) const {
    return place.row >= 0 && place.row < m_rows && place.column >= 0 && place.column < m_columns;
}

} // namespace korv
