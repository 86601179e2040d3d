// The drop-down lists that stand over a hidden id box: the box, which is what the dialog stores,
// always holds the id of the entry the list shows, and nothing while the list shows none.
#include "OrderDialogTest.h"

#include "ComboList.h"
#include "Globals.h"
#include "Tables.h"
#include "TextBox.h"

#include <QTest>

namespace {

struct Lookup {
    qint16 table;
    int field;
    const char* shown; // when the dialog opens to add: "" none, or the default it gives
    const char* stored;
    const char* chosen; // then chosen with the keys
    const char* storedChosen;
};

// The ids are not the entries' places, and the first entry of each list is never the default.
const Lookup kLookups[] = {
    {kProducts, 3, "", "", "12 - Tools", "12"},
    {kSalesOrders, 2, "42 - Park, Eve", "42", "41 - Stone, Bob", "41"},
    {kSalesOrders, 13, "", "", "22 - Air", "22"},
    {kPurchaseOrders, 4, "42 - Park, Eve", "42", "41 - Stone, Bob", "41"},
    {kPayments, 2, "", "", "32 - Card", "32"},
};

class LookupLists : public OrderDialogTest {
protected:
    void SetUp() override {
        OrderDialogTest::SetUp();
        UseFakeSearch();
        DefaultEmployeeID = "42";
        inventory.Open()->ExecuteScript(R"(
INSERT INTO [Product Categories] (CategoryID, CategoryName) VALUES (11, 'Lamps'), (12, 'Tools');
INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (41, 'Bob', 'Stone'),
    (42, 'Eve', 'Park');
INSERT INTO [Shipping Methods] (ShippingMethodID, ShippingMethod) VALUES (21, 'Ground'),
    (22, 'Air');
INSERT INTO [Payment Methods] (PaymentMethodID, PaymentMethod) VALUES (31, 'Cash'), (32, 'Card');
)");
    }
    void TearDown() override {
        DefaultEmployeeID.clear();
        OrderDialogTest::TearDown();
    }

    // What the list shows and what its box holds, as "shown|stored".
    static QString ShownAndStored(QWidget* d, int field) {
        auto* list = d->findChild<ComboList*>(QStringLiteral("Combo1(%1)").arg(field));
        return (list ? list->currentText() : QStringLiteral("<no list>")) + u'|' +
               Box(d, field)->text();
    }
    static void Choose(QWidget* d, int field, const QString& entry) {
        auto* list = d->findChild<ComboList*>(QStringLiteral("Combo1(%1)").arg(field));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; list->currentText() != entry && i < 5; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }
};

// Each opening to add starts from the Part's default or from nothing, whatever the last one
// chose; an entry chosen puts its own id in the box.
TEST_F(LookupLists, TheBoxHoldsTheIdOfTheEntryTheListShows) {
    for (const Lookup& l : kLookups) {
        SCOPED_TRACE(Tables[l.table].TableName.toStdString() + " " + std::to_string(l.field));
        const QString opened = QString::fromLatin1(l.shown) + u'|' + QString::fromLatin1(l.stored);
        for (int opening = 0; opening < 2; ++opening)
            Run(l.table, std::nullopt, [&](QWidget* d) {
                EXPECT_EQ(ShownAndStored(d, l.field), opened) << "opening " << opening;
                Choose(d, l.field, l.chosen);
                EXPECT_EQ(ShownAndStored(d, l.field),
                          QString::fromLatin1(l.chosen) + u'|' + l.storedChosen);
                Press(d, "cmdCancel");
            });
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

} // namespace
