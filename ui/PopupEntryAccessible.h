#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPersistentModelIndex>
#include <QPointer>

class QComboBox;

namespace korv {

// An entry of a drop-down list's open list. It shows and has the focus only while the list is
// open; chosen through a screen reader, it is chosen as a click chooses it.
class PopupEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PopupEntryAccessible(QComboBox* box, const QModelIndex& entry);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Row() const { return m_entry.row(); }

private:
    bool Shown() const;

    QPointer<QComboBox> m_box;
    QPersistentModelIndex m_entry;
};

} // namespace korv
