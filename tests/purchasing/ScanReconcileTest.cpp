// The scanning reconciliation dialog as a counter at the shelf uses it: serials typed or
// scanned (a scanner ends each with Enter), the count proposed by the mode, Apply booking one
// product after another while the dialog stays open.
#include "DialogRegistry.h"
#include "RecordDialog.h"
#include "ScreenReaderPress.h"
#include "ShellTestSupport.h"
#include "StockTestSupport.h"
#include "TextBox.h"
#include "WindowSystemWaits.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

class ScanReconcile : public StockFormTest {
protected:
    void SetUp() override {
        StockFormTest::SetUp();
        Execute("INSERT INTO Products (ProductID, ProductName, SerialNumber, Cost, UnitsInStock) "
                "VALUES (1, 'Garden hose', 'SN-5', 4.5, 5), (2, 'Rake', 'R-1', 7, 1), "
                "(3, 'Shovel', 'DUP', 9, 4), (4, 'Spade', 'DUP', 9, 6), (5, 'Hoe', NULL, 3, 2)");
        dialog = Dialogs().Get<RecordDialog>("frmAdjustStock1");
        ASSERT_NE(dialog, nullptr);
    }

    // Shows the dialog as the main window does and lets the person work; then Cancel.
    void Run(const std::function<void(QWidget*)>& person) {
        WhenModalShows([person](QWidget* form) {
            person(form);
            stillOpen = form->isVisible();
            Click(form, "cmdCancel");
        });
        dialog->CurTable = 1;
        dialog->ShowModal(&owner);
    }
    // A serial scanned: its characters, then Enter.
    static void Scan(QWidget* form, const QString& serial) {
        Type(form, "Text1(1)", serial);
        QTest::keyClick(Box(form, "Text1(1)"), Qt::Key_Return);
    }
    static QStringList Fields(QWidget* form) {
        return {Shown(form, "Text1(0)"), Shown(form, "Text5(0)"), Shown(form, "Text1(1)"),
                Shown(form, "lblStocked(1)"), Shown(form, "Text1(2)")};
    }
    QString Stock(int productID) {
        return Value(
            QString("SELECT UnitsInStock FROM Products WHERE ProductID = %1").arg(productID));
    }
    QString Reconciled(int productID) {
        return Value(QString("SELECT Units FROM Stock WHERE SourceTypeID = 5 AND ProductID = %1")
                         .arg(productID));
    }

    RecordDialog* dialog = nullptr;
    static inline bool stillOpen = false;
};

TEST_F(ScanReconcile, ThreeScansInAutoIncrementCountThreeUnitsIn) {
    QStringList focusAfterScans;
    QStringList fieldsAfter;
    Run([&](QWidget* form) {
        Click(form, "cmdTab(1)");
        for (int scan = 0; scan < 3; ++scan) {
            Scan(form, "SN-5");
            focusAfterScans << FocusedName();
        }
        fieldsAfter = Fields(form);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Stock(1), "8");
    EXPECT_EQ(Reconciled(1), "3");
    EXPECT_EQ(focusAfterScans, QStringList({"Text1(1)", "Text1(1)", "Text1(1)"}));
    EXPECT_EQ(fieldsAfter, QStringList({"", "", "", "0", ""}));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(" / ").toStdString();
    EXPECT_EQ(dialog->UserKeyPressed, 0);
}

// From 1 the first scan stores 0; the second proposes -1 and is refused, keeping the serial.
TEST_F(ScanReconcile, AutoDecrementBelowZeroIsRefused) {
    QStringList refused;
    Run([&](QWidget* form) {
        Click(form, "cmdTab(2)");
        Scan(form, "R-1");
        Scan(form, "R-1");
        refused = Fields(form);
    });
    EXPECT_EQ(Stock(2), "0");
    EXPECT_EQ(messages.Texts(), QStringList({"You must enter Units in Stock >= 0."}));
    EXPECT_EQ(refused, QStringList({"2", "Rake", "R-1", "0", "-1"}));
}

// Manual: Enter does nothing of its own; Tab shows the product with its stored count; the
// counted figure typed and Apply store it, and the dialog stays for the next product.
TEST_F(ScanReconcile, ManualCountTypedAfterTheSerial) {
    QStringList afterEnter, afterTab;
    Run([&](QWidget* form) {
        Scan(form, "SN-5");
        afterEnter = Fields(form);
        QTest::keyClick(Box(form, "Text1(1)"), Qt::Key_Tab);
        afterTab = Fields(form);
        Type(form, "Text1(2)", "12");
        Click(form, "cmdOK");
    });
    EXPECT_EQ(afterEnter, QStringList({"", "", "SN-5", "0", ""}));
    EXPECT_EQ(afterTab, QStringList({"1", "Garden hose", "SN-5", "5", "5"}));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Stock(1), "12");
    EXPECT_EQ(Reconciled(1), "7");
}

TEST_F(ScanReconcile, SwitchingTheModeProposesTheCountAnew) {
    QStringList proposals;
    Run([&](QWidget* form) {
        Type(form, "Text1(1)", "SN-5");
        QTest::keyClick(Box(form, "Text1(1)"), Qt::Key_Tab);
        for (const char* mode : {"cmdTab(1)", "cmdTab(2)", "cmdTab(0)"}) {
            Click(form, mode);
            proposals << Shown(form, "Text1(2)");
        }
    });
    EXPECT_EQ(proposals, QStringList({"6", "4", "5"}));
}

// The active mode's button carries the mode colour, the others the button face; a screen
// reader reads the active one as checked, whether it was clicked, chosen again with Space, or
// is the Manual mode of a new opening.
TEST_F(ScanReconcile, TheActiveModeIsColouredAndReadAsChecked) {
    const auto shown = [](QWidget* form) {
        QString coloured, checked;
        for (int i = 0; i < 3; ++i) {
            auto* button = form->findChild<QPushButton*>(QString("cmdTab(%1)").arg(i));
            coloured += button->palette().color(QPalette::Button) == QColor(0xFF, 0xC0, 0xC0)
                            ? QChar('1')
                            : QChar('0');
            const QAccessible::State read = QAccessible::queryAccessibleInterface(button)->state();
            checked += !read.checkable ? QChar('-') : read.checked ? QChar('1') : QChar('0');
        }
        return coloured + ' ' + checked;
    };
    QStringList seen;
    Run([&](QWidget* form) {
        seen << shown(form);
        Click(form, "cmdTab(2)");
        seen << shown(form);
        QTest::keyClick(form->findChild<QPushButton*>("cmdTab(2)"), Qt::Key_Space);
        seen << shown(form);
    });
    Run([&](QWidget* form) { seen << shown(form); });
    EXPECT_EQ(seen, QStringList({"100 100", "001 001", "001 001", "100 100"}));
}

// A serial two products share, or none has, shows no product and is refused at Apply.
TEST_F(ScanReconcile, SharedOrUnknownSerialsFindNoProduct) {
    for (const char* serial : {"DUP", "NONE-9"}) {
        messages.messages.clear();
        QStringList seen;
        Run([&](QWidget* form) {
            Click(form, "cmdTab(1)");
            Scan(form, serial);
            seen = Fields(form);
        });
        EXPECT_EQ(seen, QStringList({"", "", serial, "0", ""})) << serial;
        EXPECT_EQ(messages.Texts(), QStringList({"You must enter a Product."})) << serial;
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Stock"), "0");
}

// Serials are looked up whatever their letter case, with blanks around them trimmed.
TEST_F(ScanReconcile, LetterCaseAndBlanksAroundASerialStillFindTheProduct) {
    Run([&](QWidget* form) {
        Click(form, "cmdTab(1)");
        Scan(form, "sn-5");
        Scan(form, "  SN-5 ");
    });
    EXPECT_EQ(Stock(1), "7");
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// A product chosen through Find brings its serial; leaving that serial unchanged keeps the
// product even when another product shares it; emptying the serial clears the product.
TEST_F(ScanReconcile, FindKeepsTheChosenProductOfASharedSerial) {
    search->choice = FakeSearch::Choice{"4", {}, {}, {}, {}};
    QStringList found, kept, cleared;
    Run([&](QWidget* form) {
        Click(form, "cmdTab(1)");
        Click(form, "cmdProdSrch");
        found = Fields(form);
        Box(form, "Text1(1)")->setFocus();
        QTest::keyClick(Box(form, "Text1(1)"), Qt::Key_Tab);
        kept = Fields(form);
        Type(form, "Text1(1)", "");
        QTest::keyClick(Box(form, "Text1(1)"), Qt::Key_Tab);
        cleared = Fields(form);
    });
    EXPECT_EQ(found, QStringList({"4", "Spade", "DUP", "6", "7"}));
    EXPECT_EQ(kept, found);
    EXPECT_EQ(cleared, QStringList({"", "", "", "0", ""}));
}

// Apply books the product its serial box names when it is pressed. A screen reader's press
// leaves the box as a click would, so a serial typed over the one looked up shows its own
// product with the count the mode proposes, and that is what is booked; a serial another
// computer gave to another product meanwhile is looked up again, and nothing is booked.
TEST_F(ScanReconcile, ApplyBooksTheProductItsSerialBoxNamesNow) {
    struct Case {
        const char* what;
        const char* mode;
        const char* serialChangedTo; // by another computer, before Apply; null when not
        const char* stocks;          // Garden hose|Rake after
        const char* fields;          // after Apply
        QStringList told;
    } cases[] = {
        {"manual", "cmdTab(0)", nullptr, "5|1", "|||0|", {}},
        {"auto increment", "cmdTab(1)", nullptr, "5|2", "|||0|", {}},
        {"serial changed meanwhile",
         "cmdTab(0)",
         "SN-6",
         "5|1",
         "||R-1|0|",
         {"Serial # 'R-1' no longer names the product shown, so nothing was booked: check the "
          "product and its count, then press Apply again."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Execute("DELETE FROM Stock");
        Execute("UPDATE Products SET UnitsInStock = 5, SerialNumber = 'SN-5' WHERE ProductID = 1");
        Execute("UPDATE Products SET UnitsInStock = 1, SerialNumber = 'R-1' WHERE ProductID = 2");
        messages.messages.clear();
        QStringList after;
        Run([&](QWidget* form) {
            Click(form, c.mode);
            Type(form, "Text1(1)", "SN-5");
            QTest::keyClick(Box(form, "Text1(1)"), Qt::Key_Tab);
            Type(form, "Text1(2)", "12");
            QTest::mouseClick(Box(form, "Text1(1)"), Qt::LeftButton);
            Type(form, "Text1(1)", "R-1");
            if (c.serialChangedTo) {
                QTest::keyClick(Box(form, "Text1(1)"), Qt::Key_Tab);
                Type(form, "Text1(2)", "12");
                Execute(QString("UPDATE Products SET SerialNumber = '%1' WHERE ProductID = 2")
                            .arg(c.serialChangedTo));
            }
            PressAsAScreenReaderDoes(form->findChild<QWidget*>("cmdOK"));
            after = Fields(form);
        });
        EXPECT_EQ(Stock(1) + '|' + Stock(2), QString(c.stocks));
        EXPECT_EQ(Reconciled(1), "<no row>");
        EXPECT_EQ(after.join('|'), QString(c.fields));
        EXPECT_EQ(messages.Texts(), c.told);
    }
}

} // namespace
