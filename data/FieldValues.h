#pragma once

#include "DbValue.h"
#include "Recordset.h"
#include "TableInfo.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

// How stored values meet the texts of boxes and grid cells, and how typed texts become the
// values a column stores.

// A stored value as a record dialog's box shows it: "" for Null, money as "##0.00", a date as
// "dd-mmm-yy" (with " hh:mm AMPM" when it has a time of day), Yes/No as "-1" or "0".
QString BoxText(const db::Value& value);
// The same for field `field` of a table: a rate or a unit figure to every place it has
// ("8.875", "0.0933", FormatRate).
QString BoxText(const TableInfo& table, int field, const db::Value& value);
// The format a record dialog's box of field `field` takes: the field's own, "##0.00##" for a
// rate or a unit figure.
QString BoxFormat(const TableInfo& table, int field);

// How a list column shows its values, by its header caption: the names of source types and
// line states, ids with 0 as an empty cell, or the value's text; a card's expiry date shows
// only its month.
struct GridColumnRule {
    enum class Caption { Plain, SourceType, Status, Id } caption = Caption::Plain;
    bool monthOnly = false;
    bool allPlaces = false; // money to every place it has ("0.0933"), not to the cent
};
GridColumnRule GridColumnRuleOf(const QString& caption, const QString& fieldName);
// The same for a column of a table's list, whose catalogue says which money shows all its
// places.
GridColumnRule GridColumnRuleOf(const QString& caption, const QString& fieldName,
                                const TableInfo& table);

// A grid cell's text under the list rules: by the column's rule, then by the value's type.
// No value means the cell is not written (an empty text keeps the cell's old text).
std::optional<QString> GridCellText(const db::Value& value, const GridColumnRule& rule);
std::optional<QString> GridCellText(const db::Value& value, const QString& caption,
                                    const QString& fieldName);

// The value a box's text gives field i of a table, typed for its column, or none when the
// field is left out (a blank date field). Throws db::Error when the value does not fit the
// column (a text longer than the column, a whole number out of range, a date field's text
// that is no date).
std::optional<db::Value> FieldValueFromBox(const TableInfo& table, int field,
                                           const db::FieldInfo& column, const QString& text);

// The numeric value of a text as a value to compare an id or count with: a whole number when
// it is one, else the fraction (which then matches no key).
db::Value NumberValue(const QString& text);

// The texts callers pass for counts, keys and amounts, as the values written: a count is the
// nearest whole number (halves to even), a key its whole value, an amount exact to the
// ten-thousandth; a text that is no number counts as 0. A count beyond the 32-bit range of its
// column, or an amount beyond the currency range, is refused (throws db::Error), never clamped.
qint64 WholeOf(const QString& text);
// A count a whole-number column stores: beyond its 32 bits it is refused, never clamped.
qint64 StoredWhole(qint64 count);
// The same for a count a command works out, refused in words that name what it counts ("The
// Units in Stock of the product with Product ID 5").
qint64 StoredWhole(qint64 count, const QString& counted);
qint64 IdOf(const QString& text);
korv::Money AmountOf(const QString& text);
// A date as a box shows it ("dd-mmm-yy"): an empty text is none; anything else must be a date
// (throws db::Error).
std::optional<QDateTime> DateOf(const QString& text);
// The amount a box's text gives a stored amount: the stored amount itself, at full precision,
// while the person has not edited the box and its text still shows it as "##0.00", else the
// text's amount: an edited box stores what it shows, even the digits it showed retyped. A caller
// handed only texts knows of no edits.
korv::Money AmountKeeping(korv::Money stored, const QString& text, bool edited);

// What the sale, stock and receiving writes read of a product before they change it. A
// product that does not exist is refused (throws), so no line, count or ledger row is ever
// written for it.
struct ProductFigures {
    korv::Money cost;
    korv::Money unitPrice;
    korv::Money markup;
    qint64 unitsInStock = 0;
};
ProductFigures ReadExistingProduct(db::Connection& connection, const QString& productID);

// The exact sum of an amount, in ten-thousandths, over the rows a query selects: the query
// returns one row holding the sum of the amount's units (korv::MoneyUnitsSql, or an amount to
// the cent built on it) as a whole number, Null when it summed no rows (as a sum over nothing
// is). The engine turns a product beyond 64 bits into a fraction and refuses a sum beyond
// them: either is beyond the range of money, and refused (throws db::Error with the text
// beyondRange).
std::optional<korv::Money> MoneySum(db::Connection& connection, const QString& sql,
                                    const db::Params& params, const QString& beyondRange);

// A person's name as the lists show it: first name, then a blank and the last name.
QString FullName(const db::Value& first, const db::Value& last);

// Copies each row's non-Null values into the outputs in column order, as the reads of single
// records do: with several rows the last row's values stand, and a Null never overwrites.
void CopyNonNullValues(const db::Recordset& rows, std::initializer_list<QString*> outputs);

// A column a record may lack, as the typed reads give it: none for Null.
std::optional<korv::Money> OptionalMoney(const db::Value& value);
std::optional<qint64> OptionalWhole(const db::Value& value);
std::optional<QDateTime> OptionalDate(const db::Value& value);
std::optional<QString> OptionalText(const db::Value& value);

// What a text output of a typed read's figure becomes: the figure's text when the record has
// it; one it has none of leaves the output as it was.
template <class T> void CopyIfAny(const std::optional<T>& value, QString& text) {
    if (value)
        text = db::Value(*value).toText();
}

// "[" + name + "]" for the names of the inventory's tables; throws for any other name.
QString Bracketed(const QString& tableName);

// The declared columns of a table, in column order.
std::vector<db::FieldInfo> TableColumns(db::Connection& connection, const QString& tableName);
