// The main-grid commands: delete under its guards, export that never replaces a file, go to a
// key, find, add and reconcile stock.
#include "AppFolders.h"
#include "OrderDialogFakes.h"
#include "TestFolder.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

// Returns the file's bytes, or an empty array when the file cannot be opened, so a missing file
// matches no expected content.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fixture: seven products whose stock equals their id; sale order 10 with a line for product 12
// and one payment of 50; sale order 11 with nothing; purchase orders 1 and 2 with one line each.
class RecordCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto c = inventory.Open();
        db::Transaction t(*c);
        // Stock equal to the id lets the search in the Go To test pick keys 40 to 90 by stock.
        for (int id : {12, 13, 30, 40, 50, 60, 90})
            c->Execute("INSERT INTO Products (ProductID, ProductName, UnitsInStock) VALUES (?, ?, "
                       "?)",
                       {id, QString("Item %1").arg(id), id});
        c->Execute("INSERT INTO [Sales Orders] (OrderID, CustomerID, DueAmount, PaidAmount) "
                   "VALUES (10, 0, 40, 50), (11, 0, 0, 0)");
        c->Execute("INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, "
                   "Quantity, UnitPrice) VALUES (1, 10, 12, 1, 40)");
        c->Execute("INSERT INTO Payments (PaymentID, OrderID, PaidAmount) VALUES (1, 10, 50)");
        c->Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderDescription) "
                   "VALUES (1, 'Spring'), (2, 'Summer')");
        c->Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, ProductID, "
                   "PurchaseOrderID, StatusID, UnitsOrdered) VALUES (1, 13, 1, 2, 5), "
                   "(2, 30, 2, 2, 6)");
        t.Commit();
        Start();
    }

    // Runs a one-value query on a fresh connection and returns its first field as an integer.
    qint64 Count(const QString& sql) { return inventory.Open()->Query(sql).Field(0).toInteger(); }
};

// Delete with nothing selected, then on product 12, which has a sale line. Then on a sale order
// whose grid lists lines of order 0. Each is refused and nothing is removed.
TEST_F(RecordCommands, ADeleteIsRefusedWithoutSelectionAndUnderTheGuards) {
    ClickTask("Products");
    Click("cmdDelete");
    ClickRow(MainGrid(), 1); // product 12, sold on order 10
    Click("cmdDelete");
    EXPECT_EQ(messages.Texts(),
              (QStringList{"You must select a Product \r\nbefore deleting any records.",
                           "You cannot delete this record: It has dependencies."}));
    for (const auto& message : messages.messages)
        EXPECT_EQ(message.icon, korv::MessageIcon::Exclamation);

    // Sale order 11 has no line of its own, but the grid lists the lines of no order too.
    Execute("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity) VALUES (0, 13, 1)");
    ClickTask("Sale Order Details");
    ClickRow(MainGrid(), 2);
    // The header row plus the line of order 0 inserted above.
    ASSERT_EQ(DetailGrid().Rows(), 2);
    messages.messages.clear();
    Click("cmdDelete");
    EXPECT_EQ(messages.Texts(), QStringList{"You cannot delete this record: It has dependencies."});
    // Nothing was deleted: both sale orders and all seven products remain.
    EXPECT_EQ(Count("SELECT count(*) FROM [Sales Orders]"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM Products"), 7);
}

// Answering No keeps product 40. The second Delete, with no answer left scripted, removes it, and
// the first row, product 12, is then selected.
TEST_F(RecordCommands, ADeleteAsksFirstAndSelectsTheFirstRowAfterwards) {
    ClickTask("Products");
    ClickRow(MainGrid(), 4); // product 40
    messages.answers = {korv::MessageAnswer::No};
    Click("cmdDelete");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.Last(), "Are you sure you want to delete Product # 40 permanently?");
    EXPECT_EQ(messages.messages[0].icon, korv::MessageIcon::Exclamation);
    EXPECT_EQ(messages.messages[0].buttons, korv::MessageButtons::YesNo);
    EXPECT_EQ(GridKeys(MainGrid()).size(), 7);

    Click("cmdDelete");
    EXPECT_EQ(GridKeys(MainGrid()), (QStringList{"12", "13", "30", "50", "60", "90"}));
    EXPECT_EQ(Shown("Text1(0)"), "12");
    EXPECT_EQ(Count("SELECT count(*) FROM Products WHERE ProductID = 40"), 0);

    // The only record of a list: the header stays and the id box empties.
    Execute("INSERT INTO Employees (EmployeeID, FirstName) VALUES (1, 'Bob')");
    ClickTask("Employees");
    ClickRow(MainGrid(), 1);
    Click("cmdDelete");
    // One row: the header alone.
    EXPECT_EQ(MainGrid().Rows(), 1);
    EXPECT_EQ(Shown("Text1(0)"), "");
    EXPECT_FALSE(Enabled("cmdEdit"));
}

// The Selected record box changed while the question is up (as a screen reader could change
// it): the record checked and named in the question is the one deleted, the other kept.
TEST_F(RecordCommands, TheRecordNamedInTheDeleteQuestionIsTheOneDeleted) {
    // Product 12 is put in category 21; category 29 has no products, so deleting it is not refused
    // for dependencies.
    Execute("INSERT INTO [Product Categories] (CategoryID, CategoryName) VALUES (21, 'Hand "
            "Tools'), (29, 'Spare')");
    Execute("UPDATE Products SET CategoryID = 21 WHERE ProductID = 12");
    // Each case selects a row, then changes the id box to another key while the question is open.
    // The question and the deletion follow the row selected, and the changed-to key survives.
    const struct {
        const char* task;
        int row;
        const char* changedTo;
        const char* question;
        const char* keysLeft;
    } cases[] = {
        {"Product Categories", 2, "21",
         "Are you sure you want to delete Product Category # 29 permanently?",
         "SELECT group_concat(CategoryID) FROM [Product Categories]"},
        {"Products", 7, "12", "Are you sure you want to delete Product # 90 permanently?",
         "SELECT group_concat(ProductID) FROM Products"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.task);
        ClickTask(k.task);
        ClickRow(MainGrid(), k.row);
        messages.messages.clear();
        // whileShown runs while the question is up, like a change made while the modal question is
        // showing.
        messages.whileShown = [&](const korv::Message&) {
            Control<QLineEdit>(*window, "Text1(0)")->setText(k.changedTo);
        };
        Click("cmdDelete");
        // Reset so that later messages are shown unaltered.
        messages.whileShown = nullptr;
        EXPECT_EQ(messages.Texts(), QStringList{k.question});
        const QString left = inventory.Open()->Query(k.keysLeft).Field(0).toText();
        // The key typed into the box during the question is still in the table.
        EXPECT_TRUE(left.split(u',').contains(QString::fromLatin1(k.changedTo)))
            << qPrintable(left);
    }
    EXPECT_EQ(Count("SELECT count(*) FROM [Product Categories] WHERE CategoryID = 29"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM Products WHERE ProductID = 90"), 0);
}

// Order 10 was paid 50 against 40 due. After its only payment is deleted, paid is 0 and due stays
// 40.
TEST_F(RecordCommands, DeletingAPaymentWorksOutItsOrdersTotalsAgain) {
    ClickTask("Payments");
    ClickRow(MainGrid(), 1);
    Click("cmdDelete");
    EXPECT_EQ(Count("SELECT count(*) FROM Payments"), 0);
    EXPECT_EQ(Count("SELECT PaidAmount FROM [Sales Orders] WHERE OrderID = 10"), 0);
    EXPECT_EQ(Count("SELECT DueAmount FROM [Sales Orders] WHERE OrderID = 10"), 40);
}

// Another till changes a record this one lists; Delete compares the row with what the list
// showed, as a save does, and refuses it by name. Counts and totals other commands keep are
// no change. The list shows the record anew, so a second Delete removes what is now shown.
TEST_F(RecordCommands, ADeleteOfARecordChangedSinceItWasListedIsRefused) {
    // Each case changes a listed record in the database after its row is clicked. A change to its
    // shown fields refuses the first Delete; a change only to stock counts does not. In the third
    // case row 5 is product 60, since the second case deleted 50.
    const struct {
        const char* task;
        int row;
        const char* change;
        const char* refusal; // none when the change is no change of the record
        const char* count;
    } cases[] = {
        {"Payments", 1, "UPDATE Payments SET PaidAmount = 7 WHERE PaymentID = 1",
         "Error: The payment with Payment ID 1 has changed since it was shown, so nothing was "
         "deleted. Check it and delete it again if you still wish to.",
         "SELECT count(*) FROM Payments"},
        {"Products", 5, "UPDATE Products SET ProductName = 'Disk 50' WHERE ProductID = 50",
         "Error: The product with Product ID 50 has changed since it was shown, so nothing was "
         "deleted. Check it and delete it again if you still wish to.",
         "SELECT count(*) FROM Products WHERE ProductID = 50"},
        {"Products", 5,
         "UPDATE Products SET UnitsInStock = 3, UnitsOnOrder = 2 WHERE ProductID = 60", nullptr,
         "SELECT count(*) FROM Products WHERE ProductID = 60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ClickTask(c.task);
        ClickRow(MainGrid(), c.row);
        Execute(c.change);
        messages.messages.clear();
        Click("cmdDelete");
        if (!c.refusal) {
            EXPECT_EQ(messages.messages.size(), 1u) << messages.Texts().join('\n').toStdString();
            EXPECT_EQ(Count(c.count), 0);
            continue;
        }
        // Two messages: the question, then the refusal.
        EXPECT_EQ(messages.Texts().size(), 2);
        EXPECT_EQ(messages.Last(), c.refusal);
        // The record is still there after the refusal.
        EXPECT_EQ(Count(c.count), 1);

        // Clicking the row again picks up its new values, so the second Delete goes through.
        ClickRow(MainGrid(), c.row);
        messages.messages.clear();
        Click("cmdDelete");
        EXPECT_EQ(messages.messages.size(), 1u) << messages.Texts().join('\n').toStdString();
        EXPECT_EQ(Count(c.count), 0);
    }
    // Deleting payment 1 in the first case worked order 10's paid amount out again to 0.
    EXPECT_EQ(Count("SELECT PaidAmount FROM [Sales Orders] WHERE OrderID = 10"), 0);
}

// Products.csv already holds other bytes. The first name chosen is refused, the save dialog is
// asked a second time, and the export goes to the second name.
TEST_F(RecordCommands, AnExportNeverReplacesAFile) {
    const QString folder = TestFolder("export");
    QFile existing(folder + "/Products.csv");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    // The fake file dialog returns these answers in order, one per request.
    files.answers = {folder + "/Products.csv", folder + "/Stock list.csv"};
    ClickTask("Products");
    Click("cmdExport");

    ASSERT_EQ(files.requests.size(), 2u);
    const korv::FileDialogRequest& asked = files.requests[0];
    EXPECT_EQ(asked.mode, korv::FileDialogMode::Save);
    EXPECT_EQ(asked.title, "Save Export file As...");
    EXPECT_EQ(asked.filterName, "Export files ");
    EXPECT_EQ(asked.pattern, "*.csv");
    EXPECT_EQ(asked.fileName, "Products.csv");
    EXPECT_EQ(asked.folder, InventoryFilesFolder()); // where the inventory dialogs start
    EXPECT_EQ(messages.Texts(),
              QStringList{"Products.csv already exists - You must choose a different name."});
    EXPECT_EQ(messages.messages[0].icon, korv::MessageIcon::Exclamation);
    EXPECT_EQ(FileBytes(folder + "/Products.csv"), "keep me");
    const QByteArray written = FileBytes(folder + "/Stock list.csv");
    // Each data row follows a CRLF; product 90 is written with its name in quotes.
    EXPECT_TRUE(written.contains("\r\n90,\"Item 90\",")) << written.constData();
}

// Cancelling the first save still asks whether to export the details, then asks for a second file.
TEST_F(RecordCommands, TheDetailListIsOfferedAlsoAfterACancelledExport) {
    const QString folder = TestFolder("export");
    // nullopt answers the first save dialog as cancelled.
    files.answers = {std::nullopt, folder + "/Lines.csv"};
    ClickTask("Purchase Order Details");
    ClickRow(MainGrid(), 2); // order 2, one line
    Click("cmdExport");
    EXPECT_EQ(messages.Texts(), QStringList{"Do you also wish to export Purchase Order Details?"});
    EXPECT_EQ(messages.messages[0].icon, korv::MessageIcon::Question);
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[0].fileName, "Purchase Orders.csv");
    EXPECT_EQ(files.requests[1].fileName, "Purchase Order Details.csv");
    const QByteArray lines = FileBytes(folder + "/Lines.csv");
    EXPECT_EQ(lines.count("\r\n"), 2) << lines.constData(); // the header and order 2's line
    // The exported line starts with its id 2.
    EXPECT_TRUE(lines.contains("\r\n2,")) << lines.constData();
}

// After a search narrows the list, Go To selects a key already shown. Otherwise it drops the
// criteria and lists from the typed key on. Zero and Cancel change nothing, and a key above all
// gives a message.
TEST_F(RecordCommands, GoToSelectsAKeyShownOrListsFromTheKeyOn) {
    auto& goTo = RegisterFakeNamed<FakeGoTo>("frmGoTo");
    auto& search = RegisterFakeNamed<FakeSearch>("frmSearch");
    ClickTask("Products");
    // A search narrows the list to keys 40 to 90.
    search.choice = FakeSearch::Choice{
        "50",
        SqlCriteria::Where("UnitsInStock", SqlCriteria::Compare::GreaterOrEqual, 40),
        {},
        {},
        {}};
    Click("cmdFind");
    // The search is asked for table 4, the same table Go To is given below.
    EXPECT_EQ(search.tables, std::vector<qint16>{4});
    EXPECT_EQ(GridKeys(MainGrid()), (QStringList{"40", "50", "60", "90"}));
    EXPECT_EQ(Shown("Text1(0)"), "50");

    const struct {
        std::optional<qint32> key;
        QStringList keys;
        QString selected;
        bool criteriaKept;
    } steps[] = {
        {60, {"40", "50", "60", "90"}, "60", true},  // shown: selected, nothing reloaded
        {57, {"60", "90"}, "60", false},             // in the range but not there: from 57 on
        {35, {"40", "50", "60", "90"}, "40", false}, // below the list: from 35 on
        {0, {"40", "50", "60", "90"}, "40", false},  // nothing typed: nothing happens
        {std::nullopt, {"40", "50", "60", "90"}, "40", false}, // Cancel
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key.value_or(-1));
        // Steps run in order on the same pane, so each starts from the list the step before left.
        goTo.key = step.key;
        Click("cmdGoTo");
        EXPECT_EQ(GridKeys(MainGrid()), step.keys);
        EXPECT_EQ(Shown("Text1(0)"), step.selected);
        // The grid's Tag holds the search criteria; only the step whose key was already shown
        // keeps them.
        EXPECT_EQ(MainGrid().Tag().value<SqlCriteria>().IsEmpty(), !step.criteriaKept);
    }
    EXPECT_TRUE(messages.messages.empty());
    // Above the last key: the list stays, the id box empties.
    goTo.key = 200;
    // 200 is above the last key, 90.
    Click("cmdGoTo");
    EXPECT_EQ(messages.Texts(), QStringList{"No records found."});
    EXPECT_EQ(GridKeys(MainGrid()), (QStringList{"40", "50", "60", "90"}));
    EXPECT_EQ(Shown("Text1(0)"), "");
    // Go To was given table 4.
    EXPECT_EQ(goTo.tables.front(), 4);
}

TEST_F(RecordCommands, TheGoToPromptTakesDigitsOnly) {
    ClickTask("Products");
    // Runs when the real Go To prompt opens: types "5x0" into its box and presses OK with Space;
    // the letter is dropped, leaving 50.
    WhenModalShows([](QWidget* prompt) {
        EXPECT_EQ(prompt->windowTitle(), "Go to Record");
        TypeInto(prompt->findChild<QWidget*>("Text1(0)"), "5x0");
        QTest::keyClick(prompt->findChild<QWidget*>("cmdOK"), Qt::Key_Space);
    });
    Click("cmdGoTo");
    EXPECT_EQ(Shown("Text1(0)"), "50");
    // All seven rows remain, since 50 was already listed.
    EXPECT_EQ(GridKeys(MainGrid()).size(), 7);
}

TEST_F(RecordCommands, AnAddThatInsertedNothingLeavesTheGrid) {
    FakeRecordDialog& products = RegisterFake("frmProd");
    ClickTask("Products");
    // Both an empty id and "0" from the record dialog count as nothing inserted: the grid keeps
    // seven rows and nothing is selected.
    for (const char* added : {"", "0"}) {
        products.newRecordID = added;
        Click("cmdAdd");
        EXPECT_EQ(GridKeys(MainGrid()).size(), 7);
        EXPECT_EQ(Shown("Text1(0)"), "");
    }
    ASSERT_EQ(products.loads.size(), 2u);
    // The second load was also an add.
    EXPECT_TRUE(products.loads[1].addNew);
}

TEST_F(RecordCommands, AReconciledProductIsShownAgain) {
    auto& reconcile = RegisterFakeWith<NoMembers>("frmAdjustStock");
    // On save, the fake stock dialog sets every product's stock to 7, so a re-read shows 7 on the
    // selected row.
    reconcile.onSave = [this](auto&) { Execute("UPDATE Products SET UnitsInStock = 7"); };
    ClickTask("Products");
    ClickRow(MainGrid(), 3);
    Click("cmdAdjustStock");
    ASSERT_EQ(reconcile.given.size(), 1u);
    // Given table 4 and record id 30, the product on row 3.
    EXPECT_EQ(reconcile.given[0].curTable, 4);
    EXPECT_EQ(reconcile.given[0].recordID, 30);
    EXPECT_EQ(MainGrid().TextMatrix(3, 0), "30");
    // The stock column is found by its header; -1 when absent, which the assertion catches.
    const int stock = [&] {
        for (int col = 0; col < MainGrid().Cols(); ++col)
            if (MainGrid().TextMatrix(0, col) == "Units in Stock")
                return col;
        return -1;
    }();
    ASSERT_GE(stock, 0);
    EXPECT_EQ(MainGrid().TextMatrix(3, stock), "7");
}

} // namespace
