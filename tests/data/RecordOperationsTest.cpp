/*
 * Tests clsTable's record writes against a test inventory bound to a BareForm. Each test types
 * values into the form's Text1 boxes, then calls an add, update, remove, load or combo fill, and
 * checks the stored rows, the reloaded boxes and what RecordingMessages caught. Sample gives each
 * field two typed versions, chosen by the field's format. TypeRecord puts them into the form,
 * Loaded reads a record back through a second form, and Expected builds the boxes a reload should
 * show. SetUp must run before any data call because it creates the inventory and binds the shared
 * clsTable.
 */
#include "BareForm.h"
#include "DateText.h"
#include "Inventory.h"
#include "RecordingMessages.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "clsTable.h"

#include <gtest/gtest.h>

namespace {

// Fields whose boxes hold yes/no flags; Sample gives them -1 and 0, and a reload must show the
// same text back.
const QStringList kYesNoFields = {"BackOrdered", "Filled", "Discontinued"};

// What a person types into field i of a table, in two versions, and what the box shows after
// the record is loaded again.
struct Typed {
    QString typed;
    QString shown;
};

// Checks the field's kind in this order: rate or unit figure, two-place figure, whole number,
// date, date with time, yes/no name, other non-text, then text. Version 0 is typed on an add and
// version 1 on an update, so each round trip changes every field. Example: a "##0.00" box typed
// "1.005" is expected back as "1.01", while a rate typed "1.005" keeps all three places.
Typed Sample(const TableInfo& table, int field, int version) {
    const QString& format = table.Formats[field];
    if (table.IsRate[field] || table.IsUnitFigure[field]) // shown to every place it has
        return version == 0 ? Typed{"2.5", "2.50"} : Typed{"1.005", "1.005"};
    // Two-place figures round half away from zero on display: 2.5 shows "2.50" and 1.005 shows
    // "1.01".
    if (format == "##0.00")
        return version == 0 ? Typed{"2.5", "2.50"} : Typed{"1.005", "1.01"};
    // A whole-number box keeps only its leading digits and drops surrounding spaces, so "12abc"
    // reloads as "12" and " 13 " as "13".
    if (format == "########0")
        return version == 0 ? Typed{"12abc", "12"} : Typed{" 13 ", "13"};
    // A date typed as "2027-02-06" is accepted and shown in the box's format as "06-Feb-27".
    if (format == "dd-mmm-yy")
        return version == 0 ? Typed{"05-Jan-26", "05-Jan-26"} : Typed{"2027-02-06", "06-Feb-27"};
    // A date without a time is accepted in a date-time box and reloads without a time part.
    if (format == "dd-mmm-yy hh:mm AMPM")
        return version == 0 ? Typed{"05-Jan-26 03:45 PM", "05-Jan-26 03:45 PM"}
                            : Typed{"06-Feb-27", "06-Feb-27"};
    if (kYesNoFields.contains(table.FieldNames[field]))
        return version == 0 ? Typed{"-1", "-1"} : Typed{"0", "0"};
    if (!table.IsText[field])
        return version == 0 ? Typed{"7", "7"} : Typed{"8", "8"};
    // Text with quotes and SQL punctuation must be stored and shown back character for character.
    return version == 0 ? Typed{"O'Brien x' OR '1'='1", "O'Brien x' OR '1'='1"}
                        : Typed{"%_;--", "%_;--"};
}

class RecordOperations : public ::testing::Test {
protected:
    // Each test gets a new inventory. The shared clsTable is bound to the fixture's form, so its
    // writes read that form's Text1 boxes.
    void SetUp() override {
        inventory = MakeTestInventory();
        data.Bind(&form, inventory.connectString);
    }
    void TearDown() override { db::Connection::ReleaseAll(); }

    // Clears every box first so that values from an earlier table or version cannot linger past
    // this table's field count. Box 0 gets the key, which is empty for an add, and boxes 1 to
    // FieldCount-1 get the typed text of the chosen version.
    void TypeRecord(const TableInfo& table, int version, const QString& key = QString()) {
        form.text1.clear();
        form.SetText1(0, key);
        for (int field = 1; field < table.FieldCount; ++field)
            form.SetText1(field, Sample(table, field, version).typed);
    }

    // Reads the record through a separate form and clsTable, so the result shows what was stored
    // and not what is still in the fixture's form. Boxes the load leaves unset read as empty text
    // through value(), and the key goes into the criteria as a number.
    QStringList Loaded(const TableInfo& table, const QString& key) {
        BareForm fresh;
        clsTable reader;
        reader.Bind(&fresh, inventory.connectString);
        reader.LoadFormRecord(
            table,
            SqlCriteria::Where(table.FieldNames[0], SqlCriteria::Compare::Equal, key.toLongLong()));
        QStringList boxes;
        for (int field = 0; field < table.FieldCount; ++field)
            boxes << fresh.text1.value(field);
        return boxes;
    }

    // Builds the boxes a reload should show: the key, then the shown text of each field for the
    // given version. Products' UnitsInStock and UnitsOnOrder use liveVersion instead, because an
    // update leaves those counts as stored. The round trip passes 0 for them after typing version
    // 1.
    QStringList Expected(const TableInfo& table, const QString& key, int version, int liveVersion) {
        QStringList boxes{key};
        for (int field = 1; field < table.FieldCount; ++field) {
            const QString& name = table.FieldNames[field];
            const bool live = (table.TableName == "Products" &&
                               (name == "UnitsInStock" || name == "UnitsOnOrder"));
            boxes << Sample(table, field, live ? liveVersion : version).shown;
        }
        return boxes;
    }

    TestInventory inventory;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
};

// Works through every table in turn: add version 0, reload and compare, update with version 1,
// reload and compare, then check the record exists, remove it and check it is gone. A failed
// ASSERT stops the loop at that table, which SCOPED_TRACE names.
TEST_F(RecordOperations, EveryTableRoundTripsThroughAddLoadUpdateAndRemove) {
    for (int number = 0; number < kTableCount; ++number) {
        const TableInfo& table = Tables[number];
        SCOPED_TRACE(table.TableName.toStdString());
        TypeRecord(table, 0);
        QString key;
        // AddRecord writes the new record's key into key; if it fails, the last message is
        // printed.
        ASSERT_TRUE(data.AddRecord(table, key)) << qPrintable(messages.Last());
        ASSERT_FALSE(key.isEmpty());

        QStringList expected = Expected(table, key, 0, 0);
        if (table.TableName == "Sales Orders") {
            expected[16] = "2.50"; // freight 2.50, no lines yet, nothing paid
            expected[17] = "0.00";
        }
        EXPECT_EQ(Loaded(table, key), expected);

        TypeRecord(table, 1, key);
        ASSERT_TRUE(data.UpdateRecord(table)) << qPrintable(messages.Last());
        expected = Expected(table, key, 1, 0);
        // Box 16 follows the updated freight of 1.005, shown as "1.01"; box 17 still has no
        // payments behind it.
        if (table.TableName == "Sales Orders") {
            expected[16] = "1.01";
            expected[17] = "0.00";
        }
        EXPECT_EQ(Loaded(table, key), expected);

        const auto byKey =
            SqlCriteria::Where(table.FieldNames[0], SqlCriteria::Compare::Equal, key.toLongLong());
        EXPECT_TRUE(data.RecordsExist(table, byKey));
        // The third argument of RemoveRecord is left empty here; the payments test passes an order
        // number in it.
        ASSERT_TRUE(data.RemoveRecord(table, key, ""));
        EXPECT_FALSE(data.RecordsExist(table, byKey));
    }
    // The whole loop, over all tables, must raise no message at all.
    EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Texts().join("\n"));
}

// A date box holding a text that is no date refuses the whole write, naming the field; a
// blank one is left out.
TEST_F(RecordOperations, EmptyBoxesStoreZeroOrEmptyTextAndABadDateIsRefused) {
    const TableInfo& orders = Tables[kPurchaseOrders];
    TypeRecord(orders, 0);
    // These two blanks are checked below: the empty SupplierID is stored as 0, and the empty
    // PurchaseOrderNumber as empty text rather than Null.
    form.SetText1(3, "");          // SupplierID
    form.SetText1(1, "");          // PurchaseOrderNumber
    form.SetText1(6, "not a day"); // RequiredDate
    QString key;
    // The bad date refuses the whole add even though the other boxes are valid. The message names
    // the field by its label, and the table stays empty.
    EXPECT_FALSE(data.AddRecord(orders, key));
    EXPECT_EQ(messages.Texts(),
              QStringList{"Error: 'not a day' is not a date: pick the Required Date from the "
                          "calendar."});
    EXPECT_TRUE(inventory.Open()->Query("SELECT * FROM [Purchase Orders]").IsEmpty());
    // With the date box blank, the same add goes through and RequiredDate is stored as Null.
    form.SetText1(6, "");
    ASSERT_TRUE(data.AddRecord(orders, key));
    auto stored = inventory.Open()->Query(
        "SELECT SupplierID, PurchaseOrderNumber, RequiredDate FROM [Purchase Orders]");
    EXPECT_EQ(stored.Field(0).toInteger(), 0);
    EXPECT_EQ(stored.Field(1).kind(), db::Value::Kind::Text);
    EXPECT_EQ(stored.Text(1), "");
    EXPECT_TRUE(stored.IsNull(2));

    // A cleared date box keeps the stored date on a modify.
    TypeRecord(orders, 0, key);
    form.SetText1(5, "");
    ASSERT_TRUE(data.UpdateRecord(orders));
    EXPECT_EQ(Loaded(orders, key)[5], "05-Jan-26");
}

// Counts changed directly in the database after the add stand for changes made by other commands
// while a dialog is open.
TEST_F(RecordOperations, AModifyKeepsLiveCountsAndSetFlags) {
    const TableInfo& products = Tables[kProducts];
    TypeRecord(products, 0);
    QString key;
    ASSERT_TRUE(data.AddRecord(products, key));
    // 40 and 5 differ from anything typed, so any write of the boxes' counts would show up.
    inventory.Open()->Execute("UPDATE Products SET UnitsInStock = 40, UnitsOnOrder = 5");

    // The dialog loads the record and is saved unchanged: nothing may move.
    BareForm dialog;
    clsTable dialogData;
    dialogData.Bind(&dialog, inventory.connectString);
    dialogData.LoadFormRecord(
        products, SqlCriteria::Where("ProductID", SqlCriteria::Compare::Equal, key.toLongLong()));
    // Discontinued was typed as -1, version 0 of a yes/no field, and reloads as -1.
    EXPECT_EQ(dialog.text1[14], "-1");
    dialog.SetText1(10, "3"); // a stale count in the box
    // The test expects 40 and 5 to survive although box 10 now says 3, and the set flag to stay
    // set.
    ASSERT_TRUE(dialogData.UpdateRecord(products));
    auto stored =
        inventory.Open()->Query("SELECT UnitsInStock, UnitsOnOrder, Discontinued FROM Products");
    EXPECT_EQ(stored.Field(0).toInteger(), 40);
    EXPECT_EQ(stored.Field(1).toInteger(), 5);
    EXPECT_TRUE(stored.Field(2).toBool());
}

TEST_F(RecordOperations, AFailedWriteReportsFailureAndWritesNothing) {
    const TableInfo& categories = Tables[kProductCategories];
    // An empty box 0 asks for a new key. 51 characters is one more than the 50 that the message
    // allows.
    form.Type({"", QString(51, 'x')});
    QString key = "unchanged";
    EXPECT_FALSE(data.AddRecord(categories, key));
    // A failed add sets key to "0", overwriting the caller's value.
    EXPECT_EQ(key, "0");
    EXPECT_EQ(messages.Last(), "Error: Category Name can hold at most 50 characters.");
    EXPECT_FALSE(data.RecordsExist(categories, SqlCriteria()));

    form.Type({"99", "Tools"}); // no such record
    EXPECT_FALSE(data.UpdateRecord(categories));
    EXPECT_EQ(messages.Last(), "Error: There is no product category with Category ID 99.");

    const TableInfo& products = Tables[kProducts];
    TypeRecord(products, 0);
    // 99999999999 is larger than 2147483647, the largest 32-bit count, so the add is refused
    // before anything is written.
    form.SetText1(10, "99999999999");
    EXPECT_FALSE(data.AddRecord(products, key));
    EXPECT_EQ(messages.Last(), "Error: The value of Units in Stock does not fit its field.");

    // BareForm(3) has only boxes 0 to 2. The add stops at the first missing box, Text1(3), and
    // names it.
    BareForm narrow(3); // a form that lacks most boxes
    clsTable narrowData;
    narrowData.Bind(&narrow, inventory.connectString);
    EXPECT_FALSE(narrowData.AddRecord(products, key));
    EXPECT_EQ(messages.Last(), "Error: The form has no control Text1(3).");
    // None of the three refused adds left a product row.
    EXPECT_FALSE(data.RecordsExist(products, SqlCriteria()));
}

// Removing a product also deletes its Stock rows. Both rows of product 5 go and product 6's row
// stays, leaving one.
TEST_F(RecordOperations, RemovingFollowsUpInTheSameCommand) {
    auto c = inventory.Open();
    c->Execute("INSERT INTO Products (ProductID, ProductName) VALUES (5, 'Disk')");
    c->Execute("INSERT INTO Stock (ProductID, Units) VALUES (5, 3), (5, -1), (6, 2)");
    ASSERT_TRUE(data.RemoveRecord(Tables[kProducts], "5", ""));
    EXPECT_EQ(c->Query("SELECT count(*) FROM Stock").Field(0).toInteger(), 1);

    c->Execute(
        "INSERT INTO [Sales Orders] (OrderID, FreightCharge, SalesTaxRate) VALUES (1, 1, 10)");
    c->Execute("INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, Quantity, UnitPrice) "
               "VALUES (1, 1, 2, 10.005), (2, 1, 1, 5)");
    c->Execute("INSERT INTO Payments (PaymentID, OrderID, PaidAmount) VALUES (1, 1, 7), (2, 1, 3)");
    // The third argument names the order, whose DueAmount and PaidAmount are recomputed by the
    // same remove. Taking away payment 2, which was 3, leaves 7 paid.
    ASSERT_TRUE(data.RemoveRecord(Tables[kPayments], "2", "1"));
    ASSERT_TRUE(data.RemoveRecord(Tables[kSalesOrderDetails], "2", "1"));
    // Sub total 20.01, tax 2.001, freight 1: 23.011 stored as 23.01; paid 7.
    auto order = c->Query("SELECT DueAmount, PaidAmount FROM [Sales Orders]");
    EXPECT_EQ(order.Field(0).toMoney().PlainText(), "23.01");
    EXPECT_EQ(order.Field(1).toMoney().PlainText(), "7");
}

// Order 1 has freight 1 and one line of 2 at 5, so its due amount is 11. Order 2 has nothing, so
// it stays at 0 due.
TEST_F(RecordOperations, APaymentStoresItsOrdersTotalsWithIt) {
    auto c = inventory.Open();
    c->Execute("INSERT INTO [Sales Orders] (OrderID, FreightCharge, SalesTaxRate, DueAmount, "
               "PaidAmount) VALUES (1, 1, 0, 0, 0), (2, 0, 0, 0, 0)");
    c->Execute("INSERT INTO [Sales Order Details] (OrderID, Quantity, UnitPrice) VALUES (1, 2, 5)");
    auto amounts = [&] {
        return QueryRows(*c, "SELECT DueAmount, PaidAmount FROM [Sales Orders] ORDER BY OrderID");
    };
    const TableInfo& payments = Tables[kPayments];
    // Box 1 holds the order and box 4 the amount; 4.25 becomes order 1's paid amount.
    form.Type({"", "1", "1", "0", "4.25", "05-Jan-26", "", "", "", ""});
    QString key;
    ASSERT_TRUE(data.AddRecord(payments, key));
    EXPECT_EQ(amounts(), QStringList({"11|4.25", "0|0"}));

    form.Type({key, "1", "1", "0", "6"});
    ASSERT_TRUE(data.UpdateRecord(payments));
    EXPECT_EQ(amounts(), QStringList({"11|6", "0|0"}));
    form.Type({key, "2"}); // moved to another order: both orders' totals follow
    ASSERT_TRUE(data.UpdateRecord(payments));
    EXPECT_EQ(amounts(), QStringList({"11|0", "0|6"}));
    ASSERT_TRUE(data.RemoveRecord(payments, key, "1")); // the caller names the old order
    EXPECT_EQ(amounts(), QStringList({"11|0", "0|0"}));

    // A failure after the payment is written takes the payment back with the totals.
    c->ExecuteScript("CREATE TRIGGER fail AFTER UPDATE ON [Sales Orders] BEGIN "
                     "SELECT RAISE(ABORT, 'injected failure'); END");
    form.Type({"", "1", "1", "0", "3"});
    EXPECT_FALSE(data.AddRecord(payments, key));
    // On failure, key is set to "0" and the message carries the trigger's text.
    EXPECT_EQ(key, "0");
    EXPECT_EQ(messages.Last(), "Error: injected failure.");
    // No payment row remains, and both orders keep their totals.
    EXPECT_EQ(c->Query("SELECT count(*) FROM Payments").Field(0).toInteger(), 0);
    EXPECT_EQ(amounts(), QStringList({"11|0", "0|0"}));
}

// A markup shows to the cent, a cost and a price to their places.
TEST_F(RecordOperations, AnUnchangedMoneyBoxKeepsTheStoredAmountAtFullPrecision) {
    auto c = inventory.Open();
    // Markup 20.125 has a third decimal, so its two-place box shows 20.13, rounded half away from
    // zero. Cost 10.125 and price 12.1505 show every place.
    c->Execute("INSERT INTO Products (ProductID, ProductName, Cost, Markup, UnitPrice) "
               "VALUES (1, 'Disk', 10.125, 20.125, 12.1505)");
    const TableInfo& products = Tables[kProducts];
    const auto stored = [&] {
        return QueryRows(*c, "SELECT Cost, Markup, UnitPrice FROM Products").join("");
    };
    BareForm dialog;
    clsTable dialogData;
    dialogData.Bind(&dialog, inventory.connectString);
    dialogData.LoadFormRecord(products,
                              SqlCriteria::Where("ProductID", SqlCriteria::Compare::Equal, 1));
    EXPECT_EQ(dialog.text1[6] + "|" + dialog.text1[7] + "|" + dialog.text1[8],
              "10.125|20.13|12.1505");
    // Saving the dialog unchanged must leave 20.125 in place, not write the shown 20.13 back.
    ASSERT_TRUE(dialogData.UpdateRecord(products));
    EXPECT_EQ(stored(), "10.125|20.125|12.1505");

    dialog.SetText1(7, "20.5"); // a changed box writes what it shows
    ASSERT_TRUE(dialogData.UpdateRecord(products));
    EXPECT_EQ(stored(), "10.125|20.5|12.1505");
}

TEST_F(RecordOperations, ANewProductComesWithItsOpeningBalanceAndSkuOrNotAtAll) {
    auto c = inventory.Open();
    // Box 4 is supplier 7, box 6 the cost 2.125, box 10 the opening units 12 and box 15 the SKU;
    // the ledger expectations below follow from these.
    auto typeProduct = [&](const QString& sku) {
        form.text1.clear();
        form.Type({"", "Disk", "3.5 inch", "0", "7", "SN-1", "2.125", "0", "2.55", "", "12", "0",
                   "", "", "0", sku, ""});
    };
    // The opening row is dated today in the day format, so the expectation is built the same way
    // at run time.
    const QString today = korv::FormatDay(korv::Now().date());
    // A blank SKU, here a single space, makes the product's own key its UserField1; "A-9" below is
    // kept as typed.
    typeProduct(" ");
    QString key;
    ASSERT_TRUE(data.AddNewProduct(key)) << qPrintable(messages.Last());
    typeProduct("A-9");
    QString second;
    ASSERT_TRUE(data.AddNewProduct(second));
    EXPECT_EQ(QueryRows(*c, "SELECT ProductID, UserField1, Cost, UnitsInStock FROM Products"),
              QStringList({key + "|" + key + "|2.125|12", second + "|A-9|2.125|12"}));
    // Each product gets one opening-balance row with source 1. The row holds supplier 7, no order
    // or line, today's date, the product's cost and its 12 opening units.
    EXPECT_EQ(QueryRows(*c, "SELECT SourceTypeID, ProductID, SupplierID, OrderID, OrderDetailID, "
                            "StockDate, Cost, Units FROM Stock ORDER BY StockID"),
              QStringList({"1|" + key + "|7|0|0|" + today + "|2.125|12",
                           "1|" + second + "|7|0|0|" + today + "|2.125|12"}));

    // A failure after the product is inserted, at the ledger or at the SKU, leaves nothing.
    c->ExecuteScript("DELETE FROM Stock; DELETE FROM Products;");
    // The first trigger fails the ledger insert. The second fails the SKU write, which happens for
    // this empty SKU because the key is then stored as the SKU. Either way the whole command must
    // roll back.
    for (const char* trigger :
         {"AFTER INSERT ON Stock", "AFTER UPDATE OF UserField1 ON Products"}) {
        SCOPED_TRACE(trigger);
        c->ExecuteScript(QString("CREATE TRIGGER fail %1 BEGIN "
                                 "SELECT RAISE(ABORT, 'injected failure'); END")
                             .arg(trigger));
        typeProduct("");
        key = "unchanged";
        EXPECT_FALSE(data.AddNewProduct(key));
        EXPECT_EQ(key, "0");
        EXPECT_EQ(messages.Last(), "Error: injected failure.");
        EXPECT_TRUE(QueryRows(*c, "SELECT * FROM Products").isEmpty());
        EXPECT_TRUE(QueryRows(*c, "SELECT * FROM Stock").isEmpty());
        // Dropping the trigger lets the next case install its own under the same name.
        c->ExecuteScript("DROP TRIGGER fail");
    }
}

TEST_F(RecordOperations, OrderTotalsRoundOnceHalfAwayFromZero) {
    auto c = inventory.Open();
    c->Execute(
        "INSERT INTO [Sales Orders] (OrderID, FreightCharge, SalesTaxRate) VALUES (1, 0, 0)");
    c->Execute(
        "INSERT INTO [Sales Order Details] (OrderID, Quantity, UnitPrice) VALUES (1, 1, 1.005)");
    // One line of 1 at 1.005, with no freight or tax, totals 1.005, rounded once to 1.01.
    ASSERT_TRUE(data.UpdateOrderTotals("1"));
    EXPECT_EQ(c->Query("SELECT DueAmount FROM [Sales Orders]").Field(0).toMoney().PlainText(),
              "1.01");
    // 0.05 at 10 percent is 0.005 of tax: 0.055 in all, 0.06.
    c->Execute("UPDATE [Sales Orders] SET SalesTaxRate = 10");
    c->Execute("UPDATE [Sales Order Details] SET UnitPrice = 0.05");
    ASSERT_TRUE(data.UpdateOrderTotals("1"));
    EXPECT_EQ(c->Query("SELECT DueAmount FROM [Sales Orders]").Field(0).toMoney().PlainText(),
              "0.06");
}

TEST_F(RecordOperations, CombosListRowsInTheirOwnShapeAndEmptyTablesClearThem) {
    auto c = inventory.Open();
    // A Null first name must not leave a comma, so employee 6 lists as "6 - Lee".
    c->Execute(
        "INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (5, 'Ann', 'Smith'), "
        "(6, NULL, 'Lee')");
    c->Execute("INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (3, 'Acme')");
    c->Execute("INSERT INTO [Sales Orders] (OrderID) VALUES (12)");
    c->Execute("INSERT INTO Stock (StockID, SourceTypeID) VALUES (4, 2)");
    // Each table's list has its own form: ID and name for people and suppliers, the bare number
    // for orders, and for Stock the text "2" from a row with StockID 4 and SourceTypeID 2. Stock
    // Source lists five rows that the test inventory already holds.
    const struct {
        QString table;
        QStringList entries;
    } cases[] = {
        {"Employees", {"5 - Smith, Ann", "6 - Lee"}},
        {"Suppliers", {"3 - Acme"}},
        {"Sales Orders", {"12"}},
        {"Stock", {"2"}},
        {"Stock Source",
         {"1 - Opening Balance", "2 - Purchase Order", "3 - Customer Return", "4 - Sold",
          "5 - Reconciliation"}},
    };
    for (const auto& c2 : cases) {
        MemoryList list;
        data.FillCombo(list, c2.table);
        EXPECT_EQ(list.texts, c2.entries) << qPrintable(c2.table);
    }
    MemoryList list;
    data.FillCombo(list, "Suppliers");
    // Item data holds the supplier's ID, 3, alongside its text.
    EXPECT_EQ(list.data, std::vector<qint32>{3});
    // Payment Methods has no rows, so filling it into the same list clears the supplier entry left
    // above.
    data.FillCombo(list, "Payment Methods");
    EXPECT_EQ(list.ListCount(), 0);
    // A name that is not an inventory table is refused with a message.
    data.FillCombo(list, "Suppliers]; DROP TABLE [Products");
    EXPECT_TRUE(messages.Last().contains("is not a table of the inventory"));
}

TEST(SelectComboByItemData, SelectsTheFirstEntryWithTheNumberOrNone) {
    MemoryList list;
    list.AddItem("a", 4);
    list.AddItem("b", 12);
    list.AddItem("c", 12);
    const struct {
        const char* box;
        int index;
    } cases[] = {{"12", 1}, {" 4 ", 0}, {"x12", -1}, {"7", -1}, {"", -1}, {"12.0", 1}};
    for (const auto& c : cases) {
        // The index is set to 2 before each case, so a miss visibly becomes -1 and a hit visibly
        // moves.
        list.index = 2;
        SelectComboByItemData(list, c.box);
        EXPECT_EQ(list.index, c.index) << c.box;
    }
}

} // namespace
