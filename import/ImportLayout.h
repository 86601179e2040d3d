#pragma once

#include "InputLayout.h"
#include "Recordset.h"
#include "TableInfo.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The text import's record layout, its record splitting and its field mapping, apart from the
// wizard's widgets so that the test run, the preview and the import read a record alike.
namespace import {

// The delimiter list's entries in their order; "T" stands for Tab.
extern const std::array<QString, 30> kDelimiterItems;

// The layout's Fields and NumFields from the entries of the input-field list, in list order:
// an entry keeps the name, width, format and mapping of the field of the same name; a new one
// is "<Not Assigned>" with width 0.
void RebuildLayout(InputLayout& layout, const QStringList& entries);

// Name, Width, Format and MapTo; the target's Value stays.
void CopyField(const InputField& source, InputField& target);

// A layout with no fields: one empty entry, nothing in use.
void ResetLayoutFields(InputLayout& layout);

// Cuts one delimited record into parts(1) to parts(n); parts(0) is empty and never used. The
// import's own reading rules cut it (a field in double quotes keeps its delimiters, a doubled
// quote in it stands for one). An empty delimiter is detected: the first delimiter-list
// character outside quotes, kept in the caller's variable ("T" for Tab) for the records that
// follow. A failure ends the split with the parts so far: shown when message is "Need Msg",
// else put in message as "Error: " + its description.
void SplitRecord(const QString& record, QStringList& parts, QString& delimiter, QString& message);

// The values of a fixed-length record, one per field in use, blanks around them removed.
QStringList CutFixedRecord(const QString& record, const InputLayout& layout);

// Resolves input field f to its targets in the table (catalogue order) and converts its value
// for each target from the text as read, giving in values, one per target, the text the
// preview shows there; the field's Value stays as read. With check set, a target that refuses
// the value appends its message to messages and gives false, and later targets are not looked
// at. Given the table's columns, every target but the key is checked by the import's own
// conversion, so the check refuses exactly what the import refuses, and each target's text is
// what the import stores there (an amount with all its decimals, a Yes/No as -1 or 0); a value
// a target refuses is shown as it stands.
bool MapAndValidate(InputField& field, const TableInfo& table, std::vector<qint16>& targets,
                    QStringList& values, qint32 row, bool& found, bool check,
                    const QString& datePattern, QString& messages,
                    const std::vector<db::FieldInfo>& columns = {});

// The date pattern of the input file from the order code ("MDY"...) and the chosen items of
// the month, day and year lists ("mm       01"...): three pieces joined by "-".
QString BuildDatePattern(const QString& orderCode, const QString& monthItem, const QString& dayItem,
                         const QString& yearItem);

} // namespace import
