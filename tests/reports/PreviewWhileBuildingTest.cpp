// The report's preview window while the report is still being read, and once it is whole: a
// person can page and close at every page break, and prints or saves only the whole report.
#include "FileSizeLimit.h"
#include "PageSurface.h"
#include "ReportRig.h"
#include "ScriptedFileDialogs.h"
#include "frmPrntPrv.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kPrint = 3;
constexpr int kSave = 9;

// A report built with the real preview window as its page break host, as the report program
// builds it; the file dialogs are scripted to cancel.
struct WindowRig : ReportRig {
    WindowRig() { rig.model.SetPageBreakHost(&window); }

    // 200 products: five pages, so the window yields four times while it reads them.
    void AddProducts() {
        Exec(QStringLiteral("INSERT INTO [Products] (ProductName) WITH RECURSIVE n(i) AS "
                            "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                            "SELECT 'P' || i FROM n"));
    }
    QToolButton* Button(int index) const {
        return window.findChild<QToolButton*>(QStringLiteral("cmdButton%1").arg(index));
    }
    // Clicks the button as a person does and tells what opened: a modal dialog of the window
    // (closed again at once), a file dialog or a message box.
    QStringList ClickAndSeeWhatOpens(int index) {
        auto opened = std::make_shared<QStringList>();
        const std::size_t requestsBefore = dialogs.requests.size();
        const std::size_t messagesBefore = messages.messages.size();
        QTimer::singleShot(0, [opened] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                *opened << dialog->metaObject()->className();
                dialog->reject();
            }
        });
        QTest::mouseClick(Button(index), Qt::LeftButton);
        QCoreApplication::processEvents();
        for (std::size_t i = requestsBefore; i < dialogs.requests.size(); ++i)
            *opened << dialogs.requests[i].title;
        for (std::size_t i = messagesBefore; i < messages.messages.size(); ++i)
            *opened << messages.messages[i].text;
        return *opened;
    }

    // The window is up over no page: no part of a report shows as if it were the whole.
    void ExpectAnEmptyPreview() const {
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("tPag"))->text(), u"0");
        EXPECT_TRUE(window.findChild<preview::PageSurface*>(QStringLiteral("PrintPreview"))
                        ->Page()
                        .items.empty());
    }

    ScriptedFileDialogs dialogs;
    frmPrntPrv window{rig.spool, rig.state};
};

// Records the messages, and how many pages the report had when the last one showed.
struct PagesAtLastMessage : RecordingMessages {
    explicit PagesAtLastMessage(const preview::PreviewState& state) : state(state) {}
    korv::MessageAnswer Show(const korv::Message& message) override {
        pagesAtLast = state.PageCount();
        return RecordingMessages::Show(message);
    }

    const preview::PreviewState& state;
    int pagesAtLast = -1;
};

} // namespace

TEST(PreviewWhileBuilding, PrintAndSaveWaitForTheWholeReport) {
    WindowRig rig;
    rig.AddProducts();
    bool atBreak = false;
    QTimer::singleShot(0, [&] {
        atBreak = true;
        EXPECT_EQ(rig.rig.state.PageCount(), 1) << "at the first page break";
        EXPECT_TRUE(rig.window.isVisible());
        EXPECT_FALSE(rig.Button(kPrint)->isEnabled());
        EXPECT_FALSE(rig.Button(kSave)->isEnabled());
        EXPECT_EQ(rig.ClickAndSeeWhatOpens(kPrint), QStringList());
        EXPECT_EQ(rig.ClickAndSeeWhatOpens(kSave), QStringList());
        // Paging stays with the person meanwhile.
        EXPECT_TRUE(rig.Button(7)->isEnabled());
    });
    rig.reports.RptProducts();
    ASSERT_TRUE(atBreak);
    ASSERT_EQ(rig.rig.state.PageCount(), 5);
    EXPECT_TRUE(rig.Button(kPrint)->isEnabled());
    EXPECT_TRUE(rig.Button(kSave)->isEnabled());
    EXPECT_EQ(rig.ClickAndSeeWhatOpens(kPrint), QStringList{"frmPrntOpts"});
    EXPECT_EQ(rig.ClickAndSeeWhatOpens(kSave), QStringList{"Save Report As..."});
}

// A closed preview still stops the report before its next row, and a report that failed to read
// leaves Print and Save to say there are no pages.
TEST(PreviewWhileBuilding, CloseStopsTheReportAndAFailedReadKeepsPrintAndSave) {
    {
        WindowRig rig;
        rig.AddProducts();
        QTimer::singleShot(0, [&] { QTest::keyClick(&rig.window, Qt::Key_Escape); });
        rig.reports.RptProducts();
        EXPECT_FALSE(rig.window.isVisible());
        EXPECT_EQ(rig.rig.state.PageCount(), 1);
    }
    WindowRig rig;
    rig.reports.InitReports(QStringLiteral("DBQ=/nowhere/x.tov02a;DRIVER={x}; UID=admin;PWD=1;"),
                            QStringLiteral("$"));
    rig.reports.RptProducts();
    ASSERT_TRUE(rig.window.isVisible());
    EXPECT_TRUE(rig.Button(kPrint)->isEnabled());
    EXPECT_TRUE(rig.Button(kSave)->isEnabled());
    rig.messages.messages.clear();
    EXPECT_EQ(rig.ClickAndSeeWhatOpens(kPrint), QStringList{"No pages to print."});
    EXPECT_EQ(rig.ClickAndSeeWhatOpens(kSave), QStringList{"No pages to print."});
}

// A report that stops on an amount it cannot show, pages into its body, shows the error over an
// empty preview: no part of it is offered to print or save as if it were the whole.
TEST(PreviewWhileBuilding, AReportThatFailsPartWayShowsTheErrorOverTheEmptyPreview) {
    WindowRig rig;
    // 120 orders: three pages; order 100 is due more than money holds.
    rig.Exec(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate, "
                            "DueAmount, PaidAmount) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                            "SELECT i + 1 FROM n WHERE i < 120) "
                            "SELECT i, 6, '2026-01-10 09:00:00', 10, 0 FROM n"));
    rig.Exec(QStringLiteral(
        "UPDATE [Sales Orders] SET DueAmount = 9899999999997960 WHERE OrderID = 100"));
    PagesAtLastMessage messages(rig.rig.state);
    rig.reports.RunBuilder(21, QString(), QStringLiteral("01-Jan-26"), QStringLiteral("31-Jan-26"));
    EXPECT_EQ(messages.Texts(),
              QStringList{"Error: '9.89999999999796E+15' is too large a number."});
    EXPECT_EQ(messages.pagesAtLast, 0);
    EXPECT_EQ(rig.rig.state.PageCount(), 0);
    ASSERT_NO_FATAL_FAILURE(rig.ExpectAnEmptyPreview());
    messages.messages.clear();
    EXPECT_EQ(rig.ClickAndSeeWhatOpens(kPrint), QStringList());
    EXPECT_EQ(messages.Texts(), QStringList{"No pages to print."});
    messages.messages.clear();
    EXPECT_EQ(rig.ClickAndSeeWhatOpens(kSave), QStringList());
    EXPECT_EQ(messages.Texts(), QStringList{"No pages to print."});
}

// A spool that stops taking pages while the report is spooled (here at the file-size limit,
// told as that limit): the report stops with the error over the empty preview, never shown,
// printed or saved as if the pages the spool lost were there.
TEST(PreviewWhileBuilding, ASpoolTheDiskStopsTakingStopsTheReportWithItsError) {
    WindowRig rig;
    rig.AddProducts();
    // From the first page break on, the spool has room for a part of the next page only.
    std::unique_ptr<FileSizeLimit> room;
    QTimer::singleShot(0, [&] {
        room = std::make_unique<FileSizeLimit>(QFileInfo(rig.rig.spool.FilePath()).size() + 2000);
    });
    PagesAtLastMessage messages(rig.rig.state);
    rig.reports.RptProducts();
    room.reset();
    ASSERT_EQ(messages.Texts(),
              QStringList{"Error: A working file of this report in '" +
                          QFileInfo(rig.rig.spool.FilePath()).absolutePath() +
                          "' went past the largest file size that this program may write on "
                          "this computer, so the report could not be made. Ask whoever looks "
                          "after this computer to raise that limit, and try again."});
    EXPECT_EQ(messages.pagesAtLast, 0);
    ASSERT_NO_FATAL_FAILURE(rig.ExpectAnEmptyPreview());
    messages.messages.clear();
    EXPECT_EQ(rig.ClickAndSeeWhatOpens(kPrint), QStringList());
    EXPECT_EQ(rig.ClickAndSeeWhatOpens(kSave), QStringList());
    EXPECT_EQ(messages.Texts(), (QStringList{"No pages to print.", "No pages to print."}));
    // With room again, the next report spools whole.
    messages.messages.clear();
    rig.reports.RptProducts();
    EXPECT_EQ(messages.Texts(), QStringList());
    EXPECT_EQ(rig.rig.state.PageCount(), 5);
}

namespace {

// Another program's till sells one more product, waiting for locks up to two seconds.
int SellOnAnotherTill(const QString& path) {
    sqlite3* till = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &till, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(till, "8096", 4);
    sqlite3_busy_timeout(till, 2000);
    const int rc = sqlite3_exec(till,
                                "BEGIN IMMEDIATE;"
                                "INSERT INTO [Products] (ProductName) VALUES ('Sold meanwhile');"
                                "COMMIT;",
                                nullptr, nullptr, nullptr);
    sqlite3_close(till);
    return rc;
}

} // namespace

// A person who presses Print at a page break and takes a while over the dialog keeps no till
// waiting beyond the report's own read.
TEST(PreviewWhileBuilding, APrintPressedMidReportHoldsNoTillBack) {
    WindowRig rig;
    rig.AddProducts();
    std::future<int> sale;
    // The person leaves the Print dialog up for three seconds, should it open.
    QTimer leaveDialog;
    leaveDialog.setSingleShot(true);
    QObject::connect(&leaveDialog, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QTimer::singleShot(0, [&] {
        sale = std::async(std::launch::async, SellOnAnotherTill, rig.inventory.path);
        leaveDialog.start(3000);
        QTest::mouseClick(rig.Button(kPrint), Qt::LeftButton);
    });
    rig.reports.RptProducts();
    ASSERT_TRUE(sale.valid());
    EXPECT_EQ(sale.get(), SQLITE_OK) << "the till's sale waited only for the report's read";
    EXPECT_EQ(rig.rig.state.PageCount(), 5);
}
