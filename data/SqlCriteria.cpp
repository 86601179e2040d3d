/*
 * Builds a list's WHERE clause from terms kept in order and renders them three ways. SqlWhere
 * gives the statement text with one "?" per bound value, and Params gives those values in the same
 * order. Text gives the readable form shown to people. Field names are checked before they are
 * spliced into the statement; values never are.
 */
#include "SqlCriteria.h"

#include "DbError.h"
#include "NumericText.h"
#include "SharedHelpers.h"

#include <QRegularExpression>

namespace {

const char* CompareText(SqlCriteria::Compare compare) {
    switch (compare) {
    case SqlCriteria::Compare::Equal:
        return "=";
    case SqlCriteria::Compare::LessOrEqual:
        return "<=";
    case SqlCriteria::Compare::GreaterOrEqual:
        return ">=";
    case SqlCriteria::Compare::Less:
        return "<";
    case SqlCriteria::Compare::Greater:
        return ">";
    case SqlCriteria::Compare::Like:
        return "LIKE";
    }
    return "=";
}

void CheckFieldName(const QString& field) {
    // Only plain identifiers pass, because SqlWhere splices the field between brackets into the
    // statement text; a name with a blank, bracket or quote is refused.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(field).hasMatch())
        throw db::Error(QStringLiteral("'%1' is not a field of the inventory").arg(field));
}

// How a value stands in the criteria text: texts quoted with quotes doubled, dates between
// # signs as typed, numbers as their plain text.
QString Shown(const db::Value& value) {
    switch (value.kind()) {
    case db::Value::Kind::Text:
        // A text O'Brien is shown as 'O''Brien'.
        return u'\'' + ReplaceAll(value.toText(), QStringLiteral("'"), QStringLiteral("''")) +
               u'\'';
    case db::Value::Kind::Date:
        return u'#' + value.toText() + u'#';
    default:
        return value.toText();
    }
}

} // namespace

SqlCriteria SqlCriteria::Where(const QString& field, Compare compare, const db::Value& value) {
    SqlCriteria criteria;
    criteria.And(field, compare, value);
    return criteria;
}

SqlCriteria& SqlCriteria::And(const QString& field, Compare compare, const db::Value& value) {
    CheckFieldName(field);
    m_terms.push_back(Term{field, compare, {value}, Shown(value), QString()});
    return *this;
}

SqlCriteria& SqlCriteria::And(const QString& field, Compare compare, const db::Value& value,
                              const QString& typed) {
    And(field, compare, value);
    // The typed form replaces the shown one, with # signs added for dates. Text then reads as the
    // person entered it, while the bound value stays the converted one.
    m_terms.back().shown = value.kind() == db::Value::Kind::Date ? u'#' + typed + u'#' : typed;
    return *this;
}

SqlCriteria& SqlCriteria::AndLike(const QString& field, const QString& typed) {
    CheckFieldName(field);
    QString pattern;
    // A typed "a*b_c" gives the pattern "a%b!_c". "*" becomes the wildcard, and "%", "_" and "!"
    // are prefixed with "!", the escape character SqlWhere declares, so each matches itself.
    for (QChar c : typed) {
        if (c == u'*')
            pattern += u'%';
        else if (c == u'%' || c == u'_' || c == u'!')
            pattern += u'!' + QString(c);
        else
            pattern += c;
    }
    // The shown form only turns "*" into "%" and doubles quotes, without the "!" escapes, so
    // "a*b_c" reads 'a%b_c'.
    const QString shown = u'\'' +
                          ReplaceAll(ReplaceAll(typed, QStringLiteral("*"), QStringLiteral("%")),
                                     QStringLiteral("'"), QStringLiteral("''")) +
                          u'\'';
    m_terms.push_back(Term{field, Compare::Like, {db::Value(pattern)}, shown, QString()});
    return *this;
}

SqlCriteria SqlCriteria::Condition(const QString& sql, const QString& shown, db::Params params) {
    SqlCriteria criteria;
    // The sql goes into condition, which Text and SqlWhere both test to tell these terms apart
    // from field-op-value terms.
    criteria.m_terms.push_back(Term{QString(), Compare::Equal, std::move(params), shown, sql});
    return criteria;
}

QString SqlCriteria::Text() const {
    if (m_terms.empty())
        return QString();
    QString text = QStringLiteral("WHERE ");
    for (std::size_t i = 0; i < m_terms.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("AND ");
        const Term& term = m_terms[i];
        // Each term ends in a blank, so two terms read "WHERE A = 1 AND B < 5 " with a trailing
        // blank.
        text += term.condition.isEmpty()
                    ? term.field + u' ' + QString::fromLatin1(CompareText(term.compare)) + u' ' +
                          term.shown + u' '
                    : term.shown + u' ';
    }
    return text;
}

QString SqlCriteria::SqlWhere() const {
    QString sql;
    for (std::size_t i = 0; i < m_terms.size(); ++i) {
        const Term& term = m_terms[i];
        sql += i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        if (!term.condition.isEmpty()) {
            // The parentheses keep an OR inside the program's condition from binding across the
            // surrounding ANDs.
            sql += u'(' + term.condition + u')';
            continue;
        }
        sql += u'[' + term.field + QStringLiteral("] ") +
               QString::fromLatin1(CompareText(term.compare)) + QStringLiteral(" ?");
        if (term.compare == Compare::Like)
            sql += QStringLiteral(" ESCAPE '!'");
    }
    return sql;
}

db::Params SqlCriteria::Params() const {
    db::Params params;
    params.reserve(m_terms.size());
    // Values are appended term by term, matching the order of the "?" marks SqlWhere writes; a
    // condition term may add several values.
    for (const Term& term : m_terms)
        params.insert(params.end(), term.values.begin(), term.values.end());
    return params;
}

std::optional<SqlCriteria::Compare> SqlCriteria::ParseCompare(const QString& text) {
    // Like is left out of the list, so "LIKE" typed as an operator gives no value.
    for (Compare compare : {Compare::Equal, Compare::LessOrEqual, Compare::GreaterOrEqual,
                            Compare::Less, Compare::Greater})
        if (text == QString::fromLatin1(CompareText(compare)))
            return compare;
    return std::nullopt;
}
