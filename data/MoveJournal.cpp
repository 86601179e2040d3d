/*
 * Keeps a small JSON record of a file move in the program folder, written so that a crash leaves
 * either the old record or the new one. Write turns the record into JSON and hands it to
 * WriteWhole. Read drops any half-written ".new" file and parses the record, giving none when it
 * is missing or its inventory identity cannot be read. Remove deletes the record. Files are
 * identified by device and inode numbers, which IdentityOf reads.
 */
#include "MoveJournal.h"

#include "DbError.h"
#include "SafeFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The numbers are stored as decimal strings, since JSON numbers are doubles and could lose
// precision on large device or inode values.
QJsonObject ToJson(const FileIdentity& id) {
    return {{QStringLiteral("device"), QString::number(id.device)},
            {QStringLiteral("inode"), QString::number(id.inode)}};
}

std::optional<FileIdentity> FromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    bool deviceRead = false;
    bool inodeRead = false;
    const FileIdentity id{
        static_cast<dev_t>(value[QStringLiteral("device")].toString().toULongLong(&deviceRead)),
        static_cast<ino_t>(value[QStringLiteral("inode")].toString().toULongLong(&inodeRead))};
    // When either number is missing or cannot be parsed, the whole identity is none.
    return deviceRead && inodeRead ? std::optional(id) : std::nullopt;
}

// Written and synced under a name of its own, then put in place in one step.
int WriteWhole(const QString& path, const QByteArray& bytes) {
    const QByteArray part = QFile::encodeName(path + QStringLiteral(".new"));
    // The part file is owner-only, and O_TRUNC clears a leftover from an earlier failed write.
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = korv::WriteAll(fd, bytes.constData(), bytes.size());
    // fsync runs before the rename, so the content is on disk before the file takes the record's
    // name.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    if (error == 0 && std::rename(part.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    // On any failure the part file is removed and the error number is returned; 0 means the record
    // is in place.
    if (error != 0)
        ::unlink(part.constData());
    return error;
}

} // namespace

std::optional<FileIdentity> IdentityOf(const QString& path) {
    struct stat status {};
    // lstat gives a symlink's own identity, not its target's.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

QString RemovalFailureText(const QString& path, int error) {
    return QStringLiteral("The file '%1' cannot be removed (%2)")
        .arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

MoveJournal::MoveJournal(const QString& programFolder)
    : m_path(programFolder + QStringLiteral("/.korv-move")) {}

QString MoveJournal::CopyName() const {
    return m_path + QStringLiteral("-copy");
}

std::optional<MoveRecord> MoveJournal::Read() const {
    // A record killed while it was written is not the record.
    QFile::remove(m_path + QStringLiteral(".new"));
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    const auto inventoryId = FromJson(json[QStringLiteral("inventoryId")]);
    if (!inventoryId)
        return std::nullopt;
    // Only inventoryId is required. A missing user reads as 0, missing texts read as "", and a
    // missing copyId reads as none.
    return MoveRecord{static_cast<uid_t>(json[QStringLiteral("user")].toString().toULongLong()),
                      json[QStringLiteral("inventory")].toString(),
                      *inventoryId,
                      json[QStringLiteral("setAside")].toString(),
                      json[QStringLiteral("target")].toString(),
                      FromJson(json[QStringLiteral("copyId")])};
}

void MoveJournal::Write(const MoveRecord& record) const {
    QJsonObject json{{QStringLiteral("user"), QString::number(record.user)},
                     {QStringLiteral("inventory"), record.inventory},
                     {QStringLiteral("inventoryId"), ToJson(record.inventoryId)},
                     {QStringLiteral("setAside"), record.setAside},
                     {QStringLiteral("target"), record.target}};
    // copyId is written only when present, which Read gives back as none.
    if (record.copyId)
        json.insert(QStringLiteral("copyId"), ToJson(*record.copyId));
    if (const int error = WriteWhole(m_path, QJsonDocument(json).toJson()))
        throw db::Error(db::WriteFailureText(m_path, error));
}

void MoveJournal::Remove() const {
    // A record that is already gone is not an error.
    if (::unlink(QFile::encodeName(m_path).constData()) != 0 && errno != ENOENT)
        throw db::Error(RemovalFailureText(m_path, errno));
}
