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
#include <QProcess>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shows the real save dialog on a folder until it has listed the file with its icon, then
// cancels it.
void ShowTheDialogOn(const QString& folder, const QString& file) {
    QElapsedTimer waited;
    waited.start();
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const auto* model = dialog->findChild<QFileSystemModel*>();
        const QModelIndex listed = model ? model->index(file) : QModelIndex();
        if ((listed.isValid() && !model->data(listed, Qt::DecorationRole).isNull() &&
             !model->type(listed).isEmpty()) ||
            waited.elapsed() > kEventWaitMs)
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
