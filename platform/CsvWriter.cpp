/*
 * Collects a CSV file's text in a buffer and writes it out, as UTF-8, to a file opened beside the
 * target. The constructor checks that the target name is free, opens that file, and queues the
 * byte-order mark and the header line. WriteRow appends one line per call and flushes once the
 * buffer reaches the threshold. Publish writes the rest, syncs, closes and renames the file to the
 * target. Until Publish succeeds, the destructor removes the file, so an exception thrown anywhere
 * on the way leaves no file under either name. Every write failure is raised as Error through
 * FailWriting.
 */
#include "CsvWriter.h"

#include "CrLf.h"
#include "DbError.h"
#include "DisplayFormat.h"
#include "FreeName.h"
#include "NumericText.h"
#include "SafeFile.h"

#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace db {
namespace {

// Counted in UTF-16 units, not bytes. The reserve in the constructor adds 1024 units so that the
// row which crosses this mark usually fits without a reallocation.
constexpr qsizetype kFlushSize = 1 << 16;

bool NeedsQuotes(const QString& text) {
    for (const QChar c : text)
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    return false;
}

// An embedded quote is doubled: a"b is written as "a""b". The contains check avoids copying the
// text when there is no quote in it.
void AppendQuoted(QString& out, const QString& text) {
    out += u'"';
    if (text.contains(u'"'))
        out += QString(text).replace(u'"', QStringLiteral("\"\""));
    else
        out += text;
    out += u'"';
}

void AppendPlain(QString& out, const QString& text) {
    if (NeedsQuotes(text))
        AppendQuoted(out, text);
    else
        out += text;
}

// A value that does not convert to a date is written as its text. A date at exactly midnight is
// written as the day alone.
QString DateText(const Value& value) {
    const auto date = value.toDate();
    if (!date)
        return value.toText();
    return korv::HasTimeOfDay(*date) ? korv::FormatDayTime(*date) : korv::FormatDay(date->date());
}

// The sign goes before the symbol: -3.00 with "$" gives "-$3.00", not "$-3.00".
QString MoneyText(korv::Money amount, bool allPlaces, const QString& currencySymbol) {
    const QString digits = allPlaces ? korv::FormatRate(amount) : korv::FormatMoney(amount);
    if (currencySymbol.isEmpty())
        return digits;
    return digits.startsWith(u'-') ? u'-' + currencySymbol + digits.mid(1)
                                   : currencySymbol + digits;
}

QString ValueText(const Value& value, const TextColumn& column, const QString& currencySymbol) {
    switch (column.type) {
    case TextType::Text:
        return value.toText();
    case TextType::Short:
    case TextType::Integer:
        return QString::number(value.toInteger());
    case TextType::Single:
    case TextType::Double:
        return korv::NumberText(value.toDouble());
    case TextType::Currency:
        return MoneyText(value.toMoney(), column.allPlaces, currencySymbol);
    case TextType::Date:
        return DateText(value);
    case TextType::YesNo:
        return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    // Reached only for a column type outside the cases above.
    return value.toText();
}

} // namespace

// The name is checked before anything is opened, so a taken target throws without creating a file.
CsvWriter::CsvWriter(const QString& target, std::vector<TextColumn> columns, QString currencySymbol)
    : m_target(target), m_columns(std::move(columns)), m_currencySymbol(std::move(currencySymbol)) {
    if (const QString taken = korv::NameNotFreeText(target, korv::Naming::QuotedPath);
        !taken.isEmpty())
        throw Error(taken);
    if (!korv::OpenNewFileBeside(m_file, target))
        FailWriting(errno);
    m_pending.reserve(kFlushSize + 1024);
    // Turned into the three UTF-8 bytes EF BB BF by the first Flush.
    m_pending += QChar(0xFEFF); // the byte-order mark
    WriteHeader();
}

CsvWriter::~CsvWriter() {
    if (!m_published && !m_file.fileName().isEmpty())
        m_file.remove();
}

void CsvWriter::WriteHeader() {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            m_pending += u',';
        AppendPlain(m_pending, m_columns[i].name);
    }
    m_pending += korv::kCrLf;
}

// The count is checked before anything is appended, so a rejected row leaves the buffer ending on
// a whole line.
void CsvWriter::WriteRow(std::span<const Value> row) {
    if (row.size() != m_columns.size())
        throw Error(QStringLiteral("A row of %1 values cannot be written into %2 columns")
                        .arg(row.size())
                        .arg(m_columns.size()));
    for (size_t i = 0; i < row.size(); ++i) {
        if (i > 0)
            m_pending += u',';
        AppendField(row[i], m_columns[i]);
    }
    m_pending += korv::kCrLf;
    // Flushing only after a whole line means a surrogate pair is never split between two UTF-8
    // conversions.
    if (m_pending.size() >= kFlushSize)
        Flush();
}

void CsvWriter::AppendField(const Value& value, const TextColumn& column) {
    // A Null value leaves nothing between the commas. A Text column always quotes, so an empty
    // text becomes "" and can be told apart from Null.
    if (value.isNull())
        return;
    if (column.type == TextType::Text)
        AppendQuoted(m_pending, value.toText());
    else
        AppendPlain(m_pending, ValueText(value, column, m_currencySymbol));
}

// Straight to the file, past the device's buffer, so that a failed write keeps its errno.
void CsvWriter::Flush() {
    const QByteArray bytes = m_pending.toUtf8();
    // A nonzero result is taken as the errno of the failed write.
    if (const int error = korv::WriteAll(m_file.handle(), bytes.constData(), bytes.size()))
        FailWriting(error);
    m_pending.resize(0);
}

// The order matters. The data is synced before the file is closed and renamed, so the target name
// never shows a file whose contents have not reached the disk.
void CsvWriter::Publish() {
    Flush();
    if (::fsync(m_file.handle()) != 0)
        FailWriting(errno);
    m_file.close();
    if (!korv::PublishWithoutOverwrite(m_file.fileName(), m_target)) {
        // errno is saved first because the QFileInfo check below may change it.
        const int error = errno;
        if (QFileInfo::exists(m_target))
            throw Error(QStringLiteral("The file '%1' already exists").arg(m_target));
        FailWriting(error);
    }
    // From here on the destructor leaves the file alone.
    m_published = true;
}

void CsvWriter::FailWriting(int error) const {
    throw Error(WriteFailureText(m_target, error));
}

void WriteCsvFile(const QString& target, const std::vector<TextColumn>& columns,
                  const std::vector<TextRow>& rows, const QString& currencySymbol) {
    // If WriteRow or Publish throws, the writer's destructor removes the unfinished file.
    CsvWriter writer(target, columns, currencySymbol);
    for (const TextRow& row : rows)
        writer.WriteRow(row);
    writer.Publish();
}

} // namespace db
