// Set-up step: moves the inventory the settings name out of the build tree into the program
// folder, and names it there in the settings.
//   moveinventory INVENTORY FOLDER
// Does nothing when the settings name another file or the inventory is gone. The inventory moves
// only while no program has it open: the engine's exclusive lock holds it for the whole copy,
// and no other process of this computer may have it open, before the copy or after it. Whatever
// stops the move is told in a sentence, and leaves the inventory, its copy and the settings as
// they were. Exits 0 when there was nothing to move or it moved, 1 when it could not.
#include "AppFolders.h"
#include "AppSettings.h"
#include "Connection.h"
#include "DbError.h"
#include "FileHolders.h"
#include "FreeName.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include <sqlite3.h>

namespace {

const QString kDatabaseSetting = QStringLiteral("Startup/Database");

class Refusal {
public:
    explicit Refusal(QString text) : m_text(std::move(text)) {}
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

QString OpenText(const QString& inventory) {
    return QStringLiteral("The inventory %1 is open in a program, or was left unfinished: close "
                          "KorvPro and run this again")
        .arg(inventory);
}

bool SettingsName(const QString& inventory) {
    const QString named = korv::ReadSetting(QStringLiteral("Startup"), QStringLiteral("Database"));
    return !named.trimmed().isEmpty() && QFileInfo::exists(named.trimmed()) &&
           QFileInfo(named.trimmed()).canonicalFilePath() ==
               QFileInfo(inventory).canonicalFilePath();
}

// A change left unfinished, or a file in WAL mode, is the open program's to finish.
void RefuseEngineFilesBeside(const QString& inventory) {
    for (const char* ending : korv::kEngineFileEndings)
        if (QFileInfo::exists(inventory + QLatin1String(ending)))
            throw Refusal(OpenText(inventory));
}

void RefuseWhileHeldElsewhere(const QString& inventory) {
    if (!korv::OtherProcessesHolding(inventory).isEmpty())
        throw Refusal(OpenText(inventory));
}

// The default inventory's name in the folder, or, where a file already takes it, the first
// free numbered one: a file there may hold a shop's work too, and is never replaced.
QString FreeTargetIn(const QString& folder) {
    const QString base = folder + u'/' + QFileInfo(kDefaultInventoryFileName).completeBaseName();
    const QString suffix = u'.' + QFileInfo(kDefaultInventoryFileName).suffix();
    QString target = base + suffix;
    for (int number = 2; !korv::FileInTheWayOf(target).isEmpty(); ++number)
        target = base + QStringLiteral("-%1").arg(number) + suffix;
    return target;
}

// Stores the setting; an empty text where it was stored, else why not.
QString StoreDatabaseSetting(const QString& path) {
    auto settings = korv::OpenSettings();
    settings->setValue(kDatabaseSetting, path);
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return QString();
    return korv::SettingsWriteFailure(*settings, QStringLiteral("the inventory's new place"));
}

// Holds the inventory under the engine's exclusive lock for as long as this lives: no program
// reads or writes it meanwhile, and one still writing it keeps the lock from being had.
class ExclusiveHold {
public:
    explicit ExclusiveHold(db::Connection& connection) : m_connection(connection) {
        if (sqlite3_exec(m_connection.Handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            throw Refusal(OpenText(m_connection.Path()));
    }
    ~ExclusiveHold() { sqlite3_exec(m_connection.Handle(), "ROLLBACK", nullptr, nullptr, nullptr); }
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;

private:
    db::Connection& m_connection;
};

void CopyWhileHeld(const QString& inventory, const QString& target) {
    const QString before = korv::ReadSetting(QStringLiteral("Startup"), QStringLiteral("Database"));
    auto connection = db::Connection::OpenFile(inventory, korv::InventoryPassword());
    const ExclusiveHold hold(*connection);
    RefuseWhileHeldElsewhere(inventory);
    connection->CopyTo(target);
    // A move keeps who may read and write the file.
    QFile::setPermissions(target, QFile::permissions(inventory));
    const QString notStored = StoreDatabaseSetting(target);
    if (!notStored.isEmpty()) {
        QFile::remove(target);
        throw Refusal(notStored);
    }
    // A program started meanwhile may have opened it from the settings as they were.
    try {
        RefuseWhileHeldElsewhere(inventory);
    } catch (const Refusal&) {
        StoreDatabaseSetting(before);
        QFile::remove(target);
        throw;
    }
    // Gone from the build tree while still held, so that no program opens it there again.
    QFile::remove(inventory);
}

void Move(const QString& inventory, const QString& folder) {
    RefuseEngineFilesBeside(inventory);
    RefuseWhileHeldElsewhere(inventory);
    const QString target = FreeTargetIn(folder);
    std::printf("Moving the inventory %s to %s\n", qPrintable(inventory), qPrintable(target));
    std::fflush(stdout);
    try {
        CopyWhileHeld(inventory, target);
    } catch (const db::Error& error) {
        throw Refusal(QStringLiteral("The inventory %1 could not be moved to %2: %3")
                          .arg(inventory, target, error.description()));
    }
    db::Connection::ReleaseAll();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: moveinventory INVENTORY FOLDER\n");
        return 2;
    }
    const QString inventory = QFileInfo(arguments[0]).absoluteFilePath();
    if (!QFileInfo::exists(inventory) || !SettingsName(inventory))
        return 0;
    // A program in the middle of a write is waited for a little, not as long as a till waits.
    db::Connection::SetBusyTimeout(3000);
    try {
        Move(inventory, QFileInfo(arguments[1]).absoluteFilePath());
    } catch (const Refusal& refusal) {
        std::fprintf(stderr, "%s.\n", qPrintable(refusal.Text()));
        return 1;
    }
    return 0;
}
