#include "BareForm.h"
#include "DateText.h"
#include "InputLayout.h"
#include "Inventory.h"
#include "RecordingMessages.h"
#include "SharedHelpers.h"
#include "ShopFixture.h"
#include "Tables.h"
#include "clsTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString Fixture(const QString& name) {
    return qEnvironmentVariable("KORV_SOURCE_DIR") + "/tests/fixtures/import/" + name;
}

// The wizard's layout of the product files: an id mapped to the key (not imported), the
// serial into two fields, and a notes column left out.
InputLayout ProductLayout(const QString& recType, const QString& delim) {
    const QStringList maps = {"ProductID",  "ProductName", "ProductDescription",
                              "CategoryID", "SupplierID",  "SerialNumber,UserField1",
                              "Cost",       "UnitPrice",   "UnitsInStock",
                              kNotAssigned};
    const std::vector<qint16> widths = {3, 8, 14, 3, 3, 6, 6, 6, 5, 4};
    InputLayout layout;
    layout.RecType = recType;
    layout.Delim = delim;
    for (int i = 0; i < maps.size(); ++i)
        layout.Fields.push_back({QString("<UserField%1>").arg(i + 1), {}, {}, widths[i], maps[i]});
    layout.NumFields = static_cast<qint16>(maps.size());
    return layout;
}

class Import : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = MakeTestInventory();
        folder = QFileInfo(inventory.path).absolutePath();
        c = inventory.Open();
        data.Bind(&form, inventory.connectString);
    }
    void TearDown() override { db::Connection::ReleaseAll(); }

    QStringList Rows(const QString& sql) { return QueryRows(*c, sql); }
    QStringList NewProducts() {
        return Rows("SELECT ProductID, ProductName, ProductDescription, CategoryID, SupplierID, "
                    "SerialNumber, UserField1, Cost, UnitPrice, UnitsInStock, Markup, "
                    "ReorderLevel, Discontinued, UserField2 FROM Products WHERE ProductID > 1 "
                    "ORDER BY ProductID");
    }
    QStringList Ledger() {
        return Rows("SELECT SourceTypeID, ProductID, SupplierID, OrderID, OrderDetailID, "
                    "StockDate, Cost, Units FROM Stock ORDER BY StockID");
    }
    // Imports a file as the wizard does: folder and name apart.
    bool ImportFile(const QString& path, const InputLayout& layout, bool hasHeader,
                    bool relative = false, const QString& table = "Products") {
        TableInfo target = Tables[kProducts];
        target.TableName = table;
        errMsg = "preset";
        const QFileInfo file(path);
        return data.ImportTextFile(4, hasHeader, target, file.absolutePath(), file.fileName(),
                                   layout, errMsg, relative, relative);
    }
    QString Copied(const QString& name, const QString& into) {
        QDir().mkpath(into);
        const QString path = into + '/' + name;
        QFile::remove(path);
        QFile::copy(Fixture(name), path);
        return path;
    }

    TestInventory inventory;
    QString folder;
    std::shared_ptr<db::Connection> c;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
    QString errMsg;
};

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
        QStringList names = {"stale"};
        clsTable::SplitFieldList(k.mapTo, Tables[kProducts], names);
        EXPECT_EQ(names, k.names) << k.mapTo;
    }
}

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
    const QString today = korv::FormatDay(korv::Now().date());
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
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
        mine.write("[products]\r\nFormat = Delimited(|)\r\n");
        mine.close();

        ASSERT_TRUE(ImportFile(path, ProductLayout(k.recType, k.delim), k.hasHeader, k.relative))
            << qPrintable(errMsg);
        EXPECT_EQ(errMsg, "");
        const QString cat1 = k.relative ? "13" : "1";
        const QString cat3 = k.relative ? "15" : "3";
        const QString sup2 = k.relative ? "7" : "2";
        EXPECT_EQ(
            NewProducts(),
            QStringList({"2|Crème|Small, blue|" + cat1 + "|" + sup2 + "|SN-1|SN-1|2.5|4|10|0|0|0|",
                         "3|Gadget|He said \"hi\"|0|0|SN-2|SN-2|1.25|2|0|0|0|0|",
                         "4|Bolt||" + cat3 + "||SN-3|SN-3|0.1|0.2|100|0|0|0|"}));
        EXPECT_EQ(Ledger(),
                  QStringList({"1|2|0|0|0|" + today + "|2.5|10", "1|3|0|0|0|" + today + "|1.25|0",
                               "1|4|0|0|0|" + today + "|0.1|100"}));
        EXPECT_EQ(FolderEntries(into), QStringList({QFileInfo(path).fileName(), "schema.ini"}));
        EXPECT_EQ(FileBytes(into + "/schema.ini"), "[products]\r\nFormat = Delimited(|)\r\n");
    }
    EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Texts().join('\n'));
}

TEST_F(Import, CostsWithAnExponentAreReadWholeOnProductsAndTheirOpeningBalances) {
    const QString path = folder + "/noise.csv";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1,A,,0,0,S1,1e-7,5e-7,1,\n"
               "2,B,,0,0,S2,1.1102230246251565E-16,1.5E1,2,\n");
    file.close();
    ASSERT_TRUE(ImportFile(path, ProductLayout("VARIABLE", ","), false)) << qPrintable(errMsg);
    EXPECT_EQ(Rows("SELECT Cost, UnitPrice FROM Products ORDER BY ProductID"),
              QStringList({"0|0", "0|15"}));
    EXPECT_EQ(Rows("SELECT Cost, Units FROM Stock ORDER BY StockID"), QStringList({"0|1", "0|2"}));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("3,C,,0,0,S3,1e15,1,1,\n");
    file.close();
    EXPECT_FALSE(ImportFile(path, ProductLayout("VARIABLE", ","), false));
    EXPECT_EQ(errMsg, "Error importing file - Line 1: '1e15' is too large a number (Cost).");
    EXPECT_EQ(Rows("SELECT count(*) FROM Products"), QStringList{"2"});
}

TEST_F(Import, AnEmptyFileAddsNoProductsAndNoLedgerRows) {
    const QString path = folder + "/empty.csv";
    QFile(path).open(QIODevice::WriteOnly);
    EXPECT_TRUE(ImportFile(path, ProductLayout("VARIABLE", ","), false));
    EXPECT_TRUE(NewProducts().isEmpty());
    EXPECT_TRUE(Ledger().isEmpty());
}

TEST_F(Import, AFailedImportNamesTheLineAndImportsNothing) {
    const QString missing = folder + "/missing.csv";
    const struct {
        QString path;
        QString error;
    } cases[] = {
        {Fixture("bad-units.csv"),
         "Error importing file - Line 5: 'abc' is not a whole number (UnitsInStock)."},
        {Fixture("long-name.csv"),
         "Error importing file - Line 3: the text of ProductName is longer than 100 characters."},
        {missing, "Error importing file - The file '" + missing + "' cannot be read."},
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

    EXPECT_TRUE(NewProducts().isEmpty());
    EXPECT_TRUE(Ledger().isEmpty());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Import, ALayoutThatCannotBeReadIsRefusedBeforeStarting) {
    InputLayout unknownField = ProductLayout("VARIABLE", ",");
    unknownField.Fields[1].MapTo = "ProductName;DROP TABLE Products";
    InputLayout twice = ProductLayout("VARIABLE", ",");
    twice.Fields[2].MapTo = "ProductName";
    InputLayout noDelimiter = ProductLayout("VARIABLE", "");
    InputLayout tooFew = ProductLayout("FIXED", "");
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
    for (const auto& k : cases) {
        SCOPED_TRACE(k.error);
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
              QStringList{"41|3000|9"});
    EXPECT_EQ(Rows("SELECT OrderDetailID, OrderID, ProductID FROM [Sales Order Details]"),
              QStringList{"5|41|3011"});
    EXPECT_TRUE(Rows("SELECT * FROM Payments").isEmpty());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TableImport, AnOlderFileBringsItsOlderColumnsAndItsProductsGetTheirIdAsSku) {
    const QString basic = folder + "/basic.tov01";
    MakeShopFile(basic, InventoryEdition::Basic);
    c->Execute("INSERT INTO Products (ProductID, UserField1) VALUES (5, 'mine')");
    EXPECT_TRUE(data.ImportTables("[Company Info][Products]", basic, errMsg));
    EXPECT_EQ(Rows("SELECT ProductID, UserField1, ifnull(UserField2, '-') FROM Products"),
              QStringList({"5|mine|-", "3005|3005|-", "3006|3006|-"}));
    EXPECT_EQ(Rows("SELECT CompanyID, SOPaymentTerms, ifnull(AccountNumber, '-') "
                   "FROM [Company Info]"),
              QStringList{"1|Net 30|-"});

    // A highest key of 2999 moves nothing.
    c->ExecuteScript("DELETE FROM Products; DELETE FROM Stock;"
                     "INSERT INTO Products (ProductID) VALUES (2999);");
    EXPECT_TRUE(data.ImportTables("[Products]", source, errMsg));
    EXPECT_EQ(Rows("SELECT ProductID FROM Products"), QStringList({"2999", "3000", "3001"}));
}

TEST_F(TableImport, AFailureKeepsTheTablesCopiedBeforeItAndStopsTheRest) {
    // Customers after 3000 move by 1 only: the walk-in customer collides with 3000.
    c->Execute("INSERT INTO Customers (CustomerID) VALUES (3000)");
    EXPECT_FALSE(data.ImportTables("[Employees][Customers][Sales Orders]", source, errMsg));
    EXPECT_EQ(errMsg, "Error importing file - UNIQUE constraint failed: Customers.CustomerID.");
    EXPECT_EQ(Rows("SELECT EmployeeID FROM Employees"), QStringList({"1", "2"}));
    EXPECT_EQ(Rows("SELECT count(*) FROM Customers").join(""), "1");
    EXPECT_EQ(Rows("SELECT count(*) FROM [Sales Orders]").join(""), "0");

    // A table goes whole with the rows that travel with it: no products without their ledger.
    MakeShopFile(folder + "/nostock.tov01a");
    db::Connection::OpenFile(folder + "/nostock.tov01a", "8096")->ExecuteScript("DROP TABLE Stock");
    EXPECT_FALSE(data.ImportTables("[Suppliers][Products]", folder + "/nostock.tov01a", errMsg));
    EXPECT_EQ(errMsg, "Error importing file - no such table: src.Stock.");
    EXPECT_EQ(Rows("SELECT SupplierID FROM Suppliers"), QStringList({"1", "2"}));
    EXPECT_TRUE(Rows("SELECT * FROM Products").isEmpty());

    const QString before = Rows("SELECT count(*) FROM Employees").join("");
    EXPECT_FALSE(data.ImportTables("[Employees]", folder + "/none.tov01a", errMsg));
    EXPECT_TRUE(errMsg.startsWith("Error importing file - The inventory file"))
        << qPrintable(errMsg);
    EXPECT_TRUE(errMsg.endsWith("does not exist.")) << qPrintable(errMsg);
    EXPECT_FALSE(data.ImportTables("[Employees]", inventory.path, errMsg));
    EXPECT_TRUE(errMsg.endsWith("cannot be imported into itself.")) << qPrintable(errMsg);
    EXPECT_EQ(Rows("SELECT count(*) FROM Employees").join(""), before);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TableImport, ASourceMustOpenAndHoldTheEightTablesAnImportReads) {
    QString path = source;
    EXPECT_TRUE(data.CheckImportSource(GetConnectString(path)));
    db::Connection::OpenFile(source, "8096")->ExecuteScript("DROP TABLE Stock");
    EXPECT_FALSE(data.CheckImportSource(GetConnectString(path)));
    EXPECT_EQ(messages.Last(), "Error: no such table: Stock.");
    // Tables an import does not read may be missing.
    db::Connection::OpenFile(source, "8096")
        ->ExecuteScript("CREATE TABLE Stock (StockID); "
                        "DROP TABLE Payments");
    EXPECT_TRUE(data.CheckImportSource(GetConnectString(path)));
}

} // namespace
