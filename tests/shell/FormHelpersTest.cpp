// The helpers every form uses: the key filters and field colours, the date picker, the percent
// strip, the placement formulas, the dialog registry and the record-dialog protocol.
#include "CstmBtn.h"
#include "DateText.h"
#include "DialogMembers.h"
#include "DialogRegistry.h"
#include "MessageService.h"
#include "OrderDialogFakes.h"
#include "PatientWait.h"
#include "PictureBox.h"
#include "Placement.h"
#include "PurchaseOrderResults.h"
#include "RecordChoice.h"
#include "RecordingMessages.h"
#include "RefusalNotes.h"
#include "Regions.h"
#include "SaleOrderInputs.h"
#include "SaleOrderResults.h"
#include "ShellDialogs.h"
#include "ShellTestSupport.h"
#include "TextBox.h"
#include "WindowSystemWaits.h"
#include "basZentra.h"
#include "frmCalendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

// A form with one box wired to the input helpers for a display format, as the dialogs wire
// theirs, and a second box to move the focus to.
class FieldForm : public ::testing::Test {
protected:
    const RegionForTest region{"en_GB"}; // figures written "1,234.50" unless a test says else
    void Wire(const QString& format) {
        form.resize(300, 100);
        box = new TextBox(&form);
        other = new TextBox(&form);
        other->move(0, 40);
        QObject::connect(box, &TextBox::GotFocus, [this] { HighlightField(*box); });
        QObject::connect(box, &TextBox::LostFocus, [this, format] { FormatOnExit(format, *box); });
        QObject::connect(box, &TextBox::KeyPress,
                         [this, format](char16_t& key) { FilterKey(format, key, *box, &form); });
        box->SetKeyRule(KeyRuleOf(format));
        box->show(); // boxes made after the form first showed are hidden until shown
        other->show();
        form.show();
        ASSERT_TRUE(Activate(&form));
        box->setFocus();
    }
    QString Typed(const QString& keys) {
        QTest::keyClicks(box, keys);
        return box->text();
    }

    QWidget form;
    TextBox* box = nullptr;
    TextBox* other = nullptr;
};

// Separators stay as typed, for the whole text to be read when the box is left.
TEST_F(FieldForm, MoneyBoxesTakeSeparatorsAsTypedAndNoLetters) {
    Wire("##0.00");
    EXPECT_EQ(Typed("-5.30"), "-5.30") << "a refund as it is written";
    box->clear();
    EXPECT_EQ(Typed("1a2-.5"), "12.5");
    EXPECT_EQ(Typed("x-$ ,"), "12.5,") << "no minus after the figure: \"12.5-\" would read 12.5";
    QTest::keyClick(box, Qt::Key_Home);
    EXPECT_EQ(Typed("-"), "-12.5,") << "a minus at the start";
    QTest::keyClick(box, Qt::Key_Home);
    EXPECT_EQ(Typed("-7."), "-12.5,") << "nothing before the minus";
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "-12.5");
}

// Typed key by key, a money box's text is judged whole when the box is left, as the same text
// pasted is judged: every digit stays, and the figure is taken as written within the money range
// or refused whole with the note, never taken cut to another. Refused, the typed text stays
// for the person to mend and the paste does not go in.
TEST_F(FieldForm, AMoneyBoxJudgesTheTextTypedAsTheSameTextPasted) {
    const struct {
        const char* entered;
        const char* taken; // nullptr: refused
    } cases[] = {
        {"920000000000000", "920000000000000.00"},
        {"12345678901234.56", "12345678901234.56"},
        {"-922337203685477.58", "-922337203685477.58"},
        {"922337203685478", nullptr}, // beyond the money range
        {"1234567890123456789", nullptr},
    };
    for (const auto& c : cases)
        for (const bool pasted : {false, true}) {
            SCOPED_TRACE(std::string(c.entered) + (pasted ? " pasted" : " typed"));
            Wire("##0.00");
            if (pasted) {
                QGuiApplication::clipboard()->setText(c.entered);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(box, c.entered);
            }
            QString note = ShownNoteText();
            other->setFocus();
            if (note.isEmpty())
                note = ShownNoteText();
            const char* kept = pasted ? "" : c.entered;
            EXPECT_EQ(box->text(), QString::fromLatin1(c.taken ? c.taken : kept));
            EXPECT_EQ(note, c.taken ? QString() : "This box takes an amount such as 5.30.");
            delete box;
            delete other;
        }
}

TEST_F(FieldForm, WholeNumberBoxesTakeDigitsAndSeparatorsOnly) {
    Wire("########0");
    EXPECT_EQ(Typed("1,2-a3 45678901"), "1,23456789") << "nine digits";
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "1,2345678");
}

// A character's code is never negative, so one from U+8000 up (a fullwidth "１", "가") is no
// digit for a whole-number box whichever way it comes, also when an input method commits it
// as it starts composing the next; a free-text box takes it.
TEST_F(FieldForm, CharactersFromU8000UpAreNoDigits) {
    struct Way {
        const char* name;
        std::function<void(TextBox*, const QString&)> enter;
    } ways[] = {
        {"typed",
         [](TextBox* b, const QString& text) {
             QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, text, Qt::NoModifier);
         }},
        {"pasted",
         [](TextBox* b, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
         }},
        {"committed", [](TextBox* b, const QString& text) { CommitInto(b, {text}); }},
        {"committed while composing",
         [](TextBox* b, const QString& text) {
             QInputMethodEvent commit(QStringLiteral("x"), {});
             commit.setCommitString(text);
             QCoreApplication::sendEvent(b, &commit);
         }},
    };
    for (const char* format : {"########0", ""})
        for (const QString character : {"１", "가"})
            for (const Way& way : ways) {
                SCOPED_TRACE(std::string(format) + " " + way.name + " " + character.toStdString());
                Wire(format);
                QTest::keyClick(box, Qt::Key_7);
                way.enter(box, character);
                EXPECT_EQ(box->text(), *format ? "7" : "7" + character);
                delete box;
                delete other;
            }
}

// A paste or a drop is taken whole, without surrounding blanks, when its keys typed where it
// lands would all go in and the text it makes reads as a figure; else the box keeps its text,
// so a paste never changes what a figure means. Its separators stay as written until the box
// is left.
TEST_F(FieldForm, PastedAndDroppedTextIsTakenWholeOrRefused) {
    struct Case {
        const char* format;
        const char* before;
        int selectFrom; // the selection pasted over runs from here to the cursor
        int cursor;
        const char* pasted;
        const char* after;
    } cases[] = {
        {"########0", "", 0, 0, "1,000", "1,000"},
        {"########0", "", 0, 0, " 42\n", "42"},
        {"########0", "", 0, 0, "12abc", ""},
        {"########0", "7", 0, 1, "-3", "7"},
        {"########0", "", 0, 0, "1.5", ""},
        {"########0", "", 0, 0, "1,5", ""},
        {"########0", "12", 1, 1, "x9y", "12"},
        {"########0", "12", 1, 1, "9", "192"},
        {"########0", "1234", 4, 4, "567890123", "1234"},
        {"########0", "1234", 0, 4, "567890123", "567890123"},
        {"##0.00", "", 0, 0, "-2", "-2"},
        {"##0.00", "", 0, 0, " -5.30 ", "-5.30"},
        {"##0.00", "5.30", 0, 4, "-5.30", "-5.30"},
        {"##0.00", "5.30", 4, 4, "-", "5.30"},
        {"##0.00", "-5.30", 0, 0, "-", "-5.30"},
        {"##0.00", "5.30", 0, 0, "-", "-5.30"},
        {"##0.00", "", 0, 0, "5.30-", ""},
        {"##0.00", "", 0, 0, "1e400", ""},
        {"##0.00", "", 0, 0, "$12.50", ""},
        {"##0.00", "", 0, 0, "1,234.50", "1,234.50"},
        {"##0.00", "12.5", 4, 4, ".5", "12.5"},
        {"##0.00", "12.5", 4, 4, "5", "12.55"},
        {"##0.00", "", 0, 0, "123456789012345678.00", ""},
        {"", "", 0, 0, " -x ", " -x "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " [" + c.before + "] " + c.pasted);
        Wire(c.format);
        box->setText(c.before);
        box->setCursorPosition(c.cursor);
        if (c.selectFrom != c.cursor)
            box->setSelection(c.selectFrom, c.cursor - c.selectFrom);
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(box->text(), c.after) << "Shift+Insert";
        box->setText(c.before);
        box->setCursorPosition(c.cursor);
        if (c.selectFrom != c.cursor)
            box->setSelection(c.selectFrom, c.cursor - c.selectFrom);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), c.after) << "Ctrl+V";
        delete box;
        delete other;
    }
}

// The box's own menu pastes as its keys do.
TEST_F(FieldForm, TheMenusPasteIsTakenWholeOrRefused) {
    for (const char* pasted : {"1.5", "15"}) {
        Wire("########0");
        QGuiApplication::clipboard()->setText(pasted);
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                    box->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(box, &menuEvent);
        QMenu* menu = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible())
                menu = m;
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                paste = action;
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
        EXPECT_EQ(box->text(), QString::fromLatin1(pasted) == "15" ? "15" : "");
        delete box;
        delete other;
    }
}

TEST_F(FieldForm, DroppedTextIsTakenWholeOrRefused) {
    for (const auto& [dropped, after] : {std::pair{"-42", ""}, std::pair{"4,200", "4,200"}}) {
        Wire("########0");
        QMimeData data;
        data.setText(dropped);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &drop);
        EXPECT_EQ(box->text(), after) << dropped;
        delete box;
        delete other;
    }
}

// A figure box keeps the separators as typed and reads its whole text as the region writes
// figures when it is left, typed, from the keypad (whose decimal key types the region's mark)
// or pasted alike, and shows it again as the region writes it, without grouping. What the
// region would not write so is refused with the note: typed, it stays as typed; pasted, it
// does not go in. A separator never changes a figure's size. The minus sign regions write a
// negative figure with is a minus wherever the keyboard's is, and refused where it is.
TEST_F(FieldForm, FiguresAreTakenAsTheRegionWritesThem) {
    enum Way { Typed, Keypad, Pasted };
    struct Case {
        const char* region;
        const char* format;
        Way way;
        const char* entered;
        const char* shown;
        bool told;
    } cases[] = {
        {"de_DE", "##0.00", Typed, "5,30", "5,30", false},
        {"de_DE", "##0.00", Typed, "5.30", "5,30", false},
        {"de_DE", "##0.00", Typed, "1.500", "1500,00", false},
        {"de_DE", "##0.00", Typed, "1.234,50", "1234,50", false},
        {"de_DE", "##0.00", Typed, "-0,5,1", "-0,5,1", true},
        {"de_DE", "##0.00", Keypad, "5,30", "5,30", false},
        {"de_DE", "##0.00", Pasted, " 1.234,50 ", "1234,50", false},
        {"de_DE", "##0.00", Pasted, "1,234.50", "", true},
        {"de_DE", "##0.00", Pasted, "0.125", "", true},
        {"de_DE", "########0", Typed, "1.500", "1500", false},
        {"de_DE", "########0", Typed, "1,5", "1,5", true},
        {"de_DE", "########0", Pasted, "1.000", "1000", false},
        {"de_DE", "########0", Pasted, "1,000", "", true},
        {"en_US", "##0.00", Typed, "12,50", "12,50", true},
        {"en_US", "##0.00", Keypad, "5.30", "5.30", false},
        {"en_US", "##0.00", Keypad, "5,30", "5.30", false}, // a keypad whose decimal key is a comma
        {"en_US", "##0.00", Pasted, "5,30", "", true},
        {"en_US", "##0.00", Pasted, "1,234.50", "1234.50", false},
        {"en_US", "########0", Typed, "1.5", "1.5", true},
        {"en_US", "########0", Pasted, "1,000", "1000", false},
        {"sv_SE", "##0.00", Typed, "1 234,50", "1234,50", false},
        {"fr_FR", "##0.00", Pasted, "1 234,50", "1234,50", false},
        {"fr_FR", "##0.00", Typed, "1.500", "1.500", true}, // 1500 or 1,5: read neither way
        {"fr_FR", "##0.00", Pasted, "1.500", "", true},
        {"fr_FR", "##0.00", Typed, "1.5", "1,50", false},
        {"fr_FR", "##0.00", Typed, "1.50", "1,50", false},
        {"de_CH", "##0.00", Typed, "1'234.50", "1234.50", false},
        {"en_IN", "##0.00", Pasted, "1,23,456.50", "123456.50", false},
        {"sv_SE", "##0.00", Typed, "−3,25", "−3,25", false},
        {"sv_SE", "##0.00", Pasted, "−3,25", "−3,25", false},
        {"sv_SE", "##0.00", Typed, "3−25", "325,00", true},
        {"fr_FR", "##0.00", Typed, "−3,25", "-3,25", false},
        {"fr_FR", "##0.00", Pasted, "−1 234,50", "-1234,50", false},
        {"de_DE", "##0.00", Typed, "−3,25", "-3,25", false},
        {"de_DE", "##0.00", Pasted, "−3,25", "-3,25", false},
        {"en_US", "##0.00", Typed, "−3.25", "-3.25", false},
        {"en_US", "##0.00", Pasted, "−3.25", "-3.25", false},
        {"en_US", "##0.00", Pasted, "-−3.25", "", true},
        {"he_IL", "##0.00", Pasted, "‎-3.25", "-3.25", false}, // as he_IL writes it
        {"sv_SE", "########0", Typed, "−3", "3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " " + c.format + " " + std::to_string(c.way) + " " +
                     c.entered);
        const RegionForTest region(c.region);
        Wire(c.format);
        const QString entered = QString::fromUtf8(c.entered);
        if (c.way == Pasted) {
            QGuiApplication::clipboard()->setText(entered);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        for (const QChar key : c.way == Pasted ? QString() : entered) {
            if (c.way == Keypad && (key == u',' || key == u'.'))
                QTest::keyClick(box, key == u',' ? Qt::Key_Comma : Qt::Key_Period,
                                Qt::KeypadModifier);
            else
                TypeKey(box, key);
        }
        bool told = !ShownNoteText().isEmpty(); // a paste refused is told at once
        other->setFocus();
        told = told || !ShownNoteText().isEmpty();
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(told, c.told);
        delete box;
        delete other;
    }
}

// The note's example figure is written as the region writes figures, so that it shows what
// the box takes there.
TEST_F(FieldForm, TheNotesExampleIsWrittenAsTheRegionWritesFigures) {
    const struct {
        const char* region;
        const char* note;
    } cases[] = {
        {"de_DE", "This box takes an amount such as 5,30."},
        {"sv_SE", "This box takes an amount such as 5,30."},
        {"fr_FR", "This box takes an amount such as 5,30."},
        {"en_US", "This box takes an amount such as 5.30."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        const RegionForTest region(c.region);
        Wire("##0.00");
        QTest::keyClick(box, Qt::Key_X);
        EXPECT_EQ(ShownNoteText(), c.note);
        delete box;
        delete other;
    }
}

TEST_F(FieldForm, FreeTextBoxesLoseTheirLimitAtTheFirstKey) {
    Wire("");
    box->setMaxLength(3);
    EXPECT_EQ(Typed("abcdef"), "abcdef");
}

TEST_F(FieldForm, FocusColoursTheBoxAndLeavingFormatsIt) {
    Wire("##0.00");
    box->setText("7");
    other->setFocus();
    EXPECT_EQ(box->text(), "7.00");
    EXPECT_EQ(box->BackColor(), QColor(Qt::white));
    box->setFocus();
    EXPECT_EQ(box->BackColor(), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(box->selectedText(), "7.00");
    box->clear();
    other->setFocus();
    EXPECT_EQ(box->text(), "") << "an empty box stays empty";
    const RegionForTest german("de_DE");
    box->ShowFigure("10.125");
    EXPECT_EQ(box->text(), "10,125") << "a figure the program puts in, as the region writes it";
    box->setFocus();
    other->setFocus();
    EXPECT_EQ(box->text(), "10,13");
    EXPECT_EQ(ShownNoteText(), "");
}

TEST_F(FieldForm, LeavingAWholeNumberBoxLeavesItsText) {
    Wire("########0");
    box->setText("0012");
    other->setFocus();
    EXPECT_EQ(box->text(), "0012");
    EXPECT_EQ(box->BackColor(), QColor(Qt::white));
}

// The calendar as it opens, then a click on the day shown at (row, column) of its month.
struct CalendarVisit {
    QDate shownAt;
    void ClickDay(QWidget* modal, int day) {
        auto* calendar = modal->findChild<QCalendarWidget*>("Calendar1");
        shownAt = calendar->selectedDate();
        calendar->setSelectedDate(QDate(shownAt.year(), shownAt.month(), day));
        auto* days = calendar->findChild<QAbstractItemView*>();
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {},
                          days->visualRect(days->currentIndex()).center());
    }
};

TEST_F(FieldForm, DateBoxesOpenTheCalendarOnEveryKey) {
    Wire("dd-mmm-yy hh:mm AMPM");
    box->setText("15-Mar-06 03:30 PM");
    CalendarVisit visit;
    WhenModalShows([&](QWidget* modal) { visit.ClickDay(modal, 20); });
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(visit.shownAt, QDate(2006, 3, 15));
    EXPECT_EQ(box->text(), "20-Mar-06") << "the day alone, without its time";
    EXPECT_EQ(form.focusWidget(), box);

    box->setText("soon");
    WhenModalShows([&](QWidget* modal) { visit.ClickDay(modal, 1); });
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_EQ(visit.shownAt, korv::Now().date());
    EXPECT_EQ(box->text(), korv::FormatDay(QDate(visit.shownAt.year(), visit.shownAt.month(), 1)));
}

TEST(Calendar, OnlyADayClosesIt) {
    frmCalendar calendar;
    calendar.SetDate(QDate(2026, 5, 4));
    bool stillOpen = false;
    WhenModalShows([&](QWidget*) {
        QTest::keyClick(&calendar, Qt::Key_Escape);
        calendar.close();
        stillOpen = calendar.isVisible();
        QTest::keyClick(calendar.Calendar1()->findChild<QAbstractItemView*>(), Qt::Key_Return);
    });
    calendar.exec();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(calendar.Date(), QDate(2026, 5, 4));
}

// A day typed into a date box goes on in the calendar (the first key opens it) and is read in
// the computer's order of day, month and year, a month by name or a year of four digits where
// typed; a day that does not exist, or whose year the box would show as another, is refused
// with a message, the calendar staying open on the day it showed and the box as it was.
TEST_F(FieldForm, ADayTypedIsTheDayPickedOrRefused) {
    struct Case {
        const char* locale;
        const char* typed;
        QDate picked;             // none: refused
        const char* refusal = ""; // the message when refused, other than "... is not a date."
    } cases[] = {
        {"en_GB", "29/2/2028", QDate(2028, 2, 29)},
        {"en_GB", "1/1/45", QDate(2045, 1, 1)},
        {"en_GB", "31/2/27", QDate()},
        {"en_GB", "29/2/2027", QDate()},
        {"en_GB", "3.11.2031", QDate(2031, 11, 3)},
        {"en_GB", "3 - 11 - 31", QDate(2031, 11, 3)},
        {"en_GB", "12 Dec 2028", QDate(2028, 12, 12)},
        {"en_GB", "12/13/2028", QDate()},
        {"en_US", "2/29/2028", QDate(2028, 2, 29)},
        {"en_US", "11 3 31", QDate(2031, 11, 3)},
        {"en_US", "12 Dec 2028", QDate(2028, 12, 12)},
        {"en_US", "29/2/2028", QDate()},
        {"en_US", "2/30/2028", QDate()},
        {"de_DE", "29.02.2028", QDate(2028, 2, 29)},
        {"C", "29/2/2028", QDate(2028, 2, 29)},
        {"C", "1/1/45", QDate(2045, 1, 1)},
        {"en_GB", "1/1/45/2", QDate()},
        {"en_GB", "Jan 2028", QDate()},
        {"sv_SE", "12-Dec-28", QDate(2028, 12, 12)},
        {"ja_JP", "29-Feb-28", QDate(2028, 2, 29)},
        {"en_CA", "05-Jan-26", QDate(2026, 1, 5)},
        {"sv_SE", "28-12-12", QDate(2028, 12, 12)},
        {"en_GB", "1/1/0045", QDate(), "'1/1/0045' is not a date from %1 to %2."},
        {"en_US", "1/1/1900", QDate(), "'1/1/1900' is not a date from %1 to %2."},
    };
    const korv::YearSpan years = korv::TwoDigitYearSpan();
    const QLocale regional;
    RecordingMessages messages;
    Wire("dd-mmm-yy");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        messages.messages.clear();
        box->setText("15-Mar-06");
        frmCalendar* calendar = nullptr;
        bool openAfterReturn = false;
        QString boxAfterReturn;
        QDate shownAfterReturn;
        WhenModalShows([&](QWidget* modal) {
            calendar = qobject_cast<frmCalendar*>(modal);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed + 1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // A day picked closes the calendar once the window under it has the keyboard; a day
            // refused is told at once, the calendar staying open.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !modal->isVisible() || !messages.messages.empty(); }, kEventWaitMs))
                << "the calendar neither closed nor told why not";
            openAfterReturn = modal->isVisible();
            boxAfterReturn = box->text();
            shownAfterReturn = calendar->Date();
            if (openAfterReturn) { // leave the day being typed, then pick the day shown
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
        });
        QTest::keyClick(box, c.typed[0]);
        ASSERT_NE(calendar, nullptr);
        if (c.picked.isValid()) {
            EXPECT_FALSE(openAfterReturn);
            EXPECT_EQ(calendar->Date(), c.picked);
            EXPECT_EQ(box->text(), korv::FormatDay(c.picked));
            EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
        } else {
            EXPECT_TRUE(openAfterReturn);
            EXPECT_EQ(boxAfterReturn, "15-Mar-06");
            EXPECT_EQ(shownAfterReturn, QDate(2006, 3, 15));
            const QString refusal =
                *c.refusal ? QString::fromLatin1(c.refusal).arg(years.first).arg(years.last)
                           : QStringLiteral("'%1' is not a date.").arg(c.typed);
            EXPECT_EQ(messages.Texts(), QStringList{refusal});
        }
    }
    QLocale::setDefault(regional);
}

// Keys typed while the calendar opens wait in the queue for the date box they were typed in;
// they all go on in the day typed, in order, whatever reached the program before the calendar.
TEST_F(FieldForm, KeysTypedWhileTheCalendarOpensGoOnInTheDayTyped) {
    const QLocale regional;
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    RecordingMessages messages;
    Wire("dd-mmm-yy");
    const std::pair<const char*, const char*> cases[] = {{"12/11/2031", "12-Nov-31"},
                                                         {"3/11/2031", "03-Nov-31"}};
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        box->setText("15-Mar-06");
        for (const char* key = typed + 1; *key; ++key)
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, *key, Qt::NoModifier,
                                                           QString(QLatin1Char(*key))));
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return,
                                                       Qt::NoModifier, QStringLiteral("\r")));
        // Where keys are lost the calendar stays open: leave it with the day it shows.
        QTimer::singleShot(2000, box, [] {
            if (QWidget* open = DialogInFront()) {
                QTest::keyClick(open->focusWidget(), Qt::Key_Escape);
                QTest::keyClick(open->focusWidget(), Qt::Key_Return);
            }
        });
        QTest::keyClick(box, typed[0]);
        EXPECT_EQ(box->text(), QString::fromLatin1(shown));
        EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
    }
    QLocale::setDefault(regional);
}

// Keys on the calendar itself: a digit starts a typed day, the arrows and Return still pick,
// and Return after the month arrows picks the day outlined in the month shown, never the day
// the calendar opened on.
TEST(Calendar, TypingOnItAndItsArrowsPick) {
    const QLocale regional;
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    frmCalendar calendar;
    const auto nextMonth = [&] {
        QTest::mouseClick(calendar.Calendar1()->findChild<QToolButton*>("qt_calendar_nextmonth"),
                          Qt::LeftButton);
    };
    const struct {
        const char* way;
        std::function<void(QAbstractItemView*)> keys;
        QDate picked;
    } cases[] = {
        {"typed",
         [&](QAbstractItemView* days) {
             days->setFocus();
             for (const char key : std::string("7/6/2026"))
                 QTest::keyClick(calendar.focusWidget(), key);
             QTest::keyClick(calendar.focusWidget(), Qt::Key_Enter);
         },
         QDate(2026, 6, 7)},
        {"arrow",
         [&](QAbstractItemView* days) {
             QTest::keyClick(days, Qt::Key_Right);
             QTest::keyClick(days, Qt::Key_Return);
         },
         QDate(2026, 5, 5)},
        {"next month twice",
         [&](QAbstractItemView* days) {
             nextMonth();
             nextMonth();
             days->setFocus();
             QTest::keyClick(days, Qt::Key_Return);
         },
         QDate(2026, 7, 4)},
        {"a year given, then Return",
         [&](QAbstractItemView*) {
             QTest::mouseClick(
                 calendar.Calendar1()->findChild<QToolButton*>("qt_calendar_yearbutton"),
                 Qt::LeftButton);
             auto* year = calendar.Calendar1()->findChild<QSpinBox*>("qt_calendar_yearedit");
             year->setFocus();
             year->selectAll();
             QTest::keyClicks(year, "2030");
             QTest::keyClick(year, Qt::Key_Return);
             ASSERT_TRUE(QTest::qWaitFor([&] { return !year->hasFocus(); }, kEventWaitMs))
                 << "the hidden year editor kept the keyboard";
             QTest::keyClick(calendar.focusWidget(), Qt::Key_Return);
         },
         QDate(2030, 5, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        calendar.SetDate(QDate(2026, 5, 4));
        WhenModalShows(
            [&](QWidget*) { c.keys(calendar.Calendar1()->findChild<QAbstractItemView*>()); });
        calendar.exec();
        EXPECT_EQ(calendar.Date(), c.picked);
    }
    QLocale::setDefault(regional);
}

TEST(ProgressStrip, ShowsThePercentAndFillsTheBar) {
    struct Case {
        float fraction;
        bool exact;
        const char* shown;
    };
    PictureBox strip;
    strip.resize(200, 20);
    for (const Case& c : std::vector<Case>{{0, false, "1%"},
                                           {0, true, "0%"},
                                           {0.996f, false, "99%"},
                                           {0.996f, true, "100%"},
                                           {0.125f, false, "13%"},
                                           {0.5f, false, "50%"}}) {
        ShowProgress(strip, c.fraction, c.exact);
        EXPECT_EQ(strip.accessibleName(), c.shown) << c.fraction << " " << c.exact;
    }
    // Half the strip dark blue, the rest white, away from the figure in the middle.
    const QImage picture = strip.Picture();
    EXPECT_EQ(picture.pixelColor(99, 2), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(picture.pixelColor(100, 2), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(0, 19), QColor(0x00, 0x00, 0x80));
    ShowProgress(strip, 0, true);
    EXPECT_EQ(strip.Picture().pixelColor(5, 2), QColor(Qt::white));
}

TEST(Placement, FollowsEachKindsFormula) {
    const QSize screen(19200, 15360), window(6000, 4000);
    EXPECT_EQ(korv::PlacementOrigin(korv::Placement::RecordDialog, screen, window),
              QPoint(7100, 4680));
    EXPECT_EQ(korv::PlacementOrigin(korv::Placement::RecordDialogLevel, screen, window),
              QPoint(7100, 5680));
    EXPECT_EQ(korv::PlacementOrigin(korv::Placement::SmallPrompt, screen, window),
              QPoint(6600, 3680));
    EXPECT_EQ(korv::PlacementOrigin(korv::Placement::AutoOrder, screen, window),
              QPoint(6600, 4680));
    EXPECT_EQ(korv::PlacementOrigin(korv::Placement::ReportDialog, screen, window),
              QPoint(6850, 5180));
    EXPECT_EQ(korv::PlacementOrigin(korv::Placement::AboutBox, screen, window), QPoint(6600, 4180));
    EXPECT_EQ(korv::PlacementOrigin(korv::Placement::Centred, screen, window), QPoint(6600, 5680));
}

TEST(Placement, KeepsATallWindowOnTheScreen) {
    QWidget tall;
    tall.resize(300, 4000);
    korv::PlaceWindow(tall, korv::Placement::SmallPrompt);
    const QRect area = tall.screen()->availableGeometry();
    EXPECT_EQ(tall.pos().y(), area.top());
    EXPECT_GE(tall.pos().x(), area.left());
}

TEST(HelpKeywords, FollowTheCallingForm) {
    QWidget form;
    const std::vector<std::array<const char*, 4>> cases = {
        // form, caption, topic, keyword
        {"frmZentra", "", "Reset Sales", "Reset Sales Command"},
        {"frmZentra", "", "Products", "Products"},
        {"frmZentra", "", "Reconcile Stock Level", "Reconcile Stock Level Popup"},
        {"frmZentra", "", "Auto Purchase Order", "Automated Purchase Order Popup"},
        {"frmZentra", "", "Set Default Employee", "Set Default Employee Popup"},
        {"frmZentra", "", "Contents", ""},
        {"frmPOrderDetail", "Record Purchase Order Received", "General Overview",
         "Record PO Received Popup"},
        {"frmPOrderDetail", "Add Purchase Order Detail", "General Overview",
         "Purchase Order Detail Popup"},
        {"frmSnglField", "Add Shipping Method", "General Overview", "Shipping Method Popup"},
        {"frmSearch", "", "General Overview", "Search Tips"},
        {"frmCompany", "", "General Overview", "Company Information"},
    };
    for (const auto& [name, caption, topic, keyword] : cases) {
        form.setObjectName(name);
        form.setWindowTitle(caption);
        EXPECT_EQ(HelpKeyword(form, topic), keyword) << name << " " << topic;
    }
}

class Registry : public ::testing::Test {
protected:
    void TearDown() override { Dialogs().Clear(); }
    RecordingMessages messages;
};

TEST_F(Registry, GivesOneDialogPerFormAndNoneForTablesWithout) {
    Dialogs().Clear();
    int made = 0;
    Dialogs().Register("frmCompany", [&] {
        ++made;
        return std::make_unique<FakeRecordDialog>();
    });
    RecordDialog* first = GetRecordForm(3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), "frmCompany");
    EXPECT_EQ(GetRecordForm(3), first);
    EXPECT_EQ(made, 1);
    for (qint16 table : {9, 13, 14, -1})
        EXPECT_EQ(GetRecordForm(table), nullptr) << table;
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(GetRecordForm(0), nullptr);
    EXPECT_EQ(messages.Last(), "Error: The form frmSnglField is not available.");
    EXPECT_EQ(RecordFormName(6), "frmSnglField");
    EXPECT_EQ(RecordFormName(11), "frmPayment");
}

TEST_F(Registry, ALaterRegistrationReplacesAnEarlierOneOfTheSameName) {
    Dialogs().Clear();
    RegisterShellDialogs();
    ASSERT_NE(Dialogs().Form("frmReport"), nullptr);
    EXPECT_EQ(Dialogs().Get<FakeRecordDialog>("frmReport"), nullptr);
    Dialogs().Register("frmReport", [] { return std::make_unique<FakeRecordDialog>(); });
    EXPECT_NE(Dialogs().Get<FakeRecordDialog>("frmReport"), nullptr);
    EXPECT_NE(Dialogs().Form("frmAbout"), nullptr) << "the shell's other forms stay";
}

// The one way a form opens a record dialog hands back what the caller reads after OK: the new
// key, and the customer and shipping block of a sale order or the supplier of a purchase order.
TEST_F(Registry, ARecordDialogOpenedForAFormHandsBackItsResults) {
    Dialogs().Clear();
    QWidget owner;
    auto& saleOrder = RegisterFakeWith<SaleOrderResults>("frmInvoice");
    saleOrder.newRecordID = "4001";
    saleOrder.onSave = [](auto& dialog) {
        dialog.CustomerID = "12";
        dialog.ShipTo = "  Ann Lee\r\n";
    };
    const auto added = choice::AddRecord(&owner, 10);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->id, "4001");
    EXPECT_EQ(added->customerID, "12");
    EXPECT_EQ(added->shipTo, "  Ann Lee\r\n");
    EXPECT_EQ(added->supplierID, "");
    EXPECT_TRUE(saleOrder.given[0].addNew);

    auto& purchaseOrder = RegisterFakeWith<PurchaseOrderResults>("frmPOrder");
    purchaseOrder.onSave = [](auto& dialog) { dialog.SupplierID = "7"; };
    const auto modified = choice::ModifyRecord(&owner, 5, 30);
    ASSERT_TRUE(modified);
    EXPECT_EQ(modified->id, "") << "a modify inserts no key";
    EXPECT_EQ(modified->supplierID, "7");
    EXPECT_EQ(purchaseOrder.given[0].recordID, 30);
    EXPECT_FALSE(purchaseOrder.given[0].addNew);
    EXPECT_TRUE(messages.messages.empty());
}

// OK that inserted no key still counts as OK; Cancel and a table with no record dialog give
// nothing; inputs are set before the dialog loads.
TEST_F(Registry, ARecordDialogOpenedTellsOKFromCancelAndTakesInputsFirst) {
    Dialogs().Clear();
    QWidget owner;
    auto& payment = RegisterFakeWith<SaleOrderInputs>("frmPayment");
    const auto forOrder = [](QDialog& dialog) {
        MembersOf<SaleOrderInputs>(dialog).SalesOrderID = "4000";
    };
    const auto emptyOK = choice::AddRecord(&owner, 11, forOrder);
    ASSERT_TRUE(emptyOK);
    EXPECT_EQ(emptyOK->id, "");
    ASSERT_EQ(payment.given.size(), 1u);
    EXPECT_EQ(payment.given[0].members.SalesOrderID, "4000");

    payment.pressOK = false;
    EXPECT_FALSE(choice::AddRecord(&owner, 11, forOrder));
    EXPECT_FALSE(choice::ModifyRecord(&owner, 11, 3));
    EXPECT_EQ(payment.given.size(), 3u);

    EXPECT_FALSE(choice::AddRecord(&owner, 13)) << "stock history has no record dialog";
    EXPECT_TRUE(messages.messages.empty());
}

// A record dialog whose save is refused until it is allowed.
class PickyDialog : public FakeRecordDialog {
public:
    PickyDialog() : FakeRecordDialog(true) { waitsForTest = true; }
    bool allowSave = false;
    bool SaveRecord() override {
        NewRecordID = "41";
        return allowSave;
    }
};

TEST_F(Registry, RecordDialogsFollowTheProtocol) {
    QWidget owner;
    owner.show();
    PickyDialog dialog;
    dialog.CurTable = 4;
    dialog.RecordID = 17;
    dialog.AddNew = true;
    dialog.SqlCriteria = SqlCriteria::Where("ProductID", SqlCriteria::Compare::Equal, 1);
    bool escapeKeptItOpen = false;
    bool refusedSaveKeptItOpen = false;
    QTimer::singleShot(0, &dialog, [&] {
        // Inputs were read at the load and the transient ones cleared.
        EXPECT_FALSE(dialog.AddNew);
        EXPECT_TRUE(dialog.SqlCriteria.IsEmpty());
        EXPECT_EQ(dialog.UserKeyPressed, 0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        escapeKeptItOpen = dialog.isVisible();
        auto* ok = dialog.findChild<PelButtons::CstmBtn*>("cmdOK");
        QTest::keyClick(ok, Qt::Key_Space);
        refusedSaveKeptItOpen = dialog.isVisible();
        dialog.allowSave = true;
        QTest::keyClick(ok, Qt::Key_Return);
    });
    dialog.ShowModal(&owner);
    ASSERT_EQ(dialog.loads.size(), 1u);
    EXPECT_EQ(dialog.loads[0].curTable, 4);
    EXPECT_EQ(dialog.loads[0].recordID, 17);
    EXPECT_TRUE(dialog.loads[0].addNew);
    EXPECT_TRUE(escapeKeptItOpen);
    EXPECT_TRUE(refusedSaveKeptItOpen);
    EXPECT_EQ(dialog.UserKeyPressed, 1);
    EXPECT_EQ(dialog.NewRecordID, "41");
    EXPECT_EQ(dialog.CurTable, 0) << "inputs are reset when it closes";

    // The window's close box counts as Cancel; the results of the last use stay till then.
    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    dialog.ShowModal(&owner);
    EXPECT_EQ(dialog.UserKeyPressed, 0);
    EXPECT_EQ(dialog.NewRecordID, "");
    EXPECT_FALSE(dialog.isVisible());
}

// Each showing of a dialog once cost every later focus move in it one more report to the
// application, so a dialog used all day slowed down with each use.
TEST_F(Registry, ADialogShownAgainReportsEachFocusMoveOnce) {
    QWidget owner;
    owner.show();
    QDialog dialog;
    auto* first = new QLineEdit(&dialog);
    auto* second = new QLineEdit(&dialog);
    second->move(0, 40);
    int reports = 0;
    for (int showing = 0; showing < 5; ++showing) {
        QTimer::singleShot(0, &dialog, [&] {
            first->setFocus();
            QSignalSpy focusReports(qApp, &QGuiApplication::focusObjectChanged);
            second->setFocus();
            reports = focusReports.count();
            dialog.accept();
        });
        ShowModal(dialog, &owner);
    }
    EXPECT_LE(reports, 1);
}

} // namespace
