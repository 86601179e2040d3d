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
// Stores a setting. One that cannot be stored is told in a message box, with what keeps it
// from the settings file and what that stops: meaning says what the setting is for people ("the
// default Employee"). False then.
bool WriteSetting(const QString& section, const QString& key, const QString& value,
                  const QString& meaning = QString());

// Why a settings file whose status is not NoError after a sync could not be written: its
// folder that does not exist and cannot be made, a disk that only reads, a read-only folder or
// file, a full disk, the file-size limit, a damaged file; then that what was therefore not
// stored, and what to do about it. A sentence without its final full stop.
QString SettingsWriteFailure(const QSettings& settings, const QString& what);
// Why a settings file whose status is not NoError could not be read: damaged, or unreadable.
QString SettingsReadFailure(const QSettings& settings);

// The password every inventory file is keyed with: the setting "Inventory"/"Password",
// kDefaultInventoryPassword when it is not set.
inline const QString kDefaultInventoryPassword = QStringLiteral("8096");
QString InventoryPassword();

} // namespace korv
