// The search dialog as a person uses it: rows filled in, Search, a result picked, OK.
#include "ComboList.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "Inventory.h"
#include "RecordingMessages.h"
#include "RefusalNotes.h"
#include "Regions.h"
#include "SearchDialogs.h"
#include "ShellTestSupport.h"
#include "Tables.h"
#include "TextBox.h"
#include "Twips.h"
#include "WindowSystemWaits.h"
#include "frmCalendar.h"
#include "frmSearch.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using Kind = frmSearch::RowKind;

// What a person does in the search, step by step.
struct SearchSteps {
    // Every helper and every check reads this one registered instance, so results such as SrchID
    // and SqlCriteria can still be read from it after the dialog has closed.
    static frmSearch& Search() { return *Dialogs().Get<frmSearch>(QStringLiteral("frmSearch")); }

    // Runs the steps once the search shows; Cancel when they leave it open.
    static void WhileShown(std::function<void(frmSearch&)> steps) {
        // The steps are queued for the next modal window rather than run here, because the caller
        // then opens the dialog and does not get control back until it closes. Clicking Cancel
        // when the steps leave the dialog open ends that modal loop, so the test cannot hang on a
        // dialog that is still showing.
        WhenModalShows([steps](QWidget*) {
            frmSearch& search = Search();
            EXPECT_TRUE(BecomesActive(&search));
            steps(search);
            if (search.isVisible())
                ClickOn(search, "cmdCancel");
        });
    }
    // Opens the search of a table and runs the steps while it shows.
    static void Open(qint16 table, std::function<void(frmSearch&)> steps) {
        // The table must be set before ShowModal so the dialog lays out that table's rows as it
        // opens. The steps are queued next because ShowModal does not return while the dialog
        // shows.
        Search().CurTable = table;
        WhileShown(std::move(steps));
        Search().ShowModal(nullptr);
    }

    // Looks a control up by its object name, such as "Text1_10" for the value box of row 10.
    template <class T> static T* Get(frmSearch& s, const QString& name) {
        return Control<T>(s, name);
    }
    // Builds a per-row control name. For example, N("Combo2", 10) gives "Combo2_10".
    static QString N(const char* control, int row) {
        return QString::fromLatin1(control) + u'_' + QString::number(row);
    }
    static void ClickOn(frmSearch& s, const char* name) {
        QWidget* widget = Get<QWidget>(s, QString::fromLatin1(name));
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    static void Type(frmSearch& s, int row, const QString& text) {
        TypeInto(Get<TextBox>(s, N("Text1", row)), text);
    }
    static void Tick(frmSearch& s, const char* control, int row) {
        auto* box = Get<QCheckBox>(s, N(control, row));
        // Clicks 6 pixels from the left edge, half way down, so the click lands at the indicator
        // end of the box rather than in its middle.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Presses Down the given number of times from the list's starting entry. In the cases below,
    // on row 10 one step gives "<=" and two steps give ">=".
    static void ChooseOperator(frmSearch& s, int row, int steps) {
        auto* list = Get<QComboBox>(s, N("Combo2", row));
        list->setFocus();
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }
    // The list entry at index, chosen with the arrow keys from no choice.
    static void ChooseEntry(frmSearch& s, int row, int index) {
        // A lookup list opens with no choice (index -1), so the first Down selects entry 0 and the
        // loop runs index + 1 times. For example, index 1 goes -1 → 0 → 1, which is "3 - Cables"
        // on the Products category row.
        auto* list = Get<ComboList>(s, N("Combo1", row));
        list->setFocus();
        for (int i = 0; i <= index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }
    // A day picked in the calendar that opens from the row's button.
    static void PickDay(frmSearch& s, int row, QDate day) {
        // The calendar is modal, so its handling is queued before the button click that opens it.
        // Pressing Return on the calendar's item view takes the day that SetDate placed there.
        WhenModalShows([day](QWidget* modal) {
            auto* calendar = qobject_cast<frmCalendar*>(modal);
            ASSERT_NE(calendar, nullptr);
            calendar->SetDate(day);
            QTest::keyClick(calendar->Calendar1()->findChild<QAbstractItemView*>(), Qt::Key_Return);
        });
        ClickOn(s, N("cmdCalendar", row).toLatin1().constData());
    }
    static void ClickResult(frmSearch& s, int row, bool twice = false) {
        auto* grid = Get<FlexGrid>(s, "MSFlexGrid1");
        // Grid rows are counted from 1 here, while the model counts from 0, hence row - 1. Column
        // 1 is clicked, so ClickResult(s, 1) clicks model row 0.
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, 1)).center();
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Collects column 0 of each result row, starting at grid row 1 to match the numbering
    // ClickResult uses. An empty search gives an empty list.
    static QStringList Keys(frmSearch& s) {
        QStringList keys;
        auto* grid = Get<FlexGrid>(s, "MSFlexGrid1");
        for (int row = 1; row < grid->Rows(); ++row)
            keys << grid->TextMatrix(row, 0);
        return keys;
    }
};

class SearchDialogTest : public ::testing::Test, protected SearchSteps {
protected:
    // Each test starts from an empty dialog registry holding only the search dialog and a fresh
    // test inventory. InventoryPath is set before the connection c opens; the tests use c to seed
    // rows.
    void SetUp() override {
        Dialogs().Clear();
        RegisterSearchDialog();
        inventory = MakeTestInventory();
        InventoryPath = inventory.path;
        c = inventory.Open();
    }
    // Undoes SetUp: empties the registry, clears the inventory path and releases every open
    // connection.
    void TearDown() override {
        Dialogs().Clear();
        InventoryPath.clear();
        db::Connection::ReleaseAll();
    }

    // The products are chosen so that each search case has a near miss. 'aXb' sits beside 'a_b',
    // '5000' beside '50%', and 'xab' beside the 'ab' names. Only products 1 and 2 have
    // Discontinued = -1.
    void AddProducts() {
        c->Execute("INSERT INTO [Product Categories] (CategoryID, CategoryName) VALUES "
                   "(1, 'Disks'), (3, 'Cables')");
        c->Execute("INSERT INTO Products (ProductID, ProductName, CategoryID, UnitsInStock, "
                   "Discontinued) VALUES (1, 'abc', 3, 5, -1), (2, 'abd', 3, 9, -1), "
                   "(3, 'xab', 1, 2, 0), (4, 'it''s', 0, 1, 0), (5, '', 0, 1, 0), "
                   "(6, 'x'' OR ''1''=''1', 0, 1, 0), (7, '50%', 0, 1, 0), (8, '5000', 0, 1, 0), "
                   "(9, 'a_b', 0, 1, 0), (10, 'aXb', 0, 1, 0), (11, 'ab', 3, 1, 0)");
    }

    TestInventory inventory;
    std::shared_ptr<db::Connection> c;
    // Records any message box the dialog raises. Most tests expect it to stay empty.
    RecordingMessages messages;
};

// ---- Layouts ----

QString KindLetters(frmSearch& s) {
    // Reduces each row's kind to one letter, giving a string that can be compared with the layout
    // strings in the table test.
    QString letters;
    for (int row = 0; row < frmSearch::kRows; ++row) {
        switch (s.KindOf(row)) {
        case Kind::Hidden:
            letters += u'-';
            break;
        case Kind::Key:
            letters += u'K';
            break;
        case Kind::Text:
            letters += u'T';
            break;
        case Kind::Number:
            letters += u'N';
            break;
        case Kind::PlainNumber:
            letters += u'P';
            break;
        case Kind::Date:
            letters += u'D';
            break;
        case Kind::Lookup:
            letters += u'L';
            break;
        case Kind::Boolean:
            letters += u'B';
            break;
        }
    }
    return letters;
}

// What a person sees of each row must agree with its kind.
void ExpectRowsShowTheirKind(frmSearch& s) {
    for (int row = 0; row < frmSearch::kRows; ++row) {
        SCOPED_TRACE(row);
        const Kind kind = s.KindOf(row);
        // A control that does not exist for a row counts as not shown.
        auto shown = [&](const char* control) {
            auto* widget =
                s.findChild<QWidget*>(QString::fromLatin1(control) + u'_' + QString::number(row));
            return widget && widget->isVisible();
        };
        EXPECT_EQ(shown("Label1"), kind != Kind::Hidden);
        EXPECT_EQ(shown("Check2"), kind != Kind::Hidden);
        // Lookup rows show a list instead of the value box, and Yes/No rows show a tick box
        // instead. Every other visible kind, PlainNumber included, shows the box.
        EXPECT_EQ(shown("Text1"),
                  kind != Kind::Hidden && kind != Kind::Lookup && kind != Kind::Boolean);
        EXPECT_EQ(shown("Combo1"), kind == Kind::Lookup);
        EXPECT_EQ(shown("Check1"), kind == Kind::Boolean);
        // Only Number and Date rows get an operator list. PlainNumber rows are always compared for
        // equality.
        EXPECT_EQ(shown("Combo2"), kind == Kind::Number || kind == Kind::Date);
        EXPECT_EQ(shown("cmdCalendar"), kind == Kind::Date);
    }
}

// The controls Tab reaches from row 0 until it comes back there.
QStringList TabChain(frmSearch& s) {
    // Focus starts in Text1_0, which is recorded as the first entry.
    QStringList chain;
    QWidget* first = s.findChild<QWidget*>("Text1_0");
    first->setFocus();
    QWidget* at = first;
    // The loop stops when focus comes back to the first control or no widget has focus. The cap of
    // 40 tabs keeps a chain that never returns to Text1_0 from looping forever.
    for (int step = 0; step < 40; ++step) {
        chain << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (!at || at == first)
            break;
    }
    return chain;
}

// Turns a layout string into the tab order it implies. For example, 'N' at row 10 gives Combo2_10
// then Text1_10. The Check2 boxes never appear, so Tab is expected to pass over them.
QStringList ExpectedChain(const QString& kinds) {
    QStringList chain;
    for (int row = 0; row < kinds.size(); ++row) {
        const QChar k = kinds[row];
        if (k == u'-')
            continue;
        // Numbers and dates are compared by an operator, chosen before the value.
        if (k == u'N' || k == u'D')
            chain << QStringLiteral("Combo2_") + QString::number(row);
        const char* control = k == u'L' ? "Combo1" : k == u'B' ? "Check1" : "Text1";
        chain << QString::fromLatin1(control) + u'_' + QString::number(row);
    }
    // After the rows, Tab always reaches the buttons and the result grid in this fixed order.
    return chain + QStringList{"cmdFind", "cmdClear", "MSFlexGrid1", "cmdOK", "cmdCancel"};
}

TEST_F(SearchDialogTest, EachTableShowsItsRowsTabChainAndHeight) {
    struct Case {
        qint16 table;
        QString kinds; // per row 0-18: Key Text Number Plain-number Date Lookup Boolean, - none
        int height;    // twips
    };
    // Tables with the same layout string share a height: 4617 twips for the two-row tables and
    // 8301 for Suppliers and Customers.
    const Case cases[] = {
        {kProductCategories, "KT-----------------", 4617},
        {kEmployees, "KTTTTTT------------", 6152},
        {kPurchaseOrderDetails, "KDPLLTBPNNN--------", 7380},
        {kCompanyInfo, "KTTTTTTTTNTNNTTTT--", 9222},
        {kProducts, "KTTLLTNNNNNNNNBTT--", 9130},
        {kPurchaseOrders, "KTTLLDDDDBNNT------", 7994},
        {kShippingMethods, "KT-----------------", 4617},
        {kSuppliers, "KTTTTTTTTTTTTT-----", 8301},
        {kCustomers, "KTTTTTTTTTTTTT-----", 8301},
        {kSalesOrderDetails, "KLLNNNN------------", 6152},
        {kSalesOrders, "KLLDTTTTTTTTDLNNN--", 8730},
        {kPayments, "KLLNNDTT-T---------", 6766},
        {kPaymentMethods, "KT-----------------", 4617},
        {kStock, "KLNNNNDNN----------", 6766},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Each table gets its own opening of the shared dialog, so the layout is rebuilt from
        // CurTable every time.
        Open(c.table, [&](frmSearch& s) {
            EXPECT_EQ(KindLetters(s), c.kinds);
            ExpectRowsShowTheirKind(s);
            EXPECT_EQ(TabChain(s), ExpectedChain(c.kinds));
            // Heights are kept in twips and converted with the same korv::TwipsToPixels the dialog
            // is expected to use, so the comparison is exact.
            EXPECT_EQ(s.height(), korv::TwipsToPixels(c.height));
            EXPECT_EQ(Get<QLabel>(s, "lblTableName")->text(), TableDisplayName(c.table));
            // This check comes after TabChain, which ends once Tab brings focus back to Text1_0.
            // Focus therefore sits where the dialog put it on opening.
            EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>(s, "Text1_0"));
        });
    }
}

// Category entries read "ID - Name", employees read "ID - Last, First", and orders show the bare
// ID. Every list opens with nothing chosen.
TEST_F(SearchDialogTest, ListsOfferTheRecordsOfTheirTables) {
    AddProducts();
    c->Execute("INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (2, 'Ann', 'Lee')");
    c->Execute("INSERT INTO [Sales Orders] (OrderID) VALUES (41), (42)");
    auto entries = [](frmSearch& s, int row) {
        QStringList texts;
        auto* list = Get<ComboList>(s, N("Combo1", row));
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        EXPECT_EQ(list->currentIndex(), -1);
        return texts;
    };
    Open(kProducts, [&](frmSearch& s) {
        EXPECT_EQ(entries(s, 3), (QStringList{"1 - Disks", "3 - Cables"}));
    });
    Open(kSalesOrders,
         [&](frmSearch& s) { EXPECT_EQ(entries(s, 2), QStringList{"2 - Lee, Ann"}); });
    Open(kSalesOrderDetails, [&](frmSearch& s) {
        EXPECT_EQ(entries(s, 1), (QStringList{"41", "42"}));
    });
    // No row is inserted for this list here, so its entry must come from the test inventory as
    // made.
    Open(kStock, [&](frmSearch& s) { EXPECT_TRUE(entries(s, 1).contains("2 - Purchase Order")); });
}

// Row 8 is hidden. Row 9's value box sits at 300 + 8 × 307 = 2756 twips, the place row 8 takes
// when row r sits at 300 + r × 307.
TEST_F(SearchDialogTest, PaymentsShowAuthorizationInPlaceOfTheExpiryRow) {
    Open(kPayments, [&](frmSearch& s) {
        EXPECT_FALSE(Get<QWidget>(s, "Label1_8")->isVisible());
        EXPECT_EQ(Get<QLabel>(s, "Label1_9")->text(), "CC Authorization #");
        EXPECT_EQ(Get<QWidget>(s, "Text1_9")->y(), korv::TwipsToPixels(300 + 8 * 307));
    });
}

// Rows 3 and 12 are both Date rows of Sales Orders, yet row 3's box is wider. A picked day fills
// that box with a midnight time and ticks the row's Check2 box.
TEST_F(SearchDialogTest, SaleOrderDateRowShowsAPickedDayAtMidnight) {
    Open(kSalesOrders, [&](frmSearch& s) {
        EXPECT_GT(Get<QWidget>(s, "Text1_3")->width(), Get<QWidget>(s, "Text1_12")->width());
        PickDay(s, 3, QDate(2007, 6, 5));
        EXPECT_EQ(Get<TextBox>(s, "Text1_3")->text(), "05-Jun-07 12:00 AM");
        EXPECT_TRUE(Get<QCheckBox>(s, "Check2_3")->isChecked());
    });
}

// ---- Searching ----

TEST_F(SearchDialogTest, RowsBecomeCriteriaAndFindTheRightRecords) {
    AddProducts();
    // Three order dates around 5 June, so the >= case must keep 2 and 3 and drop 1.
    c->Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, OrderDate) VALUES "
               "(1, '2007-06-01 00:00:00'), (2, '2007-06-05 00:00:00'), "
               "(3, '2007-07-01 00:00:00')");
    c->Execute("INSERT INTO [Purchase Order Details] (POrderDetailID, StatusID) VALUES "
               "(1, 2), (2, 12), (3, 0)");
    // Tax rates that differ only in the third place. A search for 8.875 that rounded to two places
    // would find order 60 instead of 61.
    c->Execute("INSERT INTO [Sales Orders] (OrderID, SalesTaxRate) VALUES (60, 8.88), (61, 8.875)");
    struct Case {
        const char* what;
        qint16 table;
        std::function<void(frmSearch&)> fill;
        QString criteria;
        QStringList keys;
    };
    const Case cases[] = {
        {"wildcard",
         kProducts,
         [](frmSearch& s) { Type(s, 1, "ab*"); },
         "WHERE ProductName LIKE 'ab%' ",
         {"1", "2", "11"}},
        {"the example of four rows",
         kProducts,
         [](frmSearch& s) {
             // Worked through the seeded products: 'ab%' keeps 1, 2 and 11. Category 3 keeps all
             // three. Units <= 5 drops 2 (it has 9). Discontinued = -1 drops 11, which leaves only
             // 1.
             Type(s, 1, "ab*");
             ChooseEntry(s, 3, 1); // 3 - Cables
             ChooseOperator(s, 10, 1);
             Type(s, 10, "5");
             Tick(s, "Check1", 14);
         },
         "WHERE ProductName LIKE 'ab%' AND CategoryID = 3 AND UnitsInStock <= 5 AND "
         "Discontinued = -1 ",
         {"1"}},
        {"a quote",
         kProducts,
         [](frmSearch& s) { Type(s, 1, "it's"); },
         "WHERE ProductName LIKE 'it''s' ",
         {"4"}},
        {"an empty text",
         kProducts,
         [](frmSearch& s) { Tick(s, "Check2", 1); },
         "WHERE ProductName LIKE '' ",
         {"5"}},
        {"SQL typed as a name",
         kProducts,
         [](frmSearch& s) { Type(s, 1, "x' OR '1'='1"); },
         "WHERE ProductName LIKE 'x'' OR ''1''=''1' ",
         {"6"}},
        {"a percent sign",
         kProducts,
         [](frmSearch& s) { Type(s, 1, "50%"); },
         "WHERE ProductName LIKE '50%' ",
         {"7"}},
        {"an underscore",
         kProducts,
         [](frmSearch& s) { Type(s, 1, "a_b"); },
         "WHERE ProductName LIKE 'a_b' ",
         {"9"}},
        {"Yes/No box ticked and unticked",
         kProducts,
         [](frmSearch& s) {
             // Ticking the Yes/No box twice leaves it unticked, yet the row is still searched, as
             // Discontinued = 0. That leaves 9, 10 and 11 of the 'a%' names.
             Tick(s, "Check1", 14);
             Tick(s, "Check1", 14);
             Type(s, 1, "a*");
         },
         "WHERE ProductName LIKE 'a%' AND Discontinued = 0 ",
         {"9", "10", "11"}},
        {"the key box takes digits only",
         kProducts,
         [](frmSearch& s) { Type(s, 0, "1x1"); },
         "WHERE ProductID = 11 ",
         {"11"}},
        {"a picked date",
         kPurchaseOrders,
         [](frmSearch& s) {
             // Two steps down give ">=", which the criterion then writes as a #dd-Mmm-yy# date.
             ChooseOperator(s, 5, 2); // >=
             PickDay(s, 5, QDate(2007, 6, 5));
         },
         "WHERE OrderDate >= #05-Jun-07# ",
         {"2", "3"}},
        {"a plain number with letters after it",
         kPurchaseOrderDetails,
         [](frmSearch& s) { Type(s, 2, "12abc"); },
         "WHERE StatusID = 12 ",
         {"2"}},
        {"a rate of three places",
         kSalesOrders,
         [](frmSearch& s) { Type(s, 15, "8.875"); },
         "WHERE SalesTaxRate = 8.875 ",
         {"61"}},
        {"no row", kPurchaseOrderDetails, [](frmSearch&) {}, "", {"1", "2", "3"}},
    };
    // For every case: Find, compare the listed keys, take the first result and press OK. After OK
    // the dialog reports UserKeyPressed 1, the criteria text (with its trailing space) and the
    // first key as SrchID.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.table, [&](frmSearch& s) {
            c.fill(s);
            ClickOn(s, "cmdFind");
            EXPECT_EQ(Keys(s), c.keys);
            ClickResult(s, 1);
            ClickOn(s, "cmdOK");
        });
        EXPECT_EQ(Search().UserKeyPressed, 1);
        EXPECT_EQ(Search().SqlCriteria.Text(), c.criteria);
        EXPECT_EQ(Search().SrchID, c.keys.value(0));
    }
    // Not one case, including the quoted and empty texts, may raise a message box.
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// Find reads every figure row whole first, as OK does in a record dialog, pressed by mouse or
// by key alike: a figure its box refused stops the search, told by the box's note, with the
// focus back in that box, never searched by its leading digits; a figure the region writes so
// is searched as meant.
TEST_F(SearchDialogTest, FindReadsEveryFigureRowWholeFirst) {
    // Product 1 gets 20 units and a price of 12. A search that took only the leading digits of
    // "20,5" or "12,50" would therefore list it, so an empty list proves the whole figure was
    // read.
    AddProducts();
    c->Execute("UPDATE Products SET UnitsInStock = 20, UnitPrice = 12 WHERE ProductID = 1");
    c->Execute("UPDATE Products SET UnitPrice = 12.5 WHERE ProductID = 2");
    const QString priceNote =
        "Unit Price takes an amount of up to four decimal places such as 0.0933.";
    struct Case {
        const char* region;
        int row;
        const char* typed;
        bool byKey;
        QString note; // none: searched
        QString criteria;
        QStringList keys;
    } cases[] = {
        {"en_US", 10, "20,5", false, "Units in Stock takes whole numbers only.", "", {}},
        {"en_US", 8, "12,50", false, priceNote, "", {}},
        {"en_US", 8, "12,50", true, priceNote, "", {}},
        {"de_DE", 8, "12,50", true, "", "WHERE UnitPrice = 12.5 ", {"2"}},
    };
    const auto focused = [] {
        const QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QStringLiteral("nothing");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " " + c.typed + (c.byKey ? " by key" : " by mouse"));
        const RegionForTest region(c.region);
        Open(kProducts, [&](frmSearch& s) {
            Type(s, c.row, c.typed);
            // Tab first leaves the value box, so the box handles leaving before Find is pressed,
            // whichever way Find is then pressed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (c.byKey) {
                // The loop tabs until Find has focus, capped at 40 presses; Space then presses it
                // as a keyboard user would.
                for (int i = 0; i < 40 && focused() != "cmdFind"; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(focused(), "cmdFind");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            } else {
                ClickOn(s, "cmdFind");
            }
            // ShownNoteText gives the text of the note now shown, or an empty string when none is
            // shown.
            EXPECT_EQ(ShownNoteText(), c.note);
            EXPECT_EQ(Keys(s), c.keys);
            EXPECT_EQ(s.SqlCriteria.Text(), c.criteria);
            // A refusal also hands focus back to the refused row's value box.
            if (!c.note.isEmpty()) {
                EXPECT_EQ(focused(), N("Text1", c.row));
            }
        });
    }
    // Refusals are shown as notes, never as message boxes, so messages stays empty in every
    // region.
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(" | "));
}

// Only the row's include box is ticked, so Discontinued = 0 is searched. That lists the 9 products
// other than 1 and 2, while the value box stays blank.
TEST_F(SearchDialogTest, AnUntickedYesNoRowSearchesForNoAndShowsNoValueAfter) {
    AddProducts();
    Open(kProducts, [&](frmSearch& s) {
        Tick(s, "Check2", 14);
        ClickOn(s, "cmdFind");
        EXPECT_EQ(Keys(s).size(), 9);
        EXPECT_EQ(Get<TextBox>(s, "Text1_14")->text(), "");
        EXPECT_TRUE(Get<QCheckBox>(s, "Check2_14")->isChecked());
    });
}

// Choosing entry 0 ("1 - Disks") writes its ID, 1, into the row's box and ticks the row. Unticking
// clears both the box and the list choice.
TEST_F(SearchDialogTest, UntickingARowDropsItsValueAndChoice) {
    AddProducts();
    Open(kProducts, [&](frmSearch& s) {
        ChooseEntry(s, 3, 0);
        EXPECT_EQ(Get<TextBox>(s, "Text1_3")->text(), "1");
        EXPECT_TRUE(Get<QCheckBox>(s, "Check2_3")->isChecked());
        Tick(s, "Check2", 3);
        EXPECT_EQ(Get<TextBox>(s, "Text1_3")->text(), "");
        EXPECT_EQ(Get<ComboList>(s, "Combo1_3")->currentIndex(), -1);
        Type(s, 1, "ab");
        Tick(s, "Check2", 1);
        EXPECT_EQ(Get<TextBox>(s, "Text1_1")->text(), "");
    });
}

// Seeds 620 products named 'item'. Only the first 500 in key order are listed, and the cap raises
// no message.
TEST_F(SearchDialogTest, OnlyTheFirstFiveHundredMatchesAreListed) {
    c->Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 620) "
               "INSERT INTO Products (ProductID, ProductName) SELECT i, 'item' FROM n");
    Open(kProducts, [&](frmSearch& s) {
        Type(s, 1, "item");
        ClickOn(s, "cmdFind");
        const QStringList keys = Keys(s);
        ASSERT_EQ(keys.size(), 500);
        EXPECT_EQ(keys.first(), "1");
        EXPECT_EQ(keys.last(), "500");
    });
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// A search that finds nothing empties the list, so the row 2 clicked before no longer counts, and
// OK refuses while the dialog stays open. Clear then empties and unticks row 1, and after a fresh
// Find a single click only selects, while a double click accepts.
TEST_F(SearchDialogTest, NothingFoundEmptiesTheListAndOKWantsASelection) {
    AddProducts();
    Open(kProducts, [&](frmSearch& s) {
        ClickOn(s, "cmdFind");
        ClickResult(s, 2);
        Type(s, 1, "nothing like it");
        ClickOn(s, "cmdFind");
        EXPECT_EQ(messages.Last(), "No records found.");
        EXPECT_TRUE(Keys(s).isEmpty());
        ClickOn(s, "cmdOK");
        EXPECT_EQ(messages.Last(), "You must select an entry in the Search Result list.");
        EXPECT_TRUE(s.isVisible());
        ClickOn(s, "cmdClear");
        EXPECT_EQ(Get<TextBox>(s, "Text1_1")->text(), "");
        EXPECT_FALSE(Get<QCheckBox>(s, "Check2_1")->isChecked());
        ClickOn(s, "cmdFind");
        ClickResult(s, 3);
        EXPECT_TRUE(s.isVisible());
        ClickResult(s, 3, true); // a double click takes it
    });
    EXPECT_EQ(Search().UserKeyPressed, 1);
    EXPECT_EQ(Search().SrchID, "3");
    // After Clear no row is searched, so the criteria handed back are empty.
    EXPECT_EQ(Search().SqlCriteria.Text(), "");
}

// Every step by key: Tab to the operator and the value, Space on Search, Tab to the result list,
// the arrows to a row, Tab to OK and Space.
TEST_F(SearchDialogTest, TheKeyboardAloneSetsAnOperatorAndTakesTheRowTheArrowsReach) {
    // Both helpers act on whatever widget has focus, as keys pressed by a person would.
    AddProducts();
    auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    auto tabTo = [&](frmSearch& s, const char* name) {
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != name; ++i)
            press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Get<QWidget>(s, name));
    };
    Open(kProducts, [&](frmSearch& s) {
        tabTo(s, "Combo2_10"); // Units in Stock
        // Two steps down from the starting operator give ">=". With 5 typed this keeps products 1
        // (5 units) and 2 (9 units).
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        EXPECT_EQ(Get<QComboBox>(s, "Combo2_10")->currentText(), ">=");
        press(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "5");
        tabTo(s, "cmdFind");
        press(Qt::Key_Space);
        EXPECT_EQ(Keys(s), (QStringList{"1", "2"}));
        tabTo(s, "MSFlexGrid1");
        // Down, Up, Down ends on the second result, so OK must take key "2" and not the row first
        // reached.
        press(Qt::Key_Down);
        press(Qt::Key_Up);
        press(Qt::Key_Down);
        tabTo(s, "cmdOK");
        press(Qt::Key_Space);
        EXPECT_FALSE(s.isVisible());
    });
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(" | "));
    EXPECT_EQ(Search().UserKeyPressed, 1);
    EXPECT_EQ(Search().SrchID, "2");
}

// A result chosen through the accessible interfaces, as a screen reader or a speech tool chooses
// it (the table's row selection, or a "click" on a cell, its toggle), is the row OK takes, as
// a click on it is: the one chosen last, whether or not a click chose another first.
TEST_F(SearchDialogTest, AResultChosenThroughTheScreenReaderIsTheOneOKTakes) {
    // Three customers give three results. Row 2 of the accessible table is the third result, key
    // 43.
    c->Execute("INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES (41, 'Ann', "
               "'Lee'), (42, 'Bob', 'Stone'), (43, 'Cy', 'Young')");
    const auto toggle = [](QAccessibleTableInterface& table, int row) {
        table.cellAt(row, 1)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
    };
    const auto selectRow = [](QAccessibleTableInterface& table, int row) {
        EXPECT_TRUE(table.selectRow(row));
    };
    const struct {
        const char* way;
        std::function<void(QAccessibleTableInterface&, int)> choose;
        bool clickedFirst;
    } ways[] = {
        {"toggle after a click", toggle, true},
        {"toggle alone", toggle, false},
        {"row selection after a click", selectRow, true},
        {"row selection alone", selectRow, false},
    };
    // Each way of choosing is run under both regions.
    for (const char* regionName : {"en_US", "de_DE"})
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(regionName) + " " + way.way);
            const RegionForTest region(regionName);
            // Messages from the previous run are cleared so this run's check sees only its own.
            messages.messages.clear();
            QStringList lit;
            Open(kCustomers, [&](frmSearch& s) {
                ClickOn(s, "cmdFind");
                ASSERT_EQ(Keys(s), (QStringList{"41", "42", "43"}));
                if (way.clickedFirst)
                    ClickResult(s, 1);
                auto* grid = Get<FlexGrid>(s, "MSFlexGrid1");
                QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(grid);
                ASSERT_NE(reader->tableInterface(), nullptr);
                way.choose(*reader->tableInterface(), 2);
                // Maps every selected model row back to grid numbering (row + 1). Exactly one row,
                // "43", must be selected even when row 1 was clicked first.
                for (const QModelIndex& row : grid->selectionModel()->selectedRows())
                    lit << grid->TextMatrix(row.row() + 1, 0);
                ClickOn(s, "cmdOK");
            });
            EXPECT_EQ(lit, QStringList{"43"});
            EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(" | "));
            EXPECT_EQ(Search().UserKeyPressed, 1);
            EXPECT_EQ(Search().SrchID, QStringLiteral("43"));
        }
}

// A single result cannot be moved to: an arrow key on it still chooses it.
TEST_F(SearchDialogTest, AnArrowKeyChoosesTheOnlyResult) {
    // 'xab' without a wildcard matches only product 3, so the grid holds a single result.
    AddProducts();
    auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    Open(kProducts, [&](frmSearch& s) {
        Type(s, 1, "xab");
        ClickOn(s, "cmdFind");
        ASSERT_EQ(Keys(s), QStringList{"3"});
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != "MSFlexGrid1"; ++i)
            press(Qt::Key_Tab);
        // Down cannot move off the only row, yet OK must take it without the "must select"
        // message.
        press(Qt::Key_Down);
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != "cmdOK"; ++i)
            press(Qt::Key_Tab);
        press(Qt::Key_Space);
        EXPECT_FALSE(s.isVisible());
    });
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(" | "));
    EXPECT_EQ(Search().UserKeyPressed, 1);
}

// Even after a Find and a chosen result, Cancel leaves UserKeyPressed 0, an empty SrchID and empty
// criteria.
TEST_F(SearchDialogTest, CancelHandsNothingBack) {
    AddProducts();
    Open(kProducts, [&](frmSearch& s) {
        Type(s, 1, "ab*");
        ClickOn(s, "cmdFind");
        ClickResult(s, 1);
        ClickOn(s, "cmdCancel");
    });
    EXPECT_EQ(Search().UserKeyPressed, 0);
    EXPECT_EQ(Search().SrchID, "");
    EXPECT_TRUE(Search().SqlCriteria.IsEmpty());
}

TEST_F(SearchDialogTest, ASaleOrderHandsBackItsCustomerAndShipToBlock) {
    // Order 1 has a NULL state and order 2 an empty address and a CustomerID of 0, to show how
    // blank parts are handed back.
    c->Execute("INSERT INTO [Sales Orders] (OrderID, CustomerID, ShippingName, ShippingAddress, "
               "City, StateOrProvince, PostalCode, Country) VALUES "
               "(1, 7, 'Ann Lee', '1 Main St', 'Leeds', NULL, 'LS1', 'UK'), "
               "(2, 0, 'Bob', '', 'York', 'YO', 'Y1', 'UK')");
    // Each pick opens the dialog afresh, lists every order and accepts the given result row.
    auto pick = [&](int row) {
        Open(kSalesOrders, [&](frmSearch& s) {
            ClickOn(s, "cmdFind");
            ClickResult(s, row);
            ClickOn(s, "cmdOK");
        });
    };
    pick(1);
    EXPECT_EQ(Search().CustomerID, "7");
    // Each address part is written as two spaces, the value and CRLF. A NULL state becomes a line
    // of two spaces.
    EXPECT_EQ(Search().ShipTo, "  Ann Lee\r\n  1 Main St\r\n  Leeds\r\n  \r\n  LS1\r\n  UK\r\n");
    pick(2);
    EXPECT_EQ(Search().SrchID, "2");
    // A CustomerID of 0 is handed back as empty. A sale order hands back no supplier.
    EXPECT_EQ(Search().CustomerID, "");
    EXPECT_EQ(Search().ShipTo, "  Bob\r\n  \r\n  York\r\n  YO\r\n  Y1\r\n  UK\r\n");
    EXPECT_EQ(Search().SupplierID, "");
}

TEST_F(SearchDialogTest, APurchaseOrderHandsBackItsSupplierWhenItHasOne) {
    c->Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID) VALUES (1, 4), "
               "(2, 0), (3, NULL)");
    // A supplier of 0 and a NULL supplier both come back empty, and a purchase order never fills
    // ShipTo.
    for (const auto& [row, supplier] : {std::pair{1, "4"}, {2, ""}, {3, ""}}) {
        Open(kPurchaseOrders, [&](frmSearch& s) {
            ClickOn(s, "cmdFind");
            ClickResult(s, row);
            ClickOn(s, "cmdOK");
        });
        EXPECT_EQ(Search().SupplierID, supplier) << row;
        EXPECT_EQ(Search().ShipTo, "");
    }
}

// ---- The main window's Find ----

class MainWindowFind : public ShellTest, protected SearchSteps {
protected:
    // The search dialog is registered after the shell's own setup, so the main window's Find opens
    // it.
    void SetUp() override {
        ShellTest::SetUp();
        RegisterSearchDialog();
    }
};

// Units >= 50 keeps products 20, 30 and 40. Product 20's name is SQL text, which the second search
// uses.
TEST_F(MainWindowFind, ListsWhatTheSearchFoundWithTheSameBoundCriteria) {
    Execute("INSERT INTO Products (ProductID, ProductName, UnitsInStock) VALUES (10, 'a', 5), "
            "(20, 'x'' OR ''1''=''1', 50), (30, 'c', 60), (40, 'd', 70)");
    Start();
    ClickTask("Products");
    // Queued before the click on cmdFind, because that click opens the search as a modal.
    WhileShown([](frmSearch& s) {
        ChooseOperator(s, 10, 2); // >=
        Type(s, 10, "50");
        ClickOn(s, "cmdFind");
        ClickResult(s, 2);
        ClickOn(s, "cmdOK");
    });
    Click("cmdFind");
    // The main window lists every match, shows the chosen key, 30, and keeps on its grid the very
    // criteria the dialog handed back.
    EXPECT_EQ(GridKeys(MainGrid()), (QStringList{"20", "30", "40"}));
    EXPECT_EQ(Shown("Text1(0)"), "30");
    EXPECT_EQ(MainGrid().Tag().value<SqlCriteria>(), Search().SqlCriteria);

    // Typed as a name, the SQL text must match only product 20 in the main window's list too.
    WhileShown([](frmSearch& s) {
        Type(s, 1, "x' OR '1'='1");
        ClickOn(s, "cmdFind");
        ClickResult(s, 1);
        ClickOn(s, "cmdOK");
    });
    Click("cmdFind");
    EXPECT_EQ(GridKeys(MainGrid()), QStringList{"20"});
    EXPECT_TRUE(messages.Texts().isEmpty());
}

} // namespace
