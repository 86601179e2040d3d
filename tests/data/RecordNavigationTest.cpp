/*
 * Tests browsing a table record by record in a form through clsTable. Opening a table fills the
 * labels, texts, combo boxes and check boxes of a BareForm, and the move methods step through the
 * recordset, staying put at the first and last record. SetUp seeds two suppliers and three
 * products, gives the form list controls for several fields, fills field 4's list with the
 * suppliers, and marks check box 14 as shown before binding. Shown joins the first two texts and
 * the record number for comparison.
 */
#include "BareForm.h"
#include "Inventory.h"
#include "RecordingMessages.h"
#include "Tables.h"
#include "clsTable.h"

#include <gtest/gtest.h>

namespace {

class RecordNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = MakeTestInventory();
        auto c = inventory.Open();
        c->Execute(
            "INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (1, 'Acme'), (2, 'Bolt')");
        c->Execute("INSERT INTO Products (ProductID, ProductName, SupplierID, Cost, Discontinued) "
                   "VALUES (10, 'Disk', 2, 2.5, -1), (11, 'Cable', 1, 1, 0), (12, 'Fan', 0, 3, 0)");
        for (int field : {1, 2, 3, 4, 5, 9, 13})
            form.combo1[field] = std::make_unique<MemoryList>();
        // Field 4's list index shows a product's supplier: SupplierID 2 selects index 1, 1 selects
        // index 0, and 0 matches no item, giving -1.
        form.combo1[4]->AddItem("1 - Acme", 1);
        form.combo1[4]->AddItem("2 - Bolt", 2);
        form.check1Shown = {14};
        data.Bind(&form, inventory.connectString);
    }
    void TearDown() override { db::Connection::ReleaseAll(); }

    QString Shown() const {
        return form.text1.value(0) + " " + form.text1.value(1) + " " + form.recNum;
    }

    TestInventory inventory;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
};

TEST_F(RecordNavigation, BrowsesATableRecordByRecord) {
    const TableInfo& products = Tables[kProducts];
    data.OpenTableInForm(products, {});
    EXPECT_EQ(form.label1[6], "Cost ($)");
    EXPECT_TRUE(form.label1Visible[16]);
    EXPECT_FALSE(form.label1Visible[17]);
    EXPECT_FALSE(form.text1Visible[18]);
    EXPECT_EQ(Shown(), "10 Disk 1");
    // Cost 2.5 is shown to two places.
    EXPECT_EQ(form.text1[6], "2.50");
    EXPECT_EQ(form.recCount, "of 3");
    EXPECT_EQ(form.combo1[4]->index, 1);
    // Discontinued -1 shows as a checked box, 1.
    EXPECT_EQ(form.check1[14], 1);

    const qint16 fields = products.FieldCount;
    data.MoveNextInForm(fields);
    EXPECT_EQ(Shown(), "11 Cable 2");
    EXPECT_EQ(form.combo1[4]->index, 0);
    EXPECT_EQ(form.check1[14], 0);
    data.MoveNextInForm(fields);
    data.MoveNextInForm(fields); // the last record stays
    EXPECT_EQ(Shown(), "12 Fan 3");
    EXPECT_EQ(form.combo1[4]->index, -1);
    data.MoveFirstInForm(fields);
    data.MovePreviousInForm(fields); // the first record stays
    EXPECT_EQ(Shown(), "10 Disk 1");
    data.MoveLastInForm(fields);
    data.MovePreviousInForm(fields);
    EXPECT_EQ(Shown(), "11 Cable 2");

    data.GoToRecordID(12, fields);
    EXPECT_EQ(Shown(), "12 Fan 3");
    // An ID with no record leaves the texts as they were but blanks the record number.
    data.GoToRecordID(99, fields);
    EXPECT_EQ(Shown(), "12 Fan ");

    inventory.Open()->Execute("UPDATE Products SET ProductName = 'Fan 2' WHERE ProductID = 12");
    // Requery picks up the change made through another connection.
    data.RequeryRecordset();
    data.MoveLastInForm(fields);
    EXPECT_EQ(Shown(), "12 Fan 2 3");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(RecordNavigation, AnEmptyTableShowsLabelsOnlyAndMovesDoNothing) {
    form.Type({"kept"});
    data.OpenTableInForm(Tables[kEmployees], {});
    // The table has no records, so no recordset is kept. The labels are still filled, and text
    // typed earlier is left alone by the moves.
    EXPECT_FALSE(data.CurrentRecordset().has_value());
    EXPECT_EQ(form.label1[1], "First Name");
    data.MoveNextInForm(7);
    data.MoveLastInForm(7);
    EXPECT_EQ(form.text1[0], "kept");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(RecordNavigation, AFormWithoutTheNamedControlsStopsWithTheErrorBox) {
    // This form has only 5 controls in each array. Filling stops with an error box at the first
    // missing one, Text1(5), and what was filled before stays.
    BareForm small(5);
    clsTable smallData;
    smallData.Bind(&small, inventory.connectString);
    smallData.OpenTableInForm(Tables[kProducts], {});
    EXPECT_EQ(messages.Texts().first(), "Error: The form has no control Text1(5).");
    EXPECT_EQ(small.label1[4], "Supplier ID"); // what was filled before stays
}

} // namespace
