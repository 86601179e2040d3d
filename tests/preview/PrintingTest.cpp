/*
 * Tests the print options dialog and the print job by acting on the dialog as a user would and
 * recording what reaches the printer. PrintRig writes a sample report into the spool, builds the
 * dialog on a RecordingPrinter or on a printer the test supplies, and clicks buttons and types
 * into boxes. RecordingPrinter keeps each call as a text, so a test can compare the whole job with
 * one list. RecordingMessages captures the message boxes shown. The last test prints to a PDF
 * through QtPagePrinter and checks it with the external pdftotext and pdfinfo tools against the
 * spool saved as text.
 */
#include "Printing.h"
#include "MessageService.h"
#include "PreviewRig.h"
#include "RecordingMessages.h"
#include "SaveAsText.h"
#include "TestFolder.h"
#include "TextBox.h"
#include "frmPrntOpts.h"

#include <QFile>
#include <QFocusEvent>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace preview;

namespace {

// Keeps what a job was sent, in order: "begin <name>", "page <n>", "new", "end".
class RecordingPrinter : public PagePrinter {
public:
    // Keeps the application title as it is while the job runs, so a test can check that printing
    // shows the report's name there. Returning canStart as false lets a test make a job that
    // cannot start.
    bool BeginJob(const QString& documentName) override {
        sent << QStringLiteral("begin ") + documentName;
        titleDuringJob = korv::ApplicationTitle();
        return canStart;
    }
    bool NewPage() override {
        sent << QStringLiteral("new");
        return true;
    }
    void PrintPage(const PageDisplayList& page) override {
        // onPage gets the running count of pages printed, so a test can act partway through a job,
        // for example pressing Close at the third page.
        sent << QStringLiteral("page %1").arg(page.page);
        if (onPage)
            onPage(++pagesPrinted);
    }
    bool EndJob() override {
        sent << QStringLiteral("end");
        return true;
    }
    // The dialog shows this text after "Error: " and with a full stop added, as the test of a job
    // that cannot start expects.
    QString Failure() const override { return QStringLiteral("The print job cannot start"); }

    QStringList sent;
    QString titleDuringJob;
    bool canStart = true;
    int pagesPrinted = 0;
    std::function<void(int)> onPage;
};

// The Print dialog over a report of some pages, loaded as the preview's Print command does.
struct PrintRig : SpoolRig {
    // The printer member is declared before the dialog, so it is built before the dialog takes a
    // reference to it. When other is given, the dialog prints on it and the rig's own printer is
    // never used.
    explicit PrintRig(int rows, PagePrinter* other = nullptr)
        : dialog(state, spool, other ? *other : printer) {
        WriteSampleReport(model, state, rows);
        state.ShowPageInfo();
    }
    bool Load() {
        // Form_Load's result is taken before show, so a test can assert that the dialog loaded.
        const bool loaded = dialog.Form_Load();
        dialog.show();
        return loaded;
    }
    template <typename T> T* Find(const QString& name) { return dialog.findChild<T*>(name); }
    TextBox* Box(const char* name) { return Find<TextBox>(QLatin1String(name)); }
    void Type(const char* box, const QString& text) {
        // Clearing first makes the typed keys replace the text rather than add to it. The keys go
        // through the box's own key handling, so its filtering applies.
        Box(box)->clear();
        QTest::keyClicks(Box(box), text);
    }
    // A click on the option's button, at its left end.
    void Choose(int option) {
        auto* button = Find<QRadioButton>(QStringLiteral("optPages%1").arg(option));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void Print() {
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("cmdPrint")), Qt::LeftButton);
    }
    // Reads as "start-end", for example "3-3" when only the third page is chosen.
    QString Range() { return Box("txtStartPage")->text() + u'-' + Box("txtEndPage")->text(); }

    RecordingPrinter printer;
    frmPrntOpts dialog;
};

TEST(PrintDialog, OpensOnTheCurrentPageAndAllTakesEveryPage) {
    PrintRig rig(200); // 5 pages
    // SelectPage counts from zero: index 2 is the third page, hence "3-3". Option 0 is All, 1 the
    // current page and 2 a range.
    rig.state.SelectPage(2);
    ASSERT_TRUE(rig.Load());
    EXPECT_TRUE(rig.Find<QRadioButton>(QStringLiteral("optPages1"))->isChecked());
    EXPECT_EQ(rig.Range(), u"3-3");
    EXPECT_FALSE(rig.Box("txtStartPage")->isEnabled());
    rig.Choose(0);
    EXPECT_EQ(rig.Range(), u"1-5");
    EXPECT_FALSE(rig.Box("txtEndPage")->isEnabled());
    rig.Choose(2);
    EXPECT_EQ(rig.Range(), u"1-5") << "the boxes keep their texts";
    EXPECT_TRUE(rig.Box("txtStartPage")->isEnabled());
}

TEST(PrintDialog, RefusesRangesOutsideTheReport) {
    const struct {
        int rows;
        const char* start;
        const char* end;
        const char* message;
    } cases[] = {
        {10, "1", "2", "The End Page can only be 1."},
        {10, "2", "1", "The Pages can only be 1."},
        {10, "0", "1", "The Start Page can only be 1."},
        {200, "4", "2", "The Start Page must be <= the End Page."},
        {200, "0", "3", "The Pages must be between 1 and 5."},
        {200, "2", "9", "The Pages must be between 1 and 5."},
        {200, "", "3", "The Pages must be between 1 and 5."},
        {200, "2", "3", ""},
    };
    // Each case gets new messages and a new rig, so the last message and the sent list belong to
    // that case alone. An empty message marks a range that is accepted and printed.
    for (const auto& c : cases) {
        RecordingMessages messages;
        PrintRig rig(c.rows);
        ASSERT_TRUE(rig.Load());
        rig.Choose(2);
        rig.Type("txtStartPage", QLatin1String(c.start));
        rig.Type("txtEndPage", QLatin1String(c.end));
        rig.Print();
        const std::string range =
            QStringLiteral("%1-%2 of %3 rows").arg(c.start, c.end).arg(c.rows).toStdString();
        EXPECT_EQ(messages.Last(), QLatin1String(c.message)) << range;
        if (*c.message) {
            EXPECT_EQ(messages.messages.back().title, u"Print");
            EXPECT_EQ(messages.messages.back().icon, korv::MessageIcon::Exclamation);
            EXPECT_TRUE(rig.printer.sent.isEmpty()) << range;
        } else {
            EXPECT_FALSE(rig.printer.sent.isEmpty()) << range;
        }
        EXPECT_TRUE(rig.dialog.isVisible()) << "the dialog stays open";
    }
}

TEST(PrintDialog, BoxesTakeFourDigitsAndAnEmptyCopiesBoxBecomesOne) {
    PrintRig rig(10);
    ASSERT_TRUE(rig.Load());
    rig.Choose(2);
    // The box drops every character that is not a digit and stops at four digits. Of "1a2-b34 5"
    // that leaves 1, 2, 3 and 4, so the 5 is dropped.
    rig.Type("txtStartPage", QStringLiteral("1a2-b34 5"));
    EXPECT_EQ(rig.Box("txtStartPage")->text(), u"1234");
    rig.Type("txtCopies", QString());
    // The FocusOut event is sent directly because the box never had focus in the test. Leaving the
    // empty copies box sets it to 1.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(rig.Box("txtCopies"), &leave);
    EXPECT_EQ(rig.Box("txtCopies")->text(), u"1");
}

TEST(PrintDialog, ThreeCopiesOfTwoPagesGoAsOneJobEachCopyOnNewSheets) {
    PrintRig rig(200);
    const QString titleBefore = korv::ApplicationTitle();
    ASSERT_TRUE(rig.Load());
    rig.Choose(2);
    rig.Type("txtStartPage", QStringLiteral("2"));
    rig.Type("txtEndPage", QStringLiteral("3"));
    rig.Type("txtCopies", QStringLiteral("3"));
    rig.Print();
    // Three copies of pages 2 to 3 form one job, with one begin and one end. A "new" comes between
    // every two pages, copies included, and none comes after the last page.
    EXPECT_EQ(rig.printer.sent,
              (QStringList{"begin Products List", "page 2", "new", "page 3", "new", "page 2", "new",
                           "page 3", "new", "page 2", "new", "page 3", "end"}));
    EXPECT_EQ(rig.printer.titleDuringJob, u"Products List");
    EXPECT_EQ(korv::ApplicationTitle(), titleBefore);
}

TEST(PrintDialog, CloseDuringTheSecondCopyStopsAtThePageBoundaryAndStillEndsTheJob) {
    PrintRig rig(200);
    ASSERT_TRUE(rig.Load());
    rig.Choose(2);
    rig.Type("txtStartPage", QStringLiteral("2"));
    rig.Type("txtEndPage", QStringLiteral("3"));
    rig.Type("txtCopies", QStringLiteral("3"));
    // Close is pressed while the first page of the second copy prints.
    rig.printer.onPage = [&rig](int printed) {
        if (printed == 3)
            QMetaObject::invokeMethod(rig.Find<QPushButton>(QStringLiteral("cmdClose")), "click",
                                      Qt::QueuedConnection);
    };
    rig.Print();
    EXPECT_EQ(rig.printer.sent, (QStringList{"begin Products List", "page 2", "new", "page 3",
                                             "new", "page 2", "new", "page 3", "end"}));
    EXPECT_TRUE(rig.dialog.PrintCancelled);
    EXPECT_FALSE(rig.dialog.isVisible());
}

TEST(PrintDialog, AJobThatCannotStartIsReportedNotPrinted) {
    RecordingMessages messages;
    RecordingPrinter broken;
    // Starting fails at once. The test expects one message and a single begin, with no retry for
    // the second copy.
    broken.canStart = false;
    PrintRig rig(200, &broken);
    ASSERT_TRUE(rig.Load());
    rig.Choose(0);
    rig.Type("txtCopies", QStringLiteral("2"));
    rig.Print();
    EXPECT_EQ(messages.Texts(), QStringList{"Error: The print job cannot start."});
    EXPECT_EQ(broken.sent, QStringList{"begin Products List"}) << "no second try, no pages";
}

TEST(PrintDialog, WithoutAnyPrinterTheDefaultPrinterSaysSo) {
    RecordingMessages messages;
    QtPagePrinter printer;
    SpoolRig spoolRig;
    WriteSampleReport(spoolRig.model, spoolRig.state, 10);
    bool cancelled = false;
    PrintJob job(spoolRig.spool, printer, QStringLiteral("Products List"), cancelled, {});
    // The job runs before the printer check, so its path is run even on a machine with a printer.
    // Only the assertions are skipped there.
    const bool printed = job.PrintPages(1, 1, true);
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    EXPECT_FALSE(printed);
    EXPECT_EQ(messages.Texts(), QStringList{"Error: There is no printer to print on."});
}

TEST(PreviewWindow, PrintWithNoFinishedPageSaysSo) {
    RecordingMessages messages;
    PreviewRig rig;
    // cmdButton3 is the preview's Print command. With no finished page it shows exactly one
    // critical message and opens no dialog.
    rig.window.findChild<QToolButton*>(QStringLiteral("cmdButton3"))->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.Last(), u"No pages to print.");
    EXPECT_EQ(messages.messages.back().title, u"Print Validation");
    EXPECT_EQ(messages.messages.back().icon, korv::MessageIcon::Critical);
}

// The words of a text in order, rules left out.
QStringList Words(const QString& text) {
    QStringList words;
    // The result is a list of words, so the different spacing of pdftotext's layout and of the
    // saved text does not affect the comparison.
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (!word.startsWith(QStringLiteral("---")))
            words << word;
    return words;
}

TEST(Printing, APdfPrintedThroughQPrinterHoldsThePagesAndTextOfTheReport) {
    SpoolRig rig;
    // With 46 lines a page, 100 rows fill three pages, and 200 rows fill five.
    WriteSampleReport(rig.model, rig.state, 100); // 3 pages
    const QString pdf = TestFolder(QStringLiteral("print")) + QStringLiteral("/report.pdf");
    const QString text = TestFolder(QStringLiteral("print")) + QStringLiteral("/report.txt");
    QtPagePrinter printer(pdf);
    bool cancelled = false;
    PrintJob job(rig.spool, printer, QStringLiteral("Products List"), cancelled, {});
    ASSERT_TRUE(job.PrintPages(1, 3, true));
    ASSERT_TRUE(SaveAsText(rig.spool, text));

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(20000)) << "pdftotext (poppler-utils) is needed";
    ASSERT_EQ(pdftotext.exitCode(), 0);
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the last
    // page, which is removed before counting.
    QStringList pages = printed.split(u'\f');
    if (pages.last().trimmed().isEmpty())
        pages.removeLast();
    EXPECT_EQ(pages.size(), 3);
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(pdfinfo.waitForFinished(20000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // pdfinfo reports the document name given to the job as the PDF's title, and the page size as
    // A4.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +Products List\n"))))
        << "the document name";
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: .*\\(A4\\)"))))
        << "A4 portrait";
    QFile saved(text);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(Words(printed), Words(QString::fromUtf8(saved.readAll())));
}

} // namespace
