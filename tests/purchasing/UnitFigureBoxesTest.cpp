// Every box that shows a unit figure (a price or cost of one unit) shows it to the places it
// has, at least two, and takes up to four typed, in every region: the product dialog, the sale
// line, the purchase-order line and its receipt, and the average-cost question.
#include "PurchasingTestSupport.h"

#include "CstmBtn.h"
#include "RefusalNotes.h"
#include "Regions.h"
#include "SaleLineInputs.h"
#include "SalesDialogs.h"
#include "Tables.h"
#include "TextBox.h"

#include <QTest>
#include <QToolButton>

namespace {

constexpr int kProductCost = 6;
constexpr int kProductPrice = 8;
constexpr int kLineCost = 4;
constexpr int kLinePrice = 6;

class UnitFigureBoxes;

// A box: what it shows for a figure the file holds, and what the file holds after the person
// typed a text into it and finished the command (none for a box that takes no typing).
struct UnitBox {
    const char* name;
    std::function<QString(UnitFigureBoxes&, const QString&)> shows;
    std::function<QString(UnitFigureBoxes&, const QString&)> stores;
};

// The purchasing shop with product 1 complete enough to be saved from its dialog, and sale
// order 4000 to add lines to.
class UnitFigureBoxes : public PurchasingTest {
protected:
    void SetUp() override {
        PurchasingTest::SetUp();
        RegisterSalesDialogs();
        Execute("UPDATE Products SET ProductDescription = 'Blue', SerialNumber = 'W-1'");
        Execute("INSERT INTO [Sales Orders] (OrderID, FreightCharge, SalesTaxRate, DueAmount, "
                "PaidAmount) VALUES (4000, 0, 0, 0, 0)");
    }

    // The shop as the fixture made it, so each case starts alike.
    void Reset() {
        inventory.Open()->ExecuteScript(QStringLiteral(R"(
DELETE FROM Stock;
DELETE FROM [Sales Order Details];
UPDATE [Sales Orders] SET DueAmount = 0;
UPDATE Products SET Cost = 5, Markup = 40, UnitPrice = 7, UnitsInStock = 10, UnitsOnOrder = 10;
UPDATE [Purchase Order Details] SET StatusID = 2, BackOrdered = 0, BackOrderID = 0,
    UnitsReceived = 0, Cost = 5;
)"));
    }
    void SetFigure(const QString& sql, const QString& figure) {
        Execute(sql, {korv::Money::FromText(figure)});
    }
    // A figure of the file to its four places.
    QString Stored(const QString& figure) {
        return Value(QStringLiteral("SELECT printf('%.4f', ") + figure + u')');
    }
    // The text typed into the box key by key, or pasted over what it holds while `pasting`.
    void TypeAndLeave(TextBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        if (pasting) {
            PasteInto(box, text);
        } else {
            QTest::keyClick(box, Qt::Key_Delete);
            TypeInto(box, text);
        }
        QTest::keyClick(box, Qt::Key_Tab);
    }
    bool pasting = false;

    // The product dialog on product 1.
    void OnProduct(const std::function<void(QWidget*)>& person) { Run(kProducts, 1, person); }

    // The sale line dialog adding a line of product 1 to order 4000.
    void OnSaleLine(const std::function<void(QWidget*)>& person) {
        auto& line = *Dialogs().Get<SaleLineInputs>("frmRecordSales");
        line.DeleteRecord = false;
        line.ModifyRecord = false;
        line.OrderDetailID.clear();
        line.SalesOrderID = "4000";
        line.PONumber.clear();
        search->choice = FakeSearch::Choice{"1", {}, {}, {}, {}};
        WhenShown([&](QWidget* d) {
            QTest::mouseClick(d->findChild<QToolButton*>("cmdProdSrch"), Qt::LeftButton);
            person(d);
        });
        Dialogs().Get<RecordDialog>("frmRecordSales")->ShowModal(&owner);
    }

    // Line 70 received in full through its dialog, at the cost it shows unless one is typed;
    // the average-cost question, when asked, is handed to `question`.
    void Receive(const std::optional<QString>& cost,
                 const std::function<void(QWidget*)>& question) {
        RunLine({false, false, true}, [&](QWidget* d) {
            TypeNamed(d, "txtExtraNumReceived", "10");
            if (cost)
                TypeAndLeave(Named(d, "txtCost"), *cost);
            WhenModalShows(question);
            Press(d, "cmdOK");
        });
    }
    static void Answer(QWidget* question, const char* button) {
        QTest::mouseClick(question->findChild<PelButtons::CstmBtn*>(button), Qt::LeftButton);
    }
    // What the average-cost question's box shows when it is asked about a product of cost 5
    // with none in stock, on line 70 received at the line's cost.
    QString AskedWithNoneInStock(const char* box) {
        Execute("UPDATE Products SET UnitsInStock = 0");
        QString shown;
        Receive(std::nullopt, [&](QWidget* q) {
            shown = q->findChild<TextBox*>(box)->text();
            Answer(q, "cmdCancel");
        });
        return shown;
    }

    // Every box of a unit figure, with how a person reads and types it.
    std::vector<UnitBox> Boxes() {
        using T = UnitFigureBoxes;
        const auto productBox = [](int field, const char* column) {
            return UnitBox{
                field == kProductCost ? "the product's Cost" : "the product's Unit Price",
                [=](T& t, const QString& figure) {
                    t.SetFigure(QStringLiteral("UPDATE Products SET %1 = ?").arg(column), figure);
                    QString shown;
                    t.OnProduct([&](QWidget* d) { shown = Box(d, field)->text(); });
                    return shown;
                },
                [=](T& t, const QString& typed) {
                    t.OnProduct([&](QWidget* d) {
                        t.TypeAndLeave(Box(d, field), typed);
                        Press(d, "cmdOK");
                    });
                    return t.Stored(QStringLiteral("(SELECT %1 FROM Products)").arg(column));
                }};
        };
        const auto saleLineShows = [](int field, const char* column) {
            return [=](T& t, const QString& figure) {
                t.SetFigure(QStringLiteral("UPDATE Products SET %1 = ?").arg(column), figure);
                QString shown;
                t.OnSaleLine([&](QWidget* d) { shown = Box(d, field)->text(); });
                return shown;
            };
        };
        return {
            productBox(kProductCost, "Cost"),
            productBox(kProductPrice, "UnitPrice"),
            {"the sale line's Cost", saleLineShows(kLineCost, "Cost"), nullptr},
            {"the sale line's Unit Price", saleLineShows(kLinePrice, "UnitPrice"),
             [](T& t, const QString& typed) {
                 t.OnSaleLine([&](QWidget* d) {
                     t.TypeAndLeave(Box(d, kLinePrice), typed);
                     Press(d, "cmdOK");
                 });
                 return t.Stored("(SELECT UnitPrice FROM [Sales Order Details])");
             }},
            {"the purchase-order line's Cost per Unit",
             [](T& t, const QString& figure) {
                 t.SetFigure("UPDATE [Purchase Order Details] SET Cost = ?", figure);
                 QString shown;
                 t.RunLine({false, false, true},
                           [&](QWidget* d) { shown = Named(d, "txtCost")->text(); });
                 return shown;
             },
             [](T& t, const QString& typed) {
                 t.Receive(typed, [](QWidget* q) { Answer(q, "cmdCancel"); });
                 return t.Stored("(SELECT Cost FROM Stock WHERE SourceTypeID = 2)");
             }},
            {"the purchase-order line's product cost",
             [](T& t, const QString& figure) {
                 t.SetFigure("UPDATE Products SET Cost = ?", figure);
                 QString shown;
                 t.RunLine({false, false, true},
                           [&](QWidget* d) { shown = Named(d, "txtProdCost")->text().trimmed(); });
                 return shown;
             },
             nullptr},
            {"a received line's receipt cost",
             [](T& t, const QString& figure) {
                 t.Execute("UPDATE [Purchase Order Details] SET StatusID = 3, BackOrdered = -1, "
                           "BackOrderID = 7, UnitsReceived = 6");
                 t.SetFigure("INSERT INTO Stock (SourceTypeID, ProductID, SupplierID, OrderID, "
                             "OrderDetailID, Units, Cost) VALUES (2, 1, 3, 7, 70, 6, ?)",
                             figure);
                 QString shown;
                 t.RunLine({false, false, true},
                           [&](QWidget* d) { shown = Named(d, "txtCost")->text(); });
                 return shown;
             },
             nullptr},
            {"the average-cost question's Item Cost",
             [](T& t, const QString& figure) {
                 t.SetFigure("UPDATE Products SET Cost = ?", figure);
                 t.Execute("UPDATE [Purchase Order Details] SET Cost = 5.5");
                 QString shown;
                 t.Receive(std::nullopt, [&](QWidget* q) {
                     shown = q->findChild<TextBox*>("txtCost")->text();
                     Answer(q, "cmdCancel");
                 });
                 return shown;
             },
             nullptr},
            {"the average-cost question's New Cost",
             [](T& t, const QString& figure) {
                 t.SetFigure("UPDATE [Purchase Order Details] SET Cost = ?", figure);
                 return t.AskedWithNoneInStock("txtAvgCost");
             },
             [](T& t, const QString& typed) {
                 t.Execute("UPDATE [Purchase Order Details] SET Cost = 5.5");
                 t.Receive(std::nullopt, [&](QWidget* q) {
                     t.TypeAndLeave(q->findChild<TextBox*>("txtAvgCost"), typed);
                     Answer(q, "cmdOK");
                 });
                 return t.Stored("(SELECT Cost FROM Products)");
             }},
        };
    }
};

TEST_F(UnitFigureBoxes, EveryBoxShowsAUnitFigureToItsPlacesAndStoresOneTypedWhole) {
    const struct {
        const char* region;
        const char* figure;
        const char* shown;
    } shownCases[] = {
        {"en_US", "0.0933", "0.0933"},         {"en_US", "0.0049", "0.0049"},
        {"en_US", "99999.9999", "99999.9999"}, {"en_US", "21.0033", "21.0033"},
        {"en_US", "1.005", "1.005"},           {"en_US", "12.5", "12.50"},
        {"de_DE", "0.0933", "0,0933"},
    };
    const struct {
        const char* region;
        const char* typed;
        bool pasted;
        const char* stored;
    } typedCases[] = {{"en_US", "0.0933", false, "0.0933"}, {"de_DE", "0,0933", false, "0.0933"},
                      {"fr_FR", "0,0933", false, "0.0933"}, {"en_US", "0.0049", false, "0.0049"},
                      {"de_DE", "0,0933", true, "0.0933"},  {"fr_FR", "0.0933", true, "0.0933"}};
    for (const UnitBox& box : Boxes()) {
        SCOPED_TRACE(box.name);
        for (const auto& c : shownCases) {
            SCOPED_TRACE(std::string(c.region) + " " + c.figure);
            const RegionForTest region(c.region);
            Reset();
            EXPECT_EQ(box.shows(*this, c.figure), c.shown);
        }
        if (!box.stores)
            continue;
        for (const auto& c : typedCases) {
            SCOPED_TRACE(std::string(c.region) + (c.pasted ? " pasted " : " typed ") + c.typed);
            const RegionForTest region(c.region);
            Reset();
            pasting = c.pasted;
            EXPECT_EQ(box.stores(*this, c.typed), c.stored);
            EXPECT_FALSE(stayedOpen);
        }
    }
    EXPECT_EQ(messages.Texts(), QStringList{});
}

// A fifth place is no figure the file can store: the box refuses it as it is left and tells
// why, and OK writes nothing.
TEST_F(UnitFigureBoxes, AFifthPlaceIsRefusedAndTold) {
    QString note;
    OnProduct([&](QWidget* d) {
        TypeAndLeave(Box(d, kProductCost), "0.09333");
        note = ShownNoteText();
        Press(d, "cmdOK");
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(note, "Cost takes an amount of up to four decimal places such as 0.0933.");
    EXPECT_EQ(Stored("(SELECT Cost FROM Products)"), "5.0000");
}

} // namespace
