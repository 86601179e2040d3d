// A window open over others holds back every command of the windows under it, however it is
// pressed: a screen reader's press of a button or a menu item under a picker, a question or a
// dialog runs nothing, unloads nothing and opens nothing, and the window under goes on as it was.
#include "CstmBtn.h"
#include "CustomerReturnInputs.h"
#include "DialogMembers.h"
#include "DialogRegistry.h"
#include "FlexGrid.h"
#include "MessageBoxes.h"
#include "OrderDialogFakes.h"
#include "PatientWait.h"
#include "PaymentDialogs.h"
#include "PurchaseOrderLineInputs.h"
#include "PurchasingDialogs.h"
#include "SaleLineInputs.h"
#include "SaleOrderInputs.h"
#include "SaleOrderResults.h"
#include "SalesDialogs.h"
#include "SearchDialogs.h"
#include "ShellTestSupport.h"
#include "StockDialogs.h"
#include "TableInfo.h"
#include "TextBox.h"
#include "frmReport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>

namespace {

bool Owns(const QWidget* owner, const QWidget* window) {
    for (const QWidget* up = window; up; up = up->parentWidget())
        if (up == owner)
            return true;
    return false;
}

// The windows showing under over: every one but over and the windows it owns.
QList<QPointer<QWidget>> WindowsUnder(const QWidget* over) {
    QList<QPointer<QWidget>> under;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !Owns(over, window))
            under << window;
    return under;
}

// Every window shown while it lives, each closed at once: a command that ran under the window in
// front and opened another shows here, and the test goes on rather than wait in it.
class NewWindowsClosed : public QObject {
public:
    NewWindowsClosed() { qApp->installEventFilter(this); }
    ~NewWindowsClosed() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !window || !window->isWindow() ||
            window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            return false;
        shown << window->objectName() + u' ' + window->windowTitle();
        QTimer::singleShot(0, window, [window] {
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->done(QDialog::Rejected);
            else
                window->hide();
        });
        return false;
    }
};

// What a press through the screen reader made happen under the window in front.
struct Pressed {
    QStringList ran;          // the commands that ran: "window.control"
    QStringList windowsShown; // windows opened by them
};

// Presses, through the accessible interface as a screen reader does, every command button and
// every menu item of the windows under over, hearing which commands ran.
Pressed PressEveryCommandUnder(const QWidget* over) {
    Pressed pressed;
    NewWindowsClosed opened;
    QList<QMetaObject::Connection> heard;
    const auto press = [&](QObject* control, QAccessibleInterface* reader, const QString& name) {
        if (!reader || !reader->actionInterface() ||
            !reader->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()))
            return;
        const auto ran = [&pressed, name] { pressed.ran << name; };
        if (auto* button = qobject_cast<PelButtons::CstmBtn*>(control))
            heard << QObject::connect(button, &PelButtons::CstmBtn::Click, ran);
        else if (auto* push = qobject_cast<QAbstractButton*>(control))
            heard << QObject::connect(push, &QAbstractButton::clicked, ran);
        else if (auto* item = qobject_cast<QAction*>(control))
            heard << QObject::connect(item, &QAction::triggered, ran);
        else
            return;
        reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    for (const QPointer<QWidget>& window : WindowsUnder(over)) {
        QList<QPointer<QWidget>> controls;
        for (QWidget* control : window->findChildren<QWidget*>())
            if (control->isVisible() && control->window() == window)
                controls << control;
        for (const QPointer<QWidget>& control : controls)
            if (window && control)
                press(control, QAccessible::queryAccessibleInterface(control),
                      window->objectName() + u'.' + control->objectName());
        QList<QPointer<QMenu>> menus;
        for (QMenu* menu : window ? window->findChildren<QMenu*>() : QList<QMenu*>())
            menus << menu;
        for (const QPointer<QMenu>& menu : menus) {
            QAccessibleInterface* reader =
                menu ? QAccessible::queryAccessibleInterface(menu.data()) : nullptr;
            for (int i = 0; reader && menu && i < reader->childCount(); ++i)
                if (QAccessibleInterface* item = reader->child(i))
                    press(item->object(), item,
                          menu->title() + u'.' + item->text(QAccessible::Name));
        }
    }
    for (const QMetaObject::Connection& connection : heard)
        QObject::disconnect(connection);
    pressed.windowsShown = opened.shown;
    return pressed;
}

// A grid's current row and the rows lit in it, as a person sees them: "current|lit".
QString RowsOf(const FlexGrid& grid) {
    QStringList lit;
    for (const QModelIndex& row : grid.selectionModel()->selectedRows())
        lit << QString::number(row.row() + 1);
    return QString::number(grid.Row()) + u'|' + lit.join(u',');
}

// Chooses, through the accessible interfaces as a screen reader or a speech tool does, every
// row of every grid of the windows under over: the table's row selection, each row's first cell
// toggled, and the chosen row unselected. Gives the grids whose rows moved or that told their
// form of a choice: "window.grid".
QStringList MoveEveryGridUnder(const QWidget* over) {
    QStringList moved;
    for (const QPointer<QWidget>& window : WindowsUnder(over))
        for (FlexGrid* grid : window->findChildren<FlexGrid*>()) {
            if (!grid->isVisible() || grid->Rows() < 3)
                continue;
            const QString name = window->objectName() + u'.' + grid->objectName();
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(grid);
            QAccessibleTableInterface* table = reader ? reader->tableInterface() : nullptr;
            EXPECT_NE(table, nullptr) << qPrintable(name);
            if (!table)
                continue;
            const QString before = RowsOf(*grid);
            QSignalSpy chosen(grid, &FlexGrid::RowChosen);
            for (int row = 0; row < table->rowCount(); ++row) {
                table->selectRow(row);
                QAccessibleInterface* cell = table->cellAt(row, 0);
                if (cell && cell->actionInterface())
                    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
                table->unselectRow(row);
            }
            if (RowsOf(*grid) != before || !chosen.isEmpty())
                moved << name + u' ' + before + QStringLiteral(" -> ") + RowsOf(*grid);
        }
    return moved;
}

// What a screen reader's edits of the boxes under the window in front did.
struct Edited {
    QStringList editable; // boxes a person may type in, each edited: "window.box"
    QStringList changed;  // the boxes whose text changed
};

// A one-line box or a block of several lines, by its text.
QString TextOf(const QWidget& box) {
    if (auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->text();
    if (auto* block = qobject_cast<const QPlainTextEdit*>(&box))
        return block->toPlainText();
    return static_cast<const QTextEdit&>(box).toPlainText();
}
void PutTextBack(QWidget& box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(&box))
        line->setText(text);
    else if (auto* block = qobject_cast<QPlainTextEdit*>(&box))
        block->setPlainText(text);
    else
        static_cast<QTextEdit&>(box).setPlainText(text);
}

// Edits, through the accessible interface as a screen reader or a speech tool does, every box
// and block of several lines of the windows under over: its value set, a text inserted, one
// replaced, one deleted. A box an edit changed is told and given its text back before the next
// edit.
Edited EditEveryBoxUnder(const QWidget* over) {
    const std::function<void(QAccessibleInterface&)> edits[] = {
        [](QAccessibleInterface& box) { box.setText(QAccessible::Value, QStringLiteral("7")); },
        [](QAccessibleInterface& box) {
            box.editableTextInterface()->insertText(0, QStringLiteral("18"));
        },
        [](QAccessibleInterface& box) {
            box.editableTextInterface()->replaceText(0, 1, QStringLiteral("2"));
        },
        [](QAccessibleInterface& box) { box.editableTextInterface()->deleteText(0, 1); },
    };
    Edited edited;
    for (const QPointer<QWidget>& window : WindowsUnder(over))
        for (QWidget* box : window->findChildren<QWidget*>()) {
            if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QPlainTextEdit*>(box) &&
                !qobject_cast<QTextEdit*>(box))
                continue;
            if (!box->isVisible() || box->window() != window)
                continue;
            const QString name = window->objectName() + u'.' + box->objectName();
            const bool readOnly = box->property("readOnly").toBool();
            if (box->isEnabled() && !readOnly)
                edited.editable << name;
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
            EXPECT_EQ(reader->state().readOnly, readOnly) << qPrintable(name);
            EXPECT_NE(reader->editableTextInterface(), nullptr) << qPrintable(name);
            if (!reader->editableTextInterface())
                continue;
            const QString before = TextOf(*box);
            for (const auto& edit : edits) {
                edit(*reader);
                if (TextOf(*box) == before)
                    continue;
                if (!edited.changed.contains(name))
                    edited.changed << name;
                PutTextBack(*box, before);
            }
        }
    return edited;
}

// Blocks of several lines a person may type in, and one read-only, as the program has none of
// the first kind yet: put on the main window.
void AddTextBlocks(QWidget& window) {
    const auto place = [&window](QWidget* block, const char* name, int top) {
        block->setObjectName(QString::fromLatin1(name));
        block->setGeometry(0, top, 200, 60);
        block->show();
    };
    auto* plain = new QPlainTextEdit(QStringLiteral("Ann Lee\n1 Main St"), &window);
    place(plain, "editablePlainBlock", 0);
    auto* rich = new QTextEdit(&window);
    rich->setPlainText(QStringLiteral("Tools Ltd\n2 Side St"));
    place(rich, "editableRichBlock", 60);
    auto* readOnly = new QTextEdit(&window);
    readOnly->setPlainText(QStringLiteral("Line 4: not a number"));
    readOnly->setReadOnly(true);
    place(readOnly, "readOnlyRichBlock", 120);
}

void ClickControl(QWidget* window, const QString& name) {
    QTest::mouseClick(Control<QWidget>(*window, name), Qt::LeftButton);
}

// The window in front closed as a person closes it.
void ClickCancel(QWidget* over) {
    ClickControl(over, QStringLiteral("cmdCancel"));
}
void AnswerNo(QWidget* over) {
    auto* question = qobject_cast<QMessageBox*>(over);
    ASSERT_NE(question, nullptr) << qPrintable(over->objectName());
    QTest::mouseClick(question->button(QMessageBox::No), Qt::LeftButton);
}
// Only a day closes the calendar: the one outlined, chosen with Return.
void PickTheOutlinedDay(QWidget* calendar) {
    auto* days = calendar->findChild<QCalendarWidget*>()->findChild<QAbstractItemView*>();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Return);
}

void TypeOver(QWidget* form, const QString& box, const QString& text) {
    auto* edit = Control<QLineEdit>(*form, box);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A record dialog, and the window a control of it opens over it.
struct WindowOver {
    const char* what;
    const char* form;
    qint16 table;
    std::optional<qint32> record;
    std::function<void(RecordDialog&)> prepare; // before it loads
    std::function<void(QWidget*)> fill;         // once it shows
    const char* opener;
    std::function<void(QWidget*)> close;
    bool questionsShown = false; // the program's own message boxes, not the recorded ones
    const char* dialogCloser = "cmdCancel";
};

// Customer Return's question, its block of returned items under it.
WindowOver QuestionOverCustomerReturn() {
    return {"the question over Customer Return",
            "frmCustReturn",
            kSalesOrderDetails,
            std::nullopt,
            [](RecordDialog& d) {
                auto& inputs = MembersOf<CustomerReturnInputs>(d);
                inputs.SalesOrderID = "102";
                inputs.PONumber = "PO-102";
                inputs.OrderDetailIDs = QStringList{"1"};
            },
            [](QWidget* form) { TypeOver(form, "txtQtyToRtrn", "1"); },
            "cmdCustRtrn",
            AnswerNo,
            true,
            "cmdOK"};
}

class WindowsOver : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterSearchDialog();
        RegisterSalesDialogs();
        RegisterPaymentDialogs();
        RegisterStockDialogs();
        RegisterPurchasingDialogs();
        Execute("INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (1, 'Bob', "
                "'Stone')");
        Execute("INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES (5, 'Ann', 'Lee')");
        Execute("INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (12, 'Tools Ltd')");
        Execute(
            "INSERT INTO [Payment Methods] (PaymentMethodID, PaymentMethod) VALUES (1, 'Cash')");
        Execute("INSERT INTO Products (ProductID, ProductName, SupplierID, Cost, UnitPrice, "
                "UnitsInStock) VALUES (1001, 'Lamp', 12, 25, 40, 10), (1004, 'Rake', 12, 7, 9, 3)");
        Execute("INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, "
                "PurchaseOrderNumber, DueAmount, PaidAmount) VALUES (102, 5, 1, 'PO-102', 80, 0)");
        Execute("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
                "VALUES (102, 1001, 2, 40)");
        Execute("INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID, EmployeeID) "
                "VALUES (201, 12, 1)");
    }

    // Everything a command could have written, to tell that nothing was.
    QStringList Stored() {
        auto connection = inventory.Open();
        QStringList stored;
        for (const char* table : {"[Sales Orders]", "[Sales Order Details]", "Payments", "Stock",
                                  "Products", "[Purchase Orders]", "Suppliers", "Customers"})
            stored << QueryRows(*connection, QStringLiteral("SELECT * FROM %1").arg(table));
        return stored;
    }

    // Runs underIt while a question is open over the main window, then while a record dialog
    // is, and closes each as a person does.
    void UnderAQuestionThenADialog(const std::function<void(QWidget*)>& underIt) {
        {
            SCOPED_TRACE("a question over the main window");
            korv::InstallMessageBoxes();
            korv::SetMessageService(nullptr);
            bool shown = false;
            WhenModalShows([&](QWidget* over) {
                shown = true;
                underIt(over);
                AnswerNo(over);
            });
            korv::ShowMessage(QStringLiteral("Go on?"), korv::MessageIcon::Question,
                              korv::MessageButtons::YesNo);
            korv::SetMessageService(&messages);
            EXPECT_TRUE(shown);
        }
        {
            SCOPED_TRACE("a record dialog over the main window");
            FakeRecordDialog& open = RegisterFake("frmCustomer");
            open.waitsForTest = true;
            bool shown = false;
            WhenModalShows([&](QWidget* form) {
                shown = true;
                underIt(form);
                ClickCancel(form);
            });
            open.Open(window.get(), kCustomers, 5);
            EXPECT_TRUE(shown);
        }
    }

    // Opens the row's dialog over the main window and its window over it, runs underIt while
    // that window is open, then closes both as a person does. Tells whether the window over
    // showed and the dialog stayed open under it.
    void WithTheWindowOver(const WindowOver& row, const std::function<void(QWidget*)>& underIt,
                           bool& overShown, bool& dialogStayed) {
        auto* dialog = Dialogs().Get<RecordDialog>(QString::fromLatin1(row.form));
        ASSERT_NE(dialog, nullptr);
        if (row.questionsShown) {
            korv::InstallMessageBoxes();
            korv::SetMessageService(nullptr);
        }
        WhenModalShows([&](QWidget* form) {
            if (row.fill)
                row.fill(form);
            WhenModalShows([&](QWidget* over) {
                overShown = true;
                underIt(over);
                dialogStayed = form->isVisible();
                row.close(over);
            });
            ClickControl(form, QString::fromLatin1(row.opener));
            if (form->isVisible())
                ClickControl(form, QString::fromLatin1(row.dialogCloser));
        });
        if (row.prepare)
            row.prepare(*dialog);
        dialog->Open(window.get(), row.table, row.record);
        korv::SetMessageService(&messages);
    }

    // Opens the row's dialog over the main window, its window over it, and presses every command
    // under that window; then closes both as a person does.
    void PressUnderTheWindowOver(const WindowOver& row) {
        const QStringList before = Stored();
        Pressed pressed;
        bool overShown = false, dialogStayed = false;
        WithTheWindowOver(
            row, [&](QWidget* over) { pressed = PressEveryCommandUnder(over); }, overShown,
            dialogStayed);
        EXPECT_TRUE(overShown);
        EXPECT_EQ(pressed.ran, QStringList());
        EXPECT_EQ(pressed.windowsShown, QStringList());
        EXPECT_TRUE(dialogStayed) << "the dialog under was unloaded";
        EXPECT_EQ(Stored(), before);
    }
};

// Each kind of window the program opens over a record dialog, the main window under both.
TEST_F(WindowsOver, NoCommandUnderAPickerAQuestionOrTheCalendarRuns) {
    const WindowOver rows[] = {
        {"Find Customer's Search over Add Sale Order", "frmInvoice", kSalesOrders, std::nullopt,
         nullptr, nullptr, "cmdCustSrch", ClickCancel},
        {"Find Product's Search over Add Product to Sale Order", "frmRecordSales",
         kSalesOrderDetails, std::nullopt,
         [](RecordDialog& d) { MembersOf<SaleLineInputs>(d).SalesOrderID = "102"; }, nullptr,
         "cmdProdSrch", ClickCancel},
        {"Find Supplier's Search over Modify Product", "frmProd", kProducts, 1001, nullptr, nullptr,
         "cmdSupplierSrch", ClickCancel},
        {"Find Product's Search over Add Product to Purchase Order", "frmPOrderDetail",
         kPurchaseOrderDetails, std::nullopt,
         [](RecordDialog& d) {
             auto& line = MembersOf<PurchaseOrderLineInputs>(d);
             line = PurchaseOrderLineInputs();
             line.POrderID = "201";
             line.SupplierID = "12";
         },
         nullptr, "cmdProdSrch", ClickCancel},
        {"Find Product's Search over Reconcile Stock", "frmAdjustStock", kProducts, 1004, nullptr,
         nullptr, "cmdProdSrch", ClickCancel},
        {"the card's expiry picker over Add Payment", "frmPayment", kPayments, std::nullopt,
         [](RecordDialog& d) { MembersOf<SaleOrderInputs>(d).SalesOrderID = "102"; }, nullptr,
         "cmdCCExpDate", ClickCancel},
        {"the calendar over Add Payment", "frmPayment", kPayments, std::nullopt,
         [](RecordDialog& d) { MembersOf<SaleOrderInputs>(d).SalesOrderID = "102"; }, nullptr,
         "cmdCalendar(5)", PickTheOutlinedDay},
        {"the record picker over the Invoice report's dialog", "frmReport", kSalesOrders,
         std::nullopt, [](RecordDialog& d) { static_cast<frmReport&>(d).NeedRecordID = true; },
         nullptr, "cmdFind", ClickCancel},
        {"the question over Reconcile Stock", "frmAdjustStock", kProducts, 1004, nullptr,
         [](QWidget* form) { TypeOver(form, "Text1(1)", "50"); }, "cmdOK", AnswerNo, true},
        QuestionOverCustomerReturn(),
    };
    Start();
    for (const WindowOver& row : rows) {

        SCOPED_TRACE(row.what);
        PressUnderTheWindowOver(row);
    }
}

// A screen reader's edits of the boxes and blocks of several lines under a question over the
// main window, a record dialog over it, a picker and a question over a record dialog: no box
// under changes, though the windows under have boxes and blocks a person may type in once the
// window in front has closed.
TEST_F(WindowsOver, NoBoxUnderAnOpenWindowTakesAScreenReadersEdit) {
    Start();
    ClickTask("Point of Sale");
    AddTextBlocks(*window);
    const auto editUnder = [](QWidget* over) {
        const Edited edited = EditEveryBoxUnder(over);
        EXPECT_FALSE(edited.editable.isEmpty());
        EXPECT_TRUE(edited.editable.contains("frmZentra.editablePlainBlock"));
        EXPECT_EQ(edited.changed, QStringList());
    };
    UnderAQuestionThenADialog(editUnder);
    const WindowOver rows[] = {
        {"Find Customer's Search over Add Sale Order", "frmInvoice", kSalesOrders, std::nullopt,
         nullptr, nullptr, "cmdCustSrch", ClickCancel},
        {"the question over Reconcile Stock", "frmAdjustStock", kProducts, 1004, nullptr,
         [](QWidget* form) { TypeOver(form, "Text1(1)", "50"); }, "cmdOK", AnswerNo, true},
        QuestionOverCustomerReturn(),
    };
    for (const WindowOver& row : rows) {
        SCOPED_TRACE(row.what);
        bool overShown = false, dialogStayed = false;
        WithTheWindowOver(row, editUnder, overShown, dialogStayed);
        EXPECT_TRUE(overShown);
    }
}

// No grid under a question, a record dialog or a picker moves its row, however a screen reader
// or a speech tool chooses one there, and none tells its form of a choice.
TEST_F(WindowsOver, NoGridUnderAnOpenWindowMovesItsRow) {
    Execute("INSERT INTO Products (ProductID, ProductName, SupplierID) VALUES (1005, 'Hoe', 12)");
    Start();
    ClickTask("Products");
    auto* records = Control<FlexGrid>(*window, "MSFlexGrid2");
    ASSERT_GE(records->Rows(), 4);
    const QPoint second = records->visualRect(records->model()->index(1, 1)).center();
    QTest::mouseClick(records->viewport(), Qt::LeftButton, {}, second);
    ASSERT_EQ(RowsOf(*records), QStringLiteral("2|2"));
    const auto moveUnder = [](QWidget* over) {
        EXPECT_EQ(MoveEveryGridUnder(over), QStringList());
    };
    UnderAQuestionThenADialog(moveUnder);
    {
        SCOPED_TRACE("Find Product's Search over Reconcile Stock");
        bool overShown = false, dialogStayed = false;
        WithTheWindowOver(
            {"", "frmAdjustStock", kProducts, 1004, nullptr, nullptr, "cmdProdSrch", ClickCancel},
            moveUnder, overShown, dialogStayed);
        EXPECT_TRUE(overShown);
    }
    EXPECT_EQ(RowsOf(*records), QStringLiteral("2|2"));
}

// Point of Sale, an order shown, Add Payment.. open with what the person typed: the main
// window's commands pressed under it (its own Add Payment.. among them) neither run nor load the
// open dialog afresh, and OK stores the payment as typed.
TEST_F(WindowsOver, ARecordDialogOverTheMainWindowKeepsWhatWasTypedWhileCommandsUnderItArePressed) {
    auto& saleOrder = RegisterFakeWith<SaleOrderResults>("frmInvoice");
    saleOrder.newRecordID = "102";
    saleOrder.onSave = [](FakeDialogWith<SaleOrderResults>& d) { d.CustomerID = "5"; };
    Start();
    ClickTask("Point of Sale");
    Click("cmdSOAdd");
    ASSERT_EQ(Shown("txtSalesOrder(0)"), "102");

    Pressed pressed;
    QStringList kept;
    WhenModalShows([&](QWidget* form) {
        auto* method = Control<QComboBox>(*form, "Combo1(2)");
        method->setFocus();
        QTest::keyClick(method, Qt::Key_Down);
        TypeOver(form, "Text1(4)", "7");
        TypeOver(form, "Text1(7)", "Kept Name");
        pressed = PressEveryCommandUnder(form);
        kept << (form->isVisible() ? "open" : "closed") << method->currentText()
             << Control<QLineEdit>(*form, "Text1(4)")->text()
             << Control<QLineEdit>(*form, "Text1(7)")->text();
        ClickControl(form, "cmdOK");
    });
    Click("cmdAddPayment");
    EXPECT_EQ(pressed.ran, QStringList());
    EXPECT_EQ(pressed.windowsShown, QStringList());
    EXPECT_EQ(kept, (QStringList{"open", "1 - Cash", "7.00", "Kept Name"}));
    EXPECT_EQ(QueryRows(*inventory.Open(), "SELECT OrderID, PaymentMethodID, PaidAmount, "
                                           "CardholdersName FROM Payments"),
              QStringList{"102|1|7|Kept Name"});
}

// A second command to open a dialog that is open leaves it as it is: not loaded again, its
// inputs kept, and still open.
TEST_F(WindowsOver, ADialogThatIsOpenIsNotLoadedAgain) {
    Start();
    FakeRecordDialog& open = RegisterFake("frmCustomer");
    open.waitsForTest = true;
    bool openedAgain = true;
    QStringList kept;
    WhenModalShows([&](QWidget* form) {
        openedAgain = open.Open(window.get(), kProducts, 1001);
        kept << (form->isVisible() ? "open" : "closed") << QString::number(open.CurTable)
             << QString::number(open.RecordID);
        ClickCancel(form);
    });
    open.Open(window.get(), kCustomers, 5);
    EXPECT_FALSE(openedAgain);
    EXPECT_EQ(open.loads.size(), 1u);
    EXPECT_EQ(kept, (QStringList{"open", QString::number(kCustomers), "5"}));
}

// A button and a menu item made in the main window while a dialog is open over it give no
// command until the dialog has closed; then they do.
TEST_F(WindowsOver, ControlsMadeUnderAnOpenWindowGiveNoCommandUntilItCloses) {
    Start();
    FakeRecordDialog& open = RegisterFake("frmCustomer");
    open.waitsForTest = true;
    QStringList ran;
    QPointer<QPushButton> lateButton;
    QPointer<QAction> lateItem;
    const auto pressBoth = [&] {
        QAccessible::queryAccessibleInterface(lateButton)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        lateItem->trigger();
    };
    WhenModalShows([&](QWidget* form) {
        lateButton = new QPushButton(QStringLiteral("Late"), window.get());
        lateButton->show();
        QObject::connect(lateButton, &QPushButton::clicked, [&] { ran << "button"; });
        lateItem = window->menuBar()->actions().constFirst()->menu()->addAction("Late");
        QObject::connect(lateItem, &QAction::triggered, [&] { ran << "menu item"; });
        pressBoth();
        ClickCancel(form);
    });
    open.Open(window.get(), kCustomers, 5);
    EXPECT_EQ(ran, QStringList());
    pressBoth();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }, kEventWaitMs));
    EXPECT_EQ(ran, (QStringList{"menu item", "button"})) << "the reader's press comes after";
}

// A screen reader's press of a button or a menu item that opens a window is answered at once:
// the window opens after the reader has its answer, as it does for the toolkit's buttons. A
// window opened over the button before its press is carried out refuses the press.
TEST_F(WindowsOver, APressThatOpensAWindowIsAnsweredBeforeTheWindowOpens) {
    Start();
    ClickTask("Customers");
    FakeRecordDialog& customer = RegisterFake("frmCustomer");
    customer.waitsForTest = true;
    QAccessibleActionInterface* add =
        QAccessible::queryAccessibleInterface(Control<QToolButton>(*window, "cmdAdd"))
            ->actionInterface();
    QAccessibleActionInterface* about =
        QAccessible::queryAccessibleInterface(window->findChild<QAction*>("mnuAbout"))
            ->actionInterface();
    for (const auto& [what, reader] : {std::pair{"Add", add}, std::pair{"About", about}}) {
        SCOPED_TRACE(what);
        NewWindowsClosed opened;
        reader->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(opened.shown, QStringList()) << "answered once the window it opened closed";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.shown.isEmpty(); }, kEventWaitMs))
            << "the press opened nothing";
    }

    const std::size_t loads = customer.loads.size();
    NewWindowsClosed opened;
    add->doAction(QAccessibleActionInterface::pressAction());
    QDialog over(window.get());
    over.setModal(true);
    over.show();
    QCoreApplication::sendPostedEvents(Control<QToolButton>(*window, "cmdAdd"), QEvent::MetaCall);
    over.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(customer.loads.size(), loads) << "pressed under the window opened over it";
}

// Buttons pressed through the screen reader under the report dialog's record picker, the picker
// then closed at once: each press is refused as it comes, none is held down to click a moment
// later, after the picker has gone.
TEST_F(WindowsOver, AButtonPressedUnderAPickerDoesNotClickOnceThePickerCloses) {
    Start();
    auto* dialog = Dialogs().Get<frmReport>("frmReport");
    ASSERT_NE(dialog, nullptr);
    dialog->NeedRecordID = true;
    dialog->NeedDateRange = true;
    dialog->DateRangeLabel = QStringLiteral("Order Date");
    QStringList heldDown, datesBefore, dates;
    int clicks = -1;
    Pressed afterwards; // windows shown while the picker was open, or just after
    WhenModalShows([&](QWidget* form) {
        const QStringList pressed{"cmdSetDates(0)", "cmdCalendar(1)", "cmdSetDates(4)"};
        std::vector<std::unique_ptr<QSignalSpy>> clicked;
        WhenModalShows([&](QWidget* picker) {
            NewWindowsClosed opened;
            for (const QString& name : pressed) {
                auto* button = Control<QAbstractButton>(*form, name);
                clicked.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
                QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
                if (button->isDown())
                    heldDown << name;
            }
            afterwards.windowsShown = opened.shown;
            ClickCancel(picker);
        });
        const auto shownDates = [form] {
            return QStringList{Control<QLineEdit>(*form, "Text1(1)")->text(),
                               Control<QLineEdit>(*form, "Text1(2)")->text()};
        };
        datesBefore = shownDates();
        ClickControl(form, "cmdFind");
        {
            NewWindowsClosed opened;
            QCoreApplication::processEvents();
            afterwards.windowsShown << opened.shown;
        }
        clicks = 0;
        for (const auto& spy : clicked)
            clicks += static_cast<int>(spy->count());
        dates = shownDates();
        ClickCancel(form);
    });
    dialog->Open(window.get(), kSalesOrders, std::nullopt);
    EXPECT_EQ(heldDown, QStringList());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(afterwards.windowsShown, QStringList());
    EXPECT_EQ(dates, datesBefore);
}

// A read-only box, the Selected record box, takes no screen reader's edit, a window open or
// not; nor do the read-only blocks of several lines of the panes (billing and shipping info,
// supplier and company info); a box or block the person may type in takes it once no window is
// open over it.
TEST_F(WindowsOver, AReadOnlyBoxTakesNoScreenReadersEdit) {
    Start();
    ClickTask("Products");
    ClickRow(MainGrid(), 1);
    auto* selected = Control<QLineEdit>(*window, "Text1(0)");
    ASSERT_TRUE(selected->isReadOnly());
    ASSERT_EQ(selected->text(), "1001");
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(selected);
    EXPECT_TRUE(reader->state().readOnly);
    reader->setText(QAccessible::Value, QStringLiteral("1004"));
    ASSERT_NE(reader->editableTextInterface(), nullptr);
    reader->editableTextInterface()->replaceText(0, 4, QStringLiteral("1004"));
    reader->editableTextInterface()->insertText(0, QStringLiteral("9"));
    reader->editableTextInterface()->deleteText(0, 1);
    EXPECT_EQ(selected->text(), "1001");

    AddTextBlocks(*window);
    for (const char* task : {"Point of Sale", "Purchase Orders"}) {
        SCOPED_TRACE(task);
        ClickTask(task);
        const Edited edited = EditEveryBoxUnder(nullptr);
        EXPECT_TRUE(edited.editable.contains("frmZentra.editableRichBlock"));
        EXPECT_EQ(edited.changed, edited.editable);
    }
}

// A screen reader's ShowMenu on a menu title of the main window under a record dialog opens no
// menu; once the dialog has closed it opens the menu.
TEST_F(WindowsOver, NoMenuOfTheWindowUnderAnOpenWindowOpens) {
    Start();
    const auto showEveryMenu = [this] {
        QStringList opened;
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window->menuBar());
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleActionInterface* title = bar->child(i)->actionInterface();
            if (!title ||
                !title->actionNames().contains(QAccessibleActionInterface::showMenuAction()))
                continue;
            title->doAction(QAccessibleActionInterface::showMenuAction());
            for (QMenu* menu : window->findChildren<QMenu*>())
                if (menu->isVisible()) {
                    opened << menu->title();
                    menu->hide();
                }
        }
        return opened;
    };
    const QStringList titles = showEveryMenu();
    ASSERT_GT(titles.size(), 1);

    FakeRecordDialog& open = RegisterFake("frmCustomer");
    open.waitsForTest = true;
    QStringList openedUnder{"not shown"};
    WhenModalShows([&](QWidget* form) {
        openedUnder = showEveryMenu();
        ClickCancel(form);
    });
    open.Open(window.get(), kCustomers, 5);
    EXPECT_EQ(openedUnder, QStringList());
    EXPECT_EQ(showEveryMenu(), titles);
}

// Under an open window a list hears the program's own choice of its entry, as the order's
// shipping method shown fills the box beside its list, while a screen reader's choice there,
// opening the list or pressing an entry of it, is refused.
TEST_F(WindowsOver, AListUnderAnOpenWindowHearsTheProgramsChoiceButNotAScreenReaders) {
    Execute("INSERT INTO [Shipping Methods] (ShippingMethodID, ShippingMethod) VALUES (3, "
            "'Post'), (4, 'Courier')");
    Start();
    ClickTask("Point of Sale");
    auto* list = Control<QComboBox>(*window, "Combo1(16)");
    const int courier = list->findText(QStringLiteral("Courier"), Qt::MatchContains);
    const int post = list->findText(QStringLiteral("Post"), Qt::MatchContains);
    ASSERT_GE(courier, 0);
    ASSERT_GE(post, 0);
    FakeRecordDialog& open = RegisterFake("frmCustomer");
    open.waitsForTest = true;
    QStringList seen;
    WhenModalShows([&](QWidget* form) {
        list->setCurrentIndex(courier);
        seen << Shown("Text1(16)");
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list);
        reader->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        seen << (list->view()->isVisible() ? "list opened" : "list shut");
        QAccessibleInterface* entry = reader->child(0)->child(post);
        ASSERT_NE(entry, nullptr);
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        seen << list->currentText() << Shown("Text1(16)");
        ClickCancel(form);
    });
    open.Open(window.get(), kCustomers, 5);
    EXPECT_EQ(seen, (QStringList{"4", "list shut", list->itemText(courier), "4"}));
}

} // namespace
