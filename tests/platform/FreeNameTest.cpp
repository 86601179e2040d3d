// A new file's name that the engine would take for the journal, log or index of a file standing
// already is not free: at that file's next open the engine would play the new file into it as
// a change left unfinished, or as its log, and then delete it.
#include "FreeName.h"
#include "Connection.h"
#include "CsvWriter.h"
#include "ErrorDescription.h"
#include "QStringPrinting.h"
#include "TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using db::Connection;

namespace {

const QString kPassword = "8096";

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

TEST(FreeNames, ANameTheEngineWouldTakeForAFilesOwnIsRefusedByEveryMaker) {
    const QString folder = TestFolder();
    const QString shop = folder + "/shop.tov02a";
    auto open = Connection::CreateFile(shop, kPassword);
    const QStringList entries = Entries(folder);
    const struct {
        const char* ending;
        const char* kind;
    } cases[] = {
        {"-journal", "journal"},
        {"-wal", "log"},
        {"-shm", "log's index"},
        // A disk that ignores letter case (FAT, exFAT) takes it for the log all the same.
        {"-WAL", "log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        const QString name = shop + c.ending;
        const QString refusal = "A file named '" + name + "' would be taken for the " + c.kind +
                                " of the file '" + shop + "'";
        EXPECT_EQ(ErrorDescription([&] { open->CopyTo(name); }), refusal);
        EXPECT_EQ(ErrorDescription([&] { Connection::CreateFile(name, kPassword); }), refusal);
        EXPECT_EQ(ErrorDescription([&] { db::WriteCsvFile(name, {{"Name"}}, {}); }), refusal);
        EXPECT_EQ(korv::NameNotFreeText(name, korv::Naming::FileName),
                  QString("shop.tov02a") + c.ending + " would be taken for the " + c.kind +
                      " of shop.tov02a");
        EXPECT_EQ(Entries(folder), entries) << "nothing made";
    }

    // Such an ending names nothing of the engine's where no file stands under the name before
    // it, or a folder does.
    QDir().mkpath(folder + "/archive");
    for (const QString& free : {folder + "/gone.tov02a-wal", folder + "/archive-journal"}) {
        SCOPED_TRACE(free.toStdString());
        EXPECT_EQ(korv::NameNotFreeText(free, korv::Naming::QuotedPath), QString());
        EXPECT_EQ(ErrorDescription([&] { open->CopyTo(free); }), QString());
        EXPECT_TRUE(QFileInfo(free).isFile());
    }
}

} // namespace
