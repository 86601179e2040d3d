#include "ConnectString.h"
#include "Connection.h"
#include "EngineWatch.h"
#include "FileDialogService.h"
#include "PatientWait.h"
#include "TestFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QProcess>
#include <QTimer>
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

} // namespace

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
