/*
 * Tests the import lock kept as rows of the IStatus table, and the export of a list to a CSV file.
 * ImportLock sets this program's COMPUTERNAME and starts korv_importlocker processes under other
 * names, reading the lines each prints: a refusal message then "False", or just "True". Export
 * seeds three products with awkward texts and amounts. It checks that Python's csv module reads
 * the exported file back as the grid shows the same list, and that failed exports name their cause
 * and leave no file.
 */
#include "BareForm.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "FileSizeLimit.h"
#include "FlexGrid.h"
#include "Inventory.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"
#include "SharedHelpers.h"
#include "ShopFixture.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class ImportLock : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = MakeTestInventory();
        c = inventory.Open();
        data.Bind(&form, inventory.connectString);
        // The lock row this program takes carries this name, as LockRows shows "1|Admin|TILL-1".
        qputenv("COMPUTERNAME", "TILL-1");
    }
    void TearDown() override {
        qunsetenv("COMPUTERNAME");
        db::Connection::ReleaseAll();
    }

    // What another program asking for the lock shows and answers, under a computer's name.
    QProcess* StartLocker(const QString& machine) {
        // The caller owns the process; Output waits for it, reads it and deletes it.
        auto* process = new QProcess();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("COMPUTERNAME", machine);
        process->setProcessEnvironment(environment);
        process->start(QCoreApplication::applicationDirPath() + "/korv_importlocker",
                       {inventory.path});
        return process;
    }
    QStringList Output(QProcess* process) {
        // Waits up to 30 seconds, then splits the trimmed output into lines, e.g. the refusal text
        // and "False".
        process->waitForFinished(30000);
        const QString text = QString::fromUtf8(process->readAllStandardOutput()).trimmed();
        delete process;
        return text.split('\n');
    }
    QStringList LockAs(const QString& machine) { return Output(StartLocker(machine)); }
    QStringList LockRows() {
        QStringList rows;
        const db::Recordset rs = c->Query("SELECT ID, UID, MName FROM IStatus");
        for (int r = 0; r < rs.RecordCount(); ++r)
            rows << rs.Row(r)[0].toText() + '|' + rs.Row(r)[1].toText() + '|' +
                        rs.Row(r)[2].toText();
        return rows;
    }
    // The text a refused locker shows, naming the computer that holds the lock.
    static QString Refusal(const QString& holder) {
        return "You cannot import data: The User Admin on machine '" + holder +
               "' is currently importing data.";
    }

    TestInventory inventory;
    std::shared_ptr<db::Connection> c;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
};

TEST_F(ImportLock, TheHolderIsLetInAgainAndAnotherComputerIsRefused) {
    EXPECT_TRUE(data.LockImport());
    // Locking again as the holder still succeeds and adds no second row.
    EXPECT_TRUE(data.LockImport());
    EXPECT_EQ(LockRows(), QStringList{"1|Admin|TILL-1"});

    EXPECT_EQ(LockAs("TILL-2"), QStringList({Refusal("TILL-1"), "False"}));
    EXPECT_EQ(LockAs("till-1"), QStringList({Refusal("TILL-1"), "False"})); // letter case counts
    EXPECT_EQ(LockAs("TILL-1"), QStringList{"True"});
    EXPECT_EQ(LockRows(), QStringList{"1|Admin|TILL-1"});

    EXPECT_TRUE(data.UnlockImport());
    EXPECT_TRUE(LockRows().isEmpty());
    // Unlocking with no lock row still succeeds.
    EXPECT_TRUE(data.UnlockImport());
    EXPECT_EQ(LockAs("TILL-2"), QStringList{"True"});
    // Once TILL-2 holds the lock this program is refused, with exactly one critical message naming
    // TILL-2.
    EXPECT_FALSE(data.LockImport());
    EXPECT_EQ(messages.Last(), Refusal("TILL-2"));
    EXPECT_EQ(messages.messages.back().icon, korv::MessageIcon::Critical);
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(ImportLock, TwoComputersAskingAtOnceGetOneLock) {
    for (int round = 0; round < 3; ++round) {
        // Each round starts with no lock so the two lockers race for it.
        c->Execute("DELETE FROM IStatus");
        QProcess* a = StartLocker("TILL-A");
        QProcess* b = StartLocker("TILL-B");
        const QStringList outA = Output(a);
        const QStringList outB = Output(b);
        ASSERT_EQ(LockRows().size(), 1);
        // The holder's name is the third field, MName, of the one lock row.
        const QString holder = LockRows().first().section('|', 2);
        const QStringList& winner = holder == "TILL-A" ? outA : outB;
        const QStringList& loser = holder == "TILL-A" ? outB : outA;
        EXPECT_EQ(winner, QStringList{"True"});
        EXPECT_EQ(loser, QStringList({Refusal(holder), "False"}));
    }
}

TEST_F(ImportLock, ALockRowWithoutAComputerNameIsShownWithAnEmptyName) {
    // A row with a NULL computer name still holds the lock against this program.
    c->Execute("INSERT INTO IStatus (ID, UID, MName) VALUES (1, 'Admin', NULL)");
    EXPECT_FALSE(data.LockImport());
    EXPECT_EQ(messages.Last(), Refusal(""));
}

class Export : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = MakeTestInventory();
        // Exports go to a folder of their own, so the folder's entries can be checked.
        folder = QFileInfo(inventory.path).absolutePath() + "/export";
        QDir().mkpath(folder);
        c = inventory.Open();
        data.Bind(&form, inventory.connectString);
        // The products carry an accented name, embedded quotes, a line break inside a text, a
        // serial with a leading zero, one that reads as a number, a negative cost and NULL fields.
        c->Execute(
            "INSERT INTO Products (ProductID, ProductName, ProductDescription, CategoryID, "
            "SerialNumber, Cost, Markup, UnitPrice, UnitsInStock, Discontinued, UserField1) VALUES "
            "(1, 'Crème brûlée', 'Small, blue', 3, '007', 2.5, 12.5, 2.8125, 10, -1, ''),"
            "(2, 'Nut \"large\"', 'two\r\nlines', 0, '1e5', -3, 0, 0.005, 0, 0, NULL),"
            "(3, 'Bolt', NULL, 1, 'SN-3', 1234567.891, 8.25, 1, 7, 0, 'K-3')");
    }
    void TearDown() override { db::Connection::ReleaseAll(); }

    // The file as Python's csv module reads it.
    QList<QStringList> ReadWithPython(const QString& path) {
        QProcess python;
        python.start("python3", {"-c",
                                 "import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))\n",
                                 path});
        python.waitForFinished(30000);
        QList<QStringList> rows;
        for (const auto row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
            QStringList cells;
            for (const auto cell : row.toArray())
                cells << cell.toString();
            rows << cells;
        }
        return rows;
    }
    // A cell of the file as the grid shows the same value: amounts there have no currency
    // symbol, rates two decimals, and an id of 0 is empty.
    QString AsTheGridShows(const QString& cell, int field) {
        const TableInfo& products = Tables[kProducts];
        const auto columns = TableColumns(*c, "Products");
        if (cell.isEmpty())
            return cell;
        if (products.Captions[field].contains("(%)"))
            return korv::FormatMoney(korv::Money::FromText(cell));
        if (columns[field].type == db::AdoType::Currency) {
            QString amount = cell;
            amount.remove(amount.startsWith('-') ? 1 : 0, CurrencySymbol.size());
            return amount;
        }
        if (products.Captions[field].contains(" ID"))
            return ZeroToEmpty(cell);
        return cell;
    }

    TestInventory inventory;
    QString folder;
    std::shared_ptr<db::Connection> c;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
    QString errMsg;
};

TEST_F(Export, PythonReadsTheFileBackAsTheGridShowsTheList) {
    // SerialNumber is compared as text: '1e5' and 'SN-3' sort after '1' and '007' before it.
    const SqlCriteria some =
        SqlCriteria::Where("SerialNumber", SqlCriteria::Compare::Greater, QString("1"));
    int n = 0;
    for (const SqlCriteria& criteria : {SqlCriteria(), some}) {
        const QString name = QString("Products%1.csv").arg(++n);
        ASSERT_TRUE(data.ExportList(kProducts, "Products", folder, name, criteria, errMsg));
        EXPECT_EQ(errMsg, "");
        FlexGrid grid;
        // The grid is filled with the same criteria, so its rows, header included, line up with
        // the file's.
        ASSERT_TRUE(data.FillGrid(Tables[kProducts], criteria, grid, 0, true));

        const QList<QStringList> file = ReadWithPython(folder + '/' + name);
        ASSERT_EQ(file.size(), grid.Rows());
        QStringList names;
        for (const auto& column : TableColumns(*c, "Products"))
            names << column.name;
        // The header row holds the column names, not the grid's captions.
        EXPECT_EQ(file[0], names);
        for (int row = 1; row < grid.Rows(); ++row)
            for (int col = 0; col < grid.Cols(); ++col)
                EXPECT_EQ(AsTheGridShows(file[row].value(col), col), grid.TextMatrix(row, col))
                    << "row " << row << ", " << qPrintable(names[col]);
    }
    // The amounts carry the currency symbol, a product's cost and price every place they have;
    // rates stay plain numbers; texts are quoted.
    const QByteArray bytes = FileBytes(folder + "/Products1.csv");
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFProductID,ProductName,"));
    // The quotes inside the name are doubled, the line break stays inside its quoted cell, the
    // negative cost is written as -$3.00, and Discontinued 0 is written as No.
    EXPECT_TRUE(bytes.contains("\r\n2,\"Nut \"\"large\"\"\",\"two\r\nlines\",0,0,\"1e5\",-$3.00,0,"
                               "$0.005,0,0,0,0,0,No,,\r\n"))
        << bytes.constData();
    EXPECT_TRUE(bytes.contains(",$1234567.891,8.25,$1.00,")) << bytes.constData();
    // The header and two of the three products.
    EXPECT_EQ(ReadWithPython(folder + "/Products2.csv").size(), 3); // '007' sorts before '1'
    EXPECT_TRUE(messages.messages.empty());
}

// An export never replaces a file; one that cannot be written, in a folder not there or past
// the file-size limit, names its cause and leaves no file.
TEST_F(Export, AnExportNeverReplacesAFileAndLeavesNothingElseInTheFolder) {
    // A schema.ini already in the folder must come through every export unchanged.
    QFile mine(folder + "/schema.ini");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("[Products.csv]\r\nFormat = TabDelimited\r\n");
    mine.close();
    QFile existing(folder + "/Products.csv");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();

    EXPECT_FALSE(data.ExportList(kProducts, "Products", folder, "Products.csv", {}, errMsg));
    EXPECT_EQ(errMsg,
              "Error exporting list - The file '" + folder + "/Products.csv' already exists.");
    EXPECT_FALSE(data.ExportList(kProducts, "Products", folder + "/none", "P.csv", {}, errMsg));
    EXPECT_EQ(errMsg, "Error exporting list - The file '" + folder +
                          "/none/P.csv' cannot be made, as its "
                          "folder '" +
                          folder +
                          "/none' does not exist, so nothing was written. Choose a "
                          "folder that exists, and try again.");
    {
        // The limit object exists only within this block, so the later export runs without it.
        const FileSizeLimit limit(100);
        EXPECT_FALSE(data.ExportList(kProducts, "Products", folder, "P.csv", {}, errMsg));
    }
    EXPECT_EQ(errMsg, "Error exporting list - A write to the file '" + folder +
                          "/P.csv' went past the largest file size that this program may write "
                          "on this computer, so nothing was written. Ask whoever looks after "
                          "this computer to raise that limit, and try again.");
    // Failed exports report only through errMsg, never as messages.
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(data.ExportList(kProducts, "Products", folder, "Other.csv", {}, errMsg));

    EXPECT_EQ(FileBytes(folder + "/Products.csv"), "keep me");
    EXPECT_EQ(FileBytes(folder + "/schema.ini"), "[Products.csv]\r\nFormat = TabDelimited\r\n");
    // No P.csv is left by the failed exports; only the new file joins the two written before.
    EXPECT_EQ(FolderEntries(folder), QStringList({"Other.csv", "Products.csv", "schema.ini"}));
}

TEST_F(Export, ATableOutsideTheCatalogueIsRefusedBeforeStarting) {
    // The table name is checked against the catalogue first. errMsg stays empty, two critical
    // messages are shown and no file is made.
    EXPECT_FALSE(
        data.ExportList(kProducts, "Products; DROP TABLE Stock", folder, "P.csv", {}, errMsg));
    EXPECT_EQ(errMsg, "");
    EXPECT_EQ(messages.Texts(),
              QStringList({"Error: 'Products; DROP TABLE Stock' is not a table of the inventory.",
                           "Error occured before starting to export file."}));
    EXPECT_EQ(messages.messages.back().icon, korv::MessageIcon::Critical);
    EXPECT_TRUE(FolderEntries(folder).isEmpty());
}

} // namespace
