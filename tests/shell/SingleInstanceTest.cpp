// Two starts of the program itself: the second finds the first and ends at once.
#include "SingleInstance.h"
#include "Inventory.h"

#include <QFileInfo>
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
    const QString socket = korv::SingleInstance::SocketPath("KorvanePro");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 20000));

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
