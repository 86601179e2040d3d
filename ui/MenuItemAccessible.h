#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QWidget;

namespace korv {

// An item of a menu or a menu bar, read as the toolkit reads it: by its caption, its shortcut or
// access key, and its state, with its menu under it. Pressing it or opening its menu through a
// screen reader is refused, as a click is, while a window is open over the one it belongs to:
// the toolkit's reading would open a menu of the window under over the window in front. A press
// is carried out once the reader has its answer (see PressLater).
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QWidget* owner, QAction* item);

    // The menu or menu bar the action is an item of, if any.
    static QWidget* OwnerOf(QObject* object);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<QAction> m_item;
    QPointer<QWidget> m_owner;
};

} // namespace korv
