#pragma once

#include "DateText.h"
#include "DbValue.h"
#include "TextEncoding.h"
#include "TextRecordReader.h"

#include <QChar>
#include <QString>
#include <optional>
#include <vector>

namespace db {

// What a column of a text file holds, and so what its fields convert to.
enum class TextType {
    Text,     // a Text value as it stands
    Short,    // a whole number from -32768 to 32767
    Integer,  // a 32-bit whole number
    Single,   // a decimal number within the range of a 4-byte float
    Double,   // a decimal number
    Currency, // an exact amount of money
    Date,     // a date, with or without a time of day
    YesNo,    // true/false, yes/no, -1/0 or 1
};

// The text type a database column of that type is written and read as.
TextType TextTypeOf(AdoType columnType);

enum class RecordFormat { Delimited, FixedLength };

struct TextColumn {
    QString name;
    TextType type = TextType::Text;
    // Characters of the field in a fixed-length record; not read for delimited records, where
    // the receiving table is the judge of a text's length.
    int width = 0;
    // An empty field is refused as a field that is not of the column's type would be, rather
    // than read as Null (a text column takes it as it stands).
    bool required = false;
    // A Currency column written with every place it has beyond two ("0.0933"), not "##0.00".
    bool allPlaces = false;
};

// How a text file is laid out. Held in memory by whoever reads or writes the file: nothing of
// it is ever written beside the file.
struct TextSchema {
    RecordFormat format = RecordFormat::Delimited;
    QChar delimiter = u',';
    bool hasHeader = false; // the first record holds the field names and is not data
    korv::CharacterSet characterSet = korv::CharacterSet::Ansi;
    // How dates made only of numbers ("1/5/26") are read; without an order they are refused
    // rather than guessed. Dates with a month name or in year-month-day form need none.
    std::optional<korv::DateOrder> dateOrder;
    std::vector<TextColumn> columns;
};

using TextRow = std::vector<Value>;

// One field as a column takes it: its value, or the reason it cannot be one, the end of the
// message "'abc' is not a whole number".
struct FieldConversion {
    Value value;
    QString refusal; // "" when converted
};
FieldConversion ConvertField(const QString& field, const TextColumn& column,
                             const TextSchema& schema);

// A value another inventory file holds in a column of the type (the Basic edition's, an
// older version's), as the engine keeps it: a number by its exact text (ExactNumberText).
struct HeldValue {
    enum class Kind { Null, Number, Text, Binary };
    Kind kind = Kind::Null;
    QString text;
};
// Why a column of the type refuses such a value, in a text import's words, or "" when it takes
// it. A number goes by the conversion of its text, so a column refuses exactly the numbers a
// text import refuses ("'2.5' is not a whole number", "'Inf' is not a number"). A column that
// is not a text column holds no text and no binary value; a date column takes a text the
// program reads as a date (DateFromStorage), to be stored in its own form.
QString HeldValueRefusal(const HeldValue& value, TextType type);

// Every data record of the file as typed values, one per column in the schema's order: an
// empty field (or a blank one in a column that is not text) is Null; a delimited record with
// fewer fields than columns gives Null for the rest, and fields beyond the columns are not
// read. Delimited text fields are kept as they stand, blanks included.
// Throws db::Error at the first field that cannot be converted, naming its line and column,
// so that a caller gets every row or none: "Line 7: 'abc' is not a whole number (Units)".
std::vector<TextRow> ReadTextFile(const QString& path, const TextSchema& schema);
// The same from a text already decoded.
std::vector<TextRow> ReadText(const QString& text, const TextSchema& schema);

// The file's data records as texts, without conversion, for showing a file before it is
// read: delimited records have as many fields as the line holds; fixed-length records one
// per column. Throws db::Error when the file cannot be read or a quoted field is not closed.
std::vector<TextRecord> SplitTextFile(const QString& path, const TextSchema& schema);

} // namespace db
