// The main program started with words on its command line, as a person or a launcher may.
#include "Inventory.h"
#include "SingleInstance.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString Ending(const QProcess& program) {
    return program.exitStatus() == QProcess::CrashExit
               ? QStringLiteral("it crashed")
               : QStringLiteral("it ended with code %1").arg(program.exitCode());
}

// The program takes no words, and none of them is handed to the toolkit, which would end it
// for one naming what cannot be loaded (a platform plugin): it starts as without them.
TEST(CommandLine, WordsTheToolkitWouldTakeLeaveTheProgramAsWithoutThem) {
    const TestInventory inventory = MakeInventoryTheProgramOpens();
    const QString program = qEnvironmentVariable("KORV_BIN_DIR") + "/KorvPro";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    const QString socket = korv::SingleInstance::SocketPath("KorvanePro");
    const QStringList words[] = {
        {"-platform", "nosuch"},
        {"-platformpluginpath", "/nowhere", "-platform", "nosuch", "-reverse"}};
    for (const QStringList& given : words) {
        SCOPED_TRACE(given.join(u' ').toStdString());
        QProcess first;
        first.start(program, given);
        ASSERT_TRUE(first.waitForStarted());
        // It runs once it answers a second start.
        const bool answers = QTest::qWaitFor(
            [&] {
                if (first.state() != QProcess::Running)
                    return true;
                QLocalSocket probe;
                probe.connectToServer(socket);
                return probe.waitForConnected(100);
            },
            20000);
        ASSERT_EQ(first.state(), QProcess::Running)
            << qPrintable(Ending(first)) << ": " << first.readAllStandardError().toStdString();
        ASSERT_TRUE(answers) << "the program never listened on " << qPrintable(socket);

        QProcess second;
        second.start(program, given);
        EXPECT_TRUE(second.waitForFinished(20000));
        EXPECT_EQ(Ending(second), "it ended with code 0");

        first.kill();
        first.waitForFinished();
    }
}

} // namespace
