/*
 * Keeps a control's saved properties in a map keyed by name and turns stored values into typed
 * reads. WriteProperty drops an entry equal to the default it is given, and ReadProperty falls
 * back to the caller's default when a name is absent. Each typed read goes through ReadProperty
 * and then the helpers in the anonymous namespace, which sort a QVariant into number, text or Bool
 * and turn it into a double where they can. Any value a read cannot convert gives an empty
 * optional.
 */
#include "PropertyBag.h"

#include <cmath>
#include <limits>
#include <utility>

namespace PelButtons {

namespace {

// Bool is not in this list, so ToNumber and the typed reads check it separately.
bool IsNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool IsText(const QVariant& value) {
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

std::optional<double> ToNumber(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0; // a saved True reads back as the number -1
    if (IsNumber(value))
        return value.toDouble();
    // The text is trimmed before parsing, so " 12 " reads as 12, while "12abc" fails and gives
    // none.
    if (IsText(value)) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

} // namespace

PropertyBag::PropertyBag(QVariantMap values) : m_Values(std::move(values)) {}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    return m_Values.value(name, defaultValue);
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                const QVariant& defaultValue) {
    // A name written with its default is removed, so a later read returns whatever default that
    // reader passes.
    if (value == defaultValue)
        m_Values.remove(name);
    else
        m_Values.insert(name, value);
}

std::optional<QString> PropertyBag::ReadText(const QString& name,
                                             const QString& defaultValue) const {
    const QVariant value = ReadProperty(name, defaultValue);
    // Numbers and Bools come back in QVariant's text form, so a stored Bool true reads as "true".
    // Other types, such as a QFont, give none.
    if (IsText(value) || IsNumber(value) || value.typeId() == QMetaType::Bool)
        return value.toString();
    return std::nullopt;
}

std::optional<bool> PropertyBag::ReadBool(const QString& name, bool defaultValue) const {
    const QVariant value = ReadProperty(name, defaultValue);
    // The checks run in order: a real Bool, then "True" or "False" in any case, then any number. A
    // number counts as true when it is nonzero, so both "-1" and 2 read as true, while text such
    // as "yes" gives none.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = IsText(value) ? value.toString().trimmed() : QString();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = ToNumber(value))
        return *number != 0.0;
    return std::nullopt;
}

std::optional<OleColor> PropertyBag::ReadColor(const QString& name, OleColor defaultValue) const {
    const auto number = ToNumber(ReadProperty(name, defaultValue));
    // NaN has to be refused here, because NaN fails both range comparisons below and would pass
    // them.
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    // Forms may hold a colour as a signed or an unsigned 32-bit number.
    const double rounded = std::round(*number);
    // The range runs from the signed minimum to the unsigned maximum, so -2147483648 and
    // 4294967295 are both accepted. The value is rounded first, so 255.6 is tested as 256.
    if (rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return static_cast<OleColor>(static_cast<qint64>(rounded));
}

std::optional<float> PropertyBag::ReadSingle(const QString& name, float defaultValue) const {
    // This takes the same inputs as ToNumber, so a stored True reads as -1.0.
    if (const auto number = ToNumber(ReadProperty(name, defaultValue)))
        return static_cast<float>(*number);
    return std::nullopt;
}

std::optional<QFont> PropertyBag::ReadFont(const QString& name, const QFont& defaultValue) const {
    const QVariant value = ReadProperty(name, defaultValue);
    // A stored QFont is returned as it is. Otherwise only text that QFont::fromString accepts
    // gives a font.
    if (value.typeId() == QMetaType::QFont)
        return value.value<QFont>();
    QFont font;
    if (IsText(value) && font.fromString(value.toString()))
        return font;
    return std::nullopt;
}

} // namespace PelButtons
