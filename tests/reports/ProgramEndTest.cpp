// The report program itself, run as the main program runs it, told by the system to end (a
// logout, a shutdown, Ctrl+C), and run under a file-size limit.
#include "AppSettings.h"
#include "DesktopStart.h"
#include "FolderRemovals.h"
#include "Inventory.h"
#include "PatientWait.h"
#include "ReportChannel.h"
#include "TestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Report 13, the list of products, over products (40 to a page).
TestInventory ProductsInventory(int products) {
    const TestInventory inventory = MakeTestInventory();
    inventory.Open()->Execute(
        QStringLiteral("INSERT INTO [Products] (ProductName) WITH RECURSIVE n(i) AS "
                       "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "SELECT 'Product ' || i FROM n")
            .arg(products));
    korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"), inventory.path);
    return inventory;
}

// One run of the report program with a data folder of its own, started as a desktop session
// starts a program, and the main program's end of the report channel held by the test.
class ReportRun {
public:
    explicit ReportRun(rlim_t fileSizeLimit = RLIM_INFINITY) {
        static int runs = 0;
        const QString data = TestFolder(QStringLiteral("run%1").arg(++runs));
        m_spoolDir = data + QStringLiteral("/Korvane Report/spool");
        QDir().mkpath(m_spoolDir);
        // A short name in the system's temporary folder: a socket's path has a small limit,
        // which a test's own folder can pass.
        const QString channel =
            QStringLiteral("korv-end-%1-%2").arg(QCoreApplication::applicationPid()).arg(runs);
        QLocalServer::removeServer(channel);
        EXPECT_TRUE(m_channel.listen(channel)) << m_channel.errorString().toStdString();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        environment.insert(QString::fromLatin1(korv::kReportChannelVariable),
                           m_channel.fullServerName());
        m_program.setProcessEnvironment(environment);
        StartAsADesktopDoes(m_program, fileSizeLimit);
    }
    ~ReportRun() {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
    }

    // Starts the program and takes its connection, made before it reads the inventory.
    void Start() {
        m_program.start(QStringLiteral(KOVIRPT_PATH), {"39", "Pro", "tov02", "$", "13", "0"});
        ASSERT_TRUE(m_program.waitForStarted());
        m_pid = m_program.processId();
        ASSERT_TRUE(m_channel.waitForNewConnection(kEventWaitMs)) << "the program never connected";
        m_socket = m_channel.nextPendingConnection();
    }
    // Waits for "ready": the preview shows the whole report.
    void AwaitReady() {
        for (;;) {
            while (m_socket->canReadLine())
                if (m_socket->readLine().trimmed() == korv::kReportReadyLine)
                    return;
            ASSERT_TRUE(m_socket->waitForReadyRead(kEventWaitMs)) << "the report never showed";
        }
    }
    void Send(int signalNumber) { ::kill(static_cast<pid_t>(m_pid), signalNumber); }
    // Waits for the end; true when the program ended by its own way out, with 0.
    bool EndsCleanly() {
        if (!m_program.waitForFinished(kEventWaitMs))
            return false;
        return m_program.exitStatus() == QProcess::NormalExit && m_program.exitCode() == 0;
    }
    bool Running() const { return m_program.state() == QProcess::Running; }
    const QString& SpoolDir() const { return m_spoolDir; }
    QString SpoolName() const { return QStringLiteral("z$_abc02-%1.dat").arg(m_pid); }
    bool SpoolExists() const { return QFileInfo::exists(m_spoolDir + u'/' + SpoolName()); }

private:
    QString m_spoolDir;
    QLocalServer m_channel;
    QLocalSocket* m_socket = nullptr;
    QProcess m_program;
    qint64 m_pid = 0; // kept: the process forgets it once the program has ended
};

// Told to end while its preview shows the report, or while it still reads the rows (a long
// report at a logout), the program ends by its own way out and leaves no spool.
TEST(ReportProgram, EachSignalToEndEndsItAsAClosedWindowDoesItsSpoolDeleted) {
    const TestInventory inventory = ProductsInventory(2000);
    const struct {
        int signalNumber;
        bool shown;
    } cases[] = {{SIGTERM, true}, {SIGHUP, true}, {SIGINT, true}, {SIGTERM, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(strsignal(c.signalNumber));
        SCOPED_TRACE(c.shown ? "shown" : "while it reads");
        ReportRun run;
        ASSERT_NO_FATAL_FAILURE(run.Start());
        if (c.shown) {
            ASSERT_NO_FATAL_FAILURE(run.AwaitReady());
            ASSERT_TRUE(run.SpoolExists()) << "the preview pages from its spool";
        }
        run.Send(c.signalNumber);
        EXPECT_TRUE(run.EndsCleanly()) << "it died of the signal";
        EXPECT_FALSE(run.SpoolExists()) << "the spool was left";
    }
}

// Under a file-size limit the spool's write fails as on a full disk: the report stops, its
// spool is removed and the error box waits for the person. The program does not die of
// SIGXFSZ without a word; told to end, it ends as usual.
TEST(ReportProgram, AFileSizeLimitStopsTheReportWithItsErrorInsteadOfKillingIt) {
    // Pages far larger than the inventory.
    const TestInventory inventory = ProductsInventory(5000);
    // Room for the copy of the inventory the report reads, not for its pages as well.
    const auto limit = static_cast<rlim_t>(QFileInfo(inventory.path).size() + 4096);
    ReportRun run(limit);
    FolderRemovals removals(run.SpoolDir());
    ASSERT_NO_FATAL_FAILURE(run.Start());
    const bool stopped = QTest::qWaitFor(
        [&] { return !run.Running() || removals.Seen(run.SpoolName()); }, kEventWaitMs);
    ASSERT_TRUE(stopped) << "the report neither stopped nor ended";
    ASSERT_TRUE(run.Running()) << "it died at the file-size limit";
    run.Send(SIGTERM);
    EXPECT_TRUE(run.EndsCleanly());
    EXPECT_FALSE(run.SpoolExists());
}

} // namespace
