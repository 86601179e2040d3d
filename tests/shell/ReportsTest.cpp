// The Reports menu, the report parameter dialog and the report launcher: what each report asks
// for, the exact words the report program is started with, and the closing of the report
// windows started before. The report program is a fake beside the tests that records its words.
#include "AppFolders.h"
#include "CstmBtn.h"
#include "DateText.h"
#include "DialogRegistry.h"
#include "Globals.h"
#include "PatientWait.h"
#include "ReportLauncher.h"
#include "ScreenReaderPress.h"
#include "SearchDialog.h"
#include "SettingsFolder.h"
#include "ShellTestSupport.h"
#include "ShopFixture.h"
#include "TextBox.h"
#include "frmReport.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QDeadlineTimer>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QWindow>

using korv::FormatDay;

namespace {

// The search answers with the record the test chose, without showing itself.
class FakeSearch : public SearchDialog {
public:
    void ShowModal(QWidget*) override {
        searchedTables.push_back(CurTable);
        SrchID = answer;
        UserKeyPressed = answer.isEmpty() ? 0 : 1;
    }
    QString answer;
    std::vector<qint16> searchedTables;
};

// True while the process runs; one that ended and waits to be reaped counts as gone.
bool Running(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype afterName = line.lastIndexOf(") ");
    return afterName >= 0 && line.mid(afterName + 2, 1) != "Z";
}

QStringList Words(std::initializer_list<const char*> tail) {
    QStringList words = {"39", "Pro", "tov02", "$"};
    for (const char* word : tail)
        words << word;
    return words;
}

class Reports : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        db::Connection::Release(inventory.path);
        QFile::remove(inventory.path);
        MakeShopFile(inventory.path);
        log = QFileInfo(inventory.path).absolutePath() + "/report-runs.log";
        qputenv("KORV_FAKE_REPORT_LOG", log.toUtf8());
        for (const char* setting :
             {"KORV_FAKE_REPORT_ROWS", "KORV_FAKE_REPORT_ANSWER", "KORV_FAKE_REPORT_SHOW_WHEN"})
            qunsetenv(setting);
        Dialogs().Register("frmSearch", [this] {
            auto fake = std::make_unique<FakeSearch>();
            search = fake.get();
            return fake;
        });
        Dialogs().Form("frmSearch");
        Start();
        messages.messages.clear();
        remembered = ReportWindows().size();
    }
    void TearDown() override {
        // A report program shows its window in its own time, on a loaded machine after the
        // test has ended: closing before it shows would leave its program running and its title
        // remembered, and the close pass of a later test would take both.
        EXPECT_TRUE(QTest::qWaitFor([&] { return StartedHaveShownOrEnded(); }, kEventWaitMs))
            << "a report program started here neither showed its window nor ended";
        CloseReportWindows();
        ShellTest::TearDown();
    }

    bool StartedHaveShownOrEnded() {
        QSet<qint64> shown;
        for (const auto& event : Events("shown"))
            shown.insert(event.value("pid").toInteger());
        for (const auto& start : Events("start")) {
            const qint64 pid = start.value("pid").toInteger();
            if (!shown.contains(pid) && Running(pid))
                return false;
        }
        return true;
    }

    std::vector<QJsonObject> Events(const QString& kind) {
        std::vector<QJsonObject> found;
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return found;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject event = QJsonDocument::fromJson(line).object();
            if (event.value("event").toString() == kind)
                found.push_back(event);
        }
        return found;
    }
    // The words of the report program started as the count-th, once it has started.
    QStringList StartedWords(std::size_t count) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return Events("start").size() >= count; }, kEventWaitMs))
            << "no report program started";
        const auto starts = Events("start");
        if (starts.size() < count)
            return {};
        QStringList words;
        for (const auto& word : starts[count - 1].value("arguments").toArray())
            words << word.toString();
        return words;
    }
    QStringList Captions(const QString& kind) {
        QStringList captions;
        for (const auto& event : Events(kind))
            captions << event.value("caption").toString();
        return captions;
    }
    // Waits until the report programs started so far have shown their windows.
    void WaitForWindows(int count) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return static_cast<int>(Events("shown").size()) >= count; }, kEventWaitMs))
            << "the report program showed no window";
    }
    // The same without running the event loop, as a main program busy with other work waits:
    // what the report programs sent meanwhile is not taken in.
    void WaitBusyForWindows(int count) {
        QDeadlineTimer deadline(kEventWaitMs);
        while (static_cast<int>(Events("shown").size()) < count && !deadline.hasExpired())
            QThread::msleep(10);
        EXPECT_EQ(static_cast<int>(Events("shown").size()), count)
            << "the report programs showed no windows";
    }
    // The titles remembered since the test began.
    QStringList NewTitles() { return ReportWindows().mid(remembered); }

    void ChooseReport(const QString& item) { ChooseMenu("Re&ports", item); }

    QString log;
    FakeSearch* search = nullptr;
    qsizetype remembered = 0;
};

// What a person sees of the dialog, and the hands that fill it.
struct ReportDialogView {
    explicit ReportDialogView(QWidget* dialog) : dialog(dialog) {}
    template <class T> T* Find(const QString& name) { return dialog->findChild<T*>(name); }
    QString TableName() { return Find<QLabel>("lblTableName")->text(); }
    QString RecordLabel() { return Find<QLabel>("Label1(0)")->text(); }
    bool RecordShown() { return Find<TextBox>("Text1(0)")->isVisible(); }
    bool DatesShown() { return Find<QGroupBox>("frameDate")->isVisible(); }
    QString DateCaption() { return Find<QGroupBox>("frameDate")->title(); }
    QString Box(int index) { return Find<TextBox>(QString("Text1(%1)").arg(index))->text(); }
    void Click(const QString& name) { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }
    void QuickRange(const QString& caption) {
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == caption)
                QTest::mouseClick(button, Qt::LeftButton);
    }
    void OK() { QTest::keyClick(Find<PelButtons::CstmBtn>("cmdOK"), Qt::Key_Space); }
    QWidget* dialog;
};

// Presses a menu item as a screen reader does, through the item in its menu's reading.
void PressMenuItemAsAScreenReaderDoes(QAction& item) {
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(item.parent());
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < menu->childCount(); ++i)
        if (QAccessibleInterface* child = menu->child(i); child && child->object() == &item) {
            ASSERT_NE(child->actionInterface(), nullptr);
            child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QCoreApplication::sendPostedEvents(&item, QEvent::MetaCall);
            return;
        }
    ADD_FAILURE() << "the menu does not offer " << qPrintable(item.text());
}

TEST_F(Reports, EachKindOfReportAsksForWhatItNeedsAndStartsWithItsWords) {
    const QDate today = korv::Now().date();
    const auto [monthFrom, monthTo] = frmReport::QuickRange(2, today);
    const auto [yearFrom, yearTo] = frmReport::QuickRange(9, today);
    struct Case {
        const char* item;
        const char* searchAnswer; // "" when no record is asked for
        const char* quickRange;   // "" when no dates are asked for
        const char* tableName;    // "" when no dialog shows
        const char* recordLabel;
        const char* dateCaption;
        QStringList words;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {"  &Low Stock Products", "", "", "", "", "", Words({"6", "0"}),
         "Low Stock Product Summary"},
        {"  &Invoice", "41", "", "Sales Orders", "Sale Order ID", "", Words({"5", "41"}),
         "Invoice # 41"},
        {"  &Employees Sales Summary", "", "This Month", "Employees", "", "Sale Order Date Range",
         Words({"4", "0"}) << FormatDay(monthFrom) << FormatDay(monthTo),
         "Employees Sales Summary"},
        {"  Sales &for Employee", "2", "Last Year", "Employees", "Employee ID",
         "Sale Order Date Range", Words({"24", "2"}) << FormatDay(yearFrom) << FormatDay(yearTo),
         "Sales for Employee # 2"},
        {"  Purchase O&rders Summary", "", "This Month", "Purchase Orders", "",
         "Purchase Order Date Range",
         Words({"16", "0"}) << FormatDay(monthFrom) << FormatDay(monthTo),
         "Purchase Orders Summary"},
    };
    QStringList shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        search->answer = c.searchAnswer;
        bool dialogShown = false;
        if (*c.tableName)
            WhenModalShows([&](QWidget* dialog) {
                dialogShown = true;
                ReportDialogView view(dialog);
                EXPECT_EQ(dialog->windowTitle(), "Report");
                EXPECT_EQ(view.TableName(), c.tableName);
                EXPECT_EQ(view.RecordShown(), *c.searchAnswer != '\0');
                EXPECT_EQ(view.DatesShown(), *c.quickRange != '\0');
                if (*c.searchAnswer) {
                    EXPECT_EQ(view.RecordLabel(), c.recordLabel);
                    view.Click("cmdFind");
                    EXPECT_EQ(view.Box(0), c.searchAnswer);
                }
                if (*c.quickRange) {
                    EXPECT_EQ(view.DateCaption(), c.dateCaption);
                    view.QuickRange(c.quickRange);
                }
                view.OK();
            });
        ChooseReport(c.item);
        EXPECT_EQ(dialogShown, *c.tableName != '\0');
        EXPECT_EQ(StartedWords(shown.size() + 1), c.words);
        EXPECT_EQ(NewTitles().last(), c.caption);
        WaitForWindows(static_cast<int>(shown.size()) + 1);
        // The window of the report before is closed once the new report has started.
        EXPECT_EQ(Captions("closed"), shown);
        shown << c.caption;
    }
    EXPECT_EQ(search->searchedTables, (std::vector<qint16>{10, 1}));
    EXPECT_EQ(NewTitles(), QStringList{cases.back().caption});
}

TEST_F(Reports, TheDialogRequiresItsRecordAndDatesAndRemembersTheLastRange) {
    // The first opening ends on today, taken whole, as every quick range ends on its last day.
    const QString today = FormatDay(korv::Now().date());
    const auto [from, to] = frmReport::QuickRange(2, korv::Now().date());
    WhenModalShows([&](QWidget* dialog) {
        ReportDialogView view(dialog);
        EXPECT_EQ(view.Box(1), "");
        EXPECT_EQ(view.Box(2), today);
        view.OK();
        EXPECT_EQ(messages.Last(), "You must enter a From Date for Sale Order Date Range.");
        EXPECT_TRUE(dialog->isVisible());
        view.QuickRange("This Month");
        view.OK();
    });
    ChooseReport("  Sale Orders &Balance");
    EXPECT_EQ(StartedWords(1), Words({"21", "0"}) << FormatDay(from) << FormatDay(to));

    // The next report with dates offers that range; F12 cancels and starts nothing.
    const auto startsBefore = Events("start").size();
    WhenModalShows([&](QWidget* dialog) {
        ReportDialogView view(dialog);
        EXPECT_EQ(view.DateCaption(), "Purchase Order Date Range");
        EXPECT_EQ(view.Box(1), FormatDay(from));
        EXPECT_EQ(view.Box(2), FormatDay(to));
        QTest::keyClick(view.Find<QWidget>("cmdCalendar(1)"), Qt::Key_F12);
    });
    ChooseReport("  &Outstanding Purchase Orders Summary");
    EXPECT_EQ(Events("start").size(), startsBefore);
    EXPECT_EQ(NewTitles(), QStringList{"Sale Orders Balance Summary"});

    // A record is chosen only through the search; F11 is OK.
    messages.messages.clear();
    WhenModalShows([&](QWidget* dialog) {
        ReportDialogView view(dialog);
        EXPECT_TRUE(view.Find<TextBox>("Text1(0)")->isReadOnly());
        QTest::keyClick(dialog, Qt::Key_F11);
        EXPECT_EQ(messages.Texts(), QStringList{"You must enter an Employee ID."});
        view.Find<TextBox>("Text1(2)")->clear();
        search->answer = "1";
        view.Click("cmdFind");
        QTest::keyClick(dialog, Qt::Key_F11);
        EXPECT_EQ(messages.Last(), "You must enter a To Date for Sale Order Date Range.");
        QTest::keyClick(dialog, Qt::Key_F12);
    });
    ChooseReport("  Sales &for Employee");
    EXPECT_EQ(Events("start").size(), startsBefore);
}

TEST_F(Reports, AKeyInADateBoxOpensTheCalendarAndOnlyAPickedDayFillsIt) {
    WhenModalShows([&](QWidget* dialog) {
        ReportDialogView view(dialog);
        auto* to = view.Find<TextBox>("Text1(2)");
        const QString before = to->text();
        QString whileOpen;
        WhenModalShows([&](QWidget* calendar) {
            EXPECT_NE(calendar, dialog);
            whileOpen = to->text();
            auto* grid = calendar->findChild<QAbstractItemView*>();
            ASSERT_NE(grid, nullptr);
            QTest::keyClick(grid, Qt::Key_Right);
            QTest::keyClick(grid, Qt::Key_Return);
        });
        TypeInto(to, "7");
        EXPECT_EQ(whileOpen, before);
        EXPECT_EQ(to->text(), FormatDay(korv::ParseDateText(before)->date().addDays(1)));
        QTest::keyClick(dialog, Qt::Key_F12);
    });
    ChooseReport("  Sales &Tax Summary");
    EXPECT_TRUE(Events("start").empty());
}

// A burst of keys typed into From at the window system's pace: the first opens the calendar, the
// Return picks the day, and the keys after it go on in the dialog, at its focus, as if typed
// there, whether they reach the dialog or still the calendar's window before the window system
// has moved the keyboard: Tab moves on to To, whose calendar the next digits open with them.
TEST_F(Reports, KeysTypedAfterTheReturnThatPicksADayGoOnInTheDialog) {
    struct Case {
        const char* region;
        const char* from;
        const char* to;
        bool afterReachTheCalendar;
    };
    const Case cases[] = {{"en_US", "12/24/26", "2/3/27", false},
                          {"en_IN", "24/12/26", "3/2/27", false},
                          {"de_CH", "24.12.26", "3.2.27", false},
                          {"en_US", "12/24/26", "2/3/27", true},
                          {"de_CH", "24.12.26", "3.2.27", true}};
    const QLocale regional;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + (c.afterReachTheCalendar ? ", to the calendar" : ""));
        QLocale::setDefault(QLocale(QString::fromLatin1(c.region)));
        QString from;
        QString to;
        WhenModalShows([&](QWidget* dialog) {
            ReportDialogView view(dialog);
            QWindow* typedIn = dialog->windowHandle();
            WhenModalShows([&, typedIn](QWidget* calendar) {
                for (const char* key = c.from + 1; *key; ++key)
                    QTest::keyClick(typedIn, *key);
                QTest::keyClick(typedIn, Qt::Key_Return);
                QWindow* after = c.afterReachTheCalendar ? calendar->windowHandle() : typedIn;
                QTest::keyClick(after, Qt::Key_Tab);
                for (const char* key = c.to; *key; ++key)
                    QTest::keyClick(after, *key);
                QTest::keyClick(after, Qt::Key_Return);
            });
            view.Click("Text1(1)");
            QTest::keyClick(typedIn, c.from[0]);
            EXPECT_TRUE(QTest::qWaitFor([&] { return view.Box(2) == "03-Feb-27"; }, kEventWaitMs))
                << "To still holds " << qPrintable(view.Box(2));
            from = view.Box(1);
            to = view.Box(2);
            QTest::keyClick(dialog, Qt::Key_F12);
        });
        ChooseReport("  Sale &Orders Summary");
        EXPECT_EQ(from, "24-Dec-26");
        EXPECT_EQ(to, "03-Feb-27");
    }
    QLocale::setDefault(regional);
    EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Last());
}

// While the calendar is open over the report dialog nothing pressed runs, however it is pressed:
// a screen reader's press of the dialog's OK (the button control), of a quick range (the
// toolkit's button) or of an item of the main window's menus. The dialog tells nothing, its dates
// stay, the main window shows what it showed.
TEST_F(Reports, NothingPressedUnderTheOpenCalendarRuns) {
    const QString shownView = Shown("lblTableName");
    QAction* customers = window->findChild<QAction*>("mnuEntitiesList(6)");
    ASSERT_NE(customers, nullptr);
    WhenModalShows([&](QWidget* dialog) {
        ReportDialogView view(dialog);
        const QString to = view.Box(2);
        QPushButton* thisMonth = nullptr;
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "This Month")
                thisMonth = button;
        const std::pair<const char*, std::function<void()>> presses[] = {
            {"OK", [&] { PressAsAScreenReaderDoes(view.Find<QWidget>("cmdOK")); }},
            {"This Month", [&] { PressAsAScreenReaderDoes(thisMonth); }},
            {"Customers in the menu", [&] { PressMenuItemAsAScreenReaderDoes(*customers); }},
        };
        WhenModalShows([&](QWidget* calendar) {
            for (const auto& [what, press] : presses) {
                SCOPED_TRACE(what);
                press();
                EXPECT_FALSE(thisMonth->isDown());
                EXPECT_EQ(Shown("lblTableName"), shownView);
                EXPECT_TRUE(messages.messages.empty()) << qPrintable(messages.Last());
            }
            QTest::keyClick(calendar->findChild<QAbstractItemView*>(), Qt::Key_Return);
        });
        view.Click("cmdCalendar(1)");
        EXPECT_EQ(view.Box(1), FormatDay(korv::Now().date()));
        EXPECT_EQ(view.Box(2), to);
        QTest::keyClick(dialog, Qt::Key_F12);
    });
    ChooseReport("  Sale &Orders Summary");
    EXPECT_TRUE(Events("start").empty());
}

TEST(QuickRanges, RunFromTheirFirstDayToTheirLastDay) {
    struct Case {
        int index;
        QDate today, from, to;
    };
    // The reports take the To day whole, so a range never reaches the first day of the next.
    const std::vector<Case> cases = {
        {0, {2026, 3, 15}, {2026, 3, 15}, {2026, 3, 15}},
        {1, {2026, 3, 18}, {2026, 3, 15}, {2026, 3, 21}}, // a Wednesday: from the Sunday before
        {1, {2026, 3, 14}, {2026, 3, 8}, {2026, 3, 14}},  // a Saturday ends its week
        {1, {2026, 3, 15}, {2026, 3, 15}, {2026, 3, 21}}, // a Sunday starts one
        {2, {2026, 3, 15}, {2026, 3, 1}, {2026, 3, 31}},
        {2, {2028, 2, 10}, {2028, 2, 1}, {2028, 2, 29}},
        {3, {2026, 12, 31}, {2026, 10, 1}, {2026, 12, 31}},
        {4, {2026, 3, 15}, {2026, 1, 1}, {2026, 12, 31}},
        {5, {2026, 3, 1}, {2026, 2, 28}, {2026, 2, 28}},
        {6, {2026, 3, 18}, {2026, 3, 8}, {2026, 3, 14}},
        {7, {2026, 1, 31}, {2025, 12, 1}, {2025, 12, 31}},
        {8, {2026, 2, 10}, {2025, 10, 1}, {2025, 12, 31}},
        {8, {2026, 2, 28}, {2025, 10, 1}, {2025, 12, 31}},
        {9, {2026, 3, 15}, {2025, 1, 1}, {2025, 12, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(frmReport::QuickRange(c.index, c.today), std::make_pair(c.from, c.to));
    }
}

TEST_F(Reports, OnlyWindowsStartedHereWithARememberedTitleCloseAndExitClosesTheRest) {
    // A report program that another program started, showing the same report.
    QProcess outsider;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("KORV_REPORT_CHANNEL");
    outsider.setProcessEnvironment(environment);
    outsider.start(ProgramFolder() + "/KoviRpt", Words({"6", "0"}));
    ASSERT_TRUE(outsider.waitForStarted());

    ChooseReport("  &Low Stock Products");
    WaitForWindows(1);
    ChooseReport("  &Low Stock Products");
    WaitForWindows(2);
    ASSERT_EQ(Captions("closed"), QStringList{"Low Stock Product Summary"});
    EXPECT_EQ(Events("closed")[0].value("pid"), Events("shown")[0].value("pid"));
    EXPECT_EQ(outsider.state(), QProcess::Running);
    EXPECT_EQ(NewTitles(), QStringList{"Low Stock Product Summary"});

    // A report without rows shows no window; its title stays and is tried again.
    qputenv("KORV_FAKE_REPORT_ROWS", "0");
    ChooseReport("  Pro&ducts Summary");
    EXPECT_EQ(NewTitles(), QStringList{"Products Summary"});
    EXPECT_EQ(Captions("closed").size(), 2);

    ChooseMenu("&File", "  E&xit");
    EXPECT_EQ(Captions("closed").size(), 2);
    EXPECT_EQ(NewTitles(), QStringList{"Products Summary"});
    EXPECT_EQ(outsider.state(), QProcess::Running);
    outsider.kill();
    outsider.waitForFinished();
}

// Where the settings cannot store the inventory opened, File > Open says so, and the reports
// read the inventory the window shows, never the one the settings still name.
TEST_F(Reports, ReportsReadTheOpenInventoryWhenTheSettingsCannotStoreIt) {
    const QString other = QFileInfo(inventory.path).absolutePath() + "/other.tov02a";
    MakeShopFile(other);
    files.answers = {other};
    {
        SettingsThatOnlyRead settings;
        Press(Qt::Key_O, Qt::ControlModifier);
    }
    ASSERT_EQ(InventoryPath, other);
    EXPECT_EQ(messages.Texts(),
              QStringList({"Loading the Inventory " + other + "...",
                           "The folder '" + SettingsFolder() +
                               "' of the settings file is "
                               "read-only, so '" +
                               other +
                               "' as the inventory to open at the "
                               "next start was not stored. Have that folder made writable, and "
                               "try again."}));
    EXPECT_EQ(korv::ReadSetting("Startup", "Database"), inventory.path);
    ChooseReport("  Pro&ducts Summary");
    ASSERT_FALSE(StartedWords(1).isEmpty());
    EXPECT_EQ(Events("start")[0].value("inventory").toString(), other);
    WaitForWindows(1);
}

TEST_F(Reports, ExitClosesTheReportWindowsStartedHere) {
    ChooseReport("  Products &History Summary");
    WaitForWindows(1);
    ChooseMenu("&File", "  E&xit");
    EXPECT_EQ(Captions("closed"), QStringList{"Products History Summary"});
    EXPECT_TRUE(NewTitles().isEmpty());
}

TEST_F(Reports, ReportProgramsThatNeverAnswerAreEndedWithinOneBoundedWait) {
    const QString showWindows = QFileInfo(log).absolutePath() + "/show-windows";
    qputenv("KORV_FAKE_REPORT_ANSWER", "0");
    qputenv("KORV_FAKE_REPORT_SHOW_WHEN", showWindows.toUtf8());
    // Three slow reports: each window shows after the later starts made their closing passes,
    // and while the main program is busy, so that the closing pass is the first to hear of them.
    ChooseReport("  &Low Stock Products");
    ChooseReport("  Products &History Summary");
    ChooseReport("  Pro&ducts Summary");
    ASSERT_TRUE(QFile(showWindows).open(QIODevice::WriteOnly));
    WaitBusyForWindows(3);

    CloseReportWindows(300);
    EXPECT_TRUE(NewTitles().isEmpty());
    for (const auto& shown : Events("shown")) {
        const qint64 pid = shown.value("pid").toInteger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Running(pid); }, kEventWaitMs))
            << qPrintable(shown.value("caption").toString()) << " still runs";
    }
    EXPECT_TRUE(Events("closed").empty());
}

TEST_F(Reports, AProgramNotStartedHereIsNeverEndedThoughItHoldsTheChannel) {
    // A report without rows: its title stays remembered, and its start tells the channel.
    qputenv("KORV_FAKE_REPORT_ROWS", "0");
    ChooseReport("  &Low Stock Products");
    StartedWords(1);
    const QString channel = Events("start").at(0).value("channel").toString();
    ASSERT_FALSE(channel.isEmpty());
    // Another program reaches the channel with a window of that title and never answers.
    QProcess stranger;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KORV_REPORT_CHANNEL", channel);
    environment.insert("KORV_FAKE_REPORT_ANSWER", "0");
    environment.remove("KORV_FAKE_REPORT_ROWS");
    stranger.setProcessEnvironment(environment);
    stranger.start(ProgramFolder() + "/KoviRpt", Words({"6", "0"}));
    ASSERT_TRUE(stranger.waitForStarted());
    WaitForWindows(1);

    CloseReportWindows(300);
    EXPECT_TRUE(NewTitles().isEmpty()); // it was asked to close
    EXPECT_FALSE(stranger.waitForFinished(300)) << "a program not started here was ended";
    stranger.kill();
    stranger.waitForFinished();
}

TEST_F(Reports, AReportProgramThatCannotStartShowsTheErrorBox) {
    const QString program = ProgramFolder() + "/KoviRpt";
    ASSERT_TRUE(QFile::rename(program, program + ".away"));
    ChooseReport("  Pro&ducts Summary");
    QFile::rename(program + ".away", program);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(
        messages.Last().startsWith("Error: The report program " + program + " cannot be started"))
        << qPrintable(messages.Last());
    EXPECT_EQ(NewTitles(), QStringList{"Products Summary"});
}

TEST_F(Reports, PaneButtonsStartTheReportOfTheOrderShownWhenItHasLines) {
    Execute(
        "INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderNumber) VALUES (3, 'PO-3')");
    ClickTask("Purchase Order Details");
    auto rowOf = [&](const QString& key) {
        for (int row = 1; row < MainGrid().Rows(); ++row)
            if (MainGrid().TextMatrix(row, 0) == key)
                return row;
        return -1;
    };
    auto clickRow = [&](int row) {
        const QRect cell = MainGrid().visualRect(MainGrid().model()->index(row - 1, 1));
        QTest::mouseClick(MainGrid().viewport(), Qt::LeftButton, {}, cell.center());
    };
    auto* receivedDetail = Control<QToolButton>(*window, "cmdReport(0)");
    clickRow(rowOf("3"));
    QTest::mouseClick(receivedDetail, Qt::LeftButton);
    EXPECT_EQ(messages.Texts(), QStringList{"You must Add Product to the Purchase Order."});
    EXPECT_TRUE(Events("start").empty());

    clickRow(rowOf("1"));
    QTest::mouseClick(receivedDetail, Qt::LeftButton);
    EXPECT_EQ(StartedWords(1), Words({"17", "1"}));
    EXPECT_EQ(NewTitles(), QStringList{"Received Purchase Order Detail for # 1"});

    messages.messages.clear();
    ClickTask("Point of Sale");
    QTest::mouseClick(Control<QToolButton>(*window, "cmdReport(1)"), Qt::LeftButton);
    ClickTask("Purchase Orders");
    QTest::mouseClick(Control<QToolButton>(*window, "cmdReport(2)"), Qt::LeftButton);
    EXPECT_EQ(messages.Texts(),
              QStringList({"You must select a Sale Order.", "You must select a Purchase Order."}));
    EXPECT_EQ(Events("start").size(), 1u);
}

} // namespace
