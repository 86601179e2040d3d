// scripts/run.sh in a checkout of its own whose build is already made: setup.sh stands still
// (or waits for a gate file), and the install writes a KorvPro that only says it started, with
// the real template and default inventory beside it. The move of an inventory out of the build
// tree is the real one.
#include "AppSettings.h"
#include "Connection.h"
#include "DbError.h"
#include "EngineWatch.h"
#include "InventorySchema.h"
#include "PatientWait.h"
#include "QStringPrinting.h"
#include "SourceLocks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPassword = "8096";

const QString kStandInSetup = R"(#!/bin/sh
# The build is made already; building writes into build/ as the real set-up does.
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$top/build" && touch "$top/build/.built" || exit 1
if [ -n "${GATE:-}" ]; then
    touch "$GATE.reached"
    tries=0
    while [ ! -e "$GATE" ]; do
        tries=$((tries + 1))
        [ $tries -lt 1200 ] || exit 1
        sleep 0.05
    done
fi
)";

QString ToolsFolder() {
    return QDir(qEnvironmentVariable("KORV_BIN_DIR") + "/../tools-bin").absolutePath();
}

QString StandInInstall() {
    return QString(
               R"(file(WRITE "${CMAKE_INSTALL_PREFIX}/KorvPro" "#!/bin/sh\necho KorvPro started\n")
file(CHMOD "${CMAKE_INSTALL_PREFIX}/KorvPro" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
execute_process(COMMAND "%1/mkinventory" --template "${CMAKE_INSTALL_PREFIX}/Korpro.maina"
                "${CMAKE_INSTALL_PREFIX}/KoviPro.tov02a" COMMAND_ERROR_IS_FATAL ANY)
)")
        .arg(ToolsFolder());
}

void WriteFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(text.toUtf8());
}

// An inventory with one category, the mark of the work done in it.
void MakeInventory(const QString& path, const QString& mark) {
    CreateInventoryFile(path, kPassword);
    db::Connection::OpenFile(path, kPassword)
        ->Execute("INSERT INTO [Product Categories] (CategoryName) VALUES (?)", {mark});
    db::Connection::Release(path);
}

QStringList Marks(const QString& path) {
    QStringList marks;
    const db::Recordset rows = db::Connection::OpenFile(path, kPassword)
                                   ->Query("SELECT CategoryName FROM [Product Categories] "
                                           "ORDER BY CategoryID");
    for (int row = 0; row < rows.RecordCount(); ++row)
        marks << rows.Row(row).at(0).toText();
    db::Connection::Release(path);
    return marks;
}

QString OpenText(const QString& inventory) {
    return "The inventory " + inventory +
           " is open in a program: close it there (KorvPro or KoviRpt, of any user) and run this "
           "again.";
}

QString NamedInventory() {
    return korv::ReadSetting("Startup", "Database");
}

QString SettingsPath() {
    return korv::OpenSettings()->fileName();
}

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Another program that opened the inventory, made a sale and sits idle with it open, holding no
// lock, until it is closed.
class OpenProgram {
public:
    explicit OpenProgram(const QString& path) {
        m_child.start(
            QCoreApplication::applicationDirPath() + "/korv_walholder",
            {path, "hold",
             "INSERT INTO [Product Categories] (CategoryName) VALUES ('sold while open')"});
        QByteArray said;
        while (!said.contains('\n') && m_child.waitForReadyRead(kEventWaitMs))
            said += m_child.readAllStandardOutput();
        ready = said.startsWith("ready");
    }
    ~OpenProgram() { Close(); }
    OpenProgram(const OpenProgram&) = delete;
    OpenProgram& operator=(const OpenProgram&) = delete;

    void Close() {
        m_child.closeWriteChannel();
        if (!m_child.waitForFinished(kEventWaitMs)) {
            m_child.kill();
            m_child.waitForFinished();
        }
    }

    bool ready = false;

private:
    QProcess m_child;
};

class RunScript : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_temporary.isValid());
        top = m_temporary.path() + "/checkout";
        programs = m_temporary.path() + "/programs";
        inBuild = top + "/build/bin/KoviPro.tov02a";
        QDir().mkpath(top + "/scripts");
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("KORV_SOURCE_DIR") + "/scripts/run.sh",
                                top + "/scripts/run.sh"));
        WriteFile(top + "/scripts/setup.sh", kStandInSetup);
        QFile::setPermissions(top + "/scripts/setup.sh",
                              QFile::permissions(top + "/scripts/run.sh") | QFile::ExeOwner |
                                  QFile::ExeGroup | QFile::ExeOther);
        WriteFile(top + "/build/cmake_install.cmake", StandInInstall());
        QDir().mkpath(top + "/build/tools-bin");
        ASSERT_TRUE(
            QFile::link(ToolsFolder() + "/moveinventory", top + "/build/tools-bin/moveinventory"));
        QDir().mkpath(top + "/build/bin");
    }

    // The settings as an earlier run.sh left them: naming the inventory in the build tree.
    void NameInventoryInBuild() {
        MakeInventory(inBuild, "sold before");
        WriteFile(SettingsPath(), "\n[Startup]\nDatabase=\"" + inBuild + "\"\n");
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KORV_PROGRAM_FOLDER", programs);
        return environment;
    }

    void Start(QProcess& run, const QProcessEnvironment& environment,
               const QStringList& before = {}) const {
        run.setProcessEnvironment(environment);
        QStringList arguments = before;
        arguments << "sh" << top + "/scripts/run.sh";
        run.start(arguments.takeFirst(), arguments);
    }

    static Outcome Finish(QProcess& run) {
        Outcome outcome;
        if (run.state() != QProcess::NotRunning && !run.waitForFinished(kEventWaitMs)) {
            run.kill();
            run.waitForFinished();
            outcome.err = "run.sh did not end";
            return outcome;
        }
        outcome.exitCode = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
        outcome.out = QString::fromUtf8(run.readAllStandardOutput());
        outcome.err += QString::fromUtf8(run.readAllStandardError());
        return outcome;
    }

    Outcome Run(const QStringList& before = {}) const { return Run(Environment(), before); }

    Outcome Run(const QProcessEnvironment& environment, const QStringList& before = {}) const {
        QProcess run;
        Start(run, environment, before);
        return Finish(run);
    }

    QStringList ProgramFolderFiles() const { return Entries(programs); }

    static QStringList Entries(const QString& folder) {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    }

    // As a run.sh killed or stopped right after the program's call (FaultAfter.cpp) leaves it.
    QProcessEnvironment FaultEnvironment(const QString& fault) const {
        QProcessEnvironment environment = Environment();
        environment.insert("LD_PRELOAD", KORV_FAULT_AFTER_LIBRARY);
        environment.insert("KORV_FAULT_AFTER", fault);
        return environment;
    }

    // Another run of a test's table: a checkout as before, nothing moved, no settings.
    void Reset() {
        QDir(programs).removeRecursively();
        QDir(top + "/build/bin").removeRecursively();
        QDir().mkpath(top + "/build/bin");
        QFile::remove(SettingsPath());
    }

    // The checkout, the program folder and a home of their own belong to "nobody" in group
    // "nogroup", as another user's; the test stays the administrator, a user of its own.
    QStringList AsAnotherUser(QProcessEnvironment& environment) const {
        const QString home = m_temporary.path() + "/home";
        QDir().mkpath(home);
        EXPECT_EQ(QProcess::execute("chmod", {"-R", "a+rX", m_temporary.path()}), 0);
        EXPECT_EQ(QProcess::execute("chown", {"-R", "nobody:nogroup", m_temporary.path()}), 0);
        environment.insert("HOME", home);
        environment.insert("XDG_CONFIG_HOME", home + "/.config");
        environment.insert("XDG_DATA_HOME", home + "/.local/share");
        return {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    }

    QString AnotherUsersSetting() const {
        return QSettings(m_temporary.path() + "/home/.config/Korvane Pro/Korvane Pro.ini",
                         QSettings::IniFormat)
            .value("Startup/Database")
            .toString();
    }

    QTemporaryDir m_temporary{QDir::tempPath() + "/korv-run-XXXXXX"};
    QString top;
    QString programs;
    QString inBuild;
};

TEST_F(RunScript, MovesTheInventoryOutOfTheBuildTreeOnceNoProgramHasItOpen) {
    NameInventoryInBuild();
    {
        OpenProgram open(inBuild);
        ASSERT_TRUE(open.ready);
        const Outcome refused = Run();
        EXPECT_EQ(refused.exitCode, 1) << qPrintable(refused.out + refused.err);
        EXPECT_TRUE(refused.err.contains(OpenText(inBuild))) << qPrintable(refused.err);
        EXPECT_FALSE(refused.out.contains("KorvPro started"));
        EXPECT_EQ(NamedInventory(), inBuild);
        EXPECT_TRUE(QFileInfo::exists(inBuild));
        EXPECT_FALSE(QFileInfo::exists(programs + "/KoviPro.tov02a"));
    }
    // A group of the shop's users, which a copy made by this user would not have.
    const gid_t group = ::getuid() == 0 ? ::getgrnam("nogroup")->gr_gid : ::getegid();
    ASSERT_EQ(::chown(QFile::encodeName(inBuild).constData(), -1, group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(inBuild).constData(), 0640), 0);
    const Outcome moved = Run();
    EXPECT_EQ(moved.exitCode, 0) << qPrintable(moved.out + moved.err);
    const QString target = programs + "/KoviPro.tov02a";
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_TRUE(moved.out.contains("Moving the inventory " + inBuild + " to " + target))
        << qPrintable(moved.out);
    EXPECT_TRUE(moved.out.contains("KorvPro started"));
    EXPECT_EQ(NamedInventory(), target);
    EXPECT_EQ(Marks(target), QStringList({"sold before", "sold while open"}));
    EXPECT_FALSE(QFileInfo::exists(inBuild)) << "a file left in build/ could be written again";
    EXPECT_EQ(ProgramFolderFiles(), QStringList({"Korpro.maina", "KorvPro", "KoviPro.tov02a"}));
}

// A copy an earlier run made stands under the default name: neither is lost.
TEST_F(RunScript, MovesBesideAnInventoryAlreadyInTheProgramFolder) {
    NameInventoryInBuild();
    QDir().mkpath(programs);
    MakeInventory(programs + "/KoviPro.tov02a", "copied earlier");
    const Outcome moved = Run();
    EXPECT_EQ(moved.exitCode, 0) << qPrintable(moved.out + moved.err);
    const QString target = programs + "/KoviPro-2.tov02a";
    EXPECT_EQ(NamedInventory(), target);
    EXPECT_EQ(Marks(target), QStringList({"sold before"}));
    EXPECT_EQ(Marks(programs + "/KoviPro.tov02a"), QStringList({"copied earlier"}));
    EXPECT_FALSE(QFileInfo::exists(inBuild));
}

TEST_F(RunScript, RunsOneAtATime) {
    NameInventoryInBuild();
    const QString gate = m_temporary.path() + "/gate";
    QProcessEnvironment held = Environment();
    held.insert("GATE", gate);
    QProcess first;
    Start(first, held);
    for (int waited = 0; !QFileInfo::exists(gate + ".reached"); waited += 50) {
        ASSERT_LT(waited, kEventWaitMs) << "the first run.sh never reached its build";
        ASSERT_FALSE(first.waitForFinished(50)) << "the first run.sh ended before its build";
    }
    QProcess second;
    Start(second, Environment());
    QByteArray said;
    while (!said.contains("Waiting for the other scripts/run.sh") &&
           second.state() != QProcess::NotRunning && second.waitForReadyRead(kEventWaitMs))
        said += second.readAllStandardOutput();
    EXPECT_TRUE(
        said.contains("Waiting for the other scripts/run.sh of " + top.toUtf8() + " to finish"))
        << said.constData();
    WriteFile(gate, "");
    const Outcome firstOutcome = Finish(first);
    const Outcome secondOutcome = Finish(second);
    EXPECT_EQ(firstOutcome.exitCode, 0) << qPrintable(firstOutcome.out + firstOutcome.err);
    EXPECT_EQ(secondOutcome.exitCode, 0) << qPrintable(secondOutcome.out + secondOutcome.err);
    EXPECT_EQ(NamedInventory(), programs + "/KoviPro.tov02a");
    EXPECT_EQ(Marks(programs + "/KoviPro.tov02a"), QStringList({"sold before"}));
    EXPECT_EQ(ProgramFolderFiles(), QStringList({"Korpro.maina", "KorvPro", "KoviPro.tov02a"}));
    QFile settings(SettingsPath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll().count("[Startup]"), 1);
}

// A folder the user may not write, as a second user finds another's checkout or programs: the
// root of a test makes the other user "nobody"; anyone else takes the right to write away.
TEST_F(RunScript, TellsAFolderItMayNotWriteInASentence) {
    struct Case {
        QString folder;
        QString sentence;
    };
    const QString user = ::getuid() == 0 ? "nobody" : ::getpwuid(::getuid())->pw_name;
    const Case cases[] = {
        {top + "/build", "The build folder " + top + "/build cannot be written by " + user +
                             ": run scripts/run.sh as the user who owns " + top +
                             ", or from a copy of the sources of your own."},
        {programs, "The program folder " + programs + " cannot be written by " + user +
                       ": run scripts/run.sh as the user who may write it, or name a folder you "
                       "may write with KORV_PROGRAM_FOLDER."},
    };
    QDir().mkpath(programs);
    for (const Case& refused : cases) {
        SCOPED_TRACE(qPrintable(refused.folder));
        QStringList before;
        if (::getuid() == 0) {
            ASSERT_EQ(QProcess::execute("chmod", {"-R", "a+rX", m_temporary.path()}), 0);
            ASSERT_EQ(QProcess::execute("chown", {"-R", "nobody", m_temporary.path()}), 0);
            ASSERT_EQ(QProcess::execute("chown", {"root", refused.folder}), 0);
            before = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
        } else {
            QFile::setPermissions(refused.folder, QFile::ReadOwner | QFile::ExeOwner);
        }
        const Outcome outcome = Run(before);
        QFile::setPermissions(refused.folder,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(outcome.exitCode, 1) << qPrintable(outcome.out + outcome.err);
        EXPECT_EQ(outcome.err.trimmed(), refused.sentence);
    }
}

// Another user's program on the inventory, idle after a sale, holds no lock. The system tells
// this user whether any process has a file of this user's open; of another user's file it will
// not, and that file stays where it is, used there.
TEST_F(RunScript, MovesNothingAProgramOfAnotherUserMayHaveOpen) {
    if (::getuid() != 0)
        GTEST_SKIP() << "a second user needs the administrator to make it";
    struct Case {
        const char* what;
        const char* owner;
        int exitCode;
        QString said;
    };
    const Case cases[] = {
        {"the user's own file", "nobody", 1, OpenText(inBuild)},
        {"the other user's file", "root", 0,
         "The inventory " + inBuild +
             " stays where it is, and KorvPro goes on using it there: a program of another user "
             "could have it open, which nobody cannot see, and would lose its work. To move it, "
             "run scripts/run.sh as root, who owns it, while no program has it open."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        QProcessEnvironment environment = Environment();
        const QStringList asNobody = AsAnotherUser(environment);
        MakeInventory(inBuild, "sold before");
        WriteFile(m_temporary.path() + "/home/.config/Korvane Pro/Korvane Pro.ini",
                  "\n[Startup]\nDatabase=\"" + inBuild + "\"\n");
        ASSERT_EQ(QProcess::execute("chown", {"-R", "nobody:nogroup", m_temporary.path()}), 0);
        ASSERT_EQ(QProcess::execute("chown", {QString(c.owner) + ":nogroup", inBuild}), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(inBuild).constData(), 0664), 0);
        OpenProgram open(inBuild);
        ASSERT_TRUE(open.ready);
        const Outcome outcome = Run(environment, asNobody);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << qPrintable(outcome.out + outcome.err);
        EXPECT_TRUE((outcome.out + outcome.err).contains(c.said))
            << qPrintable(outcome.out + outcome.err);
        EXPECT_EQ(outcome.out.contains("KorvPro started"), c.exitCode == 0);
        EXPECT_EQ(AnotherUsersSetting(), inBuild);
        // Only the install's own empty default inventory, where the run went on.
        if (QFileInfo::exists(programs + "/KoviPro.tov02a")) {
            EXPECT_EQ(Marks(programs + "/KoviPro.tov02a"), QStringList());
        }
        open.Close();
        EXPECT_EQ(Marks(inBuild), QStringList({"sold before", "sold while open"}));
    }
}

// A change a killed program left unfinished is rolled back, as opening the file does, and the
// index a killed import left goes, as KorvPro's start sweeps it: then the inventory moves, and
// nothing of the engine's stays beside either place.
TEST_F(RunScript, FinishesWhatAKilledProgramLeftBesideTheInventoryAndMoves) {
    for (const QString left : {"-journal", "-shm"}) {
        SCOPED_TRACE(qPrintable(left));
        Reset();
        NameInventoryInBuild();
        if (left == "-journal") {
            const QString caught = m_temporary.path() + "/caught.tov02a";
            ASSERT_TRUE(CopyCaughtMidChange(
                inBuild, caught,
                "INSERT INTO [Product Categories] (CategoryName) WITH RECURSIVE n(i) AS (SELECT "
                "1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) SELECT 'unfinished' FROM n;"));
            ASSERT_TRUE(QFile::remove(inBuild));
            ASSERT_TRUE(QFile::rename(caught, inBuild));
            ASSERT_TRUE(QFile::rename(caught + "-journal", inBuild + "-journal"));
        } else {
            // An import's index of the inventory's log, made empty and listed, as it stays when
            // the import is killed.
            WriteFile(inBuild + "-shm", "");
            QFile list(QString::fromStdString(db::MadeIndexListPath()));
            ASSERT_TRUE(list.open(QIODevice::Append));
            list.write(QFile::encodeName(inBuild + "-shm") + '\n');
        }
        const Outcome moved = Run();
        EXPECT_EQ(moved.exitCode, 0) << qPrintable(moved.out + moved.err);
        const QString target = programs + "/KoviPro.tov02a";
        EXPECT_EQ(NamedInventory(), target);
        EXPECT_EQ(Marks(target), QStringList({"sold before"}));
        EXPECT_EQ(Entries(top + "/build/bin"), QStringList());
        EXPECT_EQ(ProgramFolderFiles(), QStringList({"Korpro.maina", "KorvPro", "KoviPro.tov02a"}));
    }
}

// A move killed at any step: the next run finishes or undoes it, with no copy left that a person
// could open by mistake, nothing that stops it, and the shop's work in the one inventory the
// settings name.
TEST_F(RunScript, FinishesOrUndoesAMoveKilledAtAnyStep) {
    const QString target = programs + "/KoviPro.tov02a";
    const QString steps[][2] = {
        {"during its copy", "link .korv-work-copy-"},
        {"once its copy has the inventory's name", "rename " + target},
        {"once the inventory has left its place", "rename /.korv-moved-"},
        {"once the settings name the copy", "rename Korvane Pro.ini"},
    };
    for (const auto& [step, call] : steps) {
        SCOPED_TRACE(qPrintable(step));
        Reset();
        NameInventoryInBuild();
        const Outcome killed = Run(FaultEnvironment("kill moveinventory " + call));
        EXPECT_NE(killed.exitCode, 0) << qPrintable(killed.out + killed.err);
        const Outcome next = Run();
        EXPECT_EQ(next.exitCode, 0) << qPrintable(next.out + next.err);
        EXPECT_EQ(NamedInventory(), target);
        EXPECT_EQ(Marks(target), QStringList({"sold before"}));
        EXPECT_EQ(Entries(top + "/build/bin"), QStringList()) << "a copy left in build/";
        EXPECT_EQ(ProgramFolderFiles(), QStringList({"Korpro.maina", "KorvPro", "KoviPro.tov02a"}));
    }
}

// Whether the process has stopped (a fault stopped it), once it has.
bool Stopped(qint64 pid) {
    for (int waited = 0; waited < kEventWaitMs; waited += 20) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        if (line.mid(line.lastIndexOf(')') + 2, 1) == "T")
            return true;
        QThread::msleep(20);
    }
    return false;
}

// KorvPro started during a move finds the inventory where the settings name it, and opens it
// once the move has taken it away: it is told so in a sentence.
TEST_F(RunScript, AStartDuringTheMoveIsToldInASentence) {
    NameInventoryInBuild();
    QProcess start;
    QProcessEnvironment environment = FaultEnvironment("stop korv_openinventory stat " + inBuild);
    start.setProcessEnvironment(environment);
    start.start(QCoreApplication::applicationDirPath() + "/korv_openinventory", {inBuild});
    ASSERT_TRUE(start.waitForStarted(kEventWaitMs));
    ASSERT_TRUE(Stopped(start.processId())) << "the start never looked at the inventory";
    const Outcome moved = Run();
    EXPECT_EQ(moved.exitCode, 0) << qPrintable(moved.out + moved.err);
    ::kill(static_cast<pid_t>(start.processId()), SIGCONT);
    ASSERT_TRUE(start.waitForFinished(kEventWaitMs));
    EXPECT_EQ(QString::fromUtf8(start.readAllStandardOutput()).trimmed(),
              "The inventory file '" + inBuild +
                  "' is no longer there (deleted, moved, or its disk cannot be reached), so it "
                  "could not be read. Open the inventory again");
}

// A file of another user in a folder this user may write: the build and the install replace it
// and set its rights, which only its owner may.
TEST_F(RunScript, TellsAFileOfAnotherUserItMustReplaceInASentence) {
    if (::getuid() != 0)
        GTEST_SKIP() << "a second user needs the administrator to make it";
    const QString cache = top + "/build/CMakeCache.txt";
    const QString program = programs + "/KorvPro";
    const QString cases[][2] = {
        {cache, "The build folder " + top + "/build holds " + cache +
                    " of root, which the build must replace and nobody may not: run "
                    "scripts/run.sh as root, or from a copy of the sources of your own."},
        {program, "The program folder " + programs + " holds " + program +
                      " of root, which the install must replace and nobody may not: run "
                      "scripts/run.sh as root, or name a folder you may write with "
                      "KORV_PROGRAM_FOLDER."},
    };
    for (const auto& [file, sentence] : cases) {
        SCOPED_TRACE(qPrintable(file));
        Reset();
        QDir().mkpath(programs);
        QProcessEnvironment environment = Environment();
        const QStringList asNobody = AsAnotherUser(environment);
        WriteFile(file, "made by another user");
        // Any user may write it, as a group-writable checkout lets the group.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0777), 0);
        const Outcome outcome = Run(environment, asNobody);
        QFile::remove(file);
        EXPECT_EQ(outcome.exitCode, 1) << qPrintable(outcome.out + outcome.err);
        EXPECT_EQ(outcome.err.trimmed(), sentence);
    }
}

} // namespace
