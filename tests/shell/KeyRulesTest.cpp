// Which boxes filter what comes into them: every figure box of every form has the rule of its
// format, every date box one that takes nothing (its keys open the calendar), and every box of
// free text has none, so it takes text exactly as it comes.
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "DisplayFormat.h"
#include "EveryForm.h"
#include "PaymentDialogs.h"
#include "RefusalNotes.h"
#include "SearchDialogs.h"
#include "ShellTestSupport.h"
#include "Tables.h"
#include "TextBox.h"
#include "WindowSystemWaits.h"

#include <QClipboard>
#include <QTest>
#include <map>

namespace {

// The record dialogs, whose box Text1(i) stands for field i of their table.
const std::map<QString, qint16> kRecordForms = {
    {"frmSnglField", kProductCategories},
    {"frmEmployee", kEmployees},
    {"frmPOrderDetail", kPurchaseOrderDetails},
    {"frmCompany", kCompanyInfo},
    {"frmProd", kProducts},
    {"frmPOrder", kPurchaseOrders},
    {"frmSupplier", kSuppliers},
    {"frmCustomer", kCustomers},
    {"frmRecordSales", kSalesOrderDetails},
    {"frmInvoice", kSalesOrders},
    {"frmPayment", kPayments},
};

// The figure and date boxes outside the catalogue's fields, by form and box.
const std::map<std::pair<QString, QString>, QString> kOtherFigureBoxes = {
    {{"frmAvgCost", "txtAvgCost"}, korv::kFormatMoney},
    {{"frmAvgCost", "txtCost"}, korv::kFormatMoney},
    {{"frmGoTo", "Text1(0)"}, korv::kFormatWhole},
    {{"frmCustReturn", "txtQtyToRtrn"}, korv::kFormatWhole},
    {{"frmCustReturn", "Text1(4)"}, korv::kFormatMoney},
    {{"frmCustReturn", "Text1(5)"}, korv::kFormatMoney},
    {{"frmCustReturn", "Text1(6)"}, korv::kFormatMoney},
    {{"frmAutoOrder", "Text1(2)"}, korv::kFormatWhole},
    {{"frmAdjustStock", "Text1(1)"}, korv::kFormatWhole},
    {{"frmAdjustStock1", "Text1(2)"}, korv::kFormatWhole},
    {{"frmPOrderDetail", "txtExtraNumReceived"}, korv::kFormatWhole},
    {{"frmPOrderDetail", "txtCost"}, korv::kFormatMoney},
    {{"frmPOrderDetail", "txtProdCost"}, korv::kFormatMoney},
    {{"frmImport", "txtFieldLen"}, korv::kFormatWhole},
    {{"frmZentra", "txtItemQty"}, korv::kFormatWhole},
    {{"frmReport", "Text1(1)"}, korv::kFormatDay},
    {{"frmReport", "Text1(2)"}, korv::kFormatDay},
};

QString FormatOf(const QString& form, const TextBox& box) {
    const auto other = kOtherFigureBoxes.find({form, box.objectName()});
    if (other != kOtherFigureBoxes.end())
        return other->second;
    const auto record = kRecordForms.find(form);
    const QString name = box.objectName();
    if (record == kRecordForms.end() || !name.startsWith(u"Text1("))
        return QString();
    const int field = name.mid(6, name.size() - 7).toInt();
    return Tables[record->second].Formats[field];
}

// What the box makes of " 1.5 " and of "12", each pasted into it empty: a money box takes
// both figures, a whole-number box the whole one, a date box neither, a box of free text
// both as they come.
QString Probe(TextBox& box) {
    const bool locked = box.Locked();
    const QString text = box.text();
    box.SetLocked(false);
    QStringList probed;
    for (const QString pasted : {" 1.5 ", "12"}) {
        box.clear();
        box.InsertWhole(pasted);
        probed << box.text();
    }
    box.setText(text);
    box.SetLocked(locked);
    return probed.join(u'|');
}

QString Expected(const QString& format) {
    if (format == korv::kFormatMoney)
        return QStringLiteral("1.5|12");
    if (format == korv::kFormatWhole)
        return QStringLiteral("|12");
    if (korv::IsDateFormat(format))
        return QStringLiteral("|");
    return QStringLiteral(" 1.5 |12");
}

// Each box whose rule is not its format's: "form box: rule or none, what the probe gave".
QStringList WrongRules(const QString& form, QWidget& window) {
    QStringList wrong;
    for (TextBox* box : window.findChildren<TextBox*>()) {
        const QString format = FormatOf(form, *box);
        const bool filtered = format == korv::kFormatMoney || format == korv::kFormatWhole ||
                              korv::IsDateFormat(format);
        const QString probed = Probe(*box);
        if (box->HasKeyRule() != filtered || probed != Expected(format))
            wrong << QStringLiteral("%1 %2: %3, [%4]")
                         .arg(form, box->objectName(), box->HasKeyRule() ? "rule" : "none", probed);
    }
    return wrong;
}

class KeyRules : public ShellTest {};

TEST_F(KeyRules, FigureAndDateBoxesHaveTheirFormatsRuleAndFreeTextNone) {
    RegisterEveryForm();
    RegisterSearchDialog();
    QStringList wrong;
    for (const QString& name : Dialogs().FormNames()) {
        QDialog* form = Dialogs().Form(name);
        ASSERT_NE(form, nullptr) << qPrintable(name);
        wrong << WrongRules(name, *form);
    }
    wrong << WrongRules(QStringLiteral("frmZentra"), Start());
    EXPECT_EQ(wrong, QStringList());
}

// How many receivers a signal of the object has: the toolkit tells only the object itself.
class Receivers : public QObject {
public:
    static int Of(const QObject& object, const char* signal) {
        constexpr auto count = &Receivers::receivers;
        return (object.*count)(signal);
    }
};

// The command buttons of a window a click runs a command on that Space or Return does not:
// "window button".
QStringList ButtonsDeafToClickKeys(const QString& name, QWidget& window) {
    QStringList deaf;
    for (auto* button : window.findChildren<PelButtons::CstmBtn*>())
        if (Receivers::Of(*button, SIGNAL(Click())) > 0 &&
            Receivers::Of(*button, SIGNAL(KeyPress(short&))) == 0)
            deaf << name + u' ' + button->objectName();
    return deaf;
}

// Every button a click commands answers Space and Return as a click, as the forms make their
// buttons, so the Tab-then-Space habit works on each.
TEST_F(KeyRules, EveryButtonOfEveryFormAnswersTheClickKeys) {
    RegisterEveryForm();
    RegisterSearchDialog();
    QStringList deaf;
    for (const QString& name : Dialogs().FormNames())
        deaf << ButtonsDeafToClickKeys(name, *Dialogs().Form(name));
    deaf << ButtonsDeafToClickKeys(QStringLiteral("frmZentra"), Start());
    EXPECT_EQ(deaf, QStringList());
}

// A key or paste a box refuses, or a figure it cannot read as the box is left, is told beside
// it, naming the box as its caption does (without its unit) and saying what it takes; the box
// keeps what it took, a figure it refused as typed.
TEST_F(KeyRules, WhatABoxRefusesIsToldBesideIt) {
    RegisterPaymentDialogs();
    struct Case {
        const char* form;
        const char* box;
        const char* typed;
        const char* pasted;
        const char* shown;
        const char* note;
    } cases[] = {
        {"frmZentra", "txtItemQty", "1.5", "", "1.5", "Qty takes whole numbers only."},
        {"frmPayment", "Text1(4)", "5.30-", "", "5.30",
         "Paid Amount takes an amount such as 5.30."},
        {"frmProd", "Text1(13)", "2.5", "", "2.5", "Reorder Level takes whole numbers only."},
        {"frmPayment", "Text1(5)", "", "29/2/2028", "",
         "Payment Date takes a date from the calendar."},
    };
    Start();
    ClickTask("Point of Sale");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.box);
        QWidget* form = c.form == std::string("frmZentra") ? static_cast<QWidget*>(window.get())
                                                           : Dialogs().Form(c.form);
        form->show();
        ASSERT_TRUE(Activate(form));
        auto* box = Control<TextBox>(*form, c.box);
        box->setFocus();
        box->clear();
        QStringList told;
        for (const char key : std::string(c.typed)) {
            QTest::keyClick(box, key);
            told << ShownNoteText();
        }
        if (*c.pasted) {
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            told << ShownNoteText();
        }
        QTest::keyClick(box, Qt::Key_Tab);
        told << ShownNoteText();
        told.removeAll(QString());
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(told, QStringList(c.note));
        if (form != window.get())
            form->hide();
    }
}

} // namespace
