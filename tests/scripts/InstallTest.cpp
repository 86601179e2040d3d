// The install into a program folder an earlier build filled: the real `cmake --install` of this
// build.
#include "Connection.h"
#include "Inventory.h"
#include "InventorySchema.h"
#include "PatientWait.h"
#include "QStringPrinting.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Every helper below opens files with this one password, including the build's own template in
// KORV_BIN_DIR, so the files made here and the install's files must share it.
const QString kPassword = "8096";

// Returns the rows of sql as strings, so two files' schemas compare as two lists.
QStringList Rows(const QString& path, const QString& sql) {
    return FileRows(path, kPassword, sql);
}

void Execute(const QString& path, const QString& sql) {
    ExecuteOnFile(path, kPassword, sql);
}

// A file that is missing or cannot be opened reads as empty, so a comparison with an earlier
// snapshot fails instead of throwing.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Installed {
    int exitCode = -1; // -1: it did not end normally
    QString said;
};

// The real install of this build; fault, when given, kills one of its programs at a step
// (FaultAfter.cpp).
Installed Install(const QString& programs, const QString& fault = QString()) {
    QProcess install;
    // Merged channels put stdout and stderr into said in the order they were written, for failure
    // messages.
    install.setProcessChannelMode(QProcess::MergedChannels);
    // Without a fault the install inherits the test's environment unchanged.
    if (!fault.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Every program the install starts inherits the preload, but FaultAfter matches the
        // program name, so only the named program faults, and only once.
        environment.insert("LD_PRELOAD", KORV_FAULT_AFTER_LIBRARY);
        environment.insert("KORV_FAULT_AFTER", fault);
        install.setProcessEnvironment(environment);
    }
    // Installs the build that holds KORV_BIN_DIR, with programs as the prefix.
    install.start(KORV_CMAKE_COMMAND, {"--install", qEnvironmentVariable("KORV_BIN_DIR") + "/..",
                                       "--prefix", programs});
    // A hung install is killed and waited for before returning, so no child outlives the test.
    if (!install.waitForFinished(kEventWaitMs)) {
        install.kill();
        install.waitForFinished();
        return {-1, "the install did not end"};
    }
    // A signal death such as the fault's SIGKILL gives -1, never an exit code that could read as
    // 0.
    return {install.exitStatus() == QProcess::NormalExit ? install.exitCode() : -1,
            QString::fromUtf8(install.readAll())};
}

// An earlier build's template gets the current schema but keeps its company row, and the shop's
// inventory stays byte for byte as it was.
TEST(Install, MakesAnEarlierBuildsTemplateAgainAndLeavesTheInventory) {
    const QString programs = TestFolder("programs");
    const QString templatePath = programs + "/Korpro.maina";
    const QString inventory = programs + "/KoviPro.tov02a";
    CreateInventoryFile(templatePath, kPassword, InventoryEdition::PreviousVersion);
    Execute(templatePath, "INSERT INTO [Company Info] (CompanyName) VALUES ('Corner Shop')");
    CreateInventoryFile(inventory, kPassword, InventoryEdition::PreviousVersion);
    Execute(inventory, "INSERT INTO [Product Categories] (CategoryName) VALUES ('sold')");
    // The snapshot is taken before the install, so any write to the inventory shows, even one that
    // leaves the same rows.
    const QByteArray shopBefore = Bytes(inventory);

    const Installed install = Install(programs);
    ASSERT_EQ(install.exitCode, 0) << qPrintable(install.said);

    // Ordering by type and name makes the lists independent of the order in which objects were
    // created.
    const QString schema = "SELECT type, name, sql FROM sqlite_master ORDER BY type, name";
    EXPECT_EQ(Rows(templatePath, schema),
              Rows(qEnvironmentVariable("KORV_BIN_DIR") + "/Korpro.maina", schema));
    EXPECT_EQ(Rows(templatePath, "SELECT CompanyName FROM [Company Info]"),
              QStringList({"Corner Shop"}));
    EXPECT_EQ(Bytes(inventory), shopBefore) << "the shop's inventory was touched";
}

// An install killed while it makes its inventory files: the next one makes them whole, and
// nothing a killed step left stays beside them or stops it.
TEST(Install, MakesItsFilesWholeAfterAKilledInstall) {
    struct Step {
        const char* what;
        QString fault;
        bool earlierTemplate;
    };
    // Each fault matches a piece of a path mkinventory creates; the -shm one only happens when an
    // earlier template is read, so that step and the temporary copy's step need earlierTemplate.
    const Step steps[] = {
        {"while it makes the default inventory", "kill mkinventory create KoviPro.tov02a", false},
        {"while it makes an earlier build's template again",
         "kill mkinventory create .Korpro.maina.new-", true},
        {"while it reads the earlier template", "kill mkinventory create Korpro.maina-shm", true},
    };
    const QString current = qEnvironmentVariable("KORV_BIN_DIR") + "/Korpro.maina";
    const QString schema = "SELECT type, name, sql FROM sqlite_master ORDER BY type, name";
    // Each step gets its own folder (programs1, programs2, programs3), so nothing one step leaves
    // reaches the next.
    int folder = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QString programs = TestFolder(QString("programs%1").arg(++folder));
        const QString templatePath = programs + "/Korpro.maina";
        const QString inventory = programs + "/KoviPro.tov02a";
        if (step.earlierTemplate) {
            CreateInventoryFile(templatePath, kPassword, InventoryEdition::PreviousVersion);
            Execute(templatePath,
                    "INSERT INTO [Company Info] (CompanyName) VALUES ('Corner Shop')");
        }
        const Installed killed = Install(programs, step.fault);
        // A killed install returns -1 from Install, so a nonzero code shows that the fault took
        // place.
        EXPECT_NE(killed.exitCode, 0) << qPrintable(killed.said);
        // The second install runs without the fault, in the folder the killed one left.
        const Installed next = Install(programs);
        EXPECT_EQ(next.exitCode, 0) << qPrintable(next.said);
        EXPECT_EQ(Rows(templatePath, schema), Rows(current, schema));
        if (step.earlierTemplate) {
            EXPECT_EQ(Rows(templatePath, "SELECT CompanyName FROM [Company Info]"),
                      QStringList({"Corner Shop"}));
        }
        EXPECT_EQ(Rows(inventory, schema), Rows(current, schema));
        // The filters catch hidden names such as the temporary .Korpro.maina.new- copy and the
        // database engine's journal, log and index files.
        const QStringList left =
            QDir(programs).entryList({".*", "*-journal", "*-wal", "*-shm"},
                                     QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, QStringList()) << "left by the killed install";
    }
}

} // namespace
