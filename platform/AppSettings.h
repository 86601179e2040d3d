#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace korv {

// The main program's application name: its settings and its per-user data folder are named
// after it, and the report program finds them under the same name.
inline const QString kMainProgramName = QStringLiteral("Korvane Pro");

// The per-user settings both programs share: an INI file of the application "Korvane Pro",
// read and written as "Section/Key".
std::unique_ptr<QSettings> OpenSettings();
// The same store of another edition's application ("Korvane Basic"), which the report program
// reads for that edition.
std::unique_ptr<QSettings> OpenSettingsOf(const QString& application);
QString ReadSetting(const QString& section, const QString& key,
                    const QString& defaultValue = QString());
void WriteSetting(const QString& section, const QString& key, const QString& value);

// The password every inventory file is keyed with: the setting "Inventory"/"Password",
// kDefaultInventoryPassword when it is not set.
inline const QString kDefaultInventoryPassword = QStringLiteral("8096");
QString InventoryPassword();

} // namespace korv
