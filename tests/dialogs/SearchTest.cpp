// The search dialog as a person uses it: rows filled in, Search, a result picked, OK.
#include "ComboList.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "Inventory.h"
#include "RecordingMessages.h"
#include "SearchDialogs.h"
#include "ShellTestSupport.h"
#include "Tables.h"
#include "TextBox.h"
#include "Twips.h"
#include "frmCalendar.h"
#include "frmSearch.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using Kind = frmSearch::RowKind;

class SearchDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dialogs().Clear();
        RegisterSearchDialog();
        inventory = MakeTestInventory();
        InventoryPath = inventory.path;
        c = inventory.Open();
    }
    void TearDown() override {
        Dialogs().Clear();
        InventoryPath.clear();
        db::Connection::ReleaseAll();
    }

    frmSearch& Search() { return *Dialogs().Get<frmSearch>(QStringLiteral("frmSearch")); }

    // Opens the search of a table and runs the steps while it shows; Cancel when they leave it
    // open.
    void Open(qint16 table, const std::function<void(frmSearch&)>& steps) {
        frmSearch& search = Search();
        search.CurTable = table;
        WhenModalShows([&](QWidget*) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&search));
            steps(search);
            if (search.isVisible())
                Click(search, "cmdCancel");
        });
        search.ShowModal(nullptr);
    }

    template <class T> static T* Get(frmSearch& s, const QString& name) {
        return Control<T>(s, name);
    }
    static QString N(const char* control, int row) {
        return QString::fromLatin1(control) + u'_' + QString::number(row);
    }
    static void Click(frmSearch& s, const char* name) {
        QWidget* widget = Get<QWidget>(s, QString::fromLatin1(name));
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    static void Type(frmSearch& s, int row, const QString& text) {
        TypeInto(Get<TextBox>(s, N("Text1", row)), text);
    }
    static void Tick(frmSearch& s, const char* control, int row) {
        auto* box = Get<QCheckBox>(s, N(control, row));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    static void ChooseOperator(frmSearch& s, int row, int steps) {
        auto* list = Get<QComboBox>(s, N("Combo2", row));
        list->setFocus();
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }
    // The list entry at index, chosen with the arrow keys from no choice.
    static void ChooseEntry(frmSearch& s, int row, int index) {
        auto* list = Get<ComboList>(s, N("Combo1", row));
        list->setFocus();
        for (int i = 0; i <= index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }
    // A day picked in the calendar that opens from the row's button.
    static void PickDay(frmSearch& s, int row, QDate day) {
        WhenModalShows([day](QWidget* modal) {
            auto* calendar = qobject_cast<frmCalendar*>(modal);
            ASSERT_NE(calendar, nullptr);
            calendar->SetDate(day);
            QTest::keyClick(calendar->Calendar1()->findChild<QAbstractItemView*>(), Qt::Key_Return);
        });
        Click(s, N("cmdCalendar", row).toLatin1().constData());
    }
    static void ClickResult(frmSearch& s, int row, bool twice = false) {
        auto* grid = Get<FlexGrid>(s, "MSFlexGrid1");
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, 1)).center();
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    static QStringList Keys(frmSearch& s) {
        QStringList keys;
        auto* grid = Get<FlexGrid>(s, "MSFlexGrid1");
        for (int row = 1; row < grid->Rows(); ++row)
            keys << grid->TextMatrix(row, 0);
        return keys;
    }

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
    RecordingMessages messages;
};

// ---- Layouts ----

QString KindLetters(frmSearch& s) {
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
        auto shown = [&](const char* control) {
            auto* widget =
                s.findChild<QWidget*>(QString::fromLatin1(control) + u'_' + QString::number(row));
            return widget && widget->isVisible();
        };
        EXPECT_EQ(shown("Label1"), kind != Kind::Hidden);
        EXPECT_EQ(shown("Check2"), kind != Kind::Hidden);
        EXPECT_EQ(shown("Text1"),
                  kind != Kind::Hidden && kind != Kind::Lookup && kind != Kind::Boolean);
        EXPECT_EQ(shown("Combo1"), kind == Kind::Lookup);
        EXPECT_EQ(shown("Check1"), kind == Kind::Boolean);
        EXPECT_EQ(shown("Combo2"), kind == Kind::Number || kind == Kind::Date);
        EXPECT_EQ(shown("cmdCalendar"), kind == Kind::Date);
    }
}

// The controls Tab reaches from row 0 until it comes back there.
QStringList TabChain(frmSearch& s) {
    QStringList chain;
    QWidget* first = s.findChild<QWidget*>("Text1_0");
    first->setFocus();
    QWidget* at = first;
    for (int step = 0; step < 40; ++step) {
        chain << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (!at || at == first)
            break;
    }
    return chain;
}

QStringList ExpectedChain(const QString& kinds) {
    QStringList chain;
    for (int row = 0; row < kinds.size(); ++row) {
        const QChar k = kinds[row];
        if (k == u'-')
            continue;
        const char* control = k == u'L' ? "Combo1" : k == u'B' ? "Check1" : "Text1";
        chain << QString::fromLatin1(control) + u'_' + QString::number(row);
    }
    return chain + QStringList{"cmdFind", "cmdClear", "MSFlexGrid1", "cmdOK", "cmdCancel"};
}

TEST_F(SearchDialogTest, EachTableShowsItsRowsTabChainAndHeight) {
    struct Case {
        qint16 table;
        QString kinds; // per row 0-18: Key Text Number Plain-number Date Lookup Boolean, - none
        int height;    // twips
    };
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
        Open(c.table, [&](frmSearch& s) {
            EXPECT_EQ(KindLetters(s), c.kinds);
            ExpectRowsShowTheirKind(s);
            EXPECT_EQ(TabChain(s), ExpectedChain(c.kinds));
            EXPECT_EQ(s.height(), korv::TwipsToPixels(c.height));
            EXPECT_EQ(Get<QLabel>(s, "lblTableName")->text(), TableDisplayName(c.table));
            EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>(s, "Text1_0"));
        });
    }
}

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
    Open(kStock, [&](frmSearch& s) { EXPECT_TRUE(entries(s, 1).contains("2 - Purchase Order")); });
}

TEST_F(SearchDialogTest, PaymentsShowAuthorizationInPlaceOfTheExpiryRow) {
    Open(kPayments, [&](frmSearch& s) {
        EXPECT_FALSE(Get<QWidget>(s, "Label1_8")->isVisible());
        EXPECT_EQ(Get<QLabel>(s, "Label1_9")->text(), "CC Authorization #");
        EXPECT_EQ(Get<QWidget>(s, "Text1_9")->y(), korv::TwipsToPixels(300 + 8 * 307));
    });
}

TEST_F(SearchDialogTest, SaleOrderDateRowShowsAPickedDayAtMidnight) {
    Open(kSalesOrders, [&](frmSearch& s) {
        EXPECT_GT(Get<QWidget>(s, "Text1_3")->width(), Get<QWidget>(s, "Text1_12")->width());
        PickDay(s, 3, QDate(2007, 6, 5));
        EXPECT_EQ(Get<TextBox>(s, "Text1_3")->text(), "05-Jun-07 12:00 AM");
        EXPECT_TRUE(Get<QCheckBox>(s, "Check2_3")->isChecked());
    });
}

} // namespace
