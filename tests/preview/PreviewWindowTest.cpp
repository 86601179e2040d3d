/*
 * Drives the preview window as a person would, through PreviewRig and KeyRig: building the sample
 * report, clicking the numbered toolbar buttons, pressing keys and resizing, then reading the
 * labels, scroll bars, painted page and accessible text. In these tests buttons 1 and 2 zoom in
 * and out, 5 to 8 go to the first, previous, next and last page, 3 opens the Print dialog and 9 a
 * file dialog to save. KeyRig closes each dialog as soon as it shows and counts it, so no test
 * waits on a person. The last test lays names in several scripts on one page and checks that each
 * character's accessible place covers the ink painted for it.
 */
#include "PageRendering.h"
#include "PatientWait.h"
#include "PreviewRig.h"
#include "PrintColumns.h"
#include "RecordingMessages.h"
#include "SaveAsText.h"
#include "ScriptedFileDialogs.h"
#include "TestFolder.h"
#include "Twips.h"
#include "WindowSystemWaits.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace preview;

namespace {

TEST(PreviewWindow, ShowsTheFirstPageAtFullSizeIn70PercentOfTheScreen) {
    PreviewRig rig;
    EXPECT_FALSE(rig.window.isVisible()) << "hidden until the first page is finished";
    // 100 rows make three pages of 45, 45 and 10 rows; the window shows at 70% of the primary
    // screen, with page 1 at 100% and scrolled to its top.
    rig.Build(100);
    ASSERT_TRUE(rig.window.isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(rig.window.width(), screen.width() * 0.7, 1);
    EXPECT_NEAR(rig.window.height(), screen.height() * 0.7, 1);
    EXPECT_EQ(rig.window.windowTitle(), u"Products List");
    EXPECT_EQ(rig.Status(), u"1 of 3 100%");
    EXPECT_EQ(rig.Surface().Page().page, 1);
    EXPECT_EQ(rig.Surface().size(), PageSizeAt(100));
    EXPECT_EQ(rig.Bar("vBar").value(), 0);
}

// A report that found nothing to print (a date it could not read) still opens its preview.
TEST(PreviewWindow, AReportWithoutPagesShowsAnEmptyPreviewAtFullSize) {
    PreviewRig rig;
    rig.state.SetVisible(true);
    rig.model.ShowPageInfo();
    ASSERT_TRUE(rig.window.isVisible());
    // With no pages the current page label is empty, so the status begins with a blank.
    EXPECT_EQ(rig.Status(), u" of 0 100%");
    EXPECT_FALSE(rig.state.PreviewAborted());
    rig.Click(1); // zoom in: already at its largest
    EXPECT_EQ(rig.Label("zPag"), u"100%");
}

TEST(PreviewWindow, ZoomStopsAtItsEndsAndOnlyTheKeypadKeysZoom) {
    PreviewRig rig;
    rig.Build(100);
    // Each step acts on the window the step before left, so order matters: the zoom walks from
    // 100% down to 50% and back to 75%, and the main keyboard's + and - change nothing.
    const struct {
        const char* step;
        std::function<void(PreviewRig&)> act;
        const char* zoom;
    } steps[] = {
        {"zoom in at 100", [](PreviewRig& r) { r.Click(1); }, "100%"},
        {"keypad -", [](PreviewRig& r) { r.Key(Qt::Key_Minus, Qt::KeypadModifier); }, "75%"},
        {"main keyboard +", [](PreviewRig& r) { r.Key(Qt::Key_Plus); }, "75%"},
        {"main keyboard -", [](PreviewRig& r) { r.Key(Qt::Key_Minus); }, "75%"},
        {"zoom out", [](PreviewRig& r) { r.Click(2); }, "50%"},
        {"zoom out at 50", [](PreviewRig& r) { r.Click(2); }, "50%"},
        {"keypad +", [](PreviewRig& r) { r.Key(Qt::Key_Plus, Qt::KeypadModifier); }, "75%"},
    };
    for (const auto& step : steps) {
        step.act(rig);
        EXPECT_EQ(rig.Label("zPag"), QLatin1String(step.zoom)) << step.step;
        // The surface's size follows the label: the label with its percent sign cut off is the
        // zoom PageSizeAt takes.
        EXPECT_EQ(rig.Surface().size(), PageSizeAt(rig.Label("zPag").chopped(1).toInt()))
            << step.step;
    }
}

TEST(PreviewWindow, SwitchingZoomPaintsThePageWithoutReadingTheSpoolAgain) {
    PreviewRig rig;
    rig.Build(100);
    rig.Click(7);
    const auto page2 = ReadPageDisplay(rig.spool, 2);
    ASSERT_TRUE(page2);
    // With the spool file renamed away, page 2 can no longer be read from its path, so the
    // pictures at 75% and 100% must come from the display list already held since Next.
    ASSERT_TRUE(
        QFile::rename(rig.spool.FilePath(), rig.spool.FilePath() + QStringLiteral(".away")));
    rig.Click(2);
    EXPECT_EQ(rig.Surface().Picture(), PaintedPage(*page2, 75));
    rig.Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(rig.Surface().Picture(), PaintedPage(*page2, 100));
}

TEST(PreviewWindow, PagesTurnWithinTheReport) {
    struct Step {
        const char* what;
        std::function<void(PreviewRig&)> act;
        int page;
    };
    const auto next = [](PreviewRig& r) { r.Click(7); };
    const auto previous = [](PreviewRig& r) { r.Click(6); };
    const auto first = [](PreviewRig& r) { r.Click(5); };
    const auto last = [](PreviewRig& r) { r.Click(8); };
    const auto pageDown = [](PreviewRig& r) { r.Key(Qt::Key_PageDown); };
    const auto pageUp = [](PreviewRig& r) { r.Key(Qt::Key_PageUp); };
    // The 10-row report has a single page, so every turn stays on page 1.
    const struct {
        int rows;
        std::vector<Step> steps;
    } reports[] = {
        {100,
         {{"next", next, 2},
          {"last", last, 3},
          {"next on the last", next, 3},
          {"page down on the last", pageDown, 3},
          {"page up", pageUp, 2},
          {"first", first, 1},
          {"previous on the first", previous, 1},
          {"page up on the first", pageUp, 1},
          {"page down", pageDown, 2},
          {"previous", previous, 1}}},
        {10,
         {{"next", next, 1},
          {"last", last, 1},
          {"page down", pageDown, 1},
          {"page up", pageUp, 1},
          {"first", first, 1},
          {"previous", previous, 1}}},
    };
    for (const auto& report : reports) {
        // A fresh rig for each report, so each list of steps starts on page 1.
        PreviewRig rig;
        rig.Build(report.rows);
        for (const Step& step : report.steps) {
            step.act(rig);
            EXPECT_EQ(rig.Label("aPag"), QString::number(step.page)) << step.what;
            EXPECT_EQ(rig.Surface().Page().page, step.page) << step.what;
        }
    }
}

TEST(PreviewWindow, ArrowsScrollWithinTheBarsAndHomeAndEndMoveOnlyTheVerticalBar) {
    PreviewRig rig;
    rig.Build(10);
    QScrollBar& v = rig.Bar("vBar");
    QScrollBar& h = rig.Bar("hBar");
    ASSERT_GT(v.maximum(), 0);
    // Twenty presses of Down, to push past the end of the bar.
    for (int i = 0; i < 20; ++i)
        rig.Key(Qt::Key_Down);
    EXPECT_EQ(v.value(), v.maximum()) << "stops at the bar's maximum";
    // The surface stands 36 twips below the top; at the bar's maximum it has moved up by exactly
    // that maximum.
    EXPECT_EQ(rig.Surface().y(), korv::TwipsToPixels(36) - v.maximum());
    rig.Key(Qt::Key_Right);
    const int across = h.value();
    // One Right press moves by a page step, or only to the maximum when that is shorter.
    EXPECT_EQ(across, std::min(h.pageStep(), h.maximum()));
    rig.Key(Qt::Key_Home);
    EXPECT_EQ(v.value(), 0);
    rig.Key(Qt::Key_End);
    EXPECT_EQ(v.value(), v.maximum());
    EXPECT_EQ(h.value(), across) << "Home and End leave the horizontal bar";
    rig.Key(Qt::Key_Return);
    EXPECT_EQ(v.value(), 0) << "Enter renders the page again at its top left";
    EXPECT_EQ(h.value(), 0);
}

TEST(PreviewWindow, TheScrollBarsKeepToTheEdgesUnlessTheWindowIsTooSmall) {
    PreviewRig rig;
    rig.Build(10);
    QScrollBar& v = rig.Bar("vBar");
    QScrollBar& h = rig.Bar("hBar");
    rig.window.resize(900, 700);
    // At 900 pixels wide the vertical bar ends on the last column, 899, and the horizontal bar
    // stops one pixel to the left of it.
    EXPECT_EQ(v.geometry().right(), 899);
    EXPECT_EQ(h.geometry().right(), v.x() - 1);
    const QRect vPlace = v.geometry();
    const QRect hPlace = h.geometry();
    // A window too narrow for the bars leaves both of them where they stood at 900 by 700.
    rig.window.resize(korv::TwipsToPixels(1000), 500); // 1000 twips across: too narrow
    EXPECT_EQ(v.geometry(), vPlace);
    EXPECT_EQ(h.geometry(), hPlace);
}

TEST(PreviewWindow, ClosingDuringTheBuildStopsItBeforeTheNextRowAndRemovesTheSpool) {
    PreviewRig rig;
    QSignalSpy unloaded(&rig.window, &frmPrntPrv::Unloaded);
    // Escape is posted rather than sent when the second page is counted, so it is handled later
    // from the event queue, while the build is still writing rows.
    QObject::connect(&rig.state, &PreviewState::pagesChanged, &rig.window, [&rig] {
        if (rig.state.PageCount() == 2)
            QCoreApplication::postEvent(
                &rig.window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    EXPECT_EQ(rig.Build(200), 90) << "the rows of the two finished pages, none after";
    EXPECT_TRUE(rig.state.PreviewAborted());
    EXPECT_FALSE(rig.window.isVisible());
    // Closing also removes the spool file and unloads the window once.
    EXPECT_FALSE(QFile::exists(rig.spool.FilePath()));
    EXPECT_EQ(unloaded.count(), 1);
}

// The preview with a report built, its window active and the focus on the page; the Print
// dialog is closed as soon as it shows, and the file dialog cancelled, each counted.
struct KeyRig : PreviewRig {
    KeyRig() {
        Build(100);
        Activate();
        Surface().setFocus();
        // Every 5 ms the timer looks for a modal widget, records its title and closes it, so the
        // Print dialog never holds up a test.
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                printDialogs << modal->windowTitle();
                modal->close();
            }
        });
        closer.start(5);
    }
    void Activate() { EXPECT_TRUE(::Activate(&window)); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The window system gives the window back its activation when a dialog over it closes.
        if (QApplication::activeWindow() != &window)
            Activate();
        // The key goes to whichever widget has the focus, not to the window, so Tab moves between
        // the tab stops as it would for a person.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    QToolButton& Button(int index) {
        return *window.findChild<QToolButton*>(QStringLiteral("cmdButton%1").arg(index));
    }
    // What the commands opened: the Print dialog's title, "save" for each file dialog.
    QStringList Opened() const {
        // Print titles come first, then one "save" for each file dialog request, whatever order
        // they opened in; the expected lists follow that order.
        QStringList opened = printDialogs;
        for (size_t i = 0; i < files.requests.size(); ++i)
            opened << QStringLiteral("save");
        return opened;
    }

    RecordingMessages messages;
    ScriptedFileDialogs files;
    QStringList printDialogs;
    QTimer closer;
};

TEST(PreviewWindow, PrintAndSaveAreTabStopsWithKeysOfTheirOwn) {
    KeyRig rig;
    QStringList stops;
    // Three Tabs from the page go to Print, to Save, then round to PrintPreview.
    for (int i = 0; i < 3; ++i) {
        rig.Press(Qt::Key_Tab);
        stops << FocusedName();
    }
    EXPECT_EQ(stops, (QStringList{"cmdButton3", "cmdButton9", "PrintPreview"}));

    // A fourth Tab is back on Print, and Space clicks it.
    rig.Press(Qt::Key_Tab);
    rig.Press(Qt::Key_Space);
    EXPECT_EQ(rig.Opened(), QStringList{"Print"});
    rig.Press(Qt::Key_Tab);
    rig.Press(Qt::Key_Space);
    EXPECT_EQ(rig.Opened(), (QStringList{"Print", "save"}));
    rig.Press(Qt::Key_P, Qt::ControlModifier);
    // A dialog is counted only once it has been seen, so the test waits up to kEventWaitMs for
    // each count to grow.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.printDialogs.size() == 2; }, kEventWaitMs));
    rig.Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.files.requests.size() == 2; }, kEventWaitMs));
    EXPECT_EQ(rig.Opened(), (QStringList{"Print", "Print", "save", "save"}));
    // None of these commands recorded a message.
    EXPECT_TRUE(rig.messages.messages.empty());
}

// Greyed while the report is still read: neither Tab nor their keys reach them.
TEST(PreviewWindow, WhileTheReportBuildsPrintAndSaveTakeNoKey) {
    KeyRig rig;
    rig.state.SetBuilding(true);
    // Tab passes over both greyed buttons and comes back round to PrintPreview.
    rig.Press(Qt::Key_Tab);
    EXPECT_EQ(FocusedName(), "PrintPreview");
    rig.Press(Qt::Key_P, Qt::ControlModifier);
    rig.Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(rig.Button(3).isDown() || rig.Button(9).isDown()) << "no click under way";
    // A short wait gives any dialog the keys might have set off time to show before the count is
    // checked.
    QTest::qWait(50);
    EXPECT_EQ(rig.Opened(), QStringList{});
    rig.state.SetBuilding(false);
    // Once building ends, Ctrl+S opens the file dialog again.
    rig.Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.files.requests.size() == 1; }, kEventWaitMs));
}

// Each time Print opens its dialog, the focus is on the option that is checked, whichever
// option the person left it on the time before.
TEST(PreviewWindow, ThePrintDialogOpensWithTheFocusOnTheCheckedOption) {
    KeyRig rig;
    // KeyRig's closer is stopped so that the watcher below alone handles the dialog.
    rig.closer.stop();
    QStringList seen;
    QTimer watcher;
    QElapsedTimer shown;
    // Waits until the dialog is the active window with the focus inside it, failing after
    // kEventWaitMs; then it records the focused widget's name and the checked options, presses Up
    // and closes the dialog with cmdClose.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Until the window system activates the dialog, the focus is still the window's beneath.
        if (!shown.isValid())
            shown.start();
        QWidget* focus = QApplication::focusWidget();
        if (QApplication::activeWindow() != modal || !focus || !modal->isAncestorOf(focus)) {
            if (shown.elapsed() < kEventWaitMs)
                return;
            ADD_FAILURE() << "the Print dialog never took the focus";
            modal->close();
            shown.invalidate();
            return;
        }
        shown.invalidate();
        QStringList checked;
        for (QRadioButton* option : modal->findChildren<QRadioButton*>())
            if (option->isChecked())
                checked << option->text();
        seen << QApplication::focusWidget()->objectName() + u' ' + checked.join(u',');
        // The person moves to All with the arrow key before closing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdClose")),
                          Qt::LeftButton);
    });
    watcher.start(5);
    for (int opening = 0; opening < 2; ++opening)
        rig.Click(3);
    // The Up press before the first close does not carry over: the second opening again has
    // Current Page checked and focused.
    EXPECT_EQ(seen, (QStringList{"optPages1 Curr&ent Page", "optPages1 Curr&ent Page"}));
}

TEST(PreviewWindow, IsReadAsAWindowByItsTitleWithANamedPage) {
    PreviewRig rig;
    rig.Build(10);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&rig.window);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), u"Products List");
    // The page surface has a name of its own, Page, apart from the window's title.
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(&rig.Surface());
    EXPECT_EQ(page->text(QAccessible::Name), u"Page");
}

// The page reads as the lines it shows, as Save Report As writes them; turning the page turns
// its text.
TEST(PreviewWindow, ThePageIsReadAsTheLinesOfThePageShown) {
    PreviewRig rig;
    rig.Build(100);
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(&rig.Surface());
    // Reads the whole of the text interface, or a marker when the surface has none, so a missing
    // interface shows up in the failure message.
    const auto read = [&] {
        QAccessibleTextInterface* text = page->textInterface();
        return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
    };
    // Pages 1, 2 and 3: the first shown, then after Next, then after Last.
    QStringList pages{read()};
    rig.Click(7);
    pages << read();
    rig.Click(8);
    pages << read();

    EXPECT_EQ(page->text(QAccessible::Name), u"Page");
    for (const QString& shown : pages)
        EXPECT_TRUE(shown.contains(u"\nProducts List ")) << qPrintable(shown);
    const QString path = TestFolder(QStringLiteral("read")) + QStringLiteral("/Products.txt");
    ASSERT_TRUE(SaveAsText(rig.spool, path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The three pages read one after another, each ended by a newline, must equal the saved file
    // once its CRLF line ends are turned into LF.
    EXPECT_EQ(
        pages.join(u'\n') + u'\n',
        QString::fromUtf8(saved.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

} // namespace

namespace {

// A letter with the marks on it, as [from, to) of a text.
struct Letter {
    qsizetype from;
    qsizetype to;
};

// Steps from from to to one character at a time with NextCharacter, then past its marks with
// AfterMarks, so each Letter spans a character and the marks after it.
std::vector<Letter> LettersOf(const QString& text, qsizetype from, qsizetype to) {
    std::vector<Letter> letters;
    for (qsizetype at = from; at < to;) {
        const qsizetype start = at;
        NextCharacter(text, at);
        at = AfterMarks(text, at);
        letters.push_back({start, at});
    }
    return letters;
}

// Words as they read from left to right on paper: a right-to-left word's letters reversed.
QString Reversed(const QString& word) {
    QString reversed;
    // Prepending each letter builds the word back to front: letters a, b, c give c, b, a, each
    // letter still followed by its own marks.
    for (const Letter& letter : LettersOf(word, 0, word.size()))
        reversed.prepend(word.mid(letter.from, letter.to - letter.from));
    return reversed;
}

// A page of names in several scripts, each on a line of its own, with a figure after it.
struct Script {
    const char* script;
    QString name;
    // Its letters from left to right as they are painted, blanks left out.
    QString painted;
};

// The Hebrew and Arabic lines expect the later word first on the left, each word's letters
// reversed, while the 12 inside the Hebrew keeps its digits in order between them.
const Script kScripts[] = {
    {"Latin", QStringLiteral("Hex bolt M8"), QStringLiteral("HexboltM8")},
    {"Japanese", QStringLiteral("東京タワー土産"), QStringLiteral("東京タワー土産")},
    {"Korean", QStringLiteral("스테인리스 주방"), QStringLiteral("스테인리스주방")},
    {"Hebrew", QStringLiteral("שלום עולם"),
     Reversed(QStringLiteral("עולם")) + Reversed(QStringLiteral("שלום"))},
    {"Arabic", QStringLiteral("مرحبا بكم"),
     Reversed(QStringLiteral("بكم")) + Reversed(QStringLiteral("مرحبا"))},
    {"Hebrew with a number", QStringLiteral("שלום 12 עולם"),
     Reversed(QStringLiteral("עולם")) + QStringLiteral("12") + Reversed(QStringLiteral("שלום"))},
    {"Combining marks", QStringLiteral("Cre\u0300me bru\u0302le\u0301e"),
     QStringLiteral("Cre\u0300mebru\u0302le\u0301e")},
};

QString LineOf(const Script& script) {
    // The name is padded by PadRight to 24 and the price by PadLeft to 10, so the price follows in
    // the columns the padding sets.
    return PadRight(script.name, 24) + PadLeft(QStringLiteral("$12.00"), 10);
}

// Does by hand what Build does with the sample report: sets the host and caption, writes one page
// with each script on its own row from row 3, ends it as page 1 and shows the window.
void ShowScripts(PreviewRig& rig) {
    rig.model.SetPageBreakHost(&rig.window);
    QString title = QStringLiteral("Customers");
    rig.state.SetCaption(title);
    rig.model.StartPage(title, QStringLiteral("14-Dec-26"));
    int row = 3;
    for (const Script& script : kScripts)
        rig.model.DrawTextLeft(1.0f, RowY(row++), LineOf(script), 8, false);
    rig.model.EndPage(QString(), QStringLiteral("1"), QString(), 1);
    rig.state.SetVisible(true);
    rig.model.ShowPageInfo();
}

// True when any pixel that is not white lies in the place or in the one-pixel ring round it, which
// allows for a place rounded a pixel away from its ink.
bool InkAround(const QImage& picture, const QRect& place) {
    for (int y = place.top() - 1; y <= place.bottom() + 1; ++y)
        for (int x = place.left() - 1; x <= place.right() + 1; ++x)
            if (picture.rect().contains(x, y) && picture.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// Flat review finds the page's text on the screen by each character's place: every character
// drawn has its place where the page paints it (ink inside it), at each zoom, in every script.
// On each line the places of its letters hold all its ink, apart from one another, in the order
// the letters are painted: left to right, or right to left for Hebrew and Arabic.
TEST(PreviewWindow, EveryCharacterOfThePageHasItsPlaceWhereItIsPainted) {
    PreviewRig rig;
    ShowScripts(rig);
    PageSurface& surface = rig.Surface();
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(&surface)->textInterface();
    ASSERT_NE(text, nullptr);
    const QString read = text->text(0, text->characterCount());
    // Each zoom repaints the surface; characterRect gives places on the screen, so they are moved
    // by the surface's screen origin to match pixels of the picture.
    for (const int zoom : {100, 50}) {
        surface.SetZoom(zoom);
        const QImage& picture = surface.Picture();
        const QPoint origin = surface.mapToGlobal(QPoint(0, 0));
        const auto placeOf = [&](qsizetype offset) {
            return text->characterRect(int(offset)).translated(-origin);
        };
        QStringList unplaced;
        int drawn = 0;
        for (int offset = 0; offset < text->characterCount(); ++offset) {
            // Blanks leave no ink, so they are neither counted nor checked.
            if (text->text(offset, offset + 1).trimmed().isEmpty())
                continue;
            ++drawn;
            const QRect place = placeOf(offset);
            if (place.isEmpty() || !picture.rect().contains(place) || !InkAround(picture, place))
                unplaced << QStringLiteral("%1 '%2' at %3,%4 %5x%6")
                                .arg(offset)
                                .arg(text->text(offset, offset + 1))
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height());
        }
        // More than 100 drawn characters shows that the page's text was really read.
        EXPECT_GT(drawn, 100);
        // Only the first ten failures are listed; the full count follows them.
        EXPECT_EQ(unplaced.mid(0, 10), QStringList()) << zoom << "%: " << unplaced.size();

        for (const Script& script : kScripts) {
            SCOPED_TRACE(std::string(script.script) + " at " + std::to_string(zoom) + "%");
            // The line is found by its padded text in the page read, so its offsets there give its
            // letters' places.
            const qsizetype line = read.indexOf(LineOf(script));
            ASSERT_GE(line, 0);
            std::vector<std::pair<QRect, QString>> letters;
            QRect band;
            for (const Letter& letter : LettersOf(read, line, line + LineOf(script).size())) {
                const QString written = read.mid(letter.from, letter.to - letter.from);
                if (written == u" ")
                    continue;
                letters.emplace_back(placeOf(letter.from), written);
                // The union of the letters' places gives the band of rows the line occupies.
                band |= letters.back().first;
            }
            QStringList outside;
            // Every ink pixel across the full width of the band must fall within some letter's
            // columns, one pixel either side, so no ink lies outside the places.
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixel(x, y) != qRgb(255, 255, 255) &&
                        std::none_of(letters.begin(), letters.end(), [&](const auto& letter) {
                            return x >= letter.first.left() - 1 && x <= letter.first.right() + 1;
                        }))
                        outside << QStringLiteral("%1,%2").arg(x).arg(y);
            EXPECT_EQ(outside.mid(0, 5), QStringList()) << "ink in no place: " << outside.size();

            // Sorting by the places' centres puts the letters in the order they are painted from
            // left to right, which for Hebrew and Arabic is the written order reversed.
            std::sort(letters.begin(), letters.end(), [](const auto& a, const auto& b) {
                return a.first.center().x() < b.first.center().x();
            });
            QString painted;
            for (size_t i = 0; i < letters.size(); ++i) {
                painted += letters[i].second;
                if (i > 0) {
                    // Neighbouring places may share one column of pixels but may not overlap
                    // further.
                    EXPECT_LE(letters[i - 1].first.right(), letters[i].first.left() + 1)
                        << "places of " << letters[i - 1].second.toStdString() << " and "
                        << letters[i].second.toStdString() << " overlap";
                }
            }
            // Only the start is compared, since the price $12.00 follows the name on the same
            // line.
            EXPECT_EQ(painted.left(script.painted.size()), script.painted);
        }
    }
}

} // namespace
