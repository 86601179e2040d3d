// The payment dialog on one till while another till, in its own process, saves the same
// payment: the later save is refused with a message and the dialog keeps what was typed.
#include "DialogTestSupport.h"

#include "PaymentDialogs.h"
#include "Tables.h"
#include "TextBox.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

class TwoTillsPayment : public RecordDialogTest {
protected:
    void SetUp() override {
        RecordDialogTest::SetUp();
        RegisterPaymentDialogs();
        CurrencySymbol = "$";
        Execute(
            "INSERT INTO [Payment Methods] (PaymentMethodID, PaymentMethod) VALUES (1, 'Cash')");
        Execute("INSERT INTO [Sales Orders] (OrderID, DueAmount, PaidAmount) VALUES (7, 20, 5)");
        Execute("INSERT INTO Payments (PaymentID, OrderID, PaymentMethodID, PaidAmount, "
                "PaymentDate) VALUES (17, 7, 1, 5, '2026-02-01 00:00:00')");
    }

    // The other till loads payment 17, types the paid amount and saves.
    void OtherTillPays(const QString& amount) {
        QProcess till;
        till.start(QCoreApplication::applicationDirPath() + "/korv_othertill",
                   {inventory.path, "save", QString::number(kPayments), "17", "4", amount});
        ASSERT_TRUE(till.waitForFinished(20000));
        ASSERT_EQ(till.exitCode(), 0) << till.readAllStandardOutput().constData();
    }
};

TEST_F(TwoTillsPayment, TheLaterSaveOfAPaymentIsRefusedAndTheEarlierKept) {
    QString kept;
    Run(kPayments, 17, [&](QWidget* d) {
        EXPECT_EQ(Box(d, 4)->text(), "5.00");
        OtherTillPays("7");
        Type(d, 4, "9");
        Press(d, "cmdOK");
        kept = Box(d, 4)->text();
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(kept, "9.00");
    EXPECT_EQ(messages.Texts(),
              QStringList{"Error: The payment with Payment ID 17 has changed since it was "
                          "loaded, so nothing was written. Open it again."});
    EXPECT_EQ(Value("SELECT PaidAmount FROM Payments WHERE PaymentID = 17"), "7");
    EXPECT_EQ(Value("SELECT PaidAmount FROM [Sales Orders] WHERE OrderID = 7"), "7");

    // Opened again, it shows the other till's amount and saves.
    messages.messages.clear();
    Run(kPayments, 17, [&](QWidget* d) {
        EXPECT_EQ(Box(d, 4)->text(), "7.00");
        Type(d, 4, "9");
        Press(d, "cmdOK");
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Last().toStdString();
    EXPECT_EQ(Value("SELECT PaidAmount FROM Payments WHERE PaymentID = 17"), "9");
}

} // namespace
