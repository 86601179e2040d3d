#include "ConnectString.h"
#include "Connection.h"
#include "EngineWatch.h"
#include "FileDialogService.h"
#include "PatientWait.h"
#include "TestFolder.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Tells whether anyone has opened a file of a folder and closed it again since this was made.
class ClosesSeen {
public:
    explicit ClosesSeen(const QString& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CLOSE_NOWRITE);
    }
    ~ClosesSeen() { ::close(m_fd); }
    ClosesSeen(const ClosesSeen&) = delete;
    ClosesSeen& operator=(const ClosesSeen&) = delete;
    bool Any() {
        alignas(inotify_event) char events[4096];
        m_seen = m_seen || ::read(m_fd, events, sizeof events) > 0;
        return m_seen;
    }

private:
    int m_fd;
    bool m_seen = false;
};

// Shows the real save dialog on a folder until it has listed the file with its icon, then
// cancels it. A desktop's own dialog, which shows nothing of itself to the toolkit, is left
// until it has read a file of the folder, as it does to tell the file's type.
void ShowTheDialogOn(const QString& folder, const QString& file) {
    QElapsedTimer waited;
    waited.start();
    ClosesSeen closes(folder);
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const auto* model = dialog->findChild<QFileSystemModel*>();
        const QModelIndex listed = model ? model->index(file) : QModelIndex();
        const bool desktops = dialog->testAttribute(Qt::WA_DontShowOnScreen);
        if ((listed.isValid() && !model->data(listed, Qt::DecorationRole).isNull() &&
             !model->type(listed).isEmpty()) ||
            (desktops && closes.Any()) || waited.elapsed() > kEventWaitMs)
            dialog->reject();
    });
    driver.start(20);
    korv::FileDialogRequest request;
    request.mode = korv::FileDialogMode::Save;
    request.title = QStringLiteral("Save Inventory As...");
    request.filterName = QStringLiteral("Inventory ");
    request.pattern = QStringLiteral("*.tov02a");
    request.folder = folder;
    korv::AskFileName(request);
}

// Shows the dialog the service makes for a request in mode, reads it with look once it is the
// window in front, then cancels it.
void ReadTheDialog(korv::FileDialogMode mode, const std::function<void(QFileDialog&)>& look) {
    QElapsedTimer waited;
    waited.start();
    bool read = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog && !read) {
            look(*dialog);
            read = true;
        }
        if (dialog)
            dialog->reject();
        else
            ASSERT_LT(waited.elapsed(), kEventWaitMs) << "no dialog of the toolkit's own came";
    });
    driver.start(20);
    korv::FileDialogRequest request;
    request.mode = mode;
    request.title = QStringLiteral("Open Inventory...");
    request.filterName = QStringLiteral("Inventory files ");
    request.pattern = QStringLiteral("*.tov02a");
    request.folder = TestFolder();
    korv::AskFileName(request);
    EXPECT_TRUE(read);
}

} // namespace

// Every file dialog is the toolkit's own, whatever the desktop: the desktop's (GTK's chooser on
// GNOME or XFCE, where its platform theme is installed) opens every file it lists to tell its
// type, which drops this program's locks on the inventory as the toolkit's own icons would.
TEST(FileDialogs, EveryDialogIsTheToolkitsOwnOnAnyDesktop) {
    for (const auto mode : {korv::FileDialogMode::Open, korv::FileDialogMode::Save}) {
        SCOPED_TRACE(mode == korv::FileDialogMode::Open ? "open" : "save");
        ReadTheDialog(mode, [](QFileDialog& dialog) {
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_NE(dialog.iconProvider(), nullptr);
            EXPECT_EQ(dialog.iconProvider()->type(QFileInfo(QStringLiteral("shop.tov02a"))),
                      QStringLiteral("tov02a File"))
                << "icons told by the name alone";
        });
    }
}

// A file dialog listing the inventory's folder leaves the program's hold on the inventory as it
// was: another program closing the file meanwhile must not fold the log into it and delete it
// under this program, whose later changes would then be lost.
TEST(FileDialogs, ListingTheInventorysFolderKeepsTheProgramsHoldOnItsLog) {
    const QString folder = TestFolder();
    const QString path = folder + QStringLiteral("/shop.tov02a");
    {
        OtherProgram maker(path);
        ASSERT_TRUE(maker.Run(QStringLiteral("PRAGMA journal_mode = WAL; CREATE TABLE Sales (n)")));
    }
    auto inventory = db::Connection::OpenFile(path, QStringLiteral("8096"));
    inventory->Execute(QStringLiteral("INSERT INTO Sales VALUES (1)"));
    // Another program, a process of its own, that has read the file and keeps it open.
    QProcess other;
    other.start(QStringLiteral("sqlcipher"), {path});
    ASSERT_TRUE(other.waitForStarted());
    other.write("PRAGMA key = '8096';\nSELECT count(*) FROM Sales;\n");
    ASSERT_TRUE(other.waitForReadyRead(kEventWaitMs));

    ShowTheDialogOn(folder, path);
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(kEventWaitMs));
    inventory->Execute(QStringLiteral("INSERT INTO Sales VALUES (2)"));

    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal")));
    const auto reader = db::Connection::OpenForReading(db::MakeConnectString(path, "8096"));
    EXPECT_EQ(reader->Query(QStringLiteral("SELECT count(*) FROM Sales")).Text(0), "2");
    db::Connection::ReleaseAll();
}

// The same under the desktop's own platform theme, GTK's as on GNOME or XFCE, where it is
// installed: the test runs again in a program of its own, on a display of its own.
TEST(FileDialogs, ListingTheFolderUnderTheDesktopsThemeKeepsTheProgramsHoldOnItsLog) {
    const QString theme = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                          QStringLiteral("/platformthemes/libqgtk3.so");
    if (!QFileInfo::exists(theme) || QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "GTK's platform theme or Xvfb is not installed";
    QProcess display;
    display.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(display.waitForReadyRead(kEventWaitMs)) << "Xvfb gave no display";
    const QString number = QString::fromLatin1(display.readLine()).trimmed();
    QProcess again;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), u':' + number);
    environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    again.setProcessEnvironment(environment);
    again.setProcessChannelMode(QProcess::MergedChannels);
    again.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FileDialogs."
                                "ListingTheInventorysFolderKeepsTheProgramsHoldOnItsLog")});
    const bool ended = again.waitForFinished(3 * kEventWaitMs);
    const QString told = QString::fromLocal8Bit(again.readAll());
    display.terminate();
    display.waitForFinished(kEventWaitMs);
    ASSERT_TRUE(ended) << qPrintable(told);
    EXPECT_EQ(again.exitCode(), 0) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("[  PASSED  ] 1 test"))) << qPrintable(told);
}
