/*
 * Reads a text file laid out by a TextSchema into rows of typed values, and judges single fields
 * and stored values by the same rules. ReadTextFile decodes the file, MakeReader picks a delimited
 * or fixed-length record reader, ForEachDataRecord drops a declared header, and ConvertRecord
 * turns each record's fields into Values through Convert. ConvertRecord throws db::Error at the
 * first field it cannot convert. ConvertField and HeldValueRefusal reuse Convert, so a single
 * field or a stored value is refused in the same words a text import would use. SplitTextFile
 * stops before conversion and returns the records as texts.
 */
#include "TextTable.h"

#include "DbError.h"
#include "NamedFile.h"
#include "NumericText.h"

#include <QFile>
#include <cmath>
#include <limits>

namespace db {
namespace {

// A field converted, or the reason it cannot be: the end of "'abc' is not a whole number".
struct Conversion {
    Value value;
    // Null when the field converted; otherwise a static text that ends the error message.
    const char* refusal = nullptr;
};

Conversion Refused(const char* reason) {
    return Conversion{Value(), reason};
}

// range is the refusal used when the number is whole but outside the bounds: "40000" for Short
// passes the first two checks, then 40000 > 32767 gives the range text.
Conversion WholeNumber(const QString& field, qint64 lowest, qint64 highest, const char* range) {
    if (!korv::IsNumeric(field))
        return Refused("is not a whole number");
    const double value = korv::NumericValue(field);
    // A fraction such as 2.5 differs from its floor 2 and is refused as not whole.
    if (value != std::floor(value))
        return Refused("is not a whole number");
    if (value < static_cast<double>(lowest) || value > static_cast<double>(highest))
        return Refused(range);
    // A number beyond a double reads as 0: only then is the text read again to tell.
    if (value == 0 && !korv::WholeNumberWithin(field, lowest, highest))
        return Refused(range);
    return Conversion{Value(static_cast<qint64>(value))};
}

// largest bounds the magnitude. Single passes the float maximum, so "1e39" is refused for a Single
// column though a double holds it.
Conversion DecimalNumber(const QString& field, double largest) {
    if (!korv::IsNumeric(field))
        return Refused("is not a number");
    const double value = korv::NumericValue(field);
    if (std::fabs(value) > largest)
        return Refused("is too large a number");
    return Conversion{Value(value)};
}

// IsNumeric judges the form first, so "abc" gets "is not a number"; any empty result from
// FromTextWithin is reported as too large.
Conversion MoneyAmount(const QString& field) {
    if (!korv::IsNumeric(field))
        return Refused("is not a number");
    const auto amount = korv::Money::FromTextWithin(field);
    if (!amount)
        return Refused("is too large a number");
    return Conversion{Value(*amount)};
}

// The order-free parse comes first; only when it fails and the schema names an order is the text
// read again in that order.
Conversion DateValue(const QString& field, const std::optional<korv::DateOrder>& order) {
    auto date = korv::ParseDateText(field);
    if (!date && order)
        date = korv::ParseDateInOrder(field, *order);
    if (!date)
        return Refused("is not a date");
    return Conversion{Value(*date)};
}

Conversion YesNoValue(const QString& field) {
    // Case and surrounding blanks are ignored: " YES " becomes "yes" and gives true, while "2"
    // matches neither list and is refused.
    const QString word = field.trimmed().toLower();
    if (word == u"true" || word == u"yes" || word == u"-1" || word == u"1")
        return Conversion{Value::YesNo(true)};
    if (word == u"false" || word == u"no" || word == u"0")
        return Conversion{Value::YesNo(false)};
    return Refused("is not Yes or No");
}

// An empty field counts as blank, since the loop never runs.
bool IsBlank(const QString& field) {
    for (const QChar c : field)
        if (!c.isSpace())
            return false;
    return true;
}

Conversion Convert(const QString& field, TextType type, bool required, const TextSchema& schema) {
    // A Text column gives Null only for an empty field, whatever required says, and keeps blanks
    // as they stand. Any other column gives Null for an empty or all-blank field unless required,
    // in which case the field goes on to its type's conversion.
    if (type == TextType::Text ? field.isEmpty() : (!required && IsBlank(field)))
        return Conversion{};
    switch (type) {
    case TextType::Text:
        return Conversion{Value(field)};
    case TextType::Short:
        return WholeNumber(field, -32768, 32767, "is not a whole number from -32768 to 32767");
    case TextType::Integer:
        return WholeNumber(field, std::numeric_limits<qint32>::min(),
                           std::numeric_limits<qint32>::max(),
                           "is not a whole number from -2147483648 to 2147483647");
    case TextType::Single:
        return DecimalNumber(field, std::numeric_limits<float>::max());
    case TextType::Double:
        return DecimalNumber(field, std::numeric_limits<double>::max());
    case TextType::Currency:
        return MoneyAmount(field);
    case TextType::Date:
        return DateValue(field, schema.dateOrder);
    case TextType::YesNo:
        return YesNoValue(field);
    }
    // Reached only for a TextType outside the cases above; it gives Null.
    return Conversion{};
}

// A field as an error message quotes it: long ones are cut.
QString Quoted(const QString& field) {
    // A 50-character field is quoted as its first 40 characters followed by "...".
    constexpr int longest = 40;
    return u'\'' + (field.size() > longest ? field.left(longest) + QStringLiteral("...") : field) +
           u'\'';
}

TextRecordReader MakeReader(QStringView text, const TextSchema& schema) {
    if (schema.format == RecordFormat::Delimited)
        return TextRecordReader::Delimited(text, schema.delimiter);
    // Fixed-length records take one width per schema column, in column order.
    std::vector<int> widths;
    widths.reserve(schema.columns.size());
    for (const TextColumn& column : schema.columns)
        widths.push_back(column.width);
    return TextRecordReader::FixedLength(text, std::move(widths));
}

QString ReadFileText(const QString& path, const TextSchema& schema) {
    QFile file;
    QString reason;
    // An open failure uses the engine's own refusal for the path when it gives one, else the
    // general message.
    if (!korv::OpenNamedFile(file, path, reason)) {
        const QString refusal = korv::EngineFileRefusal(path);
        throw Error(refusal.isEmpty() ? QStringLiteral("The file '%1' cannot be read").arg(path)
                                      : refusal);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("The file '%1' cannot be read").arg(path));
    // The bytes are decoded by the schema's character set before any record is split.
    return korv::DecodeText(bytes, schema.characterSet, path);
}

// Calls take(record) for each data record: every record but a declared header.
template <class Take> void ForEachDataRecord(TextRecordReader reader, bool hasHeader, Take take) {
    TextRecord record;
    // Set only until the first record is seen, so at most one record is dropped, and only when
    // hasHeader is set.
    bool header = hasHeader;
    while (reader.Next(record)) {
        if (header)
            header = false;
        else
            take(record);
    }
}

TextRow ConvertRecord(const TextRecord& record, const TextSchema& schema) {
    TextRow row;
    row.reserve(schema.columns.size());
    // A lasting empty string for the reference to bind to: a record with fewer fields than columns
    // reads "" for the rest, so "a,b" against three columns gives Null in the third unless that
    // column is required.
    static const QString missing;
    // Fields pair with columns by position, and fields beyond the last column are never looked at.
    for (size_t i = 0; i < schema.columns.size(); ++i) {
        const TextColumn& column = schema.columns[i];
        const QString& field = i < record.fields.size() ? record.fields[i] : missing;
        Conversion converted = Convert(field, column.type, column.required, schema);
        if (converted.refusal)
            throw Error(
                QStringLiteral("Line %1: %2 %3 (%4)")
                    .arg(record.line)
                    .arg(Quoted(field), QString::fromLatin1(converted.refusal), column.name));
        row.push_back(std::move(converted.value));
    }
    return row;
}

} // namespace

// The same rules as a file import; the refusal comes back as text without line or column, with a
// Null value.
FieldConversion ConvertField(const QString& field, const TextColumn& column,
                             const TextSchema& schema) {
    Conversion converted = Convert(field, column.type, column.required, schema);
    if (converted.refusal)
        return FieldConversion{Value(), Quoted(field) + u' ' + QLatin1String(converted.refusal)};
    return FieldConversion{std::move(converted.value), QString()};
}

std::vector<TextRow> ReadText(const QString& text, const TextSchema& schema) {
    // Checked before reading, so a schema with no columns is refused even for empty text.
    if (schema.columns.empty())
        throw Error(QStringLiteral("The layout of the text file names no columns"));
    std::vector<TextRow> rows;
    // Rows are returned only when every record converts, since ConvertRecord throws at the first
    // refusal.
    ForEachDataRecord(MakeReader(text, schema), schema.hasHeader, [&](const TextRecord& record) {
        rows.push_back(ConvertRecord(record, schema));
    });
    return rows;
}

std::vector<TextRow> ReadTextFile(const QString& path, const TextSchema& schema) {
    return ReadText(ReadFileText(path, schema), schema);
}

std::vector<TextRecord> SplitTextFile(const QString& path, const TextSchema& schema) {
    const QString text = ReadFileText(path, schema);
    std::vector<TextRecord> records;
    // Each record is copied as split: no conversion, but the header is still dropped.
    ForEachDataRecord(MakeReader(text, schema), schema.hasHeader,
                      [&](const TextRecord& record) { records.push_back(record); });
    return records;
}

namespace {

// Short and Integer share "a whole number"; every other type falls to "a number".
QString KindName(TextType type) {
    switch (type) {
    case TextType::Short:
    case TextType::Integer:
        return QStringLiteral("a whole number");
    case TextType::Date:
        return QStringLiteral("a date");
    case TextType::YesNo:
        return QStringLiteral("Yes or No");
    default:
        return QStringLiteral("a number");
    }
}

} // namespace

QString HeldValueRefusal(const HeldValue& value, TextType type) {
    // A text column takes anything, and Null is taken by every column.
    if (type == TextType::Text || value.kind == HeldValue::Kind::Null)
        return QString();
    if (value.kind == HeldValue::Kind::Binary)
        return QStringLiteral("a binary value is not ") + KindName(type);
    if (value.kind == HeldValue::Kind::Text && type == TextType::Date &&
        korv::DateFromStorage(value.text))
        return QString();
    // The default schema has no date order, so the fallback of DateValue is never tried here.
    static const TextSchema noLayout;
    const QString refusal =
        ConvertField(value.text, TextColumn{QString(), type, 0, true}, noLayout).refusal;
    // A Number whose text converts is taken; a Text that converts goes on to be refused as held
    // text, e.g. text "12" for an Integer column gives "'12' is held as a text, not as a whole
    // number".
    if (!refusal.isEmpty() || value.kind == HeldValue::Kind::Number)
        return refusal;
    // A text the conversion takes is still a text, which the column would then hold.
    return QStringLiteral("'%1' is held as a text, not as %2").arg(value.text, KindName(type));
}

// Any column type not listed maps to Text.
TextType TextTypeOf(AdoType columnType) {
    switch (columnType) {
    case AdoType::SmallInt:
        return TextType::Short;
    case AdoType::Integer:
        return TextType::Integer;
    case AdoType::Single:
        return TextType::Single;
    case AdoType::Double:
        return TextType::Double;
    case AdoType::Currency:
        return TextType::Currency;
    case AdoType::Date:
        return TextType::Date;
    case AdoType::Boolean:
        return TextType::YesNo;
    default:
        return TextType::Text;
    }
}

} // namespace db
