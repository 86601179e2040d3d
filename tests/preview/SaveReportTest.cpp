#include "AppFolders.h"
#include "FileSizeLimit.h"
#include "PreviewRig.h"
#include "RecordingMessages.h"
#include "ScriptedFileDialogs.h"
#include "TestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct SaveRig : PreviewRig {
    void Save() { window.findChild<QToolButton*>(QStringLiteral("cmdButton9"))->click(); }
    RecordingMessages messages;
    ScriptedFileDialogs dialogs;
    QString folder = TestFolder(QStringLiteral("saved"));
};

TEST(SaveReport, OffersTheCaptionAsNameInTheInventoryFilesFolder) {
    SaveRig rig;
    rig.Build(10);
    rig.Save();
    ASSERT_EQ(rig.dialogs.requests.size(), 1u);
    const korv::FileDialogRequest& request = rig.dialogs.requests.front();
    EXPECT_EQ(request.title, u"Save Report As...");
    EXPECT_EQ(request.fileName, u"Products List.txt");
    EXPECT_EQ(request.folder, InventoryFilesFolder()) << "the program folder may not be writable";
    EXPECT_EQ(request.pattern, u"*.txt");
    EXPECT_TRUE(rig.messages.messages.empty()) << "cancelling ends the command silently";
}

// On an install whose program folder cannot be written, both programs keep the inventory
// files in the main program's per-user data folder, which the main program fills at its start:
// the report program's own name ("Korvane Report") names a folder nothing creates.
TEST(SaveReport, AReadOnlyInstallSavesWhereTheMainProgramKeepsItsFiles) {
    const QString ownName = QCoreApplication::applicationName();
    const QString mainProgramFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/Korvane Pro");
    // A folder that is not there cannot be written, even by the administrator the tests may
    // run as.
    const QString readOnlyInstall = TestFolder(QStringLiteral("install")) + QStringLiteral("/none");
    for (const char* program : {"Korvane Pro", "Korvane Report"}) {
        QCoreApplication::setApplicationName(QString::fromLatin1(program));
        EXPECT_EQ(InventoryFilesFolderFor(readOnlyInstall), mainProgramFolder) << program;
    }
    QCoreApplication::setApplicationName(ownName);
    // A program folder that can be written holds them itself.
    EXPECT_EQ(InventoryFilesFolderFor(TestFolder(QStringLiteral("install"))),
              TestFolder(QStringLiteral("install")));
}

// So is the name the database engine would take for the existing file's log.
TEST(SaveReport, AnExistingNameIsRefusedUnchangedAndTheDialogComesBack) {
    SaveRig rig;
    rig.Build(100);
    const QString existing = rig.folder + QStringLiteral("/old.txt");
    const QString fresh = rig.folder + QStringLiteral("/new.txt");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept\r\n");
    }
    rig.dialogs.answers = {existing, existing + "-wal", fresh};
    rig.Save();
    EXPECT_EQ(rig.messages.Texts(),
              QStringList({"old.txt already exists - You must choose a different name.",
                           "old.txt-wal would be taken for the log of old.txt - You must choose "
                           "a different name."}));
    EXPECT_EQ(rig.messages.messages.front().icon, korv::MessageIcon::Exclamation);
    ASSERT_EQ(rig.dialogs.requests.size(), 3u);
    EXPECT_EQ(rig.dialogs.requests.back().fileName, existing + "-wal")
        << "again with the last name";
    EXPECT_FALSE(QFileInfo::exists(existing + "-wal"));
    EXPECT_EQ(Bytes(existing), "kept\r\n");
    const QByteArray saved = Bytes(fresh);
    EXPECT_TRUE(saved.startsWith(QByteArray(102, '-') + "\r\nProducts List"));
    EXPECT_TRUE(saved.endsWith("\r\n3\r\n")) << "all three pages";
}

// A file-size limit that lets only part of the text be written: the save names that limit and
// leaves no file, neither under the chosen name nor beside it; whether the first piece of the
// text or a later one is refused.
TEST(SaveReport, ATextPastTheFileSizeLimitSaysSoAndLeavesNoFile) {
    struct Case {
        int rows;
        rlim_t roomBytes;
    };
    for (const Case& c : {Case{100, 100}, Case{2000, 100000}}) {
        SCOPED_TRACE(c.rows);
        SaveRig rig;
        const QString folder = TestFolder(QStringLiteral("full%1").arg(c.rows));
        const QString path = folder + QStringLiteral("/Products List.txt");
        rig.Build(c.rows);
        rig.dialogs.answers = {path};
        {
            const FileSizeLimit room(c.roomBytes);
            rig.Save();
        }
        EXPECT_EQ(rig.messages.Texts(),
                  QStringList{"Error: A write to the file '" + path +
                              "' went past the largest file size that this program may write on "
                              "this computer, so nothing was written. Ask whoever looks after "
                              "this computer to raise that limit, and try again."});
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

TEST(SaveReport, WithNoFinishedPageNothingIsAsked) {
    SaveRig rig;
    rig.Save();
    EXPECT_EQ(rig.messages.Texts(), QStringList{"No pages to print."});
    EXPECT_EQ(rig.messages.messages.front().title, u"Save Validation");
    EXPECT_EQ(rig.messages.messages.front().icon, korv::MessageIcon::Critical);
    EXPECT_TRUE(rig.dialogs.requests.empty());
}

} // namespace
