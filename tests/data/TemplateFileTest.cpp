/*
 * Tests MakeTemplateFollowSchema, which brings a template inventory file into line with this
 * build's tables, indexes and name rows while keeping its company record. A freshly created file
 * serves as the reference: its schema listing and Status rows must match the template's
 * afterwards. The inode before and after shows whether the template was left in place (Current) or
 * replaced by a new file (MadeAgain). A listing of the folder checks that nothing else is left
 * beside the template.
 */
#include "TemplateFile.h"
#include "Connection.h"
#include "EngineWatch.h"
#include "Inventory.h"
#include "InventorySchema.h"
#include "QStringPrinting.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kPassword = "8096";

QStringList Rows(const QString& path, const QString& sql) {
    return FileRows(path, kPassword, sql);
}

void Execute(const QString& path, const QString& sql) {
    ExecuteOnFile(path, kPassword, sql);
}

// Lists every schema object with its SQL, so tables, indexes and their definitions are all
// compared.
const QString kSchema = "SELECT type, name, sql FROM sqlite_master ORDER BY type, name";
const QString kNames = "SELECT * FROM [Status] ORDER BY StatusID";
const QString kCompany = "SELECT CompanyID, CompanyName, City FROM [Company Info]";

// st_ino changes when the path ends up naming a new file; the zeroed struct makes a failed stat
// give 0.
ino_t Inode(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_ino;
}

// A template an earlier build made, holding the company record the program put into it.
struct EarlierTemplate {
    const char* what;
    InventoryEdition edition;
    QString change;
    TemplateState expected;
};

TEST(TemplateFile, FollowsThisBuildsTablesKeepingTheCompany) {
    const QString current = TestFolder() + "/current.maina";
    CreateInventoryFile(current, kPassword);
    // Only a template identical in columns, name rows and indexes stays Current; each other
    // difference makes it again.
    const EarlierTemplate cases[] = {
        {"this build's", InventoryEdition::Current, "", TemplateState::Current},
        {"older columns", InventoryEdition::PreviousVersion, "", TemplateState::MadeAgain},
        {"a name row differs", InventoryEdition::Current,
         "UPDATE [Status] SET Status = 'Pending' WHERE StatusID = 2;", TemplateState::MadeAgain},
        {"an index missing", InventoryEdition::Current,
         "DROP INDEX [" +
             Rows(current, "SELECT name FROM sqlite_master WHERE type = 'index' AND "
                           "sql IS NOT NULL LIMIT 1")
                 .value(0) +
             "];",
         TemplateState::MadeAgain},
    };
    for (const EarlierTemplate& earlier : cases) {
        SCOPED_TRACE(earlier.what);
        // Each case gets its own folder, so the final listing sees only that case's template.
        const QString path = TestFolder(earlier.what) + "/Korpro.maina";
        CreateInventoryFile(path, kPassword, earlier.edition);
        // The change runs before the company insert, so the kept record always has CompanyID 1.
        Execute(path, earlier.change + "INSERT INTO [Company Info] (CompanyName, City) VALUES "
                                       "('Corner Shop', 'Leeds');");
        const ino_t before = Inode(path);
        EXPECT_EQ(MakeTemplateFollowSchema(path, kPassword), earlier.expected);
        EXPECT_EQ(Rows(path, kSchema), Rows(current, kSchema));
        EXPECT_EQ(Rows(path, kNames), Rows(current, kNames));
        EXPECT_EQ(Rows(path, kCompany), QStringList({"1|Corner Shop|Leeds"}));
        // The file's identity changes exactly when the template was made again.
        EXPECT_EQ(Inode(path) == before, earlier.expected == TemplateState::Current);
        // Hidden files are listed too, so a leftover journal or temporary copy would fail this
        // check.
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"Korpro.maina"}));
    }
}

// A change a killed program left unfinished in the template is rolled back, as opening it does,
// and the template then follows this build's tables with nothing beside it.
TEST(TemplateFile, ALeftUnfinishedChangeIsRolledBackFirst) {
    const QString folder = TestFolder();
    const QString path = folder + "/Korpro.maina";
    const QString caught = folder + "/caught.maina";
    CreateInventoryFile(caught, kPassword, InventoryEdition::PreviousVersion);
    Execute(caught, "INSERT INTO [Company Info] (CompanyName) VALUES ('Corner Shop')");
    // The 2000 rows of 200 random bytes make the unfinished change large rather than a few pages.
    ASSERT_TRUE(CopyCaughtMidChange(
        caught, path,
        "UPDATE [Company Info] SET CompanyName = 'unfinished'; CREATE TABLE Unfinished (x); "
        "INSERT INTO Unfinished WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 2000) SELECT randomblob(200) FROM n;"));
    // The source file is removed so that only the template counts in the final folder listing.
    ASSERT_TRUE(QFile::remove(caught));
    EXPECT_EQ(MakeTemplateFollowSchema(path, kPassword), TemplateState::MadeAgain);
    const QString current = folder + "/current.maina";
    CreateInventoryFile(current, kPassword);
    EXPECT_EQ(Rows(path, kSchema), Rows(current, kSchema));
    // The company name from before the unfinished change is the one kept.
    EXPECT_EQ(Rows(path, "SELECT CompanyName FROM [Company Info]"), QStringList({"Corner Shop"}));
    QFile::remove(current);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"Korpro.maina"}));
}

} // namespace
