/*
 * Tests the table catalogue that InitTables builds under overridden regional settings, and the
 * inventory files made from it. The fixture's Rebuild sets the override before the text flags and
 * tables are built, and TearDown clears it and releases every open connection so no test inherits
 * another's currency or files. ExpectCatalogueColumns reads each table's columns back from a file
 * and checks their names and declared types against the catalogue, allowing fewer product and
 * company columns for older editions.
 */
#include "Tables.h"
#include "Connection.h"
#include "InventorySchema.h"
#include "RegionalSettings.h"
#include "TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class TablesTest : public ::testing::Test {
protected:
    void TearDown() override {
        korv::OverrideRegionalSettings(std::nullopt);
        db::Connection::ReleaseAll();
    }
    // The override must come before InitTables, because the money captions take the currency
    // symbol at the moment the tables are built.
    static void Rebuild(std::optional<QString> currency, std::optional<QString> country) {
        korv::OverrideRegionalSettings(korv::RegionalSettings{currency, country});
        PresetTextFlags();
        InitTables();
    }
};

// "CHF." keeps only its first two characters, so every money caption reads "(CH)".
TEST_F(TablesTest, MoneyCaptionsCarryTheRegionalSymbolCutToTwoCharacters) {
    Rebuild(QStringLiteral("CHF."), QStringLiteral("Switzerland"));
    EXPECT_EQ(CurrencySymbol, "CH");
    EXPECT_EQ(DefaultCountry, "Switzerland");
    EXPECT_EQ(Tables[kProducts].Captions[6], "Cost (CH)");
    EXPECT_EQ(Tables[kProducts].Captions[8], "Unit Price (CH)");
    EXPECT_EQ(Tables[kPurchaseOrderDetails].Captions[10], "Initial Cost (CH)");

    Rebuild(std::nullopt, std::nullopt); // a rebuild takes the current symbol again
    EXPECT_EQ(CurrencySymbol, "$");
    EXPECT_EQ(DefaultCountry, "USA");
    EXPECT_EQ(Tables[kProducts].Captions[6], "Cost ($)");
    EXPECT_EQ(Tables[kSalesOrders].Captions[16], "Sales Amount ($)");
    // The markup caption shows a percent sign whatever the currency is.
    EXPECT_EQ(Tables[kProducts].Captions[7], "Markup (%)");
}

TEST_F(TablesTest, TextFlagsFormatsAndTheEmptyLastSlot) {
    Rebuild(std::nullopt, std::nullopt);
    // In purchase order details only fields 1 and 5 are flagged as text; every stock field is not
    // text.
    for (int field = 0; field < Tables[kPurchaseOrderDetails].FieldCount; ++field)
        EXPECT_EQ(Tables[kPurchaseOrderDetails].IsText[field], field == 1 || field == 5) << field;
    for (int field = 0; field < Tables[kStock].FieldCount; ++field)
        EXPECT_FALSE(Tables[kStock].IsText[field]) << field;
    EXPECT_EQ(Tables[kStock].Formats[6], "dd-mmm-yy");
    // Slot 14 comes after the counted tables and stays empty, with no name and no fields.
    EXPECT_EQ(Tables[14].FieldCount, 0);
    EXPECT_TRUE(Tables[14].TableName.isEmpty());

    // Exactly one column in the whole catalogue carries the date-and-time format: sales orders
    // field 3.
    int dayTimeColumns = 0;
    for (int table = 0; table < kTableCount; ++table)
        for (int field = 0; field < Tables[table].FieldCount; ++field)
            dayTimeColumns += Tables[table].Formats[field] == "dd-mmm-yy hh:mm AMPM";
    EXPECT_EQ(dayTimeColumns, 1);
    EXPECT_EQ(Tables[kSalesOrders].Formats[3], "dd-mmm-yy hh:mm AMPM");

    // Field counts in table index order, so adding a column to any table means changing its entry
    // here.
    const int counts[] = {2, 7, 11, 17, 17, 13, 2, 14, 14, 7, 19, 10, 2, 9};
    for (int table = 0; table < kTableCount; ++table)
        EXPECT_EQ(Tables[table].FieldCount, counts[table]) << table;
}

TEST_F(TablesTest, SingularNames) {
    Rebuild(std::nullopt, std::nullopt);
    const char* names[] = {"Product Category",   "Employee",     "Purchase Order Detail",
                           "Company Info",       "Product",      "Purchase Order",
                           "Shipping Method",    "Supplier",     "Customer",
                           "Sales Order Detail", "Sales Order",  "Payment",
                           "Payment Method",     "Stock History"};
    for (qint16 table = 0; table < kTableCount; ++table)
        EXPECT_EQ(TableDisplayName(table), names[table]) << table;
}

// What the catalogue says a column holds, as the inventory file declares it.
QString ExpectedDeclaredType(const TableInfo& info, int field) {
    // These columns are the only ones expected to be declared YESNO.
    static const QStringList yesNo = {"BackOrdered", "Filled", "Discontinued"};
    // The order of checks matters: field 0 is INTEGER whatever its format, and a format match wins
    // over the name list and the text flag.
    if (field == 0)
        return "INTEGER";
    if (info.Formats[field] == "##0.00")
        return "CURRENCY";
    if (info.Formats[field].startsWith("dd-mmm-yy"))
        return "DATETIME";
    if (yesNo.contains(info.FieldNames[field]))
        return "YESNO";
    return info.IsText[field] ? "VARCHAR" : "LONG";
}

void ExpectCatalogueColumns(const QString& path, int productFields, int companyFields) {
    auto c = db::Connection::OpenFile(path, "8096");
    for (int table = 0; table < kTableCount; ++table) {
        const TableInfo& info = Tables[table];
        auto columns = c->Query(QStringLiteral("PRAGMA table_info([%1])").arg(info.TableName));
        const int expected = table == kProducts      ? productFields
                             : table == kCompanyInfo ? companyFields
                                                     : info.FieldCount;
        // ASSERT stops this table before the loop could step past the rows the file actually has.
        ASSERT_EQ(columns.RecordCount(), expected) << qPrintable(info.TableName);
        for (int field = 0; field < expected; ++field, columns.MoveNext()) {
            EXPECT_EQ(columns.Text("name"), info.FieldNames[field]) << qPrintable(info.TableName);
            EXPECT_TRUE(columns.Text("type").startsWith(ExpectedDeclaredType(info, field)))
                << qPrintable(info.TableName + "." + info.FieldNames[field]);
        }
    }
    // The lookup tables outside the catalogue are checked by column count only.
    for (const auto& [named, columns] :
         {std::pair{"IStatus", 3}, {"Status", 2}, {"Stock Source", 2}})
        EXPECT_EQ(c->Query(QStringLiteral("PRAGMA table_info([%1])").arg(named)).RecordCount(),
                  columns);
    // Status 4 reads "Closed", matching what StatusText gives for code 4.
    EXPECT_EQ(c->Query("SELECT Status FROM [Status] WHERE StatusID = 4").Text(0), "Closed");
    EXPECT_EQ(c->Query("SELECT count(*) FROM [Stock Source]").Field(0).toInteger(), 5);
}

TEST_F(TablesTest, BuiltTemplateAndDefaultInventoryAreKeyedAndMatchTheCatalogue) {
    Rebuild(std::nullopt, std::nullopt);
    // KORV_BIN_DIR must name the build output folder that holds the shipped template and default
    // inventory.
    const QString bin = qEnvironmentVariable("KORV_BIN_DIR");
    ASSERT_FALSE(bin.isEmpty());
    for (const char* name : {"Korpro.maina", "KoviPro.tov02a"}) {
        const QString path = bin + "/" + name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        // The first bytes must not be the plain SQLite header, which shows the file is keyed.
        EXPECT_FALSE(file.read(16).startsWith("SQLite format 3")) << name;
        ExpectCatalogueColumns(path, 17, 17);
    }
}

TEST_F(TablesTest, OlderEditionsLackTheLaterProductAndCompanyColumns) {
    Rebuild(std::nullopt, std::nullopt);
    for (auto edition : {InventoryEdition::PreviousVersion, InventoryEdition::Basic}) {
        const QString path = TestFolder() + "/old.tov02";
        // Any file left from an earlier run is removed first, since CreateInventoryFile refuses an
        // existing file.
        QFile::remove(path);
        CreateInventoryFile(path, "8096", edition);
        ExpectCatalogueColumns(path, 15, 14);
        // Releasing the connection lets the next edition remove and recreate the same path.
        db::Connection::Release(path);
    }
}

// CreateInventoryFile must throw db::Error and leave the existing file's bytes as they were.
TEST_F(TablesTest, ANewInventoryIsNeverMadeOverAnExistingFile) {
    const QString path = TestFolder() + "/taken.tov02a";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("precious");
    file.close();
    EXPECT_THROW(CreateInventoryFile(path, "8096"), db::Error);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "precious");
}

} // namespace
