#pragma once

#include <QAccessibleWidget>

namespace PelButtons {

class CstmBtn;

// What screen readers and tools that drive the program see of a button: a push button named by
// its caption, whose press action is a click.
class CstmBtnAccessible : public QAccessibleWidget {
public:
    explicit CstmBtnAccessible(CstmBtn* button);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    CstmBtn* Button() const;
};

// Makes Qt's accessibility answer for every button; safe to call more than once.
void InstallCstmBtnAccessibility();

} // namespace PelButtons
