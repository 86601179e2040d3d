#pragma once

#include <QAccessible>
#include <QModelIndex>
#include <QPointer>

class QAbstractItemView;
class QHeaderView;

namespace korv {

class GridAccessible;

// A cell of the record grid, or a column header (row -1), read as the toolkit reads them. A
// cell's toggle chooses its row through the grid's reader, as a click on it does. An entry of a
// list is read the same, as a list's item. A header answers a screen reader's questions of a
// cell too (its row -1), as the toolkit's bridge asks them of every child it is given.
class GridCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
public:
    GridCellAccessible(QAbstractItemView* grid, int row, int column);

    bool IsHeader() const { return m_row < 0; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    // The grid's cells are written by the program alone.
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    GridAccessible* Grid() const;
    QHeaderView* Header() const;
    // The cell's item, under the view's root.
    QModelIndex Index() const;

    QPointer<QAbstractItemView> m_grid;
    int m_row;
    int m_column;
};

} // namespace korv
