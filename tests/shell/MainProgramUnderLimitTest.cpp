// The main program itself under a file-size limit (ulimit -f).
#include "DesktopStart.h"
#include "FolderRemovals.h"
#include "Inventory.h"
#include "PatientWait.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A write beyond the limit fails as on a full disk and is told: the program goes on and does
// not die of SIGXFSZ without a word.
TEST(MainProgram, AWriteBeyondTheFileSizeLimitFailsWithoutKillingIt) {
    const TestInventory inventory = MakeInventoryTheProgramOpens();
    const QFileInfo file(inventory.path);
    FolderRemovals removals(file.absolutePath());
    QProcess program;
    StartAsADesktopDoes(program, 0); // no file of it may grow at all
    program.start(qEnvironmentVariable("KORV_BIN_DIR") + "/KorvPro", {});
    ASSERT_TRUE(program.waitForStarted());

    // Its first write at its start is to the inventory: it fails, and the engine takes back
    // the journal it began.
    const QString journal = file.fileName() + "-journal";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return program.state() != QProcess::Running || removals.Seen(journal); },
        kEventWaitMs))
        << "the program neither wrote nor ended";
    EXPECT_EQ(program.state(), QProcess::Running) << "it died at the file-size limit";
    program.kill();
    program.waitForFinished();
}

} // namespace
