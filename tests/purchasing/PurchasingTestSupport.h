#pragma once

#include "DialogTestSupport.h"
#include "OrderDialogFakes.h"

#include <QStringList>

// The record dialogs, the purchasing dialogs and the real average-cost prompt registered, the
// search dialog a fake, and a shop of one supplier (3, "Acme"), one product (1, "Widget": cost
// 5.00, markup 40, price 7.00, 10 in stock, 10 on order, 10 to reorder), one purchase order (7,
// "Spring stock") and one open line on it (70: 10 ordered at 5.00, nothing received).
class PurchasingTest : public RecordDialogTest {
protected:
    void SetUp() override;

    struct LineInputs {
        bool modify = false;
        bool del = false;
        bool receive = false;
        QString id = QStringLiteral("70");
    };
    // Opens the line dialog as the main window does and runs person once it shows; a dialog
    // still open afterwards is cancelled with stayedOpen set. Returns UserKeyPressed.
    qint16 RunLine(const LineInputs& inputs, const std::function<void(QWidget*)>& person);

    // A text box of the dialog by its control name.
    static TextBox* Named(QWidget* dialog, const QString& name);
    // Types into a named box key by key after clearing it.
    static void TypeNamed(QWidget* dialog, const QString& name, const QString& text);

    // "cost/price/in stock/on order | status/back-ordered/back-order id/received | ledger rows
    // of receipts as units@cost"
    QString State();

    FakeSearch* search = nullptr;
};
