// The product dialog as a person fills it in, with the supplier chosen from inside it.
#include "DialogTestSupport.h"

#include "DateText.h"
#include "DialogRegistry.h"
#include "FigureEditing.h"
#include "FocusTakingMessages.h"
#include "RefusalNotes.h"
#include "Regions.h"
#include "Tables.h"
#include "TextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <vector>

namespace {

struct Typed {
    int field;
    const char* text;
};

class Product : public RecordDialogTest {
protected:
    void SetUp() override {
        RecordDialogTest::SetUp();
        search = &UseFakeSearch();
        Execute("INSERT INTO [Company Info] (CompanyName, SalesMarkup) VALUES ('Acme', 25)");
        Execute("INSERT INTO [Product Categories] (CategoryID, CategoryName) VALUES "
                "(1, 'Disks'), (3, 'Cables')");
        Execute("INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (7, 'Dataland')");
    }

    // Types into each box in turn and leaves it with Tab, as a person moves through the form.
    static void TypeAndLeave(QWidget* dialog, const std::vector<Typed>& typed) {
        for (const Typed& t : typed) {
            Type(dialog, t.field, t.text);
            QTest::keyClick(Box(dialog, t.field), Qt::Key_Tab);
        }
    }
    static QString Shown(QWidget* dialog, int field) { return Box(dialog, field)->text(); }
    static QString SupplierName(QWidget* dialog) {
        return dialog->findChild<TextBox*>("Text5(4)")->text();
    }
    static void ClickTool(QWidget* dialog, const char* name) {
        QTest::mouseClick(dialog->findChild<QToolButton*>(name), Qt::LeftButton);
    }
    static void ChooseCategory(QWidget* dialog, const QString& text) {
        auto* list = dialog->findChild<QComboBox*>("Combo1(3)");
        list->setCurrentIndex(list->findText(text));
    }
    // The required boxes filled in.
    static void Describe(QWidget* dialog) {
        TypeAndLeave(dialog, {{1, "Disk"}, {2, "3.5 inch"}, {5, "SN-1"}});
    }
    QString Products() {
        return QueryRows(*inventory.Open(),
                         "SELECT ProductName, CategoryID, SupplierID, Cost, UnitPrice, "
                         "UnitsInStock, UnitsOnOrder, Discontinued, UserField1 = ProductID, "
                         "UserField1 FROM Products")
            .join(u'\n');
    }
    QStringList Ledger() {
        return QueryRows(*inventory.Open(), "SELECT SourceTypeID, ProductID, SupplierID, OrderID, "
                                            "OrderDetailID, StockDate, Cost, Units FROM Stock");
    }

    FakeSearch* search = nullptr;
};

TEST_F(Product, CostMarkupAndPriceFollowOneAnotherAsABoxIsLeft) {
    struct Case {
        const char* what;
        std::vector<Typed> typed;
        const char* cost;
        const char* markup;
        const char* price;
    } cases[] = {
        {"the company's markup", {{6, "10"}}, "10.00", "25.00", "12.50"},
        {"a price gives the markup", {{6, "10"}, {8, "15"}}, "10.00", "50.00", "15.00"},
        {"a third", {{6, "3"}, {8, "4"}}, "3.00", "33.33", "4.00"},
        {"the markup left again", {{6, "3"}, {8, "4"}, {7, "33.33"}}, "3.00", "33.33", "4.00"},
        {"a tie in binary", {{6, "7"}, {7, "15"}}, "7.00", "15.00", "8.05"},
        {"a tie in decimals", {{6, "0.1"}, {7, "5"}}, "0.10", "5.00", "0.11"},
        {"rounded once to the cent", {{6, "0.99"}, {7, "0.5"}}, "0.99", "0.50", "0.99"},
        {"a price over no cost", {{8, "9"}}, "0.00", "0.00", "9.00"},
        {"then a cost", {{8, "9"}, {6, "6"}}, "6.00", "0.00", "6.00"},
        {"an emptied cost", {{6, "10"}, {6, ""}}, "0.00", "25.00", "0.00"},
        {"a leading number", {{6, "12abc"}}, "12.00", "25.00", "15.00"},
        {"a price below the cost", {{6, "4"}, {8, "2"}}, "4.00", "-50.00", "2.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(kProducts, std::nullopt, [&](QWidget* d) {
            TypeAndLeave(d, c.typed);
            EXPECT_EQ(Shown(d, 6), c.cost);
            EXPECT_EQ(Shown(d, 7), c.markup);
            EXPECT_EQ(Shown(d, 8), c.price);
        });
    }
    Run(kProducts, std::nullopt, [&](QWidget* d) {
        TypeAndLeave(d, {{9, "007"}, {1, "  Disk "}});
        EXPECT_EQ(Shown(d, 9), "007");
        EXPECT_EQ(Shown(d, 1), "  Disk ");
        EXPECT_EQ(Box(d, 1)->palette().color(QPalette::Base), QColor(Qt::white));
    });
    Execute("DELETE FROM [Company Info]");
    Run(kProducts, std::nullopt, [&](QWidget* d) { EXPECT_EQ(Shown(d, 7), "0.00"); });
}

TEST_F(Product, AnAddWritesTheProductItsOpeningBalanceAndItsSku) {
    const QString today = korv::FormatDay(korv::Now().date());
    struct Case {
        const char* units;
        const char* sku;
        const char* product;
        const char* ledger;
    } cases[] = {
        {"12", "  ", "Disk|3|7|2.5|3.13|12|0|0|1|%1", "1|%1|7|0|0|%2|2.5|12"},
        {"", "A-9", "Disk|3|7|2.5|3.13|0|0|0|0|A-9", "1|%1|7|0|0|%2|2.5|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sku);
        Execute("DELETE FROM Products");
        Execute("DELETE FROM Stock");
        RecordDialog& dialog = Run(kProducts, std::nullopt, [&](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "Add Product");
            EXPECT_EQ(Label(d, "Label1(6)"), "Cost ($)");
            EXPECT_EQ(Label(d, "Label1(8)"), "Unit Price ($)");
            EXPECT_EQ(Shown(d, 11), "0");
            Describe(d);
            ChooseCategory(d, "3 - Cables");
            search->choice = Found("7");
            ClickTool(d, "cmdSupplierSrch");
            TypeAndLeave(d, {{6, "2.5"}, {10, c.units}, {15, c.sku}});
            Press(d, "cmdOK", Qt::Key_Enter);
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(dialog.UserKeyPressed, 1);
        const QString key = Value("SELECT ProductID FROM Products");
        EXPECT_EQ(dialog.NewRecordID, key);
        EXPECT_EQ(Products(), QString(c.product).replace("%1", key));
        EXPECT_EQ(Ledger(), QStringList{QString(c.ledger).arg(key, today)});
    }
}

// A cost and a price of four places are stored as typed, the markup worked out from them to the
// cent; a price worked out below a cent keeps four places, so a cost above 0 never gives 0.00.
TEST_F(Product, FiguresOfFourPlacesAreStoredAsTyped) {
    const struct {
        const char* what;
        std::vector<Typed> typed;
        const char* shown; // cost|markup|price
        const char* stored;
    } cases[] = {
        {"a cost and a price",
         {{6, "0.0533"}, {8, "0.0933"}},
         "0.0533|75.05|0.0933",
         "0.0533|75.05|0.0933"},
        {"a price below a cent",
         {{6, "0.0033"}, {7, "48.48"}},
         "0.0033|48.48|0.0049",
         "0.0033|48.48|0.0049"},
        {"the largest",
         {{6, "99999.9999"}, {7, "0"}},
         "99999.9999|0.00|100000.00",
         "99999.9999|0|100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Execute("DELETE FROM Products");
        Execute("DELETE FROM Stock");
        QString shown;
        Run(kProducts, std::nullopt, [&](QWidget* d) {
            Describe(d);
            TypeAndLeave(d, c.typed);
            shown = Shown(d, 6) + '|' + Shown(d, 7) + '|' + Shown(d, 8);
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Value("SELECT Cost || '|' || Markup || '|' || UnitPrice FROM Products"),
                  c.stored);
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// A loaded product's price is worked out from its cost and markup at their full precision, as
// a receipt's average cost works it out, while their boxes show them as loaded.
TEST_F(Product, APriceIsWorkedOutFromTheLoadedCostAsAReceiptWorksItOut) {
    struct Case {
        const char* cost;
        const char* markup;
        const char* shownCost;
        Typed typed;
        const char* price;
    } cases[] = {
        {"17.2308", "0", "17.2308", {7, "50"}, "25.85"},
        {"10.125", "0", "10.125", {7, "20"}, "12.15"}, // not 10.13 x 120% = 12.16
        {"5", "20.049", "5.00", {6, "10"}, "12.00"},   // not 10 x 120.05% = 12.01
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        Execute("DELETE FROM Products");
        Execute(QString("INSERT INTO Products (ProductID, ProductName, ProductDescription, "
                        "SerialNumber, Cost, Markup, UnitPrice) VALUES (4, 'Disk', 'Old', 'SN', "
                        "%1, %2, 0)")
                    .arg(c.cost, c.markup));
        Run(kProducts, 4, [&](QWidget* d) {
            EXPECT_EQ(Shown(d, 6), c.shownCost);
            TypeAndLeave(d, {c.typed});
            EXPECT_EQ(Shown(d, 8), c.price);
        });
    }
    // A new product typed over the one loaded before counts only what its boxes show.
    Run(kProducts, std::nullopt, [&](QWidget* d) {
        TypeAndLeave(d, {{6, "10.13"}, {7, "20"}});
        EXPECT_EQ(Shown(d, 8), "12.16");
    });
}

// A loaded product's figures change only where the person changes one: passing through their
// boxes stores what was loaded, and a price typed gives its markup from the same full-precision
// cost that gave the loaded price, and keeps what was typed when the cost is passed after.
TEST_F(Product, PassingThroughALoadedProductsFiguresChangesNothingStored) {
    struct Case {
        const char* what;
        std::vector<Typed> steps; // a null text: the box only passed through with Tab
        const char* shown;        // at OK
        const char* stored;
    } cases[] = {
        {"the price", {{8, nullptr}}, "10.125|20.00|12.15", "10.125|20|12.15"},
        {"all three",
         {{6, nullptr}, {7, nullptr}, {8, nullptr}},
         "10.125|20.00|12.15",
         "10.125|20|12.15"},
        {"a price typed", {{8, "13.16"}}, "10.125|29.98|13.16", "10.125|29.98|13.16"},
        {"then the cost", {{8, "13.16"}, {6, nullptr}}, "10.125|29.98|13.16", "10.125|29.98|13.16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Execute("DELETE FROM Products");
        Execute("INSERT INTO Products (ProductID, ProductName, ProductDescription, SerialNumber, "
                "Cost, Markup, UnitPrice) VALUES (4, 'Hose', 'Green', 'SN', 10.125, 20, 12.15)");
        QString shown;
        Run(kProducts, 4, [&](QWidget* d) {
            for (const Typed& step : c.steps) {
                if (step.text)
                    Type(d, step.field, step.text);
                else
                    Box(d, step.field)->setFocus();
                QTest::keyClick(Box(d, step.field), Qt::Key_Tab);
            }
            shown = Shown(d, 6) + '|' + Shown(d, 7) + '|' + Shown(d, 8);
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(shown, QString(c.shown));
        EXPECT_EQ(Value("SELECT Cost || '|' || Markup || '|' || UnitPrice FROM Products"),
                  QString(c.stored));
    }
}

// A cost box the person typed in stores what it shows, even to the cent where the cost had four
// places, and the price is worked out from that; a cost only passed through keeps its places.
TEST_F(Product, ACostRetypedAsShownIsStoredAsShownAndPricedFromIt) {
    struct Case {
        const char* region;
        const char* cost; // stored
        const char* markup;
        const char* price;
        const char* typed; // none: the cost only passed through
        const char* shown; // cost|price at OK
        const char* stored;
    } cases[] = {
        {"en_US", "12.7333", "65", "21.01", "12.73", "12.73|21.00", "12.73|21"},
        {"fr_FR", "12.7333", "65", "21.01", "12,73", "12,73|21,00", "12.73|21"},
        {"de_CH", "0.0933", "100", "0.19", "0.09", "0.09|0.18", "0.09|0.18"},
        {"en_US", "12.7333", "65", "21.0049", "12.73", "12.73|21.00", "12.73|21"},
        {"en_US", "12.7333", "65", "21.01", nullptr, "12.7333|21.01", "12.7333|21.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + ' ' + (c.typed ? c.typed : "passed through"));
        const RegionForTest region(c.region);
        Execute("DELETE FROM Products");
        Execute(QString("INSERT INTO Products (ProductID, ProductName, ProductDescription, "
                        "SerialNumber, Cost, Markup, UnitPrice) VALUES (4, 'Disk', 'Old', 'SN', "
                        "%1, %2, %3)")
                    .arg(c.cost, c.markup, c.price));
        QString shown;
        Run(kProducts, 4, [&](QWidget* d) {
            if (c.typed)
                Type(d, 6, c.typed);
            else
                Box(d, 6)->setFocus();
            QTest::keyClick(Box(d, 6), Qt::Key_Tab);
            shown = Shown(d, 6) + '|' + Shown(d, 8);
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Value("SELECT Cost || '|' || UnitPrice FROM Products"), c.stored);
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// The figures the dialog shows are written as the region writes figures, so a digit added to
// one keeps its place: "9,90" with a 5 added is 9.905 under de_DE as "9.905" is under en_US,
// kept to its places as the box keeps a cost, and the price is worked out from that. A figure
// only passed through writes the stored cost as it is.
TEST_F(Product, ADigitAddedToAShownCostKeepsItsPlaceInEveryRegion) {
    struct Case {
        const char* region;
        bool added;        // else the cost is only passed through
        const char* shown; // cost|markup|price as the dialog opens
        const char* left;  // the same once the cost is left
        const char* stored;
    } cases[] = {
        {"de_DE", true, "9,90|40,00|13,86", "9,905|40,00|13,87", "9.905|13.87"},
        {"pt_BR", true, "9,90|40,00|13,86", "9,905|40,00|13,87", "9.905|13.87"},
        {"fr_FR", true, "9,90|40,00|13,86", "9,905|40,00|13,87", "9.905|13.87"},
        {"de_CH", true, "9.90|40.00|13.86", "9.905|40.00|13.87", "9.905|13.87"},
        {"en_US", true, "9.90|40.00|13.86", "9.905|40.00|13.87", "9.905|13.87"},
        {"de_DE", false, "9,90|40,00|13,86", "9,90|40,00|13,86", "9.9|13.86"},
        {"de_CH", false, "9.90|40.00|13.86", "9.90|40.00|13.86", "9.9|13.86"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + (c.added ? " added" : " passed through"));
        const RegionForTest region(c.region);
        Execute("DELETE FROM Products");
        Execute("INSERT INTO Products (ProductID, ProductName, ProductDescription, SerialNumber, "
                "Cost, Markup, UnitPrice) VALUES (1001, 'Lamp', 'Desk', 'SN', 9.9, 40, 13.86)");
        QString shown;
        QString left;
        Run(kProducts, 1001, [&](QWidget* d) {
            const auto figures = [d] {
                return Shown(d, 6) + '|' + Shown(d, 7) + '|' + Shown(d, 8);
            };
            shown = figures();
            TypedAtTheEndThenLeft(Box(d, 6), c.added ? QStringLiteral("5") : QString());
            left = figures();
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(Value("SELECT Cost || '|' || UnitPrice FROM Products"), c.stored);
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// A worked-out price or markup that its box cannot show is refused, never cut or clamped.
TEST_F(Product, AFigureTooLargeForItsBoxIsRefusedWithAMessage) {
    struct Case {
        const char* what;
        std::vector<Typed> typed;
        const char* markup;
        const char* price;
        const char* message;
    } cases[] = {
        {"price beyond the money range",
         {{6, "99999999999999"}, {7, "999"}},
         "999.00",
         "0.00",
         "The Unit Price ($) worked out from these figures is too large."},
        {"price too long for its box",
         {{6, "1000000000000"}, {7, "900"}},
         "900.00",
         "0.00",
         "The Unit Price ($) worked out from these figures is too large."},
        {"markup too long for its box",
         {{6, "0.01"}, {8, "99999999999"}},
         "25.00",
         "99999999999.00",
         "The Markup (%) worked out from these figures is too large."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        Run(kProducts, std::nullopt, [&](QWidget* d) {
            TypeAndLeave(d, c.typed);
            EXPECT_EQ(Shown(d, 7), c.markup);
            EXPECT_EQ(Shown(d, 8), c.price);
        });
        EXPECT_EQ(messages.Texts().value(0), c.message);
    }
}

// OK works the figures out again before it writes, from the box the person is in when a screen
// reader presses OK without leaving it: a cost gives its price, a price typed keeps what was
// typed, and a price too large is refused again with nothing written.
TEST_F(Product, OKWorksTheFiguresOutAgainBeforeItWrites) {
    const QString tooLarge = "The Unit Price ($) worked out from these figures is too large.";
    struct Case {
        const char* what;
        std::vector<Typed> left;
        Typed typed; // then OK
        const char* stored;
        QStringList told;
    } cases[] = {
        {"a cost", {}, {6, "10"}, "10|12.5", {}},
        {"a price after the cost", {{6, "1000"}}, {8, "1234.56"}, "1000|1234.56", {}},
        {"a markup giving too large a price",
         {{6, "1000000000000"}},
         {7, "900"},
         "<no row>",
         {tooLarge, tooLarge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Execute("DELETE FROM Products");
        messages.messages.clear();
        Run(kProducts, std::nullopt, [&](QWidget* d) {
            Describe(d);
            TypeAndLeave(d, c.left);
            Type(d, c.typed.field, c.typed.text);
            PressByScreenReader(d, "cmdOK");
        });
        EXPECT_EQ(stayedOpen, !c.told.isEmpty());
        EXPECT_EQ(Value("SELECT Cost || '|' || UnitPrice FROM Products"), c.stored);
        EXPECT_EQ(messages.Texts(), c.told);
    }
}

// A picture button takes no focus, yet pressing it leaves the box: a figure too large is told
// as Tab would tell it, and the press does nothing more until the person presses again.
TEST_F(Product, APictureButtonLeavesTheBoxBeforeItActs) {
    FocusTakingMessages boxes;
    search->choice = Found("7");
    Run(kProducts, std::nullopt, [&](QWidget* d) {
        Type(d, 6, "100000000000");
        ClickTool(d, "cmdSupplierSrch");
        EXPECT_EQ(SupplierName(d), "");
        ClickTool(d, "cmdSupplierSrch");
        EXPECT_EQ(SupplierName(d), "Dataland");
    });
    EXPECT_EQ(boxes.Texts(),
              QStringList{"The Unit Price ($) worked out from these figures is too large."});
    EXPECT_EQ(search->tables.size(), 1u);
}

// A refusal's box takes the focus from the box that Tab moved to: that box is not left by it,
// so its own rule neither runs nor tells the refusal a second time.
TEST_F(Product, ARefusedFigureIsToldOnceThoughItsBoxTakesTheFocus) {
    struct Case {
        const char* what;
        std::vector<Typed> typed;
        const char* markup;
        const char* price;
    } cases[] = {
        {"cost left for the markup", {{6, "100000000000"}}, "25.00", "0.00"},
        {"markup left for the unit price",
         {{6, "1000"}, {7, "99999999999"}},
         "99999999999.00",
         "1250.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FocusTakingMessages boxes;
        Run(kProducts, std::nullopt, [&](QWidget* d) {
            TypeAndLeave(d, c.typed);
            EXPECT_EQ(Shown(d, 7), c.markup);
            EXPECT_EQ(Shown(d, 8), c.price);
        });
        EXPECT_EQ(boxes.Texts(),
                  QStringList{"The Unit Price ($) worked out from these figures is too large."});
    }
}

// Units in Stock take a paste whole or refuse it; a count that still is no whole number when
// OK is pressed is refused at its box, never rounded.
TEST_F(Product, UnitsInStockAreAWholeNumberHoweverTheyCameIn) {
    QStringList seen;
    QString note;
    Run(kProducts, std::nullopt, [&](QWidget* d) {
        Box(d, 10)->setText("5");
        for (const char* pasted : {"12abc", "-3", "1.5", "1,000"}) {
            PasteInto(Box(d, 10), pasted);
            seen << Shown(d, 10);
        }
        Describe(d);
        Box(d, 10)->setText("2.5");
        Press(d, "cmdOK");
        EXPECT_TRUE(d->isVisible());
        note = ShownNoteText();
        PasteInto(Box(d, 10), "1,000");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(seen, (QStringList{"5", "5", "5", "1,000"}));
    EXPECT_EQ(note, "Units in Stock takes whole numbers only.");
    EXPECT_EQ(messages.Texts(), QStringList{});
    EXPECT_EQ(Value("SELECT UnitsInStock FROM Products"), "1000");
    EXPECT_EQ(Value("SELECT Units FROM Stock"), "1000");
}

TEST_F(Product, TheNameDescriptionAndSerialNumberAreAskedForInThatOrder) {
    const std::vector<Typed> full = {{1, "Disk"}, {2, "3.5 inch"}, {5, "SN-1"}};
    struct Case {
        int blank;
        const char* message;
    } cases[] = {
        {1, "You must enter a Product Name."},
        {2, "You must enter a Description."},
        {5, "You must enter a Serial Number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages.messages.clear();
        Run(kProducts, std::nullopt, [&](QWidget* d) {
            for (const Typed& t : full)
                Type(d, t.field, t.field == c.blank ? " " : t.text);
            if (c.blank == 1)
                Type(d, 2, "");
            Press(d, "cmdOK", Qt::Key_Space);
            EXPECT_EQ(FocusedName(), QStringLiteral("Text1(%1)").arg(c.blank));
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(messages.Texts(), QStringList{c.message});
    }
    EXPECT_EQ(Count("Products"), 0);
    EXPECT_EQ(Count("Stock"), 0);
}

TEST_F(Product, AModifyLeavesTheStockCountsAsAnotherUserChangedThem) {
    Execute("INSERT INTO Products (ProductID, ProductName, ProductDescription, CategoryID, "
            "SupplierID, SerialNumber, Cost, Markup, UnitPrice, UnitsInStock, UnitsOnOrder, "
            "Discontinued, UserField1) VALUES (4, 'Disk', 'Old', 99, 0, 'SN', 10.125, 20, "
            "12.15, 5, 2, -1, '')");
    RecordDialog& dialog = Run(kProducts, 4, [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Modify Product");
        EXPECT_TRUE(d->findChild<QCheckBox*>("Check1(14)")->isChecked());
        EXPECT_EQ(Shown(d, 4), "");
        EXPECT_EQ(SupplierName(d), "");
        EXPECT_FALSE(d->findChild<QToolButton*>("cmdSupplierEdit")->isEnabled());
        EXPECT_EQ(d->findChild<QComboBox*>("Combo1(3)")->currentIndex(), -1);
        EXPECT_EQ(Shown(d, 6), "10.125") << "shown as stored, nothing recomputed";
        EXPECT_EQ(Shown(d, 8), "12.15");
        EXPECT_EQ(Box(d, 10)->focusPolicy(), Qt::NoFocus);
        Execute("UPDATE Products SET UnitsInStock = 40, UnitsOnOrder = 7");
        Type(d, 2, "New");
        Press(d, "cmdOK");
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(dialog.UserKeyPressed, 1);
    EXPECT_EQ(dialog.NewRecordID, "");
    EXPECT_EQ(Value("SELECT ProductDescription || '|' || CategoryID || '|' || Cost || '|' || "
                    "UnitsInStock || '|' || UnitsOnOrder || '|' || Discontinued || '|' || "
                    "UserField1 FROM Products"),
              "New|99|10.125|40|7|-1|4");
    EXPECT_EQ(Count("Stock"), 0);

    Run(kProducts, 4, [&](QWidget* d) {
        QTest::mouseClick(d->findChild<QCheckBox*>("Check1(14)"), Qt::LeftButton);
        EXPECT_EQ(Shown(d, 14), "0");
        ChooseCategory(d, "1 - Disks");
        EXPECT_EQ(Shown(d, 3), "1");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Value("SELECT CategoryID || '|' || Discontinued FROM Products"), "1|0");
}

TEST_F(Product, TheSupplierIsFoundAddedAndEditedFromInsideTheDialog) {
    auto answerSupplier = [](const char* name, bool ok) {
        WhenModalShows([name, ok](QWidget* supplier) {
            TypeAndLeave(supplier, {{1, name}, {4, "1 Road"}, {5, "Leeds"}, {9, "555"}});
            Press(supplier, ok ? "cmdOK" : "cmdCancel");
        });
    };
    Run(kProducts, std::nullopt, [&](QWidget* d) {
        auto* edit = d->findChild<QToolButton*>("cmdSupplierEdit");
        search->choice = std::nullopt;
        ClickTool(d, "cmdSupplierSrch");
        EXPECT_EQ(Shown(d, 4), "");
        EXPECT_FALSE(edit->isEnabled());

        search->choice = Found("7");
        ClickTool(d, "cmdSupplierSrch");
        EXPECT_EQ(Shown(d, 4), "7");
        EXPECT_EQ(SupplierName(d), "Dataland");
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_EQ(search->tables, (std::vector<qint16>{kSuppliers, kSuppliers}));
        EXPECT_EQ(search->parents.back(), d);

        answerSupplier("Unused", false);
        ClickTool(d, "cmdSupplierAdd");
        EXPECT_EQ(Shown(d, 4), "7");
        EXPECT_EQ(SupplierName(d), "Dataland");

        answerSupplier("Northwind", true);
        ClickTool(d, "cmdSupplierAdd");
        EXPECT_EQ(Shown(d, 4), "8");
        EXPECT_EQ(SupplierName(d), "Northwind");

        WhenModalShows([](QWidget* supplier) {
            EXPECT_EQ(Shown(supplier, 0), "8");
            Type(supplier, 1, "Gone Astray");
            Press(supplier, "cmdCancel");
        });
        ClickTool(d, "cmdSupplierEdit");
        EXPECT_EQ(SupplierName(d), "Northwind");

        WhenModalShows([](QWidget* supplier) {
            Type(supplier, 1, "Northwind Traders");
            Press(supplier, "cmdOK");
        });
        ClickTool(d, "cmdSupplierEdit");
        EXPECT_EQ(Shown(d, 4), "8");
        EXPECT_EQ(SupplierName(d), "Northwind Traders");
        EXPECT_TRUE(d->isVisible());
    });
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(SupplierName, '|') FROM Suppliers"),
              "Dataland|Northwind Traders");
}

TEST_F(Product, AFailureAfterTheProductIsInsertedLeavesNoProductAndNoLedgerRow) {
    Execute("CREATE TRIGGER fail AFTER INSERT ON Stock BEGIN "
            "SELECT RAISE(ABORT, 'injected failure'); END");
    RecordDialog& dialog = Run(kProducts, std::nullopt, [&](QWidget* d) {
        Describe(d);
        TypeAndLeave(d, {{6, "2"}, {10, "12"}});
        Press(d, "cmdOK");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(messages.Texts(), QStringList{"Error: injected failure."});
        EXPECT_EQ(Count("Products"), 0);
        EXPECT_EQ(Count("Stock"), 0);
        Execute("DROP TRIGGER fail");
        Press(d, "cmdOK");
    });
    EXPECT_FALSE(stayedOpen) << "what was typed is still there for the second OK";
    EXPECT_EQ(dialog.NewRecordID, Value("SELECT ProductID FROM Products"));
    EXPECT_EQ(Value("SELECT UnitsInStock FROM Products"), "12");
    EXPECT_EQ(Count("Stock"), 1);
}

} // namespace
