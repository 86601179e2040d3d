#pragma once

#include "DbValue.h"
#include "TextTable.h"

#include <QFile>
#include <QString>
#include <span>
#include <vector>

namespace db {

// Writes a comma-separated file in the common spreadsheet form: a header line of the column
// names, then one line per row, each ended by CR LF; fields with a comma, a double quote or a
// line break are written between double quotes with the quotes inside doubled. Text columns
// are always quoted, so that a text that looks like a number stays a text and an empty text
// ("") is told from a missing one (nothing).
//
// Values are written by their column's type, as the program shows them, "." as the decimal
// point whatever the locale: whole numbers plainly, Single/Double with all their digits,
// Currency as "##0.00" after the currency symbol when one is given ("$12.50", "-$3.00"), or with
// every place it has where its column says so ("$0.0933"), dates as "dd-mmm-yy" (with
// " hh:mm AMPM" when they carry a time of day), Yes/No as "Yes" or "No"; Null as an empty field.
//
// The file is UTF-8 and starts with the byte-order mark: spreadsheets then read its accented
// letters right when the file is opened by a double click, and the reading side of this layer
// skips the mark.
//
// It is written under a temporary name in the target's folder, synced, and only then given
// its name, which it takes only if no file has it: an existing file is never replaced, and
// a failure leaves nothing behind.
class CsvWriter {
public:
    // Throws Error "The file '...' already exists" when target is not free for a new file
    // (korv::NameNotFreeText), and "... cannot be written" when no file can be made in its
    // folder.
    CsvWriter(const QString& target, std::vector<TextColumn> columns,
              QString currencySymbol = QString());
    ~CsvWriter();
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    // One value per column, in the columns' order.
    void WriteRow(std::span<const Value> row);
    // Gives the finished file its name. Throws Error when the name was taken in the meantime
    // or the file cannot be completed; the file is then removed.
    void Publish();

private:
    void WriteHeader();
    void AppendField(const Value& value, const TextColumn& column);
    void Flush();
    // error is the errno of what failed.
    [[noreturn]] void FailWriting(int error) const;

    QString m_target;
    std::vector<TextColumn> m_columns;
    QString m_currencySymbol;
    QFile m_file;
    QString m_pending;
    bool m_published = false;
};

// Writes rows to a new comma-separated file at target, as CsvWriter does.
void WriteCsvFile(const QString& target, const std::vector<TextColumn>& columns,
                  const std::vector<TextRow>& rows, const QString& currencySymbol = QString());

} // namespace db
