#pragma once

#include "RegionalFigure.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QKeyEvent;

// What a filtered box takes, given to the box once: which character goes in where, how its
// whole text is read as a figure, and what a person is told when something is refused. Typing
// and pasting both go through it, so they cannot disagree.
class FigureRule {
public:
    // Whether `key` goes in at `position` of `text`, the box's text without what the key
    // replaces.
    using Test = std::function<bool(const QString& text, qsizetype position, QChar key)>;
    // Amounts are money, shown to the cent; a unit figure (a price or cost of one unit) is
    // money of up to four places, shown to the places it has, and a fifth place is no figure
    // of its kind: the file could not store it as typed.
    enum class Takes { WholeNumbers, Amounts, UnitFigures, PickedDates };

    FigureRule() = default;
    FigureRule(Takes takes, Test allows) : m_takes(takes), m_allows(std::move(allows)) {}

    explicit operator bool() const { return static_cast<bool>(m_allows); }
    bool operator()(const QString& text, qsizetype position, QChar key) const {
        return m_allows(text, position, key);
    }
    Takes What() const { return m_takes; }

    // What a key types in the box: in a figure box the keypad's decimal key types the region's
    // decimal mark, which is the point however the figure is read; else the key's own text.
    QString Typed(const QKeyEvent& key) const;
    // A pasted text as it goes in: without the blanks around it (and, in a figure box, without
    // the direction marks some regions write around a sign). Its separators stay as they were
    // written, for the box's whole text to be read as one figure.
    QString Pasted(const QString& pasted) const;
    // Whether the box's whole text is read as a figure (whole numbers and amounts; a box of
    // picked dates reads none).
    bool ReadsFigures() const { return m_takes != Takes::PickedDates; }
    // The box's whole text read as a figure of its kind, as the programs write figures ("1500"
    // for "1.500" under a region that groups with the point); none when it is none, an amount
    // beyond the money range included. A box of picked dates gives its text as it is.
    std::optional<QString> Figure(const QString& text) const;
    // What the box shows for a figure as the programs write it: the figure as the region writes
    // it ("9,90" for "9.90" where the comma divides), which Figure reads back as it was. A box
    // of picked dates shows the text as it is.
    QString Shown(const QString& figure) const;
    // The note telling a person what the box named `boxName` takes, its example figure
    // written as the region writes figures.
    QString Note(const QString& boxName) const;

private:
    Takes m_takes = Takes::WholeNumbers;
    Test m_allows;
};
