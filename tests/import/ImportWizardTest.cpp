// The text import wizard as a person drives it from the main window's task list.
#include "ComboList.h"
#include "CstmBtn.h"
#include "ImportDialogs.h"
#include "ShellTestSupport.h"
#include "TextBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

QString Fixture(const QString& name) {
    return QDir(qEnvironmentVariable("KORV_SOURCE_DIR")).filePath("tests/fixtures/import/" + name);
}

class ImportWizard : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterImportDialogs();
        Start();
    }

    // Opens the wizard from the task list, runs steps in it, and closes it if steps did not.
    void Drive(std::function<void()> steps) {
        WhenModalShows([this, steps](QWidget* shown) {
            wizard = qobject_cast<QDialog*>(shown);
            wizard->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(wizard));
            locksWhileOpen = Locks();
            steps();
            if (wizard->isVisible())
                wizard->done(QDialog::Rejected);
        });
        ClickTask("Import Text Data");
    }
    int Locks() {
        return int(inventory.Open()->Query("SELECT count(*) FROM IStatus").Field(0).toInteger());
    }

    template <class T> T* W(const char* name) { return Control<T>(*wizard, name); }
    void Press(const char* button) { QTest::mouseClick(W<QWidget>(button), Qt::LeftButton); }
    bool Shows(const char* name) { return W<QWidget>(name)->isVisible(); }
    // The command row as a person sees it: each command "on", "grey" (its twin) or "-".
    QString Row(std::initializer_list<const char*> commands) {
        QStringList states;
        for (const char* command : commands)
            states << (Shows(command)                                     ? "on"
                       : Shows((QByteArray(command) + "Off").constData()) ? "grey"
                                                                          : "-");
        return states.join(' ');
    }
    QString CommandRow() { return Row({"cmdBack", "cmdNext", "cmdCancel", "cmdClose"}); }
    QString FieldButtons() { return Row({"cmdRemove", "cmdMoveUp", "cmdMoveDown"}); }

    void SetInputFile(const QString& path) {
        auto* box = W<TextBox>("txtInputFile");
        box->setFocus();
        box->setText(path);
        // Leaving the box checks the file; sent as such, since the offscreen platform does not
        // always hand the wizard the active window.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &leave);
    }
    void ChooseTable(const QString& table) {
        auto* list = W<ComboList>("cmbTableNames");
        list->setFocus();
        while (list->currentText() != table && list->currentIndex() < list->count() - 1)
            QTest::keyClick(list, Qt::Key_Down);
        W<QWidget>("txtInputFile")->setFocus();
    }
    void ToPage1(const QString& table = "Products") {
        SetInputFile(Fixture("products-comma.csv"));
        ChooseTable(table);
        Press("cmdNext");
    }
    QStringList Items(const char* list) {
        QStringList texts;
        for (int row = 0; row < W<QListWidget>(list)->count(); ++row)
            texts << W<QListWidget>(list)->item(row)->text();
        return texts;
    }
    void SelectRow(int row) {
        auto* list = W<QListWidget>("lstInputFields");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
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

    QDialog* wizard = nullptr;
    int locksWhileOpen = -1;
};

TEST_F(ImportWizard, NextAndBackFollowTheStateTable) {
    Drive([this] {
        EXPECT_EQ(wizard->windowTitle(), "Data Import Wizard");
        EXPECT_EQ(CommandRow(), "grey on on -");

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
        Press("cmdBack");
        Press("cmdBack");
        EXPECT_TRUE(Shows("Frame1_0"));
        EXPECT_EQ(CommandRow(), "grey on on -");
        EXPECT_EQ(messages.messages.size(), 4u);
    });
}

TEST_F(ImportWizard, CountsTheLinesOfTheChosenFileAndNamesAMissingOne) {
    const QString empty = QDir::temp().filePath("korv-empty.csv");
    QFile(empty).open(QIODevice::WriteOnly);
    Drive([&] {
        SetInputFile("  " + Fixture("products-comma.csv") + " ");
        EXPECT_EQ(W<TextBox>("txtInputFile")->text(), Fixture("products-comma.csv"));
        EXPECT_EQ(W<TextBox>("txtRecEnd")->text(), "4");
        SetInputFile(empty);
        EXPECT_EQ(W<TextBox>("txtRecStart")->text(), "1");
        EXPECT_EQ(W<TextBox>("txtRecEnd")->text(), "0");

        files.answers.push_back(std::nullopt);
        Press("cmdBrowse");
        EXPECT_EQ(W<TextBox>("txtInputFile")->text(), empty) << "a cancelled Browse keeps it";
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].title, "Open Input File...");

        SetInputFile("/no/such/file.csv");
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.Last(), "/no/such/file.csv does not exist.");
        ChooseTable("Suppliers");
        Press("cmdNext");
        EXPECT_TRUE(messages.Last().startsWith("Error: Cannot read the file /no/such/file.csv"));
        EXPECT_TRUE(Shows("Frame1_1")) << "a file that cannot be read blocks nothing";
    });
    QFile::remove(empty);
}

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
        messages.answers.push_back(korv::MessageAnswer::No);
        ToPage1();
        Press("cmdCancel");
        EXPECT_EQ(messages.Last(), "Are you sure you want to cancel?");
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_TRUE(Shows("Frame1_1"));
        QTest::keyClick(wizard, Qt::Key_Escape);
        EXPECT_TRUE(wizard->isVisible()) << "Esc is no way out";
        Press("cmdCancel"); // answered Yes
        EXPECT_FALSE(wizard->isVisible());
    });
    EXPECT_EQ(locksWhileOpen, 1);
    EXPECT_EQ(Locks(), 0);

    Drive([this] { wizard->close(); }); // the window manager's close
    EXPECT_EQ(locksWhileOpen, 1);
    EXPECT_EQ(Locks(), 0);

    Drive([this] {
        EXPECT_TRUE(Shows("Frame1_0")) << "a new opening starts on page 0";
        EXPECT_TRUE(Items("lstInputFields").isEmpty());
        EXPECT_EQ(W<QLabel>("lblDtFormat1")->text(), "mm-dd-yy");
        EXPECT_TRUE(W<QWidget>("optCatID0")->property("checked").toBool());
        SetInputFile(Fixture("products-comma.csv"));
        ChooseTable("Product Categories");
        Press("cmdNext");
        W<QCheckBox>("chkIncludesFieldNames")->click();
        Press("cmdAddField");
        Press("cmdAddField");
        SelectRow(1);
        Press("cmdAssign");
        AssignRows({"CategoryName"});
        Press("cmdNext");
        Press("cmdNext");
        Press("cmdFinish");
        EXPECT_EQ(Row({"cmdBack", "cmdNext", "cmdFinish", "cmdCancel", "cmdClose"}),
                  "grey grey grey - on");
        EXPECT_EQ(W<QLabel>("lblProgress")->text(), "Processed 3 records.");
        Press("cmdClose");
    });
    EXPECT_EQ(locksWhileOpen, 1);
    EXPECT_EQ(Locks(), 0);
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
        EXPECT_EQ(FieldButtons(), "on on grey");
        SelectRow(0);
        EXPECT_EQ(FieldButtons(), "on grey on");
        SelectRow(1);
        EXPECT_EQ(FieldButtons(), "on on on");
        Press("cmdRemove");
        Press("cmdAddField");
        EXPECT_EQ(Items("lstInputFields"),
                  (QStringList{"<UserField1>", "<UserField3>", "<UserField4>"}));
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
        QTest::mouseClick(W<QWidget>("optFixed"), Qt::LeftButton);
        SelectRow(0);
        TypeInto(W<TextBox>("txtFieldLen"), "7");
        Press("cmdAssign");
        AssignRows({"ProductName"});
        Press("cmdMoveDown");
        EXPECT_EQ(Items("lstInputFields"), (QStringList{"<UserField2>", "<UserField1>"}));
        EXPECT_EQ(Items("lstMapTo"), (QStringList{"<Not Assigned>", "ProductName"}));
        EXPECT_EQ(W<QListWidget>("lstInputFields")->currentRow(), 1);
        EXPECT_EQ(W<TextBox>("txtFieldLen")->text(), "7");
        EXPECT_EQ(FieldButtons(), "on on grey");
        SelectRow(0);
        EXPECT_EQ(W<TextBox>("txtFieldLen")->text(), "0");
        Press("cmdMoveDown");
        Press("cmdMoveUp");
        EXPECT_EQ(Items("lstMapTo"), (QStringList{"<Not Assigned>", "ProductName"}));
    });
}

TEST_F(ImportWizard, TheWidthBoxTakesDigitsAndTheSpinsStayWithin1And255) {
    Drive([this] {
        ToPage1();
        EXPECT_FALSE(W<QWidget>("txtFieldLen")->isEnabled());
        Press("cmdAddField");
        QTest::mouseClick(W<QWidget>("optFixed"), Qt::LeftButton);
        EXPECT_FALSE(W<QWidget>("cmbFieldDelim")->isEnabled());
        auto* box = W<TextBox>("txtFieldLen");
        box->selectAll();
        TypeInto(box, "3a0x0");
        EXPECT_EQ(box->text(), "300");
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
        EXPECT_TRUE(Shows("FrameAssign"));
        EXPECT_FALSE(W<QWidget>("Frame1_1")->isEnabled());
        EXPECT_EQ(CommandRow(), "grey grey grey -");
        AssignRows({"FirstName", "LastName"});
        EXPECT_FALSE(Shows("FrameAssign"));
        EXPECT_EQ(CommandRow(), "on on on -");
        EXPECT_EQ(Items("lstMapTo")[0], "FirstName,LastName");
        SelectRow(1);
        Press("cmdAssign");
        EXPECT_EQ(Items("lstAssign"), (QStringList{"<Not Assigned>", "EmployeeID", "Title", "EMail",
                                                   "Extension", "WorkPhone"}));
        Press("cmdAssignCancel");
        EXPECT_EQ(Items("lstMapTo")[1], "<Not Assigned>");
        SelectRow(0);
        Press("cmdAssign");
        AssignRows({"<Not Assigned>"});
        EXPECT_EQ(Items("lstMapTo")[0], "<Not Assigned>");
    });
    Drive([this] {
        ToPage1("Suppliers");
        Press("cmdAddField");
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
        Press("cmdMapOneToOne");
        EXPECT_TRUE(messages.messages.empty()) << "an empty list is not asked about";
        EXPECT_EQ(Items("lstInputFields"), (QStringList{"<UserField1>", "<UserField2>"}));
        EXPECT_EQ(Items("lstMapTo"), (QStringList{"CategoryID", "CategoryName"}));
        EXPECT_EQ(W<QListWidget>("lstInputFields")->currentRow(), 1);

        Press("cmdAddField");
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
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(5, header->height() / 2));
        EXPECT_EQ(W<TextBox>("txtRecStart")->text(), "2");
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(5, header->height() / 2));
        EXPECT_EQ(W<TextBox>("txtRecStart")->text(), "1");
    });
}

} // namespace
