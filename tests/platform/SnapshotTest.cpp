#include "ConnectString.h"
#include "Connection.h"
#include "EngineWatch.h"
#include "ErrorDescription.h"
#include "FileSizeLimit.h"
#include "TestFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

using db::Connection;

namespace {

const QString kPassword = QStringLiteral("8096");

// A sort of about 25 MB of rows made as they are read: more than a sort keeps in memory.
const QString kLargeSort = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
    "SELECT i, hex(randomblob(60)) AS k FROM n ORDER BY k");

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_base = TestFolder(
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_folder = m_base + QStringLiteral("/spool");
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }
    void TearDown() override { Connection::ReleaseAll(); }

    // A small inventory with items of about itemBytes each.
    QString MakeFile(int items = 1, int itemBytes = 10) {
        const QString path = m_base + QStringLiteral("/inv.tov02a");
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        auto c = Connection::CreateFile(path, kPassword);
        c->ExecuteScript(QStringLiteral(
            "CREATE TABLE [Items] (ItemID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(40));"
            "CREATE INDEX ItemName ON Items (Name);"));
        db::Transaction adding(*c);
        for (int i = 0; i < items; ++i)
            c->Execute("INSERT INTO Items (Name) VALUES (?)", {QString(itemBytes, u'x')});
        adding.Commit();
        Connection::Release(path);
        return path;
    }

    // The file at source, as a writer killed in its change left it once its cache spilled into
    // the file, copied with its journal to path, which must not exist yet.
    static void LeaveAChangeUnfinished(const QString& source, const QString& path) {
        ASSERT_TRUE(CopyCaughtMidChange(
            source, path,
            "UPDATE Items SET Name = 'unfinished'; DELETE FROM Items WHERE ItemID > 100;"));
        ASSERT_NE(Bytes(path), Bytes(source)) << "the change never reached the file";
    }

    // The states an inventory on a disk or in a folder that only reads may be met in.
    enum class ShopState { Plain, WalWithoutLog, WalWithLog, ChangeLeftUnfinished };

    // A small inventory at path, in its own folder made empty, in the state given; with a log,
    // the program that keeps it open, its rows held in the log.
    void PutShopFile(ShopState state, const QString& path, std::optional<OtherProgram>& logger) {
        EmptyFolder(QFileInfo(path).dir().dirName());
        if (state == ShopState::ChangeLeftUnfinished) {
            ASSERT_NO_FATAL_FAILURE(LeaveAChangeUnfinished(MakeFile(300, 40), path));
        } else {
            ASSERT_TRUE(QFile::rename(MakeFile(300, 40), path));
        }
        if (state == ShopState::WalWithoutLog) {
            ASSERT_TRUE(OtherProgram(path).Run("PRAGMA journal_mode = WAL"));
            ASSERT_FALSE(QFileInfo::exists(path + "-wal"));
        }
        if (state == ShopState::WalWithLog) {
            logger.emplace(path);
            ASSERT_TRUE(logger->Run("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                                    "INSERT INTO Items (Name) VALUES ('new')"));
        }
    }

    // A folder of this test, made empty.
    QString EmptyFolder(const QString& name) const {
        const QString folder = m_base + u'/' + name;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }

    // A file in WAL mode at path whose log holds a row, with no index beside them: copied so
    // from a file whose program still holds them.
    void MakeLogWithoutItsIndex(const QString& path) {
        const QString source = MakeFile();
        OtherProgram logger(source);
        ASSERT_TRUE(logger.Run("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                               "INSERT INTO Items (Name) VALUES ('in the log')"));
        ASSERT_TRUE(QFile::copy(source, path));
        ASSERT_TRUE(QFile::copy(source + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
    }

    static std::shared_ptr<Connection> Report(const QString& path) {
        return Connection::OpenForReading(db::MakeConnectString(path, kPassword));
    }

    // The snapshotter run by the command before it (none: run itself), with the lines it is
    // given (and a mode, as its fourth argument); its standard output, or its error.
    static QString RunSnapshotter(QStringList command, const QString& path, const QString& folder,
                                  const QByteArray& lines, const QString& mode = QString()) {
        command << QCoreApplication::applicationDirPath() + QStringLiteral("/korv_snapshotter")
                << path << kPassword << folder;
        if (!mode.isEmpty())
            command << mode;
        QProcess report;
        report.start(command.takeFirst(), command);
        report.write("go\n" + lines + "\n");
        report.closeWriteChannel();
        if (!report.waitForFinished(60000)) {
            report.kill();
            report.waitForFinished();
            return QStringLiteral("(no end)");
        }
        const QString error = QString::fromLocal8Bit(report.readAllStandardError()).trimmed();
        return error.isEmpty() ? QString::fromLocal8Bit(report.readAllStandardOutput()).trimmed()
                               : error;
    }

    // The snapshotter as a user, who writes only where the rights of files and folders let
    // him: the administrator runs it without its power to pass them by (RunSnapshotter).
    static QString RunAsAUser(const QString& path, const QString& folder, const QByteArray& lines,
                              const QString& mode = QString()) {
        return RunSnapshotter(::geteuid() == 0 ? kWithoutPassingRightsBy : QStringList(), path,
                              folder, lines, mode);
    }
    static bool CanRunAsAUser() {
        return ::geteuid() != 0 ||
               QProcess::execute(kWithoutPassingRightsBy.first(),
                                 kWithoutPassingRightsBy.mid(1) << QStringLiteral("true")) == 0;
    }
    static inline const QStringList kWithoutPassingRightsBy{
        "setpriv", "--bounding-set=-dac_override,-dac_read_search"};

    // The names in the spool folder, joined.
    std::string Left() const {
        return QDir(m_folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .join(u' ')
            .toStdString();
    }

    QString m_base;
    QString m_folder;
};

// Rows another program committed into the log of a file in WAL mode are in the snapshot, and
// neither the copy nor a log of its own is left in the folder.
TEST_F(SnapshotTest, HoldsTheRowsCommittedIntoTheLogOfAFileInWalMode) {
    const QString path = MakeFile();
    OtherProgram other(path);
    ASSERT_TRUE(other.Run("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"));
    ASSERT_TRUE(other.Run("BEGIN"));
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(other.Run("INSERT INTO Items (Name) VALUES ('in the log')"));
    ASSERT_TRUE(other.Run("COMMIT"));
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);

    auto snapshot = Report(path)->Snapshot(m_folder);
    EXPECT_EQ(snapshot->Query("SELECT count(*) FROM Items").Field(0).toInteger(), 501);
    EXPECT_EQ(snapshot->Query("SELECT count(*) FROM Items WHERE Name = 'in the log'")
                  .Field(0)
                  .toInteger(),
              500);
    EXPECT_EQ(snapshot->Path(), QFileInfo(path).canonicalFilePath());
    EXPECT_EQ(Left(), "");
    snapshot.reset();
    EXPECT_EQ(Left(), "");
}

// The names in the folder of a file, joined.
std::string Beside(const QString& path) {
    return QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
}

// A report only opens the file for reading and makes nothing beside it, whatever the file's
// state: in WAL mode with no log beside it or with another program's, or left with a journal
// by a writer that died mid-change, whose last committed state the report reads.
TEST_F(SnapshotTest, AReportOnlyReadsTheFileAndLeavesNothingBesideIt) {
    enum class State { Plain, WalWithoutLog, WalWithLog, ChangeLeftUnfinished };
    for (const State state :
         {State::Plain, State::WalWithoutLog, State::WalWithLog, State::ChangeLeftUnfinished}) {
        SCOPED_TRACE(static_cast<int>(state));
        QString path = MakeFile(300, 40);
        std::optional<OtherProgram> logger;
        if (state == State::WalWithLog) {
            logger.emplace(path);
            ASSERT_TRUE(logger->Run("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                                    "UPDATE Items SET Name = 'in the log';"));
        }
        if (state == State::WalWithoutLog) {
            Connection::OpenFile(path, kPassword)
                ->ExecuteScript(QStringLiteral("PRAGMA journal_mode = WAL"));
            Connection::Release(path);
        }
        if (state == State::ChangeLeftUnfinished) {
            const QString left =
                EmptyFolder(QStringLiteral("left")) + QStringLiteral("/inv.tov02a");
            ASSERT_NO_FATAL_FAILURE(LeaveAChangeUnfinished(path, left));
            path = left;
        }
        const std::string beside = Beside(path);
        const QByteArray bytes = Bytes(path);
        const OpenRecorder opens;
        auto report = Report(path);
        auto snapshot = report->Snapshot(m_folder);
        const QStringList ways = opens.Ways(QFileInfo(path).canonicalFilePath());
        EXPECT_FALSE(ways.isEmpty());
        EXPECT_EQ(ways.filter(QStringLiteral("read-write")).join(u' ').toStdString(), "");
        EXPECT_EQ(snapshot->Query("SELECT count(*) FROM Items WHERE Name <> 'unfinished'")
                      .Field(0)
                      .toInteger(),
                  300);
        EXPECT_EQ(Beside(path), beside);
        EXPECT_EQ(Left(), "");
        snapshot.reset();
        report.reset();
        EXPECT_EQ(Beside(path), beside);
        EXPECT_EQ(Bytes(path), bytes);
        // Read where it cannot be undone, it is told as what it is.
        if (state == State::ChangeLeftUnfinished) {
            EXPECT_EQ(
                ErrorDescription([&] {
                    Report(path)->Query("SELECT count(*) FROM Items");
                }).toStdString(),
                ("A program ended part way through a change to the inventory file '" + path +
                 "', so it could not be read. Open the inventory in Korvane Pro, which undoes "
                 "that change, and try again")
                    .toStdString());
        }
    }
}

// A file in WAL mode whose log is there without its index (copied so, or its index removed
// after its last program ended): the report reads the log, and the index it makes for that
// goes with the read, as no other program shares it.
TEST_F(SnapshotTest, AReportOnALogWithoutItsIndexLeavesNoIndexBeside) {
    const QString path = EmptyFolder(QStringLiteral("bare")) + QStringLiteral("/inv.tov02a");
    MakeLogWithoutItsIndex(path);
    const std::string beside = Beside(path);
    ASSERT_EQ(beside, "inv.tov02a inv.tov02a-wal");
    auto snapshot = Report(path)->Snapshot(m_folder);
    EXPECT_EQ(snapshot->Query("SELECT count(*) FROM Items").Field(0).toInteger(), 2);
    EXPECT_EQ(Beside(path), beside);
    snapshot.reset();
    EXPECT_EQ(Beside(path), beside);
    EXPECT_EQ(Left(), "");
}

// The index a report's read made goes only while no program maps it nor holds a lock on the
// file. A program that is opening the file (holding its shared lock, its index not locked yet)
// keeps it, so that it never goes on with an index that is gone.
TEST_F(SnapshotTest, AnIndexAProgramIsOpeningStays) {
    const QString path = EmptyFolder(QStringLiteral("opening")) + QStringLiteral("/inv.tov02a");
    MakeLogWithoutItsIndex(path);
    const int opening = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(opening, 0);
    const auto closeIt = qScopeGuard([&] { ::close(opening); });
    struct flock shared {};
    shared.l_type = F_RDLCK;
    shared.l_whence = SEEK_SET;
    shared.l_start = 0x40000002;
    shared.l_len = 510;
    ASSERT_EQ(::fcntl(opening, F_OFD_SETLK, &shared), 0);
    auto snapshot = Report(path)->Snapshot(m_folder);
    EXPECT_EQ(snapshot->Query("SELECT count(*) FROM Items").Field(0).toInteger(), 2);
    EXPECT_EQ(Beside(path), "inv.tov02a inv.tov02a-shm inv.tov02a-wal");
}

// An inventory in a folder that only reads for this user, in each state a file can be in, and
// one in WAL mode whose file and log, which another program holds, only read for this user.
// The report reads it where its copy can be made. The main program, which makes a change's
// journal or a log beside the file, names the folder and what that stops: a write, the read of
// a file in WAL mode, the undoing of a change left unfinished. Where a log is there but only
// reads, both programs name the file. Never a failing disk.
TEST_F(SnapshotTest, AFolderOrALogThatOnlyReadsForThisUserIsNamedSoByBothPrograms) {
    if (!CanRunAsAUser())
        GTEST_SKIP() << "the administrator writes in any folder, and setpriv cannot run the "
                        "programs here without that power";
    using State = ShopState;
    const QString shop = m_base + QStringLiteral("/shop");
    const QString path = shop + QStringLiteral("/inv.tov02a");
    const auto shopRights = [&](bool writable) {
        QFile::setPermissions(
            shop, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser |
                      (writable ? QFile::WriteOwner | QFile::WriteUser : QFile::Permissions()));
    };
    const auto openShop = qScopeGuard([&] { shopRights(true); });
    const QString log =
        "The inventory file '" + path + "' keeps its latest changes in a log beside it, which ";
    const std::string shared = (log + "cannot be shared while the file is read-only, so it "
                                      "could not be read. Have the file made writable, and try "
                                      "again")
                                   .toStdString();
    const struct {
        State state;
        std::string report;
        std::string mainProgram;
    } cases[] = {
        {State::Plain, "ready\ndone\n300 rows",
         ("The folder '" + shop + "' of the inventory file '" + path +
          "' is read-only, so the journal that a change keeps beside the file cannot be made "
          "there, and nothing was written. Have that folder made writable, and try again")
             .toStdString()},
        {State::WalWithoutLog, "ready\ndone\n300 rows",
         (log + "cannot be made in its folder '" + shop +
          "', as that folder is read-only, so it could not be read. Have that folder made "
          "writable, and try again")
             .toStdString()},
        {State::ChangeLeftUnfinished, "ready\ndone\n300 rows",
         ("A program ended part way through a change to the inventory file '" + path +
          "', and its folder '" + shop +
          "' is read-only, so the change cannot be undone and the file could not be read. Have "
          "that folder made writable, open the inventory again, and try again")
             .toStdString()},
        // The log there, but the file, its log and their shared memory only read.
        {State::WalWithLog, shared, shared},
    };
    const QByteArray read = "SELECT * FROM Items WHERE Name <> 'unfinished'";
    const QByteArray readAndWrite = read + "\nUPDATE Items SET Name = 'changed' WHERE ItemID = 1";
    const auto onlyReads = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        shopRights(true);
        std::optional<OtherProgram> logger;
        ASSERT_NO_FATAL_FAILURE(PutShopFile(c.state, path, logger));
        if (c.state == State::WalWithLog) {
            for (const char* file : {"", "-wal", "-shm"})
                ASSERT_TRUE(QFile::setPermissions(path + file, onlyReads));
        } else {
            shopRights(false);
        }
        EXPECT_EQ(RunAsAUser(path, m_folder, read).toStdString(), c.report);
        EXPECT_EQ(RunAsAUser(path, m_folder, readAndWrite, "as the main program").toStdString(),
                  c.mainProgram);
    }
}

// A new file in a folder that this user may not write (a copy of the inventory, as a backup,
// a new inventory or an upgrade makes it), and a report whose working folder belongs to another
// user, are told so.
TEST_F(SnapshotTest, AFolderThisUserMayNotWriteIsNamedSoForANewFile) {
    if (!CanRunAsAUser())
        GTEST_SKIP() << "the administrator writes in any folder, and setpriv cannot run the "
                        "programs here without that power";
    const QString path = MakeFile(300, 40);
    const QString locked = EmptyFolder(QStringLiteral("locked"));
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(locked, readOnly));
    const QByteArray spool = QFile::encodeName(m_folder);
    ASSERT_EQ(::chown(spool.constData(), 4242, 4242), 0);
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(locked, readOnly | QFile::WriteOwner);
        ::chown(spool.constData(), ::geteuid(), ::getegid());
    });
    const QString copy = locked + QStringLiteral("/copy.tov02a");
    EXPECT_EQ(
        RunAsAUser(path, m_folder, "COPY TO " + copy.toUtf8(), "as the main program").toStdString(),
        ("The file '" + copy +
         "' cannot be made, as you may not write in its "
         "folder '" +
         locked +
         "', so nothing was written. Choose a folder that you may "
         "write in, and try again")
            .toStdString());
    EXPECT_EQ(RunAsAUser(path, m_folder, QByteArray()).toStdString(),
              ("The folder '" + m_folder +
               "', where reports keep their working files, may not be written by you (it belongs "
               "to another user, or is read-only), so the report could not be made. Have that "
               "folder made yours, and try again")
                  .toStdString());
}

// A new file in a folder that does not exist is told so.
TEST_F(SnapshotTest, AFolderThatDoesNotExistIsNamedSoForANewFile) {
    const QString copy = m_base + QStringLiteral("/none/copy.tov02a");
    EXPECT_EQ(ErrorDescription([&] {
                  Connection::OpenFile(MakeFile(), kPassword)->CopyTo(copy);
              }).toStdString(),
              ("The file '" + copy + "' cannot be made, as its folder '" + m_base +
               "/none' does not exist, so nothing was written. Choose a folder that exists, and "
               "try again")
                  .toStdString());
}

// A change left unfinished in a file that is read-only: the report reads the last committed
// state from its copy; the main program, which cannot undo the change in the file, names the
// read-only file as what stops it, never itself as the program to open.
TEST_F(SnapshotTest, AChangeLeftUnfinishedInAReadOnlyFileIsNamedSo) {
    const QString path = EmptyFolder(QStringLiteral("left")) + QStringLiteral("/inv.tov02a");
    ASSERT_NO_FATAL_FAILURE(LeaveAChangeUnfinished(MakeFile(300, 40), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_EQ(Report(path)
                  ->Snapshot(m_folder)
                  ->Query("SELECT count(*) FROM Items WHERE Name <> 'unfinished'")
                  .Field(0)
                  .toInteger(),
              300);
    EXPECT_EQ(ErrorDescription([&] { Connection::OpenFile(path, kPassword); }).toStdString(),
              ("A program ended part way through a change to the inventory file '" + path +
               "', and the file is read-only, so the change cannot be undone and the file could "
               "not be read. Have the file made writable, open the inventory again, and try "
               "again")
                  .toStdString());
}

// The last program that holds the log of a file in WAL mode ends, which folds the log into the
// file and deletes it, at the moment the report opens the file to read its log: the report
// makes no log of its own beside the file, and reads every committed row.
TEST_F(SnapshotTest, TheLastWriterEndingAsTheReportOpensTheFileLeavesItNoLogToMake) {
    const QString path = MakeFile();
    std::optional<OtherProgram> writer(std::in_place, path);
    ASSERT_TRUE(writer->Run("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                            "INSERT INTO Items (Name) VALUES ('in the log')"));
    auto report = Report(path);
    OpenRecorder opens;
    opens.BeforeOpening(path, [&] { writer.reset(); });
    auto snapshot = report->Snapshot(m_folder);
    ASSERT_FALSE(writer) << "the report never opened the file to read its log";
    EXPECT_EQ(opens.LogsMade().join(u' ').toStdString(), "");
    EXPECT_EQ(snapshot->Query("SELECT count(*) FROM Items").Field(0).toInteger(), 2);
    EXPECT_EQ(Left(), "");
}

// A report killed while it makes its copy leaves nothing for the next report to find: not
// while the copy waits for another program's lock, nor the instant the engine opens it.
TEST_F(SnapshotTest, AReportKilledWhileMakingItLeavesNoCopyBehind) {
    const QString path = MakeFile(200, 40);
    for (const bool atOpen : {false, true}) {
        SCOPED_TRACE(atOpen ? "killed as the copy opens" : "killed as the copy waits");
        QStringList arguments{path, kPassword, m_folder};
        if (atOpen)
            arguments << QStringLiteral("stop at the copy");
        QProcess report;
        report.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korv_snapshotter"),
                     arguments);
        ASSERT_TRUE(report.waitForReadyRead(30000)) << report.readAllStandardError().constData();
        ASSERT_EQ(report.readLine().trimmed(), "ready");
        {
            OtherProgram other(path);
            ASSERT_TRUE(atOpen || other.Run("BEGIN EXCLUSIVE"));
            report.write("go\n");
            report.waitForBytesWritten();
            if (atOpen) {
                ASSERT_TRUE(report.waitForReadyRead(30000));
                ASSERT_EQ(report.readLine().trimmed(), "copy opened");
            } else {
                QThread::msleep(300); // the report has begun and waits for the lock
            }
            report.kill();
            report.waitForFinished();
        }
        auto next = Report(path)->Snapshot(m_folder);
        EXPECT_EQ(next->Query("SELECT count(*) FROM Items").Field(0).toInteger(), 200);
        EXPECT_EQ(Left(), "");
    }
}

// A name left by a report ended in the instant its copy, or a sort's file, had one is swept by
// the next report; one of a report still running is not.
TEST_F(SnapshotTest, TheNextSnapshotSweepsOnlyFilesOfEndedReports) {
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    const QString endedPid = QString::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    const QString ownPid = QString::number(QCoreApplication::applicationPid());
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-3600);
    const struct {
        QString name;
        bool old;
        bool stays;
    } files[] = {
        {"snapshot-" + endedPid + "-k3j9", false, false},
        {"snapshot-" + endedPid + "-k3j9-journal", false, false},
        {"snapshot-" + ownPid + "-a1b2", true, true}, // a report running now
        {"snapshot-Xy12Ab", true, false},             // an earlier program's copy
        {"snapshot-Xy12Ab-wal", true, false},
        {"snapshot-Qw34Er", false, true},         // may be one being made this very second
        {"etilqs_3f9a0c1d2e4b5a69", true, false}, // a sort's, its program ended as it was made
        {"etilqs_77aa01", false, true},
        {"notes.txt", true, true},
    };
    for (const auto& f : files) {
        QFile file(m_folder + u'/' + f.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();
        if (f.old)
            file.setFileTime(longAgo, QFileDevice::FileModificationTime);
    }
    Report(MakeFile())->Snapshot(m_folder);
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(m_folder + u'/' + f.name), f.stays) << qPrintable(f.name);
}

// The rows a report sorts spill into files of its own working folder, never of the system's
// temporary folder, where they would lie in clear beside other users' files.
TEST_F(SnapshotTest, ItsSortsSpillIntoItsWorkingFolder) {
    auto snapshot = Report(MakeFile())->Snapshot(m_folder);
    db::RowReader rows = snapshot->Read(kLargeSort);
    ASSERT_FALSE(rows.IsEOF());
    QStringList sortFiles;
    for (int fd = 0; fd < 1024; ++fd) {
        char target[4096];
        const ssize_t size = ::readlink(qPrintable(QStringLiteral("/proc/self/fd/%1").arg(fd)),
                                        target, sizeof target);
        const QString file = QString::fromLocal8Bit(target, size > 0 ? size : 0);
        if (file.contains(QStringLiteral("/etilqs_")))
            sortFiles << file;
    }
    ASSERT_FALSE(sortFiles.isEmpty()) << "the sort kept its rows in memory";
    for (const QString& file : sortFiles)
        EXPECT_TRUE(file.startsWith(m_folder + QStringLiteral("/etilqs_"))) << qPrintable(file);
}

// The report program on mounts of its own: a small working folder, or the inventory's folder
// only readable. Unprivileged mount namespaces make them without the administrator.
class MountedSnapshotTest : public SnapshotTest {
protected:
    void SetUp() override {
        SnapshotTest::SetUp();
        if (QProcess::execute(QStringLiteral("unshare"), {"-rm", "true"}) != 0)
            GTEST_SKIP() << "this system makes no mount namespace for a test";
    }

    // The snapshotter after mount (RunSnapshotter).
    static QString RunMounted(const QString& mount, const QString& path, const QString& folder,
                              const QByteArray& lines, const QString& mode = QString()) {
        return RunSnapshotter(
            {"unshare", "-rm", "sh", "-c", mount + QStringLiteral(" && exec \"$0\" \"$@\"")}, path,
            folder, lines, mode);
    }
};

// A working folder filled by a report's sort is named, never the inventory it only reads.
TEST_F(MountedSnapshotTest, AFullWorkingFolderIsNamed) {
    const QString path = MakeFile(50, 40);
    const QString shown =
        RunMounted(QStringLiteral("mount -t tmpfs -o size=1m,mode=700 tmpfs '%1'").arg(m_folder),
                   path, m_folder, kLargeSort.toUtf8());
    EXPECT_EQ(shown.toStdString(), ("The folder '" + m_folder +
                                    "', where reports keep their working files, is full, so the "
                                    "report could not be made. Make room there and try again")
                                       .toStdString());
}

// An inventory on a disk that only reads, in each state a file can be in. The report reads it
// where its copy can be made: in rollback mode, in WAL mode with no log, and with a change its
// writer left unfinished, which the copy undoes. The main program, which would write beside
// the file, names the disk that only reads and what it stops, as the report does where it
// cannot read the file either: a log that cannot be shared there, a change that cannot be
// undone there, a write.
TEST_F(MountedSnapshotTest, AnInventoryOnADiskThatOnlyReadsIsNamedSoByBothPrograms) {
    using State = ShopState;
    // Alone in its folder: the working folder is beside that one.
    const QString path = m_base + QStringLiteral("/shop/inv.tov02a");
    const QString readOnly = QStringLiteral("mount --bind '%1' '%1' && mount -o remount,ro,bind "
                                            "'%1' '%1'")
                                 .arg(QFileInfo(path).absolutePath());
    const std::string log =
        ("The inventory file '" + path +
         "' keeps its latest changes in a log beside it, which cannot be shared on a disk that "
         "can only be read, so it could not be read. Copy the file with the files beside it to "
         "a disk that can be written, and try again")
            .toStdString();
    const struct {
        State state;
        std::string report;
        std::string mainProgram;
    } cases[] = {
        {State::Plain, "ready\ndone\n300 rows",
         ("The inventory file '" + path +
          "' is on a disk that can only be read, so nothing was written")
             .toStdString()},
        {State::WalWithoutLog, "ready\ndone\n300 rows", log},
        {State::WalWithLog, log, log},
        {State::ChangeLeftUnfinished, "ready\ndone\n300 rows",
         ("A program ended part way through a change to the inventory file '" + path +
          "', and its disk can only be read, so the change cannot be undone and the file could "
          "not be read. Copy the file with the files beside it to a disk that can be written, "
          "open it there, and try again")
             .toStdString()},
    };
    const QByteArray read = "SELECT * FROM Items WHERE Name <> 'unfinished'";
    const QByteArray readAndWrite = read + "\nUPDATE Items SET Name = 'changed' WHERE ItemID = 1";
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        std::optional<OtherProgram> logger;
        ASSERT_NO_FATAL_FAILURE(PutShopFile(c.state, path, logger));
        EXPECT_EQ(RunMounted(readOnly, path, m_folder, read).toStdString(), c.report);
        EXPECT_EQ(
            RunMounted(readOnly, path, m_folder, readAndWrite, "as the main program").toStdString(),
            c.mainProgram);
    }
}

// A new file on a disk that only reads (a copy of the inventory, as a backup, a new inventory
// or an upgrade makes it), and a report whose working folder is on one, are told so.
TEST_F(MountedSnapshotTest, ADiskThatOnlyReadsIsNamedSoForANewFile) {
    const QString path = MakeFile(300, 40);
    const QString disk = EmptyFolder(QStringLiteral("disk"));
    const auto readOnly = [](const QString& folder) {
        return QStringLiteral("mount --bind '%1' '%1' && mount -o remount,ro,bind '%1' '%1'")
            .arg(folder);
    };
    const QString copy = disk + QStringLiteral("/copy.tov02a");
    EXPECT_EQ(RunMounted(readOnly(disk), path, m_folder, "COPY TO " + copy.toUtf8(),
                         "as the main program")
                  .toStdString(),
              ("The file '" + copy + "' cannot be made, as its folder '" + disk +
               "' is on a disk that can only be read, so nothing was written. Choose a folder on "
               "a disk that can be written, and try again")
                  .toStdString());
    EXPECT_EQ(RunMounted(readOnly(m_folder), path, m_folder, QByteArray()).toStdString(),
              ("The folder '" + m_folder +
               "', where reports keep their working files, is on a disk that can only be read, so "
               "the report could not be made. Have that folder put on a disk that can be written, "
               "and try again")
                  .toStdString());
}

// An inventory on a full disk says the disk is full, whatever its journal mode: in WAL mode
// even its first read finds no room, for the index of its log.
TEST_F(MountedSnapshotTest, AFullDiskIsToldSoInEitherJournalMode) {
    const QString path = m_base + QStringLiteral("/full/inv.tov02a");
    const QString kept = m_base + QStringLiteral("/kept.tov02a");
    // The file is put on a small disk of its own, which is then filled.
    const QString onTheSmallDisk =
        QStringLiteral("cp '%1' '%2' && mount -t tmpfs -o size=1m tmpfs '%3' && cp '%2' '%1' && "
                       "(dd if=/dev/zero of='%3/fill' bs=1k 2>/dev/null; true)")
            .arg(path, kept, QFileInfo(path).absolutePath());
    const QByteArray sale = "SELECT count(*) FROM Items\nINSERT INTO Items (Name) SELECT "
                            "hex(randomblob(500)) FROM Items";
    for (const ShopState state : {ShopState::Plain, ShopState::WalWithoutLog}) {
        SCOPED_TRACE(static_cast<int>(state));
        std::optional<OtherProgram> logger;
        ASSERT_NO_FATAL_FAILURE(PutShopFile(state, path, logger));
        QFile::remove(kept);
        EXPECT_EQ(
            RunMounted(onTheSmallDisk, path, m_folder, sale, "as the main program").toStdString(),
            ("The disk is full: '" + path + "' cannot be written").toStdString());
    }
}

// A copy that finds no room in the working folder says what room it needs and where: room for
// every file it copies, the journal of a change left unfinished included.
TEST_F(MountedSnapshotTest, NoRoomForTheCopyAsksForRoomForEveryFileItCopies) {
    const QString plain = MakeFile(4000, 100);
    const QString unfinished = EmptyFolder(QStringLiteral("left")) + QStringLiteral("/inv.tov02a");
    ASSERT_NO_FATAL_FAILURE(LeaveAChangeUnfinished(plain, unfinished));
    const qint64 file = QFileInfo(unfinished).size();
    const qint64 journal = QFileInfo(unfinished + QStringLiteral("-journal")).size();
    ASSERT_GT(journal, 200 * 1024);
    const struct {
        const char* name;
        QString path;
        qint64 room;
        qint64 needed;
    } cases[] = {
        {"the file alone", plain, QFileInfo(plain).size() / 2, QFileInfo(plain).size()},
        {"the file and the journal of its unfinished change", unfinished, file + journal / 2,
         file + journal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown =
            RunMounted(QStringLiteral("mount -t tmpfs -o size=%1k,mode=700 tmpfs '%2'")
                           .arg(c.room / 1024)
                           .arg(m_folder),
                       c.path, m_folder, QByteArray());
        EXPECT_EQ(shown.toStdString(),
                  QStringLiteral("This report needs room for a copy of the inventory (%1 MB) "
                                 "in '%2', and there is not enough free space there. Make "
                                 "room there and try again")
                      .arg(QString::number(c.needed / 1048576.0, 'f', 1), m_folder)
                      .toStdString());
    }
}

// A write stopped by the file-size limit (ulimit -f) is told as that limit by both programs:
// the main program's to the inventory, the report's to its copy or to a sort's files; never as
// a failing disk or a folder without room.
TEST_F(SnapshotTest, AFileSizeLimitIsToldAsSuchByBothPrograms) {
    const QString path = MakeFile(400, 40);
    ASSERT_GT(QFileInfo(path).size(), 32 * 1024);
    auto sorting = Report(path)->Snapshot(m_folder);
    const std::string report =
        ("A working file of this report in '" + m_folder +
         "' went past the largest file size that this program may write on this computer, so "
         "the report could not be made. Ask whoever looks after this computer to raise that "
         "limit, and try again")
            .toStdString();
    const struct {
        const char* name;
        std::function<void()> job;
        std::string shown;
    } cases[] = {
        {"the report's copy", [&] { Report(path)->Snapshot(m_folder); }, report},
        {"the report's sort", [&] { sorting->Read(kLargeSort); }, report},
        {"the main program's write",
         [&] {
             Connection::OpenFile(path, kPassword)
                 ->Execute("INSERT INTO Items (Name) VALUES (?)", {QString(40000, u'x')});
         },
         ("A write to the inventory file '" + path +
          "' went past the largest file size that this program may write on this computer, so "
          "nothing was written. Ask whoever looks after this computer to raise that limit, and "
          "try again")
             .toStdString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        {
            const FileSizeLimit limit(16 * 1024);
            shown = ErrorDescription(c.job);
        }
        EXPECT_EQ(shown.toStdString(), c.shown);
    }
    sorting.reset();
    EXPECT_EQ(Left(), "");
}

// A folder that is missing, or cannot be made because a file stands in its way, is named as a
// folder.
TEST_F(SnapshotTest, AMissingFolderIsNamedAsAFolder) {
    QFile blocker(m_base + QStringLiteral("/a file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    auto report = Report(MakeFile());
    for (const QString& folder :
         {m_base + QStringLiteral("/gone"), blocker.fileName() + QStringLiteral("/spool")})
        EXPECT_EQ(ErrorDescription([&] { report->Snapshot(folder); }).toStdString(),
                  ("The folder '" + folder +
                   "', where reports keep their working files, does not exist and cannot be made")
                      .toStdString());
}

// The engine refusing to open the report's copy (here: an extension that fails) is told as the
// copy's failure in its folder, not as damage to the inventory.
TEST_F(SnapshotTest, ACopyThatCannotBeOpenedIsNotToldAsADamagedInventory) {
    auto report = Report(MakeFile());
    struct RefuseTheCopy {
        RefuseTheCopy() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Opened)); }
        ~RefuseTheCopy() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Opened)); }
        static int Opened(sqlite3* db, const char**, const void*) {
            const char* name = sqlite3_db_filename(db, "main");
            return name != nullptr && std::strstr(name, "/snapshot-") != nullptr ? SQLITE_ERROR
                                                                                 : SQLITE_OK;
        }
    } refuse;
    EXPECT_EQ(ErrorDescription([&] { report->Snapshot(m_folder); }).toStdString(),
              ("The copy of the inventory that this report made in '" + m_folder +
               "' cannot be read. Check the disk of that folder and try again")
                  .toStdString());
    EXPECT_EQ(Left(), "");
}

} // namespace
