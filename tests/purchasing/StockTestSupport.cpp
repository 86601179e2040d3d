/*
 * Fixture helpers for the stock form tests: SetUp empties the dialog registry, registers the stock
 * dialogs plus a scripted frmSearch, and points InventoryPath at a fresh test inventory; TearDown
 * empties the registry and releases every connection. The form helpers find controls by name, and
 * the SQL helpers each open the inventory and run on it.
 */
#include "StockTestSupport.h"

#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "Globals.h"
#include "StockDialogs.h"
#include "Tables.h"
#include "TextBox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

void StockFormTest::SetUp() {
    Dialogs().Clear();
    RegisterStockDialogs();
    search = &RegisterFakeNamed<FakeSearch>(QStringLiteral("frmSearch"));
    inventory = MakeTestInventory();
    InventoryPath = inventory.path;
    CurrencySymbol = QStringLiteral("$");
}

void StockFormTest::TearDown() {
    Dialogs().Clear();
    db::Connection::ReleaseAll();
}

TextBox* StockFormTest::Box(QWidget* form, const QString& name) {
    auto* box = form->findChild<TextBox*>(name);
    EXPECT_NE(box, nullptr) << qPrintable(name);
    return box;
}

QString StockFormTest::Shown(QWidget* form, const QString& name) {
    if (auto* box = form->findChild<TextBox*>(name))
        return box->text();
    if (auto* label = form->findChild<QLabel*>(name))
        return label->text();
    return QStringLiteral("<none>");
}

// Selecting all and pressing Delete first leaves only the typed text, so an empty text empties the
// box.
void StockFormTest::Type(QWidget* form, const QString& box, const QString& text) {
    TextBox* target = Box(form, box);
    target->setFocus();
    target->selectAll();
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, text);
}

void StockFormTest::Click(QWidget* form, const QString& name) {
    auto* button = form->findChild<QWidget*>(name);
    ASSERT_NE(button, nullptr) << qPrintable(name);
    QTest::mouseClick(button, Qt::LeftButton);
}

QString StockFormTest::Value(const QString& sql) {
    const db::Recordset rs = inventory.Open()->Query(sql);
    // An empty result gives "<no row>", otherwise the text of column 0.
    return rs.IsEmpty() ? QStringLiteral("<no row>") : rs.Text(0);
}

QStringList StockFormTest::Rows(const QString& sql) {
    return QueryRows(*inventory.Open(), sql);
}

void StockFormTest::Execute(const QString& sql) {
    inventory.Open()->Execute(sql);
}
