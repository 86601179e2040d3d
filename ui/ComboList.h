#pragma once

#include "ListControl.h"

#include <QComboBox>

// A drop-down list that keeps the entries in the order they were added (never sorted).
class ComboList : public QComboBox, public ListControl {
    Q_OBJECT
public:
    explicit ComboList(QWidget* parent = nullptr) : QComboBox(parent) {}

    void Clear() override { clear(); }
    // A filled list shows no entry until one is chosen; Qt would choose the first by itself.
    void AddItem(const QString& text, qint32 itemData) override {
        const int selected = currentIndex();
        addItem(text, itemData);
        if (selected < 0)
            setCurrentIndex(-1);
    }
    int ListCount() const override { return count(); }
    qint32 ItemData(int index) const override { return itemData(index).toInt(); }
    QString ItemText(int index) const override { return itemText(index); }
    int ListIndex() const override { return currentIndex(); }
    void SetListIndex(int index) override { setCurrentIndex(index); }
};
