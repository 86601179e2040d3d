#pragma once

#include "CstmBtnEnums.h"
#include "PelBtnExport.h"

#include <QFont>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace PelButtons {

// The saved properties of one control in a form's data. A value equal to its default is not
// kept, so a form stores only what differs. A typed read answers nothing when the stored value
// cannot be read as that type, so that the caller keeps what it had.
class PELBTN_EXPORT PropertyBag {
public:
    PropertyBag() = default;
    explicit PropertyBag(QVariantMap values);

    const QVariantMap& Values() const { return m_Values; }

    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);

    std::optional<QString> ReadText(const QString& name, const QString& defaultValue) const;
    std::optional<bool> ReadBool(const QString& name, bool defaultValue) const;
    std::optional<OleColor> ReadColor(const QString& name, OleColor defaultValue) const;
    std::optional<float> ReadSingle(const QString& name, float defaultValue) const;
    std::optional<QFont> ReadFont(const QString& name, const QFont& defaultValue) const;

private:
    QVariantMap m_Values;
};

} // namespace PelButtons
