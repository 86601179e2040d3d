// Two starts of the program itself: the second finds the first and ends at once.
#include "SingleInstance.h"
#include "Inventory.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TwoStarts, TheSecondEndsWhileTheFirstRuns) {
    const TestInventory inventory = MakeInventoryTheProgramOpens();
    const QString program = qEnvironmentVariable("KORV_BIN_DIR") + "/KorvPro";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();

    QProcess first;
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    // The socket of a copy ended before (an earlier run of this test kills its first copy) is
    // there before the first copy listens: wait until the first copy answers on it.
    const QString socket = korv::SingleInstance::SocketPath("KorvanePro");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(socket);
            return probe.waitForConnected(100);
        },
        20000))
        << "the first copy never listened on " << qPrintable(socket);

    QProcess second;
    second.start(program, {});
    EXPECT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
}

} // namespace
