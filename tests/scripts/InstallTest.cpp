// The install into a program folder an earlier build filled: the real `cmake --install` of this
// build.
#include "Connection.h"
#include "Inventory.h"
#include "InventorySchema.h"
#include "PatientWait.h"
#include "QStringPrinting.h"
#include "TestFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString kPassword = "8096";

QStringList Rows(const QString& path, const QString& sql) {
    return FileRows(path, kPassword, sql);
}

void Execute(const QString& path, const QString& sql) {
    ExecuteOnFile(path, kPassword, sql);
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Install, MakesAnEarlierBuildsTemplateAgainAndLeavesTheInventory) {
    const QString programs = TestFolder("programs");
    const QString templatePath = programs + "/Korpro.maina";
    const QString inventory = programs + "/KoviPro.tov02a";
    CreateInventoryFile(templatePath, kPassword, InventoryEdition::PreviousVersion);
    Execute(templatePath, "INSERT INTO [Company Info] (CompanyName) VALUES ('Corner Shop')");
    CreateInventoryFile(inventory, kPassword, InventoryEdition::PreviousVersion);
    Execute(inventory, "INSERT INTO [Product Categories] (CategoryName) VALUES ('sold')");
    const QByteArray shopBefore = Bytes(inventory);

    QProcess install;
    install.start(KORV_CMAKE_COMMAND, {"--install", qEnvironmentVariable("KORV_BIN_DIR") + "/..",
                                       "--prefix", programs});
    ASSERT_TRUE(install.waitForFinished(kEventWaitMs)) << "the install did not end";
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().constData();

    const QString schema = "SELECT type, name, sql FROM sqlite_master ORDER BY type, name";
    EXPECT_EQ(Rows(templatePath, schema),
              Rows(qEnvironmentVariable("KORV_BIN_DIR") + "/Korpro.maina", schema));
    EXPECT_EQ(Rows(templatePath, "SELECT CompanyName FROM [Company Info]"),
              QStringList({"Corner Shop"}));
    EXPECT_EQ(Bytes(inventory), shopBefore) << "the shop's inventory was touched";
}

} // namespace
