#pragma once

#include "TableNumbering.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QPointer>

namespace korv {

class TableAccessible;

// A child of a table reader: an item of its view, a header's place, or the cell of none the
// reader answers for a place outside its view. Each is read as a table's cell, at its place, so
// that a screen reader's questions of a cell, and of the table about it, are answered alike.
class TableCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TableCellAccessible(QAbstractItemView* view, TablePlace place);

    TablePlace Place() const { return m_place; }
    // Whether the cell is at a place of its table: the cell of none is not.
    virtual bool HasPlace() const { return true; }
    bool IsHeader() const { return m_place.row < 0 || m_place.column < 0; }

    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // Cells show what the program gives them.
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override;

    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_place.column; }
    int rowIndex() const override { return m_place.row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

protected:
    QAbstractItemView* View() const { return m_view.data(); }
    // The reader of the cell's view, where it is a table reader of the program's.
    TableAccessible* Table() const;
    // The cell's item under the view's root; none for a header's place or a view gone.
    QModelIndex Item() const;

private:
    QPointer<QAbstractItemView> m_view;
    TablePlace m_place;
};

} // namespace korv
