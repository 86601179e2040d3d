/*
 * Registers case-folding LIKE in its two- and three-argument forms, plus three helpers that read
 * values the way the program's own classes read them. Each SQL function reads its arguments
 * through sqlite3_value accessors, turns them into Qt text or korv types, and answers through
 * sqlite3_result_*. A function that returns without setting a result gives SQL NULL. LIKE and
 * LikeMatches both compare case-folded UCS-4 code points through Match, so the SQL operator and
 * direct callers agree.
 */
#include "SqlFunctions.h"

#include "DateText.h"
#include "Money.h"
#include "NumericText.h"
#include "TextTable.h"

#include <QList>
#include <QString>
#include <sqlite3.h>

namespace db {
namespace {

QList<uint> Folded(const char* text) {
    return QString::fromUtf8(text).toCaseFolded().toUcs4();
}

// Wildcard matching with one backtrack point: linear in practice.
bool Match(const QList<uint>& pattern, const QList<uint>& text, uint escape) {
    qsizetype p = 0, t = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const uint c = pattern[p];
            // An escape with a character after it must equal the text character exactly, so "%" or
            // "_" after it is plain. An escape as the pattern's last character falls through and
            // is compared as an ordinary character.
            if (escape != 0 && c == escape && p + 1 < pattern.size()) {
                if (pattern[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (c == u'%') {
                starP = p++;
                starT = t;
                continue;
            } else if (c == u'_' || c == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        // Before any '%' there is nothing to back up to, so the first mismatch is final.
        if (starP < 0)
            return false;
        p = starP + 1;
        t = ++starT;
    }
    // Trailing '%' characters match the empty rest of the text.
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

void LikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    // sqlite3_value_text gives null for an SQL NULL argument.
    if (pattern == nullptr || text == nullptr)
        return; // NULL
    char32_t escape = 0;
    if (argc == 3) {
        const auto* escapeText = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        // The escape is folded like the pattern so that it compares with the pattern's folded
        // characters. Empty text, or text that folds to more than one character, is refused.
        const QList<uint> chars = Folded(escapeText ? escapeText : "");
        if (chars.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = chars.front();
    }
    sqlite3_result_int(context, LikeMatches(pattern, text, escape) ? 1 : 0);
}

// The length comes from sqlite3_value_bytes, read after sqlite3_value_text as SQLite requires, so
// the text is not cut at an embedded NUL.
QString ArgumentText(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

// Numbers become number text through the korv formatters, blobs keep no text, and NULL gives a
// default HeldValue.
HeldValue Held(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return {HeldValue::Kind::Number, korv::WholeNumberText(sqlite3_value_int64(value))};
    case SQLITE_FLOAT:
        return {HeldValue::Kind::Number, korv::ExactNumberText(sqlite3_value_double(value))};
    case SQLITE_TEXT:
        return {HeldValue::Kind::Text, ArgumentText(value)};
    case SQLITE_BLOB:
        return {HeldValue::Kind::Binary, QString()};
    default:
        return {};
    }
}

void HeldValueRefusalFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const int type = sqlite3_value_int(argv[1]);
    // The type number must fall between TextType::Text and YesNo; anything else is an SQL error
    // rather than a cast to an undefined enumerator.
    if (type < static_cast<int>(TextType::Text) || type > static_cast<int>(TextType::YesNo)) {
        sqlite3_result_error(context, "held_value_refusal: no such type", -1);
        return;
    }
    const QString refusal = HeldValueRefusal(Held(argv[0]), static_cast<TextType>(type));
    if (refusal.isEmpty())
        return; // NULL
    const QByteArray text = refusal.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since the QByteArray dies on return.
    sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void DateAsStoredFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const QString text = ArgumentText(argv[0]);
        if (const auto date = korv::DateFromStorage(text); date) {
            const QByteArray stored = korv::DateToStorage(*date).toUtf8();
            sqlite3_result_text(context, stored.constData(), static_cast<int>(stored.size()),
                                SQLITE_TRANSIENT);
            return;
        }
    }
    // Values that are not text, and text DateFromStorage rejects, are passed back unchanged.
    sqlite3_result_value(context, argv[0]);
}

// money_units(amount): a stored amount in ten-thousandths, read as Money::FromStored reads it,
// so that a sum in the engine adds the very amounts the program shows. An amount beyond the
// range comes back as the fraction it is, which a sum of whole numbers tells apart.
void MoneyUnitsFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    // The numeric type applies numeric conversion first, so text such as '12' is taken as the
    // integer 12; other text and blobs fall to the default branch.
    switch (sqlite3_value_numeric_type(argv[0])) {
    case SQLITE_NULL:
        return; // NULL
    case SQLITE_INTEGER: {
        const sqlite3_int64 whole = sqlite3_value_int64(argv[0]);
        // One whole unit times the stored whole number gives its units, or nothing when the
        // product leaves Money's range.
        if (const auto units = korv::Money::FromWhole(1).TimesWithin(whole))
            sqlite3_result_int64(context, units->Units());
        else
            sqlite3_result_double(context, static_cast<double>(whole) * korv::Money::kScale);
        return;
    }
    default: {
        const double value = sqlite3_value_double(argv[0]);
        if (const auto amount = korv::Money::FromStored(value))
            sqlite3_result_int64(context, amount->Units());
        else
            sqlite3_result_double(context, value * korv::Money::kScale);
        return;
    }
    }
}

} // namespace

bool LikeMatches(const char* pattern, const char* text, char32_t escape) {
    return Match(Folded(pattern), Folded(text), escape);
}

// Registering "like" for two and three arguments replaces SQLite's built-in LIKE operator on this
// connection. SQLITE_DETERMINISTIC lets the planner treat equal arguments as giving equal results.
void RegisterSqlFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "held_value_refusal", 2, flags, nullptr, HeldValueRefusalFunction,
                            nullptr, nullptr);
    sqlite3_create_function(db, "date_as_stored", 1, flags, nullptr, DateAsStoredFunction, nullptr,
                            nullptr);
    sqlite3_create_function(db, "money_units", 1, flags, nullptr, MoneyUnitsFunction, nullptr,
                            nullptr);
}

} // namespace db
