#include "AppSettings.h"

namespace korv {
std::unique_ptr<QSettings> OpenSettings() {
    return OpenSettingsOf(kMainProgramName);
}

std::unique_ptr<QSettings> OpenSettingsOf(const QString& application) {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, application,
                                       application);
}

QString ReadSetting(const QString& section, const QString& key, const QString& defaultValue) {
    return OpenSettings()->value(section + u'/' + key, defaultValue).toString();
}

void WriteSetting(const QString& section, const QString& key, const QString& value) {
    auto settings = OpenSettings();
    settings->setValue(section + u'/' + key, value);
    settings->sync();
}

QString InventoryPassword() {
    return ReadSetting(QStringLiteral("Inventory"), QStringLiteral("Password"),
                       kDefaultInventoryPassword);
}

} // namespace korv
