#include "ImportField.h"

db::TextColumn ImportColumnFor(const QString& name, const db::FieldInfo& target, int width) {
    db::TextColumn column{name, db::TextTypeOf(target.type), width};
    column.required = column.type != db::TextType::Text;
    return column;
}

bool IsTooLongFor(const db::Value& value, const db::FieldInfo& target) {
    return target.type == db::AdoType::VarChar && value.kind() == db::Value::Kind::Text &&
           value.toText().size() > target.definedSize;
}

QString ImportRefusal(const QString& field, const db::FieldInfo& target,
                      const db::TextSchema& schema, db::Value& value) {
    db::FieldConversion converted =
        db::ConvertField(field, ImportColumnFor(target.name, target, 0), schema);
    if (!converted.refusal.isEmpty())
        return converted.refusal;
    if (IsTooLongFor(converted.value, target))
        return QStringLiteral("The text is longer than %1 characters").arg(target.definedSize);
    value = std::move(converted.value);
    return QString();
}

bool IsEmptyImportValue(const db::Value& value) {
    if (value.kind() != db::Value::Kind::Text)
        return value.isNull();
    for (const QChar c : value.toText())
        if (!c.isSpace() && !c.isNull())
            return false;
    return true;
}
