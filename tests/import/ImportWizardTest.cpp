// The text import wizard as a person drives it from the main window's task list.
#include "AppFolders.h"
#include "AppSettings.h"
#include "ComboList.h"
#include "CstmBtn.h"
#include "HeldLocks.h"
#include "ImportDialogs.h"
#include "TestFolder.h"
#include "TextBox.h"
#include "WizardTest.h"

#include <QAccessible>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <unistd.h>

namespace {

// Builds the path of a checked-in fixture under the source tree named by KORV_SOURCE_DIR. Fixtures
// are only read; files a test writes itself go through WriteFile into TestFolder() instead.
QString Fixture(const QString& name) {
    return QDir(qEnvironmentVariable("KORV_SOURCE_DIR")).filePath("tests/fixtures/import/" + name);
}

// A file of the test's own, written as given.
QString WriteFile(const QString& name, const QByteArray& bytes) {
    // The file lands in TestFolder(). Truncate matters because several tests reuse one name for
    // every case (odd.csv, typed.csv, prices.csv), and each case must see only its own bytes.
    const QString path = TestFolder() + u'/' + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

// Test fixture for the wizard. Each helper acts through the widgets as a person would: typing,
// clicking, pressing keys. WizardTest's W<>, Press, Row and Shows locate and read the controls.
class ImportWizard : public WizardTest {
protected:
    // Opens the wizard from the task named "Import Text Data" and runs the steps while it is open.
    // Checks placed after a Drive call, such as locks and row counts, see the state once the
    // wizard has closed.
    void Drive(std::function<void()> steps) { DriveTask("Import Text Data", steps); }
    // The state of Remove, Move Up and Move Down in that order, rendered by Row as one string such
    // as "on grey on".
    QString FieldButtons() { return Row({"cmdRemove", "cmdMoveUp", "cmdMoveDown"}); }

    // Steps downward with the Down key until the text matches or the last item is reached. A name
    // that is absent, or listed above the current item, leaves the last item reached chosen
    // without any failure. The focus then moves to the input-file box, as a person leaving the
    // list would.
    void ChooseTable(const QString& table) {
        auto* list = W<ComboList>("cmbTableNames");
        list->setFocus();
        while (list->currentText() != table && list->currentIndex() < list->count() - 1)
            QTest::keyClick(list, Qt::Key_Down);
        W<QWidget>("txtInputFile")->setFocus();
    }
    // The file is entered before the table is chosen, and then Next leads to page 1 (Frame1_1).
    // Both are needed, because page 0 refuses Next without either one.
    void ToPage1(const QString& table = "Products",
                 const QString& file = Fixture("products-comma.csv")) {
        SetInputFile(file);
        ChooseTable(table);
        Press("cmdNext");
    }
    // Returns the row texts in list order, or an empty list when the list has no rows.
    QStringList Items(const char* list) {
        QStringList texts;
        for (int row = 0; row < W<QListWidget>(list)->count(); ++row)
            texts << W<QListWidget>(list)->item(row)->text();
        return texts;
    }
    // Clicks the centre of the row's rectangle on the viewport, so the selection goes through the
    // list's own mouse handling.
    void SelectRow(int row) {
        auto* list = W<QListWidget>("lstInputFields");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Each name must appear exactly once in the assign list; ASSERT_EQ returns from this helper on
    // a miss, so OK is then not pressed. Several names are picked by plain successive clicks, and
    // the wizard joins them, for example "FirstName,LastName".
    void AssignRows(std::initializer_list<const char*> names) {
        auto* list = W<QListWidget>("lstAssign");
        for (const char* name : names) {
            const auto found = list->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(found.first()).center());
        }
        Press("cmdAssignOK");
    }

    // One input field per target, assigned to it ("" leaves it unassigned).
    void MapFields(std::initializer_list<const char*> targets) {
        // cmdAddField appends at the end, so the field just added sits at index row. It is
        // selected before Assign because Assign acts on the selected field.
        int row = 0;
        for (const char* target : targets) {
            Press("cmdAddField");
            // An empty target has no first character, so that field is added but stays "<Not
            // Assigned>".
            if (*target) {
                SelectRow(row);
                Press("cmdAssign");
                AssignRows({target});
            }
            ++row;
        }
    }
    // Page 1 of the table with the file, mapped, the header row skipped when asked.
    void Layout(const QString& table, const QString& file,
                std::initializer_list<const char*> targets, bool header = true) {
        // The header box is clicked after reaching page 1, which moves the start record from 1 to
        // 2 (see TheHeaderBoxSetsTheStartRecord).
        ToPage1(table, file);
        if (header)
            W<QCheckBox>("chkIncludesFieldNames")->click();
        MapFields(targets);
    }
    // The right button over a widget, as the window system reports it: a context-menu request.
    static void RightClick(QWidget* widget) {
        // The point (10, 5) is local to the widget, and its global twin comes from mapToGlobal.
        // sendEvent delivers the event synchronously, so the caller can inspect the menu right
        // after.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 5),
                                widget->mapToGlobal(QPoint(10, 5)));
        QApplication::sendEvent(widget, &click);
    }
    // The result box sits on page 2 but is read directly, so callers can check it while another
    // page is showing.
    QString TestResult() { return W<QTextEdit>("txtTestResult")->toPlainText(); }
};

// Page 0 refuses Next without a file and then without a table. Page 1 refuses it with no fields,
// and again with only an unmapped field. Page 3 greys Next, and Back walks back page by page.
TEST_F(ImportWizard, NextAndBackFollowTheStateTable) {
    Drive([this] {
        EXPECT_EQ(wizard->windowTitle(), "Data Import Wizard");
        EXPECT_EQ(CommandRow(), "grey on on -");

        // Blank text counts as no file. The next Press has a file but no table, so exactly the two
        // messages below appear, in that order.
        SetInputFile("   ");
        Press("cmdNext");
        SetInputFile(Fixture("products-comma.csv"));
        Press("cmdNext");
        EXPECT_EQ(messages.Texts(), (QStringList{"You must enter an input file with full path.",
                                                 "You must select an import table."}));
        EXPECT_TRUE(Shows("Frame1_0"));

        ChooseTable("Products");
        Press("cmdNext");
        EXPECT_TRUE(Shows("Frame1_1"));
        EXPECT_FALSE(Shows("Frame1_0"));
        EXPECT_EQ(CommandRow(), "on on on -");
        EXPECT_EQ(FieldButtons(), "grey grey grey");
        Press("cmdNext");
        EXPECT_EQ(messages.Last(), "You must add fields to the record.");
        EXPECT_TRUE(Shows("Frame1_1"));

        Press("cmdAddField");
        Press("cmdNext");
        // The fourth message counted at the end comes from this refusal: two on page 0, one for
        // the empty field list, and one here.
        EXPECT_TRUE(Shows("Frame1_1")) << "only mapped fields make a test run";
        Press("cmdAssign");
        AssignRows({"ProductName"});
        Press("cmdNext");
        EXPECT_TRUE(Shows("Frame1_2"));
        Press("cmdNext");
        EXPECT_TRUE(Shows("Frame1_3"));
        EXPECT_EQ(CommandRow(), "on grey on -");
        Press("cmdBack");
        EXPECT_TRUE(Shows("Frame1_2"));
        // Two Backs from page 2 pass through page 1 to page 0.
        Press("cmdBack");
        Press("cmdBack");
        EXPECT_TRUE(Shows("Frame1_0"));
        EXPECT_EQ(CommandRow(), "grey on on -");
        EXPECT_EQ(messages.messages.size(), 4u);
    });
}

TEST_F(ImportWizard, CountsTheLinesOfTheChosenFileAndNamesAMissingOne) {
    // Opening for writing creates a zero-byte file, the case with no lines.
    const QString empty = QDir::temp().filePath("korv-empty.csv");
    QFile(empty).open(QIODevice::WriteOnly);
    Drive([&] {
        // Surrounding spaces are trimmed from the entered path. txtRecEnd then shows the fixture's
        // line count, 4.
        SetInputFile("  " + Fixture("products-comma.csv") + " ");
        EXPECT_EQ(W<TextBox>("txtInputFile")->text(), Fixture("products-comma.csv"));
        EXPECT_EQ(W<TextBox>("txtRecEnd")->text(), "4");
        SetInputFile(empty);
        // An empty file still starts at record 1, with an end of 0.
        EXPECT_EQ(W<TextBox>("txtRecStart")->text(), "1");
        EXPECT_EQ(W<TextBox>("txtRecEnd")->text(), "0");

        // std::nullopt is the file stub's answer for a cancelled dialog. Each request the wizard
        // makes is recorded in files.requests.
        files.answers.push_back(std::nullopt);
        Press("cmdBrowse");
        EXPECT_EQ(W<TextBox>("txtInputFile")->text(), empty) << "a cancelled Browse keeps it";
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].title, "Open Input File...");

        // A missing file is reported as soon as it is entered. Size 1 shows that the earlier steps
        // raised no message.
        SetInputFile("/no/such/file.csv");
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.Last(), "/no/such/file.csv does not exist.");
        ChooseTable("Suppliers");
        Press("cmdNext");
        // Next still reaches page 1, and the read error only appears as a message.
        EXPECT_TRUE(messages.Last().startsWith("Error: Cannot read the file /no/such/file.csv"));
        EXPECT_TRUE(Shows("Frame1_1")) << "a file that cannot be read blocks nothing";
    });
    QFile::remove(empty);
}

// The open inventory named in the input box, by its own path, a hard or a symbolic link, and its
// log and index, is refused with a message, and no handle of it is opened while the box is
// left, the lines counted or the file viewed: closing one would drop the program's locks on it,
// and with them what it commits.
TEST_F(ImportWizard, TheOpenInventoryByAnyNameIsRefusedAndItsLocksKept) {
    // The connection switches to WAL and reads a table, so that it holds locks on the inventory
    // and on its -shm index. The counts taken below are the baselines that every step must leave
    // unchanged.
    auto connection = inventory.Open();
    connection->Query("PRAGMA journal_mode = WAL");
    connection->Query("SELECT count(*) FROM Products");
    const QString full = QFileInfo(inventory.path).absoluteFilePath();
    const QString hard = TestFolder() + "/hard.csv";
    const QString soft = TestFolder() + "/soft.csv";
    // Removing leftovers first keeps link() and symlink() from failing because the name already
    // exists.
    QFile::remove(hard);
    QFile::remove(soft);
    ASSERT_EQ(::link(QFile::encodeName(full), QFile::encodeName(hard)), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(full), QFile::encodeName(soft)), 0);
    const int ownLocks = LocksHeldOn(full);
    const int indexLocks = LocksHeldOn(full + "-shm");
    ASSERT_GT(ownLocks, 0);
    ASSERT_GT(indexLocks, 0);
    // A hard link, a symbolic link and the real path are refused in the same words, each naming
    // the path as entered.
    const auto itself = [](const QString& name) {
        return "The inventory file '" + name + "' cannot be imported into itself";
    };
    const struct {
        const char* name;
        QString path;
        QString refusal;
    } cases[] = {
        {"its own path", full, itself(full)},
        {"a hard link", hard, itself(hard)},
        {"a symbolic link", soft, itself(soft)},
        {"its log", full + "-wal",
         "The file '" + full + "-wal' is the log of the open inventory file '" + full +
             "' and cannot be imported"},
        {"its index", full + "-shm",
         "The file '" + full + "-shm' is the log's index of the open inventory file '" + full +
             "' and cannot be imported"},
    };
    Drive([&] {
        ChooseTable("Suppliers");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Cleared per case, so Last() can only be this case's refusal.
            messages.messages.clear();
            SetInputFile(c.path);
            // The refusal appears on entering the path, and again on Next; after each, the locks
            // must match the baseline.
            EXPECT_EQ(messages.Last(), "Error: " + c.refusal + ".");
            EXPECT_EQ(LocksHeldOn(full), ownLocks);
            Press("cmdNext");
            EXPECT_EQ(messages.Last(), "Error: " + c.refusal + ".");
            EXPECT_EQ(LocksHeldOn(full), ownLocks);
            EXPECT_EQ(LocksHeldOn(full + "-shm"), indexLocks);
            Press("cmdBack");
        }
    });
    QFile::remove(hard);
    QFile::remove(soft);
}

// Choosing the same table again keeps the two fields. Choosing another table empties both lists
// and offers "<Not Assigned>" followed by that table's fields. Field names then start again at
// <UserField1>.
TEST_F(ImportWizard, AnotherTableClearsTheFieldListsAndOffersAllItsFields) {
    Drive([this] {
        ToPage1("Products");
        Press("cmdAddField");
        Press("cmdAddField");
        Press("cmdBack");
        ChooseTable("Products");
        Press("cmdNext");
        EXPECT_EQ(Items("lstInputFields").size(), 2) << "the same table changes nothing";
        Press("cmdBack");
        ChooseTable("Product Categories");
        Press("cmdNext");
        EXPECT_TRUE(Items("lstInputFields").isEmpty());
        EXPECT_TRUE(Items("lstMapTo").isEmpty());
        EXPECT_EQ(Items("lstAssign"),
                  (QStringList{"<Not Assigned>", "CategoryID", "CategoryName"}));
        Press("cmdAddField");
        EXPECT_EQ(Items("lstInputFields"), QStringList{"<UserField1>"});
    });
}

TEST_F(ImportWizard, CancelAsksAndEveryWayOutGivesTheLockBack) {
    Drive([this] {
        // Queued for the first question only. The second Cancel finds the queue empty, and the
        // stub's answer is then Yes, as the note at that Press says.
        messages.answers.push_back(korv::MessageAnswer::No);
        ToPage1();
        Press("cmdCancel");
        EXPECT_EQ(messages.Last(), "Are you sure you want to cancel?");
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_TRUE(Shows("Frame1_1"));
        // Escape leaves the wizard open; only Cancel or a window close ends it.
        QTest::keyClick(wizard, Qt::Key_Escape);
        EXPECT_TRUE(wizard->isVisible()) << "Esc is no way out";
        Press("cmdCancel"); // answered Yes
        EXPECT_FALSE(wizard->isVisible());
    });
    // The wizard held exactly one lock while open and none after it closed. The same holds for
    // each of the three ways out checked here.
    EXPECT_EQ(locksWhileOpen, 1);
    EXPECT_EQ(Locks(), 0);

    Drive([this] { wizard->close(); }); // the window manager's close
    EXPECT_EQ(locksWhileOpen, 1);
    EXPECT_EQ(Locks(), 0);

    Drive([this] {
        // The third opening starts from defaults again: page 0, no fields, date pattern mm-dd-yy
        // and the first category option checked.
        EXPECT_TRUE(Shows("Frame1_0")) << "a new opening starts on page 0";
        EXPECT_TRUE(Items("lstInputFields").isEmpty());
        EXPECT_EQ(W<QLabel>("lblDtFormat1")->text(), "mm-dd-yy");
        EXPECT_TRUE(W<QWidget>("optCatID0")->property("checked").toBool());
        SetInputFile(Fixture("products-comma.csv"));
        ChooseTable("Product Categories");
        Press("cmdNext");
        // The header is skipped and only the second field is mapped to CategoryName. From the
        // fixture's 4 lines, 4 - 1 = 3 records are processed.
        W<QCheckBox>("chkIncludesFieldNames")->click();
        Press("cmdAddField");
        Press("cmdAddField");
        SelectRow(1);
        Press("cmdAssign");
        AssignRows({"CategoryName"});
        Press("cmdNext");
        Press("cmdNext");
        Press("cmdFinish");
        // After Finish, only Close is on, and Cancel is not part of this row.
        EXPECT_EQ(Row({"cmdBack", "cmdNext", "cmdFinish", "cmdCancel", "cmdClose"}),
                  "grey grey grey - on");
        EXPECT_EQ(W<QLabel>("lblProgress")->text(), "Processed 3 records.");
        Press("cmdClose");
    });
    EXPECT_EQ(locksWhileOpen, 1);
    EXPECT_EQ(Locks(), 0);
    // Ordered by CategoryID, so the names come out in the order the file's records were imported.
    auto names = inventory.Open()->Query("SELECT CategoryName FROM [Product Categories] "
                                         "ORDER BY CategoryID");
    QStringList imported;
    for (; !names.IsEOF(); names.MoveNext())
        imported << names.Text(0);
    EXPECT_EQ(imported, (QStringList{"Crème", "Gadget", "Bolt"}));
}

TEST_F(ImportWizard, FieldButtonsFollowTheSelection) {
    Drive([this] {
        ToPage1();
        for (int i = 0; i < 3; ++i)
            Press("cmdAddField");
        EXPECT_EQ(Items("lstInputFields"),
                  (QStringList{"<UserField1>", "<UserField2>", "<UserField3>"}));
        EXPECT_EQ(Items("lstMapTo"), QStringList(3, "<Not Assigned>"));
        // After Add, the new last field is selected, so Move Down is grey. Row 0 greys Move Up,
        // and the middle row enables all three.
        EXPECT_EQ(FieldButtons(), "on on grey");
        SelectRow(0);
        EXPECT_EQ(FieldButtons(), "on grey on");
        SelectRow(1);
        EXPECT_EQ(FieldButtons(), "on on on");
        Press("cmdRemove");
        // Numbering keeps counting after a removal (UserField4), so UserField2's name is not
        // reused while the list still holds fields.
        Press("cmdAddField");
        EXPECT_EQ(Items("lstInputFields"),
                  (QStringList{"<UserField1>", "<UserField3>", "<UserField4>"}));
        // Each Remove takes the selected row, and three of them empty the list. Once the list is
        // empty, numbering restarts at UserField1.
        for (int i = 0; i < 3; ++i)
            Press("cmdRemove");
        EXPECT_EQ(FieldButtons(), "grey grey grey");
        Press("cmdAddField");
        EXPECT_EQ(Items("lstInputFields"), QStringList{"<UserField1>"});
        EXPECT_EQ(FieldButtons(), "on grey grey");
        EXPECT_EQ(W<ComboList>("cmbFieldDelim")->currentText(), ",");
    });
}

TEST_F(ImportWizard, MovesCarryNameMappingAndWidth) {
    Drive([this] {
        ToPage1();
        Press("cmdAddField");
        Press("cmdAddField");
        // Fixed mode is chosen so the width box takes input.
        QTest::mouseClick(W<QWidget>("optFixed"), Qt::LeftButton);
        SelectRow(0);
        TypeInto(W<TextBox>("txtFieldLen"), "7");
        Press("cmdAssign");
        AssignRows({"ProductName"});
        // A move carries the field's name, its mapping, its width and the selection together, so
        // row 1 still shows width 7.
        Press("cmdMoveDown");
        EXPECT_EQ(Items("lstInputFields"), (QStringList{"<UserField2>", "<UserField1>"}));
        EXPECT_EQ(Items("lstMapTo"), (QStringList{"<Not Assigned>", "ProductName"}));
        EXPECT_EQ(W<QListWidget>("lstInputFields")->currentRow(), 1);
        EXPECT_EQ(W<TextBox>("txtFieldLen")->text(), "7");
        EXPECT_EQ(FieldButtons(), "on on grey");
        SelectRow(0);
        // The other field keeps its own width of 0.
        EXPECT_EQ(W<TextBox>("txtFieldLen")->text(), "0");
        Press("cmdMoveDown");
        Press("cmdMoveUp");
        EXPECT_EQ(Items("lstMapTo"), (QStringList{"<Not Assigned>", "ProductName"}));
    });
}

TEST_F(ImportWizard, TheWidthBoxTakesDigitsAndTheSpinsStayWithin1And255) {
    Drive([this] {
        ToPage1();
        // The width box stays disabled until there is a field and fixed mode is chosen. Fixed mode
        // in turn disables the delimiter list.
        EXPECT_FALSE(W<QWidget>("txtFieldLen")->isEnabled());
        Press("cmdAddField");
        QTest::mouseClick(W<QWidget>("optFixed"), Qt::LeftButton);
        EXPECT_FALSE(W<QWidget>("cmbFieldDelim")->isEnabled());
        auto* box = W<TextBox>("txtFieldLen");
        box->selectAll();
        // Non-digits are dropped as they are typed: "3a0x0" gives "300".
        TypeInto(box, "3a0x0");
        EXPECT_EQ(box->text(), "300");
        // Up leaves a value above 255 as it is. Down still lowers it by one, giving 299. Down at 1
        // stays at 1, and two Ups from 254 stop at 255.
        Press("cmdUp");
        EXPECT_EQ(box->text(), "300");
        Press("cmdDown");
        EXPECT_EQ(box->text(), "299");
        box->selectAll();
        TypeInto(box, "1");
        Press("cmdDown");
        EXPECT_EQ(box->text(), "1");
        box->selectAll();
        TypeInto(box, "254");
        Press("cmdUp");
        Press("cmdUp");
        EXPECT_EQ(box->text(), "255");
        // The new field is selected and shows its own width, 0. Row 0 keeps the 255 it was given.
        Press("cmdAddField");
        EXPECT_EQ(box->text(), "0") << "the new field's own width";
        SelectRow(0);
        EXPECT_EQ(box->text(), "255");
    });
}

TEST_F(ImportWizard, AssignMapsOneOrSeveralFieldsAndOffersOnlyFreeOnes) {
    Drive([this] {
        ToPage1("Employees");
        Press("cmdAddField");
        Press("cmdAddField");
        SelectRow(0);
        Press("cmdAssign");
        // While the assign overlay is open, page 1 is disabled and the command row is all grey.
        EXPECT_TRUE(Shows("FrameAssign"));
        EXPECT_FALSE(W<QWidget>("Frame1_1")->isEnabled());
        EXPECT_EQ(CommandRow(), "grey grey grey -");
        AssignRows({"FirstName", "LastName"});
        EXPECT_FALSE(Shows("FrameAssign"));
        EXPECT_EQ(CommandRow(), "on on on -");
        EXPECT_EQ(Items("lstMapTo")[0], "FirstName,LastName");
        SelectRow(1);
        Press("cmdAssign");
        // FirstName and LastName are left out of row 1's choices because row 0 holds them.
        EXPECT_EQ(Items("lstAssign"), (QStringList{"<Not Assigned>", "EmployeeID", "Title", "EMail",
                                                   "Extension", "WorkPhone"}));
        Press("cmdAssignCancel");
        EXPECT_EQ(Items("lstMapTo")[1], "<Not Assigned>");
        SelectRow(0);
        Press("cmdAssign");
        // Choosing "<Not Assigned>" clears row 0's mapping and frees its fields again.
        AssignRows({"<Not Assigned>"});
        EXPECT_EQ(Items("lstMapTo")[0], "<Not Assigned>");
    });
    Drive([this] {
        ToPage1("Suppliers");
        Press("cmdAddField");
        // The field just added is already selected, so no SelectRow is needed. Taking EmailAddress
        // still offers Address, because the offer excludes whole names only.
        Press("cmdAssign");
        AssignRows({"EmailAddress"});
        Press("cmdAssign");
        EXPECT_TRUE(Items("lstAssign").contains("Address"));
        EXPECT_FALSE(Items("lstAssign").contains("EmailAddress"));
    });
}

TEST_F(ImportWizard, MapOneToOneAsksFirstAndMapsEachTableField) {
    Drive([this] {
        ToPage1("Product Categories");
        // With an empty list nothing is asked. One field is made per table field, two here, and
        // the last one is selected.
        Press("cmdMapOneToOne");
        EXPECT_TRUE(messages.messages.empty()) << "an empty list is not asked about";
        EXPECT_EQ(Items("lstInputFields"), (QStringList{"<UserField1>", "<UserField2>"}));
        EXPECT_EQ(Items("lstMapTo"), (QStringList{"CategoryID", "CategoryName"}));
        EXPECT_EQ(W<QListWidget>("lstInputFields")->currentRow(), 1);

        Press("cmdAddField");
        // No keeps the three fields. The following Press finds no queued answer, so the answer is
        // Yes, and the fields are rebuilt as two.
        messages.answers.push_back(korv::MessageAnswer::No);
        Press("cmdMapOneToOne");
        EXPECT_EQ(messages.Last(),
                  "This will remove the existing selections. Do you wish to continue?");
        EXPECT_EQ(Items("lstInputFields").size(), 3);
        Press("cmdMapOneToOne");
        EXPECT_EQ(Items("lstInputFields"), (QStringList{"<UserField1>", "<UserField2>"}));
    });
}

TEST_F(ImportWizard, TheHeaderBoxSetsTheStartRecord) {
    Drive([this] {
        ToPage1();
        auto* header = W<QCheckBox>("chkIncludesFieldNames");
        // The click point sits 5 pixels in at half the height, inside the box's left edge. Each
        // click flips the start record between 2 and 1.
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(5, header->height() / 2));
        EXPECT_EQ(W<TextBox>("txtRecStart")->text(), "2");
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(5, header->height() / 2));
        EXPECT_EQ(W<TextBox>("txtRecStart")->text(), "1");
    });
}

TEST_F(ImportWizard, TheViewShowsTheFirst100LinesAndASelectionAddsAFixedField) {
    QByteArray lines;
    for (int i = 1; i <= 250; ++i)
        lines += "line " + QByteArray::number(i) + " ABCDEFGHIJKLMNOP\r\n";
    const QString file = WriteFile("250-lines.txt", lines);
    Drive([&] {
        ToPage1("Products", file);
        auto* view = W<QPlainTextEdit>("txtViewFile");
        // Exactly 100 parts after splitting means no empty part after a final newline, so the view
        // holds the lines without a trailing line break.
        const QStringList shown = view->toPlainText().split('\n');
        ASSERT_EQ(shown.size(), 100);
        EXPECT_EQ(shown.first(), "line 1 ABCDEFGHIJKLMNOP");
        EXPECT_EQ(shown.last(), "line 100 ABCDEFGHIJKLMNOP");

        view->setFocus();
        // The view does not change when a character key is typed into it.
        QTest::keyClick(view, Qt::Key_X);
        EXPECT_EQ(view->toPlainText().split('\n').first(), "line 1 ABCDEFGHIJKLMNOP");
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        // Ctrl+A is the add-field shortcut, as shown further down. With no selection it adds
        // nothing, and the context menu stays hidden.
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(Items("lstInputFields").isEmpty()) << "nothing selected adds nothing";
        RightClick(view->viewport());
        EXPECT_FALSE(wizard->findChild<QMenu*>("mnuAddField")->isVisible());

        for (int i = 0; i < 12; ++i)
            QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(Label("lblCharsSelected"), "12");
        RightClick(view->viewport());
        auto* menu = wizard->findChild<QMenu*>("mnuAddField");
        EXPECT_TRUE(menu->isVisible());
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().first()->text(), "Add Fixed Field");
        // The menu is hidden and the shortcut is used instead, so the add happens without relying
        // on the menu's event loop.
        menu->hide();
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(Items("lstInputFields"), QStringList{"<UserField1>"});
        EXPECT_EQ(W<TextBox>("txtFieldLen")->text(), "12");
        EXPECT_TRUE(W<QWidget>("optFixed")->property("checked").toBool());
        EXPECT_TRUE(W<QWidget>("txtFieldLen")->isEnabled());
    });
}

TEST_F(ImportWizard, AnalyzeReportsTypeRecordsSizeDelimiterAndFields) {
    struct Case {
        const char* name;
        QByteArray text;
        QStringList shown; // type, records, size, delimiter, fields
    };
    QByteArray wide(100000, 'w');
    // Worked sizes: "1,22,333,4" is the longest line, 10 characters. In plain.txt, "defgh" is 5
    // characters, and the last line counts as a record without a line end. "second\tpart" is 11
    // characters, and its tab counts as the delimiter even though the first line has none. An
    // empty file gives 0 records and 0 size.
    const Case cases[] = {
        {"comma.csv",
         "a,b,c,d\r\n1,22,333,4\r\n5,6,7,8\r\n9,10,11,12\r\nx,y,z,w\r\n",
         {"VARIABLE", "5", "10 (Max)", "\",\"", "4"}},
        {"plain.txt", "abc\r\ndefgh\r\nij", {"FIXED", "3", "5 (Max)", "Uknown", "Uknown"}},
        {"late-tab.txt", "first\nsecond\tpart\n", {"VARIABLE", "2", "11 (Max)", "\"T\"", "2"}},
        {"wide.txt", wide + "\r\n", {"FIXED", "1", "100000 (Max)", "Uknown", "Uknown"}},
        {"empty.txt", "", {"FIXED", "0", "0 (Max)", "Uknown", "Uknown"}},
    };
    for (const Case& c : cases) {
        const QString file = WriteFile(c.name, c.text);
        // Each case opens its own wizard, so every analysis starts on a fresh page 1.
        Drive([&] {
            ToPage1("Products", file);
            Press("cmdAnalyze");
            EXPECT_TRUE(Shows("FrameAnalyze")) << c.name;
            // The command row is grey while the overlay is open and comes back after OK. No case
            // raises a message.
            EXPECT_EQ(CommandRow(), "grey grey grey -");
            EXPECT_EQ(Label("lblAnalyFN1"), c.name);
            EXPECT_EQ((QStringList{Label("lblAnalyFT1"), Label("lblAnalyNR1"), Label("lblAnalyRS1"),
                                   Label("lblAnalyFD1"), Label("lblAnalyNF1")}),
                      c.shown)
                << c.name;
            Press("cmdAnalyzeOK");
            EXPECT_FALSE(Shows("FrameAnalyze"));
            EXPECT_EQ(CommandRow(), "on on on -");
            EXPECT_TRUE(messages.messages.empty()) << c.name;
        });
    }
}

// An overlay takes the focus from the page it covers: it opens with the focus on its first
// control, and gives it back to where it was when it closes.
TEST_F(ImportWizard, EachOverlayOpensWithTheFocusInItAndGivesItBack) {
    struct Case {
        const char* opener;
        const char* first;
        const char* close;
    };
    Drive([&] {
        ToPage1();
        // A field is added so the Assign overlay has a selected field to act on.
        Press("cmdAddField");
        for (const Case& c : {Case{"cmdAssign", "lstAssign", "cmdAssignCancel"},
                              Case{"cmdAnalyze", "cmdAnalyzeOK", "cmdAnalyzeOK"},
                              Case{"cmdDateFormat", "cmbDateFormat", "cmdDateFormatOK"}}) {
            // Each overlay is opened and closed with Space on a focused button, as a keyboard user
            // would.
            W<QWidget>(c.opener)->setFocus();
            QTest::keyClick(W<QWidget>(c.opener), Qt::Key_Space);
            EXPECT_EQ(FocusedName(), c.first) << c.opener;
            QTest::keyClick(W<QWidget>(c.close), Qt::Key_Space);
            EXPECT_EQ(FocusedName(), c.opener) << c.close;
        }
    });
}

// The finish page shows "Relative" and "Absolute" twice; each is read with its pair's caption.
TEST_F(ImportWizard, TheIdOptionsAreReadWithTheCaptionOfTheirPair) {
    Drive([this] {
        QStringList names;
        // The names are read in findChildren order through Qt's accessibility interface, the text
        // a screen reader gets.
        for (auto* option : W<QWidget>("Frame1_3")->findChildren<QRadioButton*>())
            names << QAccessible::queryAccessibleInterface(option)->text(QAccessible::Name);
        EXPECT_EQ(names, QStringList({"Category ID Relative", "Category ID Absolute",
                                      "Supplier ID Relative", "Supplier ID Absolute"}));
    });
}

TEST_F(ImportWizard, TheDateFormatOverlaySetsThePattern) {
    Drive([this] {
        ToPage1();
        Press("cmdDateFormat");
        EXPECT_TRUE(Shows("FrameDateFormat"));
        EXPECT_EQ(CommandRow(), "grey grey grey -");
        Press("cmdDateFormatOK");
        // OK without changes keeps mm-dd-yy.
        EXPECT_EQ(Label("lblDtFormat1"), "mm-dd-yy") << "OK without changes keeps it";
        Press("cmdDateFormat");
        // The list indexes chosen here give the pattern checked below, and the lead label takes
        // the chosen order as "DMY with:".
        W<ComboList>("cmbDateFormat")->setCurrentText("DMY");
        W<ComboList>("cmbDay")->SetListIndex(2);
        W<ComboList>("cmbMon")->SetListIndex(1);
        W<ComboList>("cmbYear")->SetListIndex(1);
        Press("cmdDateFormatOK");
        EXPECT_EQ(Label("lblDtFormat0"), "DMY with:");
        EXPECT_EQ(Label("lblDtFormat1"), "dddd-mmm-yyyy");
        EXPECT_EQ(CommandRow(), "on on on -");
    });
}

TEST_F(ImportWizard, OnlyTheKeyMappedKeepsThePageWithTheHints) {
    Drive([this] {
        // The header row is skipped. Only the key gets a target, because the second field is left
        // unmapped.
        Layout("Products", Fixture("products-comma.csv"), {"ProductID", ""});
        Press("cmdNext");
        EXPECT_TRUE(Shows("Frame1_1"));
        const QString error = "Error - You need to assign to at least one field in the table "
                              "\r\nother than the Key.";
        EXPECT_EQ(messages.Last(), error);
        Press("cmdBack"); // the box is on page 2: read through the control itself
        // The result box holds the message with CRLF turned into LF, then the hints block framed
        // by two 60-dash rules.
        EXPECT_EQ(TestResult(),
                  QString(error).replace("\r\n", "\n") + "\n" + QString(60, '-') + "\nHints:\n" +
                      QString(60, '-') +
                      "\n  1. Run Analyze for further information.\n"
                      "  2. Remove any title row by changing 'Start At Record Number'.\n");
    });
}

TEST_F(ImportWizard, TheTestRunListsEachRecordsProblemsOnceWithOneHintsBlock) {
    const QString file = WriteFile("problems.csv", "ID,Name,Cost\r\n"
                                                   "1,Widget,abc\r\n"
                                                   "2,,3.5\r\n"
                                                   "\r\n"
                                                   "nodelimiter\r\n"
                                                   "3,\"Two\r\nlines\",1\r\n"
                                                   "4,Last,2\r\n");
    Drive([&] {
        Layout("Products", file, {"ProductID", "ProductName", "Cost"});
        Press("cmdNext");
        ASSERT_TRUE(Shows("Frame1_2")) << "problems in records do not stop the wizard";
        // Each record's problems are listed once, and all records share one hints block at the
        // end.
        const QString rule(60, '-');
        EXPECT_EQ(TestResult(),
                  "Error @ Row[2] for Field mapped to 'Cost'\n"
                  "\tYou cannot assign text to a Currency.\n"
                  "Error @ Row[5] - The record cannot be split into Variable fields.\n"
                  "Error @ Row[5] for Field mapped to 'ProductID'\n"
                  "\tYou cannot assign text to a Number.\n"
                  "Error @ Row[5] for Field mapped to 'Cost'\n"
                  "\tYou cannot assign text to a Currency.\n"
                  "Error @ Row[5] - The output record is empty.\n" +
                      rule + "\nHints:\n" + rule +
                      "\n  1. Run Analyze for further information.\n"
                      "  2. Remove any title row by changing 'Start At Record Number'.\n");
        auto* grid = W<FlexGrid>("MSFlexGrid1");
        // The grid has the header plus five records. The blank line is not a record, and the
        // quoted two-line field forms one record.
        ASSERT_EQ(grid->Rows(), 6) << "the header row and the five records";
        // The key's column heading carries a leading "*".
        EXPECT_EQ(grid->TextMatrix(0, 0), "*ProductID");
        EXPECT_EQ(grid->TextMatrix(0, 1), "ProductName");
        int cost = 0;
        // Cost is found by its heading rather than assumed at a fixed column.
        while (cost < grid->Cols() && grid->TextMatrix(0, cost) != "Cost")
            ++cost;
        EXPECT_EQ(grid->TextMatrix(1, cost), "abc") << "the preview does not check";
        // The preview shows "abc" unchecked but formats 3.5 as "3.50".
        EXPECT_EQ(grid->TextMatrix(2, cost), "3.50");
        EXPECT_EQ(grid->TextMatrix(4, 1), "Two\r\nlines") << "a quoted field spans lines";
        // The colours are the ones the test expects: mapped data cells, unmapped data cells and
        // the header row.
        EXPECT_EQ(grid->CellBackColor(2, cost), QColor(0xFF, 0xFF, 0xC0));
        EXPECT_EQ(grid->CellBackColor(2, 2), QColor(Qt::white));
        EXPECT_EQ(grid->CellBackColor(0, 2), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(grid->Row(), 1);

        Press("cmdBack");
        // Running the test again replaces the old result rather than adding to it, so "Hints:"
        // still appears once.
        Press("cmdNext");
        EXPECT_EQ(TestResult().count("Hints:"), 1) << "a second run starts afresh";
    });
    const QString clean = WriteFile("clean.csv", "ID,Name\r\n1,One\r\n2,Two\r\n");
    Drive([&] {
        // The key is unmapped, yet column 1 still holds ProductName, and a clean run leaves the
        // result empty.
        Layout("Products", clean, {"", "ProductName"});
        Press("cmdNext");
        EXPECT_TRUE(Shows("Frame1_2"));
        EXPECT_EQ(TestResult(), "");
        EXPECT_EQ(W<FlexGrid>("MSFlexGrid1")->TextMatrix(2, 1), "Two");
    });
}

TEST_F(ImportWizard, TheTestRunAndThePreviewRefuseWhatTheImportRefuses) {
    struct Case {
        QByteArray line; // Name, Cost, UnitsInStock
        QString field;
        QString testRun; // the message tail after the row's heading
        QString finish;  // the import's error
    };
    const Case cases[] = {
        {"A,1e400,1", "Cost", "'1e400' is too large a number.",
         "Line 1: '1e400' is too large a number (Cost)"},
        {"B,2,1.5", "UnitsInStock", "'1.5' is not a whole number.",
         "Line 1: '1.5' is not a whole number (UnitsInStock)"},
        {"C,2,3000000000", "UnitsInStock",
         "'3000000000' is not a whole number from -2147483648 to 2147483647.",
         "Line 1: '3000000000' is not a whole number from -2147483648 to 2147483647 "
         "(UnitsInStock)"},
        {"D,,3", "Cost", "You cannot assign text to a Currency.",
         "Line 1: '' is not a number (Cost)"},
        {"E,2,", "UnitsInStock", "You cannot assign text to a Number.",
         "Line 1: '' is not a whole number (UnitsInStock)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line.constData());
        const QString file = WriteFile("odd.csv", k.line + "\r\n");
        Drive([&] {
            // false keeps the start record at 1, so the single line is read as data.
            Layout("Products", file, {"ProductName", "Cost", "UnitsInStock"}, false);
            Press("cmdNext");
            ASSERT_TRUE(Shows("Frame1_2"));
            EXPECT_TRUE(TestResult().startsWith("Error @ Row[1] for Field mapped to '" + k.field +
                                                "'\n\t" + k.testRun + "\n"))
                << qPrintable(TestResult());
            auto* grid = W<FlexGrid>("MSFlexGrid1");
            int column = 0;
            while (column < grid->Cols() && grid->TextMatrix(0, column) != k.field)
                ++column;
            // In each line, Cost is the second comma part and UnitsInStock the third.
            EXPECT_EQ(grid->TextMatrix(1, column), k.line.split(',').at(k.field == "Cost" ? 1 : 2))
                << "the preview shows a refused value as it stands";
            Press("cmdNext");
            Press("cmdFinish");
            EXPECT_EQ(Label("lblError"), "Error importing file - " + k.finish + ".");
        });
    }
    // No refused run leaves a row behind, neither in Products nor in Stock, which the import also
    // writes (see TheFinishPageShowsTheRunsTimesAndOutcome).
    EXPECT_EQ(Count("Products"), 0);
    EXPECT_EQ(Count("Stock"), 0);

    // A line of NUL characters fills nothing, even where a text takes it.
    const QString nul = WriteFile("nul.csv", QByteArray(6, '\0') + "\r\n");
    Drive([&] {
        // Six NUL bytes map to ProductName alone, yet the output record still comes out empty.
        Layout("Products", nul, {"ProductName"}, false);
        Press("cmdNext");
        EXPECT_TRUE(TestResult().contains("Error @ Row[1] - The output record is empty."))
            << qPrintable(TestResult());
        Press("cmdNext");
        Press("cmdFinish");
        EXPECT_EQ(Label("lblError"),
                  "Error importing file - Line 1: the record fills no field of the table.");
    });
    EXPECT_EQ(Count("Products"), 0);
}

// The test run, the preview and the import convert a field alike: the test run refuses
// exactly what the import refuses, and the preview shows what the import stores.
TEST_F(ImportWizard, ThePreviewShowsWhatTheImportStoresAndTheTestRunTakesWhatItTakes) {
    struct Case {
        QByteArray line; // Name, Cost, Discontinued
        QString cost;    // as the preview shows it and the inventory keeps it
        QString discontinued;
    };
    // Cost keeps up to four decimals and at least two: 0.00015 becomes 0.0002, and 12.5 becomes
    // 12.50. Yes, True, 1 and -1 store -1, while No and false store 0.
    const Case taken[] = {
        {"A,1.2345,Yes", "1.2345", "-1"}, {"B,0.00015,No", "0.0002", "0"},
        {"C,12.5,True", "12.50", "-1"},   {"D,3,false", "3.00", "0"},
        {"E,-0.001,1", "-0.001", "-1"},   {"F,7.1,-1", "7.10", "-1"},
    };
    QByteArray lines;
    QStringList stored;
    for (const Case& k : taken) {
        lines += k.line + "\r\n";
        // Builds each expected row as first letter|cost|discontinued, matching the '|' joining
        // QueryRows uses, for example "A|1.2345|-1".
        stored << k.line.left(1) + '|' + k.cost + '|' + k.discontinued;
    }
    const QString file = WriteFile("kept.csv", lines);
    Drive([&] {
        Layout("Products", file, {"ProductName", "Cost", "Discontinued"}, false);
        Press("cmdNext");
        ASSERT_TRUE(Shows("Frame1_2"));
        EXPECT_EQ(TestResult(), "");
        auto* grid = W<FlexGrid>("MSFlexGrid1");
        const auto column = [&](const QString& name) {
            int at = 0;
            while (at < grid->Cols() && grid->TextMatrix(0, at) != name)
                ++at;
            return at;
        };
        for (int row = 1; row <= int(std::size(taken)); ++row) {
            const Case& k = taken[row - 1];
            EXPECT_EQ(grid->TextMatrix(row, column("Cost")), k.cost) << k.line.constData();
            EXPECT_EQ(grid->TextMatrix(row, column("Discontinued")), k.discontinued)
                << k.line.constData();
        }
        Press("cmdNext");
        Press("cmdFinish");
        EXPECT_EQ(Label("lblError"), "");
    });
    // The query formats Cost as the preview does. round(3, 2) equals 3, giving "3.00".
    // round(0.0002, 2) does not equal 0.0002, so it shows as text, "0.0002".
    EXPECT_EQ(QueryRows(*inventory.Open(),
                        "SELECT ProductName, CASE WHEN round(Cost, 2) = Cost "
                        "THEN printf('%.2f', Cost) ELSE CAST(Cost AS TEXT) END, Discontinued "
                        "FROM Products ORDER BY ProductName"),
              stored);

    // What the import refuses the test run lists in the import's words.
    for (const char* value : {"maybe", "2", "Y"}) {
        SCOPED_TRACE(value);
        const QString odd = WriteFile("odd.csv", QByteArray("G,1,") + value + "\r\n");
        Drive([&] {
            Layout("Products", odd, {"ProductName", "Cost", "Discontinued"}, false);
            Press("cmdNext");
            const QString refusal = QString("'%1' is not Yes or No").arg(value);
            EXPECT_TRUE(TestResult().startsWith(
                "Error @ Row[1] for Field mapped to 'Discontinued'\n\t" + refusal + ".\n"))
                << qPrintable(TestResult());
            Press("cmdNext");
            Press("cmdFinish");
            EXPECT_EQ(Label("lblError"),
                      "Error importing file - Line 1: " + refusal + " (Discontinued).");
        });
    }
    EXPECT_EQ(Count("Products"), int(std::size(taken)));
}

// UTF-16 text, byte-order mark or not, is shown, checked and imported as the text it holds.
TEST_F(ImportWizard, AUtf16FileIsReadInEitherOrderWithOrWithoutItsMark) {
    const QString text = QString::fromUtf16(u"Crème,2.5\r\nZürich €,3\r\n");
    int number = 0;
    for (const bool little : {true, false})
        for (const bool marked : {true, false}) {
            SCOPED_TRACE(std::string(little ? "LE" : "BE") + (marked ? " marked" : ""));
            QByteArray bytes;
            // Every character here fits one UTF-16 unit, so each one is written as two bytes in
            // the chosen order. A marked file starts with U+FEFF.
            for (const QChar c : (marked ? QString(QChar(0xFEFF)) : QString()) + text) {
                const char low = char(c.unicode() & 0xFF);
                const char high = char(c.unicode() >> 8);
                bytes += little ? QByteArray(1, low) + high : QByteArray(1, high) + low;
            }
            // Four distinct files, wide1 to wide4, one per order and mark combination.
            const QString file = WriteFile(QString("wide%1.csv").arg(++number), bytes);
            Drive([&] {
                Layout("Products", file, {"ProductName", "Cost"}, false);
                // The view shows the decoded text, without the mark and without the final line
                // break.
                EXPECT_EQ(W<QPlainTextEdit>("txtViewFile")->toPlainText(),
                          QString::fromUtf16(u"Crème,2.5\nZürich €,3"));
                EXPECT_EQ(W<TextBox>("txtRecEnd")->text(), "2");
                Press("cmdNext");
                ASSERT_TRUE(Shows("Frame1_2"));
                EXPECT_EQ(TestResult(), "");
                auto* grid = W<FlexGrid>("MSFlexGrid1");
                ASSERT_EQ(grid->Rows(), 3);
                EXPECT_EQ(grid->TextMatrix(2, 1), QString::fromUtf16(u"Zürich €"));
                Press("cmdNext");
                Press("cmdFinish");
                EXPECT_EQ(Label("lblError"), "");
            });
        }
    // All four imports store the same two rows, so DISTINCT leaves two. Cost is joined as the
    // stored number, so 2.5 shows as "2.5".
    EXPECT_EQ(QueryRows(*inventory.Open(), "SELECT DISTINCT ProductName || '|' || Cost "
                                           "FROM Products ORDER BY 1"),
              QStringList({QString::fromUtf16(u"Crème|2.5"), QString::fromUtf16(u"Zürich €|3")}));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ImportWizard, AFieldWithTwoTargetsFillsBothCells) {
    const QString file = WriteFile("two.csv", "Acme,Main Street\r\n");
    Drive([&] {
        // Entered through ToPage1, so the header box stays off and the single line is data.
        ToPage1("Suppliers", file);
        MapFields({"SupplierName", ""});
        SelectRow(1);
        Press("cmdAssign");
        AssignRows({"Address", "City"});
        Press("cmdNext");
        auto* grid = W<FlexGrid>("MSFlexGrid1");
        ASSERT_EQ(grid->Rows(), 2);
        for (int col = 0; col < grid->Cols(); ++col) {
            const QString field = grid->TextMatrix(0, col);
            const bool filled = field == "Address" || field == "City";
            if (filled) {
                EXPECT_EQ(grid->TextMatrix(1, col), "Main Street");
            }
            // Only mapped cells carry the highlight colour: SupplierName and both targets of the
            // second field.
            EXPECT_EQ(grid->CellBackColor(1, col) == QColor(0xFF, 0xFF, 0xC0),
                      filled || field == "SupplierName")
                << qPrintable(field);
        }
    });
}

// A field with targets of different types is converted for each target from the text the file
// holds: each target gets its own value, the preview shows each, and a value one target
// refuses refuses the record in the test run and in the import alike.
TEST_F(ImportWizard, AFieldWithTargetsOfDifferentTypesIsConvertedForEachTarget) {
    struct Case {
        QByteArray line; // Name, then the field with two targets
        std::initializer_list<const char*> targets;
        QStringList preview; // each target's cell
        QString testRun;     // the test run's message tail, "" for none
        QString stored;      // each target as the inventory keeps it (quoted), "" when refused
        QString finish;      // the import's error
    };
    // Each target gets its own conversion from the same text. "Yes" is kept as text for one target
    // and stored as -1 for the other. For D, Cost takes 1.50, but UnitsInStock refuses 1.5, so the
    // whole record is refused and nothing is stored.
    const Case cases[] = {
        {"A,7", {"Cost", "UnitsInStock"}, {"7.00", "7"}, "", "7|7", ""},
        {"B,Yes", {"ProductDescription", "Discontinued"}, {"Yes", "-1"}, "", "'Yes'|-1", ""},
        {"C,1", {"Discontinued", "UserField1"}, {"-1", "1"}, "", "-1|'1'", ""},
        {"D,1.5",
         {"Cost", "UnitsInStock"},
         {"1.50", "1.5"},
         "Error @ Row[1] for Field mapped to 'UnitsInStock'\n\t'1.5' is not a whole number.\n",
         "",
         "Error importing file - Line 1: '1.5' is not a whole number (UnitsInStock)."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line.constData());
        const QString file = WriteFile("typed.csv", k.line + "\r\n");
        Drive([&] {
            Layout("Products", file, {"ProductName", ""}, false);
            SelectRow(1);
            Press("cmdAssign");
            // Row 1 is the unmapped second field, which here gets both targets.
            AssignRows(k.targets);
            Press("cmdNext");
            ASSERT_TRUE(Shows("Frame1_2"));
            if (k.testRun.isEmpty())
                EXPECT_EQ(TestResult(), "");
            else
                EXPECT_TRUE(TestResult().startsWith(k.testRun)) << qPrintable(TestResult());
            auto* grid = W<FlexGrid>("MSFlexGrid1");
            QStringList shown;
            for (const char* target : k.targets)
                for (int col = 0; col < grid->Cols(); ++col)
                    if (grid->TextMatrix(0, col) == target)
                        shown << grid->TextMatrix(1, col);
            EXPECT_EQ(shown, k.preview);
            Press("cmdNext");
            Press("cmdFinish");
            EXPECT_EQ(Label("lblError"), k.finish);
        });
        // quote() shows each column's stored type: text comes back in quotes and numbers come back
        // bare.
        QStringList quoted;
        for (const char* target : k.targets)
            quoted << QString("quote(%1)").arg(target);
        EXPECT_EQ(QueryRows(*inventory.Open(), "SELECT " + quoted.join(", ") +
                                                   " FROM Products WHERE ProductName = '" +
                                                   k.line.left(1) + "'"),
                  k.stored.isEmpty() ? QStringList() : QStringList{k.stored});
    }
    // Cases A, B and C each add one row, and D adds none.
    EXPECT_EQ(Count("Products"), 3);
}

TEST_F(ImportWizard, TheFinishPageShowsTheRunsTimesAndOutcome) {
    Drive([this] {
        // The mapping follows the fixture's columns by position, with "" leaving a column
        // unimported.
        Layout("Products", Fixture("products-comma.csv"),
               {"", "ProductName", "", "", "", "", "Cost", "UnitPrice", "UnitsInStock"});
        Press("cmdNext");
        Press("cmdNext");
        // The status strip appears only once the run starts, and ends at "100%".
        EXPECT_FALSE(Shows("picStatus"));
        Press("cmdFinish");
        EXPECT_EQ(Label("lblProgress"), "Processed 3 records.");
        EXPECT_EQ(W<QWidget>("picStatus")->accessibleName(), "100%");
        EXPECT_TRUE(Label("lblStartedAt").startsWith("Started at: "));
        EXPECT_TRUE(Label("lblStoppedAt").startsWith("Stopped at: "));
        EXPECT_EQ(Label("lblError"), "");
    });
    EXPECT_EQ(Count("Products"), 3);
    EXPECT_EQ(Count("Stock"), 3);

    Drive([this] {
        Layout("Products", Fixture("bad-units.csv"),
               {"", "ProductName", "", "", "", "", "Cost", "UnitPrice", "UnitsInStock"});
        Press("cmdNext");
        Press("cmdNext");
        Press("cmdFinish");
        EXPECT_EQ(Label("lblError"),
                  "Error importing file - Line 5: 'abc' is not a whole number (UnitsInStock).");
        // The refused file is rejected as a whole. Its error shows, while progress, strip and
        // times stay blank, and only Close stays on.
        EXPECT_TRUE(Shows("lblError"));
        // The refused run wrote nothing: no record in progress, no strip, no times.
        EXPECT_EQ(Label("lblProgress"), "");
        EXPECT_FALSE(Shows("picStatus"));
        EXPECT_EQ(Label("lblStartedAt"), "");
        EXPECT_EQ(Label("lblStoppedAt"), "");
        EXPECT_EQ(Row({"cmdBack", "cmdNext", "cmdFinish", "cmdClose"}), "grey grey grey on");
    });
    EXPECT_EQ(Count("Products"), 3) << "a rejected file imports nothing";

    QByteArray many = "Name\r\n";
    // One header line, then 3000 items, each followed by a blank line: 1 + 2 × 3000 = 6001 lines
    // in all.
    for (int i = 1; i <= 3000; ++i)
        many += "Item " + QByteArray::number(i) + "\r\n\r\n";
    const QString file = WriteFile("many.csv", many);
    Drive([&] {
        Layout("Products", file, {"ProductName"});
        Press("cmdNext");
        Press("cmdNext");
        QString during;
        // A timer runs while the data layer writes: the window is never left frozen.
        QTimer::singleShot(0, wizard, [&] { during = Label("lblProgress"); });
        Press("cmdFinish");
        EXPECT_EQ(during, "Processing record: 1002 of 6001...");
        EXPECT_EQ(Label("lblProgress"), "Processed 3000 records.") << "blank lines are no records";
    });
    // The 3 earlier rows plus the 3000 items: blank lines add no record.
    EXPECT_EQ(Count("Products"), 3003);
}

TEST_F(ImportWizard, EachOpeningStartsInTheInputFile) {
    // The shared WizardTest check, run for this wizard's task.
    ExpectEachOpeningStartsInTheInputFile("Import Text Data");
}

// A refusal is read out as a message box is, once the keyboard is on Close, the one command
// left; a run that refuses nothing has nothing to announce.
TEST_F(ImportWizard, ARefusedRunIsAnnouncedWithTheKeyboardOnClose) {
    struct Case {
        QByteArray lines;
        QString refusal;
    };
    const Case cases[] = {
        {"Lamp,2\r\nChair,3\r\nDesk,abc\r\n",
         "Error importing file - Line 3: 'abc' is not a number (UnitPrice)."},
        {"Lamp,2\r\n", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lines.constData());
        const QString file = WriteFile("prices.csv", k.lines);
        Drive([&] {
            Layout("Products", file, {"ProductName", "UnitPrice"}, false);
            Press("cmdNext");
            Press("cmdNext");
            // Records what the error label announces for the length of this Drive.
            AlertsRead alerts(W<AlertLabel>("lblError"));
            // Finish is pressed by key so the focus path is the keyboard's own.
            PressByKey("cmdFinish");
            EXPECT_EQ(Label("lblError"), k.refusal);
            // The refused run is announced once with the label's text, and the clean run announces
            // nothing. Both leave the focus on Close.
            EXPECT_EQ(alerts.read,
                      k.refusal.isEmpty() ? QStringList() : QStringList{"alert: " + k.refusal});
            EXPECT_TRUE(FocusComesTo("cmdClose"));
        });
    }
}

TEST_F(ImportWizard, RelativeIdsFollowTheHighestAndAbsoluteOnesStay) {
    // The highest existing IDs are category 5 and supplier 8. Relative IDs are added to them: A's
    // 1 and 2 become 6 and 10, while 0 stays 0.
    Execute("INSERT INTO [Product Categories] (CategoryID, CategoryName) VALUES (5, 'Five')");
    Execute("INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (8, 'Eight')");
    const QString file = WriteFile("ids.csv", "Name,Category,Supplier\r\n"
                                              "A,1,2\r\n"
                                              "B,0,0\r\n");
    for (const bool absolute : {false, true}) {
        Drive([&] {
            Layout("Products", file, {"ProductName", "CategoryID", "SupplierID"});
            Press("cmdNext");
            Press("cmdNext");
            // The relative run clicks nothing, keeping the default. The absolute run clicks every
            // option captioned "Absolute", one in each pair.
            for (QRadioButton* option : wizard->findChildren<QRadioButton*>())
                if (absolute && option->text() == "Absolute")
                    option->click();
            Press("cmdFinish");
            EXPECT_EQ(Label("lblError"), "");
        });
    }
    // Ordered by ProductID, so the relative run's rows come first, then the absolute run's rows
    // with 1 and 2 kept as they are.
    EXPECT_EQ(QueryRows(*inventory.Open(), "SELECT ProductName, CategoryID, SupplierID FROM "
                                           "Products ORDER BY ProductID"),
              (QStringList{"A|6|10", "B|0|0", "A|1|2", "B|0|0"}));
}

TEST_F(ImportWizard, TheBackupIsAKeyedNewFileThatNeverReplacesOne) {
    const QString existing = WriteFile("taken.tov02a", "keep me");
    // A journal an earlier file of the name left would be taken for the backup's own.
    WriteFile("left.tov02a-journal", "an earlier file's change");
    const QString fresh = TestFolder() + "/copy";
    Drive([&] {
        Layout("Product Categories", Fixture("products-comma.csv"), {"", "CategoryName"});
        Press("cmdNext");
        Press("cmdNext");
        // Four answers for four Backups: an existing file, a name whose journal exists, a new
        // name, and a cancel.
        files.answers.push_back(existing);
        files.answers.push_back(TestFolder() + "/left.tov02a");
        files.answers.push_back(fresh);
        files.answers.push_back(std::nullopt);
        Press("cmdBackup");
        EXPECT_EQ(messages.Last(),
                  "taken.tov02a already exists - You must choose a different name.");
        EXPECT_EQ(Label("lblBackup"), "");
        Press("cmdBackup");
        EXPECT_EQ(messages.Last(), "left.tov02a-journal, left beside left.tov02a by an earlier "
                                   "file of that name, already exists - You must choose a "
                                   "different name.");
        EXPECT_EQ(Label("lblBackup"), "");
        Press("cmdBackup");
        // The name given without an extension gets ".tov02a" added.
        EXPECT_EQ(Label("lblBackup"), fresh + ".tov02a");
        Press("cmdBackup"); // cancelled
        EXPECT_EQ(Label("lblBackup"), fresh + ".tov02a");
        // Only the two refusals raised messages; the cancel raised none.
        EXPECT_EQ(messages.messages.size(), 2u);
        ASSERT_FALSE(files.requests.empty());
        EXPECT_EQ(files.requests[0].title, "Save Inventory As...");
        // The first dialog opens in the inventory files folder with an empty name.
        EXPECT_EQ(files.requests[0].fileName, "") << "no pattern offered as the name";
        EXPECT_EQ(files.requests[0].folder, InventoryFilesFolder());
    });
    // The refused existing file keeps its content, and no file was made beside the leftover
    // journal.
    QFile taken(existing);
    taken.open(QIODevice::ReadOnly);
    EXPECT_EQ(taken.readAll(), "keep me");
    EXPECT_FALSE(QFileInfo::exists(TestFolder() + "/left.tov02a"));
    // The backup opens only with the inventory password. It holds no categories, because Finish
    // was never pressed, so it records the state before any import.
    EXPECT_THROW(db::Connection::OpenFile(fresh + ".tov02a", "wrong"), db::Error) << "keyed";
    auto copy = db::Connection::OpenFile(fresh + ".tov02a", korv::InventoryPassword());
    EXPECT_EQ(copy->Query("SELECT count(*) FROM [Product Categories]").Field(0).toInteger(), 0)
        << "the state before the import";
}

} // namespace
