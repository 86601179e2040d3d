/*
 * Adds and modifies a payment row against a sale order. The constructor lays out the numbered
 * boxes and hides the payment method id and the card expiry date behind a list and a month-only
 * box. Form_Load fills the list, then either proposes the order's open balance or shows the stored
 * row. Before Form_Load the opener may set SalesOrderID and PONumber; ShowOrder uses them, and
 * SalesOrderID is cleared right after and again at unload. The list and the expiry picker write
 * back into the hidden boxes, which hold what is stored.
 */
#include "frmPayment.h"

#include "CardExpiryPicker.h"
#include "ComboList.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DateText.h"
#include "DialogMembers.h"
#include "DisplayFormat.h"
#include "FormHelpers.h"
#include "MessageService.h"
#include "NumericText.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

namespace {

// Indices into the numbered boxes. Boxes 0, 6, 7 and 9 are used only by number.
enum Field {
    kOrderID = 1,
    kPaymentMethodID = 2,
    kDueAmount = 3,
    kPaidAmount = 4,
    kPaymentDate = 5,
    kCardExpiry = 8,
};

constexpr int kBoxLeft = 2160;
constexpr int kIdWidth = 955;
constexpr int kMoneyWidth = 1335;
constexpr int kTextWidth = 3255;
// The date boxes are narrowed to leave room for the button beside them.
constexpr int kDateWidth = 1150;
constexpr int kRowPitch = 360;

// Each field's row is 360 below the one before it: RowTop(0) is 720, and RowTop(8) is 720 + 8 ×
// 360 = 3600.
constexpr int RowTop(int field) {
    return 720 + field * kRowPitch;
}

// The button sits 60 to the right of a narrowed date box, at 2160 + 1150 + 60 = 3370 across, and
// is 360 wide.
QToolButton* ButtonBeside(QWidget* form, const QString& name, const QString& toolTip, int top) {
    return korv::form::CalendarButton(form, name, kBoxLeft + kDateWidth + 60, top, 360, toolTip);
}

// What a new payment proposes: the order's open balance, or nothing once it is paid.
korv::Money ProposedAmount(const clsTable::OrderAmounts& amounts) {
    // For example, due 100 and paid 40 propose 60, while due 100 and paid 120 propose zero rather
    // than a negative amount.
    const korv::Money balance = amounts.dueAmount - amounts.paidAmount;
    return balance.IsNegative() ? korv::Money() : balance;
}

} // namespace

frmPayment::frmPayment() : RecordFrame(QStringLiteral("frmPayment"), 6120, 5340, kPayments) {
    BuildBorder(120, 480, 5880, 4260, TableDisplayName(kPayments));
    // Fields 5 and 8, the two dates, are left out here and built in BuildDateRows with the
    // narrower width.
    AddRows({{0, "Payment ID", RowTop(0), kIdWidth},
             {1, "Sale Order ID", RowTop(1), kIdWidth},
             {2, "Payment Method ID", RowTop(2), kTextWidth},
             {3, "Due Amount", RowTop(3), kMoneyWidth},
             {4, "Paid Amount", RowTop(4), kMoneyWidth},
             {6, "CreditCard Number", RowTop(6), kTextWidth},
             {7, "Cardholder's Name", RowTop(7), kTextWidth},
             {9, "CC Authorization #", RowTop(9), kTextWidth}},
            kBoxLeft);
    for (int field : {kDueAmount, kPaidAmount})
        Box(field)->setAlignment(Qt::AlignRight);
    // The order a payment belongs to is fixed: it comes from the opener or the stored row.
    korv::form::MakeGrey(*Box(kOrderID));
    Box(kOrderID)->setFocusPolicy(Qt::NoFocus);
    // The PO number box fills the rest of the order row. It starts at 2160 + 955 + 60 = 3175 and
    // is 3255 - 955 - 60 = 2240 wide, so it ends at 5415 like the text boxes.
    Text5_1 = korv::form::LockedBox(this, QStringLiteral("Text5(1)"), kBoxLeft + kIdWidth + 60,
                                    RowTop(1), kTextWidth - kIdWidth - 60);
    korv::form::MakeGrey(*Text5_1);
    Text5_1->setAccessibleName(QStringLiteral("PO Number"));
    // The box keeps the method's id under the list that shows its name.
    Box(kPaymentMethodID)->hide();
    Combo1_2 = new ComboList(this);
    Combo1_2->setObjectName(QStringLiteral("Combo1(2)"));
    Combo1_2->setAccessibleName(QStringLiteral("Payment Method"));
    korv::form::Place(Combo1_2, kBoxLeft, RowTop(2), kTextWidth, 300);
    // The list's index goes to Combo1_Click, which writes that item's data into the hidden id box.
    connect(Combo1_2, &QComboBox::currentIndexChanged, this, &frmPayment::Combo1_Click);
    BuildDateRows();
    BuildButtons(3570, 4725, 4860, 5630, 60);
}

void frmPayment::BuildDateRows() {
    AddField(kPaymentDate, QStringLiteral("Payment Date"), 240, RowTop(kPaymentDate), kDateWidth,
             kBoxLeft);
    cmdCalendar_5 = ButtonBeside(this, QStringLiteral("cmdCalendar(5)"),
                                 QStringLiteral("Pick the Payment Date"), RowTop(kPaymentDate));
    connect(cmdCalendar_5, &QToolButton::clicked, this, &frmPayment::cmdCalendar_Click);

    // The stored expiry lives in a box nobody sees; the box over it shows only month and year.
    AddField(kCardExpiry, QStringLiteral("CreditCard Exp Date"), 240, RowTop(kCardExpiry),
             kDateWidth, kBoxLeft);
    Box(kCardExpiry)->hide();
    txtCCExpDate = new TextBox(this);
    txtCCExpDate->setObjectName(QStringLiteral("txtCCExpDate"));
    txtCCExpDate->setAccessibleName(QStringLiteral("CreditCard Exp Date"));
    txtCCExpDate->SetLocked(true);
    txtCCExpDate->SetBackColor(Qt::white);
    korv::form::Place(txtCCExpDate, kBoxLeft, RowTop(kCardExpiry), kDateWidth, 300);
    // The label's buddy is the visible box, so the label's shortcut moves focus there and not to
    // the hidden box.
    findChild<QLabel*>(QStringLiteral("Label1(8)"))->setBuddy(txtCCExpDate);
    connect(txtCCExpDate, &TextBox::GotFocus, this, [this] { HighlightField(*txtCCExpDate); });
    connect(txtCCExpDate, &TextBox::LostFocus, this,
            [this] { FormatOnExit(QString(), *txtCCExpDate); });
    cmdCCExpDate =
        ButtonBeside(this, QStringLiteral("cmdCCExpDate"),
                     QStringLiteral("Pick the CreditCard Exp Date"), RowTop(kCardExpiry));
    connect(cmdCCExpDate, &QToolButton::clicked, this, &frmPayment::cmdCCExpDate_Click);
}

void frmPayment::Form_Load() {
    BeginLoad(kPayments, korv::Placement::RecordDialog);
    Text5_1->clear();
    txtCCExpDate->clear();
    txtCCExpDate->SetBackColor(Qt::white);
    // The chain skips the two hidden boxes: the list stands in for field 2 and txtCCExpDate for
    // field 8.
    SetTabChain({Box(0), Box(1), Combo1_2, Box(3), Box(4), Box(5), Box(6), Box(7), txtCCExpDate,
                 Box(9), cmdOK, cmdCancel, cmdCalendar_5, cmdCCExpDate});
    TableObj->FillCombo(*Combo1_2, Tables[kPaymentMethods].TableName);
    // The list starts with no method selected. Combo1_Click ignores index -1, so this writes no
    // id.
    Combo1_2->setCurrentIndex(-1);
    // When LoadForEdit returns true, the add path runs; otherwise the stored row is shown.
    if (LoadForEdit(QStringLiteral("Add Payment"), QStringLiteral("Modify Payment")))
        LoadForAdd();
    else
        ShowLoadedRecord();
    findChild<QLabel*>(QStringLiteral("Label1(3)"))
        ->setText(QStringLiteral("Due Amount (") + CurrencySymbol + u')');
    findChild<QLabel*>(QStringLiteral("Label1(4)"))
        ->setText(QStringLiteral("Paid Amount (") + CurrencySymbol + u')');
    // ShowOrder runs after the loaders, so an opener's order id replaces whatever was loaded.
    ShowOrder();
    SetTableTitle(TableDisplayName(kPayments));
    // SalesOrderID is used once; clearing it keeps the next opening from inheriting this order.
    SalesOrderID.clear();
    Combo1_2->setFocus();
}

void frmPayment::LoadForAdd() {
    // The amounts are read for SalesOrderID, so a new payment relies on the opener having set it.
    // When no amounts are found, both boxes show zero.
    const auto amounts = TableObj->ReadOrderAmounts(korv::WholeNumberValue(SalesOrderID));
    const QString proposed = korv::FormatMoney(amounts ? ProposedAmount(*amounts) : korv::Money());
    SetText1(kDueAmount, proposed);
    // Due and paid start equal, so a new payment proposes settling the whole open balance.
    SetText1(kPaidAmount, proposed);
    ShowDate(kPaymentDate, korv::WallClock(korv::Now().date()));
}

void frmPayment::ShowLoadedRecord() {
    SetText1(kOrderID, ZeroToEmpty(Text1(kOrderID)));
    SelectComboByItemData(*Combo1_2, Text1(kPaymentMethodID));
    // A stored expiry is shown only as month and year. Without one, the visible box stays as
    // Form_Load cleared it.
    if (const auto expiry = KeptDate(kCardExpiry))
        txtCCExpDate->setText(korv::FormatMonth(expiry->date()));
}

void frmPayment::ShowOrder() {
    if (!SalesOrderID.isEmpty()) {
        SetText1(kOrderID, SalesOrderID);
        Text5_1->setText(PONumber);
        return;
    }
    const qint64 orderID = korv::WholeNumberValue(Text1(kOrderID));
    // With no order id from the opener and no stored id above zero, the PO box stays empty.
    if (orderID <= 0)
        return;
    const auto order = TableObj->SaleOrderHeadOf(orderID);
    Text5_1->setText(order ? order->poNumber : QString());
}

// A payment without a sale order would pay nothing: its order's totals could never show it.
bool frmPayment::ValidateFields() {
    // Any order id that is not above zero fails, and returning false stops the save.
    if (korv::NumericValue(Text1(kOrderID)) > 0)
        return true;
    korv::ShowMessage(QStringLiteral("You must enter a Sale Order."),
                      korv::MessageIcon::Exclamation);
    return false;
}

void frmPayment::Form_Unload() {
    SalesOrderID.clear();
    RecordFrame::Form_Unload();
}

void frmPayment::Combo1_Click(int index) {
    if (index >= 0)
        SetText1(kPaymentMethodID, QString::number(Combo1_2->ItemData(index)));
}

void frmPayment::cmdCalendar_Click() {
    PickFieldDate(kPaymentDate);
}

void frmPayment::cmdCCExpDate_Click() {
    RunGuarded([this] {
        auto& picker = FormNamed<CardExpiryPicker>(QStringLiteral("frmCCExpDate"));
        const auto stored = KeptDate(kCardExpiry);
        // The picker opens on the stored expiry or, if there is none, on today.
        picker.LoadDate = stored ? stored->date() : korv::Now().date();
        picker.ShowModal(this);
        // Only a result of 1 is taken; any other result leaves both boxes as they were.
        if (picker.UserKeyPressed != 1)
            return;
        // The full date goes to the hidden box that is stored, and only month and year to the box
        // the user sees.
        ShowDate(kCardExpiry, korv::WallClock(picker.ExpiryDate));
        txtCCExpDate->setText(korv::FormatMonth(picker.ExpiryDate));
        txtCCExpDate->setFocus();
    });
}
