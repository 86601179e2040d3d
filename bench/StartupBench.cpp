// Start-up of the main program until its main window is shown, on an inventory of 100,000
// products, against the start of a program that only shows an empty Qt main window. Each run
// is a process of its own, so both pay the same process and Qt start; the children are this
// program started again with a role.
#include "AccessibleControls.h"
#include "AppSettings.h"
#include "BenchInventory.h"
#include "GuiBench.h"
#include "RatioReporter.h"
#include "ShellDialogs.h"
#include "frmZentra.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <cstring>

namespace {

// Number of products written into the inventory the main program opens at start-up.
constexpr int kProducts = 100000;

// One private home, made on first call and removed at exit. The parent writes the settings into it
// and hands the same path to every child.
QTemporaryDir& Home() {
    static QTemporaryDir home;
    return home;
}

// One company row, then products with cost id*37 units, price id*46 and stock id%90; id 100 gives
// cost 3700, price 4600 and stock 10.
void MakeInventory() {
    MakeBenchInventory([](db::Connection& connection) {
        connection.Execute(QStringLiteral("INSERT INTO [Company Info] (CompanyName) VALUES (?)"),
                           {QStringLiteral("Bench Stores")});
        for (int id = 1; id <= kProducts; ++id)
            connection.Execute(
                QStringLiteral("INSERT INTO Products (ProductName, SerialNumber, Cost, UnitPrice, "
                               "UnitsInStock) VALUES (?, ?, ?, ?, ?)"),
                {QStringLiteral("Product %1").arg(id), QStringLiteral("SN%1").arg(id),
                 korv::Money::FromUnits(id * 37), korv::Money::FromUnits(id * 46), id % 90});
    });
}

// The children's environment: the offscreen platform and a private home whose settings name
// the inventory and a default employee, so that no question stops the start.
QProcessEnvironment ChildEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = Home().path();
    // HOME and the XDG folders all point into the private home, so a child reads the settings
    // WriteChildSettings put under config and nothing from the real user.
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// The runtime folder gets owner-only permissions, as XDG_RUNTIME_DIR is expected to have.
// XDG_CONFIG_HOME must be set in this process before WriteSetting, or the settings would land in a
// folder the children never read.
void WriteChildSettings() {
    const QString home = Home().path();
    QDir().mkpath(home + QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
    korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"), BenchInventoryPath());
    korv::WriteSetting(QStringLiteral("Default"), QStringLiteral("Employee"), QStringLiteral("1"));
}

// Each iteration starts a fresh process and waits up to 60 seconds. A timeout or a nonzero exit
// stops the run with an error, since later times would be meaningless.
void RunChild(benchmark::State& state, const char* role) {
    const QString self = QCoreApplication::applicationFilePath();
    const QProcessEnvironment environment = ChildEnvironment();
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(self, {QString::fromLatin1(role)});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("the child did not start its window");
            break;
        }
    }
}

void ProgramStart(benchmark::State& state) {
    RunChild(state, "--main-window");
}

void EmptyWindowStart(benchmark::State& state) {
    RunChild(state, "--empty-window");
}

// Pumps events in 5 ms slices until the native window exists and is exposed; it returns only then,
// however long that takes.
void WaitUntilShown(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Returns 1 when Form_Load leaves the window unloaded, which RunChild reports as a failed start.
int MainWindowChild(int argc, char** argv) {
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    QApplication::setApplicationName(QStringLiteral("Korvane Pro"));
    RegisterShellDialogs();
    frmZentra window;
    window.Form_Load();
    if (window.Unloaded())
        return 1;
    WaitUntilShown(window);
    return 0;
}

// It installs the same accessible controls as the real start, so that cost is common to both sides
// of the ratio.
int EmptyWindowChild(int argc, char** argv) {
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    QMainWindow window;
    window.show();
    WaitUntilShown(window);
    return 0;
}

} // namespace

// Real time is used because the work happens in the child; the parent's CPU time would leave it
// out.
BENCHMARK(ProgramStart)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(EmptyWindowStart)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The role is checked before any setup, so a child neither rebuilds the inventory nor runs the
// benchmarks itself.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--main-window") == 0)
        return MainWindowChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0)
        return EmptyWindowChild(argc, argv);
    UseOffscreenUnlessAsked();
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    // The inventory and the settings must exist before the first child starts.
    MakeInventory();
    WriteChildSettings();
    return RunWithRatios(argc, argv, {{"ProgramStart", "EmptyWindowStart"}});
}
