/*
 * Splits, cuts and maps the import wizard's input records onto a table's fields. SplitRecord finds
 * a delimiter among kDelimiterItems on its first use and keeps it in the caller's string for later
 * lines. CutFixedRecord cuts records by the layout's widths instead. MapAndValidate sends a
 * field's value to each table field its MapTo names, and either checks it or shows how the import
 * will store it. BuildDatePattern writes the pattern that PatternOrder reads back when dates are
 * parsed.
 */
#include "ImportLayout.h"

#include "DateText.h"
#include "DbError.h"
#include "DisplayFormat.h"
#include "ImportField.h"
#include "MessageService.h"
#include "NumericText.h"
#include "SharedHelpers.h"
#include "TextRecordReader.h"

namespace import {

// "T" stands for Tab; every other item is the delimiter character itself. This order is the order
// Candidates hands to FirstDelimiter.
const std::array<QString, 30> kDelimiterItems = {",", "T", "!",  "#", "%", "&", "'", "(", ")", "*",
                                                 "+", "-", "/",  ":", ";", "<", ">", "=", "?", "@",
                                                 "[", "]", "\\", "^", "_", "`", "{", "}", "|", "~"};

namespace {

// When the caller's message holds exactly this text, SplitRecord shows the error at once instead
// of writing it into message.
const QString kNeedMsg = QStringLiteral("Need Msg");

QChar DelimiterChar(const QString& item) {
    return item == u"T" ? QChar(u'\t') : item.at(0);
}

QString DelimiterItem(QChar c) {
    return c == u'\t' ? QStringLiteral("T") : QString(c);
}

QString Candidates() {
    QString all;
    for (const QString& item : kDelimiterItems)
        all += DelimiterChar(item);
    return all;
}

// A new field starts mapped to nothing, with Name as given.
InputField NewField(const QString& name) {
    InputField field;
    field.Name = name;
    field.MapTo = kNotAssigned;
    return field;
}

bool IsTarget(const QString& name, const QStringList& mapTo) {
    return mapTo.contains(name);
}

// The order a pattern such as "dd-mm-yyyy" writes its day, month and year in.
korv::DateOrder PatternOrder(const QString& pattern) {
    QString code;
    for (const QString& piece : pattern.split(u'-'))
        if (!piece.isEmpty())
            code += piece.at(0).toUpper();
    static const std::pair<const char*, korv::DateOrder> orders[] = {
        {"DMY", korv::DateOrder::DayMonthYear},
        {"DYM", korv::DateOrder::DayYearMonth},
        {"MYD", korv::DateOrder::MonthYearDay},
        {"YDM", korv::DateOrder::YearDayMonth},
        {"YMD", korv::DateOrder::YearMonthDay}};
    for (const auto& [name, order] : orders)
        if (code == QLatin1String(name))
            return order;
    return korv::DateOrder::MonthDayYear;
}

// The value is read in the pattern's order only when ParseDateText cannot read it.
std::optional<QDateTime> ReadDate(const QString& value, const QString& datePattern) {
    if (auto date = korv::ParseDateText(value))
        return date;
    return korv::ParseDateInOrder(value, PatternOrder(datePattern));
}

// The check of a value for its target: the message tail of the first rule it breaks, or "".
QString CheckFailure(const QString& value, const QString& format, bool isText,
                     const QString& datePattern) {
    // The rules are tried in this order, and the first one broken gives the message.
    if (format == korv::kFormatMoney && !korv::IsNumeric(value))
        return QStringLiteral("You cannot assign text to a Currency.");
    if (format == korv::kFormatWhole && !korv::IsNumeric(value))
        return QStringLiteral("You cannot assign text to a Number.");
    if (korv::IsDateFormat(format) && !ReadDate(value, datePattern))
        return QStringLiteral("You cannot assign text to a Date.");
    if (!isText && !korv::IsNumeric(value))
        return QStringLiteral("You cannot assign text to a Number.");
    return QString();
}

// Why the import refuses the value for its column, in the words of the check where one
// describes it (a Yes/No field is no number to the person), or "" with the value it stores.
QString ImportFailure(const QString& value, const QString& format, bool isText,
                      const db::FieldInfo& column, const QString& datePattern, db::Value& stored) {
    const QString refusal = ImportRefusal(value, column, db::TextSchema{}, stored);
    if (refusal.isEmpty())
        return QString();
    // Boolean columns keep the import's own refusal, with a period added. Other columns use
    // CheckFailure's words when it has any.
    const QString described = column.type == db::AdoType::Boolean
                                  ? QString()
                                  : CheckFailure(value, format, isText, datePattern);
    return described.isEmpty() ? refusal + u'.' : described;
}

QString Converted(const QString& value, const QString& format, const QString& datePattern) {
    if (!korv::IsDateFormat(format))
        return korv::FormatText(value, format);
    const auto date = ReadDate(value, datePattern);
    // A date that cannot be read is shown as typed, not emptied.
    if (!date)
        return value;
    return format == korv::kFormatDay ? korv::FormatDay(date->date()) : korv::FormatDayTime(*date);
}

// Target t of a field whose text is value: why it refuses the text ("" when it takes it), and
// in shown what its preview cell shows. The import takes no key; every other field it takes as
// its column's type does, and then the check is the import's own conversion, which also gives
// what the import stores. A value the import refuses is shown as it stands.
QString TargetFailure(const QString& value, const TableInfo& table, qint16 t,
                      const std::vector<db::FieldInfo>& columns, const QString& datePattern,
                      bool check, QString& shown) {
    const QString& format = table.Formats[t];
    shown = value;
    // Key field 0, and any target past the known columns, take the check path below instead of the
    // import's conversion.
    if (t > 0 && t < qint16(columns.size())) {
        db::Value stored;
        const QString failure =
            ImportFailure(value, format, table.IsText[t], columns[t], datePattern, stored);
        if (failure.isEmpty())
            shown = ImportedValueText(stored, format);
        return failure;
    }
    const QString failure = CheckFailure(value, format, table.IsText[t], datePattern);
    // With check on, a failing value stays raw in shown. With check off, it is converted anyway.
    if (failure.isEmpty() || !check)
        shown = Converted(value, format, datePattern);
    return failure;
}

} // namespace

void ResetLayoutFields(InputLayout& layout) {
    // Fields always keeps at least one blank entry, even with NumFields 0.
    layout.Fields.assign(1, NewField(QString()));
    layout.NumFields = 0;
}

void CopyField(const InputField& source, InputField& target) {
    target.Name = source.Name;
    target.Width = source.Width;
    target.Format = source.Format;
    target.MapTo = source.MapTo;
}

// Only the first NumFields fields are searched for a name match. For example, old fields A and B
// with entries B and C give B with its old Width, Format and MapTo, and C new and unassigned. No
// entries leaves one blank field and NumFields 0.
void RebuildLayout(InputLayout& layout, const QStringList& entries) {
    std::vector<InputField> rebuilt;
    rebuilt.reserve(entries.size());
    const auto inUse = layout.Fields.begin() +
                       std::min<qsizetype>(layout.NumFields, qsizetype(layout.Fields.size()));
    for (const QString& entry : entries) {
        InputField field = NewField(entry);
        const auto match = std::find_if(layout.Fields.begin(), inUse,
                                        [&](const InputField& f) { return f.Name == entry; });
        if (match != inUse)
            CopyField(*match, field);
        rebuilt.push_back(std::move(field));
    }
    layout.Fields = std::move(rebuilt);
    layout.NumFields = static_cast<qint16>(entries.size());
    if (layout.Fields.empty())
        layout.Fields.push_back(NewField(QString()));
}

void SplitRecord(const QString& record, QStringList& parts, QString& delimiter, QString& message) {
    // parts[0] is an empty placeholder, so the fields start at index 1.
    parts = QStringList{QString()};
    std::vector<QString> fields;
    try {
        if (delimiter.isEmpty()) {
            const QChar found = db::TextRecordReader::FirstDelimiter(record, Candidates());
            if (!found.isNull())
                delimiter = DelimiterItem(found);
        }
        // When no candidate is found, a comma cuts the record, but delimiter stays empty, so the
        // next call searches again.
        const QChar cut = delimiter.isEmpty() ? QChar(u',') : DelimiterChar(delimiter);
        db::TextRecordReader::SplitRecord(record, cut, fields);
    } catch (const db::Error& e) {
        // The fields cut before the error are still handed back.
        for (QString& field : fields)
            parts << std::move(field);
        if (message == kNeedMsg)
            ShowError(e.description());
        else
            message = QStringLiteral("Error: ") + e.description();
        return;
    }
    for (QString& field : fields)
        parts << std::move(field);
}

QStringList CutFixedRecord(const QString& record, const InputLayout& layout) {
    std::vector<int> widths;
    for (int k = 0; k < layout.NumFields; ++k)
        widths.push_back(layout.Fields[k].Width);
    QStringList values;
    db::TextRecord cut;
    auto reader = db::TextRecordReader::FixedLength(record, widths);
    // When the reader yields no record, the result is one empty value per width.
    if (!reader.Next(cut))
        cut.fields.assign(widths.size(), QString());
    for (QString& value : cut.fields)
        values << std::move(value);
    return values;
}

bool MapAndValidate(InputField& field, const TableInfo& table, std::vector<qint16>& targets,
                    QStringList& values, qint32 row, bool& found, bool check,
                    const QString& datePattern, QString& messages,
                    const std::vector<db::FieldInfo>& columns) {
    targets.clear();
    values.clear();
    // MapTo is a comma list of table field names. Each match adds its index to targets and its
    // preview text to values. field.Format ends as the last target's format.
    const QStringList mapTo = field.MapTo.split(u',');
    for (qint16 t = 0; t < table.FieldCount; ++t) {
        if (!IsTarget(table.FieldNames[t], mapTo))
            continue;
        targets.push_back(t);
        field.Format = table.Formats[t];
        QString shown;
        const QString failure =
            TargetFailure(field.Value, table, t, columns, datePattern, check, shown);
        values << shown;
        // With check on, the first refused target adds a message such as "Error @ Row[3] for Field
        // mapped to 'Price'", followed by the reason, and ends the mapping with false. Otherwise
        // found is set for each target.
        if (check && !failure.isEmpty()) {
            messages += QStringLiteral("Error @ Row[%1] for Field mapped to '%2'\r\n\t%3\r\n")
                            .arg(row)
                            .arg(table.FieldNames[t], failure);
            return false;
        }
        found = true;
    }
    return true;
}

QString BuildDatePattern(const QString& orderCode, const QString& monthItem, const QString& dayItem,
                         const QString& yearItem) {
    // Each item gives its first four characters, trimmed. For example, orderCode "DMY" with day
    // "dd", month "mm" and year "yyyy" gives "dd-mm-yyyy". Letters other than M, D and Y are
    // skipped.
    const auto piece = [](const QString& item) { return item.left(4).trimmed(); };
    QStringList pieces;
    for (const QChar position : orderCode) {
        if (position == u'M')
            pieces << piece(monthItem);
        else if (position == u'D')
            pieces << piece(dayItem);
        else if (position == u'Y')
            pieces << piece(yearItem);
    }
    return pieces.join(u'-');
}

} // namespace import
