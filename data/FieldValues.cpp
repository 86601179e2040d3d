/*
 * Converts between stored db::Value items and the text shown in boxes and grid cells, and turns
 * box text back into values that fit a column. Reading goes through BoxText or GridCellText. Their
 * GridColumnRule, worked out from the caption and field name, picks code translation, month-only
 * dates or money with all its places. Writing goes through FieldValueFromBox, which follows the
 * table's text flag and format and the column's type and size. It throws db::Error rather than
 * store a value that does not fit. The rest are small readers, range checks and query helpers
 * shared by the data operations.
 */
#include "FieldValues.h"

#include "Connection.h"
#include "DateText.h"
#include "DisplayFormat.h"
#include "NumericText.h"
#include "SharedHelpers.h"
#include "Tables.h"

#include <cmath>
#include <limits>

// Money gets the money format; every other kind shows its plain text.
QString BoxText(const db::Value& value) {
    switch (value.kind()) {
    case db::Value::Kind::Money:
        return korv::FormatMoney(value.toMoney());
    default:
        return value.toText();
    }
}

// Rate and unit-figure fields show a money value in the rate format. Anything else falls to the
// plain BoxText.
QString BoxText(const TableInfo& table, int field, const db::Value& value) {
    if ((table.IsRate[field] || table.IsUnitFigure[field]) &&
        value.kind() == db::Value::Kind::Money)
        return korv::FormatRate(value.toMoney());
    return BoxText(value);
}

QString BoxFormat(const TableInfo& table, int field) {
    return table.IsRate[field] || table.IsUnitFigure[field] ? korv::kFormatRate
                                                            : table.Formats[field];
}

// The captions are checked in order. "Source Type" and "Status" must match exactly. Any other
// caption containing " ID", with its leading space, such as "Product ID", is an Id column, while
// "ID" alone stays Plain.
GridColumnRule GridColumnRuleOf(const QString& caption, const QString& fieldName) {
    GridColumnRule rule;
    if (caption == u"Source Type")
        rule.caption = GridColumnRule::Caption::SourceType;
    else if (caption == u"Status")
        rule.caption = GridColumnRule::Caption::Status;
    else if (caption.contains(QStringLiteral(" ID")))
        rule.caption = GridColumnRule::Caption::Id;
    rule.monthOnly = fieldName == u"CreditCardExpDate";
    return rule;
}

// The loop does not stop at the first match. When no field has that name, allPlaces keeps the
// default from the plain rule.
GridColumnRule GridColumnRuleOf(const QString& caption, const QString& fieldName,
                                const TableInfo& table) {
    GridColumnRule rule = GridColumnRuleOf(caption, fieldName);
    for (int field = 0; field < table.FieldCount; ++field)
        if (table.FieldNames[field] == fieldName)
            rule.allPlaces = table.IsUnitFigure[field];
    return rule;
}

namespace {

// Money, dates and Yes/No show in forms of their own; nothing for other kinds.
std::optional<QString> OwnFormText(const db::Value& value, const GridColumnRule& rule) {
    switch (value.kind()) {
    case db::Value::Kind::Money:
        return rule.allPlaces ? korv::FormatRate(value.toMoney())
                              : korv::FormatMoney(value.toMoney());
    case db::Value::Kind::Date: {
        const QDateTime date = *value.toDate();
        if (rule.monthOnly)
            return korv::FormatMonth(date.date());
        return korv::HasTimeOfDay(date) ? korv::FormatDayTime(date) : korv::FormatDay(date.date());
    }
    case db::Value::Kind::YesNo:
        return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        return std::nullopt;
    }
}

} // namespace

// A null value shows as empty text and counts as handled. A non-null value whose text is empty
// gives none.
std::optional<QString> GridCellText(const db::Value& value, const GridColumnRule& rule) {
    if (value.isNull())
        return QString();
    // Only the captions that translate codes read such a value's plain text.
    const bool translated = rule.caption == GridColumnRule::Caption::SourceType ||
                            rule.caption == GridColumnRule::Caption::Status;
    // Source Type and Status columns skip the own formats, so the translation always works on the
    // stored text.
    if (!translated)
        if (auto formatted = OwnFormText(value, rule))
            return formatted;
    QString text = value.toText();
    if (text.isEmpty())
        return std::nullopt;
    switch (rule.caption) {
    case GridColumnRule::Caption::SourceType:
        return SourceTypeText(text);
    case GridColumnRule::Caption::Status:
        return StatusText(text);
    case GridColumnRule::Caption::Id:
        ZeroToEmpty(text);
        break;
    case GridColumnRule::Caption::Plain:
        break;
    }
    return text;
}

std::optional<QString> GridCellText(const db::Value& value, const QString& caption,
                                    const QString& fieldName) {
    return GridCellText(value, GridColumnRuleOf(caption, fieldName));
}

namespace {

db::Error DoesNotFit(const TableInfo& table, int field) {
    return db::Error(
        QStringLiteral("The value of %1 does not fit its field").arg(table.Captions[field]));
}

// A date box holding a text that is no date is refused, never left out of the write unseen.
db::Error NotADate(const TableInfo& table, int field, const QString& text) {
    return db::Error(QStringLiteral("'%1' is not a date: pick the %2 from the calendar")
                         .arg(text.trimmed(), table.Captions[field]));
}

// Number boxes are converted by the column's storage type, not by the table's display format.
db::Value NumberForColumn(const TableInfo& table, int field, const db::FieldInfo& column,
                          const QString& text) {
    switch (column.type) {
    case db::AdoType::Currency: {
        // FromTextWithin gives none for an amount outside Money's range, and that is refused as
        // not fitting.
        const auto amount = korv::Money::FromTextWithin(text);
        if (!amount)
            throw DoesNotFit(table, field);
        return *amount;
    }
    case db::AdoType::Boolean:
        // Any nonzero number in a yes/no box stores Yes, so "-1" and "2" both become Yes.
        return db::Value::YesNo(korv::NumericValue(text) != 0);
    case db::AdoType::Date: {
        const auto date = korv::ParseDateText(text);
        // An unreadable date in a non-text date column becomes null, while a text field with a
        // date format throws instead.
        return date ? db::Value(*date) : db::Value();
    }
    case db::AdoType::Integer:
    case db::AdoType::SmallInt: {
        // A SmallInt column takes -32768 to 32767; an Integer column takes the full qint32 range.
        const auto whole = column.type == db::AdoType::SmallInt
                               ? korv::WholeNumberWithin(text, -32768, 32767)
                               : korv::WholeNumberWithin(text, std::numeric_limits<qint32>::min(),
                                                         std::numeric_limits<qint32>::max());
        // A count shown as a whole number takes no fraction: it is refused, not rounded.
        const bool fraction = table.Formats[field] == korv::kFormatWhole && whole &&
                              korv::NumericValue(text) != static_cast<double>(*whole);
        // The fraction check runs only under the whole-number format. Text whose numeric value
        // differs from the whole number read from it, such as "3.5", is refused.
        if (!whole || fraction)
            throw DoesNotFit(table, field);
        return *whole;
    }
    default:
        // Any other column type stores NumericValue's double.
        return korv::NumericValue(text);
    }
}

} // namespace

std::optional<db::Value> FieldValueFromBox(const TableInfo& table, int field,
                                           const db::FieldInfo& column, const QString& text) {
    // Non-text fields go straight to the number conversion and never reach the date and length
    // checks below.
    if (!table.IsText[field])
        return NumberForColumn(table, field, column, text);
    if (korv::IsDateFormat(table.Formats[field])) {
        // An empty date box gives none, so the field is left out of the write.
        if (text.trimmed().isEmpty())
            return std::nullopt;
        const auto date = korv::ParseDateText(text);
        if (!date)
            throw NotADate(table, field, text);
        return db::Value(*date);
    }
    // The length limit applies only to VarChar columns and counts QString units. For example, 51
    // characters in a column of size 50 throw.
    if (column.type == db::AdoType::VarChar && text.size() > column.definedSize)
        throw db::Error(QStringLiteral("%1 can hold at most %2 characters")
                            .arg(table.Captions[field])
                            .arg(column.definedSize));
    return db::Value(text);
}

// Whole values below 9e15 in size become qint64, so keys bind as integers. For example, "12" gives
// the integer 12, "12.5" stays the double 12.5, and 1e16 stays a double.
db::Value NumberValue(const QString& text) {
    const double value = korv::NumericValue(text);
    const double whole = std::trunc(value);
    if (value == whole && std::fabs(value) < 9e15)
        return static_cast<qint64>(whole);
    return value;
}

namespace {

const QString kNotWhole = QStringLiteral("is not a whole number from -2147483648 to 2147483647");

[[noreturn]] void RefuseWhole(const QString& shown) {
    throw db::Error(QStringLiteral("'%1' ").arg(shown) + kNotWhole);
}

bool FitsWhole(qint64 count) {
    return count >= std::numeric_limits<qint32>::min() &&
           count <= std::numeric_limits<qint32>::max();
}

} // namespace

// Text that is unreadable or outside the qint32 range is refused, and the message names it
// trimmed.
qint64 WholeOf(const QString& text) {
    const auto whole = korv::WholeNumberWithin(text, std::numeric_limits<qint32>::min(),
                                               std::numeric_limits<qint32>::max());
    if (!whole)
        RefuseWhole(text.trimmed());
    return *whole;
}

qint64 StoredWhole(qint64 count) {
    if (!FitsWhole(count))
        RefuseWhole(QString::number(count));
    return count;
}

// counted names the quantity in the message, for example "Units in stock would be 3000000000,
// which is not a whole number ..., so nothing was written".
qint64 StoredWhole(qint64 count, const QString& counted) {
    if (!FitsWhole(count))
        throw db::Error(QStringLiteral("%1 would be %2, which ").arg(counted).arg(count) +
                        kNotWhole + QStringLiteral(", so nothing was written"));
    return count;
}

qint64 IdOf(const QString& text) {
    return NumberValue(text).toInteger();
}

korv::Money AmountOf(const QString& text) {
    const auto amount = korv::Money::FromTextWithin(text);
    if (!amount)
        throw db::Error(QStringLiteral("'%1' is too large a number").arg(text.trimmed()));
    return *amount;
}

std::optional<QDateTime> DateOf(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const auto date = korv::ParseDateText(text);
    if (!date)
        throw db::Error(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

// When the box was not edited and still shows the stored amount in money format, the stored amount
// is kept whole, with any places the format does not show. Otherwise the text is read afresh.
korv::Money AmountKeeping(korv::Money stored, const QString& text, bool edited) {
    return !edited && text.trimmed() == korv::FormatMoney(stored) ? stored : AmountOf(text);
}

// This throws when no product has that ID. The fields are read in the order of the SELECT into
// ProductFigures.
ProductFigures ReadExistingProduct(db::Connection& connection, const QString& productID) {
    const db::Recordset product = connection.Query(
        QStringLiteral("SELECT Cost, UnitPrice, Markup, UnitsInStock FROM [Products] "
                       "WHERE ProductID = ?"),
        {NumberValue(productID)});
    if (product.IsEmpty())
        throw db::Error(
            QStringLiteral("There is no product with Product ID %1").arg(productID.trimmed()));
    return {product.Field(0).toMoney(), product.Field(1).toMoney(), product.Field(2).toMoney(),
            product.Field(3).toInteger()};
}

QString FullName(const db::Value& first, const db::Value& last) {
    QString name = first.toText();
    if (!last.isNull())
        name += u' ' + last.toText();
    return name;
}

// Outputs match columns by position. Each row overwrites them in turn, so the last row's non-null
// value wins, and a null leaves the earlier text.
void CopyNonNullValues(const db::Recordset& rows, std::initializer_list<QString*> outputs) {
    for (int row = 0; row < rows.RecordCount(); ++row) {
        int column = 0;
        for (QString* output : outputs) {
            const db::Value& value = rows.Row(row).at(column++);
            if (!value.isNull())
                *output = value.toText();
        }
    }
}

std::optional<korv::Money> OptionalMoney(const db::Value& value) {
    return value.isNull() ? std::nullopt : std::optional(value.toMoney());
}

std::optional<qint64> OptionalWhole(const db::Value& value) {
    return value.isNull() ? std::nullopt : std::optional(value.toInteger());
}

std::optional<QDateTime> OptionalDate(const db::Value& value) {
    // toDate already gives an optional, so it is passed through as it is.
    return value.isNull() ? std::nullopt : value.toDate();
}

std::optional<QString> OptionalText(const db::Value& value) {
    return value.isNull() ? std::nullopt : std::optional(value.toText());
}

// The name is checked against every inventory table and the three lookup tables before it is
// bracketed, so an unknown name throws instead of reaching SQL text.
QString Bracketed(const QString& tableName) {
    static const QStringList others = {QStringLiteral("Stock Source"), QStringLiteral("Status"),
                                       QStringLiteral("IStatus")};
    bool known = others.contains(tableName);
    for (int table = 0; table < kTableCount && !known; ++table)
        known = Tables[table].TableName == tableName;
    if (!known)
        throw db::Error(QStringLiteral("'%1' is not a table of the inventory").arg(tableName));
    return u'[' + tableName + u']';
}

// LIMIT 0 returns no rows, only the column descriptions.
std::vector<db::FieldInfo> TableColumns(db::Connection& connection, const QString& tableName) {
    const db::Recordset none =
        connection.Query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(Bracketed(tableName)));
    std::vector<db::FieldInfo> columns;
    for (int i = 0; i < none.FieldCount(); ++i)
        columns.push_back(none.Info(i));
    return columns;
}

// The engine's integer overflow in the sum is turned into beyondRange, and other errors are
// rethrown unchanged. No rows or a null sum gives none. A sum that does not come back as an
// integer is also refused with beyondRange. An integer sum is read as money units.
std::optional<korv::Money> MoneySum(db::Connection& connection, const QString& sql,
                                    const db::Params& params, const QString& beyondRange) {
    std::optional<db::Recordset> sum;
    try {
        sum = connection.Query(sql, params);
    } catch (const db::Error& error) {
        if (error.description().contains(u"integer overflow"))
            throw db::Error(beyondRange);
        throw;
    }
    if (sum->IsEmpty() || sum->Field(0).isNull())
        return std::nullopt;
    if (sum->Field(0).kind() != db::Value::Kind::Integer)
        throw db::Error(beyondRange);
    return korv::Money::FromUnits(sum->Field(0).toInteger());
}
