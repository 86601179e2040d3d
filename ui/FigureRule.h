#pragma once

#include <QString>
#include <functional>
#include <utility>

class QKeyEvent;

// What a filtered box takes, given to the box once: which character goes in where, what a
// person is told when something is refused, and how the region's way of writing a figure
// comes in. Typing and pasting both go through it, so they cannot disagree.
class FigureRule {
public:
    // Whether `key` goes in at `position` of `text`, the box's text without what the key
    // replaces.
    using Test = std::function<bool(const QString& text, qsizetype position, QChar key)>;
    enum class Takes { WholeNumbers, Amounts, PickedDates };

    FigureRule() = default;
    FigureRule(Takes takes, Test allows) : m_takes(takes), m_allows(std::move(allows)) {}

    explicit operator bool() const { return static_cast<bool>(m_allows); }
    bool operator()(const QString& text, qsizetype position, QChar key) const {
        return m_allows(text, position, key);
    }
    Takes What() const { return m_takes; }

    // What a key types in the box: in an amount box the region's decimal separator and the
    // keypad's decimal key type the point; else the key's own text.
    QString Typed(const QKeyEvent& key) const;
    // A pasted text as the box's keys would have to type it: without the blanks around it and
    // the region's thousands separators, and in an amount box with the region's decimal
    // separator as the point, so the figure keeps the meaning it has where it was written.
    QString Pasted(const QString& pasted) const;
    // The note telling a person what the box named `boxName` takes.
    QString Note(const QString& boxName) const;

private:
    Takes m_takes = Takes::WholeNumbers;
    Test m_allows;
};
