#pragma once

#include <QAccessible>
#include <QPointer>

class QAbstractItemView;

namespace korv {

// The answer for a place outside a grid (a row or column below 0 or past the last): a cell of
// none, at row and column -1, spanning nothing and never selected. The toolkit's bridge uses
// the cell it is given for a place without checking it, so a grid gives this one rather than
// none.
class OutsideCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    explicit OutsideCellAccessible(QAbstractItemView* grid);

    bool isValid() const override { return false; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<QAbstractItemView> m_grid;
};

} // namespace korv
