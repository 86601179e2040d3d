// The customer return dialog as a person uses it: the return confirmed and written with its
// stock and ledger, the receipt and the amounts the customer is owed, the refusals, and a
// return that another computer's change of the line got to first.
#include "DialogTestSupport.h"

#include "ComboList.h"
#include "CustomerReturnInputs.h"
#include "DialogMembers.h"
#include "PaymentDialogs.h"
#include "Regions.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

namespace {

using korv::MessageAnswer;

class CustomerReturn : public RecordDialogTest {
protected:
    void SetUp() override {
        RecordDialogTest::SetUp();
        RegisterPaymentDialogs();
        CurrencySymbol = "$";
        Execute("INSERT INTO Products (ProductID, ProductName, UnitsInStock) VALUES "
                "(15, 'Widget', 10), (16, 'Gadget', 4)");
        Execute("INSERT INTO [Sales Orders] (OrderID, PurchaseOrderNumber, SalesTaxRate) "
                "VALUES (20, 'PO-20', 8.25)");
        Execute("INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
                "Cost, Discount, UnitPrice) VALUES (101, 20, 15, 5, 2, 15, 4.25), "
                "(102, 20, 16, 3, 6, 0, 10)");
    }

    // The dialog opened by the main window on order 20 with its two lines listed.
    RecordDialog& Open(const std::function<void(QWidget*)>& person) {
        auto& dialog = FormNamed<RecordDialog>("frmCustReturn");
        auto& inputs = MembersOf<CustomerReturnInputs>(dialog);
        inputs.SalesOrderID = "20";
        inputs.PONumber = "PO-20";
        inputs.OrderDetailIDs = QStringList{"101", "102"};
        WhenShown(person);
        dialog.ShowModal(&owner);
        return dialog;
    }

    // Qty to Return typed, then Customer Return clicked; the confirmation gets answer.
    void Return(QWidget* d, const QString& quantity, MessageAnswer answer = MessageAnswer::Yes) {
        auto* box = d->findChild<TextBox*>("txtQtyToRtrn");
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        TypeInto(box, quantity);
        messages.answers.push_back(answer);
        Press(d, "cmdCustRtrn");
    }
    static QString Receipt(QWidget* d) {
        return d->findChild<QPlainTextEdit*>("txtCustRtrn")->toPlainText();
    }
    static QString Shown(QWidget* d, const char* name) {
        auto* box = d->findChild<QLineEdit*>(name);
        return box ? box->text() : "<none>";
    }
    static QStringList Amounts(QWidget* d) {
        return {Label(d, "lblSubTotal"), Label(d, "lblSalesTax"), Label(d, "lblTotal")};
    }
    QString Quantity(int line) {
        return Value("SELECT Quantity FROM [Sales Order Details] WHERE OrderDetailID = ?", {line});
    }
    QString Stock(int product) {
        return Value("SELECT UnitsInStock FROM Products WHERE ProductID = ?", {product});
    }
    QString Returns() {
        return QueryRows(*inventory.Open(),
                         "SELECT ProductID, OrderID, OrderDetailID, Units, Cost FROM Stock "
                         "WHERE SourceTypeID = 3 ORDER BY StockID")
            .join(", ");
    }
};

TEST_F(CustomerReturn, TwoReturnsInOneOpeningAsTheWorkedExample) {
    RecordDialog& dialog = Open([&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Customer Return");
        EXPECT_EQ(d->findChild<ComboList*>("Combo1(0)")->currentText(), "101");
        EXPECT_EQ(Box(d, 1)->text(), "20");
        EXPECT_EQ(Shown(d, "Text5(1)"), "PO-20");
        EXPECT_EQ(Box(d, 2)->text(), "15");
        EXPECT_EQ(Shown(d, "Text5(2)"), "Widget");
        EXPECT_EQ(Label(d, "lblOrigQuantity(1)"), "5");
        EXPECT_EQ(Label(d, "lblStocked(1)"), "10");
        EXPECT_EQ(Label(d, "Label1(4)"), "Cost ($)");
        EXPECT_EQ(Label(d, "Label1(6)"), "Unit Price ($)");
        EXPECT_EQ(Box(d, 6)->text(), "4.25");
        EXPECT_EQ(Shown(d, "txtQtyToRtrn"), "1");
        EXPECT_EQ(Shown(d, "txtSalesTaxRate"), "8.25");
        EXPECT_EQ(Amounts(d), QStringList(3, "0.00 "));

        Return(d, "2");
        EXPECT_EQ(messages.Texts(), QStringList{"Do you want to Return 2 of 5 ProdID 15?"});
        EXPECT_EQ(messages.messages[0].buttons, korv::MessageButtons::YesNo);
        EXPECT_EQ(messages.messages[0].icon, korv::MessageIcon::Exclamation);
        EXPECT_EQ(Receipt(d), "2 x ProdID 15 @ $4.25 each\n = $8.50\n");
        EXPECT_EQ(Amounts(d), (QStringList{"8.50 ", "0.70 ", "9.20 "}));
        EXPECT_EQ(Label(d, "lblCustReimburse"),
                  "Cusomer must be reimbursed $9.20 :\n     You must update Payments accordingly.");
        EXPECT_EQ(Label(d, "lblOrigQuantity(1)"), "3");
        EXPECT_EQ(Label(d, "lblStocked(1)"), "12");
        EXPECT_EQ(Shown(d, "txtQtyToRtrn"), "1");

        // The second line, chosen from the list.
        auto* lines = d->findChild<ComboList*>("Combo1(0)");
        lines->setFocus();
        QTest::keyClick(lines, Qt::Key_Down);
        EXPECT_EQ(Shown(d, "Text5(2)"), "Gadget");
        messages.messages.clear();
        Return(d, "007");
        EXPECT_EQ(messages.Texts(),
                  (QStringList{"Do you want to Return 7 of 3 ProdID 16?",
                               "You must enter 'Qty to Return' <= 'Original Qty'."}));
        Return(d, "1");
        EXPECT_EQ(Receipt(d), "2 x ProdID 15 @ $4.25 each\n = $8.50\n"
                              "1 x ProdID 16 @ $10.00 each\n = $10.00\n");
        EXPECT_EQ(Amounts(d), (QStringList{"18.50 ", "1.53 ", "20.03 "}));
        EXPECT_EQ(Label(d, "lblCustReimburse"), "Cusomer must be reimbursed $20.03 :\n     "
                                                "You must update Payments accordingly.");
        Press(d, "cmdOK", Qt::Key_Enter);
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(dialog.UserKeyPressed, 1);
    EXPECT_EQ(Quantity(101), "3");
    EXPECT_EQ(Quantity(102), "2");
    EXPECT_EQ(Stock(15), "12");
    EXPECT_EQ(Stock(16), "5");
    EXPECT_EQ(Returns(), "15|20|101|2|2, 16|20|102|1|6");
    // 3 x 4.25 + 2 x 10 = 32.75, with 8.25% tax.
    EXPECT_EQ(Value("SELECT DueAmount FROM [Sales Orders] WHERE OrderID = 20"), "35.45");
    EXPECT_EQ(Value("SELECT Discount FROM [Sales Order Details] WHERE OrderDetailID = 101"), "15");
}

// The line's boxes changed to another line's while the question is up (as a screen reader could
// change them): the return is the one the question named, of the line then loaded.
TEST_F(CustomerReturn, TheReturnIsOfTheLineTheQuestionNamed) {
    Execute("INSERT INTO [Sales Orders] (OrderID, DueAmount) VALUES (21, 0)");
    Execute("INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
            "Cost, Discount, UnitPrice) VALUES (103, 21, 16, 3, 6, 0, 10)");
    Open([&](QWidget* d) {
        messages.whileShown = [d](const korv::Message&) {
            const QStringList other = {"103", "21", "16", "", "", "", "10.00"};
            for (int field : {0, 1, 2, 6})
                Box(d, field)->setText(other[field]);
        };
        Return(d, "2");
        messages.whileShown = nullptr;
        EXPECT_EQ(messages.Texts(), QStringList{"Do you want to Return 2 of 5 ProdID 15?"});
        EXPECT_EQ(Receipt(d), "2 x ProdID 15 @ $4.25 each\n = $8.50\n");
        EXPECT_EQ(Amounts(d), (QStringList{"8.50 ", "0.70 ", "9.20 "}));
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Quantity(101), "3");
    EXPECT_EQ(Stock(15), "12");
    EXPECT_EQ(Returns(), "15|20|101|2|2");
    EXPECT_EQ(Quantity(103), "3");
    EXPECT_EQ(Stock(16), "4");
    EXPECT_EQ(Value("SELECT DueAmount FROM [Sales Orders] WHERE OrderID = 21"), "0");
}

// Every figure the dialog shows is written as the region writes it, its minus sign included: the
// line's boxes, the rate, the stock, the receipt, the amounts and the note of what is owed.
TEST_F(CustomerReturn, TheFiguresAreShownAsTheRegionWritesThem) {
    const struct {
        const char* region;
        QStringList line; // cost, discount and unit price; the rate; the stock before and after
        QStringList zeros;
        const char* receipt;
        QStringList amounts;
        const char* owed;
        const char* negativeCount; // a line's quantity of -2
    } cases[] = {
        {"en_US",
         {"2.00", "15.00", "4.25", "8.25", "-3", "-1"},
         QStringList(3, "0.00 "),
         "2 x ProdID 15 @ $4.25 each\n = $8.50\n",
         {"8.50 ", "0.70 ", "9.20 "},
         "$9.20 ",
         "-2"},
        {"de_DE",
         {"2,00", "15,00", "4,25", "8,25", "-3", "-1"},
         QStringList(3, "0,00 "),
         "2 x ProdID 15 @ $4,25 each\n = $8,50\n",
         {"8,50 ", "0,70 ", "9,20 "},
         "$9,20 ",
         "-2"},
        {"sv_SE",
         {"2,00", "15,00", "4,25", "8,25", "−3", "−1"},
         QStringList(3, "0,00 "),
         "2 x ProdID 15 @ $4,25 each\n = $8,50\n",
         {"8,50 ", "0,70 ", "9,20 "},
         "$9,20 ",
         "−2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        const RegionForTest region(c.region);
        Execute("DELETE FROM Stock");
        Execute("UPDATE Products SET UnitsInStock = -3 WHERE ProductID = 15");
        Execute("UPDATE [Sales Order Details] SET Quantity = 5 WHERE OrderDetailID = 101");
        Open([&](QWidget* d) {
            const auto line = [&] {
                return QStringList{Box(d, 4)->text(), Box(d, 5)->text(), Box(d, 6)->text(),
                                   Shown(d, "txtSalesTaxRate"), Label(d, "lblStocked(1)")};
            };
            EXPECT_EQ(line(), c.line.mid(0, 5));
            EXPECT_EQ(Amounts(d), c.zeros);
            Return(d, "2");
            EXPECT_EQ(Label(d, "lblStocked(1)"), c.line[5]);
            EXPECT_EQ(Receipt(d), c.receipt);
            EXPECT_EQ(Amounts(d), c.amounts);
            EXPECT_EQ(Label(d, "lblCustReimburse"),
                      QStringLiteral("Cusomer must be reimbursed ") + c.owed +
                          ":\n     You must update Payments accordingly.");
            Press(d, "cmdOK");
        });
        Execute("UPDATE [Sales Order Details] SET Quantity = -2 WHERE OrderDetailID = 101");
        Open([&](QWidget* d) {
            EXPECT_EQ(Label(d, "lblOrigQuantity(1)"), c.negativeCount);
            Press(d, "cmdOK");
        });
    }
}

// The line keeps its figures to the ten-thousandth; the receipt writes its price to the places
// it has, as a rate is written, so that a block adds up as printed.
TEST_F(CustomerReturn, AReturnKeepsTheLinesExactFigures) {
    const struct {
        const char* region;
        const char* price;
        const char* returned;
        const char* receipt;
    } cases[] = {
        {"en_US", "4.2549", "1", "1 x ProdID 15 @ $4.2549 each\n = $4.25\n"},
        {"en_US", "0.3333", "2", "2 x ProdID 15 @ $0.3333 each\n = $0.67\n"},
        {"en_US", "0.005", "1", "1 x ProdID 15 @ $0.005 each\n = $0.01\n"},
        {"en_US", "4.25", "1", "1 x ProdID 15 @ $4.25 each\n = $4.25\n"},
        {"de_DE", "0.3333", "2", "2 x ProdID 15 @ $0,3333 each\n = $0,67\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.region) + ' ' + c.price);
        const RegionForTest region(c.region);
        Execute("DELETE FROM Stock");
        Execute("UPDATE [Sales Order Details] SET Quantity = 5, Cost = 2.125, UnitPrice = ? "
                "WHERE OrderDetailID = 101",
                {korv::Money::FromText(c.price)});
        Open([&](QWidget* d) {
            Return(d, c.returned);
            EXPECT_EQ(Receipt(d), c.receipt);
            Press(d, "cmdOK");
        });
        EXPECT_EQ(
            QueryRows(*inventory.Open(), "SELECT Quantity, Cost, UnitPrice FROM "
                                         "[Sales Order Details] WHERE OrderDetailID = 101"),
            QStringList{QString::number(5 - QString(c.returned).toInt()) + "|2.125|" + c.price});
        EXPECT_EQ(Returns(), QString("15|20|101|%1|2.125").arg(c.returned));
    }
}

// Every line of a receipt block adds up as printed: the units at the line's price, to the cent
// (3 x 0.0049 is $0.01), and, where the order's sub total falls by another figure as its line
// counts to the cent before and after (10 x 0.0049 is 0.05, 7 x 0.0049 0.03), that difference on
// a line of its own, so that the block's amounts add up to the Sub Total owed.
TEST_F(CustomerReturn, EachLineOfTheReceiptAddsUpAsPrinted) {
    const struct {
        const char* region;
        const char* quantity;
        const char* price;
        const char* returned;
        const char* receipt;
        const char* subTotal;
    } cases[] = {
        {"en_US", "10", "0.0049", "3",
         "3 x ProdID 15 @ $0.0049 each\n = $0.01\n Line total rounding = $0.01\n", "0.02 "},
        {"en_US", "4", "0.0025", "2",
         "2 x ProdID 15 @ $0.0025 each\n = $0.01\n Line total rounding = -$0.01\n", "0.00 "},
        {"de_DE", "10", "0.0049", "3",
         "3 x ProdID 15 @ $0,0049 each\n = $0,01\n Line total rounding = $0,01\n", "0,02 "},
        {"en_US", "5", "0.3333", "2", "2 x ProdID 15 @ $0.3333 each\n = $0.67\n", "0.67 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.region) + ' ' + c.quantity + " x " + c.price);
        const RegionForTest region(c.region);
        Execute("DELETE FROM Stock");
        Execute("UPDATE [Sales Order Details] SET Quantity = ?, UnitPrice = ? "
                "WHERE OrderDetailID = 101",
                {QString(c.quantity).toInt(), korv::Money::FromText(c.price)});
        Open([&](QWidget* d) {
            Return(d, c.returned);
            EXPECT_EQ(Receipt(d), c.receipt);
            EXPECT_EQ(Label(d, "lblSubTotal"), c.subTotal);
            Press(d, "cmdOK");
        });
    }
}

TEST_F(CustomerReturn, AFullReturnLeavesTheLineAndRefusesAnother) {
    Open([&](QWidget* d) {
        Return(d, "5");
        EXPECT_EQ(Label(d, "lblOrigQuantity(1)"), "0");
        EXPECT_EQ(d->findChild<ComboList*>("Combo1(0)")->count(), 2) << "the line stays listed";
        messages.messages.clear();
        Return(d, "1");
        EXPECT_EQ(messages.Texts(),
                  (QStringList{"Do you want to Return 1 of 0 ProdID 15?",
                               "You must enter 'Qty to Return' <= 'Original Qty'."}));
        // No to a quantity above the original: the question alone.
        messages.messages.clear();
        Return(d, "9", MessageAnswer::No);
        EXPECT_EQ(messages.Texts(), QStringList{"Do you want to Return 9 of 0 ProdID 15?"});
        EXPECT_EQ(Receipt(d), "5 x ProdID 15 @ $4.25 each\n = $21.25\n");
        EXPECT_EQ(Amounts(d), (QStringList{"21.25 ", "1.75 ", "23.00 "}));

        // Esc and the window's close box do nothing; Close is the way out.
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();
        EXPECT_TRUE(d->isVisible());
        Press(d, "cmdOK");
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(Quantity(101), "0");
    EXPECT_EQ(Stock(15), "15");
    EXPECT_EQ(Returns(), "15|20|101|5|2");
}

TEST_F(CustomerReturn, NothingOrZeroToReturnChangesNoFigure) {
    Open([&](QWidget* d) {
        Return(d, "");
        EXPECT_EQ(messages.Last(), "Do you want to Return 0 of 5 ProdID 15?");
        EXPECT_EQ(Receipt(d), "0 x ProdID 15 @ $4.25 each\n = $0.00\n");
        EXPECT_EQ(Amounts(d), QStringList(3, "0.00 "));
        EXPECT_EQ(Label(d, "lblCustReimburse"), "") << "a total of 0 gives no message";
        Return(d, "2", MessageAnswer::No);
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Quantity(101), "5");
    EXPECT_EQ(Stock(15), "10");
    EXPECT_EQ(Returns(), "") << "a return of 0 writes no ledger row";
}

// A paste is taken whole or refused: a pasted "-2" or "1.5" leaves the box as it was, never
// returning 2 or 15; the write itself takes back only 1 to the line's units.
TEST_F(CustomerReturn, APastedQuantityIsTakenWholeOrRefused) {
    Open([&](QWidget* d) {
        auto* box = d->findChild<TextBox*>("txtQtyToRtrn");
        for (const char* pasted : {"-2", "1.5", "2 pcs", "1e1"}) {
            PasteInto(box, pasted);
            EXPECT_EQ(box->text(), "1") << pasted;
        }
        PasteInto(box, " 2\n");
        EXPECT_EQ(box->text(), "2");
        messages.answers.push_back(MessageAnswer::Yes);
        Press(d, "cmdCustRtrn");
        EXPECT_EQ(messages.Texts(), QStringList{"Do you want to Return 2 of 5 ProdID 15?"});
        EXPECT_EQ(Amounts(d), (QStringList{"8.50 ", "0.70 ", "9.20 "}));
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Quantity(101), "3");
    EXPECT_EQ(Stock(15), "12");
    EXPECT_EQ(Returns(), "15|20|101|2|2");

    clsTable data;
    data.Bind(nullptr, inventory.connectString);
    for (qint64 units : {qint64(0), qint64(-2)}) {
        SCOPED_TRACE(units);
        messages.messages.clear();
        EXPECT_FALSE(data.ReturnSaleUnits({101, 20, 15, 3, units}));
        EXPECT_EQ(messages.Texts(),
                  QStringList{"Error: The quantity to return on the sale order line with Order "
                              "Detail ID 101 must be above 0, so nothing was returned."});
    }
    EXPECT_EQ(Quantity(101), "3");
    EXPECT_EQ(Stock(15), "12");
    EXPECT_EQ(Returns(), "15|20|101|2|2");
}

// The reimbursement is worked out as the order is charged: at the order's rate to all its
// places, as its box shows it.
TEST_F(CustomerReturn, TheReimbursementIsTaxedAtTheOrdersWholeRate) {
    Execute("UPDATE [Sales Orders] SET SalesTaxRate = 8.875 WHERE OrderID = 20");
    Execute("UPDATE [Sales Order Details] SET UnitPrice = 100 WHERE OrderDetailID = 102");
    Open([&](QWidget* d) {
        EXPECT_EQ(Shown(d, "txtSalesTaxRate"), "8.875");
        auto* lines = d->findChild<ComboList*>("Combo1(0)");
        lines->setFocus();
        QTest::keyClick(lines, Qt::Key_Down);
        Return(d, "2");
        EXPECT_EQ(Receipt(d), "2 x ProdID 16 @ $100.00 each\n = $200.00\n");
        EXPECT_EQ(Amounts(d), (QStringList{"200.00 ", "17.75 ", "217.75 "}));
        Press(d, "cmdOK");
    });
    EXPECT_TRUE(messages.messages.size() == 1u) << messages.Last().toStdString();
}

// The customer is owed what the order's charge loses by the return: its line to the cent at the
// stored price, and the tax of the whole order, not the price shown nor a tax of its own.
TEST_F(CustomerReturn, TheReimbursementIsWhatTheOrdersChargeLoses) {
    const struct {
        const char* price;
        const char* rate;
        const char* amounts[3];
        const char* dueAfter;
    } cases[] = {{"1.1495", "8.875", {"2.30 ", "0.21 ", "2.51 "}, "1.25"},
                 {"0.005", "100", {"0.01 ", "0.01 ", "0.02 "}, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        Execute("UPDATE [Sales Orders] SET SalesTaxRate = ? WHERE OrderID = 20",
                {korv::Money::FromText(c.rate)});
        Execute("UPDATE [Sales Order Details] SET Quantity = 0 WHERE OrderDetailID = 101");
        Execute("UPDATE [Sales Order Details] SET Quantity = ?, UnitPrice = ? WHERE "
                "OrderDetailID = 102",
                {c.price == QStringLiteral("0.005") ? 2 : 3, korv::Money::FromText(c.price)});
        Open([&](QWidget* d) {
            auto* lines = d->findChild<ComboList*>("Combo1(0)");
            lines->setFocus();
            QTest::keyClick(lines, Qt::Key_Down);
            Return(d, "2");
            EXPECT_EQ(Amounts(d), (QStringList{c.amounts[0], c.amounts[1], c.amounts[2]}));
            Press(d, "cmdOK");
        });
        EXPECT_EQ(Value("SELECT DueAmount FROM [Sales Orders] WHERE OrderID = 20"), c.dueAfter);
    }
}

// Another computer lowers the line's quantity after the dialog loaded it: the return is
// refused whole, and the other computer's change stands.
// A return whose amount would leave the money range is refused before anything is written,
// so no written return is ever missing from the receipt and the reimbursement.
TEST_F(CustomerReturn, AReturnTooLargeToShowWritesNothing) {
    Execute("UPDATE [Sales Order Details] SET UnitPrice = 500000000000000 "
            "WHERE OrderDetailID = 102");
    Open([&](QWidget* d) {
        auto* lines = d->findChild<ComboList*>("Combo1(0)");
        lines->setFocus();
        QTest::keyClick(lines, Qt::Key_Down);
        Return(d, "2");
        EXPECT_EQ(messages.Texts(),
                  (QStringList{"Do you want to Return 2 of 3 ProdID 16?",
                               "Error: The total of sale order 20 is beyond the largest amount "
                               "of money."}));
        EXPECT_EQ(Receipt(d), "");
        EXPECT_EQ(Amounts(d), QStringList(3, "0.00 "));
        EXPECT_EQ(Label(d, "lblOrigQuantity(1)"), "3");
        EXPECT_EQ(Label(d, "lblStocked(1)"), "4");
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Quantity(102), "3");
    EXPECT_EQ(Stock(16), "4");
    EXPECT_EQ(Returns(), "");
}

TEST_F(CustomerReturn, AReturnRacedByAnotherComputerIsRefused) {
    Open([&](QWidget* d) {
        QProcess other;
        other.start(QCoreApplication::applicationDirPath() + "/korv_saleline_setter",
                    {inventory.path, "8096", "101", "1"});
        ASSERT_TRUE(other.waitForFinished(20000));
        ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().constData();

        Return(d, "2");
        ASSERT_EQ(messages.messages.size(), 2u);
        EXPECT_TRUE(messages.Last().startsWith("Error: The sale order line with Order Detail ID "
                                               "101 has changed since it was loaded"))
            << messages.Last().toStdString();
        EXPECT_EQ(Receipt(d), "");
        EXPECT_EQ(Amounts(d), QStringList(3, "0.00 "));
        Press(d, "cmdOK");
    });
    EXPECT_EQ(Quantity(101), "1");
    EXPECT_EQ(Stock(15), "10");
    EXPECT_EQ(Returns(), "");

    // Told the stored quantity, a return larger than the line is refused all the same.
    clsTable data;
    data.Bind(nullptr, inventory.connectString);
    messages.messages.clear();
    EXPECT_FALSE(data.ReturnSaleUnits({101, 20, 15, 1, 2}));
    EXPECT_EQ(messages.Texts(), QStringList{"Error: The sale order line with Order Detail ID 101 "
                                            "holds only 1, so nothing was returned."});
    EXPECT_EQ(Quantity(101), "1");
    EXPECT_EQ(Stock(15), "10");
    EXPECT_EQ(Returns(), "");
}

} // namespace
