/*
 * Tests the text-file layer: reading delimited and fixed-length files through a TextSchema into
 * rows of typed Values, splitting records, decoding character sets, converting fields by column
 * type, parsing dates in a declared order, and writing CSV exports. Fixture builds paths under
 * KORV_SOURCE_DIR, and ErrorOf turns a thrown db::Error into its message, so each refusal is
 * checked by its exact or leading text. The writer tests check the exported bytes and read them
 * back through this layer. When python3 is present they also read them through Python's csv
 * module, and they check that existing files survive and that nothing else is left in the folder.
 */
#include "CsvWriter.h"
#include "DbError.h"
#include "TestFolder.h"
#include "TextTable.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace db {
// Values as failures show them.
void PrintTo(const Value& value, std::ostream* out) {
    *out << static_cast<int>(value.kind()) << ":" << value.toText().toStdString();
}
} // namespace db

using db::TextColumn;
using db::TextRow;
using db::TextSchema;
using db::TextType;
using db::Value;

namespace {

// When KORV_SOURCE_DIR is unset, qEnvironmentVariable gives an empty string and the path starts at
// the root, so every fixture read then fails as unreadable.
QString Fixture(const QString& name) {
    return qEnvironmentVariable("KORV_SOURCE_DIR") + QStringLiteral("/tests/fixtures/text/") + name;
}

// The message of the db::Error that body throws, or "" when it throws none.
template <class Body> QString ErrorOf(Body body) {
    // Only db::Error is caught; any other exception still leaves the test, and an empty result
    // means the body finished without one.
    try {
        body();
    } catch (const db::Error& error) {
        return error.description();
    }
    return QString();
}

// FromText gets Latin-1 text, so only plain ASCII amounts belong here.
Value Money(const char* text) {
    return Value(korv::Money::FromText(QString::fromLatin1(text)));
}

// Hour and minute default to midnight, which is how a date-only cell is expected to read.
Value Date(int y, int m, int d, int hour = 0, int minute = 0) {
    return Value(korv::WallClock(QDate(y, m, d), QTime(hour, minute)));
}

// The column order must match the field order in ProductRows and in each product fixture.
std::vector<TextColumn> ProductColumns() {
    return {{"ProductID", TextType::Integer},  {"ProductName", TextType::Text},
            {"UnitPrice", TextType::Currency}, {"UnitsInStock", TextType::Short},
            {"Weight", TextType::Double},      {"Added", TextType::Date},
            {"Discontinued", TextType::YesNo}};
}

std::vector<TextRow> ProductRows() {
    // The third product has every cell but the first two empty, and an empty cell is expected to
    // read as an empty Value rather than as zero or as an empty text.
    return {
        {1, "Widget", Money("12.5"), 40, 0.25, Date(2026, 1, 5), Value::YesNo(true)},
        {2, "Gadget, large", Money("1234.5678"), -3, 1000.0, Date(2026, 2, 28, 15, 45),
         Value::YesNo(false)},
        {3, "Empty cells", Value(), Value(), Value(), Value(), Value()},
    };
}

} // namespace

TEST(TextFileRead, ReadsEachDelimitedFormatIntoTypedValues) {
    const struct {
        const char* file;
        QChar delimiter;
        bool hasHeader;
    } cases[] = {
        {"products-comma.csv", u',', true}, // CR LF, blank line at the end
        {"products-tab.txt", u'\t', false}, // LF; a comma is an ordinary character
        {"products-pipe.txt", u'|', true},  // CR only, an empty line between records
    };
    // Every fixture holds the same three products, and only the delimiter, the header and the line
    // ends differ; the tab file has no header, so its first line is already a record.
    for (const auto& c : cases) {
        TextSchema schema;
        schema.delimiter = c.delimiter;
        schema.hasHeader = c.hasHeader;
        schema.columns = ProductColumns();
        // Streaming the file name tells which of the three fixtures failed.
        EXPECT_EQ(db::ReadTextFile(Fixture(c.file), schema), ProductRows()) << c.file;
    }
}

TEST(TextFileRead, CutsFixedLengthRecordsByWidth) {
    TextSchema schema;
    schema.format = db::RecordFormat::FixedLength;
    // The widths 4, 14, 9 and 6 cut each line; the third record's price and stock come out as
    // empty Values, which shows that blank or absent cells read as empty.
    schema.columns = {{"ProductID", TextType::Integer, 4},
                      {"ProductName", TextType::Text, 14},
                      {"UnitPrice", TextType::Currency, 9},
                      {"UnitsInStock", TextType::Short, 6}};
    const std::vector<TextRow> expected = {
        {1, "Widget", Money("12.5"), 40},
        {2, "Gadget, large", Money("1234.5678"), -3},
        {3, "Short", Value(), Value()},
    };
    EXPECT_EQ(db::ReadTextFile(Fixture("products-fixed.txt"), schema), expected);
}

TEST(TextFileRead, SplitsQuotedFieldsAndCountsTheLinesInside) {
    TextSchema schema;
    schema.hasHeader = true;
    // SplitTextFile gives the raw text fields and, for each record, the line it starts on; no
    // columns are needed for this.
    const auto records = db::SplitTextFile(Fixture("quoted.csv"), schema);
    ASSERT_EQ(records.size(), 5u);
    const struct {
        int line;
        std::vector<QString> fields;
    } expected[] = {
        {2, {"A1", "He said \"hi\"", "1"}},
        {3, {"A2", "two\r\nlines, and a comma", "2"}},
        {5, {"A3", "", "3"}},
        {6, {"A4", "three\nlines\nwith LF", "4"}},
        {9, {"A5", "plain", "5"}},
    };
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].line, expected[i].line) << i;
        EXPECT_EQ(records[i].fields, expected[i].fields) << i;
    }
}

TEST(TextFileRead, ReadsUtf8WithAndWithoutMarkAndWindows1252) {
    TextSchema schema;
    schema.hasHeader = true;
    schema.columns = {{"Name", TextType::Text}, {"City", TextType::Text}};
    const std::vector<TextRow> expected = {{"Crème brûlée", "Zürich"}, {"Müller €5", "Malmö"}};
    // With the default character set, a file with a byte-order mark, a plain UTF-8 file and a
    // Windows-1252 file all give the same text.
    for (const char* file : {"utf8-bom.csv", "utf8-plain.csv", "ansi-1252.csv"})
        EXPECT_EQ(db::ReadTextFile(Fixture(file), schema), expected) << file;

    // Once UTF-8 is declared, the plain UTF-8 file still reads, but the 8-bit file is refused and
    // named in the message instead of being read as 1252.
    schema.characterSet = korv::CharacterSet::Utf8;
    EXPECT_EQ(db::ReadTextFile(Fixture("utf8-plain.csv"), schema), expected);
    EXPECT_EQ(ErrorOf([&] { db::ReadTextFile(Fixture("ansi-1252.csv"), schema); }),
              QStringLiteral("The file '%1' is not UTF-8 text").arg(Fixture("ansi-1252.csv")));
}

TEST(TextEncoding, FallsBackTo1252OnlyForBytesThatAreNotUtf8) {
    const auto ansi = korv::CharacterSet::Ansi;
    // The third argument is the name used in error messages, as the refusal below shows.
    EXPECT_EQ(korv::DecodeText("plain", ansi, "f"), "plain");
    EXPECT_EQ(korv::DecodeText("\xC3\xA9t\xC3\xA9", ansi, "f"), "été");
    // A sequence cut short at the very end is not UTF-8: the whole file is 8-bit text.
    EXPECT_EQ(korv::DecodeText("caf\xC3", ansi, "f"), "cafÃ");
    // The last byte has no 1252 character and comes through as U+0081.
    EXPECT_EQ(korv::DecodeText("\x80\x96\x81", ansi, "f"), QString::fromUtf16(u"€–\u0081"));
    // A byte-order mark promises UTF-8: broken bytes after it are not guessed at.
    EXPECT_EQ(ErrorOf([&] { korv::DecodeText("\xEF\xBB\xBFx\xE9", ansi, "f"); }),
              "The file 'f' is not UTF-8 text");
}

// The text as UTF-16 bytes in that order, after the mark when one is given.
QByteArray Utf16Bytes(const QString& text, bool littleEndian, bool marked) {
    // Each UTF-16 code unit is split into a low and a high byte; when marked, U+FEFF goes first,
    // so the mark is written in the same order as the text.
    QByteArray bytes;
    for (const QChar c : (marked ? QString(QChar(0xFEFF)) : QString()) + text) {
        const char low = char(c.unicode() & 0xFF);
        const char high = char(c.unicode() >> 8);
        bytes += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1}
                              : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    return bytes;
}

TEST(TextEncoding, ReadsUtf16InEitherOrderWithOrWithoutItsMark) {
    const QString text = QString::fromUtf16(u"Name,City\r\nCrème,Zürich €\r\n");
    // All four orders and mark choices must decode to the same text under both character sets, so
    // UTF-16 is recognised whatever characterSet says.
    for (const bool little : {true, false})
        for (const bool marked : {true, false}) {
            SCOPED_TRACE(std::string(little ? "LE" : "BE") + (marked ? " marked" : ""));
            const QByteArray bytes = Utf16Bytes(text, little, marked);
            for (const auto set : {korv::CharacterSet::Ansi, korv::CharacterSet::Utf8})
                EXPECT_EQ(korv::DecodeText(bytes, set, "f"), text);
            // Appending one byte leaves an odd byte count, which is reported as damaged UTF-16
            // instead of being read as 8-bit text.
            EXPECT_EQ(
                ErrorOf([&] { korv::DecodeText(bytes + 'x', korv::CharacterSet::Ansi, "f"); }),
                "The file 'f' is UTF-16 text that is cut short or damaged");
        }
    // 8-bit text holds no NUL; a few on both sides of the pairs do not make it UTF-16.
    EXPECT_EQ(korv::DecodeText(QByteArray(6, '\0') + "\r\n", korv::CharacterSet::Ansi, "f"),
              QString(QByteArray(6, '\0') + "\r\n"));
    // Utf16OrderOf gives no order for ASCII text, because it has no NUL bytes in alternating
    // positions.
    EXPECT_EQ(korv::Utf16OrderOf("plain text"), std::nullopt);
}

TEST(TextFileRead, ReportsTheFirstBadFieldWithItsLineAndReturnsNoRows) {
    TextSchema schema;
    schema.hasHeader = true;
    schema.columns = {{"ProductName", TextType::Text}, {"UnitsInStock", TextType::Integer}};
    // The row set is filled in beforehand so that a throw can be shown to leave it untouched: no
    // partial rows are returned.
    std::vector<TextRow> rows = {{"left as it was"}};
    EXPECT_EQ(ErrorOf([&] { rows = db::ReadTextFile(Fixture("bad-units.csv"), schema); }),
              "Line 7: 'abc' is not a whole number (UnitsInStock)");
    EXPECT_EQ(rows.size(), 1u);

    EXPECT_EQ(ErrorOf([&] { db::ReadText("a,1\nb,\"open\n\nc,3\n", schema); }),
              "Line 2: a quoted field has no closing quote");
    EXPECT_EQ(ErrorOf([&] { db::ReadTextFile(Fixture("missing.csv"), schema); }),
              QStringLiteral("The file '%1' cannot be read").arg(Fixture("missing.csv")));
    // A default TextSchema names no columns, and ReadText refuses it even though the text has a
    // record.
    EXPECT_EQ(ErrorOf([&] { db::ReadText("a\n", TextSchema{}); }),
              "The layout of the text file names no columns");
}

TEST(TextFileRead, ConvertsFieldsByTheColumnType) {
    // Each case must either convert to value or fail with refusal; an empty refusal means it must
    // convert, and a default Value means an empty cell.
    const struct {
        TextType type;
        const char* field;
        Value value;              // when it converts
        const char* refusal = ""; // when it does not
    } cases[] = {
        {TextType::Short, "32767", 32767},
        {TextType::Short, " -32768 ", -32768},
        {TextType::Short, "12.0", 12},
        {TextType::Short, "32768", {}, "is not a whole number from -32768 to 32767"},
        {TextType::Short, "12.5", {}, "is not a whole number"},
        {TextType::Integer, "2147483647", 2147483647},
        {TextType::Integer, "2147483648", {}, "is not a whole number from -2147483648 to"},
        {TextType::Integer, "12abc", {}, "is not a whole number"},
        {TextType::Integer, "  ", Value()},
        {TextType::Currency, "1.005", Money("1.005")},
        {TextType::Currency, "-0.10", Money("-0.1")},
        {TextType::Currency, "12,50", {}, "is not a number"}, // "." whatever the locale
        {TextType::Currency, "1e16", {}, "is too large a number"},
        {TextType::Double, "-2.5e-3", -0.0025},
        {TextType::Double, "abc", {}, "is not a number"},
        {TextType::Single, "1e39", {}, "is too large a number"},
        {TextType::Date, "5-Jan-26", Date(2026, 1, 5)},
        {TextType::Date, "2026-01-05 3:45 PM", Date(2026, 1, 5, 15, 45)},
        {TextType::Date, "1/5/26", {}, "is not a date"}, // numeric dates need an order
        {TextType::Date, "31-Feb-26", {}, "is not a date"},
        {TextType::YesNo, "TRUE", Value::YesNo(true)},
        {TextType::YesNo, "-1", Value::YesNo(true)},
        {TextType::YesNo, "1", Value::YesNo(true)},
        {TextType::YesNo, "No", Value::YesNo(false)},
        {TextType::YesNo, "0", Value::YesNo(false)},
        {TextType::YesNo, "maybe", {}, "is not Yes or No"},
        {TextType::Text, " kept with blanks ", " kept with blanks "},
    };
    // Examples from the table: " -32768 " is trimmed and fits Short, "12.0" is a whole number and
    // gives 12, "  " gives an empty Value, and a Text field keeps its blanks.
    for (const auto& c : cases) {
        TextSchema schema;
        schema.delimiter = u'\t'; // none in the fields: each line is one field
        schema.columns = {{"Field", c.type}};
        const QString line = QString::fromUtf8(c.field) + u'\n';
        // An ASSERT inside the lambda returns only from the lambda, so a wrong row count still
        // reaches the error check below.
        const QString error = ErrorOf([&] {
            const auto rows = db::ReadText(line, schema);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0], TextRow{c.value}) << c.field;
        });
        // The refusal is matched as a prefix, which lets the table cut long messages short, as the
        // Integer range message is cut after "to".
        if (*c.refusal == 0)
            EXPECT_EQ(error, "") << c.field;
        else
            EXPECT_TRUE(error.startsWith(QStringLiteral("Line 1: '%1' %2").arg(c.field, c.refusal)))
                << c.field << ": " << error.toStdString();
    }
}

TEST(TextFileRead, ReadsNumericDatesInTheDeclaredOrder) {
    using korv::DateOrder;
    const struct {
        DateOrder order;
        const char* text;
        QDate date;
    } cases[] = {
        {DateOrder::MonthDayYear, "1/5/26", QDate(2026, 1, 5)},
        {DateOrder::DayMonthYear, "1/5/26", QDate(2026, 5, 1)},
        {DateOrder::DayMonthYear, "31.12.1999", QDate(1999, 12, 31)},
        {DateOrder::YearMonthDay, "2026/Feb/03", QDate(2026, 2, 3)},
        {DateOrder::MonthDayYear, "Feb-03-2026", QDate(2026, 2, 3)},
        {DateOrder::YearDayMonth, "26-03-02", QDate(2026, 2, 3)},
        {DateOrder::DayYearMonth, "03 2026 02", QDate(2026, 2, 3)},
        {DateOrder::MonthYearDay, "02-60-03", QDate(1960, 2, 3)},
        {DateOrder::MonthDayYear, "13/5/26", QDate()},
        {DateOrder::MonthDayYear, "2/30/26", QDate()},
        {DateOrder::MonthDayYear, "1/5/226", QDate()},
    };
    for (const auto& c : cases) {
        // ParseDateInOrder gives an optional WallClock; a failed parse is compared as an invalid
        // QDate.
        const auto parsed = korv::ParseDateInOrder(c.text, c.order);
        // The table shows two-digit years 26 and 60 becoming 2026 and 1960, month names accepted
        // in any position, and three-digit years, month 13 and February 30 all refused.
        EXPECT_EQ(parsed ? parsed->date() : QDate(), c.date) << c.text;
    }
    // A time after the numeric date is kept: 3:45 PM becomes 15:45.
    EXPECT_EQ(korv::ParseDateInOrder("1/5/26 3:45 PM", DateOrder::MonthDayYear),
              korv::WallClock(QDate(2026, 1, 5), QTime(15, 45)));

    TextSchema schema;
    schema.dateOrder = DateOrder::DayMonthYear;
    schema.columns = {{"Added", TextType::Date}};
    // The declared order governs only all-numeric dates: 1/5/26 becomes 1 May, while the
    // month-name form and the four-digit-year form read as 5 January anyway.
    EXPECT_EQ(db::ReadText("1/5/26\n05-Jan-26\n2026-01-05\n", schema),
              (std::vector<TextRow>{{Date(2026, 5, 1)}, {Date(2026, 1, 5)}, {Date(2026, 1, 5)}}));
}

TEST(TextRecordReader, CutsRecordsAsTheyStand) {
    const struct {
        const char* text;
        std::vector<std::vector<QString>> records;
    } delimited[] = {
        {"", {}}, // an empty file holds no record
        {"\r\n\r\n", {}},
        {"a,,b", {{"a", "", "b"}}},
        {"a,b,\r\n", {{"a", "b", ""}}},
        {"\"Smith, John\",12", {{"Smith, John", "12"}}},
        {"\"\",x", {{"", "x"}}},
        {"ab\"c,d", {{"ab\"c", "d"}}},   // a quote inside a field is a character
        {"\"a\"b,c", {{"ab", "c"}}},     // text after a closing quote is kept
        {"a\r\rb\r", {{"a"}, {"b"}}},    // CR ends lines too; empty lines hold no record
        {"x\n\n\n", {{"x"}}},            // blank lines at the end
        {"a,\"b\nc\"", {{"a", "b\nc"}}}, // no line end after the last record
        {"\"q\"\"\"", {{"q\""}}},        // a doubled quote just before the closing one
    };
    for (const auto& c : delimited) {
        const QString text = QString::fromUtf8(c.text);
        // Next fills the same record each time and returns false once the text holds no more
        // records.
        auto reader = db::TextRecordReader::Delimited(text, u',');
        std::vector<std::vector<QString>> records;
        db::TextRecord record;
        while (reader.Next(record))
            records.push_back(record.fields);
        EXPECT_EQ(records, c.records) << c.text;
    }

    const QString fixed = QStringLiteral("abc  defgh\nab\n");
    // The widths 3, 0 and 7 cut "abc  defgh" into "abc", an empty field and "  defgh"; that last
    // field is expected as "defgh", so blanks are trimmed, and a short line gives empty fields
    // past its end.
    auto reader = db::TextRecordReader::FixedLength(fixed, {3, 0, 7});
    db::TextRecord record;
    ASSERT_TRUE(reader.Next(record));
    EXPECT_EQ(record.fields, (std::vector<QString>{"abc", "", "defgh"}));
    ASSERT_TRUE(reader.Next(record));
    EXPECT_EQ(record.fields, (std::vector<QString>{"ab", "", ""}));
    // The record is on the second line, so line counting goes on across fixed-length records as
    // well.
    EXPECT_EQ(record.line, 2);
    EXPECT_FALSE(reader.Next(record));
}

namespace {

// The rows of a CSV file as Python's csv module reads them, or nothing without python3.
std::optional<QJsonArray> ReadWithPython(const QString& path) {
    // Without python3 on the path, findExecutable gives an empty string and the caller skips the
    // Python comparison.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return std::nullopt;
    // utf-8-sig drops the byte-order mark the writer puts first, and newline='' lets the csv
    // module keep line ends inside quoted cells.
    const QString script =
        QStringLiteral("import csv, json, sys\n"
                       "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                       "    print(json.dumps(list(csv.reader(f))))\n");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, path});
    // These are EXPECTs, so a timeout or failing exit still returns; output that is not JSON gives
    // an empty array, and the row count check fails instead.
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

std::vector<TextColumn> ExportColumns() {
    return {{"Name", TextType::Text},      {"Units", TextType::Integer},
            {"Price", TextType::Currency}, {"Rate", TextType::Double},
            {"Added", TextType::Date},     {"Discontinued", TextType::YesNo}};
}

std::vector<TextRow> ExportRows() {
    // The rows cover a comma with quotes, CR LF and LF inside a cell, non-ASCII text, an empty
    // text, negative zero and empty values.
    return {
        {"Plain", 1, Money("12.5"), 8.25, Date(2026, 1, 5), Value::YesNo(true)},
        {"Comma, \"quotes\"", -2, Money("-0.1"), 0.125, Date(1999, 12, 31, 15, 45),
         Value::YesNo(false)},
        {"Two\r\nlines\nand more", 0, Money("1234567.89"), 1e-6, Value(), Value()},
        {"Crème 007 €", Value(), Value(), Value(), Value(), Value::YesNo(false)},
        {"", 3, Money("0"), -0.0, Date(2026, 2, 28), Value::YesNo(true)},
    };
}

// What the export holds in each cell, as a person reads the program's values.
const std::vector<std::vector<QString>> kExportTexts = {
    {"Name", "Units", "Price", "Rate", "Added", "Discontinued"},
    {"Plain", "1", "12.50", "8.25", "05-Jan-26", "Yes"},
    {"Comma, \"quotes\"", "-2", "-0.10", "0.125", "31-Dec-99 03:45 PM", "No"},
    {"Two\r\nlines\nand more", "0", "1234567.89", "0.000001", "", ""},
    {"Crème 007 €", "", "", "", "", "No"},
    {"", "3", "0.00", "0", "28-Feb-26", "Yes"},
};

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // An unreadable or missing file gives empty bytes, so a comparison with expected content fails
    // instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(CsvWriter, WritesWhatPythonsCsvModuleReadsBackEqual) {
    const QString path = TestFolder("export") + QStringLiteral("/Products.csv");
    // The expected texts show money with two decimals, 1e-6 written out as 0.000001, negative zero
    // as 0, dates as day-month-year with the time only when one is set, and empty values as empty
    // cells.
    db::WriteCsvFile(path, ExportColumns(), ExportRows());

    const QByteArray bytes = FileBytes(path);
    // The export starts with a UTF-8 byte-order mark and ends every line with CR LF.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFName,Units,Price,Rate,Added,Discontinued\r\n"));
    // Text cells are quoted even when plain, numbers and dates are not; the last row shows that an
    // empty text still becomes a quoted empty cell.
    EXPECT_TRUE(bytes.contains("\r\n\"Plain\",1,12.50,8.25,05-Jan-26,Yes\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n\"\",3,0.00,0,28-Feb-26,Yes\r\n"));

    // Read back by this layer: the same values, except money rounded to cents.
    TextSchema schema;
    schema.hasHeader = true;
    schema.columns = ExportColumns();
    const auto rows = db::ReadTextFile(path, schema);
    ASSERT_EQ(rows.size(), ExportRows().size());
    EXPECT_EQ(rows[0], ExportRows()[0]);
    EXPECT_EQ(rows[1], ExportRows()[1]);

    const auto python = ReadWithPython(path);
    if (!python)
        GTEST_SKIP() << "python3 is not installed";
    // The cast is needed because QJsonArray sizes are qsizetype; one extra row is the header.
    ASSERT_EQ(python->size(), static_cast<qsizetype>(kExportTexts.size()));
    for (qsizetype r = 0; r < python->size(); ++r) {
        std::vector<QString> cells;
        for (const auto& cell : python->at(r).toArray())
            cells.push_back(cell.toString());
        EXPECT_EQ(cells, kExportTexts[r]) << "row " << r;
    }
}

TEST(CsvWriter, NeverReplacesAFileAndLeavesNothingElseInTheFolder) {
    const QString folder = TestFolder("no-overwrite");
    const QString path = folder + QStringLiteral("/Products.csv");
    const QString schemaIni = folder + QStringLiteral("/schema.ini");
    // Both files hold the user's own bytes, which must come through every refusal below unchanged.
    for (const QString& file : {path, schemaIni}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own bytes\r\n");
    }
    const auto filesInFolder = [&folder] {
        // Hidden files are listed too, so a leftover temporary file would also be counted.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    };
    ASSERT_EQ(filesInFolder(), (QStringList{"Products.csv", "schema.ini"}));

    EXPECT_EQ(ErrorOf([&] { db::WriteCsvFile(path, ExportColumns(), ExportRows()); }),
              QStringLiteral("The file '%1' already exists").arg(path));

    // Taken while the export was being written: the writer still does not replace it.
    const QString late = folder + QStringLiteral("/Late.csv");
    EXPECT_EQ(ErrorOf([&] {
                  // The name is free when the writer starts; another file takes it after a row is
                  // written, and Publish must then refuse rather than overwrite it.
                  db::CsvWriter writer(late, ExportColumns());
                  writer.WriteRow(ExportRows()[0]);
                  QFile other(late);
                  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
                  other.write("the user's own bytes\r\n");
                  other.close();
                  writer.Publish();
              }),
              QStringLiteral("The file '%1' already exists").arg(late));

    // Every pre-existing file, including the one taken late, keeps its bytes.
    for (const QString& file : {path, schemaIni, late})
        EXPECT_EQ(FileBytes(file), "the user's own bytes\r\n") << file.toStdString();
    // Exactly the three files remain, so the writer left no partial export behind after either
    // refusal.
    EXPECT_EQ(filesInFolder(), (QStringList{"Late.csv", "Products.csv", "schema.ini"}));

    const QString nowhere = folder + QStringLiteral("/missing/Products.csv");
    // A path in a folder that does not exist is refused with both the file and the folder named.
    EXPECT_EQ(ErrorOf([&] { db::WriteCsvFile(nowhere, ExportColumns(), ExportRows()); }),
              QStringLiteral("The file '%1' cannot be made, as its folder '%2' does not exist, so "
                             "nothing was written. Choose a folder that exists, and try again")
                  .arg(nowhere, folder + QStringLiteral("/missing")));
}

TEST(CsvWriter, RemovesAnUnfinishedFile) {
    const QString folder = TestFolder("unfinished");
    {
        db::CsvWriter writer(folder + QStringLiteral("/Part.csv"), ExportColumns());
        writer.WriteRow(ExportRows()[0]);
        // A row with one field for six columns throws, and the writer is then destroyed at the end
        // of the block without Publish.
        EXPECT_THROW(writer.WriteRow(TextRow{"too few"}), db::Error);
    }
    // The folder is empty afterwards, so an unpublished export leaves no file of any kind.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
