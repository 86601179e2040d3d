#include "BareForm.h"
#include "Inventory.h"
#include "RecordingMessages.h"
#include "SharedHelpers.h"
#include "ShopFixture.h"
#include "Tables.h"
#include "clsTable.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QStringList kKeptByReset = {"Company Info",    "Employees",       "Product Categories",
                                  "Products",        "Purchase Orders", "Purchase Order Details",
                                  "Stock",           "Suppliers",       "Shipping Methods",
                                  "Payment Methods", "Customers"};
const QStringList kSales = {"Sales Orders", "Sales Order Details", "Payments"};

class Upkeep : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = MakeTestInventory();
        folder = QFileInfo(inventory.path).absolutePath();
        templatePath = folder + "/Korpro.maina";
        CreateInventoryFile(templatePath, "8096");
        data.Bind(&form, inventory.connectString);
    }
    void TearDown() override { db::Connection::ReleaseAll(); }

    std::shared_ptr<db::Connection> Open(const QString& path) {
        return db::Connection::OpenFile(path, "8096");
    }
    qint64 Number(const QString& path, const QString& sql) {
        return Open(path)->Query(sql).Field(0).toInteger();
    }
    // The key the table gives the next record.
    qint64 NextKey(const QString& path, const QString& table, const QString& key) {
        auto c = Open(path);
        db::Transaction t(*c);
        const qint64 next =
            c->Insert(QString("INSERT INTO [%1] (%2) VALUES (NULL)").arg(table, key));
        return next; // rolled back
    }
    // A shop inventory at the bound path, and its backup as Reset Sales makes it first.
    QString MakeShopWithBackup() {
        db::Connection::Release(inventory.path);
        QFile::remove(inventory.path);
        MakeShopFile(inventory.path);
        const QString backup = folder + "/backup.tov02a";
        Open(inventory.path)->CopyTo(backup);
        return backup;
    }

    TestInventory inventory;
    QString folder;
    QString templatePath;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
};

TEST_F(Upkeep, GetMaxIdReadsTheHighestKeyOrZero) {
    auto c = inventory.Open();
    c->Execute("INSERT INTO [Sales Orders] (OrderID) VALUES (12), (40)");
    qint32 maxID = -1;
    data.GetMaxID(kSalesOrders, maxID);
    EXPECT_EQ(maxID, 40);
    data.GetMaxID(kPayments, maxID);
    EXPECT_EQ(maxID, 0);
    EXPECT_TRUE(messages.messages.empty());

    for (const qint16 table : {qint16(14), qint16(15), qint16(-1)}) {
        maxID = 7;
        data.GetMaxID(table, maxID);
        EXPECT_EQ(maxID, 0);
        EXPECT_EQ(messages.Last(), QString("Error: There is no table number %1.").arg(table));
    }
}

TEST_F(Upkeep, CheckInventoryOpensTheFileAndReadsEveryTableOnlyWhenAsked) {
    const QString bare = folder + "/bare.tov02a";
    db::Connection::CreateFile(bare, "8096");
    QString path = bare;
    const QString bareString = GetConnectString(path);
    EXPECT_TRUE(data.CheckInventory(bareString, false));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(data.CheckInventory(bareString, true));
    EXPECT_EQ(messages.Last(), "Error: no such table: Product Categories.");

    EXPECT_TRUE(data.CheckInventory(inventory.connectString, true));

    const QString text = folder + "/notes.tov02a";
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    path = text;
    EXPECT_FALSE(data.CheckInventory(GetConnectString(path), false));
    EXPECT_TRUE(messages.Last().contains("is not an inventory file"))
        << qPrintable(messages.Last());
}

TEST_F(Upkeep, TheWalkInCustomerIsAddedOnceAndAnyCustomer2999Counts) {
    data.EnsureWalkInCustomer();
    data.EnsureWalkInCustomer();
    auto c = inventory.Open();
    EXPECT_EQ(TableRows(*c, "Customers", 4), QStringList{"2999||WALK-IN|"});

    c->Execute("UPDATE Customers SET FirstName = 'Counter'");
    data.EnsureWalkInCustomer();
    EXPECT_EQ(TableRows(*c, "Customers", 4), QStringList{"2999||Counter|"});
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Upkeep, TheCompanyGoesIntoTheTemplateOnlyWhenEachSideHoldsWhatItShould) {
    auto c = inventory.Open();
    auto t = Open(templatePath);
    data.CopyCompanyToTemplate(templatePath); // no company yet
    EXPECT_TRUE(TableRows(*t, "Company Info").isEmpty());

    c->Execute("INSERT INTO [Company Info] (CompanyID, CompanyName, SalesTaxRate, URL) "
               "VALUES (5, 'Kiosk', 8.25, 'k.fi'), (6, 'Second', 0, NULL)");
    data.CopyCompanyToTemplate(templatePath); // two companies
    EXPECT_TRUE(TableRows(*t, "Company Info").isEmpty());

    c->Execute("DELETE FROM [Company Info] WHERE CompanyID = 6");
    data.CopyCompanyToTemplate(templatePath);
    // The template numbers its copy itself.
    EXPECT_EQ(TableRows(*t, "Company Info"), QStringList{"1|Kiosk||||||||0||8.25|0||||k.fi"});

    c->Execute("UPDATE [Company Info] SET CompanyName = 'Renamed'");
    data.CopyCompanyToTemplate(templatePath); // the template has one already
    EXPECT_EQ(t->Query("SELECT CompanyName FROM [Company Info]").Text(0), "Kiosk");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Upkeep, TheDefaultSkuIsTheProductIdOfOneProductOrOfAllAfterOne) {
    auto c = inventory.Open();
    c->Execute("INSERT INTO Products (ProductID, UserField1) VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    EXPECT_TRUE(data.SetDefaultSKU(2, false));
    EXPECT_EQ(c->Query("SELECT group_concat(UserField1, ',') FROM Products").Text(0), "a,2,c");
    EXPECT_TRUE(data.SetDefaultSKU(1, true));
    EXPECT_EQ(c->Query("SELECT group_concat(UserField1, ',') FROM Products").Text(0), "a,2,3");
    EXPECT_TRUE(data.SetDefaultSKU(0, true));
    EXPECT_EQ(c->Query("SELECT group_concat(UserField1, ',') FROM Products").Text(0), "1,2,3");
}

TEST_F(Upkeep, ResetSalesKeepsEverythingButTheSalesAndNumbersOnFromTheOldOnes) {
    const QString backup = MakeShopWithBackup();
    Open(templatePath)->Execute("INSERT INTO [Company Info] (CompanyName) VALUES ('Template')");
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                        QFile::WriteGroup | QFile::ReadUser | QFile::WriteUser;
    QFile::setPermissions(inventory.path, shared);

    EXPECT_EQ(data.ResetSalesData(inventory.path, backup, templatePath), "");
    EXPECT_EQ(QFile::permissions(inventory.path), shared);
    EXPECT_TRUE(messages.messages.empty());

    auto before = Open(backup);
    auto after = Open(inventory.path);
    for (const QString& table : kKeptByReset)
        EXPECT_EQ(TableRows(*after, table), TableRows(*before, table)) << qPrintable(table);
    for (const QString& table : kSales)
        EXPECT_TRUE(TableRows(*after, table).isEmpty()) << qPrintable(table);
    after.reset();
    // Sale orders number from 3000 on in any inventory; payments follow the backup's last one.
    EXPECT_EQ(NextKey(inventory.path, "Sales Orders", "CustomerID"), 3000);
    EXPECT_EQ(NextKey(inventory.path, "Payments", "OrderID"), 18);
    // Nothing is left beside the files but the files.
    EXPECT_EQ(FolderEntries(folder), QStringList({"Korpro.maina", "backup.tov02a", "shop.tov02a"}));
}

TEST_F(Upkeep, ResetSalesOfAnInventoryWithoutSalesNumbersFromTheStart) {
    const QString backup = folder + "/backup.tov02a";
    inventory.Open()->CopyTo(backup);
    EXPECT_EQ(data.ResetSalesData(inventory.path, backup, templatePath), "");
    EXPECT_EQ(NextKey(inventory.path, "Sales Orders", "CustomerID"), 3000);
    EXPECT_EQ(NextKey(inventory.path, "Payments", "OrderID"), 1);
}

TEST_F(Upkeep, AResetThatFailsLeavesTheInventoryAsItWas) {
    const QString backup = MakeShopWithBackup();
    const QByteArray original = FileBytes(inventory.path);
    const QString damaged = folder + "/damaged.tov02a";
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(FileBytes(backup).left(3000)); // cut short
    file.close();

    // The copy stops at its first table, then in the middle, then the job's own statements fail.
    EXPECT_TRUE(data.ResetSalesData(inventory.path, damaged, templatePath)
                    .startsWith("Error importing file - "));
    Open(templatePath)
        ->ExecuteScript("CREATE TRIGGER stop AFTER INSERT ON Stock BEGIN "
                        "SELECT RAISE(ABORT, 'the disk is full'); END");
    EXPECT_EQ(data.ResetSalesData(inventory.path, backup, templatePath),
              "Error importing file - the disk is full.");
    EXPECT_TRUE(messages.messages.empty());
    Open(templatePath)
        ->ExecuteScript("CREATE TRIGGER seed AFTER INSERT ON [Sales Orders] BEGIN "
                        "SELECT RAISE(ABORT, 'no counters'); END");
    EXPECT_EQ(data.ResetSalesData(inventory.path, backup, templatePath), "Error");
    EXPECT_EQ(messages.Last(), "Error: no counters.");

    db::Connection::ReleaseAll();
    EXPECT_EQ(FileBytes(inventory.path), original);
    EXPECT_EQ(FolderEntries(folder),
              QStringList({"Korpro.maina", "backup.tov02a", "damaged.tov02a", "shop.tov02a"}));
}

TEST_F(Upkeep, AnUpgradeBringsEveryTableOfThePreviousVersionWithSkusAndTheCompany) {
    const QString old = folder + "/old.tov02";
    MakeShopFile(old, InventoryEdition::PreviousVersion);

    EXPECT_EQ(data.UpgradeInventory(old, templatePath), "");
    EXPECT_TRUE(messages.messages.empty());

    auto before = Open(old);
    auto after = Open(inventory.path);
    for (int table = 0; table < kTableCount; ++table) {
        const QString name = Tables[table].TableName;
        const int columns =
            TableRows(*before, name).isEmpty()
                ? -1
                : before->Query(QString("SELECT * FROM [%1]").arg(name)).FieldCount();
        EXPECT_EQ(TableRows(*after, name, columns), TableRows(*before, name)) << qPrintable(name);
    }
    EXPECT_EQ(after
                  ->Query("SELECT group_concat(UserField1 || '/' || ifnull(UserField2, '-'), ',') "
                          "FROM Products")
                  .Text(0),
              "3000/-,3001/-");
    EXPECT_EQ(Open(templatePath)->Query("SELECT CompanyName FROM [Company Info]").Text(0),
              "Kiosk O'Neill");
}

TEST_F(Upkeep, TheBasicUpgradeBringsOnlyItsSixTables) {
    const QString old = folder + "/old.tov01";
    MakeShopFile(old, InventoryEdition::Basic);
    EXPECT_EQ(data.UpgradeInventoryBasic(old, templatePath), "");
    auto after = Open(inventory.path);
    EXPECT_EQ(TableRows(*after, "Purchase Order Details").size(), 2);
    EXPECT_EQ(TableRows(*after, "Stock").size(), 3);
    for (const QString& table : kSales + QStringList{"Customers", "Payment Methods"})
        EXPECT_TRUE(TableRows(*after, table).isEmpty()) << qPrintable(table);
}

TEST_F(Upkeep, AnUpgradeThatFailsLeavesTheNewFileAsItWasAndStillFillsTheTemplate) {
    const QString old = folder + "/old.tov02";
    MakeShopFile(old, InventoryEdition::PreviousVersion);
    Open(old)->ExecuteScript("DROP TABLE Payments");
    // A template that carried a company record made the new file.
    inventory.Open()->Execute("INSERT INTO [Company Info] (CompanyName) VALUES ('Carried')");
    db::Connection::ReleaseAll();
    const QByteArray original = FileBytes(inventory.path);

    EXPECT_EQ(data.UpgradeInventory(old, templatePath),
              "Error importing file - no such table: src.Payments.");
    db::Connection::ReleaseAll();
    EXPECT_EQ(FileBytes(inventory.path), original);
    EXPECT_EQ(Open(templatePath)->Query("SELECT CompanyName FROM [Company Info]").Text(0),
              "Carried");
}

} // namespace
