/*
 * Builds and runs the purchase order record form on the shared RecordFrame. It holds rows for id,
 * number and description, a locked supplier id with its name and picture buttons, an employee list
 * over a hidden employee field, four dates with calendar buttons, a Filled check box over a hidden
 * filled field, and freight, tax rate and notes. The hidden fields hold what the record stores:
 * the list and the check box write into them through Combo1_Click and Check1_Click, and
 * LoadForEdit sets both from them. SupplierID follows the supplier box after loading and after
 * each successful save.
 */
#include "frmPOrder.h"

#include "BusyPointer.h"
#include "ComboList.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DateText.h"
#include "DisplayFormat.h"
#include "FormHelpers.h"
#include "Globals.h"
#include "MessageService.h"
#include "NumericText.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

namespace {

// Field numbers this file names. The dates are kFirstDate to kFirstDate + 3, that is 5 to 8;
// fields 1, 2, 11 and 12 are used as plain numbers.
enum Field { kID = 0, kSupplier = 3, kEmployee = 4, kFirstDate = 5, kFilled = 9, kFreight = 10 };

constexpr int kBoxLeft = 1560;
constexpr int kRightLabelLeft = 3960;
constexpr int kRightBoxLeft = 5880;
// Tops of the four date rows, one for each caption of kDateLabels, 360 apart.
constexpr int kDateTops[] = {2760, 3120, 3480, 3840};
const char* const kDateLabels[] = {"Order Date", "Required Date", "Promised Date", "Filled Date"};

// Returns the id itself when it reads above zero, otherwise an empty string: "17" stays "17" and
// "0" becomes empty.
QString PositiveOrEmpty(const QString& id) {
    return korv::NumericValue(id) > 0 ? id : QString();
}

} // namespace

frmPOrder::frmPOrder() : RecordFrame(QStringLiteral("frmPOrder"), 7560, 5820, kPurchaseOrders) {
    setWindowTitle(QStringLiteral("Inventory Transactions"));
    BuildBorder(120, 420, 7320, 4800, TableDisplayName(kPurchaseOrders));
    AddRows({{0, "POrder ID", 600, 1000},
             {1, "Order Number", 960, 2400},
             {2, "Description", 1320, 5700}},
            kBoxLeft);
    BuildSupplierRow();
    // The employee field stays hidden. The list placed on the same spot shows and picks the
    // employee and writes its choice into that field.
    AddField(kEmployee, QStringLiteral("Employee"), 240, 2040, 3500, kBoxLeft)->hide();
    Combo1_4 = new ComboList(this);
    Combo1_4->setObjectName(QStringLiteral("Combo1(4)"));
    Combo1_4->setAccessibleName(QStringLiteral("Employee"));
    korv::form::Place(Combo1_4, kBoxLeft, 2040, 3500, 300);
    connect(Combo1_4, &QComboBox::activated, this, &frmPOrder::Combo1_Click);
    BuildDates();

    // The same scheme for Filled: the hidden field stores -1 or 0, and the check box placed over
    // it shows the value.
    AddField(kFilled, QString(), kRightLabelLeft, 2760, 300, kRightBoxLeft)->hide();
    Check1_9 = new QCheckBox(QStringLiteral("Filled"), this);
    Check1_9->setObjectName(QStringLiteral("Check1(9)"));
    korv::form::Place(Check1_9, kRightLabelLeft, 2760, 1500, 255);
    connect(Check1_9, &QCheckBox::clicked, this, &frmPOrder::Check1_Click);
    AddField(kFreight, QString(), kRightLabelLeft, 3120, 1300, kRightBoxLeft);
    // The freight caption starts empty and is found by its object name, so LoadForEdit can write
    // the currency symbol into it.
    lblFreight = findChild<QLabel*>(QStringLiteral("Label1(10)"));
    AddField(11, QStringLiteral("PO Tax Rate (%)"), kRightLabelLeft, 3480, 1300, kRightBoxLeft);
    for (int field : {static_cast<int>(kFreight), 11})
        Box(field)->setAlignment(Qt::AlignRight);
    AddField(12, QStringLiteral("PO Notes"), 240, 4440, 5700, kBoxLeft);

    connect(Box(kSupplier), &QLineEdit::textChanged, this, [this] { Text1_Change(kSupplier); });
    BuildButtons(5160, 6330, 5400, 7080, 40);
}

void frmPOrder::BuildSupplierRow() {
    TextBox* supplier =
        AddField(kSupplier, QStringLiteral("Supplier ID"), 240, 1680, 800, kBoxLeft);
    korv::form::MakeGrey(*supplier);
    Text5_3 = korv::form::GreyBox(this, QStringLiteral("Text5(3)"), QStringLiteral("Supplier Name"),
                                  2400, 1680, 3420);
    cmdSupplierEdit =
        PictureButton(this, QStringLiteral("cmdSupplierEdit"), ToolIcon::Edit,
                      QStringLiteral("Modify Supplier"), 5880, 1680, picture::kPurchase);
    cmdSupplierAdd = PictureButton(this, QStringLiteral("cmdSupplierAdd"), ToolIcon::Add,
                                   QStringLiteral("Add Supplier"), 6270, 1680, picture::kPurchase);
    cmdSupplierSrch =
        PictureButton(this, QStringLiteral("cmdSupplierSrch"), ToolIcon::Find,
                      QStringLiteral("Find Supplier"), 6660, 1680, picture::kPurchase);
    // Stays disabled until the supplier box holds text; the textChanged connection in the
    // constructor enables it then.
    cmdSupplierEdit->setEnabled(false);
    connect(cmdSupplierEdit, &QToolButton::clicked, this, &frmPOrder::cmdSupplierEdit_Click);
    connect(cmdSupplierAdd, &QToolButton::clicked, this, &frmPOrder::cmdSupplierAdd_Click);
    connect(cmdSupplierSrch, &QToolButton::clicked, this, &frmPOrder::cmdSupplierSrch_Click);
}

void frmPOrder::BuildDates() {
    BuildGroup(QStringLiteral("Frame1"), QStringLiteral("Date Info"), 240, 2400, 3480, 1860);
    for (int i = 0; i < 4; ++i) {
        const int field = kFirstDate + i;
        const QString caption = QString::fromLatin1(kDateLabels[i]);
        AddField(field, caption, 360, kDateTops[i], 1300, kBoxLeft);
        cmdCalendar[i] = korv::form::CalendarButton(
            this, QStringLiteral("cmdCalendar(%1)").arg(field), 2940, kDateTops[i], 300,
            QStringLiteral("Calendar"), caption + QStringLiteral(" calendar"));
        // Each calendar button picks a date for its field number, 5 to 8, not for its index 0 to
        // 3.
        connect(cmdCalendar[i], &QToolButton::clicked, this,
                [this, field] { cmdCalendar_Click(field); });
    }
}

void frmPOrder::Form_Load() {
    BeginLoad(kPurchaseOrders, korv::Placement::RecordDialog);
    SetTabOrder();
    setWindowTitle(TableDisplayName(m_table));
    LoadForEdit();
    SupplierIDFromBox();
    SetTableTitle(TableDisplayName(kPurchaseOrders));
    FocusFirstOpenBox();
}

// The boxes in field order with the employee list in the employee's place.
void frmPOrder::SetTabOrder() {
    // Fields 4 and 9 are left out because they are hidden. The employee list takes the employee's
    // place, after the supplier and before the first date.
    RecordFrame::SetTabOrder({0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12});
    QWidget::setTabOrder(Box(kSupplier), Combo1_4);
    QWidget::setTabOrder(Combo1_4, Box(kFirstDate));
}

void frmPOrder::LoadForEdit() {
    TableObj->FillCombo(*Combo1_4, Tables[kEmployees].TableName);
    // No employee is selected until a stored record or the default employee picks one.
    Combo1_4->SetListIndex(-1);
    Text5_3->clear();
    SetText1(kFreight, korv::FormatMoney(korv::Money()));
    SetText1(11, korv::FormatMoney(korv::Money()));
    // The first branch fills a new order. The order date is today, the tax rate and notes come
    // from the stored defaults (a zero rate and no notes when they cannot be read), and Filled is
    // off.
    if (RecordFrame::LoadForEdit(QStringLiteral("Add Purchase Order"),
                                 QStringLiteral("Modify Purchase Order"))) {
        ShowDate(kFirstDate, korv::WallClock(korv::Now().date()));
        const auto defaults = TableObj->ReadPODefaults();
        SetText1(11, korv::FormatRate(defaults ? defaults->taxRate : korv::Money()));
        SetText1(12, defaults ? defaults->notes : QString());
        if (korv::NumericValue(DefaultEmployeeID) > 0) {
            SetText1(kEmployee, DefaultEmployeeID);
            SelectComboByItemData(*Combo1_4, DefaultEmployeeID);
            // A default employee that the list does not hold would leave an id the list cannot
            // show, so the hidden field is emptied again.
            if (Combo1_4->ListIndex() < 0)
                SetText1(kEmployee, QString());
        }
        SetText1(kFilled, QStringLiteral("0"));
        Check1_9->setChecked(false);
    } else {
        // For a stored order, Filled is checked only for -1, and the supplier name is read only
        // for a non-zero supplier id.
        SetText1(kSupplier, ZeroToEmpty(Text1(kSupplier)));
        Check1_9->setChecked(korv::NumericValue(Text1(kFilled)) == -1);
        SelectComboByItemData(*Combo1_4, Text1(kEmployee));
        if (korv::NumericValue(Text1(kSupplier)) != 0)
            ShowSupplierName();
    }
    // With CurrencySymbol "$" this reads "PO Freight Charge ($)"; the freight box takes the same
    // text as its accessible name.
    lblFreight->setText(QStringLiteral("PO Freight Charge (") + CurrencySymbol + u')');
    Box(kFreight)->setAccessibleName(lblFreight->text());
}

void frmPOrder::SupplierIDFromBox() {
    SupplierID = PositiveOrEmpty(Text1(kSupplier));
}

bool frmPOrder::SaveRecord() {
    if (!RecordFrame::SaveRecord())
        return false;
    // SupplierID takes the box's value only after a successful save; a refused save keeps the
    // previous one.
    SupplierIDFromBox();
    return true;
}

// The supplier box is locked: its message leaves the focus where it was.
bool frmPOrder::ValidateFields() {
    if (!RequireCaption(1) || !RequireCaption(2))
        return false;
    // A supplier id of spaces alone counts as missing. The message names the field by its caption.
    if (!Text1(kSupplier).trimmed().isEmpty())
        return true;
    korv::ShowMessage(QStringLiteral("You must enter a ") + Table().Captions[kSupplier] + u'.',
                      korv::MessageIcon::Exclamation);
    return false;
}

void frmPOrder::Text1_Change(int field) {
    if (field == kSupplier)
        cmdSupplierEdit->setEnabled(!Text1(kSupplier).isEmpty());
}

void frmPOrder::Combo1_Click(int index) {
    // A negative index writes nothing. Otherwise the item's data, the employee id, goes into the
    // hidden field.
    if (index >= 0)
        SetText1(kEmployee, QString::number(Combo1_4->ItemData(index)));
}

// Filled and the filled date are independent: neither sets the other.
void frmPOrder::Check1_Click() {
    // Writes -1 for checked and 0 for unchecked, the values LoadForEdit reads back.
    SetText1(kFilled, Check1_9->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
}

void frmPOrder::cmdCalendar_Click(int field) {
    PickFieldDate(field);
}

void frmPOrder::ShowSupplierName() {
    RunGuarded([this] {
        korv::BusyPointer busy;
        const auto supplier = TableObj->ReadSupplierInfo(korv::WholeNumberValue(Text1(kSupplier)));
        // A supplier that cannot be read empties the name, so no old name stays beside a new id.
        Text5_3->setText(supplier ? supplier->name : QString());
    });
}

void frmPOrder::cmdSupplierEdit_Click() {
    RunGuarded([this] {
        // The name is read again only when the Modify dialog returns a result.
        if (choice::ModifyRecord(this, kSuppliers, korv::WholeNumberValue(Text1(kSupplier))))
            ShowSupplierName();
    });
}

void frmPOrder::cmdSupplierAdd_Click() {
    RunGuarded([this] {
        const auto added = choice::AddRecord(this, kSuppliers);
        // An Add that reports no new id leaves the supplier box as it was.
        if (!added || added->id.isEmpty())
            return;
        SetText1(kSupplier, added->id);
        ShowSupplierName();
    });
}

void frmPOrder::cmdSupplierSrch_Click() {
    RunGuarded([this] {
        const auto found = choice::FindRecord(this, kSuppliers);
        if (!found)
            return;
        // A chosen supplier replaces the id, and its name is read at once.
        SetText1(kSupplier, found->id);
        ShowSupplierName();
    });
}
