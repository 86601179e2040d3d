// scripts/run.sh in a checkout of its own whose build is already made: setup.sh stands still
// (or waits for a gate file), and the install writes a KorvPro that only says it started, with
// the real template and default inventory beside it. The move of an inventory out of the build
// tree is the real one.
#include "AppSettings.h"
#include "Connection.h"
#include "InventorySchema.h"
#include "PatientWait.h"
#include "QStringPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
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

    Outcome Run(const QStringList& before = {}) const {
        QProcess run;
        Start(run, Environment(), before);
        return Finish(run);
    }

    QStringList ProgramFolderFiles() const {
        return QDir(programs).entryList(QDir::Files | QDir::Hidden, QDir::Name);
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
        EXPECT_TRUE(refused.err.contains("The inventory " + inBuild +
                                         " is open in a program, or was left unfinished: close "
                                         "KorvPro and run this again."))
            << qPrintable(refused.err);
        EXPECT_FALSE(refused.out.contains("KorvPro started"));
        EXPECT_EQ(NamedInventory(), inBuild);
        EXPECT_TRUE(QFileInfo::exists(inBuild));
        EXPECT_FALSE(QFileInfo::exists(programs + "/KoviPro.tov02a"));
    }
    const QFile::Permissions permissions = QFile::permissions(inBuild);
    const Outcome moved = Run();
    EXPECT_EQ(moved.exitCode, 0) << qPrintable(moved.out + moved.err);
    const QString target = programs + "/KoviPro.tov02a";
    EXPECT_EQ(QFile::permissions(target), permissions);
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

} // namespace
