#pragma once

#include "AppSettings.h"
#include "HeldToFileRights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The folder of the main program's settings file.
inline QString SettingsFolder() {
    return QFileInfo(korv::OpenSettings()->fileName()).absolutePath();
}

// A file where the settings folder goes: no setting can be stored, as the folder cannot be
// made. False when it could not be put there.
inline bool PutAFileWhereTheSettingsFolderGoes() {
    const QString folder = SettingsFolder();
    QDir(folder).removeRecursively();
    QFile file(folder);
    return file.open(QIODevice::WriteOnly) && file.write("not a folder") > 0;
}

// While it lives, the settings file and its folder only read, for this thread as for any user:
// settings are read as usual and none can be stored. The file must be there.
class SettingsThatOnlyRead {
public:
    SettingsThatOnlyRead() : m_file(korv::OpenSettings()->fileName()) {
        QFile(m_file).setPermissions(QFile::ReadOwner);
        QFile(SettingsFolder()).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    ~SettingsThatOnlyRead() {
        QFile(SettingsFolder())
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile(m_file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    SettingsThatOnlyRead(const SettingsThatOnlyRead&) = delete;
    SettingsThatOnlyRead& operator=(const SettingsThatOnlyRead&) = delete;

private:
    QString m_file;
    HeldToFileRights m_rights;
};
