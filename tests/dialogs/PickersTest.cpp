// The small pickers as a person uses them: the record-id picker, the go-to prompt and the
// card-expiry picker.
#include "DialogTestSupport.h"

#include "CardExpiryPicker.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "GoToPrompt.h"
#include "RecordIdPicker.h"
#include "Tables.h"
#include "TextBox.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// Fixture for the picker tests: each test gets the fake search, and one employee (ID 5, Ann Lee)
// is present for Find, Edit and Add to work on.
class Pickers : public RecordDialogTest {
protected:
    void SetUp() override {
        RecordDialogTest::SetUp();
        // Find buttons consult this fake, so a test sets its choice before each click; a null
        // choice acts as a cancelled search.
        search = &UseFakeSearch();
        Execute("INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (5, 'Ann', 'Lee')");
    }

    // Opens the dialog over the owner and runs person once it shows; one left open is closed.
    template <class Kind>
    Kind& Show(const char* formName, const std::function<void(QWidget*)>& person,
               const std::function<void(Kind&)>& inputs) {
        // The tests read a dialog returned by an earlier call after a later call has run, so they
        // rely on the registry giving back the same instance for a form name.
        Kind* dialog = Dialogs().Get<Kind>(formName);
        EXPECT_NE(dialog, nullptr);
        // Inputs are set before the dialog is shown, so its loading step already sees CurTable or
        // LoadDate.
        inputs(*dialog);
        WhenShown(person);
        // ShowModal blocks until the dialog closes, so person runs inside it and the dialog's
        // results can be read once this returns.
        dialog->ShowModal(&owner);
        return *dialog;
    }
    RecordIdPicker& PickEmployee(const std::function<void(QWidget*)>& person) {
        return Show<RecordIdPicker>("frmGetRecordID", person, [](RecordIdPicker& picker) {
            picker.CurTable = kEmployees;
            picker.setWindowTitle("Set Default Employee");
        });
    }
    GoToPrompt& GoTo(qint16 table, const std::function<void(QWidget*)>& person) {
        return Show<GoToPrompt>("frmGoTo", person,
                                [table](GoToPrompt& prompt) { prompt.CurTable = table; });
    }
    CardExpiryPicker& PickExpiry(QDate loadDate, const std::function<void(QWidget*)>& person) {
        return Show<CardExpiryPicker>("frmCCExpDate", person,
                                      [loadDate](CardExpiryPicker& p) { p.LoadDate = loadDate; });
    }
    // Index 0 is the month list and index 1 the year list.
    static QComboBox* List(QWidget* dialog, int index) {
        return dialog->findChild<QComboBox*>(QStringLiteral("cmbDate(%1)").arg(index));
    }
    static void ClickTool(QWidget* dialog, const char* name) {
        QTest::mouseClick(dialog->findChild<QToolButton*>(name), Qt::LeftButton);
    }
    // Box 0 holds the chosen record ID.
    static QString Id(QWidget* dialog) { return Box(dialog, 0)->text(); }

    FakeSearch* search = nullptr;
};

// The first run ends with OK and the second with Cancel, both on the same picker, so the results
// it holds always come from the most recent run.
TEST_F(Pickers, TheDefaultEmployeeIsFoundOrAddedThenPicked) {
    RecordIdPicker& picker = PickEmployee([&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Set Default Employee");
        EXPECT_EQ(Label(d, "lblTableName"), "Employees");
        EXPECT_EQ(Label(d, "Label1(0)"), "Employee ID");
        auto* edit = d->findChild<QToolButton*>("cmdEdit");
        EXPECT_FALSE(edit->isEnabled());
        Press(d, "cmdOK");
        EXPECT_EQ(messages.Texts(), QStringList{"You must enter an Employee ID."});

        // A cancelled search leaves the ID empty, and Edit stays disabled until an ID is found.
        search->choice = std::nullopt;
        ClickTool(d, "cmdFind");
        EXPECT_EQ(Id(d), "");
        search->choice = Found("5");
        ClickTool(d, "cmdFind");
        EXPECT_EQ(Id(d), "5");
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_EQ(search->tables.back(), kEmployees);

        // WhenModalShows drives the nested employee dialog; cancelling it keeps ID 5, and the
        // later check that the name is still Ann shows that the typed "Anne" was not written.
        WhenModalShows([](QWidget* employee) {
            EXPECT_EQ(Box(employee, 0)->text(), "5");
            Type(employee, 1, "Anne");
            Press(employee, "cmdCancel");
        });
        ClickTool(d, "cmdEdit");
        EXPECT_EQ(Id(d), "5");

        WhenModalShows([](QWidget* employee) { Press(employee, "cmdCancel"); });
        ClickTool(d, "cmdAdd");
        EXPECT_EQ(Id(d), "5");

        WhenModalShows([](QWidget* employee) {
            Type(employee, 1, "Bo");
            Type(employee, 2, "Ek");
            Press(employee, "cmdOK");
        });
        ClickTool(d, "cmdAdd");
        // The key of the newly added employee replaces the ID that was found.
        EXPECT_EQ(Id(d), Value("SELECT EmployeeID FROM Employees WHERE FirstName = 'Bo'"));
        Press(d, "cmdOK", Qt::Key_Enter);
    });
    EXPECT_FALSE(stayedOpen);
    // UserKeyPressed is 1 after OK and 0 after Cancel.
    EXPECT_EQ(picker.UserKeyPressed, 1);
    EXPECT_EQ(picker.RecordID, Value("SELECT EmployeeID FROM Employees WHERE FirstName = 'Bo'"));
    EXPECT_EQ(Value("SELECT FirstName FROM Employees WHERE EmployeeID = 5"), "Ann");

    PickEmployee([&](QWidget* d) {
        EXPECT_EQ(Id(d), "") << "the last choice is not shown";
        search->choice = Found("5");
        ClickTool(d, "cmdFind");
        Press(d, "cmdCancel", Qt::Key_Space);
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(picker.UserKeyPressed, 0);
    EXPECT_EQ(picker.RecordID, "");
}

// Every character but a digit is dropped, leading zeros vanish in the number, and only the first
// nine digits count: "12345678901" gives 123456789, while an empty box gives 0.
TEST_F(Pickers, GoToTakesDigitsOnly) {
    struct Case {
        const char* typed;
        const char* button;
        qint16 userKeyPressed;
        qint32 newRecordID;
    } cases[] = {
        {"", "cmdOK", 1, 0},
        {"000123", "cmdOK", 1, 123},
        {"1a2 -3.4+", "cmdOK", 1, 1234},
        {"12345678901", "cmdOK", 1, 123456789},
        {"77", "cmdCancel", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GoToPrompt& prompt = GoTo(kProducts, [&](QWidget* d) {
            EXPECT_TRUE(FocusComesTo(Box(d, 0)));
            TypeInto(Box(d, 0), c.typed);
            QTest::keyClick(Box(d, 0), Qt::Key_Enter);
            // Enter in the box does not press OK; only the button closes the prompt.
            EXPECT_TRUE(d->isVisible()) << "Enter in the box does nothing";
            Press(d, c.button, Qt::Key_Space);
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(prompt.UserKeyPressed, c.userKeyPressed);
        EXPECT_EQ(prompt.NewRecordID, c.newRecordID);
    }
    // A second prompt opens empty and titles itself from the table it is given.
    GoTo(kSalesOrders, [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Go to Record");
        EXPECT_EQ(Label(d, "Frame1Caption"), "Sales Orders");
        EXPECT_EQ(Label(d, "Label1"), "Sale Order ID");
        EXPECT_EQ(Box(d, 0)->text(), "") << "the last number is not kept";
        // Escape is ignored, so only Cancel closes the prompt.
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        Press(d, "cmdCancel");
    });
    EXPECT_FALSE(stayedOpen);
}

// The lists start at LoadDate's month and year, not at the last choice.
TEST_F(Pickers, TheExpiryPickerOpensAtItsDateAndGivesTheFirstOfTheChosenMonth) {
    CardExpiryPicker& picker = PickExpiry(QDate(2026, 8, 15), [](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "");
        EXPECT_EQ(List(d, 0)->currentText(), "Aug");
        EXPECT_EQ(List(d, 1)->currentText(), "2026");
        EXPECT_EQ(List(d, 0)->count(), 12);
        EXPECT_EQ(List(d, 1)->count(), 201);
        List(d, 0)->setFocus();
        // Typing "Mar" into the focused month list selects the month by keyboard search.
        QTest::keyClicks(List(d, 0), "Mar");
        List(d, 1)->setCurrentIndex(List(d, 1)->findText("2027"));
        Press(d, "cmdOK");
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(picker.UserKeyPressed, 1);
    // The day is always 1: the chosen Mar 2027 gives 1 Mar 2027, and a load date of 29 Feb 2024
    // accepted as it is gives 1 Feb 2024.
    EXPECT_EQ(picker.ExpiryDate, QDate(2027, 3, 1));
    // GetDate writes the expiry as a two-digit day, a short month name and a two-digit year.
    EXPECT_EQ(picker.GetDate(), "01-Mar-27");

    PickExpiry(QDate(2024, 2, 29), [](QWidget* d) {
        EXPECT_EQ(List(d, 0)->currentText(), "Feb") << "the given date, not the last choice";
        EXPECT_EQ(List(d, 1)->currentText(), "2024");
        Press(d, "cmdOK", Qt::Key_Space);
    });
    EXPECT_EQ(picker.ExpiryDate, QDate(2024, 2, 1));

    PickExpiry(QDate(2030, 1, 31), [](QWidget* d) {
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        Press(d, "cmdCancel");
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(picker.UserKeyPressed, 0);
    // After Cancel, GetDate returns an empty string instead of the date picked earlier.
    EXPECT_EQ(picker.GetDate(), "");
}

} // namespace
