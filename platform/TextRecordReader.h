#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace db {

// One record of a text file: its fields as they stand in the file, and the line it starts
// on (1-based, counting every line of the file, a header line and line breaks inside quoted
// fields among them).
struct TextRecord {
    int line = 0;
    std::vector<QString> fields;
};

// Cuts a decoded text into records, one at a time. Lines may end in CR LF, LF or CR; an
// empty line holds no record, so a blank line at the end is no record either.
//
// Delimited records: quoted fields in the usual comma-separated style. A field that starts
// with a double quote runs to the matching closing quote; inside it a doubled quote stands for
// one, and delimiters and line breaks are part of the value. Characters after a closing quote
// are kept as they are, and a quote inside an unquoted field is an ordinary character.
//
// Fixed-length records: fields lie end to end from the line's first character, each as wide
// as its width (0 or less: an empty field that takes no room); blanks around a field are
// removed; a line too short for a field gives it as far as it reaches, or empty; characters
// after the last field are ignored.
class TextRecordReader {
public:
    static TextRecordReader Delimited(QStringView text, QChar delimiter);
    static TextRecordReader FixedLength(QStringView text, std::vector<int> widths);

    // The next record into record (its fields replaced); false at the end of the text.
    // Throws db::Error naming the line when a quoted field has no closing quote.
    bool Next(TextRecord& record);

    // One record's fields by the same rules, for whoever shows a record before it is read:
    // an empty record is one empty field. On a throw, fields holds those read so far.
    static void SplitRecord(QStringView record, QChar delimiter, std::vector<QString>& fields);
    // The first of the candidates that stands outside a quoted field; a null QChar when none.
    static QChar FirstDelimiter(QStringView record, QStringView candidates);

private:
    TextRecordReader(QStringView text, QChar delimiter, std::vector<int> widths, bool fixed);

    bool SkipEmptyLines();
    void ReadDelimited(TextRecord& record);
    void ReadFixedLength(TextRecord& record);
    QString ReadQuotedField();
    QString ReadUnquotedRest();
    bool AtLineEnd() const;
    void SkipLineEnd();

    const QChar* m_at;
    const QChar* m_end;
    int m_line = 1;
    QChar m_delimiter;
    std::vector<int> m_widths;
    bool m_fixed;
};

} // namespace db
