/*
 * Tests the three ways rows enter an inventory: a text file through ImportTextFile, the tables of
 * another inventory file through ImportTables, and an older file through UpgradeInventory, along
 * with the CheckImportSource test of a source. The Import fixture makes a fresh test inventory,
 * binds a clsTable to it and a BareForm, and keeps a connection open so tests can read results as
 * pipe-joined rows. TableImport adds a shop file as the source. ImportAndUpgrade adds a template
 * file and a list of Ways that run the Basic import and the upgrade on a shop file carrying the
 * same one-statement change, so each case is checked on both paths.
 */
#include "BareForm.h"
#include "DateText.h"
#include "InputLayout.h"
#include "Inventory.h"
#include "InventorySchema.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"
#include "SharedHelpers.h"
#include "ShopFixture.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Builds the path from the KORV_SOURCE_DIR environment variable. When that variable is unset,
// qEnvironmentVariable gives an empty string and the path starts at "/tests/fixtures/import".
QString Fixture(const QString& name) {
    return qEnvironmentVariable("KORV_SOURCE_DIR") + "/tests/fixtures/import/" + name;
}

// The wizard's layout of the product files: an id mapped to the key (not imported), the
// serial into two fields, and a notes column left out.
InputLayout ProductLayout(const QString& recType, const QString& delim) {
    // There are ten entries, one per input column, in column order. "SerialNumber,UserField1"
    // sends one column into two fields, and kNotAssigned drops the tenth column, which is why
    // UserField2 comes out empty in the format test.
    const QStringList maps = {"ProductID",  "ProductName", "ProductDescription",
                              "CategoryID", "SupplierID",  "SerialNumber,UserField1",
                              "Cost",       "UnitPrice",   "UnitsInStock",
                              kNotAssigned};
    // The widths matter only for the FIXED record type and must pair index by index with maps,
    // because the loop reads widths[i] for each map. The ten widths add up to a 58-character
    // record.
    const std::vector<qint16> widths = {3, 8, 14, 3, 3, 6, 6, 6, 5, 4};
    InputLayout layout;
    layout.RecType = recType;
    layout.Delim = delim;
    for (int i = 0; i < maps.size(); ++i)
        layout.Fields.push_back({QString("<UserField%1>").arg(i + 1), {}, {}, widths[i], maps[i]});
    // NumFields has to equal the number of Fields. The layout test sets it to 11 over ten fields
    // to get the refusal for a count that does not match.
    layout.NumFields = static_cast<qint16>(maps.size());
    return layout;
}

class Import : public ::testing::Test {
protected:
    // Each test gets its own inventory, and its folder holds every scratch file the test makes.
    // The kept connection c reads results while data writes through its own bound connect string.
    void SetUp() override {
        inventory = MakeTestInventory();
        folder = QFileInfo(inventory.path).absolutePath();
        c = inventory.Open();
        data.Bind(&form, inventory.connectString);
    }
    // Closes every connection opened during the test, the importer's included, so no file of this
    // test stays open into the next.
    void TearDown() override { db::Connection::ReleaseAll(); }

    QStringList Rows(const QString& sql) { return QueryRows(*c, sql); }
    // ProductID > 1 leaves out product 1, the one the format test seeds. The columns follow the
    // order of the expected strings field by field, so adding a column here changes every
    // expectation.
    QStringList NewProducts() {
        return Rows("SELECT ProductID, ProductName, ProductDescription, CategoryID, SupplierID, "
                    "SerialNumber, UserField1, Cost, UnitPrice, UnitsInStock, Markup, "
                    "ReorderLevel, Discontinued, UserField2 FROM Products WHERE ProductID > 1 "
                    "ORDER BY ProductID");
    }
    // Ordering by StockID gives the ledger rows in the order the import wrote them.
    QStringList Ledger() {
        return Rows("SELECT SourceTypeID, ProductID, SupplierID, OrderID, OrderDetailID, "
                    "StockDate, Cost, Units FROM Stock ORDER BY StockID");
    }
    // Imports a file as the wizard does: folder and name apart.
    bool ImportFile(const QString& path, const InputLayout& layout, bool hasHeader,
                    bool relative = false, const QString& table = "Products") {
        // Starts from the Products table description and only renames the table, so a different
        // target such as Purchase Order Details, or a bad name, can be passed in.
        TableInfo target = Tables[kProducts];
        target.TableName = table;
        // The value is preset so that a successful import has to clear errMsg: a success that left
        // it alone would fail the EXPECT_EQ(errMsg, "") checks.
        errMsg = "preset";
        const QFileInfo file(path);
        // The file is passed as its folder and bare name, the way the wizard passes it. The
        // relative flag goes to both of the last two parameters at once.
        return data.ImportTextFile(4, hasHeader, target, file.absolutePath(), file.fileName(),
                                   layout, errMsg, relative, relative);
    }
    // Removes the target first because QFile::copy does not overwrite an existing file; without
    // this, a second copy into the same folder would leave the old contents.
    QString Copied(const QString& name, const QString& into) {
        QDir().mkpath(into);
        const QString path = into + '/' + name;
        QFile::remove(path);
        QFile::copy(Fixture(name), path);
        return path;
    }

    // Members are destroyed in reverse order, so data and form go before the connection c and the
    // inventory they use.
    TestInventory inventory;
    QString folder;
    std::shared_ptr<db::Connection> c;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
    QString errMsg;
};

// SplitFieldList turns a comma mapping into target field names and drops the key ProductID when it
// comes with other names.
TEST_F(Import, TheFieldListOfAMappingLeavesOutTheKey) {
    const struct {
        const char* mapTo;
        QStringList names;
    } cases[] = {
        {"ProductName", {"ProductName"}},
        {"ProductID", {"ProductID"}}, // alone it stays: callers have passed over it
        {"ProductID,ProductName", {"ProductName"}},
        {"ProductName,ProductID,SerialNumber", {"ProductName", "SerialNumber"}},
        {"ProductID,ProductID", {""}},
    };
    for (const auto& k : cases) {
        // Preset to a stale entry to show that the call replaces the list instead of appending to
        // it.
        QStringList names = {"stale"};
        clsTable::SplitFieldList(k.mapTo, Tables[kProducts], names);
        EXPECT_EQ(names, k.names) << k.mapTo;
    }
}

// Every format has to give the same three products and ledger rows. The relative flag decides
// whether category and supplier numbers in the file are offsets on the inventory's highest keys.
TEST_F(Import, EachFileFormatFillsTheProductsTheSameWayWithTheirOpeningBalances) {
    const struct {
        const char* file;
        const char* recType;
        const char* delim;
        bool hasHeader;
        bool relative;
    } cases[] = {
        {"products-comma.csv", "VARIABLE", ",", true, true}, // UTF-8 with byte-order mark
        {"products-tab.txt", "", "T", false, false},         // Windows-1252
        {"products-semicolon.txt", "VARIABLE", ";", true, false},
        {"products-fixed.txt", "FIXED", "", false, true},
    };
    // Opening-balance ledger rows take the day of the import, so the expected rows are built from
    // today.
    const QString today = korv::FormatDay(korv::Now().date());
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
        // Each case starts from product 1 with 5 units, category 12 and supplier 5, with
        // sqlite_sequence cleared so the new ledger rows again get StockID 1 to 3.
        c->ExecuteScript("DELETE FROM Products; DELETE FROM Stock; DELETE FROM sqlite_sequence;"
                         "INSERT INTO Products (ProductID, ProductName, UnitsInStock) "
                         "VALUES (1, 'Old', 5);"
                         "INSERT OR IGNORE INTO [Product Categories] (CategoryID) VALUES (12);"
                         "INSERT OR IGNORE INTO Suppliers (SupplierID) VALUES (5);");
        // The user's own schema.ini beside the file is neither read nor touched.
        const QString into = folder + "/in-" + QString(k.file).section('.', 0, 0);
        const QString path = Copied(k.file, into);
        QFile mine(into + "/schema.ini");
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        // This pipe-delimited schema.ini would misread every one of the files if the import used
        // it; its bytes are checked unchanged afterwards.
        mine.write("[products]\r\nFormat = Delimited(|)\r\n");
        mine.close();

        ASSERT_TRUE(ImportFile(path, ProductLayout(k.recType, k.delim), k.hasHeader, k.relative))
            << qPrintable(errMsg);
        EXPECT_EQ(errMsg, "");
        // With relative numbering a file's category 1 becomes 12 + 1 = 13 and 3 becomes 15, and
        // its supplier 2 becomes 5 + 2 = 7. Without it the numbers are taken as they stand.
        const QString cat1 = k.relative ? "13" : "1";
        const QString cat3 = k.relative ? "15" : "3";
        const QString sup2 = k.relative ? "7" : "2";
        // The serial appears twice because one column fills both SerialNumber and UserField1. The
        // "Crème" and quoted-text rows check that the encodings and the quote handling of each
        // format give the same text.
        EXPECT_EQ(
            NewProducts(),
            QStringList({"2|Crème|Small, blue|" + cat1 + "|" + sup2 + "|SN-1|SN-1|2.5|4|10|0|0|0|",
                         "3|Gadget|He said \"hi\"|0|0|SN-2|SN-2|1.25|2|0|0|0|0|",
                         "4|Bolt||" + cat3 + "|0|SN-3|SN-3|0.1|0.2|100|0|0|0|"}));
        // Every new product gets one ledger row of source type 1 with its cost and units, even
        // when it has 0 units, as Gadget does.
        EXPECT_EQ(Ledger(),
                  QStringList({"1|2|0|0|0|" + today + "|2.5|10", "1|3|0|0|0|" + today + "|1.25|0",
                               "1|4|0|0|0|" + today + "|0.1|100"}));
        // Only the copied file and the user's own schema.ini remain, so the import made no file of
        // its own beside the source.
        EXPECT_EQ(FolderEntries(into), QStringList({QFileInfo(path).fileName(), "schema.ini"}));
        EXPECT_EQ(FileBytes(into + "/schema.ini"), "[products]\r\nFormat = Delimited(|)\r\n");
    }
    EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Texts().join('\n'));
}

TEST_F(Import, CostsWithAnExponentAreReadWholeOnProductsAndTheirOpeningBalances) {
    const QString path = folder + "/noise.csv";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The numbers must be read whole and not cut at the 'e': 1e-7 and 5e-7 are tiny and stored as
    // 0, and 1.5E1 is stored as 15, not as 1.5 or 1.
    file.write("1,A,,0,0,S1,1e-7,5e-7,1,\n"
               "2,B,,0,0,S2,1.1102230246251565E-16,1.5E1,2,\n");
    file.close();
    ASSERT_TRUE(ImportFile(path, ProductLayout("VARIABLE", ","), false)) << qPrintable(errMsg);
    EXPECT_EQ(Rows("SELECT Cost, UnitPrice FROM Products ORDER BY ProductID"),
              QStringList({"0|0", "0|15"}));
    EXPECT_EQ(Rows("SELECT Cost, Units FROM Stock ORDER BY StockID"), QStringList({"0|1", "0|2"}));

    // Opening WriteOnly empties the file, so the second import reads only the line with the cost
    // 1e15.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("3,C,,0,0,S3,1e15,1,1,\n");
    file.close();
    EXPECT_FALSE(ImportFile(path, ProductLayout("VARIABLE", ","), false));
    EXPECT_EQ(errMsg, "Error importing file - Line 1: '1e15' is too large a number (Cost).");
    EXPECT_EQ(Rows("SELECT count(*) FROM Products"), QStringList{"2"});
}

TEST_F(Import, AnEmptyFileAddsNoProductsAndNoLedgerRows) {
    const QString path = folder + "/empty.csv";
    // The temporary QFile creates a zero-byte file and closes it when it is destroyed at the end
    // of the statement.
    QFile(path).open(QIODevice::WriteOnly);
    EXPECT_TRUE(ImportFile(path, ProductLayout("VARIABLE", ","), false));
    EXPECT_TRUE(NewProducts().isEmpty());
    EXPECT_TRUE(Ledger().isEmpty());
}

TEST_F(Import, AFailedImportNamesTheLineAndImportsNothing) {
    // This file is never created, to get the "cannot be read" refusal.
    const QString missing = folder + "/missing.csv";
    // An empty field is no number: stored, it would be a Null the test run calls an error.
    const QString empty = folder + "/empty-id.csv";
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ID,Name,Description,Category,Supplier,Serial,Cost,Price,Units,Notes\n"
               "9,Bolt,,3,,SN-3,0.1,0.2,100,n3\n");
    file.close();
    const struct {
        QString path;
        QString error;
    } cases[] = {
        {Fixture("bad-units.csv"),
         "Error importing file - Line 5: 'abc' is not a whole number (UnitsInStock)."},
        {Fixture("long-name.csv"),
         "Error importing file - Line 3: the text of ProductName is longer than 100 characters."},
        {missing, "Error importing file - The file '" + missing + "' cannot be read."},
        {empty, "Error importing file - Line 2: '' is not a whole number (SupplierID)."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path.toStdString());
        EXPECT_FALSE(ImportFile(k.path, ProductLayout("VARIABLE", ","), true));
        EXPECT_EQ(errMsg, k.error);
    }
    // A failure at the ledger takes the products back with it.
    c->ExecuteScript("CREATE TRIGGER stop AFTER INSERT ON Stock BEGIN "
                     "SELECT RAISE(ABORT, 'injected failure'); END");
    EXPECT_FALSE(ImportFile(Fixture("products-comma.csv"), ProductLayout("VARIABLE", ","), true));
    EXPECT_EQ(errMsg, "Error importing file - injected failure.");

    // After all the refusals above, neither products nor ledger rows remain, and nothing was
    // reported through messages.
    EXPECT_TRUE(NewProducts().isEmpty());
    EXPECT_TRUE(Ledger().isEmpty());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Import, ALayoutThatCannotBeReadIsRefusedBeforeStarting) {
    InputLayout unknownField = ProductLayout("VARIABLE", ",");
    // A mapping that holds SQL text is refused as an unknown field and never run.
    unknownField.Fields[1].MapTo = "ProductName;DROP TABLE Products";
    InputLayout twice = ProductLayout("VARIABLE", ",");
    // Field 2 is mapped to ProductName as field 1 already is.
    twice.Fields[2].MapTo = "ProductName";
    InputLayout noDelimiter = ProductLayout("VARIABLE", "");
    InputLayout tooFew = ProductLayout("FIXED", "");
    // The layout claims 11 fields while ProductLayout describes 10.
    tooFew.NumFields = 11;
    const struct {
        InputLayout layout;
        QString table;
        const char* error;
    } cases[] = {
        {unknownField, "Products",
         "Error: 'ProductName;DROP TABLE Products' is not a field of the table Products."},
        {twice, "Products", "Error: ProductName is filled by more than one input field."},
        {noDelimiter, "Products",
         "Error: The field delimiter of the input file must be one "
         "character."},
        {tooFew, "Products",
         "Error: The layout of the input file names 11 fields but describes "
         "10."},
        {ProductLayout("VARIABLE", ","), "Products]; DROP TABLE [Stock",
         "Error: 'Products]; DROP TABLE [Stock' is not a table of the inventory."},
    };
    // These refusals come before the import starts, as two messages and not through errMsg, which
    // is why errMsg has to go from "preset" to empty.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.error);
        // Cleared each time so the size check counts only this case's two messages.
        messages.messages.clear();
        EXPECT_FALSE(ImportFile(Fixture("products-comma.csv"), k.layout, true, false, k.table));
        EXPECT_EQ(errMsg, "");
        ASSERT_EQ(messages.messages.size(), 2u);
        EXPECT_EQ(messages.messages[0].text, k.error);
        EXPECT_EQ(messages.messages[1].text, "Error occured before starting to import file.");
        EXPECT_EQ(messages.messages[1].icon, korv::MessageIcon::Critical);
    }
    EXPECT_TRUE(NewProducts().isEmpty());
}

class TableImport : public Import {
protected:
    void SetUp() override {
        Import::SetUp();
        // A shop file in the test folder serves as the source of every TableImport test.
        source = folder + "/basic.tov01a";
        MakeShopFile(source);
    }
    QString source;
};

TEST_F(TableImport, KeysMoveByTheHighestKeysThereAndReferencesFollowThem) {
    c->ExecuteScript("INSERT INTO Employees (EmployeeID) VALUES (7);"
                     "INSERT INTO [Product Categories] (CategoryID) VALUES (4);"
                     "INSERT INTO Products (ProductID) VALUES (3010);"
                     "INSERT INTO [Purchase Orders] (PurchaseOrderID) VALUES (2);"
                     "INSERT INTO [Purchase Order Details] (POrderDetailID) VALUES (3);");
    // The customers are not taken along: the sale order names none of them.
    db::Connection::OpenFile(source, "8096")->Execute("UPDATE [Sales Orders] SET CustomerID = 0");
    // The list names no Customers and no Payments, which is why the Payments table stays empty
    // afterwards.
    EXPECT_TRUE(data.ImportTables("[Employees][Product Categories][Products][Purchase Orders]"
                                  "[Suppliers][Sales Orders]",
                                  source, errMsg));
    EXPECT_EQ(errMsg, "");
    EXPECT_EQ(Rows("SELECT EmployeeID, FirstName FROM Employees"),
              QStringList({"7|", "8|Ann", "9|Bo"}));
    EXPECT_EQ(Rows("SELECT CategoryID FROM [Product Categories]"), QStringList({"4", "5", "6"}));
    EXPECT_EQ(Rows("SELECT SupplierID FROM Suppliers"), QStringList({"1", "2"}));
    // 3010 numbers 11 products after the walk-in customer's 2999; category 0 means none.
    EXPECT_EQ(Rows("SELECT ProductID, CategoryID, SupplierID, UserField1 FROM Products"),
              QStringList({"3010|0|0|", "3011|5|2|SKU-3000", "3012|0|0|SKU-3001"}));
    EXPECT_EQ(Rows("SELECT PurchaseOrderID, SupplierID, EmployeeID FROM [Purchase Orders]"),
              QStringList({"2|0|0", "3|2|8", "4|0|0"}));
    EXPECT_EQ(Rows("SELECT POrderDetailID, ProductID, PurchaseOrderID "
                   "FROM [Purchase Order Details]"),
              QStringList({"3|0|0", "4|3011|3", "5|3012|4"}));
    EXPECT_EQ(Rows("SELECT StockID, SourceTypeID, ProductID, SupplierID, OrderID, OrderDetailID "
                   "FROM Stock"),
              QStringList({"1|1|3011|0|0|0", "2|2|3011|2|3|4", "3|4|3011|0|0|0"}));
    EXPECT_EQ(Rows("SELECT OrderID, CustomerID, EmployeeID FROM [Sales Orders]"),
              QStringList{"41|0|9"});
    EXPECT_EQ(Rows("SELECT OrderDetailID, OrderID, ProductID FROM [Sales Order Details]"),
              QStringList{"5|41|3011"});
    EXPECT_TRUE(Rows("SELECT * FROM Payments").isEmpty());
    EXPECT_TRUE(messages.messages.empty());
}

// An older Basic edition file has no SKU column, so each imported product gets its own new
// ProductID in UserField1, and the target's own product 5 keeps 'mine'.
TEST_F(TableImport, AnOlderFileBringsItsOlderColumnsAndItsProductsGetTheirIdAsSku) {
    const QString basic = folder + "/basic.tov01";
    MakeShopFile(basic, InventoryEdition::Basic);
    c->Execute("INSERT INTO Products (ProductID, UserField1) VALUES (5, 'mine')");
    const QString productTables =
        "[Employees][Product Categories][Suppliers][Products][Purchase Orders]";
    EXPECT_TRUE(data.ImportTables("[Company Info]" + productTables, basic, errMsg));
    EXPECT_EQ(Rows("SELECT ProductID, UserField1, ifnull(UserField2, '-') FROM Products"),
              QStringList({"5|mine|-", "3005|3005|-", "3006|3006|-"}));
    // The older file's Company Info row is brought, and AccountNumber, which it does not fill,
    // stays Null.
    EXPECT_EQ(Rows("SELECT CompanyID, SOPaymentTerms, ifnull(AccountNumber, '-') "
                   "FROM [Company Info]"),
              QStringList{"1|Net 30|-"});

    // A highest key of 2999 moves nothing.
    c->ExecuteScript("DELETE FROM Products; DELETE FROM Stock;"
                     "INSERT INTO Products (ProductID) VALUES (2999);");
    EXPECT_TRUE(data.ImportTables(productTables, source, errMsg));
    EXPECT_EQ(Rows("SELECT ProductID FROM Products"), QStringList({"2999", "3000", "3001"}));
}

TEST_F(TableImport, AFailureKeepsNothingAndNamesTheTableThatFailed) {
    // Customers after 3000 move by 1 only: the walk-in customer collides with 3000.
    c->Execute("INSERT INTO Customers (CustomerID) VALUES (3000)");
    // Employees is listed first and would be copied before Customers fails, yet it stays empty:
    // one failing table takes every table back.
    EXPECT_FALSE(data.ImportTables("[Employees][Customers]", source, errMsg));
    EXPECT_EQ(errMsg, "Error importing file - Nothing was imported: Customers could not be "
                      "copied. UNIQUE constraint failed: Customers.CustomerID.");
    EXPECT_TRUE(Rows("SELECT EmployeeID FROM Employees").isEmpty());
    EXPECT_EQ(Rows("SELECT count(*) FROM Customers").join(""), "1");

    // A table goes whole with the rows that travel with it: no products without their ledger.
    MakeShopFile(folder + "/nostock.tov01a");
    db::Connection::OpenFile(folder + "/nostock.tov01a", "8096")->ExecuteScript("DROP TABLE Stock");
    EXPECT_FALSE(data.ImportTables("[Employees][Product Categories][Suppliers][Products]"
                                   "[Purchase Orders]",
                                   folder + "/nostock.tov01a", errMsg));
    EXPECT_EQ(errMsg, "Error importing file - Nothing was imported: Products could not be "
                      "copied. no such table: src.Stock.");
    EXPECT_TRUE(Rows("SELECT * FROM Suppliers").isEmpty());
    EXPECT_TRUE(Rows("SELECT * FROM [Product Categories]").isEmpty());
    EXPECT_TRUE(Rows("SELECT * FROM Products").isEmpty());

    const QString before = Rows("SELECT count(*) FROM Employees").join("");
    // A missing file and the inventory itself are refused before anything is written, so the
    // Employees count stays as it was.
    EXPECT_FALSE(data.ImportTables("[Employees]", folder + "/none.tov01a", errMsg));
    EXPECT_TRUE(errMsg.startsWith("Error importing file - The inventory file"))
        << qPrintable(errMsg);
    EXPECT_TRUE(errMsg.endsWith("does not exist.")) << qPrintable(errMsg);
    EXPECT_FALSE(data.ImportTables("[Employees]", inventory.path, errMsg));
    EXPECT_TRUE(errMsg.endsWith("cannot be imported into itself.")) << qPrintable(errMsg);
    EXPECT_EQ(Rows("SELECT count(*) FROM Employees").join(""), before);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TableImport, TheOpenInventoryUnderAnyOtherNameIsRefusedAtOnce) {
    // Importing from the file itself would wait for its own lock: made short, so that a wait
    // fails here with the lock's message instead of holding the test.
    db::Connection::SetBusyTimeout(200);
    c->ExecuteScript("INSERT INTO Employees (FirstName) VALUES ('Mine')");
    const QString name = QFileInfo(inventory.path).fileName();
    const QString hardLink = folder + "/hard.tov01a";
    std::filesystem::create_hard_link(inventory.path.toStdString(), hardLink.toStdString());
    const QString symLink = folder + "/soft.tov01a";
    ASSERT_TRUE(QFile::link(inventory.path, symLink));
    QDir().mkpath(folder + "/sub");
    const QString before = TableRows(*c, "Employees").join('\n');
    // A hard link, a symbolic link, a path through a sibling folder and back, and one with "//./"
    // all name the open inventory. Each must be recognised, and the message repeats the path
    // exactly as it was given.
    for (const QString& path :
         {hardLink, symLink, folder + "/sub/../" + name, folder + "//./" + name}) {
        SCOPED_TRACE(qPrintable(path));
        EXPECT_FALSE(data.ImportTables("[Employees]", path, errMsg));
        EXPECT_EQ(errMsg, "Error importing file - The inventory file '" + path +
                              "' cannot be imported into itself.");
    }
    EXPECT_EQ(TableRows(*c, "Employees").join('\n'), before);
    EXPECT_TRUE(messages.messages.empty());
    db::Connection::SetBusyTimeout(30000);
}

TEST_F(TableImport, ATableWhoseRowsReferToATableLeftBehindIsRefusedBeforeAnythingIsWritten) {
    c->ExecuteScript("INSERT INTO Products (ProductID, ProductName) VALUES (3000, 'Mine');"
                     "INSERT INTO Suppliers (SupplierID) VALUES (1), (2);");
    // Products and Stock are captured together, because a refused import must leave the ledger
    // untouched as well.
    const QString before = TableRows(*c, "Products").join("\n") + TableRows(*c, "Stock").join("");
    struct Case {
        QString list;
        QString error;
    };
    // Each list misses a table that the listed tables' rows refer to, and the refusal names every
    // missing table in one message.
    const Case refused[] = {
        {"[Purchase Orders]", "Purchase Orders of the Input file refer to its Suppliers, "
                              "Employees, Products. Select Suppliers, Employees, Products as well"},
        {"[Employees][Purchase Orders][Suppliers]",
         "Purchase Orders of the Input file refer to its Products. Select Products as well"},
        {"[Products]", "Products of the Input file refer to its Product Categories, Suppliers, "
                       "Purchase Orders. Select Product Categories, Suppliers, Purchase Orders "
                       "as well"},
    };
    for (const Case& k : refused) {
        EXPECT_FALSE(data.ImportTables(k.list, source, errMsg)) << qPrintable(k.list);
        EXPECT_EQ(errMsg, "Error importing file - Nothing was imported: " + k.error + ".");
    }
    EXPECT_TRUE(Rows("SELECT * FROM Employees").isEmpty());
    EXPECT_TRUE(Rows("SELECT * FROM [Purchase Orders]").isEmpty());
    EXPECT_EQ(TableRows(*c, "Products").join("\n") + TableRows(*c, "Stock").join(""), before);

    // Rows that refer to nothing of a table left behind go alone.
    db::Connection::OpenFile(source, "8096")
        ->ExecuteScript("UPDATE [Purchase Orders] SET SupplierID = 0, EmployeeID = 0;"
                        "DELETE FROM [Purchase Order Details];");
    EXPECT_TRUE(data.ImportTables("[Purchase Orders]", source, errMsg)) << qPrintable(errMsg);
    EXPECT_EQ(Rows("SELECT PurchaseOrderID, SupplierID FROM [Purchase Orders]"),
              QStringList({"1|0", "2|0"}));
}

TEST_F(TableImport, ReferencesToRowsTheSourceDoesNotHoldBecomeNoneAndOrphansAreLeftOut) {
    // Purchase orders and their lines move by 2; the sale orders are never brought.
    c->ExecuteScript("INSERT INTO [Product Categories] (CategoryID) VALUES (23);"
                     "INSERT INTO Products (ProductID) VALUES (3001);"
                     "INSERT INTO [Purchase Orders] (PurchaseOrderID) VALUES (1), (2);"
                     "INSERT INTO [Purchase Order Details] (POrderDetailID) VALUES (1), (2);"
                     "INSERT INTO [Sales Orders] (OrderID) VALUES (1), (43);");
    db::Connection::OpenFile(source, "8096")
        ->ExecuteScript(
            "UPDATE Products SET CategoryID = 99, SupplierID = 77 WHERE ProductID = 3000;"
            "UPDATE Products SET CategoryID = 'x', SupplierID = -2 WHERE ProductID = 3001;"
            "UPDATE [Purchase Orders] SET EmployeeID = NULL WHERE PurchaseOrderID = 1;"
            "INSERT INTO Stock (StockID, SourceTypeID, ProductID, SupplierID, OrderID, "
            "                   OrderDetailID, Units) "
            "    VALUES (4, 1, 4444, 0, 0, 0, 3), (5, 2, 3001, 1, 8, 0, 2), (6, 3, 3001, 0, 41, 5, "
            "1);"
            "INSERT INTO [Purchase Order Details] (POrderDetailID, ProductID, PurchaseOrderID) "
            "    VALUES (3, 4444, 1), (4, 3001, 9);");
    // Preset to -1 so that a call which never writes the count fails the check against 3.
    qint64 leftOut = -1;
    EXPECT_TRUE(data.ImportTables("[Employees][Product Categories][Suppliers][Products]"
                                  "[Purchase Orders]",
                                  source, errMsg, &leftOut))
        << qPrintable(errMsg);
    EXPECT_EQ(leftOut, 3);
    // 3001 numbers 2 products after the walk-in customer's 2999.
    EXPECT_EQ(Rows("SELECT ProductID, CategoryID, SupplierID FROM Products"),
              QStringList({"3001|0|0", "3002|0|0", "3003|0|0"}));
    EXPECT_EQ(Rows("SELECT PurchaseOrderID, SupplierID, EmployeeID FROM [Purchase Orders] "
                   "WHERE PurchaseOrderID > 2"),
              QStringList({"3|2|0", "4|0|0"}));
    EXPECT_EQ(Rows("SELECT POrderDetailID, ProductID, PurchaseOrderID "
                   "FROM [Purchase Order Details] WHERE POrderDetailID > 2"),
              QStringList({"3|3002|3", "4|3003|4"}));
    // Only a receipt's ledger row names a purchase order and its line; a customer return's
    // names a sale order of the source, which is not brought, so it names none.
    EXPECT_EQ(Rows("SELECT StockID, SourceTypeID, ProductID, SupplierID, OrderID, OrderDetailID "
                   "FROM Stock"),
              QStringList({"1|1|3002|0|0|0", "2|2|3002|2|3|3", "3|4|3002|0|0|0", "5|2|3003|1|0|0",
                           "6|3|3003|0|0|0"}));
}

// The rows of every table a Basic import writes, and the products' units, as one text.
QString ImportedState(db::Connection& c) {
    // Holds one count per table that a Basic import writes, plus the sum of UnitsOnOrder, joined
    // by spaces, for example "0 0 0 0 0 0 0 0" for an empty inventory. The kill test adds these
    // counts field by field, so the order of the fields matters.
    QStringList counts;
    for (const char* table : {"Employees", "[Product Categories]", "Suppliers", "Products", "Stock",
                              "[Purchase Orders]", "[Purchase Order Details]"})
        counts << QueryRows(c, QString("SELECT count(*) FROM %1").arg(table)).join("");
    counts << QueryRows(c, "SELECT ifnull(sum(UnitsOnOrder), 0) FROM Products").join("");
    return counts.join(' ');
}

// The Basic import and the upgrade of an older file into the bound inventory, from a shop file
// of each made with the same change: each says whether it went and gives its error text.
class ImportAndUpgrade : public TableImport {
protected:
    void SetUp() override {
        TableImport::SetUp();
        // An empty inventory file, made with the same key as the shop files, serves as the
        // template the upgrade builds on.
        templatePath = folder + "/Korpro.maina";
        CreateInventoryFile(templatePath, "8096");
    }
    struct Way {
        const char* name;
        std::function<bool(const QString& change)> run;
    };
    std::vector<Way> Ways() {
        const QString tables =
            "[Employees][Product Categories][Suppliers][Products][Purchase Orders]";
        // Each way makes a new source carrying the change and writes any error into errMsg, so the
        // cases can run both ways with the same checks.
        return {{"the Basic import",
                 [this, tables](const QString& change) {
                     return data.ImportTables(tables, ShopFileWith(source, {}, change), errMsg);
                 }},
                {"the upgrade", [this](const QString& change) {
                     const QString old = ShopFileWith(folder + "/old.tov02",
                                                      InventoryEdition::PreviousVersion, change);
                     errMsg = data.UpgradeInventory(old, templatePath);
                     c = inventory.Open(); // a new file took the inventory's place
                     return errMsg.isEmpty();
                 }}};
    }
    // Every table of the bound inventory emptied, as a new inventory is.
    void EmptyInventory() {
        // Clears every table in Tables, up to kTableCount, so that keys move by nothing and the
        // expected values below can be exact.
        for (int table = 0; table < kTableCount; ++table)
            c->Execute(QString("DELETE FROM [%1]").arg(Tables[table].TableName));
    }
    static QString ShopFileWith(const QString& path, InventoryEdition edition,
                                const QString& change) {
        // Removes the file first so that MakeShopFile builds it anew. Release then closes the
        // connection that applied the change before the file is handed to the import.
        QFile::remove(path);
        MakeShopFile(path, edition);
        db::Connection::OpenFile(path, "8096")->Execute(change);
        db::Connection::Release(path);
        return path;
    }
    QString templatePath;
};

// A value that is not of its column's kind is refused as the text import refuses it, naming
// the table, the record and the column, and nothing of any table is imported, by the Basic
// import and the upgrade alike.
TEST_F(ImportAndUpgrade, AValueNotOfItsColumnsKindIsRefusedAndNothingIsImported) {
    const struct {
        const char* change;
        const char* error;
    } cases[] = {
        {"UPDATE Products SET UnitsInStock = 'NaN' WHERE ProductID = 3001",
         "Products of the Input file, the record with ProductID 3001: 'NaN' is not a whole "
         "number (UnitsInStock)"},
        {"UPDATE Products SET UnitPrice = 'abc' WHERE ProductID = 3000",
         "Products of the Input file, the record with ProductID 3000: 'abc' is not a number "
         "(UnitPrice)"},
        {"UPDATE Products SET Discontinued = 'Yes' WHERE ProductID = 3000",
         "Products of the Input file, the record with ProductID 3000: 'Yes' is held as a text, "
         "not as Yes or No (Discontinued)"},
        {"UPDATE Stock SET StockDate = ' 12 x' WHERE StockID = 2",
         "Stock of the Input file, the record with StockID 2: ' 12 x' is not a date (StockDate)"},
        {"UPDATE Stock SET StockDate = x'0102' WHERE StockID = 3",
         "Stock of the Input file, the record with StockID 3: a binary value is not a date "
         "(StockDate)"},
        {"UPDATE Stock SET StockDate = 46000.5 WHERE StockID = 1",
         "Stock of the Input file, the record with StockID 1: '46000.5' is not a date "
         "(StockDate)"},
        {"UPDATE Stock SET StockDate = '5-Jan-26' WHERE StockID = 1",
         "Stock of the Input file, the record with StockID 1: '5-Jan-26' is held as a text, not "
         "as a date (StockDate)"},
        {"UPDATE [Purchase Orders] SET OrderDate = 'Infinity' WHERE PurchaseOrderID = 2",
         "Purchase Orders of the Input file, the record with PurchaseOrderID 2: 'Infinity' is "
         "not a date (OrderDate)"},
        {"UPDATE [Purchase Order Details] SET TransactionDate = '2026-02-31 00:00:00' "
         "WHERE POrderDetailID = 1",
         "Purchase Order Details of the Input file, the record with POrderDetailID 1: "
         "'2026-02-31 00:00:00' is not a date (TransactionDate)"},
        // Numbers the text import refuses as text: a fraction where whole numbers go, an
        // amount beyond the money range or not finite.
        {"UPDATE Products SET UnitsInStock = 2.5 WHERE ProductID = 3001",
         "Products of the Input file, the record with ProductID 3001: '2.5' is not a whole "
         "number (UnitsInStock)"},
        {"UPDATE Products SET UnitsInStock = 3.0000000000000004 WHERE ProductID = 3001",
         "Products of the Input file, the record with ProductID 3001: '3.0000000000000004' is "
         "not a whole number (UnitsInStock)"},
        {"UPDATE Products SET ReorderLevel = 2147483648 WHERE ProductID = 3000",
         "Products of the Input file, the record with ProductID 3000: '2147483648' is not a "
         "whole number from -2147483648 to 2147483647 (ReorderLevel)"},
        {"UPDATE Products SET UnitPrice = 1e999 WHERE ProductID = 3000",
         "Products of the Input file, the record with ProductID 3000: 'Inf' is not a number "
         "(UnitPrice)"},
        {"UPDATE Products SET Cost = -1e999 WHERE ProductID = 3001",
         "Products of the Input file, the record with ProductID 3001: '-Inf' is not a number "
         "(Cost)"},
        {"UPDATE Products SET UnitPrice = 1e300 WHERE ProductID = 3000",
         "Products of the Input file, the record with ProductID 3000: '1e+300' is too large a "
         "number (UnitPrice)"},
        {"UPDATE Products SET UnitPrice = 922337203685478 WHERE ProductID = 3001",
         "Products of the Input file, the record with ProductID 3001: '922337203685478' is too "
         "large a number (UnitPrice)"},
        {"UPDATE [Purchase Order Details] SET UnitsOrdered = 2.5 WHERE POrderDetailID = 2",
         "Purchase Order Details of the Input file, the record with POrderDetailID 2: '2.5' is "
         "not a whole number (UnitsOrdered)"},
        {"UPDATE [Purchase Orders] SET Filled = 2 WHERE PurchaseOrderID = 1",
         "Purchase Orders of the Input file, the record with PurchaseOrderID 1: '2' is not Yes "
         "or No (Filled)"},
    };
    // Taken once: every refusal, by either way, must leave these counts exactly as they were.
    const QString before = ImportedState(*c);
    for (const Way& way : Ways())
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + k.change);
            EXPECT_FALSE(way.run(k.change));
            EXPECT_EQ(errMsg,
                      QString("Error importing file - Nothing was imported: ") + k.error + ".");
            EXPECT_EQ(ImportedState(*c), before);
        }
    // Numbers within their columns' kinds, dates in the stored form and empty values are
    // taken.
    for (const Way& way : Ways()) {
        SCOPED_TRACE(way.name);
        EmptyInventory();
        // The edges that are taken: a Null unit count stays empty, 922337203685477 is taken while
        // the case above shows 922337203685478 refused, 1e-3 is stored as 0.001, and a
        // Discontinued of 1 comes out as -1.
        EXPECT_TRUE(way.run("UPDATE Products SET UnitsInStock = NULL, UnitPrice = 922337203685477, "
                            "Cost = 1e-3, Discontinued = 1 WHERE ProductID = 3000"))
            << qPrintable(errMsg);
        EXPECT_EQ(Rows("SELECT UnitsInStock, UnitPrice, Cost, Discontinued FROM Products "
                       "WHERE ProductName = 'Disk'"),
                  QStringList{"|922337203685477|0.001|-1"});
    }
}

// A date held as a text the program reads as a date is taken, and stored in the form the
// program writes its dates in.
TEST_F(ImportAndUpgrade, ADateTheProgramReadsIsTakenInTheFormItStores) {
    const struct {
        const char* held;
        const char* stored;
    } cases[] = {
        {"2026-01-05", "2026-01-05 00:00:00"},
        {"2026-01-05 10:30", "2026-01-05 10:30:00"},
        {"2026-01-05T10:30:00", "2026-01-05 10:30:00"},
        {" 2026-01-05 10:30:15 ", "2026-01-05 10:30:15"},
        {"2026-01-05 10:30:15", "2026-01-05 10:30:15"},
    };
    for (const Way& way : Ways())
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(way.name) + ": '" + k.held + "'");
            EmptyInventory();
            EXPECT_TRUE(way.run(
                QString("UPDATE Stock SET StockDate = '%1' WHERE StockID = 1;").arg(k.held)))
                << qPrintable(errMsg);
            // Concatenating with '' shows the value as text, and typeof proves it is stored as
            // text, not as a number the engine reformats.
            EXPECT_EQ(Rows("SELECT '' || StockDate, typeof(StockDate) FROM Stock "
                           "WHERE SourceTypeID = 1"),
                      QStringList{QString(k.stored) + "|text"});
        }
}

// A purchase-order line's cost enters the file whole, to the places the file keeps, as the line
// dialog and AutoOrder make it from the product's cost: by the Basic import and the upgrade
// alike, so a cost below a cent is never ordered at 0.00 and the line adds up as its order
// prints it.
TEST_F(ImportAndUpgrade, APurchaseOrderLinesCostEntersWhole) {
    // Costs are kept to four places: 76.40 / 6 = 12.7333…, stored as 12.7333, and 0.28 / 3 =
    // 0.0933…, stored as 0.0933. 1.005 and 0.0049 stay as they are, and NULL stays empty.
    const struct {
        const char* held;
        const char* stored;
    } cases[] = {
        {"76.40 / 6", "12.7333"}, {"0.28 / 3", "0.0933"}, {"2.4567", "2.4567"}, {"1.005", "1.005"},
        {"0.0049", "0.0049"},     {"7.5", "7.5"},         {"NULL", ""},
    };
    for (const Way& way : Ways())
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + k.held);
            EmptyInventory();
            EXPECT_TRUE(way.run(QString("UPDATE [Purchase Order Details] SET Cost = %1 "
                                        "WHERE POrderDetailID = 2")
                                    .arg(k.held)))
                << qPrintable(errMsg);
            EXPECT_EQ(Rows("SELECT Cost FROM [Purchase Order Details] ORDER BY POrderDetailID"),
                      (QStringList{"2.5", k.stored}));
        }
}

// Lines a text file brings keep their cost whole, to the places the file keeps.
TEST_F(Import, PurchaseOrderLinesOfATextFileKeepTheirCostWhole) {
    c->Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, Cost) VALUES (3, 0.125)");
    const QString path = folder + "/lines.csv";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1,5901,6,12.733333333333334\n"
               "2,5901,1000,0.09333333333333334\n"
               "3,5901,12,1.005\n"
               "4,5901,1000,0.0049\n");
    file.close();
    InputLayout layout;
    layout.RecType = "VARIABLE";
    layout.Delim = ",";
    // Each column is named and mapped as itself, with width 0, since a delimited file needs no
    // widths.
    for (const char* field : {"ProductID", "PurchaseOrderID", "UnitsOrdered", "Cost"})
        layout.Fields.push_back({field, {}, {}, 0, field});
    layout.NumFields = 4;
    ASSERT_TRUE(ImportFile(path, layout, false, false, "Purchase Order Details"))
        << qPrintable(errMsg);
    EXPECT_EQ(
        Rows("SELECT POrderDetailID, UnitsOrdered, Cost FROM [Purchase Order Details]"),
        QStringList({"3|0|0.125", "4|6|12.7333", "5|1000|0.0933", "6|12|1.005", "7|1000|0.0049"}));
}

TEST_F(TableImport, KeysThatWouldReachTheLargestIdAreRefusedBeforeAnythingIsWritten) {
    // The largest id is 9223372036854775807. An id that would move onto it is refused, and one
    // that moves to one below it is taken.
    constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
    const QString list = "[Employees][Product Categories][Suppliers][Products][Purchase Orders]";
    struct Case {
        const char* targetRows;
        const char* sourceRows;
        const char* refusedTable; // "" when the import goes
    };
    // The target's highest product 1010 moves products by 1010, its ledger row 7 by 7.
    const Case cases[] = {
        {"INSERT INTO Products (ProductID) VALUES (1010)",
         "UPDATE Products SET ProductID = 9223372036854774797 WHERE ProductID = 3001", "Products"},
        {"INSERT INTO Products (ProductID) VALUES (1010)",
         "UPDATE Products SET ProductID = 9223372036854774796 WHERE ProductID = 3001", ""},
        {"INSERT INTO Stock (StockID) VALUES (7)",
         "UPDATE Stock SET StockID = 9223372036854775800 WHERE StockID = 3", "Stock"},
        {"INSERT INTO [Purchase Orders] (PurchaseOrderID) VALUES (2)",
         "UPDATE [Purchase Orders] SET PurchaseOrderID = 9223372036854775805 "
         "WHERE PurchaseOrderID = 2",
         "Purchase Orders"},
        {"", "UPDATE Employees SET EmployeeID = 9223372036854775807 WHERE EmployeeID = 2",
         "Employees"},
    };
    int number = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sourceRows);
        // Each case builds its own source file, so one case's change does not carry into the next.
        const QString large = folder + QString("/large%1.tov01a").arg(++number);
        MakeShopFile(large);
        db::Connection::OpenFile(large, "8096")->ExecuteScript(k.sourceRows);
        db::Connection::Release(large);
        // The written tables are emptied, then only the case's target rows are added, so the shift
        // in each case is known.
        c->ExecuteScript("DELETE FROM Employees; DELETE FROM [Product Categories];"
                         "DELETE FROM Suppliers; DELETE FROM Products; DELETE FROM Stock;"
                         "DELETE FROM [Purchase Orders]; DELETE FROM [Purchase Order Details];");
        c->ExecuteScript(k.targetRows);
        const QString before = ImportedState(*c);
        // An empty refusedTable means this case is expected to succeed.
        const bool refused = *k.refusedTable != '\0';
        EXPECT_EQ(data.ImportTables(list, large, errMsg), !refused) << qPrintable(errMsg);
        if (refused) {
            EXPECT_EQ(errMsg, QString("Error importing file - Nothing was imported: %1 of the "
                                      "Input file have ids too large to be numbered after those "
                                      "of this inventory.")
                                  .arg(k.refusedTable));
            EXPECT_EQ(ImportedState(*c), before);
        } else {
            EXPECT_EQ(Rows("SELECT max(ProductID) FROM Products").join(""),
                      QString::number(kLargest - 1));
        }
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TableImport, AnImportKilledAtAnyMomentLeavesAllOfItOrNone) {
    // Enough rows that the copy takes a while: 20,000 products, each with a ledger row, and
    // 4,000 purchase orders with a line each.
    db::Connection::OpenFile(source, "8096")->ExecuteScript(R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
INSERT INTO Products (ProductID, ProductName, CategoryID, SupplierID, UnitsOnOrder)
    SELECT 4000 + i, 'Bulk ' || i, 1 + i % 2, 1 + i % 2, 1 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
INSERT INTO Stock (SourceTypeID, ProductID, SupplierID, OrderID, OrderDetailID, Units)
    SELECT 1, 4000 + i, 0, 0, 0, 5 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)
INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID, EmployeeID) SELECT 10 + i, 1, 1 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)
INSERT INTO [Purchase Order Details] (POrderDetailID, ProductID, PurchaseOrderID, UnitsOrdered)
    SELECT 10 + i, 4000 + i, 10 + i, 1 FROM n;
)");
    db::Connection::Release(source);
    const QString list = "[Employees][Product Categories][Products][Purchase Orders][Suppliers]";
    const QString importer = QCoreApplication::applicationDirPath() + "/korv_basicimporter";
    // With -1 the importer runs to its end and its output is returned. Otherwise it is killed if
    // not done within the given number of milliseconds, and "killed" is returned.
    const auto run = [&](int killAfterMs) {
        QProcess child;
        child.start(importer, {inventory.path, source, list});
        EXPECT_TRUE(child.waitForStarted());
        if (killAfterMs >= 0 && !child.waitForFinished(killAfterMs)) {
            child.kill();
            child.waitForFinished();
            return QString("killed");
        }
        child.waitForFinished();
        return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    };

    QString state = ImportedState(*c);
    QElapsedTimer whole;
    whole.start();
    // The time of one whole import bounds the random kill delays, so the kills spread over the
    // whole run.
    ASSERT_EQ(run(-1), "True");
    const int wholeMs = int(whole.elapsed());
    const QString once = ImportedState(*c);
    ASSERT_NE(once, state);
    // A whole import adds as many rows again, whichever import it is.
    const auto afterOneMore = [&](const QString& from) {
        QStringList next;
        const QStringList a = from.split(' '), b = once.split(' '), zero = state.split(' ');
        for (int i = 0; i < a.size(); ++i)
            next << QString::number(a[i].toLongLong() + b[i].toLongLong() - zero[i].toLongLong());
        return next.join(' ');
    };
    state = once;
    int killed = 0;
    for (int trial = 0; trial < 12; ++trial) {
        const int delay = QRandomGenerator::global()->bounded(wholeMs + 1);
        const QString outcome = run(delay);
        // The bool comparison adds 1 for each trial that ended in a kill.
        killed += outcome == "killed";
        const QString now = ImportedState(*c);
        SCOPED_TRACE(qPrintable(QString("trial %1, killed after %2 ms").arg(trial).arg(delay)));
        // An unchanged state means a kill before the commit. Any other state must be exactly one
        // more whole import, or part of an import was kept.
        if (now != state) {
            EXPECT_EQ(now, afterOneMore(state)) << "a half import";
        }
        // Later trials compare against the state this trial left.
        state = now;
    }
    // If no trial was ever killed, the loop above proves nothing about kills.
    EXPECT_GT(killed, 0);
}

TEST_F(TableImport, ASourceThatCannotBeReadIsNamedAsTheFileAtFault) {
    const QString otherKey = folder + "/other.tov01a";
    // An inventory made with another key cannot be read, and the message names this file, not the
    // open inventory.
    CreateInventoryFile(otherKey, "another password", InventoryEdition::Current);
    EXPECT_FALSE(data.ImportTables("[Employees]", otherKey, errMsg));
    EXPECT_EQ(errMsg, "Error importing file - The file '" + otherKey +
                          "' is not an inventory file, or the inventory password is wrong.");

    // Damaged past its first rows: its first rows read, the copy does not.
    const QString damaged = folder + "/damaged.tov01a";
    MakeShopFile(damaged);
    db::Connection::OpenFile(damaged, "8096")->ExecuteScript(R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
INSERT INTO Products (ProductID, ProductName, CategoryID, SupplierID)
    SELECT 4000 + i, 'Bulk product with a long name ' || i, 0, 0 FROM n;
)");
    db::Connection::Release(damaged);
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Writes 64 bytes at the middle of the file, rounded down to a multiple of 1024 plus 100. For
    // a 1,000,000-byte file that is offset 499,812. The start of the file stays readable while the
    // bulk rows behind it are damaged.
    file.seek(file.size() / 2 / 1024 * 1024 + 100);
    file.write(QByteArray(64, 'U'));
    file.close();
    // The const_cast is there because GetConnectString takes a non-const reference. The check only
    // opens the source, so it passes, while the full copy runs into the damage.
    EXPECT_TRUE(data.CheckImportSource(GetConnectString(const_cast<QString&>(damaged))));
    EXPECT_FALSE(data.ImportTables("[Employees][Product Categories][Suppliers][Products]"
                                   "[Purchase Orders]",
                                   damaged, errMsg));
    EXPECT_EQ(errMsg, "Error importing file - The inventory file '" + damaged + "' is damaged.");
    EXPECT_TRUE(Rows("SELECT * FROM Products").isEmpty());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TableImport, ASourceMustOpenAndHoldTheEightTablesAnImportReads) {
    QString path = source;
    // A copy into path gives GetConnectString the non-const argument it takes.
    EXPECT_TRUE(data.CheckImportSource(GetConnectString(path)));
    db::Connection::OpenFile(source, "8096")->ExecuteScript("DROP TABLE Stock");
    EXPECT_FALSE(data.CheckImportSource(GetConnectString(path)));
    // The refusal comes through a message naming the missing table.
    EXPECT_EQ(messages.Last(), "Error: no such table: Stock.");
    // Tables an import does not read may be missing.
    db::Connection::OpenFile(source, "8096")
        ->ExecuteScript("CREATE TABLE Stock (StockID); "
                        "DROP TABLE Payments");
    EXPECT_TRUE(data.CheckImportSource(GetConnectString(path)));
}

} // namespace
