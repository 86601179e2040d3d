// The Basic-edition inventory import wizard as a person drives it from the main window's task
// list, with Basic-edition files built from the older column sets.
#include "AppSettings.h"
#include "CrLf.h"
#include "CstmBtn.h"
#include "ShopFixture.h"
#include "TestFolder.h"
#include "TextBox.h"
#include "WizardTest.h"
#include "frmImportDB.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>

namespace {

// The two CR LF pairs put the hint on its own paragraph below the first sentence of each refusal.
const QString kChooseValid =
    korv::kCrLf + korv::kCrLf + "You must choose a valid Korvane Basic file.";
const QString kNoFile = "The Input file does not exist. " + kChooseValid;
const QString kMissing =
    "Some or all import tables were missing from the Input file. " + kChooseValid;

// A Basic-edition file of a shop (older columns) in a folder of the test.
QString BasicFile(const QString& name) {
    // The name may contain folders, as in "O'Neill shop/basic file.tov01", so the parent folder is
    // created first. Removing the file means a file of that name from an earlier call is gone
    // before it is built again.
    const QString path = TestFolder() + u'/' + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    MakeShopFile(path, InventoryEdition::Basic);
    return path;
}

void ChangeFile(const QString& path, const QString& sql) {
    // Opens the file with the default inventory password, runs the script, and releases the
    // connection by the same path before the wizard reads the file.
    auto c = db::Connection::OpenFile(path, korv::kDefaultInventoryPassword);
    c->ExecuteScript(sql);
    db::Connection::Release(path);
}

class ImportDBWizard : public WizardTest {
protected:
    // Runs the steps while the wizard opened from the main window's "Import Basic Inventory" task
    // is showing.
    void Drive(std::function<void()> steps) { DriveTask("Import Basic Inventory", steps); }
    frmImportDB* Basic() { return qobject_cast<frmImportDB*>(wizard); }
    // Queries the target inventory, not the source file.
    QStringList Rows(const QString& sql) { return QueryRows(*inventory.Open(), sql); }

    QStringList Tables() {
        // Returns the texts in display order, which is the order the expectations list.
        QStringList texts;
        for (int row = 0; row < W<QListWidget>("lstTables")->count(); ++row)
            texts << W<QListWidget>("lstTables")->item(row)->text();
        return texts;
    }
    // Clicks on the tables in turn, Ctrl held from the second one on.
    void Select(std::initializer_list<const char*> tables) {
        auto* list = W<QListWidget>("lstTables");
        // The first click has no modifier, so it replaces any earlier selection. The re-selection
        // of Suppliers alone below relies on that.
        Qt::KeyboardModifiers keys;
        for (const char* table : tables) {
            const auto found = list->findItems(table, Qt::MatchExactly);
            // A failed ASSERT here returns only from Select. The caller goes on with whatever was
            // selected.
            ASSERT_EQ(found.size(), 1) << table;
            // The click lands at the centre of the item's rectangle, in viewport coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, keys,
                              list->visualItemRect(found.first()).center());
            keys = Qt::ControlModifier;
        }
    }
    // The source chosen, the tables selected, and Finish pressed on the last page.
    void Import(const QString& source, std::initializer_list<const char*> tables) {
        SetInputFile(source);
        Select(tables);
        Press("cmdNext");
        Press("cmdFinish");
    }
};

TEST_F(ImportDBWizard, OnlyAnInventoryHoldingTheImportTablesIsAccepted) {
    // Four kinds of bad source are built: a file without Stock, a file without any of its eight
    // tables, a text file, and an inventory made with a different password.
    const QString valid = BasicFile("shop.tov01");
    const QString noStock = BasicFile("nostock.tov01a");
    ChangeFile(noStock, "DROP TABLE Stock");
    const QString noTables = BasicFile("empty.tov01");
    ChangeFile(noTables,
               "DROP TABLE [Company Info]; DROP TABLE Employees; DROP TABLE Products;"
               "DROP TABLE [Product Categories]; DROP TABLE [Purchase Orders];"
               "DROP TABLE [Purchase Order Details]; DROP TABLE Stock; DROP TABLE Suppliers;");
    const QString text = TestFolder() + "/notes.tov01";
    QFile file(text);
    file.open(QIODevice::WriteOnly);
    file.write("not an inventory at all, just some words in a file\r\n");
    file.close();
    const QString otherKey = TestFolder() + "/other.tov01a";
    QFile::remove(otherKey);
    CreateInventoryFile(otherKey, "another password", InventoryEdition::Basic);

    Drive([&] {
        EXPECT_EQ(wizard->windowTitle(), "Korvane Basic Import Wizard");
        EXPECT_EQ(CommandRow(), "grey on on -");
        Press("cmdNext");
        // A path to nothing leaves the table list empty.
        SetInputFile("/no/such/shop.tov01");
        EXPECT_TRUE(Tables().isEmpty());
        Press("cmdNext");
        // Leaving the box for Next may check the name once more, as a person's click does.
        QStringList texts = messages.Texts();
        EXPECT_GE(texts.size(), 3);
        // removeDuplicates keeps first occurrences in order. The expectation therefore also pins
        // the order in which the two texts first appeared.
        texts.removeDuplicates();
        EXPECT_EQ(texts, (QStringList{"You must enter an input file with full path.", kNoFile}));

        messages.messages.clear();
        SetInputFile(valid);
        // Only five of the file's tables are offered for selection. Stock, which is not offered,
        // is still required, as the noStock case shows.
        EXPECT_EQ(Tables(), (QStringList{"Employees", "Product Categories", "Products",
                                         "Purchase Orders", "Suppliers"}));
        Press("cmdNext");
        // Next with nothing selected is refused, and the wizard stays on the source page.
        EXPECT_EQ(messages.Texts(), QStringList{"You must select one or more import tables."});
        EXPECT_TRUE(Shows("Frame1_0"));

        struct Case {
            QString path;
            QString error; // the data layer's box, before the wizard's own
        };
        const Case invalid[] = {
            {noStock, "Error: no such table: Stock."},
            {noTables, "Error: no such table: Company Info."},
            {text, ""},
            {otherKey, ""},
        };
        for (const Case& k : invalid) {
            SCOPED_TRACE(qPrintable(k.path));
            // Choosing the valid file first fills the list, so the case can show that a bad choice
            // leaves it filled.
            SetInputFile(valid);
            messages.messages.clear();
            SetInputFile(k.path);
            // Exactly two boxes: the data layer's error first, then the wizard's kMissing.
            ASSERT_EQ(messages.messages.size(), 2u) << qPrintable(messages.Texts().join("\n"));
            if (!k.error.isEmpty()) {
                EXPECT_EQ(messages.messages[0].text, k.error);
            }
            EXPECT_TRUE(messages.messages[0].text.startsWith("Error: "));
            EXPECT_EQ(messages.messages[1].text, kMissing);
            EXPECT_EQ(Tables().size(), 5) << "the list stays filled";
            // Even with a table selected, Next from a bad source repeats kMissing and keeps the
            // source page.
            Select({"Employees"});
            Press("cmdNext");
            EXPECT_EQ(messages.Last(), kMissing);
            EXPECT_TRUE(Shows("Frame1_0"));
        }
        // A name without a folder is looked for in the current folder.
        const QString before = QDir::currentPath();
        QDir::setCurrent(TestFolder());
        SetInputFile("shop.tov01");
        // The bare name is stored as an absolute path joined to the current folder. TablesMissing
        // is cleared because that file has all the import tables.
        EXPECT_EQ(Basic()->SourcePath, TestFolder() + "/shop.tov01");
        EXPECT_FALSE(Basic()->TablesMissing);
        // The working folder is restored so later tests resolve relative names as before.
        QDir::setCurrent(before);
    });
    // Exactly one lock was held while the wizard was open, and none is left once it has closed.
    EXPECT_EQ(locksWhileOpen, 1);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(ImportDBWizard, ChosenTablesComeInListOrderWithTheirKeysAfterTheOnesThere) {
    // Employee 7 and supplier 3 already exist, so imported rows take the keys after them:
    // employees 8 and 9, suppliers 4 and 5.
    Execute("INSERT INTO Employees (EmployeeID, FirstName) VALUES (7, 'Mine')");
    Execute("INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (3, 'Own')");
    // The folder and file names hold a quote and blanks, to check that the path is passed through
    // unchanged.
    const QString source = BasicFile("O'Neill shop/basic file.tov01");
    const int employees = Count("Employees");
    Drive([&] {
        // The queued answer is what the browse dialog returns. The request records its title and
        // file filter, and "*.tov01*" also matches .tov01a files.
        files.answers.push_back(source);
        Press("cmdBrowse");
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].title, "Open Korvane Basic File...");
        EXPECT_EQ(files.requests[0].fileName, "*.tov01*");
        // Suppliers is clicked before Employees, yet TableList follows list order,
        // "[Employees][Suppliers]".
        Select({"Suppliers", "Employees"});
        Press("cmdNext");
        EXPECT_EQ(Basic()->TableList, "[Employees][Suppliers]");
        EXPECT_EQ(CommandRow(), "on grey on -");
        EXPECT_TRUE(Shows("Frame1_3"));
        // The last page names the target inventory's path after the fixed label text.
        EXPECT_EQ(Label("lblDefaultDB"), "Inventory:     " + inventory.path);
        Press("cmdBack");
        EXPECT_TRUE(Shows("Frame1_0"));
        EXPECT_EQ(CommandRow(), "grey on on -");
        Select({"Suppliers"});
        Press("cmdNext");
        EXPECT_EQ(Basic()->TableList, "[Suppliers]") << "Next builds the list again";
        Press("cmdBack");
        Select({"Suppliers", "Employees"});
        Press("cmdNext");
        EXPECT_FALSE(Shows("lblError"));

        QString during;
        // The zero-delay timer fires when the import next processes events, so it captures the
        // progress label halfway: table 1 of 2.
        QTimer::singleShot(0, wizard, [&] { during = Label("lblProgress"); });
        Press("cmdFinish");
        EXPECT_EQ(during, "Processing Table: 1 of 2...");
        EXPECT_EQ(Label("lblProgress"), "Processed 2 Tables.");
        EXPECT_EQ(W<QWidget>("picStatus")->accessibleName(), "100%");
        EXPECT_TRUE(Label("lblStartedAt").startsWith("Started at: "));
        EXPECT_TRUE(Label("lblStoppedAt").startsWith("Stopped at: "));
        EXPECT_EQ(Label("lblError"), "");
        // After a finished import only Close is available: Back, Next and Finish are greyed and
        // Cancel is not shown.
        EXPECT_EQ(Row({"cmdBack", "cmdNext", "cmdFinish", "cmdCancel", "cmdClose"}),
                  "grey grey grey - on");
        Press("cmdClose");
        EXPECT_FALSE(wizard->isVisible());
    });
    EXPECT_EQ(Locks(), 0);
    EXPECT_EQ(Count("Employees"), employees + 2);
    EXPECT_EQ(Rows("SELECT EmployeeID, FirstName FROM Employees WHERE EmployeeID > 7"),
              (QStringList{"8|Ann", "9|Bo"}));
    // Source suppliers are appended after the existing 3, as 4 and 5, in their source order.
    EXPECT_EQ(Rows("SELECT SupplierID, SupplierName FROM Suppliers ORDER BY SupplierID"),
              (QStringList{"3|Own", "4|Acme", "5|Bolt & Co"}));
}

TEST_F(ImportDBWizard, ReferencesFollowTheirTablesAndZeroStaysNone) {
    Execute("INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (3, 'Own')");
    // Product 3004 exists beforehand, so imported products start at 3005.
    Execute("INSERT INTO Products (ProductID, ProductName) VALUES (3004, 'Own')");
    const QString source = BasicFile("shop.tov01");
    Drive([&] {
        Import(source,
               {"Employees", "Product Categories", "Products", "Purchase Orders", "Suppliers"});
        EXPECT_EQ(Label("lblError"), "");
    });
    // 3004 numbers 5 products after the walk-in customer's 2999.
    EXPECT_EQ(Rows("SELECT ProductID, CategoryID, SupplierID, UserField1 FROM Products "
                   "ORDER BY ProductID"),
              (QStringList{"3004|0|0|", "3005|1|5|3005", "3006|0|0|3006"}));
    // The source order that names a supplier now points at the remapped supplier 5. An order with
    // supplier 0 keeps 0, meaning none.
    EXPECT_EQ(Rows("SELECT PurchaseOrderID, SupplierID FROM [Purchase Orders] "
                   "ORDER BY PurchaseOrderID"),
              (QStringList{"1|5", "2|0"}));
    // Detail rows follow both remappings, to the new product keys and the new order keys.
    EXPECT_EQ(Rows("SELECT ProductID, PurchaseOrderID FROM [Purchase Order Details] "
                   "ORDER BY POrderDetailID"),
              (QStringList{"3005|1", "3006|2"}));
    // Stock references are remapped the same way: product 3005, supplier 5, order 1, detail 1.
    // Every 0 stays 0.
    EXPECT_EQ(Rows("SELECT SourceTypeID, ProductID, SupplierID, OrderID, OrderDetailID "
                   "FROM Stock ORDER BY StockID"),
              (QStringList{"1|3005|0|0|0", "2|3005|5|1|1", "4|3005|0|0|0"}));
}

// A refused import wrote nothing: the page shows the refusal and no progress or times.
TEST_F(ImportDBWizard, ARefusalKeepsNoTableAndLeavesNoProgress) {
    const QString odd = BasicFile("odd.tov01");
    // Suppliers is replaced by a table without ContactName, so copying it fails with "no such
    // column".
    ChangeFile(odd, "DROP TABLE Suppliers;"
                    "CREATE TABLE Suppliers (SupplierID INTEGER PRIMARY KEY, SupplierName TEXT);");
    // The open inventory by another name; a wait for its own lock would fail fast here.
    db::Connection::SetBusyTimeout(200);
    const QString link = TestFolder() + "/second name.tov01a";
    // A hard link is the open inventory under a second path. It must be refused as importing the
    // file into itself, even though the two paths differ.
    std::filesystem::create_hard_link(inventory.path.toStdString(), link.toStdString());
    // One employee exists beforehand. The unchanged count after each refusal shows the Employees
    // rows that were copied first were not kept.
    Execute("INSERT INTO Employees (FirstName) VALUES ('Mine')");
    const int employees = Count("Employees");
    struct Case {
        QString source;
        QString error;
    };
    const Case refused[] = {
        {odd, "Error importing file - Nothing was imported: Suppliers could not be copied. no "
              "such column: ContactName."},
        {link, "Error importing file - The inventory file '" + link +
                   "' cannot be imported into itself."},
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(qPrintable(k.source));
        Drive([&] {
            Import(k.source, {"Employees", "Product Categories", "Suppliers"});
            EXPECT_EQ(Label("lblError"), k.error);
            EXPECT_TRUE(Shows("lblError"));
            EXPECT_EQ(Label("lblProgress"), "");
            EXPECT_FALSE(Shows("picStatus"));
            EXPECT_EQ(Label("lblStartedAt"), "");
            EXPECT_EQ(Label("lblStoppedAt"), "");
            // After a refusal only Cancel is left active, and no progress, bar or times are shown.
            EXPECT_EQ(CommandRow(), "grey grey - on");
        });
        EXPECT_EQ(Count("Employees"), employees);
        EXPECT_EQ(Count("Product Categories"), 0);
        EXPECT_EQ(Count("Suppliers"), 0);
        EXPECT_EQ(Locks(), 0);
    }
    // The normal busy wait is restored for the tests that follow.
    db::Connection::SetBusyTimeout(30000);
}

// The refusal and the rows left out are each read out as a message box is, once the keyboard
// is on Close, the one command left.
TEST_F(ImportDBWizard, PurchaseOrdersAloneAreRefusedAndRowsWithoutTheirProductAreLeftOut) {
    const QString source = BasicFile("shop.tov01");
    Drive([&] {
        // Records what the error label reads out as an alert while the wizard runs.
        AlertsRead alerts(W<AlertLabel>("lblError"));
        SetInputFile(source);
        Select({"Purchase Orders"});
        Press("cmdNext");
        // Finish is pressed from the keyboard, so the focus checked below depends on the refusal
        // itself.
        PressByKey("cmdFinish");
        const QString refusal =
            "Error importing file - Nothing was imported: Purchase Orders of the Input file refer "
            "to its Suppliers, Employees, Products. Select Suppliers, Employees, Products as well.";
        EXPECT_EQ(Label("lblError"), refusal);
        EXPECT_EQ(alerts.read, QStringList{"alert: " + refusal});
        EXPECT_TRUE(FocusComesTo("cmdClose"));
    });
    EXPECT_EQ(Count("Purchase Orders"), 0);
    EXPECT_EQ(Count("Purchase Order Details"), 0);

    // Adds a stock row for product 4444, which the source lacks, and points product 3000 at
    // category 99, which it also lacks.
    ChangeFile(source, "INSERT INTO Stock (SourceTypeID, ProductID, Units) VALUES (1, 4444, 3);"
                       "UPDATE Products SET CategoryID = 99 WHERE ProductID = 3000;");
    Drive([&] {
        AlertsRead alerts(W<AlertLabel>("lblError"));
        Import(source,
               {"Employees", "Product Categories", "Products", "Purchase Orders", "Suppliers"});
        // All five tables are processed. Only the stock row is left out; the unknown category
        // becomes 0, as the query below shows.
        EXPECT_EQ(Label("lblProgress"), "Processed 5 Tables.");
        const QString leftOut =
            "1 row(s) were left out: their product or order is not in the Input file.";
        EXPECT_EQ(Label("lblError"), leftOut);
        EXPECT_EQ(alerts.read, QStringList{"alert: " + leftOut});
    });
    // Three stock rows arrive from the file's own, and the orphan row is not among them.
    EXPECT_EQ(Count("Stock"), 3);
    EXPECT_EQ(Rows("SELECT CategoryID FROM Products ORDER BY ProductID"), (QStringList{"0", "0"}));
}

TEST_F(ImportDBWizard, EachOpeningStartsInTheInputInventory) {
    ExpectEachOpeningStartsInTheInputFile("Import Basic Inventory");
}

TEST_F(ImportDBWizard, CancelAsksAndEveryWayOutGivesTheLockBack) {
    const QString source = BasicFile("shop.tov01");
    Drive([&] {
        // The one queued No answers the first Cancel only. The wizard must stay on the last page
        // after it.
        messages.answers.push_back(korv::MessageAnswer::No);
        SetInputFile(source);
        Select({"Employees"});
        Press("cmdNext");
        Press("cmdCancel");
        EXPECT_EQ(messages.Last(), "Are you sure you want to cancel?");
        EXPECT_TRUE(Shows("Frame1_3"));
        // Esc does not close the wizard. Only Cancel, Close or the window's close leave it.
        QTest::keyClick(wizard, Qt::Key_Escape);
        EXPECT_TRUE(wizard->isVisible()) << "Esc is no way out";
        Press("cmdCancel"); // answered Yes
        EXPECT_FALSE(wizard->isVisible());
    });
    EXPECT_EQ(locksWhileOpen, 1);
    EXPECT_EQ(Locks(), 0);

    Drive([&] {
        EXPECT_TRUE(Shows("Frame1_0")) << "a new opening starts on the source page";
        // The second opening shows no trace of the first: the input box is empty, the list is
        // empty and tables count as missing.
        EXPECT_EQ(W<TextBox>("txtInputFile")->text(), "");
        EXPECT_TRUE(Tables().isEmpty());
        EXPECT_TRUE(Basic()->TablesMissing);
        wizard->close(); // the window manager's close
    });
    EXPECT_EQ(locksWhileOpen, 1);
    EXPECT_EQ(Locks(), 0);
}

} // namespace
