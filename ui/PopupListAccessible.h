#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QComboBox;

namespace korv {

// The list a drop-down list opens, named after its box, its entries under it. Entries are
// read afresh whenever the box is filled again (every dialog fills its lists as it opens).
class PopupListAccessible : public QAccessibleWidget {
public:
    explicit PopupListAccessible(QAbstractItemView* view);
    ~PopupListAccessible() override;

    QString text(QAccessible::Text kind) const override;
    // The box, not the frame it opens in.
    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The box whose open list the view is, or none.
    static QComboBox* BoxOf(QObject* view);

private:
    QComboBox* Box() const;
    // Forgets the entries read: the box was filled again.
    void Forget() const;
    void Follow(QAbstractItemModel* entries) const;

    mutable std::vector<QAccessible::Id> m_entries;
    mutable QPointer<QAbstractItemModel> m_followed;
    mutable std::vector<QMetaObject::Connection> m_connections;
};

} // namespace korv
