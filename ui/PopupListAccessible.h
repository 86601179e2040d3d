#pragma once

#include "TableAccessible.h"

#include <QPointer>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QComboBox;

namespace korv {

// The list a drop-down list opens, named after its box, its entries under it, numbered as every
// list's (TableAccessible). Entries are read afresh whenever the box is filled again (every
// dialog fills its lists as it opens).
class PopupListAccessible : public TableAccessible {
public:
    explicit PopupListAccessible(QAbstractItemView* view);
    ~PopupListAccessible() override;

    QString text(QAccessible::Text kind) const override;
    // The box, not the frame it opens in.
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The box whose open list the view is, or none.
    static QComboBox* BoxOf(QObject* view);

protected:
    TableCellAccessible* MakeCell(TablePlace place) const override;
    void Refresh() const override;

private:
    QComboBox* Box() const;

    mutable QPointer<QAbstractItemModel> m_followed;
    mutable std::vector<QMetaObject::Connection> m_connections;
};

} // namespace korv
