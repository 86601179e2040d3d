#pragma once

#include <QColor>
#include <QObject>

class QLabel;

// The back colour of a balance label follows its caption: light yellow while the figure is 0
// or more, light red while it is below 0. A label gives no notice when its text changes, so
// the colour is chosen each time the label is painted, which every change of its text causes.
class BalanceBackground : public QObject {
    Q_OBJECT
public:
    // Keeps the label's colour from now on; the watcher belongs to the label.
    static void Keep(QLabel* label);

    static QColor ColourOf(const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
