#pragma once

#include "DbValue.h"

#include <QMetaType>
#include <QString>
#include <optional>
#include <vector>

// The criteria of a list or search: terms of field, comparison and typed value joined by
// AND. Values are bound into the statement, never spliced into it, so nothing a person types
// changes what the query does. Text() shows the criteria the way people read them
// ("WHERE ProductName LIKE 'disk%' AND UnitsInStock < 5 ").
class SqlCriteria {
public:
    enum class Compare { Equal, LessOrEqual, GreaterOrEqual, Less, Greater, Like };

    SqlCriteria() = default;
    static SqlCriteria Where(const QString& field, Compare compare, const db::Value& value);

    // Field names come from the catalogue only; anything else is refused (throws db::Error).
    SqlCriteria& And(const QString& field, Compare compare, const db::Value& value);
    // The same, with the value shown in the criteria text as the person typed it.
    SqlCriteria& And(const QString& field, Compare compare, const db::Value& value,
                     const QString& typed);
    // A LIKE term from what a person typed: "*" is the wildcard, every other character
    // (quotes, "%", "_") stands for itself.
    SqlCriteria& AndLike(const QString& field, const QString& typed);
    // A condition the program itself words (never a person's text), with its values bound to
    // its "?" marks in order; shown as `shown` in the criteria text. For the few lists whose
    // condition is more than field, comparison and value (an IN list, a sub-select).
    static SqlCriteria Condition(const QString& sql, const QString& shown, db::Params params);

    bool IsEmpty() const { return m_terms.empty(); }
    QString Text() const;
    // " WHERE [Field] = ? AND ..." (with the leading blank), or "" without terms.
    QString SqlWhere() const;
    db::Params Params() const;

    // "=", "<=", ">=", "<", ">"; no value for anything else.
    static std::optional<Compare> ParseCompare(const QString& text);

    friend bool operator==(const SqlCriteria& a, const SqlCriteria& b) {
        return a.Text() == b.Text() && a.Params() == b.Params();
    }

private:
    struct Term {
        QString field;
        Compare compare = Compare::Equal;
        db::Params values; // a LIKE pattern is already escaped for "!"
        QString shown;     // the value as the criteria text shows it
        QString condition; // the program's own wording, when the term is not field op value
    };
    std::vector<Term> m_terms;
};

Q_DECLARE_METATYPE(SqlCriteria)
