// What a screen reader reads: each list by its label with its entry as value and the entries
// of an open list under it, each figure by the caption beside it with the figure as value and
// text, the pickers' windows and buttons that show no words of their own, and a name for every
// place the Tab key stops in every form.
#include "ComboList.h"
#include "CstmBtn.h"
#include "DialogMembers.h"
#include "DialogRegistry.h"
#include "EveryForm.h"
#include "ImportDialogs.h"
#include "PatientWait.h"
#include "PaymentDialogs.h"
#include "PurchasingDialogs.h"
#include "ReaderQuestions.h"
#include "SaleLineInputs.h"
#include "SaleOrderInputs.h"
#include "SalesDialogs.h"
#include "ShellTestSupport.h"
#include "StockDialogs.h"
#include "TableInfo.h"
#include "TextBox.h"
#include "WindowSystemWaits.h"
#include "frmCCExpDate.h"
#include "frmCalendar.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleHints>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <limits>

namespace {

struct Read {
    QString name;
    QString value;
};

Read ReadOut(QObject* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible)
        return {QStringLiteral("<none>"), QString()};
    return {accessible->text(QAccessible::Name), accessible->text(QAccessible::Value)};
}

void ExpectRead(QObject* control, const QString& name, const QString& value) {
    const Read read = ReadOut(control);
    EXPECT_EQ(read.name, name) << qPrintable(control->objectName());
    EXPECT_EQ(read.value, value) << qPrintable(control->objectName());
}

class ScreenReader : public ShellTest {
protected:
    // The payment dialog over order 7, with three payment methods to choose from.
    RecordDialog* StartWithPaymentMethods() {
        RegisterPaymentDialogs();
        Execute("INSERT INTO [Payment Methods] (PaymentMethodID, PaymentMethod) "
                "VALUES (1, 'Cash'), (63, 'Credit Card'), (70, 'Voucher')");
        Execute("INSERT INTO [Sales Orders] (OrderID, PurchaseOrderNumber, DueAmount, PaidAmount) "
                "VALUES (7, 'PO-7', 100, 0)");
        Start();
        return Dialogs().Get<RecordDialog>("frmPayment");
    }
};

TEST_F(ScreenReader, ListsAreNamedByTheirLabelsAndReadTheirEntryAsValue) {
    Execute("INSERT INTO [Shipping Methods] (ShippingMethod) VALUES ('Post'), ('Van')");
    Start();
    ClickTask("Point of Sale");
    auto* shipping = Control<ComboList>(*window, "Combo1(16)");
    ExpectRead(shipping, "Shipping Method", "");
    shipping->setFocus();
    QTest::keyClick(shipping, Qt::Key_Down);
    ExpectRead(shipping, "Shipping Method", shipping->currentText());
    EXPECT_FALSE(shipping->currentText().isEmpty());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(shipping)->role(), QAccessible::ComboBox);

    // Plain lists too: the expiry picker's month and year, and its window with no caption.
    frmCCExpDate picker;
    auto* month = picker.findChild<QComboBox*>("cmbDate(0)");
    month->setCurrentIndex(2);
    ExpectRead(month, "Month", "Mar");
    ExpectRead(picker.findChild<QComboBox*>("cmbDate(1)"), "Year", "1900");
    EXPECT_EQ(ReadOut(&picker).name, "CreditCard Exp Date");
}

TEST_F(ScreenReader, FiguresAreNamedByTheirCaptionAndReadTheirFigure) {
    Start();
    ClickTask("Point of Sale");
    // A screen reader starts at the window.
    ASSERT_NE(QAccessible::queryAccessibleInterface(window.get()), nullptr);
    for (const auto& [label, caption] : {std::pair{"lblSubTotal", "Sub Total"},
                                         {"lblSalesTax", "Sales Tax"},
                                         {"lblTotal", "Total"},
                                         {"lblBalance", "Balance"}}) {
        auto* figure = Control<QLabel>(*window, label);
        figure->setText("12.50 ");
        ExpectRead(figure, caption, "12.50");
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(figure)->textInterface();
        ASSERT_NE(text, nullptr) << label;
        EXPECT_EQ(text->text(0, text->characterCount()), "12.50");
    }
    // A caption is read as it shows.
    auto* caption = window->findChild<QLabel*>("lblTableName");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(ReadOut(caption).name, caption->text());
}

// The first node under root, depth first, of the role and name given, as a screen reader
// finds it by walking the tree.
QAccessibleInterface* FindInTree(QAccessibleInterface* root, QAccessible::Role role,
                                 const QString& name, int depth = 0) {
    if (!root || depth > 30)
        return nullptr;
    if (root->role() == role && root->text(QAccessible::Name) == name)
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* found = FindInTree(root->child(i), role, name, depth + 1))
            return found;
    return nullptr;
}

TEST_F(ScreenReader, AnOpenListShowsItsEntriesAndOneChosenThereBecomesItsValue) {
    RecordDialog* dialog = StartWithPaymentMethods();
    ASSERT_NE(dialog, nullptr);
    MembersOf<SaleOrderInputs>(*dialog).SalesOrderID = "7";
    bool checked = false;
    // Checks as a screen reader's user does, leaving the dialog open.
    const auto browse = [&](QWidget* d, ComboList* list) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(reader->actionInterface(), nullptr);
        EXPECT_TRUE(reader->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        reader->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        ASSERT_TRUE(list->view()->isVisible());

        // The list is the list's child, and its entries are the list's children.
        ASSERT_EQ(reader->childCount(), 1);
        QAccessibleInterface* shown = reader->child(0);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->role(), QAccessible::List);
        EXPECT_EQ(shown->parent()->object(), list);
        EXPECT_EQ(reader->indexOfChild(shown), 0);
        QAccessibleInterface* entry = FindInTree(QAccessible::queryAccessibleInterface(d),
                                                 QAccessible::ListItem, "63 - Credit Card");
        ASSERT_NE(entry, nullptr) << "no entry in the tree";
        EXPECT_EQ(entry->parent()->object(), list->view());
        EXPECT_EQ(shown->childCount(), list->count());

        // Chosen there, it is the list's entry and the payment's method, and the list closes.
        ASSERT_NE(entry->actionInterface(), nullptr);
        const QStringList actions = entry->actionInterface()->actionNames();
        ASSERT_FALSE(actions.isEmpty());
        entry->actionInterface()->doAction(actions.front());
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->currentText() == "63 - Credit Card"; },
                                    kEventWaitMs));
        ExpectRead(list, "Payment Method", "63 - Credit Card");
        EXPECT_EQ(Control<TextBox>(*d, "Text1(2)")->text(), "63");
        EXPECT_FALSE(list->view()->isVisible());

        // Moving through the open list by keys chooses nothing until Enter, as ever.
        reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::qWait(50);
        EXPECT_EQ(list->currentText(), "63 - Credit Card");
        QTest::keyClick(list->view(), Qt::Key_Return);
        EXPECT_EQ(list->currentText(), "70 - Voucher");
        checked = true;
    };
    WhenModalShows([&](QWidget* d) {
        auto* list = Control<ComboList>(*d, "Combo1(2)");
        browse(d, list);
        list->hidePopup();
        QTest::mouseClick(Control<PelButtons::CstmBtn>(*d, "cmdCancel"), Qt::LeftButton);
    });
    dialog->Open(window.get(), kPayments, std::nullopt);
    EXPECT_TRUE(checked);
}

// Reads the closed list's entry as a screen reader reads its text through the bus.
QString EntryText(QAccessibleInterface* reader) {
    QAccessibleTextInterface* text = reader->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
}

// Opens the list through its reader, finds the entry in the dialog's tree and chooses it there,
// checking what the reader shows on the way.
void ChooseThroughReader(QWidget* dialog, ComboList* list, const QString& entryName) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list);
    EXPECT_TRUE(reader->state().expandable);
    EXPECT_FALSE(reader->state().expanded);
    reader->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QAccessibleInterface* shown = reader->child(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->state().invisible);
    EXPECT_TRUE(reader->state().expanded);
    QAccessibleInterface* entry =
        FindInTree(QAccessible::queryAccessibleInterface(dialog), QAccessible::ListItem, entryName);
    ASSERT_NE(entry, nullptr) << "the open list does not offer the entry";
    EXPECT_FALSE(entry->state().invisible);
    entry->actionInterface()->doAction(entry->actionInterface()->actionNames().front());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->currentText() == entryName; }, kEventWaitMs));
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(EntryText(reader), entryName);
}

// The dialog fills its list again each time it opens, and the list is read afresh each time:
// the closed list reads its entry as its text, and the open list shows and offers its entries.
// The last payment takes the entry the open list starts on.
TEST_F(ScreenReader, AListOpenedAgainAfterAPaymentShowsItsEntriesAndTakesTheOneChosen) {
    RecordDialog* dialog = StartWithPaymentMethods();
    ASSERT_NE(dialog, nullptr);
    for (const char* method : {"70 - Voucher", "63 - Credit Card", "1 - Cash"}) {
        SCOPED_TRACE(method);
        MembersOf<SaleOrderInputs>(*dialog).SalesOrderID = "7";
        WhenModalShows([&](QWidget* d) {
            auto* list = Control<ComboList>(*d, "Combo1(2)");
            EXPECT_EQ(EntryText(QAccessible::queryAccessibleInterface(list)), "");
            ChooseThroughReader(d, list, QString::fromLatin1(method));
            list->hidePopup();
            QTest::mouseClick(Control<PelButtons::CstmBtn>(*d, "cmdOK"), Qt::LeftButton);
        });
        dialog->Open(window.get(), kPayments, std::nullopt);
    }
    EXPECT_EQ(QueryRows(*inventory.Open(), "SELECT PaymentMethodID FROM Payments"),
              QStringList({"70", "63", "1"}));
}

TEST_F(ScreenReader, TheSaleOrdersShippingListIsReadAfreshAtEveryOpening) {
    RegisterSalesDialogs();
    Execute("INSERT INTO [Shipping Methods] (ShippingMethod) VALUES ('Post'), ('Van')");
    Start();
    auto* dialog = Dialogs().Get<RecordDialog>("frmInvoice");
    ASSERT_NE(dialog, nullptr);
    for (const char* method : {"2 - Van", "2 - Van", "1 - Post"}) {
        SCOPED_TRACE(method);
        WhenModalShows([&](QWidget* d) {
            auto* list = Control<ComboList>(*d, "Combo1(13)");
            ChooseThroughReader(d, list, QString::fromLatin1(method));
            list->hidePopup();
            QTest::mouseClick(Control<PelButtons::CstmBtn>(*d, "cmdCancel"), Qt::LeftButton);
        });
        dialog->Open(window.get(), kSalesOrders, std::nullopt);
    }
}

// A click as a person's arrives: through the window system, the release a moment after the
// press, going to whatever window is under the pointer by then (the list that just opened).
// The moment stays well inside the double-click interval, however long a loaded machine takes
// to deliver the two: a list takes a release that late as a choice.
void PersonClicks(QWidget* widget, QPoint at) {
    QWindow* window = widget->window()->windowHandle();
    const QPoint point = widget->mapTo(widget->window(), at);
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(kEventWaitMs);
    QTest::mousePress(window, Qt::LeftButton, {}, point);
    QTest::qWait(20);
    QTest::mouseRelease(window, Qt::LeftButton, {}, point);
    QTest::qWait(20);
    hints->setMouseDoubleClickInterval(interval);
}

void PersonClicksEntry(QComboBox* list, int entry) {
    QAbstractItemView* view = list->view();
    PersonClicks(view->viewport(), view->visualRect(view->model()->index(entry, 0)).center());
}

// What a screen reader connected to the bus does as a list shows: it reads the box, its open
// list and the entries there.
void ReadAsTheBusDoes(QComboBox* list) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(list);
    if (QAccessibleInterface* shown = box->child(0))
        for (int i = 0; i < shown->childCount(); ++i)
            shown->child(i)->state();
}

// The list opens at the first click at every opening, the opening click choosing nothing, and
// a click on an entry chooses it, whether a screen reader reads the list or not.
TEST_F(ScreenReader, TheSaleOrdersShippingListOpensAtTheFirstClickEveryTime) {
    RegisterSalesDialogs();
    Execute("INSERT INTO [Shipping Methods] (ShippingMethod) VALUES ('Post'), ('Van')");
    Start();
    auto* dialog = Dialogs().Get<RecordDialog>("frmInvoice");
    ASSERT_NE(dialog, nullptr);
    for (const bool reader : {false, true}) {
        for (int opening = 1; opening <= 3; ++opening) {
            SCOPED_TRACE(testing::Message() << "reader " << reader << " opening " << opening);
            WhenModalShows([&](QWidget* d) {
                auto* list = Control<ComboList>(*d, "Combo1(13)");
                if (reader)
                    ReadAsTheBusDoes(list);
                PersonClicks(list, list->rect().center());
                EXPECT_TRUE(list->view()->isVisible());
                EXPECT_EQ(list->currentText(), "");
                if (reader)
                    ReadAsTheBusDoes(list);
                PersonClicksEntry(list, 1);
                EXPECT_FALSE(list->view()->isVisible());
                EXPECT_EQ(list->currentText(), "2 - Van");
                list->hidePopup();
                QTest::mouseClick(Control<PelButtons::CstmBtn>(*d, "cmdCancel"), Qt::LeftButton);
            });
            dialog->Open(window.get(), kSalesOrders, std::nullopt);
        }
    }
}

// Every list of every form: chosen with the mouse, emptied as a form empties its lists when it
// loads again, it opens at the next click, and the click chooses nothing. The forms are not
// loaded, so they do not hear of their lists here.
TEST_F(ScreenReader, EveryListOfEveryFormOpensAtTheFirstClickAfterAChoice) {
    RegisterEveryForm();
    for (const bool reader : {false, true}) {
        for (const QString& name : Dialogs().FormNames()) {
            QDialog* form = Dialogs().Form(name);
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form, kEventWaitMs));
            for (QComboBox* list : form->findChildren<QComboBox*>()) {
                if (!list->isVisible() || !list->isEnabled() || list->isEditable())
                    continue;
                SCOPED_TRACE(qPrintable(name + u' ' + list->objectName()));
                const QSignalBlocker unheard(list);
                while (list->count() < 2)
                    list->addItem(QStringLiteral("Entry %1").arg(list->count()));
                list->setCurrentIndex(-1);
                for (int opening = 1; opening <= 2; ++opening) {
                    if (reader)
                        ReadAsTheBusDoes(list);
                    PersonClicks(list, list->rect().center());
                    EXPECT_TRUE(list->view()->isVisible()) << "opening " << opening;
                    EXPECT_EQ(list->currentIndex(), -1) << "opening " << opening;
                    PersonClicksEntry(list, 1);
                    EXPECT_EQ(list->currentIndex(), 1);
                    list->hidePopup();
                    list->setCurrentIndex(-1);
                }
            }
            form->hide();
        }
    }
}

// The open list is named after its box. Only the open list shows its entries and has one of
// them focused; once it closes, none shows and the focus is the box's alone.
TEST_F(ScreenReader, OnlyAnOpenListShowsItsEntriesAndItIsNamedAfterItsBox) {
    RegisterSalesDialogs();
    Execute("INSERT INTO [Shipping Methods] (ShippingMethod) VALUES ('Post'), ('Van')");
    Start();
    auto* dialog = Dialogs().Get<RecordDialog>("frmInvoice");
    ASSERT_NE(dialog, nullptr);
    // The entries shown and the entries focused, as a screen reader finds them.
    const auto entries = [](QAccessibleInterface* shown) {
        QStringList showing;
        QStringList focused;
        for (int i = 0; i < shown->childCount(); ++i) {
            const QAccessible::State state = shown->child(i)->state();
            if (!state.invisible)
                showing << shown->child(i)->text(QAccessible::Name);
            if (state.focused)
                focused << shown->child(i)->text(QAccessible::Name);
        }
        return showing.join(u',') + u'|' + focused.join(u',');
    };
    bool checked = false;
    WhenModalShows([&](QWidget* d) {
        auto* list = Control<ComboList>(*d, "Combo1(13)");
        list->setFocus();
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(list)->child(0);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(entries(shown), "|");
        PersonClicks(list, list->rect().center());
        ASSERT_TRUE(list->view()->isVisible());
        EXPECT_EQ(shown->text(QAccessible::Name), "Shipping Method");
        QTest::keyClick(list->view(), Qt::Key_Down);
        EXPECT_EQ(entries(shown), "1 - Post,2 - Van|2 - Van");
        PersonClicksEntry(list, 1);
        ASSERT_FALSE(list->view()->isVisible());
        EXPECT_EQ(entries(shown), "|");
        EXPECT_TRUE(FocusComesTo(list));
        checked = true;
        QTest::mouseClick(Control<PelButtons::CstmBtn>(*d, "cmdCancel"), Qt::LeftButton);
    });
    dialog->Open(window.get(), kSalesOrders, std::nullopt);
    EXPECT_TRUE(checked);
}

// Whether a label beside the control names it; its caption may come only when the form loads.
bool HasLabel(QWidget& form, QWidget* control) {
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->buddy() == control)
            return true;
    return false;
}

// The places the Tab key stops at, with what a screen reader reads as focused there, that it
// cannot tell the person about: no name, or a bare filler rather than a control. A widget that
// passes its focus on (the surface of a scrolled box) is read as focused with the box.
QStringList UnnamedFocusStops(QWidget& form) {
    QStringList unnamed;
    for (QWidget* control : form.findChildren<QWidget*>()) {
        QWidget* stop = control;
        while (stop->focusProxy())
            stop = stop->focusProxy();
        if (control->window() != form.window() || !(stop->focusPolicy() & Qt::TabFocus) ||
            !control->isVisibleTo(&form))
            continue;
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
        // A plain widget's role, which a screen reader reads as a filler.
        const bool filler = !reader || (stop == control && reader->role() == QAccessible::Client);
        const bool named = (reader && !reader->text(QAccessible::Name).trimmed().isEmpty()) ||
                           HasLabel(form, control);
        if (filler || !named)
            unnamed << QStringLiteral("%1 %2 in %3")
                           .arg(control->metaObject()->className(), control->objectName(),
                                control->parentWidget()->objectName());
    }
    return unnamed;
}

TEST_F(ScreenReader, EveryFocusStopOfEveryFormIsANamedControl) {
    RegisterEveryForm();
    for (const QString& name : Dialogs().FormNames()) {
        QDialog* form = Dialogs().Form(name);
        ASSERT_NE(form, nullptr) << qPrintable(name);
        EXPECT_EQ(UnnamedFocusStops(*form), QStringList()) << qPrintable(name);
    }
    Start();
    for (const char* pane : {"Point of Sale", "Purchase Order Details", "Products"}) {
        ClickTask(pane);
        EXPECT_EQ(UnnamedFocusStops(*window), QStringList()) << pane;
    }
}

// Every reader of text in the window, each asked every question a screen reader asks: the
// answers that are no piece of its text, "where control question: answer".
QStringList TextsAnsweredAmiss(QWidget& window, const QString& where) {
    QStringList wrong;
    for (QWidget* control : window.findChildren<QWidget*>())
        if (QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
            reader && reader->textInterface())
            wrong << AnswersThatAreNoPiece(*reader, where + u' ' + control->objectName());
    return wrong;
}

// Every text of every form and pane answers every question a screen reader asks (by
// character, word, sentence, paragraph and line, at, before and after every offset) at once,
// with a piece of its text: the pane's Billing Info opening with a blank, the Serial # box after
// " 12" is typed and the "%" caption among them. A reader that searches for ever ends the test
// with the question it was asked.
TEST_F(ScreenReader, EveryTextOfEveryFormAnswersEveryQuestionAtOnce) {
    RegisterEveryForm();
    QStringList wrong;
    for (const QString& name : Dialogs().FormNames())
        wrong << TextsAnsweredAmiss(*Dialogs().Form(name), name);
    Start();
    ClickTask("Point of Sale");
    Control<QPlainTextEdit>(*window, "txtBillInfo")->setPlainText(" Ann Lee\n1 Main St");
    auto* serial = Control<TextBox>(*window, "txtItemSerialNum");
    serial->setFocus();
    QTest::keyClicks(serial, " 12");
    EXPECT_EQ(serial->text(), " 12");
    for (const char* pane : {"Point of Sale", "Purchase Order Details", "Products"}) {
        ClickTask(pane);
        wrong << TextsAnsweredAmiss(*window, pane);
    }
    EXPECT_EQ(wrong, QStringList());
}

// The "..." buttons beside date boxes show no words of their own: each is read by the date it
// picks, in every dialog that has them.
TEST_F(ScreenReader, TheDateButtonsAreReadByTheDateTheyPick) {
    RegisterPaymentDialogs();
    RegisterPurchasingDialogs();
    struct Case {
        const char* form;
        const char* button;
        const char* name;
    };
    for (const auto& [form, button, name] :
         {Case{"frmPayment", "cmdCalendar(5)", "Pick the Payment Date"},
          Case{"frmPayment", "cmdCCExpDate", "Pick the CreditCard Exp Date"},
          Case{"frmPOrder", "cmdCalendar(5)", "Order Date calendar"},
          Case{"frmPOrder", "cmdCalendar(8)", "Filled Date calendar"},
          Case{"frmPOrderDetail", "cmdCalendar(1)", "Transaction Date calendar"},
          Case{"frmReport", "cmdCalendar(1)", "Pick the From date"},
          Case{"frmReport", "cmdCalendar(2)", "Pick the To date"}}) {
        QDialog* dialog = Dialogs().Form(QString::fromLatin1(form));
        ASSERT_NE(dialog, nullptr) << form;
        auto* date = dialog->findChild<QToolButton*>(QString::fromLatin1(button));
        ASSERT_NE(date, nullptr) << form << " " << button;
        EXPECT_EQ(date->text(), "...") << form << " " << button;
        EXPECT_EQ(ReadOut(date).name, name) << form;
    }
}

// A box or option ticked through a screen reader does what a click on it does, in the forms
// where a tick does more than show: Filled becomes the order's flag, the header box starts the
// import at record 2, and the reconcile mode chosen is the only one lit. It is read checked.
TEST_F(ScreenReader, ABoxOrOptionTickedThroughTheReaderDoesWhatAClickDoes) {
    RegisterImportDialogs();
    RegisterStockDialogs();
    RegisterPurchasingDialogs();
    const auto textOf = [](const char* box) {
        return [box](QDialog& d) { return Control<QLineEdit>(d, box)->text(); };
    };
    const auto lit = [](QDialog& d) {
        QStringList modes;
        for (const char* mode : {"cmdTab(0)", "cmdTab(1)", "cmdTab(2)"})
            if (Control<QPushButton>(d, mode)->isChecked())
                modes << QString::fromLatin1(mode);
        return modes.join(' ');
    };
    // The reconcile dialog is in Manual, as it opens.
    QTest::mouseClick(Control<QPushButton>(*Dialogs().Form("frmAdjustStock1"), "cmdTab(0)"),
                      Qt::LeftButton);
    struct Case {
        const char* form;
        const char* control;
        const char* name;
        std::function<QString(QDialog&)> effect;
        const char* expected;
    };
    for (const auto& [form, control, name, effect, expected] :
         {Case{"frmPOrder", "Check1(9)", "Filled", textOf("Text1(9)"), "-1"},
          Case{"frmImport", "chkIncludesFieldNames", "First Record includes Field Names",
               textOf("txtRecStart"), "2"},
          Case{"frmAdjustStock1", "cmdTab(1)", "Auto Increment", lit, "cmdTab(1)"}}) {
        SCOPED_TRACE(control);
        QDialog* dialog = Dialogs().Form(QString::fromLatin1(form));
        ASSERT_NE(dialog, nullptr);
        // A person ticks a box of an open dialog only, on the page it shows.
        dialog->show();
        auto* box = Control<QAbstractButton>(*dialog, control);
        for (QWidget* page = box->parentWidget(); page != dialog; page = page->parentWidget())
            page->show();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(reader->actionInterface(), nullptr);
        reader->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(effect(*dialog), QString::fromLatin1(expected));
        EXPECT_TRUE(reader->state().checked);
        EXPECT_EQ(reader->text(QAccessible::Name), name);
        dialog->hide();
    }
}

// Two quick presses of OK through the bus, as a screen reader or a tool that drives the program
// sends them, in three record dialogs: the record is stored once and the program goes on; the
// closed dialog's OK then offers no press, and a press of it does nothing.
TEST_F(ScreenReader, TwoQuickPressesOfOKStoreTheRecordOnceAndAClosedOKOffersNone) {
    RegisterEveryForm();
    Execute("INSERT INTO [Sales Orders] (OrderID, PurchaseOrderNumber, DueAmount, PaidAmount) "
            "VALUES (7, 'PO-7', 100, 0)");
    Start();
    struct Case {
        const char* form;
        qint16 table;
        const char* box;
        const char* typed;
        const char* stored;
    };
    for (const auto& [form, table, box, typed, stored] :
         {Case{"frmSnglField", kProductCategories, "Text1(1)", "Hand Tools",
               "SELECT count(*) FROM [Product Categories]"},
          Case{"frmPayment", kPayments, "Text1(4)", "12.50", "SELECT count(*) FROM Payments"},
          Case{"frmInvoice", kSalesOrders, "Text1(5)", "Ann Lee",
               "SELECT count(*) FROM [Sales Orders]"}}) {
        SCOPED_TRACE(form);
        const auto count = [&] { return inventory.Open()->Query(stored).Field(0).toInteger(); };
        const qint64 before = count();
        if (QString::fromLatin1(form) == "frmPayment")
            MembersOf<SaleOrderInputs>(*Dialogs().Get<RecordDialog>(form)).SalesOrderID = "7";
        QPointer<PelButtons::CstmBtn> ok;
        WhenModalShows([&](QWidget* d) {
            TypeInto(Control<QLineEdit>(*d, box), typed);
            ok = Control<PelButtons::CstmBtn>(*d, "cmdOK");
            QAccessibleActionInterface* press =
                QAccessible::queryAccessibleInterface(ok)->actionInterface();
            press->doAction(QAccessibleActionInterface::pressAction());
            press->doAction(QAccessibleActionInterface::pressAction());
        });
        Dialogs().Get<RecordDialog>(form)->Open(window.get(), table, std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        EXPECT_EQ(count(), before + 1);
        ASSERT_NE(ok, nullptr);
        QAccessibleActionInterface* closed =
            QAccessible::queryAccessibleInterface(ok)->actionInterface();
        EXPECT_EQ(closed->actionNames(), QStringList());
        closed->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        EXPECT_EQ(count(), before + 1);
    }
    EXPECT_EQ(messages.Texts(), QStringList());
}

// The empty boxes the Tab key reaches (in Add Sale Order its Name, Address, City...; in the
// sale line dialog its grey Product ID) tell a screen reader of no selection and no caret as the
// focus comes to them: told before the box's focus, either makes the reader take the box as
// its focus unheard and name nothing, or say only "Text unselected.". The boxes the Tab reaches
// with text in them select it, as ever.
TEST_F(ScreenReader, AnEmptyBoxTheTabReachesTellsNoSelectionBeforeItsFocus) {
    RegisterSalesDialogs();
    Execute("INSERT INTO [Sales Orders] (OrderID, PurchaseOrderNumber) VALUES (102, 'PO-102')");
    Start();
    struct Case {
        const char* form;
        qint16 table;
    };
    for (const auto& [form, table] :
         {Case{"frmInvoice", kSalesOrders}, Case{"frmRecordSales", kSalesOrderDetails}}) {
        SCOPED_TRACE(form);
        auto* dialog = Dialogs().Get<RecordDialog>(form);
        if (QString::fromLatin1(form) == "frmRecordSales")
            MembersOf<SaleLineInputs>(*dialog).SalesOrderID = "102";
        QStringList reached, toldFirst, selectedWithText;
        WhenModalShows([&](QWidget* d) {
            QWidget* first = QApplication::focusWidget();
            for (int step = 0; step < 60; ++step) {
                QStringList told; // the boxes that told a selection or a caret
                std::vector<QMetaObject::Connection> heard;
                for (QLineEdit* box : d->findChildren<QLineEdit*>()) {
                    const auto tells = [&told, box] { told << box->objectName(); };
                    heard.push_back(QObject::connect(box, &QLineEdit::selectionChanged, tells));
                    heard.push_back(
                        QObject::connect(box, &QLineEdit::cursorPositionChanged, tells));
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                for (const QMetaObject::Connection& connection : heard)
                    QObject::disconnect(connection);
                auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                if (box && box->text().isEmpty()) {
                    reached << box->objectName();
                    if (told.contains(box->objectName()))
                        toldFirst << box->objectName();
                } else if (box && !box->isReadOnly() && box->selectedText() == box->text()) {
                    selectedWithText << box->objectName();
                }
                if (QApplication::focusWidget() == first)
                    break;
            }
            QTest::mouseClick(Control<PelButtons::CstmBtn>(*d, "cmdCancel"), Qt::LeftButton);
        });
        dialog->Open(window.get(), table, std::nullopt);
        EXPECT_FALSE(reached.isEmpty()) << "no empty box was reached";
        EXPECT_EQ(toldFirst, QStringList()) << "reached empty: " << qPrintable(reached.join(u' '));
        if (QString::fromLatin1(form) == "frmInvoice") {
            EXPECT_FALSE(selectedWithText.isEmpty()) << "a box with text was not selected";
        }
    }
}

// The calendar is a form of its own that no registry holds: every place Tab stops in it, the
// table of days with the focus included, is named.
TEST(CalendarReader, EveryFocusStopIsANamedControl) {
    frmCalendar calendar;
    EXPECT_EQ(UnnamedFocusStops(calendar), QStringList());
}

TEST(CalendarReader, TheMonthButtonsAreNamed) {
    frmCalendar calendar;
    QStringList names;
    for (const char* button : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"})
        names << ReadOut(calendar.Calendar1()->findChild<QToolButton*>(button)).name;
    EXPECT_EQ(names, (QStringList{"Previous Month", "Next Month"}));
}

// Every control under a calendar, as a screen reader walks it: "role name" (and its
// description after a bar where it has one).
QStringList Walk(QAccessibleInterface* control) {
    QStringList read;
    for (int i = 0; i < control->childCount(); ++i) {
        QAccessibleInterface* child = control->child(i);
        QString line = QString::number(child->role()) + u' ' + child->text(QAccessible::Name);
        if (const QString about = child->text(QAccessible::Description); !about.isEmpty())
            line += u'|' + about;
        read << line << Walk(child);
    }
    return read;
}

// The controls under one a screen reader finds showing with no name: "role object-name".
QStringList UnnamedShowing(QAccessibleInterface* control) {
    QStringList unnamed;
    for (int i = 0; i < control->childCount(); ++i) {
        QAccessibleInterface* child = control->child(i);
        if (child->state().invisible)
            continue;
        if (child->text(QAccessible::Name).isEmpty())
            unnamed << QString::number(child->role()) + u' ' +
                           (child->object() ? child->object()->objectName() : QString());
        unnamed << UnnamedShowing(child);
    }
    return unnamed;
}

// Every control showing in the calendar is read with a name, in every region: the year's
// editor that a click on the year shows beside the month buttons too.
TEST(CalendarReader, EveryControlShowingIsNamed) {
    const QLocale regional;
    for (const char* region : {"en_US", "de_DE", "sv_SE", "ja_JP"}) {
        SCOPED_TRACE(region);
        QLocale::setDefault(QLocale(QString::fromLatin1(region)));
        frmCalendar calendar;
        calendar.show();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&calendar);
        EXPECT_EQ(UnnamedShowing(reader), QStringList());
        QTest::mouseClick(calendar.findChild<QToolButton*>("qt_calendar_yearbutton"),
                          Qt::LeftButton);
        ASSERT_TRUE(calendar.findChild<QWidget*>("qt_calendar_yearedit")->isVisible());
        EXPECT_EQ(UnnamedShowing(reader), QStringList());
    }
    QLocale::setDefault(regional);
}

// The month and year shown are read with the calendar, its month bar and its table of days,
// and every day is named with its own month and year, the grey days of the months beside too;
// the day the keys move to is read so, after the month turned as well.
TEST(CalendarReader, ReadsTheMonthShownAndEachDayWithIt) {
    const QLocale regional;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    frmCalendar calendar;
    calendar.SetDate(QDate(2026, 12, 31));
    calendar.show();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(calendar.Calendar1());
    EXPECT_NE(reader->role(), QAccessible::Table) << "a table whose cells hide the month bar";
    EXPECT_EQ(reader->text(QAccessible::Description), "December 2026");
    const auto has = [](QAccessible::Role role, const QString& name) {
        return QString::number(role) + u' ' + name;
    };
    const QStringList read = Walk(reader);
    for (const QString& expected :
         {has(QAccessible::Client, "December 2026"), has(QAccessible::Button, "Previous Month"),
          has(QAccessible::Button, "Next Month"),
          has(QAccessible::Table, "Days of the month|December 2026"),
          has(QAccessible::ColumnHeader, "Sun"), has(QAccessible::Cell, "30 November 2026"),
          has(QAccessible::Cell, "29 December 2026"), has(QAccessible::Cell, "9 January 2027")})
        EXPECT_TRUE(read.contains(expected)) << qPrintable(expected);
    EXPECT_EQ(read.filter(QRegularExpression("^29 \\d+$")), QStringList()) << "a day by its number";

    ASSERT_TRUE(Activate(&calendar));
    auto* days = calendar.Calendar1()->findChild<QAbstractItemView*>();
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Right);
    QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(days)->focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->text(QAccessible::Name), "1 January 2027");
    EXPECT_TRUE(focus->state().focused);
    EXPECT_EQ(reader->text(QAccessible::Description), "January 2027");
    EXPECT_TRUE(Walk(reader).contains(has(QAccessible::Client, "January 2027")));
    QLocale::setDefault(regional);
}

// The name a screen reader hears for the cell the toolkit's focus event names. The event numbers
// the cell as the toolkit's own reader of a table numbers it, and the bus reads it through the
// child of that number. (The toolkit sends no events on the offscreen platform.)
QString FocusToldFor(QAbstractItemView& view, const QModelIndex& cell) {
    QTableView plain;
    plain.setModel(view.model());
    plain.horizontalHeader()->hide();
    plain.verticalHeader()->hide();
    QAccessibleInterface* toolkits = QAccessible::queryAccessibleInterface(&plain);
    QAccessibleEvent told(&view, QAccessible::Focus);
    told.setChild(
        toolkits->indexOfChild(toolkits->tableInterface()->cellAt(cell.row(), cell.column())));
    QAccessibleInterface* heard = told.accessibleInterface();
    if (!heard || heard->object() == &view)
        return QStringLiteral("<no cell>");
    return heard->text(QAccessible::Name) +
           (heard->state().focused ? QString() : QStringLiteral(" (not focused)"));
}

// The day a screen reader is told has the focus as the arrows move it is the day the calendar
// outlines, and the day Return picks, whichever day the region's weeks start on.
TEST(CalendarReader, TheDayToldFocusedIsTheDayOutlinedAndTheDayReturnPicks) {
    const QLocale regional;
    struct Case {
        const char* region;
        const char* told;
    };
    for (const auto& [region, told] :
         {Case{"en_US", "25 December 2026"}, Case{"de_DE", "25 Dezember 2026"}}) {
        SCOPED_TRACE(region);
        QLocale::setDefault(QLocale(QString::fromLatin1(region)));
        frmCalendar calendar;
        calendar.SetDate(QDate(2026, 12, 16));
        calendar.show();
        ASSERT_TRUE(Activate(&calendar));
        auto* days = calendar.Calendar1()->findChild<QAbstractItemView*>();
        days->setFocus();
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
            QTest::keyClick(days, key);
        EXPECT_EQ(FocusToldFor(*days, days->currentIndex()), QString::fromUtf8(told));
        QTest::keyClick(days, Qt::Key_Return);
        EXPECT_EQ(calendar.Date(), QDate(2026, 12, 25));
    }
    QLocale::setDefault(regional);
}

// The year's spin box set through a screen reader to a figure beyond its range takes the
// nearest year it has; a value that is no figure changes nothing.
TEST(CalendarReader, TheYearSetBeyondItsRangeTakesTheNearestBound) {
    frmCalendar calendar;
    calendar.SetDate(QDate(2026, 12, 16));
    calendar.show();
    QTest::mouseClick(calendar.findChild<QToolButton*>("qt_calendar_yearbutton"), Qt::LeftButton);
    auto* year = calendar.findChild<QSpinBox*>("qt_calendar_yearedit");
    ASSERT_NE(year, nullptr);
    ASSERT_TRUE(year->isVisible());
    QAccessibleValueInterface* reader =
        QAccessible::queryAccessibleInterface(year)->valueInterface();
    ASSERT_NE(reader, nullptr);
    struct Case {
        double set;
        int shown;
    };
    for (const auto& [set, shown] :
         {Case{1e300, year->maximum()}, Case{-1e300, year->minimum()},
          Case{std::numeric_limits<double>::quiet_NaN(), 2031}, Case{2027.4, 2027}}) {
        SCOPED_TRACE(set);
        reader->setCurrentValue(2031);
        reader->setCurrentValue(set);
        EXPECT_EQ(year->value(), shown);
    }
}

// A block of several lines, plain or rich, is read as the toolkit reads it: its text by lines
// and a selection made through the reader; and each character where it stands, the second
// line's below the first (the toolkit put a plain block's every line at its top).
template <class Block> void ExpectBlockRead() {
    Block block;
    block.setPlainText(QStringLiteral("Ann Lee\n1 Main St"));
    block.setReadOnly(true);
    block.resize(300, 120);
    block.show();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&block);
    EXPECT_EQ(reader->role(), QAccessible::EditableText);
    EXPECT_TRUE(reader->state().multiLine);
    EXPECT_TRUE(reader->state().readOnly);
    EXPECT_EQ(reader->text(QAccessible::Value), "Ann Lee\n1 Main St");
    QAccessibleTextInterface* text = reader->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 17);
    EXPECT_EQ(text->text(0, text->characterCount()), "Ann Lee\n1 Main St");
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(10, QAccessible::LineBoundary, &start, &end), "1 Main St");
    EXPECT_EQ(start, 8);

    text->setSelection(0, 4, 7);
    EXPECT_EQ(block.textCursor().selectedText(), "Lee");
    EXPECT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
    EXPECT_EQ(text->cursorPosition(), 7);

    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(9);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_TRUE(QRect(block.mapToGlobal(QPoint(0, 0)), block.size()).contains(second));
    EXPECT_GT(second.top(), first.bottom() - 1);
    EXPECT_EQ(text->offsetAtPoint(second.topLeft() + QPoint(1, second.height() / 2)), 9);
}

TEST(TextBlockReader, ReadsItsTextSelectionAndCharacters) {
    {
        SCOPED_TRACE("plain");
        ExpectBlockRead<QPlainTextEdit>();
    }
    {
        SCOPED_TRACE("rich");
        ExpectBlockRead<QTextEdit>();
    }
}

} // namespace
