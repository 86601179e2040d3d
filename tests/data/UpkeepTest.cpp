/*
 * Tests the inventory upkeep commands that the fixture's data object offers, and
 * clsTable::CopyInventoryFile, against real files in the fixture's folder. The Upkeep fixture
 * builds on InventoryBesideTemplate, which supplies inventory, templatePath, folder, data and
 * messages. Each test acts through data or clsTable and then checks four things: the recorded
 * messages, the file bytes, the folder's entries and the table rows read through fresh
 * connections. Tests release connections with db::Connection::Release or ReleaseAll before they
 * compare bytes, remove files or change permissions, and before a case reuses a path.
 */
#include "BareForm.h"
#include "EngineWatch.h"
#include "FileSizeLimit.h"
#include "Inventory.h"
#include "InventoryBesideTemplate.h"
#include "LeftoverEngineFiles.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"
#include "SharedHelpers.h"
#include "ShopFixture.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Tables whose rows a reset of the sales must leave as they were, both in the inventory and in its
// backup.
const QStringList kKeptByReset = {"Company Info",    "Employees",       "Product Categories",
                                  "Products",        "Purchase Orders", "Purchase Order Details",
                                  "Stock",           "Suppliers",       "Shipping Methods",
                                  "Payment Methods", "Customers"};
// Tables a reset empties in the inventory; the backup must still hold their earlier rows.
const QStringList kSales = {"Sales Orders", "Sales Order Details", "Payments"};

class Upkeep : public InventoryBesideTemplate {
protected:
    // Every helper below reaches a file through this method, so every connection the tests open
    // passes the same second argument to OpenFile.
    std::shared_ptr<db::Connection> Open(const QString& path) {
        return db::Connection::OpenFile(path, "8096");
    }
    // Reads the first field of the query's result as an integer; the tests use it for counts and
    // for a product's units in stock.
    qint64 Number(const QString& path, const QString& sql) {
        return Open(path)->Query(sql).Field(0).toInteger();
    }
    // The key the table gives the next record.
    qint64 NextKey(const QString& path, const QString& table, const QString& key) {
        // The column given in key only has to accept NULL, because the value returned is the key
        // that Insert reports for the new row. The tests pass CustomerID for Sales Orders and
        // OrderID for Payments. The insert runs inside t, which is never committed.
        auto c = Open(path);
        db::Transaction t(*c);
        const qint64 next =
            c->Insert(QString("INSERT INTO [%1] (%2) VALUES (NULL)").arg(table, key));
        return next; // rolled back
    }
    // A shop inventory at the bound path.
    void MakeShop() {
        // Releases the connection first so the file can be removed and rebuilt as a fresh shop,
        // with no earlier handle on the old one.
        db::Connection::Release(inventory.path);
        QFile::remove(inventory.path);
        MakeShopFile(inventory.path);
    }
    // The result is zero-filled first, so a failed stat gives zeros. Tests compare its inode to
    // show a file was changed in place, and its mode to check permission bits.
    static struct stat Status(const QString& path) {
        struct stat status {};
        ::stat(QFile::encodeName(path).constData(), &status);
        return status;
    }
    // Scrambles every page but the first of an open inventory, as a failing disk would, and
    // makes its connection read the file again.
    void DamageAfterOpen(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 size = file.size();
        ASSERT_TRUE(file.seek(1024));
        file.write(QByteArray(size - 1024, 'Z'));
        file.close();
        sqlite3_db_release_memory(Open(path)->Handle());
    }
};

// 40 is the largest of the two keys inserted, and the empty Payments table gives 0, with no
// message in either case. For the numbers in the loop, the output is overwritten with 0 even
// though it held 7 beforehand, and each number is named in its own error.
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

// With false, CheckInventory only opens the file, so a database with no tables passes. With true
// it also reads the tables, and fails at the first missing one, which the engine's own message
// names. The file of 4096 'x' bytes fails even when only opened.
TEST_F(Upkeep, CheckInventoryOpensTheFileAndReadsEveryTableOnlyWhenAsked) {
    const QString bare = folder + "/bare.tov02a";
    db::Connection::CreateFile(bare, "8096");
    QString path = bare;
    // GetConnectString is given the variable path, which is set to each file before its call.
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

    // The engine takes an empty file for an empty database; it is no inventory.
    const QString empty = folder + "/empty.tov02a";
    QFile(empty).open(QIODevice::WriteOnly);
    path = empty;
    messages.messages.clear();
    // The zero size checked below shows that the refused check wrote nothing into the empty file.
    EXPECT_FALSE(data.CheckInventory(GetConnectString(path), false));
    EXPECT_EQ(messages.Texts(), QStringList{"Error: The file '" + empty +
                                            "' is not an inventory file, or the inventory "
                                            "password is wrong."});
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

// The second call adds no row. The later rename shows that the call goes by key 2999 alone: the
// renamed customer is kept as it is and no new walk-in row appears. Only the first four columns
// are compared.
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

// Copies happen only when the inventory holds exactly one company and the template holds none.
// Zero companies or two leave the template empty, and a template that already has a company keeps
// it even after the inventory's name changes.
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

// With false, only the given product's UserField1 becomes its ID. With true, every product with a
// larger ID gets its own ID, as the traces show: (2,false) gives a,2,c; (1,true) gives a,2,3;
// (0,true) gives 1,2,3.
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

// Snapshots every table, gives the file group-write rights and records its inode. After the reset,
// the kept tables match in both files, and the sales tables are empty only in the inventory. The
// same inode and rights show that the file was emptied in place, not replaced by a new one.
TEST_F(Upkeep, ResetSalesEmptiesTheSalesInPlaceAfterASoundBackup) {
    MakeShop();
    std::map<QString, QStringList> before;
    for (const QString& table : kKeptByReset + kSales)
        before[table] = TableRows(*Open(inventory.path), table);
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                        QFile::WriteGroup | QFile::ReadUser | QFile::WriteUser;
    QFile::setPermissions(inventory.path, shared);
    const auto file = Status(inventory.path);
    const QString backup = folder + "/backup.tov02a";

    EXPECT_EQ(data.ResetSalesData(backup), "");
    EXPECT_TRUE(messages.messages.empty());

    auto after = Open(inventory.path);
    auto saved = Open(backup);
    for (const QString& table : kKeptByReset) {
        EXPECT_EQ(TableRows(*after, table), before[table]) << qPrintable(table);
        EXPECT_EQ(TableRows(*saved, table), before[table]) << qPrintable(table);
    }
    for (const QString& table : kSales) {
        EXPECT_TRUE(TableRows(*after, table).isEmpty()) << qPrintable(table);
        EXPECT_EQ(TableRows(*saved, table), before[table]) << qPrintable(table);
    }
    // Drops this test's handle on the inventory before NextKey opens its own and writes within a
    // transaction.
    after.reset();
    // Sale orders number from 3000 on in any inventory; payments follow the last one.
    EXPECT_EQ(NextKey(inventory.path, "Sales Orders", "CustomerID"), 3000);
    EXPECT_EQ(NextKey(inventory.path, "Payments", "OrderID"), 18);
    // The same file, with its rights; nothing is left beside the files but the files.
    EXPECT_EQ(Status(inventory.path).st_ino, file.st_ino);
    EXPECT_EQ(QFile::permissions(inventory.path), shared);
    // Only the three files remain, so the reset left no journal or temporary file behind.
    EXPECT_EQ(FolderEntries(folder), QStringList({"Korpro.maina", "backup.tov02a", "shop.tov02a"}));
}

// The source path is given with spaces around it and is still found. A second copy onto the
// existing name fails with one message and leaves the earlier copy's bytes unchanged.
TEST_F(Upkeep, ACopyOfAnInventoryIsKeyedAndWholeAndNeverReplacesAFile) {
    MakeShop();
    const QString copy = folder + "/copy.tov02a";
    EXPECT_TRUE(clsTable::CopyInventoryFile(" " + inventory.path + " ", copy));
    EXPECT_EQ(TableRows(*Open(copy), "Products"), TableRows(*Open(inventory.path), "Products"));
    EXPECT_TRUE(messages.messages.empty());

    const QByteArray kept = FileBytes(copy);
    EXPECT_FALSE(clsTable::CopyInventoryFile(inventory.path, copy));
    EXPECT_EQ(messages.Texts(), QStringList{"Error: The file '" + copy + "' already exists."});
    EXPECT_EQ(FileBytes(copy), kept);
}

// A name beside which a journal, a log, an index or a super-journal of an earlier file of that
// name stands is not free: the engine would take it at the new file's first open as the new
// file's own and play it into the copy. The copy is refused, naming what stands there, and
// nothing is made or changed.
TEST_F(Upkeep, ACopyIsRefusedANameBesideWhichTheEnginesFilesOfAnEarlierFileStand) {
    // Each command is run beside each leftover suffix. For each pair, a fresh earlier shop file
    // leaves its engine file beside a new target name. named makes every target distinct, such as
    // backup1 and backup2, so no case meets another case's leftovers.
    MakeShop();
    const std::vector<std::pair<const char*, std::function<bool(const QString&)>>> commands = {
        {"a copy",
         [this](const QString& target) {
             return clsTable::CopyInventoryFile(inventory.path, target);
         }},
        {"a reset of the sales",
         [this](const QString& target) { return data.ResetSalesData(target).isEmpty(); }}};
    const QStringList sales = TableRows(*Open(inventory.path), "Sales Orders");
    ASSERT_FALSE(sales.isEmpty());
    int named = 0;
    for (const auto& [command, run] : commands) {
        for (const QString& suffix : kLeftoverSuffixes) {
            SCOPED_TRACE(std::string(command) + " beside " + suffix.toStdString());
            const QString target = folder + "/backup" + QString::number(++named) + ".tov02a";
            const QString earlier = folder + "/earlier.tov02a";
            MakeShopFile(earlier);
            ASSERT_NO_FATAL_FAILURE(LeaveBeside(target, suffix, earlier));
            // Connections are released so that the folder listing and the leftover's bytes are
            // taken with no handle open; they serve as the baseline that the refusal must leave
            // untouched.
            db::Connection::ReleaseAll();
            const QStringList entries = FolderEntries(folder);
            const QByteArray left = FileBytes(target + suffix);
            messages.messages.clear();

            EXPECT_FALSE(run(target));
            EXPECT_EQ(messages.Texts(), QStringList{"Error: The file '" + target + suffix +
                                                    "', left beside '" + target +
                                                    "' by an earlier file of that name, already "
                                                    "exists."});
            EXPECT_EQ(FolderEntries(folder), entries) << "nothing made";
            EXPECT_EQ(FileBytes(target + suffix), left);
            // Unchanged sales show that a refused reset did not go on to empty the inventory.
            EXPECT_EQ(TableRows(*Open(inventory.path), "Sales Orders"), sales);
        }
    }
}

// A copy of the inventory stopped by the file-size limit names that limit, never a file that
// cannot be written, and leaves no file: a backup, the one a reset of the sales writes first
// (which then changes nothing), and an upgrade, whose new file is named as the inventory it is
// for, never by the hidden name it is built under, whether its copy or its filling fails.
TEST_F(Upkeep, ACopyPastTheFileSizeLimitIsToldAsThatLimitAndLeavesNoFile) {
    const QString old = folder + "/old.tov02";
    MakeShopFile(old, InventoryEdition::PreviousVersion);
    // The 100000-character company name makes the previous version's rows large. Filling a new
    // inventory from them then writes past a limit equal to the inventory file's own size, which
    // the last case uses.
    Open(old)->Execute("UPDATE [Company Info] SET CompanyName = ?", {QString(100000, u'x')});
    db::Connection::ReleaseAll();
    const QByteArray original = FileBytes(inventory.path);
    const QStringList files = FolderEntries(folder);
    const QString backup = folder + "/backup.tov02a";
    const QString pastTheLimit =
        "' went past the largest file size that this program may write on this computer, so "
        "nothing was written. Ask whoever looks after this computer to raise that limit, and try "
        "again.";
    // Each case gives a limit, a job, and the single text the user must see. The first three cases
    // allow half the inventory's size, and the last allows its whole size.
    const struct {
        const char* name;
        qint64 limit;
        // What the job returns, when it returns a text of its own.
        std::function<QString()> job;
        QString shown;
    } cases[] = {
        {"a backup", original.size() / 2,
         [&] { return clsTable::CopyInventoryFile(inventory.path, backup) ? "copied" : ""; },
         "Error: A write to the file '" + backup + pastTheLimit},
        {"the backup of a reset", original.size() / 2, [&] { return data.ResetSalesData(backup); },
         "Error: A write to the file '" + backup + pastTheLimit},
        {"the copy an upgrade starts from", original.size() / 2,
         [&] { return data.UpgradeInventory(old, templatePath); },
         "Error: A write to the file '" + inventory.path + pastTheLimit},
        {"the filling of an upgrade", original.size(),
         [&] { return data.UpgradeInventory(old, templatePath); },
         "Error importing file - A write to the inventory file '" + inventory.path + pastTheLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        QString returned;
        {
            // The limit lasts only for the job, so the releases and reads after the braces run
            // without it.
            const FileSizeLimit limit(c.limit);
            returned = c.job();
        }
        QStringList shown = messages.Texts();
        // Messages and returned texts are gathered into one list, so each case expects exactly one
        // text wherever the job reports it. An empty return or "Error" adds nothing. A successful
        // copy would add "copied", which makes the expectation fail.
        if (!returned.isEmpty() && returned != "Error")
            shown << returned;
        EXPECT_EQ(shown, QStringList{c.shown});
        db::Connection::ReleaseAll();
        // The inventory's bytes and the folder's entries are unchanged, so no case left a partial
        // file, not even one under another name.
        EXPECT_EQ(FileBytes(inventory.path), original);
        EXPECT_EQ(FolderEntries(folder), files);
    }
}

// An inventory in WAL mode keeps its latest commits in its log until they are folded into the
// file: a backup holds them, and so does the one a reset of the sales writes first, whether
// this program committed them or another program that keeps the file open. The copy's
// AutoNumber counters go on where the inventory's do.
TEST_F(Upkeep, ACopyOfAnInventoryInWalModeHoldsWhatItsLogHolds) {
    const QString backup = folder + "/backup.tov02a";
    const QString rename = "UPDATE Products SET ProductName = 'Renamed' WHERE ProductID = 3000";
    const QString sale = "INSERT INTO [Sales Orders] (CustomerID, EmployeeID) VALUES (3000, 1)";
    // The lambda turns the copy's result into the reset's convention: an empty text on success and
    // "Error" on failure.
    const auto saveAs = [&] {
        return clsTable::CopyInventoryFile(inventory.path, backup) ? QString() : "Error";
    };
    const auto reset = [&] { return data.ResetSalesData(backup); };
    const struct {
        const char* name;
        bool byAnotherProgram;
        QString change;
        std::function<QString()> job;
    } cases[] = {
        {"a backup after this program's change", false, rename, saveAs},
        {"a backup after another program's change", true, rename, saveAs},
        {"the backup of a reset after this program's sale", false, sale, reset},
        {"the backup of a reset after another program's sale", true, sale, reset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeShop();
        QFile::remove(backup);
        // Each case starts from a fresh shop switched to WAL mode; the backup was removed above so
        // that the copy is not refused for an existing name.
        Open(inventory.path)->ExecuteScript("PRAGMA journal_mode = WAL");
        std::optional<OtherProgram> other;
        if (c.byAnotherProgram) {
            other.emplace(inventory.path);
            // wal_autocheckpoint = 0 keeps the other program's commit in the log, not folded into
            // the file; the size check below confirms the log holds something.
            ASSERT_TRUE(other->Run("PRAGMA wal_autocheckpoint = 0;" + c.change));
        } else {
            Open(inventory.path)->Execute(c.change);
        }
        ASSERT_GT(QFileInfo(inventory.path + "-wal").size(), 0);
        std::map<QString, QStringList> before;
        for (const QString& table : kKeptByReset + kSales)
            before[table] = TableRows(*Open(inventory.path), table);
        // sqlite_sequence holds the AUTOINCREMENT counters, so comparing it shows that the
        // backup's next keys go on where the inventory's would.
        const QString counters = "SELECT name, seq FROM sqlite_sequence ORDER BY name";
        const QStringList countersBefore = QueryRows(*Open(inventory.path), counters);

        EXPECT_EQ(c.job(), "");
        EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Last());
        auto saved = Open(backup);
        for (const QString& table : kKeptByReset + kSales)
            EXPECT_EQ(TableRows(*saved, table), before[table]) << qPrintable(table);
        EXPECT_EQ(QueryRows(*saved, counters), countersBefore);
        // The backup is left in the delete journal mode, not WAL.
        EXPECT_EQ(saved->Query("PRAGMA journal_mode").Text(0), "delete");
        // The backup handle, the other program and every connection end before the next case's
        // MakeShop removes and rebuilds the file.
        saved.reset();
        other.reset();
        db::Connection::ReleaseAll();
    }
}

// A copy of an inventory in WAL mode, rebuilt from its rows, stopped by the file-size limit
// names that limit and leaves no file.
TEST_F(Upkeep, ACopyInWalModePastTheFileSizeLimitIsToldAsThatLimitAndLeavesNoFile) {
    MakeShop();
    // The log and its index are made before the limit, as an open inventory has them.
    Open(inventory.path)->ExecuteScript("PRAGMA journal_mode = WAL");
    Open(inventory.path)
        ->Execute("UPDATE Products SET ProductName = 'Renamed' WHERE ProductID = 3000");
    const QString backup = folder + "/backup.tov02a";
    const QStringList files = FolderEntries(folder);
    // The -shm and -wal files belong to the listing the failed copy must leave unchanged.
    ASSERT_EQ(files,
              QStringList({"Korpro.maina", "shop.tov02a", "shop.tov02a-shm", "shop.tov02a-wal"}));
    {
        // Half the inventory's size is a limit the copy cannot stay within.
        const FileSizeLimit limit(QFileInfo(inventory.path).size() / 2);
        EXPECT_FALSE(clsTable::CopyInventoryFile(inventory.path, backup));
    }
    EXPECT_EQ(messages.Texts(),
              QStringList{"Error: A write to the file '" + backup +
                          "' went past the largest file size that this program may write on "
                          "this computer, so nothing was written. Ask whoever looks after this "
                          "computer to raise that limit, and try again."});
    EXPECT_EQ(FolderEntries(folder), files);
}

// The fixture's own inventory has no sales, so after a reset Sales Orders starts at 3000 and
// Payments at 1.
TEST_F(Upkeep, ResetSalesOfAnInventoryWithoutSalesNumbersFromTheStart) {
    EXPECT_EQ(data.ResetSalesData(folder + "/backup.tov02a"), "");
    EXPECT_EQ(NextKey(inventory.path, "Sales Orders", "CustomerID"), 3000);
    EXPECT_EQ(NextKey(inventory.path, "Payments", "OrderID"), 1);
}

TEST_F(Upkeep, AResetKeepsTheReceiptsAnotherTillCommitsMeanwhile) {
    MakeShop();
    const QString units = "SELECT UnitsInStock FROM Products WHERE ProductID = 3000";
    const QString receipts = "SELECT count(*) FROM Stock WHERE SourceTypeID = 2";
    const qint64 unitsBefore = Number(inventory.path, units);
    const qint64 receiptsBefore = Number(inventory.path, receipts);
    const QString stop = folder + "/stop";
    QProcess till;
    // The helper program is given the inventory, the same second argument that Open passes, and a
    // stop path; it runs until that file exists. Waiting for its first output means the reset
    // starts while it is already writing.
    till.start(QCoreApplication::applicationDirPath() + "/korv_receiptwriter",
               {inventory.path, "8096", stop});
    ASSERT_TRUE(till.waitForReadyRead(20000)) << till.readAllStandardError().constData();

    EXPECT_EQ(data.ResetSalesData(folder + "/backup.tov02a"), "");
    QFile(stop).open(QIODevice::WriteOnly);
    ASSERT_TRUE(till.waitForFinished(20000));
    ASSERT_EQ(till.exitCode(), 0) << till.readAllStandardError().constData();
    // The last line of the helper's output is read as the number of receipts it committed.
    const qint64 committed = QString::fromUtf8(till.readAllStandardOutput())
                                 .split('\n', Qt::SkipEmptyParts)
                                 .last()
                                 .toLongLong();

    // More than one commit is required, and each must appear both as a Stock row with SourceTypeID
    // 2 and as one more unit of product 3000, while the sales are gone.
    EXPECT_GT(committed, 1);
    EXPECT_EQ(Number(inventory.path, receipts), receiptsBefore + committed);
    EXPECT_EQ(Number(inventory.path, units), unitsBefore + committed);
    EXPECT_EQ(Number(inventory.path, "SELECT count(*) FROM [Sales Orders]"), 0);
}

TEST_F(Upkeep, AResetThatCannotFinishLeavesTheInventoryAsItWas) {
    MakeShop();
    // A name in use is never replaced.
    const QString taken = folder + "/taken.tov02a";
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not to be lost");
    file.close();
    // A delete that fails undoes the whole reset, the backup written first with it, so that
    // the same name serves again.
    Open(inventory.path)
        ->ExecuteScript("CREATE TRIGGER stop BEFORE DELETE ON Payments BEGIN "
                        "SELECT RAISE(ABORT, 'no deletes'); END");
    db::Connection::ReleaseAll();
    const QByteArray original = FileBytes(inventory.path);

    // The existing name is refused before anything is written, and its bytes are kept.
    EXPECT_EQ(data.ResetSalesData(taken), "Error");
    EXPECT_EQ(messages.Last(), "Error: The file '" + taken + "' already exists.");
    EXPECT_EQ(FileBytes(taken), "not to be lost");
    const QString backup = folder + "/backup.tov02a";
    // Running the reset twice shows that a failed reset removes its own backup, so the same name
    // is free again on the next run.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        messages.messages.clear();
        EXPECT_EQ(data.ResetSalesData(backup), "Error");
        EXPECT_EQ(messages.Texts(), QStringList{"Error: no deletes."});
        EXPECT_FALSE(QFileInfo::exists(backup));
    }

    db::Connection::ReleaseAll();
    // The inventory's bytes are the same as before both failures, and no backup is left in the
    // folder.
    EXPECT_EQ(FileBytes(inventory.path), original);
    EXPECT_EQ(FolderEntries(folder), QStringList({"Korpro.maina", "shop.tov02a", "taken.tov02a"}));
}

TEST_F(Upkeep, AReadOnlyInventoryIsRefusedAndLeftAsItWas) {
    MakeShop();
    // Connections are released before the rights are changed, so no handle opened while the file
    // was writable is still open.
    db::Connection::ReleaseAll();
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::ReadUser;
    ASSERT_TRUE(QFile::setPermissions(inventory.path, readOnly));
    const QByteArray original = FileBytes(inventory.path);

    EXPECT_EQ(data.ResetSalesData(folder + "/backup.tov02a"), "Error");
    // The message names the canonical path of the file.
    EXPECT_EQ(messages.Last(), "Error: The inventory file '" +
                                   QFileInfo(inventory.path).canonicalFilePath() +
                                   "' is read-only, so nothing was written.");
    db::Connection::ReleaseAll();
    EXPECT_EQ(FileBytes(inventory.path), original);
    // The mode stays 0444: the refusal did not touch the file's rights.
    EXPECT_EQ(Status(inventory.path).st_mode & 0777, 0444u);
    EXPECT_EQ(FolderEntries(folder), QStringList({"Korpro.maina", "shop.tov02a"}));
}

TEST_F(Upkeep, ADamagedInventoryIsToldOncePerCommandAndNeverBackedUp) {
    MakeShop();
    qint32 maxID = 0;
    data.GetMaxID(kSalesOrders, maxID);
    // The key 41 is read while the file is still sound, which also brings its pages into the
    // connection.
    ASSERT_EQ(maxID, 41);
    DamageAfterOpen(inventory.path);
    const QString damaged = "Error: The inventory file '" +
                            QFileInfo(inventory.path).canonicalFilePath() + "' is damaged.";

    // Both reads fail within one command, but only one message is recorded.
    data.GetMaxID(kSalesOrders, maxID);
    data.GetMaxID(kPayments, maxID);
    EXPECT_EQ(messages.Texts(), QStringList{damaged});
    // Once events have been processed, the next command reports the damage again, so the reset
    // adds a second message. It writes no backup.
    QCoreApplication::processEvents(); // the command has ended

    EXPECT_EQ(data.ResetSalesData(folder + "/backup.tov02a"), "Error");
    EXPECT_EQ(messages.Texts(), QStringList({damaged, damaged}));
    EXPECT_EQ(FolderEntries(folder), QStringList({"Korpro.maina", "shop.tov02a"}));
}

TEST_F(Upkeep, AnUpgradeBringsEveryTableOfThePreviousVersionWithSkusAndTheCompany) {
    const QString old = folder + "/old.tov02";
    MakeShopFile(old, InventoryEdition::PreviousVersion);

    EXPECT_EQ(data.UpgradeInventory(old, templatePath), "");
    EXPECT_TRUE(messages.messages.empty());

    auto before = Open(old);
    auto after = Open(inventory.path);
    // For each table, only as many columns of the new file are compared as the old table has, or
    // -1 when the old table is empty; so columns that only the new version has are left out.
    for (int table = 0; table < kTableCount; ++table) {
        const QString name = Tables[table].TableName;
        const int columns =
            TableRows(*before, name).isEmpty()
                ? -1
                : before->Query(QString("SELECT * FROM [%1]").arg(name)).FieldCount();
        EXPECT_EQ(TableRows(*after, name, columns), TableRows(*before, name)) << qPrintable(name);
    }
    // Each product's UserField1 gets its ID and UserField2 stays NULL, shown as '-'.
    EXPECT_EQ(after
                  ->Query("SELECT group_concat(UserField1 || '/' || ifnull(UserField2, '-'), ',') "
                          "FROM Products")
                  .Text(0),
              "3000/-,3001/-");
    // The company, whose name has a quote in it, also reaches the template.
    EXPECT_EQ(Open(templatePath)->Query("SELECT CompanyName FROM [Company Info]").Text(0),
              "Kiosk O'Neill");
}

// A previous version's file damaged as a failing disk or an unfinished copy leaves one, cut
// short or with bytes written over, is named alone: the new inventory the upgrade fills is sound.
TEST_F(Upkeep, AnUpgradeFromADamagedFileNamesThatFileAlone) {
    const QString old = folder + "/old.tov02";
    const struct {
        const char* damage;
        std::function<void(QFile&)> apply;
    } cases[] = {
        {"cut short within a page", [](QFile& file) { file.resize(file.size() * 3 / 4 + 300); }},
        {"a page of its rows written over",
         [](QFile& file) {
             // Overwrites the 1024 bytes that start at offset 4096.
             file.seek(4 * 1024);
             file.write(QByteArray(1024, 'Z'));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        QFile::remove(old);
        MakeShopFile(old, InventoryEdition::PreviousVersion);
        db::Connection::ReleaseAll();
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        c.apply(file);
        file.close();
        // Only the damaged source file is named in the error, never the new inventory being
        // filled.
        EXPECT_EQ(data.UpgradeInventory(old, templatePath),
                  "Error importing file - The inventory file '" + old + "' is damaged.");
    }
}

TEST_F(Upkeep, TheBasicUpgradeBringsOnlyItsSixTables) {
    const QString old = folder + "/old.tov01";
    MakeShopFile(old, InventoryEdition::Basic);
    // The Basic edition's upgrade brings its own tables, here two Purchase Order Details and three
    // Stock rows, and leaves the sales, Customers and Payment Methods empty.
    EXPECT_EQ(data.UpgradeInventoryBasic(old, templatePath), "");
    auto after = Open(inventory.path);
    EXPECT_EQ(TableRows(*after, "Purchase Order Details").size(), 2);
    EXPECT_EQ(TableRows(*after, "Stock").size(), 3);
    for (const QString& table : kSales + QStringList{"Customers", "Payment Methods"})
        EXPECT_TRUE(TableRows(*after, table).isEmpty()) << qPrintable(table);
}

// An upgrade refused because an order's figures would leave the range of money names the order,
// whichever of its figures it is: nothing on the screen shows which one it was.
TEST_F(Upkeep, AnUpgradeRefusedForAnOrderBeyondTheMoneyRangeNamesTheOrder) {
    const QString beyond = "The total of sale order 41 would be beyond the largest amount of "
                           "money, so nothing was written";
    // Each case pushes one figure of order 41 too high. The first two double a large line price or
    // payment by adding a second row, and the refusal names the order's total. The third raises
    // only the freight, and the refusal names the due amount.
    const struct {
        const char* change;
        QString refusal;
    } cases[] = {
        {"UPDATE [Sales Order Details] SET UnitPrice = 900000000000000;"
         "INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
         "VALUES (41, 3000, 1, 900000000000000);",
         beyond},
        {"UPDATE Payments SET PaidAmount = 900000000000000;"
         "INSERT INTO Payments (OrderID, PaidAmount) VALUES (41, 900000000000000);",
         beyond},
        {"UPDATE [Sales Orders] SET FreightCharge = 922337203685477;",
         "The due amount of sale order 41 would be beyond the largest amount of money, so "
         "nothing was written"},
    };
    const QString old = folder + "/old.tov02";
    for (const auto& k : cases) {
        SCOPED_TRACE(k.change);
        QFile::remove(old);
        MakeShopFile(old, InventoryEdition::PreviousVersion);
        Open(old)->ExecuteScript(k.change);
        // The old file is released so that the upgrade opens it with no other handle on it.
        db::Connection::Release(old);
        EXPECT_EQ(data.UpgradeInventory(old, templatePath),
                  "Error importing file - " + k.refusal + ".");
    }
}

TEST_F(Upkeep, AnUpgradeThatFailsLeavesTheNewFileAsItWasAndStillFillsTheTemplate) {
    const QString old = folder + "/old.tov02";
    MakeShopFile(old, InventoryEdition::PreviousVersion);
    // Dropping Payments makes the upgrade fail partway through, at the engine's own missing-table
    // error.
    Open(old)->ExecuteScript("DROP TABLE Payments");
    // A template that carried a company record made the new file.
    inventory.Open()->Execute("INSERT INTO [Company Info] (CompanyName) VALUES ('Carried')");
    db::Connection::ReleaseAll();
    const QByteArray original = FileBytes(inventory.path);

    EXPECT_EQ(data.UpgradeInventory(old, templatePath),
              "Error importing file - no such table: src.Payments.");
    db::Connection::ReleaseAll();
    // The new file's bytes match those taken before the upgrade, so the failed filling left no
    // trace in it.
    EXPECT_EQ(FileBytes(inventory.path), original);
    EXPECT_EQ(Open(templatePath)->Query("SELECT CompanyName FROM [Company Info]").Text(0),
              "Carried");
}

} // namespace
