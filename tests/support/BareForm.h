/*
 * Stands in for a form in tests. MemoryList keeps a drop-down's items as parallel text and data
 * lists with a selected index. BareForm serves each control from a public map keyed by control
 * index, so an entry never set reads as empty, zero or false. A test fills these maps directly or
 * through Type, hands the form to the data-access class, then reads back what it wrote. Text and
 * label boxes past boxCount, or a grid never assigned, are reported through Missing.
 */
#pragma once

#include "ListControl.h"
#include "OwnerForm.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

// A list held in memory, as a form's drop-down list would hold it.
class MemoryList : public ListControl {
public:
    void Clear() override {
        texts.clear();
        data.clear();
        // -1 means no item is selected, the same as a fresh list.
        index = -1;
    }
    void AddItem(const QString& text, qint32 itemData) override {
        texts << text;
        data.push_back(itemData);
    }
    int ListCount() const override { return static_cast<int>(texts.size()); }
    // data.at checks its bound, so an index past the items added throws std::out_of_range.
    qint32 ItemData(int i) const override { return data.at(i); }
    QString ItemText(int i) const override { return texts.at(i); }
    int ListIndex() const override { return index; }
    void SetListIndex(int i) override { index = i; }

    QStringList texts;
    std::vector<qint32> data;
    int index = -1;
};

// A form with no widgets: the controls the data-access class reaches, held as plain values.
// Controls beyond `boxes` do not exist, as on a dialog with fewer fields.
class BareForm : public OwnerForm {
public:
    explicit BareForm(int boxes = 20) : boxCount(boxes) {}

    QString Text1(int i) const override {
        Need(i);
        return text1.value(i);
    }
    void SetText1(int i, const QString& text) override {
        Need(i);
        text1[i] = text;
    }
    void SetText1Visible(int i, bool visible) override {
        Need(i);
        text1Visible[i] = visible;
    }
    int Check2(int i) const override { return check2.value(i); }
    // A comparison box never set reads as "=".
    QString Combo2(int i) const override { return combo2.value(i, QStringLiteral("=")); }
    GridControl* MSFlexGrid1() override {
        if (!grid)
            Missing(QStringLiteral("MSFlexGrid1"));
        return grid;
    }
    void SetLabel1(int i, const QString& caption) override {
        Need(i);
        label1[i] = caption;
    }
    void SetLabel1Visible(int i, bool visible) override {
        Need(i);
        label1Visible[i] = visible;
    }
    // A check box counts as visible only if its index was put in check1Shown.
    bool Check1Visible(int i) const override { return check1Shown.contains(i); }
    void SetCheck1(int i, int value) override { check1[i] = value; }
    // Null unless a test placed a list at that index; the form owns each list it holds.
    ListControl* Combo1(int i) override { return combo1.count(i) ? combo1[i].get() : nullptr; }
    QString lblRecNum() const override { return recNum; }
    void SetlblRecNum(const QString& caption) override { recNum = caption; }
    void SetlblRecCount(const QString& caption) override { recCount = caption; }

    // Types texts into the boxes from box 0 on.
    void Type(const QStringList& texts) {
        // Writes without Need, so it can fill boxes past boxCount; {"a","b"} fills boxes 0 and 1.
        for (int i = 0; i < texts.size(); ++i)
            text1[i] = texts[i];
    }

    int boxCount;
    QMap<int, QString> text1;
    QMap<int, bool> text1Visible;
    QMap<int, int> check2;
    QMap<int, QString> combo2;
    GridControl* grid = nullptr;
    QMap<int, QString> label1;
    QMap<int, bool> label1Visible;
    QSet<int> check1Shown;
    QMap<int, int> check1;
    std::map<int, std::unique_ptr<MemoryList>> combo1;
    QString recNum;
    QString recCount;

private:
    // Valid indices run from 0 to boxCount - 1; with the default of 20, index 20 is reported
    // missing.
    void Need(int i) const {
        if (i < 0 || i >= boxCount)
            Missing(QStringLiteral("Text1"), i);
    }
};
