// The payment dialog and the payments list as a person uses them: the amounts a new payment
// proposes, the order's paid amount after each save, the card's expiry month, and the list
// following every add and modify.
#include "DialogTestSupport.h"

#include "CardExpiryPicker.h"
#include "ComboList.h"
#include "DateText.h"
#include "DialogMembers.h"
#include "DialogRegistry.h"
#include "FigureEditing.h"
#include "FlexGrid.h"
#include "MessageService.h"
#include "PatientWait.h"
#include "PaymentDialogs.h"
#include "RefusalNotes.h"
#include "Regions.h"
#include "SaleOrderInputs.h"
#include "ScreenReaderPress.h"
#include "Tables.h"
#include "TextBox.h"
#include "frmCCExpDate.h"
#include "frmCalendar.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <deque>
#include <unistd.h>

namespace {

// The card-expiry picker answered with a scripted month (none: Cancel); keeps where it opened.
class FakeExpiry : public CardExpiryPicker {
public:
    std::optional<QDate> month;
    std::vector<QDate> openedAt;

    void ShowModal(QWidget*) override {
        openedAt.push_back(LoadDate);
        UserKeyPressed = month ? 1 : 0;
        ExpiryDate = month.value_or(QDate());
    }
};

class Payments : public RecordDialogTest {
protected:
    void SetUp() override {
        RecordDialogTest::SetUp();
        RegisterPaymentDialogs();
        Dialogs().Register("frmCCExpDate", [] { return std::make_unique<FakeExpiry>(); });
        expiry = Dialogs().Get<FakeExpiry>("frmCCExpDate");
        CurrencySymbol = "$";
        Execute("INSERT INTO [Payment Methods] (PaymentMethodID, PaymentMethod) "
                "VALUES (1, 'Cash'), (2, 'Card')");
        Execute("INSERT INTO Products (ProductID, ProductName) VALUES (1, 'Lamp')");
        // Order 7 owes 100.00 (two lamps at 50.00, no tax or freight); order 8 has no lines.
        Execute("INSERT INTO [Sales Orders] (OrderID, PurchaseOrderNumber, DueAmount, "
                "PaidAmount) VALUES (7, 'PO-7', 100, 0), (8, 'PO-8', 0, 0)");
        Execute("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
                "VALUES (7, 1, 2, 50)");
    }

    // The payment dialog opened by the point-of-sale pane for an order, or on a payment.
    RecordDialog& AddPayment(const QString& orderID, const std::function<void(QWidget*)>& person) {
        auto& dialog = FormNamed<RecordDialog>("frmPayment");
        auto& order = MembersOf<SaleOrderInputs>(dialog);
        order.SalesOrderID = orderID;
        order.PONumber = orderID.isEmpty() ? QString() : "PO-" + orderID;
        WhenShown(person);
        dialog.Open(&owner, kPayments, std::nullopt);
        return dialog;
    }
    RecordDialog& ModifyPayment(qint32 id, const std::function<void(QWidget*)>& person) {
        auto& dialog = FormNamed<RecordDialog>("frmPayment");
        WhenShown(person);
        dialog.Open(&owner, kPayments, id);
        return dialog;
    }
    // The payments list opened on an order, as the main window opens it.
    RecordDialog& OpenList(const QString& orderID, const std::function<void(QWidget*)>& person) {
        auto& list = FormNamed<RecordDialog>("frmPayments");
        MembersOf<SaleOrderInputs>(list).SalesOrderID = orderID;
        list.SqlCriteria =
            orderID.isEmpty()
                ? SqlCriteria()
                : SqlCriteria::Where("OrderID", SqlCriteria::Compare::Equal, orderID.toLongLong());
        WhenShown(person);
        list.ShowModal(&owner);
        return list;
    }

    static void ChooseMethod(QWidget* d, const QString& method) {
        auto* list = d->findChild<ComboList*>("Combo1(2)");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; list->currentText() != method && i < 5; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }
    static QString Shown(QWidget* d, const char* name) {
        auto* box = d->findChild<TextBox*>(name);
        return box ? box->text() : "<none>";
    }

    // The boxes a burst typed into the Payment Date goes on into: the day, the card number after a
    // Tab, the cardholder's name after the next.
    struct BurstBoxes {
        QString date;
        QString card;
        QString name;
    };
    static BurstBoxes StartBurstAndRead(QWidget* dialog);
    static void ExpectEveryKeyWhereTyped(const BurstBoxes& typed);

    static void ClickTool(QWidget* d, const char* name) {
        QTest::mouseClick(d->findChild<QToolButton*>(name), Qt::LeftButton);
    }
    QString Paid(int order) {
        return Value("SELECT PaidAmount FROM [Sales Orders] WHERE OrderID = ?", {order});
    }

    FakeExpiry* expiry = nullptr;
};

TEST_F(Payments, ANewPaymentProposesTheOpenBalance) {
    struct Case {
        const char* due;
        const char* paid;
        const char* proposed;
    } cases[] = {{"120", "20", "100.00"},
                 {"120", "120", "0.00"},
                 {"120", "150", "0.00"},
                 {"0", "0", "0.00"}};
    const QString today = korv::FormatDay(korv::Now().date());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        Execute("UPDATE [Sales Orders] SET DueAmount = ?, PaidAmount = ? WHERE OrderID = 7",
                {QString(c.due).toDouble(), QString(c.paid).toDouble()});
        RecordDialog& dialog = AddPayment("7", [&](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "Add Payment");
            EXPECT_EQ(Label(d, "lblTableName"), "Payment");
            EXPECT_EQ(Label(d, "Label1(3)"), "Due Amount ($)");
            EXPECT_EQ(Label(d, "Label1(4)"), "Paid Amount ($)");
            EXPECT_EQ(Box(d, 1)->text(), "7");
            EXPECT_EQ(Shown(d, "Text5(1)"), "PO-7");
            EXPECT_EQ(Box(d, 3)->text(), c.proposed);
            EXPECT_EQ(Box(d, 4)->text(), c.proposed);
            EXPECT_EQ(Box(d, 5)->text(), today);
            EXPECT_EQ(d->findChild<ComboList*>("Combo1(2)")->currentIndex(), -1);
            EXPECT_EQ(Shown(d, "txtCCExpDate"), "");
            Press(d, "cmdCancel");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(dialog.UserKeyPressed, 0);
    }
    EXPECT_EQ(Count("Payments"), 0);
    EXPECT_TRUE(messages.messages.empty());
}

// The proposal is the order's balance as the file holds it, at any size; an order whose total
// lies beyond the largest amount says so and proposes nothing, rather than the range's end.
TEST_F(Payments, TheProposalIsTheBalanceTheFileHoldsOrNothingBeyondTheRange) {
    Execute("UPDATE [Sales Order Details] SET Quantity = 1, UnitPrice = 12345678901234.56 "
            "WHERE OrderID = 7");
    Execute("UPDATE [Sales Orders] SET DueAmount = 12345678901234.56 WHERE OrderID = 7");
    AddPayment("7", [&](QWidget* d) {
        EXPECT_EQ(Box(d, 3)->text(), "12345678901234.56");
        ChooseMethod(d, "1 - Cash");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Value("SELECT DueAmount - PaidAmount FROM [Sales Orders] WHERE OrderID = 7"), "0");

    Execute("UPDATE [Sales Orders] SET DueAmount = 1e16, PaidAmount = 0 WHERE OrderID = 7");
    messages.messages.clear();
    AddPayment("7", [&](QWidget* d) {
        EXPECT_EQ(Box(d, 3)->text(), "0.00");
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(
        messages.Texts(),
        QStringList{"Error: The total of sale order 7 is beyond the largest amount of money."});
}

// The order's paid amount is the sum of its payments after every save, a lowered one too.
TEST_F(Payments, TheOrdersPaidAmountFollowsItsPayments) {
    expiry->month = QDate(2027, 3, 1);
    AddPayment("7", [&](QWidget* d) {
        ChooseMethod(d, "2 - Card");
        Type(d, 4, "60");
        Type(d, 6, "4111 O'Neil 1111");
        Type(d, 7, "Pat O'Neil");
        ClickTool(d, "cmdCCExpDate");
        EXPECT_EQ(Shown(d, "txtCCExpDate"), "Mar-27");
        EXPECT_EQ(FocusedName(), "txtCCExpDate");
        Press(d, "cmdOK", Qt::Key_Enter);
    });
    EXPECT_FALSE(stayedOpen);
    const QString first = Value("SELECT MAX(PaymentID) FROM Payments");
    EXPECT_EQ(Value("SELECT OrderID || '|' || PaymentMethodID || '|' || CreditCardNumber || '|' "
                    "|| CardholdersName || '|' || CreditCardExpDate FROM Payments"),
              "7|2|4111 O'Neil 1111|Pat O'Neil|2027-03-01 00:00:00");
    EXPECT_EQ(Paid(7), "60");
    EXPECT_EQ(expiry->openedAt.back(), korv::Now().date()) << "no expiry yet: this month";

    AddPayment("7", [&](QWidget* d) {
        EXPECT_EQ(Box(d, 4)->text(), "40.00");
        ChooseMethod(d, "1 - Cash");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Paid(7), "100");

    // A modify shows the stored payment; a cancelled picker leaves the expiry.
    expiry->month = std::nullopt;
    ModifyPayment(first.toInt(), [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Modify Payment");
        EXPECT_EQ(Box(d, 1)->text(), "7");
        EXPECT_EQ(Shown(d, "Text5(1)"), "PO-7") << "read from the order";
        EXPECT_EQ(d->findChild<ComboList*>("Combo1(2)")->currentText(), "2 - Card");
        EXPECT_EQ(Shown(d, "txtCCExpDate"), "Mar-27");
        ClickTool(d, "cmdCCExpDate");
        EXPECT_EQ(Shown(d, "txtCCExpDate"), "Mar-27");
        Type(d, 4, "10");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(expiry->openedAt.back(), QDate(2027, 3, 1));
    EXPECT_EQ(Paid(7), "50");
    EXPECT_EQ(Value("SELECT CreditCardExpDate FROM Payments WHERE PaymentID = ?", {first}),
              "01-Mar-27");
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// The method stored is the one the list shows: none until one is chosen, at every opening.
// The order is charged its line to the cent and each payment to the cent, and a new payment
// proposes what is left of that charge.
TEST_F(Payments, TheProposalIsWhatIsLeftOfTheCharge) {
    // One line of 1.1495 (1.15 as its line shows it) at 10 %, and a payment of less than half a
    // cent on it.
    Execute("UPDATE [Sales Order Details] SET Quantity = 1, UnitPrice = 1.1495 WHERE OrderID = 7");
    Execute("UPDATE [Sales Orders] SET SalesTaxRate = 10 WHERE OrderID = 7");
    Execute("INSERT INTO Payments (OrderID, PaymentMethodID, PaidAmount) VALUES (7, 1, 0.004)");
    AddPayment("7", [&](QWidget* d) {
        ChooseMethod(d, "1 - Cash");
        Type(d, 4, "0.01");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Value("SELECT DueAmount || '|' || PaidAmount FROM [Sales Orders] WHERE OrderID = 7"),
              "1.27|0.01");
    AddPayment("7", [&](QWidget* d) {
        EXPECT_EQ(Box(d, 4)->text(), "1.26");
        Press(d, "cmdCancel");
    });
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

TEST_F(Payments, TheMethodStoredIsTheOneTheListShows) {
    Execute("INSERT INTO [Payment Methods] (PaymentMethodID, PaymentMethod) "
            "VALUES (63, 'Credit Card')");
    const QString stored = "SELECT PaymentMethodID FROM Payments ORDER BY PaymentID DESC LIMIT 1";
    struct Case {
        const char* chosen; // "": none
        const char* method;
    } cases[] = {{"", "0"}, {"63 - Credit Card", "63"}, {"", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        AddPayment("7", [&](QWidget* d) {
            auto* list = d->findChild<ComboList*>("Combo1(2)");
            EXPECT_EQ(list->currentText(), "") << "a new payment starts with no method";
            EXPECT_EQ(Box(d, 2)->text(), "");
            if (*c.chosen)
                ChooseMethod(d, c.chosen);
            EXPECT_EQ(list->currentText(), c.chosen);
            Type(d, 4, "1");
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(Value(stored), c.method);
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// A refund is booked as it is written: "-5.30" typed or pasted into the Paid Amount shows and
// stores -5.30. The amount stored is the one the box shows: a minus after the figure is
// refused either way, since "5.30-" would read as 5.30.
TEST_F(Payments, ARefundIsStoredAsWrittenAndTheAmountStoredIsTheOneShown) {
    for (const bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "typed");
        Execute("DELETE FROM Payments");
        Execute("UPDATE [Sales Orders] SET PaidAmount = 0 WHERE OrderID = 8");
        QStringList shown;
        AddPayment("8", [&](QWidget* d) {
            ChooseMethod(d, "1 - Cash");
            for (const QString entered : {"5.30-", "-5.30"}) {
                if (pasted)
                    PasteInto(Box(d, 4), entered);
                else
                    Type(d, 4, entered);
                shown << Box(d, 4)->text();
            }
            Box(d, 9)->setFocus();
            shown << Box(d, 4)->text();
            Press(d, "cmdOK");
        });
        EXPECT_EQ(shown, (QStringList{pasted ? "0.00" : "5.30", "-5.30", "-5.30"}));
        EXPECT_EQ(Value("SELECT PaidAmount FROM Payments WHERE OrderID = 8"), "-5.3");
        EXPECT_EQ(Paid(8), "-5.3");
    }
}

// A Paid Amount is read whole as its region writes it, typed or pasted alike, and shown again
// as the region writes it: under de_DE "1.500" is 1500 and "5,30" or "5.30" is 5.30, with the
// comma key, the keypad's decimal key or pasted. A text the region would not write so is refused
// and nothing of it stored: a paste leaves the box as it was, a text typed stays as typed and OK
// writes nothing; never 1250 for "12,50" under en_US or 125 for "0.125" under de_DE. A refund
// written with the minus sign regions write (U+2212) is that refund, never the proposal.
TEST_F(Payments, APaidAmountWrittenAsTheRegionWritesItIsStoredAsMeant) {
    const auto typed = [](const char* text) { return [text](QWidget* d) { Type(d, 4, text); }; };
    const auto pasted = [](const char* text) {
        return [text](QWidget* d) { PasteInto(Box(d, 4), text); };
    };
    struct Case {
        const char* region;
        const char* way;
        std::function<void(QWidget*)> enter;
        const char* shown;
        const char* stored;
    } cases[] = {
        {"de_DE", "typed 5,30", typed("5,30"), "5,30", "5.3"},
        {"de_DE", "keypad 5,30",
         [](QWidget* d) {
             Type(d, 4, "5");
             QTest::keyClick(Box(d, 4), Qt::Key_Period, Qt::KeypadModifier);
             QTest::keyClicks(Box(d, 4), "30");
         },
         "5,30", "5.3"},
        {"de_DE", "pasted 5,30", pasted("5,30"), "5,30", "5.3"},
        {"de_DE", "typed 5.30", typed("5.30"), "5,30", "5.3"},
        {"de_DE", "typed 1.500", typed("1.500"), "1500,00", "1500"},
        {"de_DE", "pasted 1.500", pasted("1.500"), "1500,00", "1500"},
        {"de_DE", "typed 1.234,50", typed("1.234,50"), "1234,50", "1234.5"},
        {"de_DE", "pasted 0.125", pasted("0.125"), "100,00", "100"},
        {"de_DE", "typed 1.234.5", typed("1.234.5"), "1.234.5", "<no row>"},
        {"sv_SE", "pasted 1 234,50", pasted("1 234,50"), "1234,50", "1234.5"},
        {"en_US", "pasted 5,30", pasted("5,30"), "100.00", "100"},
        {"en_US", "pasted 0,125", pasted("0,125"), "100.00", "100"},
        {"en_US", "typed 12,50", typed("12,50"), "12,50", "<no row>"},
        {"en_IN", "pasted 1,23,456.50", pasted("1,23,456.50"), "123456.50", "123456.5"},
        {"sv_SE", "pasted −3,25", pasted("−3,25"), "−3,25", "-3.25"},
        {"sv_SE", "typed −3,25", typed("−3,25"), "−3,25", "-3.25"},
        {"fr_FR", "typed −3,25", typed("−3,25"), "-3,25", "-3.25"},
        {"de_DE", "pasted −3,25", pasted("−3,25"), "-3,25", "-3.25"},
        {"en_US", "typed −3.25", typed("−3.25"), "-3.25", "-3.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " " + c.way);
        Execute("DELETE FROM Payments");
        Execute("UPDATE [Sales Orders] SET PaidAmount = 0 WHERE OrderID = 7");
        const RegionForTest region(c.region);
        QString shown;
        AddPayment("7", [&](QWidget* d) {
            ChooseMethod(d, "1 - Cash");
            c.enter(d);
            Box(d, 9)->setFocus();
            shown = Box(d, 4)->text();
            Press(d, "cmdOK");
            if (d->isVisible())
                Press(d, "cmdCancel");
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Value("SELECT PaidAmount FROM Payments WHERE OrderID = 7"), c.stored);
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// The amount a new payment proposes is written as the region writes figures, so a digit added
// to it keeps its place: "60,56" with a 5 added pays 60.57 under de_DE, as "60.565" does
// under en_US, rounded to the cent as the box rounds it.
TEST_F(Payments, ADigitAddedToTheProposedAmountKeepsItsPlaceInEveryRegion) {
    struct Case {
        const char* region;
        const char* proposed;
        const char* left;
    } cases[] = {
        {"de_DE", "60,56", "60,57"}, {"pt_BR", "60,56", "60,57"}, {"fr_FR", "60,56", "60,57"},
        {"de_CH", "60.56", "60.57"}, {"en_US", "60.56", "60.57"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        const RegionForTest region(c.region);
        Execute("DELETE FROM Payments");
        Execute("UPDATE [Sales Orders] SET DueAmount = 60.56, PaidAmount = 0 WHERE OrderID = 7");
        QString proposed;
        QString left;
        AddPayment("7", [&](QWidget* d) {
            ChooseMethod(d, "1 - Cash");
            TextBox* paid = Box(d, 4);
            proposed = paid->text();
            left = TypedAtTheEndThenLeft(paid, QStringLiteral("5"));
            Press(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(Value("SELECT PaidAmount FROM Payments WHERE OrderID = 7"), "60.57");
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// An amount a screen reader puts in a box while the person is in another is left at once, as
// the person would leave it: the box shows the amount to the cent, as OK stores it, in every
// region.
TEST_F(Payments, AnAmountPutInByAScreenReaderShowsWhatItStores) {
    const struct {
        const char* region;
        const char* edited;
        const char* shown;
    } cases[] = {{"en_US", "1.505", "1.51"}, {"de_DE", "1,505", "1,51"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        const RegionForTest region(c.region);
        Execute("DELETE FROM Payments");
        QString shown;
        AddPayment("7", [&](QWidget* d) {
            ChooseMethod(d, "1 - Cash");
            TextBox* paid = Box(d, 4);
            ASSERT_FALSE(paid->hasFocus());
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(paid);
            reader->editableTextInterface()->replaceText(
                0, reader->textInterface()->characterCount(), QString::fromUtf8(c.edited));
            EXPECT_TRUE(QTest::qWaitFor([&] { return paid->text() != QString::fromUtf8(c.edited); },
                                        kEventWaitMs))
                << "the box was never left";
            shown = paid->text();
            PressByScreenReader(d, "cmdOK");
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(Value("SELECT PaidAmount FROM Payments WHERE OrderID = 7"), "1.51");
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// A refusal note takes no click and no key: a click where it lies, over the Payment Date, goes
// through the window system to what lies under it, as if the note were not there, and the day
// typed next goes into the Payment Date, not into the box the person was in before.
TEST_F(Payments, AClickWhereARefusalNoteLiesReachesTheBoxUnderIt) {
    const RegionForTest region("en_US");
    QString card;
    QString date;
    AddPayment("7", [&](QWidget* d) {
        ChooseMethod(d, "1 - Cash");
        Type(d, 4, "12,50");
        TextBox* cardNumber = Box(d, 6);
        QTest::mouseClick(cardNumber, Qt::LeftButton, {}, cardNumber->rect().center());
        const QLabel* note = ShownNote();
        ASSERT_NE(note, nullptr) << "12,50 was not refused";
        TextBox* paymentDate = Box(d, 5);
        const QRect over =
            note->frameGeometry() & QRect(paymentDate->mapToGlobal(QPoint()), paymentDate->size());
        ASSERT_FALSE(over.isEmpty()) << "the note lies elsewhere than over the Payment Date";
        const QPoint at = over.center();
        QWindow* hit = QGuiApplication::topLevelAt(at);
        ASSERT_NE(hit, nullptr);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFromGlobal(at));
        const bool reached =
            QTest::qWaitFor([paymentDate] { return paymentDate->hasFocus(); }, kEventWaitMs);
        EXPECT_TRUE(reached) << "the focus is in " << qPrintable(FocusedName());
        // The first key opens the calendar, where the rest of the day goes on.
        QWindow* dialog = d->windowHandle();
        const auto typeRest = [dialog] {
            for (const char key : QByteArray("2/24/26"))
                QTest::keyClick(dialog, key);
        };
        if (reached)
            WhenModalShows([typeRest, dialog](QWidget*) {
                typeRest();
                QTest::keyClick(dialog, Qt::Key_Return);
            });
        QTest::keyClick(dialog, '1');
        if (!reached)
            typeRest();
        card = cardNumber->text();
        date = paymentDate->text();
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(card, "");
    EXPECT_EQ(date, "24-Dec-26");
}

// The cardholder's name is free text: stored as it came, blanks and comma included, pasted
// with either key or committed word by word by an input method.
TEST_F(Payments, TheCardholdersNameIsStoredAsItCame) {
    const QString name = "  Lee, Ann  ";
    const std::function<void(TextBox*)> ways[] = {
        [&](TextBox* box) { PasteInto(box, name, Qt::Key_V, Qt::ControlModifier); },
        [&](TextBox* box) { PasteInto(box, name); },
        [](TextBox* box) {
            CommitInto(box, {"  Lee, ", "Ann  "});
        },
    };
    for (const auto& enter : ways) {
        QString shown;
        AddPayment("7", [&](QWidget* d) {
            ChooseMethod(d, "2 - Card");
            enter(Box(d, 7));
            shown = Box(d, 7)->text();
            Press(d, "cmdOK");
        });
        EXPECT_EQ(shown, name);
        EXPECT_EQ(Value("SELECT CardholdersName FROM Payments ORDER BY PaymentID DESC LIMIT 1"),
                  name);
    }
}

// A day typed into the Payment Date box (its first key opens the calendar, the rest goes on
// there) is the day stored.
TEST_F(Payments, ThePaymentDateTypedIsTheDayStored) {
    const QLocale regional;
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    AddPayment("7", [&](QWidget* d) {
        ChooseMethod(d, "1 - Cash");
        WhenModalShows([](QWidget*) {
            QTest::keyClicks(QApplication::focusWidget(), "9/2/2028");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        TextBox* date = Box(d, 5);
        date->setFocus();
        QTest::keyClick(date, '2');
        EXPECT_EQ(date->text(), "29-Feb-28");
        Press(d, "cmdOK");
    });
    QLocale::setDefault(regional);
    EXPECT_EQ(Value("SELECT PaymentDate || '' FROM Payments"), "2028-02-29 00:00:00");
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// A day typed fast, the way the window system brings keys: those after the first reach the
// payment dialog after the calendar has shown and before it has the keyboard. They all go on in
// the day typed, in order, read in the region's order of day, month and year.
TEST_F(Payments, KeysTypedFastAsTheCalendarOpensMakeTheDayStored) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE", "24.12.26"}, {"sv_SE", "26-12-24"}, {"en_US", "12/24/26"}, {"ja_JP", "26/12/24"}};
    const QLocale regional;
    for (const auto& [region, typed] : cases) {
        SCOPED_TRACE(region);
        Execute("DELETE FROM Payments");
        QLocale::setDefault(QLocale(QString::fromLatin1(region)));
        QString shown;
        AddPayment("7", [&](QWidget* d) {
            ChooseMethod(d, "1 - Cash");
            QWindow* dialog = d->windowHandle();
            WhenModalShows([dialog, rest = typed + 1](QWidget*) {
                for (const char* key = rest; *key; ++key)
                    QTest::keyClick(dialog, *key);
                QTest::keyClick(dialog, Qt::Key_Return);
            });
            Box(d, 5)->setFocus();
            QTest::keyClick(dialog, typed[0]);
            shown = Box(d, 5)->text();
            Press(d, "cmdOK");
        });
        EXPECT_EQ(shown, QStringLiteral("24-Dec-26"));
        EXPECT_EQ(Value("SELECT PaymentDate || '' FROM Payments"),
                  QStringLiteral("2026-12-24 00:00:00"));
    }
    QLocale::setDefault(regional);
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// Keys as the window system brings them to a window: to the control with its focus, each as it
// comes; a window gone takes none, as the window system drops the keys on their way to it.
void TypeIntoWindow(QWidget* window, const char* keys) {
    for (; *keys && window->isVisible(); ++keys)
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, *keys);
}

QWidget* WidgetOf(const QWindow* window) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (window && widget->windowHandle() == window)
            return widget;
    return nullptr;
}

// Types the burst's first key, which opens the calendar, and reads the boxes once the name
// typed last has come.
Payments::BurstBoxes Payments::StartBurstAndRead(QWidget* dialog) {
    Box(dialog, 5)->setFocus();
    QTest::keyClick(dialog->windowHandle(), '1');
    EXPECT_TRUE(QTest::qWaitFor([&] { return Box(dialog, 7)->text() == "Ann"; }, kEventWaitMs))
        << "the card number holds " << qPrintable(Box(dialog, 6)->text())
        << "; in front: " << qPrintable(NameOf(DialogInFront()));
    return {Box(dialog, 5)->text(), Box(dialog, 6)->text(), Box(dialog, 7)->text()};
}

void Payments::ExpectEveryKeyWhereTyped(const BurstBoxes& typed) {
    EXPECT_EQ(typed.date, "24-Dec-26");
    EXPECT_EQ(typed.card, "4111");
    EXPECT_EQ(typed.name, "Ann");
}

// A burst typed into the Payment Date: the day and its Return come with the key that opens the
// calendar, so the calendar is handed the Return as it shows, before the window system has given
// it the keyboard. The keys after the Return reach the window the window system gives the
// keyboard next: the calendar, then the dialog once the calendar has handed it back. Each lands
// where it was typed: the card number after a Tab, the cardholder's name after the next.
TEST_F(Payments, KeysAfterAReturnHandedOnBeforeTheCalendarHasTheKeyboardGoOnInTheDialog) {
    const RegionForTest region("en_US");
    BurstBoxes typed;
    AddPayment("7", [&](QWidget* d) {
        ChooseMethod(d, "2 - Card");
        QTimer::singleShot(0, d, [d] {
            TypeIntoWindow(d, "2/24/26\r");
            EXPECT_EQ(QGuiApplication::focusWindow(), d->windowHandle())
                << "the calendar had the keyboard before the keys typed as it opened";
        });
        std::deque<const char*> after = {"\t4111", "\tAnn"};
        const QMetaObject::Connection typing = QObject::connect(
            qApp, &QGuiApplication::focusWindowChanged, d, [&after](QWindow* focused) {
                if (QWidget* window = WidgetOf(focused); window && !after.empty()) {
                    const char* keys = after.front();
                    after.pop_front();
                    TypeIntoWindow(window, keys);
                }
            });
        typed = StartBurstAndRead(d);
        QObject::disconnect(typing);
        Press(d, "cmdCancel");
    });
    ExpectEveryKeyWhereTyped(typed);
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// Keys on their way to a native window, as the window system brings them: a window whose native
// window is gone takes none, as the window system drops them.
void TypeInFlightTo(QWidget* window, const char* keys) {
    for (; *keys && window->windowHandle() && window->windowHandle()->handle(); ++keys)
        QTest::keyClick(window->windowHandle(), *keys);
}

// The keys typed after the Return that picks the day, sent to the calendar before it handed the
// keyboard back, may still be on their way to its window as it goes: they land in the dialog, in
// order, after the day.
TEST_F(Payments, KeysOnTheirWayToTheCalendarAsItGoesGoOnInTheDialog) {
    const RegionForTest region("en_US");
    BurstBoxes typed;
    AddPayment("7", [&](QWidget* d) {
        ChooseMethod(d, "2 - Card");
        WhenModalShows([d](QWidget* calendar) {
            TypeIntoWindow(calendar, "2/24/26\r");
            // Read once the calendar has gone, as the window system reads what came before.
            QTimer::singleShot(0, d, [d, calendar] {
                TypeInFlightTo(calendar, "\t4111");
                TypeIntoWindow(d, "\tAnn");
            });
        });
        typed = StartBurstAndRead(d);
        Press(d, "cmdCancel");
    });
    ExpectEveryKeyWhereTyped(typed);
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// What waits in the queue as a date key opens the calendar (here a timer that clicks Cancel)
// runs only once the calendar shows, never while the key is being handled; and the calendar
// blocks the dialog's click: the dialog stays, with the day picked.
TEST_F(Payments, NothingQueuedRunsUntilTheCalendarShowsAndBlocksTheDialog) {
    bool calendarShown = false;
    AddPayment("7", [&](QWidget* d) {
        ChooseMethod(d, "1 - Cash");
        auto* cancel = d->findChild<QWidget*>("cmdCancel");
        const QPoint at = cancel->mapTo(d, cancel->rect().center());
        QTimer::singleShot(0, d, [&, d, at] {
            calendarShown = qobject_cast<frmCalendar*>(DialogInFront()) != nullptr;
            QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, at);
        });
        WhenModalShows([](QWidget* calendar) { // the day shown is picked
            QTest::keyClick(calendar->focusWidget(), Qt::Key_Escape);
            QTest::keyClick(calendar->findChild<QAbstractItemView*>(), Qt::Key_Return);
        });
        Box(d, 5)->setFocus();
        QTest::keyClick(d->windowHandle(), '2');
        EXPECT_TRUE(d->isVisible()) << "the click closed the dialog";
        Press(d, "cmdOK");
    });
    EXPECT_TRUE(calendarShown) << "the queue ran before the calendar showed";
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Payments"), "1");
}

// The window manager minimizing the open calendar ends nothing: while it is minimized the box
// keeps its day and the dialog stays blocked, and once it is shown again the day picked there is
// the day stored.
TEST_F(Payments, TheCalendarMinimizedStaysOpenUntilADayIsPicked) {
    const QDate today = korv::Now().date();
    QString whileMinimized;
    bool calendarClosed = false;
    AddPayment("7", [&](QWidget* d) {
        ChooseMethod(d, "1 - Cash");
        auto* cancel = d->findChild<QWidget*>("cmdCancel");
        const QPoint at = cancel->mapTo(d, cancel->rect().center());
        WhenModalShows([&, d, at](QWidget* calendar) {
            auto* days = calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview");
            QTest::keyClick(days, Qt::Key_Right); // the next day outlined, nothing picked
            calendar->setWindowState(calendar->windowState() | Qt::WindowMinimized);
            // From the calendar's own wait, which the minimizing must not have ended.
            QTimer::singleShot(0, calendar, [&, d, at, calendar, days] {
                whileMinimized = Box(d, 5)->text();
                QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, at);
                calendar->setWindowState(calendar->windowState() & ~Qt::WindowMinimized);
                QTest::keyClick(days, Qt::Key_Right);
                QTest::keyClick(days, Qt::Key_Return);
            });
        });
        ClickTool(d, "cmdCalendar(5)");
        calendarClosed = qobject_cast<frmCalendar*>(DialogInFront()) == nullptr;
        EXPECT_TRUE(d->isVisible()) << "the click on Cancel under the calendar closed the dialog";
        EXPECT_EQ(Box(d, 5)->text(), korv::FormatDay(today.addDays(2)));
        Press(d, "cmdOK");
    });
    EXPECT_TRUE(calendarClosed) << "the picker ended with the calendar still open";
    EXPECT_EQ(whileMinimized, korv::FormatDay(today));
    EXPECT_EQ(Value("SELECT PaymentDate || '' FROM Payments"),
              korv::DateToStorage(korv::WallClock(today.addDays(2))));
}

// While the calendar is open over the dialog no command of the dialog runs, however it comes: a
// screen reader's press of its buttons (the button control's and the toolkit's), of its list or
// of an entry of the list, or a press queued as the calendar opens. Nothing is written, nothing
// changes, the dialog stays, and OK once a day is picked stores that day.
TEST_F(Payments, NothingPressedInTheDialogRunsUnderTheOpenCalendar) {
    const QLocale regional;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    AddPayment("7", [&](QWidget* d) {
        ChooseMethod(d, "1 - Cash");
        auto* list = d->findChild<ComboList*>("Combo1(2)");
        QAccessibleInterface* listReader = QAccessible::queryAccessibleInterface(list);
        Type(d, 4, "3");
        const auto unchanged = [&, d] {
            EXPECT_EQ(Count("Payments"), 0);
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(expiry->openedAt.empty());
            EXPECT_FALSE(list->view()->isVisible());
            EXPECT_EQ(list->currentText(), "1 - Cash");
        };
        const std::pair<const char*, std::function<void()>> presses[] = {
            {"OK", [d] { PressByScreenReader(d, "cmdOK"); }},
            {"Cancel", [d] { PressByScreenReader(d, "cmdCancel"); }},
            {"the expiry's button",
             [d] { PressAsAScreenReaderDoes(d->findChild<QWidget*>("cmdCCExpDate")); }},
            {"the list",
             [&] {
                 listReader->actionInterface()->doAction(
                     QAccessibleActionInterface::showMenuAction());
             }},
            {"an entry of the list",
             [&] {
                 QAccessibleInterface* entry = listReader->child(0)->child(1);
                 ASSERT_NE(entry, nullptr);
                 ASSERT_EQ(entry->text(QAccessible::Name), "2 - Card");
                 entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             }},
        };
        WhenModalShows([&](QWidget* calendar) {
            {
                SCOPED_TRACE("a press queued as the calendar opened");
                unchanged();
            }
            for (const auto& [what, press] : presses) {
                SCOPED_TRACE(what);
                press();
                unchanged();
            }
            QTest::keyClicks(calendar->focusWidget(), "2/17/26");
            QTest::keyClick(calendar->focusWidget(), Qt::Key_Return);
        });
        QTimer::singleShot(0, d, [d] { PressByScreenReader(d, "cmdOK"); });
        Box(d, 5)->setFocus();
        QTest::keyClick(d->windowHandle(), '1');
        EXPECT_EQ(Box(d, 5)->text(), "17-Dec-26");
        Press(d, "cmdOK");
    });
    QLocale::setDefault(regional);
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(Value("SELECT PaymentDate || ' ' || PaidAmount FROM Payments"),
              "2026-12-17 00:00:00 3");
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// The Payment Date's keys type nothing (they open the calendar), so a text pasted, dropped or
// committed by an input method is refused whole: the box keeps its day and OK stores it.
TEST_F(Payments, ThePaymentDateTakesNoPastedText) {
    const QString pasted = "29/2/2028";
    const std::pair<const char*, std::function<void(TextBox*)>> ways[] = {
        {"Shift+Insert", [&](TextBox* box) { PasteInto(box, pasted); }},
        {"input method", [&](TextBox* box) { CommitInto(box, {pasted}); }},
        {"drop",
         [&](TextBox* box) {
             QMimeData data;
             data.setText(pasted);
             QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, {});
             QCoreApplication::sendEvent(box, &enter);
             QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, {});
             QCoreApplication::sendEvent(box, &drop);
         }},
    };
    const QDate today = korv::Now().date();
    for (const auto& [way, enter] : ways) {
        SCOPED_TRACE(way);
        Execute("DELETE FROM Payments");
        QString shown;
        AddPayment("7", [&](QWidget* d) {
            ChooseMethod(d, "1 - Cash");
            enter(Box(d, 5));
            shown = Box(d, 5)->text();
            Press(d, "cmdOK");
        });
        EXPECT_EQ(shown, korv::FormatDay(today));
        EXPECT_EQ(Value("SELECT PaymentDate || '' FROM Payments"),
                  korv::DateToStorage(korv::WallClock(today)));
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// Cards issued today expire after 2029: the month picked in the real picker is stored whole,
// and an unchanged modify writes the stored dates back as they are.
TEST_F(Payments, ExpiryDatesPastTwentyNineKeepTheirCentury) {
    Dialogs().Register("frmCCExpDate", [] { return std::make_unique<frmCCExpDate>(); });
    AddPayment("7", [&](QWidget* d) {
        ChooseMethod(d, "2 - Card");
        WhenModalShows([](QWidget* picker) {
            auto* month = picker->findChild<QComboBox*>("cmbDate(0)");
            auto* year = picker->findChild<QComboBox*>("cmbDate(1)");
            month->setFocus();
            QTest::keyClick(month, Qt::Key_Home);
            QTest::keyClicks(month, "Mar");
            year->setFocus();
            QTest::keyClicks(year, "2031");
            Press(picker, "cmdOK");
        });
        ClickTool(d, "cmdCCExpDate");
        EXPECT_EQ(Shown(d, "txtCCExpDate"), "Mar-31");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Value("SELECT CreditCardExpDate || '' FROM Payments"), "2031-03-01 00:00:00");

    Execute("INSERT INTO Payments (PaymentID, OrderID, PaymentMethodID, PaidAmount, PaymentDate, "
            "CreditCardExpDate) VALUES (50, 8, 2, 5, '2026-04-05 16:17:18', "
            "'2030-05-01 00:00:00')");
    const QString datesSql =
        "SELECT PaymentDate || '|' || CreditCardExpDate FROM Payments WHERE PaymentID = 50";
    ModifyPayment(50, [&](QWidget* d) {
        EXPECT_EQ(Shown(d, "txtCCExpDate"), "May-30");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Value(datesSql), "2026-04-05 16:17:18|2030-05-01 00:00:00");
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();
}

// A keyboard user moves through the picker with Tab and chooses with Space on OK.
TEST_F(Payments, TheExpiryPickerIsChosenWithTheKeyboardAlone) {
    Dialogs().Register("frmCCExpDate", [] { return std::make_unique<frmCCExpDate>(); });
    AddPayment("7", [&](QWidget* d) {
        ChooseMethod(d, "2 - Card");
        WhenModalShows([](QWidget* picker) {
            const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
            ASSERT_TRUE(FocusComesTo(picker->findChild<QWidget*>("cmbDate(0)")));
            key(Qt::Key_Home);
            key(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmbDate(1)");
            key(Qt::Key_Down);
            key(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdOK");
            key(Qt::Key_Space);
            EXPECT_FALSE(picker->isVisible());
        });
        ClickTool(d, "cmdCCExpDate");
        EXPECT_EQ(Shown(d, "txtCCExpDate"),
                  korv::FormatMonth(QDate(korv::Now().date().year() + 1, 1, 1)));
        Press(d, "cmdCancel");
    });
}

TEST_F(Payments, APaymentNeedsASaleOrder) {
    RecordDialog& dialog = AddPayment("", [&](QWidget* d) {
        EXPECT_EQ(Box(d, 1)->text(), "");
        EXPECT_EQ(Box(d, 3)->text(), "0.00");
        EXPECT_EQ(Box(d, 4)->text(), "0.00");
        Type(d, 4, "25");
        Press(d, "cmdOK");
        EXPECT_EQ(messages.Texts(), QStringList{"You must enter a Sale Order."});
        EXPECT_EQ(messages.messages.back().icon, korv::MessageIcon::Exclamation);
        EXPECT_EQ(Box(d, 4)->text(), "25.00") << "what was typed stays";
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.UserKeyPressed, 0);
    EXPECT_EQ(Count("Payments"), 0);
}

// Card numbers reach no log and no output stream, also when a save fails with an error box.
TEST_F(Payments, CardNumbersAreNeverWrittenOut) {
    static QString logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged += text; });
    korv::SetMessageService(nullptr); // the boxes are logged
    QTemporaryFile streams;
    ASSERT_TRUE(streams.open());
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(1), savedErr = dup(2);
    dup2(streams.handle(), 1);
    dup2(streams.handle(), 2);

    AddPayment("7", [&](QWidget* d) {
        Type(d, 6, "5500 0000 0000 0004");
        Type(d, 9, QString(60, 'A')); // longer than its column: the save fails
        Press(d, "cmdOK");
        Type(d, 9, "OK-1");
        Press(d, "cmdOK");
    });

    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    korv::SetMessageService(&messages);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(Value("SELECT CreditCardNumber FROM Payments"), "5500 0000 0000 0004");
    EXPECT_TRUE(logged.contains("Error: ")) << "the failed save was reported";
    EXPECT_FALSE(logged.contains("5500")) << logged.toStdString();
    streams.seek(0);
    EXPECT_FALSE(streams.readAll().contains("5500"));
}

TEST_F(Payments, TheArrowKeysChooseThePaymentToModify) {
    Execute("INSERT INTO Payments (PaymentID, OrderID, PaidAmount) VALUES (31, 7, 10), "
            "(32, 7, 20)");
    OpenList("7", [&](QWidget* d) {
        auto* grid = d->findChild<FlexGrid*>("MSFlexGrid1");
        auto* edit = d->findChild<QToolButton*>("cmdEdit");
        ASSERT_EQ(grid->Rows(), 3);
        EXPECT_FALSE(edit->isEnabled());
        d->findChild<QToolButton*>("cmdAdd")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), grid);
        for (const auto& [key, shown] : {std::pair{Qt::Key_Down, "32"}, {Qt::Key_Up, "31"}}) {
            QTest::keyClick(grid, key);
            EXPECT_EQ(Box(d, 0)->text(), shown);
            EXPECT_EQ(grid->CellForeColor(grid->Row(), 1), QColor(Qt::white)) << shown;
        }
        EXPECT_TRUE(edit->isEnabled());
        QTest::keyClick(grid, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdOK") << "Tab leaves the list";
        d->close();
    });
}

TEST_F(Payments, TheListFollowsEveryAddAndModify) {
    RecordDialog& list = OpenList("8", [&](QWidget* d) {
        auto* grid = d->findChild<FlexGrid*>("MSFlexGrid1");
        auto* edit = d->findChild<QToolButton*>("cmdEdit");
        EXPECT_EQ(d->windowTitle(), "Payments");
        EXPECT_EQ(Label(d, "lblTableName"), "Payment");
        EXPECT_EQ(grid->Rows(), 1) << "no payment: the header alone";
        EXPECT_EQ(grid->TextMatrix(0, 4), Tables[kPayments].Captions[4]);
        EXPECT_FALSE(edit->isEnabled());

        // Cancelled: nothing changes.
        WhenModalShows([](QWidget* p) { Press(p, "cmdCancel"); });
        ClickTool(d, "cmdAdd");
        EXPECT_EQ(grid->Rows(), 1);

        for (const char* amount : {"30", "12.5"}) {
            WhenModalShows([amount](QWidget* p) {
                EXPECT_EQ(Box(p, 1)->text(), "8");
                EXPECT_EQ(Shown(p, "Text5(1)"), "PO-8");
                ChooseMethod(p, "1 - Cash");
                Type(p, 4, amount);
                Press(p, "cmdOK");
            });
            ClickTool(d, "cmdAdd");
        }
        ASSERT_EQ(grid->Rows(), 3);
        const QString second = Value("SELECT MAX(PaymentID) FROM Payments");
        EXPECT_EQ(grid->TextMatrix(2, 0), second);
        EXPECT_EQ(grid->TextMatrix(2, 4), "12.50");
        EXPECT_EQ(Box(d, 0)->text(), second) << "the new row is selected";
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_EQ(grid->CellForeColor(2, 1), QColor(Qt::white));
        EXPECT_EQ(grid->CellBackColor(1, 1), QColor(Qt::white));

        // The header selects nothing; a row click moves the highlight.
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->columnViewportPosition(3) + 5, 5));
        EXPECT_EQ(Box(d, 0)->text(), second);
        const QRect first = grid->visualItemRect(grid->item(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
        EXPECT_EQ(Box(d, 0)->text(), grid->TextMatrix(1, 0));
        EXPECT_EQ(grid->CellBackColor(2, 1), QColor(Qt::white));
        EXPECT_EQ(grid->CellForeColor(2, 1), QColor(Qt::black));

        // A modify rewrites the selected row alone.
        WhenModalShows([](QWidget* p) {
            EXPECT_EQ(p->windowTitle(), "Modify Payment");
            Type(p, 4, "5");
            Press(p, "cmdOK");
        });
        ClickTool(d, "cmdEdit");
        EXPECT_EQ(grid->TextMatrix(1, 4), "5.00");
        EXPECT_EQ(grid->TextMatrix(2, 4), "12.50");
        EXPECT_EQ(Paid(8), "17.5");
        Press(d, "cmdOK", Qt::Key_Space);
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(list.UserKeyPressed, 1);
    EXPECT_EQ(MembersOf<SaleOrderInputs>(list).SalesOrderID, "") << "OK forgets the order";
    EXPECT_TRUE(messages.messages.empty()) << messages.Last().toStdString();

    // Esc is swallowed; the close box reports no change.
    OpenList("7", [&](QWidget* d) {
        EXPECT_EQ(d->findChild<FlexGrid*>("MSFlexGrid1")->Rows(), 1);
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        d->close();
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(list.UserKeyPressed, 0);
}

} // namespace
