#pragma once

#include "TableCellAccessible.h"

#include <QAccessibleActionInterface>
#include <QPersistentModelIndex>
#include <QPointer>

class QComboBox;

namespace korv {

// An entry of a drop-down list's open list. It shows and has the focus only while the list is
// open; chosen through a screen reader, it is chosen as a click chooses it.
class PopupEntryAccessible : public TableCellAccessible, public QAccessibleActionInterface {
public:
    PopupEntryAccessible(QAbstractItemView* list, QComboBox* box, TablePlace place);

    bool isValid() const override;
    QWindow* window() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool Shown() const;

    QPointer<QComboBox> m_box;
    QPersistentModelIndex m_entry;
};

} // namespace korv
