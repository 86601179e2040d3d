#pragma once

#include <QString>

// A drop-down list whose entries carry a whole number each (its item data).
class ListControl {
public:
    virtual ~ListControl() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const QString& text, qint32 itemData) = 0;
    virtual int ListCount() const = 0;
    virtual qint32 ItemData(int index) const = 0;
    virtual QString ItemText(int index) const = 0;
    // -1 when no entry is selected.
    virtual int ListIndex() const = 0;
    virtual void SetListIndex(int index) = 0;
};
