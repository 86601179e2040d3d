#pragma once

#include "ListControl.h"

#include <QComboBox>
#include <QSignalBlocker>

// A drop-down list that keeps the entries in the order they were added (never sorted).
class ComboList : public QComboBox, public ListControl {
    Q_OBJECT
public:
    explicit ComboList(QWidget* parent = nullptr) : QComboBox(parent) {}

    void Clear() override { clear(); }
    // A filled list shows no entry until one is chosen. Qt makes the first entry added to an
    // empty list current by itself; that passing choice is nobody's, so no handler hears of it
    // (it would store the first entry's id under a list that shows none).
    void AddItem(const QString& text, qint32 itemData) override {
        if (currentIndex() >= 0) {
            addItem(text, itemData);
            return;
        }
        const QSignalBlocker unchosen(this);
        addItem(text, itemData);
        setCurrentIndex(-1);
    }
    int ListCount() const override { return count(); }
    qint32 ItemData(int index) const override { return itemData(index).toInt(); }
    QString ItemText(int index) const override { return itemText(index); }
    int ListIndex() const override { return currentIndex(); }
    void SetListIndex(int index) override { setCurrentIndex(index); }
};
