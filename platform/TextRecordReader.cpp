/*
 * Walks the pointer m_at through the text up to m_end, adding to m_line as each line break is
 * passed. Next skips blank lines, notes the start line, reads fields in the mode chosen at
 * construction, then steps past the line end. The static helpers run a throwaway reader over one
 * record to reuse the same field rules. The reader keeps raw pointers into the view, so the text
 * must outlive it.
 */
#include "TextRecordReader.h"

#include "DbError.h"

namespace db {
namespace {

constexpr QChar kQuote = u'"';

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

} // namespace

TextRecordReader::TextRecordReader(QStringView text, QChar delimiter, std::vector<int> widths,
                                   bool fixed)
    : m_at(text.data()), m_end(text.data() + text.size()), m_delimiter(delimiter),
      m_widths(std::move(widths)), m_fixed(fixed) {}

TextRecordReader TextRecordReader::Delimited(QStringView text, QChar delimiter) {
    return TextRecordReader(text, delimiter, {}, false);
}

TextRecordReader TextRecordReader::FixedLength(QStringView text, std::vector<int> widths) {
    return TextRecordReader(text, QChar(), std::move(widths), true);
}

bool TextRecordReader::Next(TextRecord& record) {
    if (!SkipEmptyLines())
        return false;
    // The line is taken before reading, so a quoted field that spans lines still reports the line
    // it started on.
    record.line = m_line;
    record.fields.clear();
    if (m_fixed)
        ReadFixedLength(record);
    else
        ReadDelimited(record);
    SkipLineEnd();
    return true;
}

void TextRecordReader::SplitRecord(QStringView record, QChar delimiter,
                                   std::vector<QString>& fields) {
    fields.clear();
    TextRecordReader reader(record, delimiter, {}, false);
    TextRecord read;
    // A record that is empty or starts with a line break gives one empty field.
    if (reader.AtLineEnd()) {
        fields.emplace_back();
        return;
    }
    try {
        reader.ReadDelimited(read);
    } catch (const Error&) {
        // Fields finished before the throw are handed over; the field being read when it was
        // thrown is lost.
        fields = std::move(read.fields);
        throw;
    }
    fields = std::move(read.fields);
}

QChar TextRecordReader::FirstDelimiter(QStringView record, QStringView candidates) {
    TextRecordReader reader(record, QChar(), {}, false);
    bool atFieldStart = true;
    // Only a quote at the record's start opens a quoted field, since the first candidate found
    // ends the search. For "\"a,b\";c" with candidates ",;", the quoted part is skipped and ';' is
    // returned. An unclosed quote throws Error.
    while (!reader.AtLineEnd()) {
        const QChar c = *reader.m_at;
        if (atFieldStart && c == kQuote) {
            reader.ReadQuotedField();
            atFieldStart = false;
            continue;
        }
        if (candidates.contains(c))
            return c;
        atFieldStart = false;
        ++reader.m_at;
    }
    return QChar();
}

bool TextRecordReader::SkipEmptyLines() {
    while (m_at < m_end && IsLineBreak(*m_at))
        SkipLineEnd();
    return m_at < m_end;
}

bool TextRecordReader::AtLineEnd() const {
    return m_at == m_end || IsLineBreak(*m_at);
}

void TextRecordReader::SkipLineEnd() {
    if (m_at == m_end)
        return;
    // CR LF is stepped over as one break and counted as one line.
    if (*m_at == u'\r' && m_at + 1 < m_end && m_at[1] == u'\n')
        ++m_at;
    ++m_at;
    ++m_line;
}

void TextRecordReader::ReadDelimited(TextRecord& record) {
    for (;;) {
        QString field;
        if (m_at < m_end && *m_at == kQuote) {
            // Characters after the closing quote, up to the delimiter, are appended: "a""b"x gives
            // a"bx.
            field = ReadQuotedField();
            field += ReadUnquotedRest();
        } else {
            field = ReadUnquotedRest();
        }
        record.fields.push_back(std::move(field));
        if (AtLineEnd())
            return;
        ++m_at; // the delimiter; a record ending in one has an empty last field
    }
}

// Up to the next delimiter or line end.
QString TextRecordReader::ReadUnquotedRest() {
    const QChar* start = m_at;
    while (m_at < m_end && *m_at != m_delimiter && !IsLineBreak(*m_at))
        ++m_at;
    return QString(start, m_at - start);
}

QString TextRecordReader::ReadQuotedField() {
    const int startLine = m_line;
    ++m_at; // the opening quote
    QString field;
    const QChar* chunk = m_at;
    for (;; ++m_at) {
        if (m_at == m_end)
            throw Error(
                QStringLiteral("Line %1: a quoted field has no closing quote").arg(startLine));
        // LF counts a line, and CR counts one only when no LF follows, so CR LF counts once, on
        // its LF.
        if (*m_at == u'\n' || (*m_at == u'\r' && (m_at + 1 == m_end || m_at[1] != u'\n')))
            ++m_line;
        if (*m_at != kQuote)
            continue;
        // Text is appended in runs ending at each quote. For a doubled quote, chunk restarts at
        // the second quote so that it opens the next run. In "a""b", the runs a and "b give a"b.
        field.append(chunk, m_at - chunk);
        if (m_at + 1 < m_end && m_at[1] == kQuote) {
            ++m_at; // a doubled quote: keep one, go on after the second
            chunk = m_at;
            continue;
        }
        ++m_at;
        return field;
    }
}

void TextRecordReader::ReadFixedLength(TextRecord& record) {
    const QChar* lineStart = m_at;
    while (!AtLineEnd())
        ++m_at;
    // The whole line is read first, so m_at ends at the line end whatever the widths cover.
    const QStringView line(lineStart, m_at - lineStart);
    qsizetype start = 0;
    for (const int width : m_widths) {
        // A width of 0 or less takes no room; mid clips a field that runs past the line end,
        // giving a short or empty field.
        const qsizetype take = width > 0 ? width : 0;
        record.fields.push_back(line.mid(start, take).trimmed().toString());
        start += take;
    }
}

} // namespace db
