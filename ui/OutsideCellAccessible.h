#pragma once

#include "TableCellAccessible.h"

namespace korv {

// The answer for a place outside a table (a row or column below 0 or past the last, or a child
// index past the children): a cell of none, at row and column -1, spanning nothing and never
// selected. The toolkit's bridge uses the cell it is given for a place without checking it, so a
// table gives this one rather than none.
class OutsideCellAccessible : public TableCellAccessible {
public:
    explicit OutsideCellAccessible(QAbstractItemView* view) : TableCellAccessible(view, {}) {}

    bool HasPlace() const override { return false; }
    bool isValid() const override { return false; }
    QString text(QAccessible::Text) const override { return QString(); }
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;

    bool isSelected() const override { return false; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
};

} // namespace korv
