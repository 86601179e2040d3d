// Set-up step: moves the inventory the settings name out of the build tree into the program
// folder, and names it there in the settings.
//   moveinventory INVENTORY FOLDER
// Does nothing when the settings name another file or the inventory is gone. The inventory moves
// only while no program of any user has it open: the engine's exclusive lock holds it for the
// whole copy, and the system says that no other process has it open, before the copy and as it
// leaves its place. Where that cannot be known (a program of another user could have it open
// unseen), or a move would lose its group, it stays where it is and is used there, as a sentence
// says. A record of the move in the program folder lets the next run finish or undo a move that
// was killed; whatever stops a move is told in a sentence and leaves the inventory, its copy and
// the settings as they were. Exits 0 when there was nothing to move, it moved or it stays, 1
// when it could not move now.
#include "AppFolders.h"
#include "AppSettings.h"
#include "Connection.h"
#include "DbError.h"
#include "ExclusiveHold.h"
#include "FileHolders.h"
#include "FreeName.h"
#include "MoveJournal.h"
#include "SafeFile.h"
#include "SourceLocks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kDatabaseSetting = QStringLiteral("Startup/Database");

// How a move ends before it is done, told in a sentence.
class EndOfMove {
public:
    explicit EndOfMove(QString text) : m_text(std::move(text)) {}
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

// Stops the move now: run.sh stops too.
class Refusal : public EndOfMove {
    using EndOfMove::EndOfMove;
};

// Leaves the inventory where it is, and KorvPro uses it there.
class Stay : public EndOfMove {
    using EndOfMove::EndOfMove;
};

QString UserName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

QString GroupName(gid_t gid) {
    const group* found = ::getgrgid(gid);
    return found ? QString::fromLocal8Bit(found->gr_name) : QString::number(gid);
}

QString OpenText(const QString& inventory) {
    return QStringLiteral("The inventory %1 is open in a program: close it there (KorvPro or "
                          "KoviRpt, of any user) and run this again")
        .arg(inventory);
}

QString StaysBecause(const QString& inventory, const QString& why) {
    return QStringLiteral("The inventory %1 stays where it is, and KorvPro goes on using it "
                          "there: %2")
        .arg(inventory, why);
}

QString UnseenText(const QString& inventory, uid_t owner) {
    const QString user = UserName(::geteuid());
    if (owner != ::geteuid())
        return StaysBecause(
            inventory, QStringLiteral("a program of another user could have it open, which %1 "
                                      "cannot see, and would lose its work. To move it, run "
                                      "scripts/run.sh as %2, who owns it, while no program has "
                                      "it open")
                           .arg(user, UserName(owner)));
    return StaysBecause(inventory,
                        QStringLiteral("a program of another user could have it open, which %1 "
                                       "cannot see on this disk, and would lose its work. To "
                                       "move it, run scripts/run.sh as the administrator while "
                                       "no program has it open")
                            .arg(user));
}

QString GroupLostText(const QString& inventory, gid_t group) {
    return StaysBecause(inventory,
                        QStringLiteral("moved, it would lose its group %1, which %2 is not in, "
                                       "and the other users of that group with it. To move it, "
                                       "run scripts/run.sh as a user of group %1")
                            .arg(GroupName(group), UserName(::geteuid())));
}

// Refuses, or leaves it where it is, unless no other process has it open.
void RequireNoOtherHolder(const QString& inventory, korv::Holding holding, uid_t owner) {
    if (holding == korv::Holding::Held)
        throw Refusal(OpenText(inventory));
    if (holding == korv::Holding::Unknown)
        throw Stay(UnseenText(inventory, owner));
}

QString NamedInventory() {
    return korv::ReadSetting(QStringLiteral("Startup"), QStringLiteral("Database")).trimmed();
}

bool SameFile(const QString& one, const QString& other) {
    const auto first = IdentityOf(QFileInfo(one).canonicalFilePath());
    return first && first == IdentityOf(QFileInfo(other).canonicalFilePath());
}

bool Is(const QString& path, const std::optional<FileIdentity>& id) {
    return id && IdentityOf(path) == id;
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

void Remove(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw Refusal(RemovalFailureText(path, errno));
}

void Rename(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw Refusal(QStringLiteral("The file '%1' cannot be renamed to '%2' (%3)")
                          .arg(from, to, QString::fromLocal8Bit(std::strerror(errno))));
}

// The inventory's old copy, under its hidden name, once the settings name its new place; false,
// telling why, where it cannot go yet: the next run tries again.
bool RemoveSetAside(const QString& setAside) {
    if (::unlink(QFile::encodeName(setAside).constData()) == 0 || errno == ENOENT)
        return true;
    std::printf("The inventory moved, but its old copy %s was left: %s. It goes at the next "
                "run, or remove it\n",
                qPrintable(setAside), qPrintable(RemovalFailureText(setAside, errno)));
    return false;
}

// One move into a program folder at a time: two checkouts of one user share its folder.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd < 0)
            throw Refusal(QStringLiteral("The program folder %1 cannot be read (%2)")
                              .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            std::printf("Waiting for another move into %s to finish\n", qPrintable(folder));
            std::fflush(stdout);
            ::flock(m_fd, LOCK_EX);
        }
    }
    ~FolderLock() { ::close(m_fd); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd;
};

// What a move left: its copy is removed while the inventory is still in its place; once the
// inventory was set aside, the copy is whole and published, and the move is finished. A move an
// earlier run left (killed) is told.
void SettleMove(const MoveJournal& journal, bool leftByEarlierRun) {
    Remove(journal.CopyName());
    const auto record = journal.Read();
    if (!record)
        return;
    if (record->user != ::geteuid())
        throw Refusal(QStringLiteral("A move of the inventory %1 by %2 into this program folder "
                                     "was left part way: run scripts/run.sh as %2 to finish it")
                          .arg(record->inventory, UserName(record->user)));
    const bool setAside = Is(record->setAside, record->inventoryId);
    const bool published = Is(record->target, record->copyId);
    const auto tell = [&](const char* what) {
        if (leftByEarlierRun)
            std::printf("%s the move of the inventory %s to %s, which an earlier run left part "
                        "way\n",
                        what, qPrintable(record->inventory), qPrintable(record->target));
    };
    if (published && (setAside || SameFile(NamedInventory(), record->target))) {
        tell("Finishing");
        if (const QString notStored = StoreDatabaseSetting(record->target); !notStored.isEmpty())
            throw Refusal(notStored);
        if (setAside && !RemoveSetAside(record->setAside))
            return;
    } else {
        tell("Undoing");
        if (setAside) {
            if (QFileInfo::exists(record->inventory))
                throw Refusal(QStringLiteral("An earlier move left the inventory %1 under the "
                                             "name %2, and another file took its place: rename "
                                             "one of them and run this again")
                                  .arg(record->inventory, record->setAside));
            Rename(record->setAside, record->inventory);
        }
        if (published)
            Remove(record->target);
    }
    journal.Remove();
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

bool MayGiveGroup(gid_t group) {
    if (::geteuid() == 0 || ::getegid() == group)
        return true;
    std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(static_cast<size_t>(
        std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// A move keeps who may read and write the file; a disk that cannot keep them (FAT) keeps the
// inventory where it is.
void KeepGroupAndMode(const QString& copy, const QString& inventory, const struct stat& status) {
    const QByteArray name = QFile::encodeName(copy);
    const int grouped = ::chown(name.constData(), static_cast<uid_t>(-1), status.st_gid);
    const int given = ::chmod(name.constData(), status.st_mode & 07777);
    struct stat made {};
    if ((grouped != 0 || given != 0) &&
        (::stat(name.constData(), &made) != 0 || made.st_gid != status.st_gid ||
         (made.st_mode & 07777) != (status.st_mode & 07777)))
        throw Stay(StaysBecause(
            inventory, QStringLiteral("moved, it would lose its group %1 or its rights %2, which "
                                      "the program folder's disk cannot keep. To move it, name a "
                                      "program folder on another disk with KORV_PROGRAM_FOLDER")
                           .arg(GroupName(status.st_gid))
                           .arg(status.st_mode & 0777, 4, 8, QLatin1Char('0'))));
}

class Move {
public:
    Move(const QString& inventory, const QString& folder)
        : m_inventory(inventory), m_journal(folder),
          m_setAside(QFileInfo(inventory).absolutePath() + QStringLiteral("/.korv-moved-") +
                     QFileInfo(inventory).fileName()),
          m_target(FreeTargetIn(folder)) {}

    void Run() {
        struct stat status {};
        if (::stat(QFile::encodeName(m_inventory).constData(), &status) != 0)
            return;
        RequireNoOtherHolder(m_inventory, korv::OtherHolders(m_inventory), status.st_uid);
        if (!MayGiveGroup(status.st_gid))
            throw Stay(GroupLostText(m_inventory, status.st_gid));
        // The indexes of the log that this user's killed imports left, as KorvPro's start
        // sweeps them.
        db::RemoveAbandonedIndexes(db::MadeIndexListPath());
        std::printf("Moving the inventory %s to %s\n", qPrintable(m_inventory),
                    qPrintable(m_target));
        std::fflush(stdout);
        // Opening it rolls back a change a killed program left unfinished.
        auto connection = db::Connection::OpenFile(m_inventory, korv::InventoryPassword());
        {
            ExclusiveHold hold(*connection, OpenText(m_inventory));
            RequireNoOtherHolder(m_inventory, korv::OtherHolders(m_inventory), status.st_uid);
            hold.RemoveLeftoversBeside();
            m_owner = status.st_uid;
            MoveWhileHeld(*connection, status);
        }
        db::Connection::ReleaseAll();
    }

private:
    void MoveWhileHeld(db::Connection& connection, const struct stat& status) {
        if (QFileInfo::exists(m_setAside))
            throw Refusal(QStringLiteral("The file %1 is in the way of the move: it may hold an "
                                         "inventory an earlier move left; rename it and run "
                                         "this again")
                              .arg(m_setAside));
        MoveRecord record{::geteuid(), m_inventory, FileIdentity{status.st_dev, status.st_ino},
                          m_setAside,  m_target,    std::nullopt};
        m_journal.Write(record);
        try {
            CopyAndPublish(connection, status, record);
            LeaveOldPlace();
            if (const QString notStored = StoreDatabaseSetting(m_target); !notStored.isEmpty()) {
                Rename(m_setAside, m_inventory);
                throw Refusal(notStored);
            }
        } catch (...) {
            // Undone as the next run would undo it: the inventory is still in its place.
            SettleMove(m_journal, false);
            throw;
        }
        // The move is done; the next run removes what could not be removed now.
        if (RemoveSetAside(m_setAside))
            m_journal.Remove();
    }

    void CopyAndPublish(db::Connection& connection, const struct stat& status, MoveRecord& record) {
        const QString copy = m_journal.CopyName();
        connection.CopyTo(copy);
        KeepGroupAndMode(copy, m_inventory, status);
        record.copyId = IdentityOf(copy);
        m_journal.Write(record);
        if (!korv::PublishWithoutOverwrite(copy, m_target))
            throw Refusal(db::WriteFailureText(m_target, errno));
    }

    // The inventory takes a hidden name, so that no program opens it at its place again; a
    // program of any user that was opening it meanwhile gets it back there.
    void LeaveOldPlace() {
        korv::Holding why = korv::Holding::None;
        const auto sole = korv::SoleHold::Take(m_inventory, why);
        if (!sole)
            RequireNoOtherHolder(m_inventory, why, m_owner);
        Rename(m_inventory, m_setAside);
        const bool opened =
            sole ? !sole->Unasked() : korv::OtherHolders(m_setAside) != korv::Holding::None;
        if (opened) {
            Rename(m_setAside, m_inventory);
            throw Refusal(OpenText(m_inventory));
        }
    }

    QString m_inventory;
    MoveJournal m_journal;
    QString m_setAside;
    QString m_target;
    uid_t m_owner = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: moveinventory INVENTORY FOLDER\n");
        return 2;
    }
    const QString inventory = QFileInfo(arguments[0]).absoluteFilePath();
    const QString folder = QFileInfo(arguments[1]).absoluteFilePath();
    // A program in the middle of a write is waited for a little, not as long as a till waits.
    db::Connection::SetBusyTimeout(3000);
    try {
        const FolderLock lock(folder);
        // The hidden copy a move killed while it copied left.
        korv::RemoveAbandonedWorkFiles(folder);
        const MoveJournal journal(folder);
        try {
            SettleMove(journal, true);
            if (!QFileInfo::exists(inventory) || !SameFile(NamedInventory(), inventory))
                return 0;
            Move(inventory, folder).Run();
        } catch (const db::Error& error) {
            throw Refusal(QStringLiteral("The inventory %1 could not be moved to %2: %3")
                              .arg(inventory, folder, error.description()));
        }
    } catch (const Refusal& refusal) {
        std::fprintf(stderr, "%s.\n", qPrintable(refusal.Text()));
        return 1;
    } catch (const Stay& stay) {
        std::printf("%s.\n", qPrintable(stay.Text()));
        return 0;
    }
    return 0;
}
