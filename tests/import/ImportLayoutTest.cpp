// The text import's record layout, splitting and mapping, with no window.
#include "ImportLayout.h"
#include "ImportFileReading.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"
#include "Tables.h"
#include "TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using import::SplitRecord;

namespace {

// SplitRecord fills parts from index 1 and leaves index 0 empty. Parts returns from index 1 on.
// The delimiter is a copy, so a delimiter SplitRecord detects never reaches the caller.
QStringList Parts(const QString& record, QString delimiter = QStringLiteral(",")) {
    QStringList parts;
    QString message;
    SplitRecord(record, parts, delimiter, message);
    EXPECT_TRUE(parts.first().isEmpty()) << "parts(0) is never used";
    return parts.mid(1);
}

TEST(SplitRecord, CutsAtTheDelimiterByTheImportsQuoteRules) {
    // An empty record yields one empty field, and a trailing delimiter adds an empty last field.
    // Quotes only open a field when they are its first character.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b", ""}},
        {"", {""}},
        {"\"Smith, John\",12", {"Smith, John", "12"}},
        {"\"He said \"\"hi\"\"\",1", {"He said \"hi\"", "1"}}, // a doubled quote is one
        {"\"\",x", {"", "x"}},
        {"ab\"c,d", {"ab\"c", "d"}},          // a quote inside an unquoted field is a character
        {"ab\",x", {"ab\"", "x"}},            // and is kept at its end too
        {"\"ab\"cd,e", {"abcd", "e"}},        // text after the closing quote is kept
        {" \"a,b\",c", {" \"a", "b\"", "c"}}, // a quote after a blank opens no quoted field
    };
    for (const auto& [record, expected] : cases)
        EXPECT_EQ(Parts(record), expected) << record.toStdString();
}

TEST(SplitRecord, TabCutsOnlyAtTabs) {
    // "T" is the code for a tab delimiter. The comma inside the field is kept as text.
    EXPECT_EQ(Parts("a,b\tc", "T"), (QStringList{"a,b", "c"}));
}

TEST(SplitRecord, DetectsTheFirstDelimiterMetAndKeepsItForTheNextRecords) {
    QString delimiter;
    QString message;
    QStringList parts;
    // With an empty delimiter, the first candidate met in the record is taken. Here "-" comes
    // before "," and is stored in the caller's variable for later records.
    SplitRecord("Smith-Jones,12", parts, delimiter, message);
    EXPECT_EQ(delimiter, "-");
    EXPECT_EQ(parts.mid(1), (QStringList{"Smith", "Jones,12"}));
    SplitRecord("a,b-c", parts, delimiter, message);
    EXPECT_EQ(parts.mid(1), (QStringList{"a,b", "c"}));

    delimiter.clear();
    // The comma sits between quotes, so the tab after the quoted field is the first delimiter met,
    // stored as "T".
    SplitRecord("\"x,y\"\tz", parts, delimiter, message);
    EXPECT_EQ(delimiter, "T") << "a comma between quotes is no delimiter";
}

TEST(SplitRecord, AnUnclosedQuoteIsShownOrReturnedWithThePartsSoFar) {
    RecordingMessages messages;
    QString delimiter = ",";
    // While message holds "Need Msg", an unclosed quote is shown as a box whose text ends in a
    // period.
    QString message = "Need Msg";
    QStringList parts;
    SplitRecord("a,\"b,c", parts, delimiter, message);
    // The fields read before the unclosed quote are still returned.
    EXPECT_EQ(parts.mid(1), (QStringList{"a"}));
    EXPECT_EQ(messages.Texts(),
              (QStringList{"Error: Line 1: a quoted field has no closing quote."}));

    message.clear();
    // With message empty, the error comes back in message without a period, and no second box is
    // shown.
    SplitRecord("\"b", parts, delimiter, message);
    EXPECT_EQ(message, "Error: Line 1: a quoted field has no closing quote");
    EXPECT_EQ(messages.messages.size(), 1u);
}

InputLayout Layout(std::initializer_list<std::pair<const char*, int>> fields) {
    InputLayout layout;
    for (const auto& [name, width] : fields)
        layout.Fields.push_back({name, "", "", qint16(width), kNotAssigned});
    layout.NumFields = qint16(layout.Fields.size());
    return layout;
}

TEST(FixedCut, TakesEachWidthEndToEndAndTrims) {
    const InputLayout layout = Layout({{"a", 3}, {"b", 0}, {"c", 7}});
    // Widths 3, 0 and 7 take "abc", then nothing, then "  defgh", which is trimmed to "defgh".
    EXPECT_EQ(import::CutFixedRecord("abc  defgh", layout), (QStringList{"abc", "", "defgh"}));
    // A record shorter than the layout gives empty fields for what is missing.
    EXPECT_EQ(import::CutFixedRecord("ab", layout), (QStringList{"ab", "", ""}));
    EXPECT_EQ(import::CutFixedRecord("", layout), (QStringList{"", "", ""}));
    // Text past the last width, 10 characters here, is dropped.
    EXPECT_EQ(import::CutFixedRecord("abc  defghXYZ", layout), (QStringList{"abc", "", "defgh"}));
}

TEST(RebuildLayout, KeepsFieldsByNameAndAddsNewOnesUnassigned) {
    InputLayout layout = Layout({{"<UserField1>", 4}, {"<UserField2>", 5}, {"<UserField3>", 6}});
    layout.Fields[0].MapTo = "ProductName";
    layout.Fields[2].MapTo = "Cost";
    layout.Fields[2].Value = "kept apart";
    import::RebuildLayout(layout, {"<UserField1>", "<UserField3>"});
    // Fields kept by name keep their width and mapping, so the old third field, now second, still
    // maps to Cost.
    ASSERT_EQ(layout.NumFields, 2);
    EXPECT_EQ(layout.Fields[1].Name, "<UserField3>");
    EXPECT_EQ(layout.Fields[1].Width, 6);
    EXPECT_EQ(layout.Fields[1].MapTo, "Cost");
    EXPECT_EQ(layout.Fields[1].Value, "") << "values are not carried over";
    EXPECT_EQ(layout.Fields[0].MapTo, "ProductName");

    import::RebuildLayout(layout, {"<UserField1>", "<UserField3>", "<UserField4>"});
    // A name not in the old layout comes in unassigned with width 0.
    EXPECT_EQ(layout.Fields[2].MapTo, kNotAssigned);
    EXPECT_EQ(layout.Fields[2].Width, 0);

    import::RebuildLayout(layout, {});
    // An empty name list leaves NumFields at 0, yet Fields still holds one entry.
    EXPECT_EQ(layout.NumFields, 0);
    EXPECT_EQ(layout.Fields.size(), 1u);
}

TEST(CopyField, LeavesTheTargetsValue) {
    // Every member of the source is copied except Value, which keeps the target's "v2".
    InputField source{"<UserField1>", "v1", "##0.00", 3, "Cost"};
    InputField target{"<UserField2>", "v2", "", 0, kNotAssigned};
    import::CopyField(source, target);
    EXPECT_EQ(target.Name, "<UserField1>");
    EXPECT_EQ(target.Value, "v2");
    EXPECT_EQ(target.Format, "##0.00");
    EXPECT_EQ(target.Width, 3);
    EXPECT_EQ(target.MapTo, "Cost");
}

class MapAndValidate : public ::testing::Test {
protected:
    // InitTables runs once for the suite and fills the Tables catalogue that MapAndValidate reads.
    static void SetUpTestSuite() { InitTables(); }

    // Each target's value after mapping, joined by "|", or the messages when the check failed.
    QString Map(int table, const QString& mapTo, const QString& value, bool check = true,
                std::vector<qint16>* targetsOut = nullptr,
                const std::vector<db::FieldInfo>& columns = {}) {
        // 7 is the row number that appears in error texts, and "mm-dd-yy" is the date pattern.
        // check is false for the preview.
        InputField field{"<UserField1>", value, "", 0, mapTo};
        std::vector<qint16> targets;
        QStringList values;
        bool found = false;
        QString messages;
        const bool ok = import::MapAndValidate(field, Tables[table], targets, values, 7, found,
                                               check, "mm-dd-yy", messages, columns);
        // Mapping never rewrites the field's own value. Converted values go only into values.
        EXPECT_EQ(field.Value, value) << "the value stays as read";
        if (targetsOut)
            *targetsOut = targets;
        // Returns the converted values joined with "|" on success, or the error text otherwise.
        return ok ? values.join(u'|') : messages;
    }
    QStringList TargetNames(int table, const QString& mapTo) {
        std::vector<qint16> targets;
        // With checking off, "1" can never fail, so only the target list matters.
        Map(table, mapTo, "1", false, &targets);
        QStringList names;
        for (const qint16 t : targets)
            names << Tables[table].FieldNames[t];
        return names;
    }
};

TEST_F(MapAndValidate, MatchesWholeNamesInCatalogueOrder) {
    EXPECT_EQ(TargetNames(kSuppliers, "EmailAddress"), (QStringList{"EmailAddress"}));
    // Targets come in catalogue order, so "Country,City" yields City first.
    EXPECT_EQ(TargetNames(kSuppliers, "Country,City"), (QStringList{"City", "Country"}));
    EXPECT_EQ(TargetNames(kSuppliers, kNotAssigned), QStringList{});
    EXPECT_EQ(TargetNames(kProducts, "ProductID,ProductName"),
              (QStringList{"ProductID", "ProductName"}));
}

TEST_F(MapAndValidate, ChecksAndConvertsByTheTargetsFormat) {
    const QString currency =
        "Error @ Row[7] for Field mapped to 'Cost'\r\n\tYou cannot assign text to a Currency.\r\n";
    // Currency values are converted to two decimals. An empty value is refused just like text.
    EXPECT_EQ(Map(kProducts, "Cost", "12.5"), "12.50");
    EXPECT_EQ(Map(kProducts, "Cost", "abc"), currency);
    EXPECT_EQ(Map(kProducts, "Cost", "abc", false), "abc") << "the preview does not check";
    EXPECT_EQ(Map(kProducts, "Cost", ""), currency);
    EXPECT_EQ(Map(kProducts, "ProductID", "x"),
              "Error @ Row[7] for Field mapped to 'ProductID'\r\n\tYou cannot assign text to a "
              "Number.\r\n");
    // The comma in the value is kept, because commas split only the mapping list.
    EXPECT_EQ(Map(kProducts, "ProductName", "Crème, blue"), "Crème, blue");
}

// Each target converts the text as read, not the text another target made of it.
TEST_F(MapAndValidate, ConvertsTheTextAsReadForEachTarget) {
    const TableInfo& products = Tables[kProducts];
    // Every column is described as VarChar 255 except the three given types.
    std::vector<db::FieldInfo> columns(products.FieldCount);
    const std::pair<const char*, db::AdoType> types[] = {{"Cost", db::AdoType::Currency},
                                                         {"UnitsInStock", db::AdoType::Integer},
                                                         {"Discontinued", db::AdoType::Boolean}};
    for (int f = 0; f < products.FieldCount; ++f) {
        columns[f] = {products.FieldNames[f], "", db::AdoType::VarChar, 255};
        for (const auto& [name, type] : types)
            if (products.FieldNames[f] == QLatin1String(name))
                columns[f].type = type;
    }
    // "7" becomes "7.00" for Currency and "7" for Integer, each converted from the text as read.
    EXPECT_EQ(Map(kProducts, "Cost,UnitsInStock", "7", true, nullptr, columns), "7.00|7");
    EXPECT_EQ(Map(kProducts, "ProductDescription,Discontinued", "Yes", true, nullptr, columns),
              "Yes|-1");
    // For Boolean, both "Yes" and "1" become -1, while the text target keeps "1".
    EXPECT_EQ(Map(kProducts, "Discontinued,UserField1", "1", true, nullptr, columns), "-1|1");
    // "1.5" passes as Currency but fails the Integer check, and the error names UnitsInStock.
    EXPECT_EQ(Map(kProducts, "Cost,UnitsInStock", "1.5", true, nullptr, columns),
              "Error @ Row[7] for Field mapped to 'UnitsInStock'\r\n\t'1.5' is not a whole "
              "number.\r\n");
    EXPECT_EQ(Map(kProducts, "Cost,UnitsInStock", "1.5", false, nullptr, columns), "1.50|1.5")
        << "the preview shows each target's own";
}

TEST(DatePattern, TakesEachPieceByTheOrderCode) {
    // The order code YMD puts the year, month and day pieces in that order, joined by "-".
    EXPECT_EQ(import::BuildDatePattern("YMD", "mmm      Jan ", "dd       01", "yyyyy   1996"),
              "yyyy-mmm-dd");
    EXPECT_EQ(import::BuildDatePattern("MDY", "mm       01", "dd       01", "yy       96"),
              "mm-dd-yy");
}

} // namespace

namespace {

// Truncate replaces any earlier file of the same name. The path is returned whether or not the
// write worked.
QString WriteBytes(const QString& name, const QByteArray& bytes) {
    const QString path = TestFolder() + u'/' + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

// Counters that a 16-bit count would overflow, and line ends of every kind, including a CR LF
// split across two blocks of reading.
TEST(AnalyzeFile, CountsEveryLineWhateverItsLengthOrEnd) {
    // 40000 lines exceed 32767, the largest signed 16-bit count.
    QByteArray many;
    for (int i = 0; i < 40000; ++i)
        many += "a;b\n";
    // The block is 1,048,576 bytes. In the split case, the CR is its last byte and the LF comes
    // after it, so the longest line is 1,048,575 characters.
    const QByteArray block(1 << 20, 'x');
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 records;
        qint64 longest;
        const char* delimiter;
    };
    // ends.txt mixes CR, CR LF and LF with an unterminated last line: 4 records, the longest
    // "cde". Crème counts 5 characters from 6 bytes. In spanning.csv the quoted CR LF counts as a
    // line end, giving 2 records of 6 characters.
    const Case cases[] = {
        {"many.txt", many, 40000, 3, ";"},
        {"ends.txt", "ab\rcde\r\nf\ng", 4, 3, ""},
        {"split.txt", block.left(block.size() - 1) + "\r\n" + "yy,z", 2, block.size() - 1, ","},
        {"wide.txt", QByteArray(100000, 'w') + "\r\n", 1, 100000, ""},
        {"utf8.txt", "Cr\xc3\xa8me\r\n", 1, 5, ""},
        {"spanning.csv", "a,\"two\r\nlines\"\r\n", 2, 6, ","}, // no failure to show
    };
    RecordingMessages messages;
    for (const Case& c : cases) {
        const auto analysis = import::AnalyzeFile(WriteBytes(c.name, c.bytes));
        EXPECT_EQ(analysis.records, c.records) << c.name;
        EXPECT_EQ(analysis.longest, c.longest) << c.name;
        EXPECT_EQ(analysis.delimiter, c.delimiter) << c.name;
    }
    // None of the six files produced a message.
    EXPECT_TRUE(messages.messages.empty());
}

TEST(FirstRecords, ReadsOnlyWhatTheRecordsNeedFromTheStartLine) {
    QByteArray text = "H1,H2\r\n";
    for (int i = 1; i <= 150; ++i)
        text += "r" + QByteArray::number(i) + ",\"x\r\ny\"\r\n";
    import::RecordSource source;
    source.path = WriteBytes("records.csv", text);
    source.startLine = 2;
    QString failure;
    auto records = import::FirstRecords(source, failure);
    ASSERT_EQ(records.size(), 100u);
    EXPECT_EQ(records.front().line, 2);
    EXPECT_EQ(records.back().line, 200) << "each record takes two lines";
    EXPECT_EQ(records.back().fields, (std::vector<QString>{"r100", "x\r\ny"}));
    EXPECT_TRUE(failure.isEmpty());

    source.startLine = 240;
    records = import::FirstRecords(source, failure);
    ASSERT_EQ(records.size(), 31u);
    EXPECT_EQ(records.front().fields.front(), "r120");

    // UTF-16 without a mark, read in pieces that end between the two bytes of a character.
    QString wide;
    for (int i = 1; i <= 3000; ++i)
        wide += QString::fromUtf16(u"r%1,Zürich ").arg(i) + QString(40, u'x') + "\r\n";
    // utf16() gives the string's 16-bit units in host byte order, written with no byte-order mark.
    source.path = WriteBytes(
        "wide.csv", QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2));
    source.startLine = 2901;
    records = import::FirstRecords(source, failure);
    ASSERT_EQ(records.size(), 100u);
    EXPECT_EQ(records.front().fields.front(), "r2901");
    EXPECT_EQ(records.back().fields,
              (std::vector<QString>{"r3000", QString::fromUtf16(u"Zürich ") + QString(40, u'x')}));
    EXPECT_EQ(import::AnalyzeFile(source.path).records, 3000);

    source.startLine = 1;
    // The second record's quote never closes. The first record is returned and the failure text is
    // set.
    source.path = WriteBytes("open.csv", "a,b\r\nc,\"never closed\r\n");
    records = import::FirstRecords(source, failure);
    EXPECT_EQ(records.size(), 1u) << "the records before it stay";
    EXPECT_TRUE(failure.contains("no closing quote"));
}

} // namespace
