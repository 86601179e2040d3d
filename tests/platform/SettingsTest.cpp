// The settings both programs share: a setting that cannot be stored is told with its cause.
#include "AppSettings.h"
#include "FileSizeLimit.h"
#include "HeldToFileRights.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"
#include "SettingsFolder.h"
#include "TestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The tail shared by every expected message; each case adds its own ending, either "." or advice
// on what to do.
const QString kNotStored = QStringLiteral(", so the setting Startup/Database was not stored");

// Each test starts and ends with the settings folder gone, so a fault one case leaves (a file in
// the folder's place, a read-only folder) never reaches the next.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        // Both names are taken before Clear, because the expected messages embed the file and
        // folder paths.
        file = korv::OpenSettings()->fileName();
        folder = SettingsFolder();
        Clear();
    }
    void TearDown() override { Clear(); }
    void Clear() {
        // Owner rights are given back first: entries in a folder left read-only by a case could
        // not otherwise be removed.
        QFile(folder).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The first case puts a plain file where the folder goes, so the folder path is removed as
        // a file then.
        if (QFileInfo(folder).isDir())
            QDir(folder).removeRecursively();
        else
            QFile::remove(folder);
    }
    // What the folder of the settings holds, hidden files included.
    QStringList Left() const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString file;
    QString folder;
};

// Each cause is named, with what it stops and what to do; nothing else is left in the folder.
TEST_F(Settings, ASettingThatCannotBeStoredIsToldWithItsCause) {
    // Content the settings reader must refuse: an unclosed section, bytes that are not UTF-8, an
    // empty section and an empty key.
    const QByteArray damaged = "[Startup\nDatabase=/x\n\xff\xfe garbage=\n[\n=\n";
    // arrange makes the fault, write attempts the store and must return false, and told is the
    // single message expected.
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::function<bool()> write;
        QString told;
    } cases[] = {
        {"a folder that cannot be made", [] { ASSERT_TRUE(PutAFileWhereTheSettingsFolderGoes()); },
         [] { return korv::WriteSetting("Startup", "Database", "/shop/a.tov02a"); },
         "The folder '" + folder + "' of the settings file does not exist and cannot be made" +
             kNotStored + "."},
        {"a read-only folder",
         [&] {
             // A first setting makes the folder and its file exist, so the later write is stopped
             // by the folder's rights and not by its absence.
             ASSERT_TRUE(korv::WriteSetting("Default", "Employee", "1"));
             // Read and search stay, so the file can still be found, but nothing new can be made
             // in the folder.
             QFile(folder).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
         },
         [] {
             HeldToFileRights rights;
             return korv::WriteSetting("Startup", "Database", "/shop/a.tov02a");
         },
         "The folder '" + folder + "' of the settings file is read-only" + kNotStored +
             ". Have that folder made writable, and try again."},
        {"the file-size limit", [] {},
         [] {
             FileSizeLimit limit(16);
             return korv::WriteSetting("Startup", "Database", "/shop/a.tov02a");
         },
         "A write to the settings file '" + file +
             "' went past the largest file size that this program may write on this computer" +
             kNotStored +
             ". Ask whoever looks after this computer to raise that limit, and try "
             "again."},
        {"a damaged file",
         [&] {
             // The damaged bytes become the settings file before the write; QFile closes it when
             // ini leaves the lambda.
             QDir().mkpath(folder);
             QFile ini(file);
             ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
             ini.write(damaged);
         },
         [] { return korv::WriteSetting("Startup", "Database", "/shop/a.tov02a"); },
         "The settings file '" + file + "' is damaged" + kNotStored + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with no folder at all, whatever the case before it left.
        Clear();
        c.arrange();
        // Messages are recorded only from here on, so only the failed write's message counts.
        RecordingMessages messages;
        EXPECT_FALSE(c.write());
        EXPECT_EQ(messages.Texts(), QStringList{c.told});
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_EQ(messages.messages[0].icon, korv::MessageIcon::Exclamation);
        // Only the settings file itself may remain, with no temporary or lock file beside it.
        for (const QString& name : Left())
            EXPECT_EQ(name, QFileInfo(file).fileName());
        // Nothing of the change waits in the program for a later write to store it unasked.
        EXPECT_NE(korv::ReadSetting("Startup", "Database"), "/shop/a.tov02a");
    }
    // With no fault arranged, the same write stores silently and reads back, so each failure above
    // came from its arranged fault.
    Clear();
    RecordingMessages messages;
    EXPECT_TRUE(korv::WriteSetting("Startup", "Database", "/shop/a.tov02a"));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(korv::ReadSetting("Startup", "Database"), "/shop/a.tov02a");
}

// The settings on a disk of their own, mounted as a test may without the administrator.
TEST_F(Settings, ADiskThatOnlyReadsAndAFullDiskAreNamedSo) {
    // -r maps this user to root in a new user namespace and -m gives it its own mounts; where that
    // fails, the test cannot mount.
    if (QProcess::execute("unshare", {"-rm", "true"}) != 0)
        GTEST_SKIP() << "this system makes no mount namespace for a test";
    const QString disk = TestFolder("disk");
    const QString mountedFile = disk + "/Korvane Pro/Korvane Pro.ini";
    const struct {
        const char* name;
        QString mount;
        QString told;
    } cases[] = {
        {"a disk that only reads",
         QString("mkdir -p '%1/Korvane Pro' && mount --bind '%1' '%1' && "
                 "mount -o remount,ro,bind '%1' '%1'")
             .arg(disk),
         "The settings file '" + mountedFile + "' is on a disk that can only be read" + kNotStored +
             "."},
        {"a full disk",
         QString("mount -t tmpfs -o size=64k tmpfs '%1' && mkdir '%1/Korvane Pro' && "
                 "{ head -c 1M /dev/zero > '%1/filler' 2>/dev/null; true; }")
             .arg(disk),
         "The disk of the settings file '" + mountedFile + "' is full" + kNotStored +
             ". Make room there and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The writer's settings land on the mounted disk because XDG_CONFIG_HOME points there.
        environment.insert("XDG_CONFIG_HOME", disk);
        writer.setProcessEnvironment(environment);
        // The mounts exist only in the child's namespace; exec "$0" runs korv_setting_writer in
        // place of the shell, so its printed line is the output.
        writer.start("unshare", {"-rm", "sh", "-c", c.mount + " && exec \"$0\"",
                                 QCoreApplication::applicationDirPath() + "/korv_setting_writer"});
        ASSERT_TRUE(writer.waitForFinished(60000));
        // The writer's standard error is shown only when the line differs.
        EXPECT_EQ(QString::fromLocal8Bit(writer.readAllStandardOutput()).trimmed(), c.told)
            << qPrintable(QString::fromLocal8Bit(writer.readAllStandardError()));
    }
}

} // namespace
