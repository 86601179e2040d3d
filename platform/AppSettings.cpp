#include "AppSettings.h"

#include "DbError.h"
#include "MessageService.h"
#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {

namespace {

// The errno of writing bytes into a new file of the folder, as the settings file would be
// written there; 0 when that works. The file is removed again.
int TryWritingIn(const QString& folder, qint64 bytes) {
    const QByteArray path =
        QFile::encodeName(folder + QStringLiteral("/.korv-settings-check-%1").arg(::getpid()));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const QByteArray filler(static_cast<qsizetype>(bytes), '\n');
    int error = WriteAll(fd, filler.constData(), filler.size());
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    ::unlink(path.constData());
    return error;
}

bool FileOnlyReads(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 &&
           ((status.st_mode & 0222) == 0 ||
            ::access(QFile::encodeName(path).constData(), W_OK) != 0);
}

// Why the settings file could not be written, from the errno of writing in the folder where
// it goes (or the nearest folder there is, where that one is missing).
QString WriteCause(const QString& file, const QString& folder, int error) {
    if (error == ENOENT || error == ENOTDIR)
        return QStringLiteral("The folder '%1' of the settings file does not exist and cannot be "
                              "made")
            .arg(QFileInfo(file).absolutePath());
    if (error == EROFS)
        return QStringLiteral("The settings file '%1' is on a disk that can only be read")
            .arg(file);
    if (error == EACCES || error == EPERM)
        return QStringLiteral("The folder '%1' of the settings file is read-only").arg(folder);
    if (db::IsNoRoom(error))
        return QStringLiteral("The disk of the settings file '%1' is full").arg(file);
    if (db::IsSizeLimit(error))
        return QStringLiteral("A write to the settings file '%1' went past the largest file size "
                              "that this program may write on this computer")
            .arg(file);
    if (FileOnlyReads(file))
        return QStringLiteral("The settings file '%1' is read-only").arg(file);
    return QStringLiteral("The settings file '%1' cannot be written").arg(file);
}

// What a person does about the cause, if anything.
QString WhatToDo(int error) {
    if (error == EACCES || error == EPERM)
        return QStringLiteral(". Have that folder made writable, and try again");
    if (db::IsNoRoom(error))
        return QStringLiteral(". Make room there and try again");
    if (db::IsSizeLimit(error))
        return QStringLiteral(". Ask whoever looks after this computer to raise that limit, and "
                              "try again");
    return QString();
}

// The folder where the settings file goes, or the nearest one there is above it.
QString NearestFolder(const QString& file) {
    QString folder = QFileInfo(file).absolutePath();
    while (!QFileInfo::exists(folder) && folder != QFileInfo(folder).absolutePath())
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

} // namespace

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

QString SettingsWriteFailure(const QSettings& settings, const QString& what) {
    const QString file = settings.fileName();
    const QString notStored = QStringLiteral(", so %1 was not stored").arg(what);
    if (settings.status() == QSettings::FormatError)
        return QStringLiteral("The settings file '%1' is damaged").arg(file) + notStored;
    const QString folder = NearestFolder(file);
    int error = ENOTDIR;
    if (QFileInfo(folder).isDir()) {
        // The file is written again whole, the new value with it.
        error = TryWritingIn(folder, QFileInfo(file).size() + 4096);
        if (error == 0 && folder != QFileInfo(file).absolutePath())
            error = ENOENT;
    }
    return WriteCause(file, folder, error) + notStored + WhatToDo(error);
}

QString SettingsReadFailure(const QSettings& settings) {
    const QString file = settings.fileName();
    if (settings.status() == QSettings::FormatError)
        return QStringLiteral("The settings file '%1' is damaged").arg(file);
    return QStringLiteral("The settings file '%1' cannot be read").arg(file);
}

bool WriteSetting(const QString& section, const QString& key, const QString& value,
                  const QString& meaning) {
    auto settings = OpenSettings();
    const QString name = section + u'/' + key;
    const QVariant before = settings->value(name);
    settings->setValue(name, value);
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return true;
    // A change that failed stays pending in the program's settings, for any later sync to
    // write behind the message's back: they hold what the file holds again.
    if (before.isValid())
        settings->setValue(name, before);
    else
        settings->remove(name);
    const QString what =
        meaning.isEmpty() ? QStringLiteral("the setting %1/%2").arg(section, key) : meaning;
    ShowMessage(SettingsWriteFailure(*settings, what) + u'.', MessageIcon::Exclamation);
    return false;
}

QString InventoryPassword() {
    return ReadSetting(QStringLiteral("Inventory"), QStringLiteral("Password"),
                       kDefaultInventoryPassword);
}

} // namespace korv
