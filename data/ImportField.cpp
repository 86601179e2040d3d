/*
 * Converts one text field of an input file into a typed value for a target column, and turns
 * stored values back into preview text. ImportRefusal runs the shared text conversion with the
 * column that ImportColumnFor builds, then adds the length check. Because of this, the test run
 * and the import refuse the same fields.
 */
#include "ImportField.h"

#include "DateText.h"
#include "DisplayFormat.h"

db::TextColumn ImportColumnFor(const db::FieldInfo& target) {
    db::TextColumn column{target.name, db::TextTypeOf(target.type), 0};
    // Only a text target accepts an empty field; every other type marks the column as required.
    column.required = column.type != db::TextType::Text;
    return column;
}

// Only VarChar targets have a length limit here. The length counts QChars, so a character outside
// the Basic Multilingual Plane counts as two.
bool IsTooLongFor(const db::Value& value, const db::FieldInfo& target) {
    return target.type == db::AdoType::VarChar && value.kind() == db::Value::Kind::Text &&
           value.toText().size() > target.definedSize;
}

QString ImportRefusal(const QString& field, const db::FieldInfo& target,
                      const db::TextSchema& schema, db::Value& value) {
    db::FieldConversion converted = db::ConvertField(field, ImportColumnFor(target), schema);
    if (!converted.refusal.isEmpty())
        return converted.refusal;
    if (IsTooLongFor(converted.value, target))
        return QStringLiteral("The text is longer than %1 characters").arg(target.definedSize);
    // The value is set only when the field is taken; on a refusal the caller's value is left as it
    // was.
    value = std::move(converted.value);
    return QString();
}

QString ImportedValueText(const db::Value& value, const QString& format) {
    switch (value.kind()) {
    case db::Value::Kind::Null:
        return QString();
    case db::Value::Kind::Integer:
        return QString::number(value.toInteger());
    case db::Value::Kind::Money: {
        const korv::Money amount = value.toMoney();
        // An amount that is whole to the cent takes the money format, while 0.0933 keeps all its
        // decimals as plain text.
        return amount == amount.RoundedToCents() ? korv::FormatMoney(amount) : amount.PlainText();
    }
    case db::Value::Kind::YesNo:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case db::Value::Kind::Date:
        return format == korv::kFormatDayTime ? korv::FormatDayTime(*value.toDate())
                                              : korv::FormatDay(value.toDate()->date());
    case db::Value::Kind::Text:
        return value.toText();
    // A Real value falls through to the field's display format applied to the value's text.
    case db::Value::Kind::Real:
        break;
    }
    return korv::FormatText(value.toText(), format);
}

bool IsEmptyImportValue(const db::Value& value) {
    if (value.kind() != db::Value::Kind::Text)
        return value.isNull();
    // isNull covers NUL characters, so a fixed-width field padded with blanks or NULs counts as
    // empty.
    for (const QChar c : value.toText())
        if (!c.isSpace() && !c.isNull())
            return false;
    return true;
}
