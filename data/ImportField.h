#pragma once

#include "Recordset.h"
#include "TextTable.h"

#include <QString>

// How a text import takes one input field into a field of its table. The import, its test run
// and its preview all go by these rules, so that the test run lists what the import refuses and
// the preview shows what it writes.
// How the target takes a field's text: as the target's type, and, unless the target holds
// text, never empty. Each target of a field reads the text as the file holds it, so a field
// may fill targets of different types.
db::TextColumn ImportColumnFor(const db::FieldInfo& target);

// True for a text longer than the target keeps.
bool IsTooLongFor(const db::Value& value, const db::FieldInfo& target);

// Why the import refuses the field for the target ("'1.5' is not a whole number"), or "" when
// it takes it, as value.
QString ImportRefusal(const QString& field, const db::FieldInfo& target,
                      const db::TextSchema& schema, db::Value& value);

// The text of a value the import stores, as its preview shows it in a field of that display
// format: an amount with every decimal it keeps and at least two, a Yes/No as -1 or 0.
QString ImportedValueText(const db::Value& value, const QString& format);

// A value that puts nothing into a record: Null, or a text of blanks and NUL characters only.
bool IsEmptyImportValue(const db::Value& value);
