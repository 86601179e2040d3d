/*
 * Runs the dialog for a sale order's header. The constructor lays out the numbered boxes from
 * kRows, puts a list over the employee box and another over the shipping method box, and adds the
 * customer buttons and the ship date calendar. Form_Load fills the lists, then either proposes a
 * new order's defaults or loads the stored row. The lists and the customer dialogs write ids back
 * into the numbered boxes, and those boxes are what gets written. At load, and after each
 * successful save, GetShipTo refreshes ShipTo and CustomerID.
 */
#include "frmInvoice.h"

#include "BusyPointer.h"
#include "ClickKeys.h"
#include "ComboList.h"
#include "CrLf.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DateText.h"
#include "DialogMembers.h"
#include "DisplayFormat.h"
#include "FormHelpers.h"
#include "Globals.h"
#include "MessageService.h"
#include "NumericText.h"
#include "SalesControls.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QLabel>
#include <QToolButton>

namespace {

// Indices into the numbered boxes. Boxes 4 and 6 to 10 are used only by number, and kFieldCount is
// one past the last box.
enum Field {
    kOrderID = 0,
    kCustomer = 1,
    kEmployee = 2,
    kOrderDate = 3,
    kShippingName = 5,
    kPhone = 11,
    kShipDate = 12,
    kShippingMethod = 13,
    kFreight = 14,
    kTaxRate = 15,
    kDueAmount = 16,
    kPaidAmount = 17,
    kTerms = 18,
    kFieldCount = 19,
};
constexpr int kShipToLast = 10; // the ship-to block is name to country; the phone is not in it

constexpr int kBoxLeft = 2040;
constexpr int kWidth = 3900;
constexpr int kNumberWidth = 1215;
constexpr int kPitch = 360;
constexpr int kShippingTop = 2400; // the "Shipping Info" frame
constexpr int kHiddenTop = 9000;   // below the window's edge

// The dialog's own labels and places, in field order.
const std::vector<FieldRow> kRows = {
    {kOrderID, "Sales  Order", 600, kNumberWidth},
    {kCustomer, "Customer", 960, kNumberWidth},
    {kEmployee, "Employee", 1320, kWidth},
    {kOrderDate, "Order Date", 1680, 2400},
    {4, "PO Number", 2040, kWidth},
    {5, "Name", kShippingTop + 480, kWidth, 360},
    {6, "Address", kShippingTop + 480 + kPitch, kWidth, 360},
    {7, "City/Province", kShippingTop + 480 + 2 * kPitch, kWidth, 360},
    {8, "State/County", kShippingTop + 480 + 3 * kPitch, kWidth, 360},
    {9, "Postal Code", kShippingTop + 480 + 4 * kPitch, kWidth, 360},
    {10, "Country", kShippingTop + 480 + 5 * kPitch, kWidth, 360},
    {11, "Phone Number", kShippingTop + 480 + 6 * kPitch, kWidth, 360},
    {kShipDate, "Ship Date", 5520, kNumberWidth},
    {kShippingMethod, "Shipping Method", 5880, kWidth},
    {kFreight, "Freight Charge", 6240, kNumberWidth},
    {kTaxRate, "Sales Tax Rate (%)", 6600, kNumberWidth},
    {kDueAmount, "Due Amount", kHiddenTop, kNumberWidth},
    {kPaidAmount, "Paid Amount", kHiddenTop + kPitch, kNumberWidth},
    {kTerms, "Sales Payment Terms", 6960, kWidth},
};

// The boxes that keep what the user typed; dates and money always hold a default.
constexpr int kFreeTextFields[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 13, 18};

} // namespace

// Order matters here: BuildCustomerRow and BuildLists use boxes that AddRows creates, including
// their geometry and signals, so both run after it.
frmInvoice::frmInvoice() : RecordFrame(QStringLiteral("frmInvoice"), 7260, 7920, kSalesOrders) {
    BuildBorder(120, 420, 7020, 6960, QStringLiteral("Sales Order"));
    BuildGroup(QStringLiteral("Frame1"), QStringLiteral("Shipping Info"), 240, kShippingTop, 6780,
               3000);
    // The shipping frame spans 2400 to 5400, so its seven rows fall inside it: Name sits at 2880
    // and Phone Number at 2880 + 6 × 360 = 5040. Ship Date, at 5520, sits below the frame.
    AddRows(kRows, kBoxLeft);
    for (int field : {kCustomer, kEmployee, kOrderDate, kShippingMethod})
        korv::form::MakeGrey(*Box(field));
    for (int field : {kFreight, kTaxRate, kDueAmount, kPaidAmount})
        Box(field)->setAlignment(Qt::AlignRight);
    // These two boxes are hidden because BuildLists covers each with a list. The boxes still hold
    // the chosen id.
    Box(kEmployee)->setVisible(false);
    Box(kShippingMethod)->setVisible(false);
    // The stored amounts lie below the window's edge: hidden, they take neither the focus nor
    // an edit, and still carry the stored values.
    for (int field : {kDueAmount, kPaidAmount}) {
        Box(field)->hide();
        // Each field needs a label named Label1(n), because the pointer that findChild returns is
        // used without a check.
        findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(field))->hide();
    }
    BuildCustomerRow();
    BuildLists();
    // The button sits 150 below the top edge of the shipping frame, above the Name row at 2880.
    cmdCopyFromBillInfo = korv::form::Button(this, QStringLiteral("cmdCopyFromBillInfo"),
                                             QStringLiteral("Copy from Billing Info >>"),
                                             PelButtons::btnSizeLong, kBoxLeft, kShippingTop + 150);
    QFont bold = cmdCopyFromBillInfo->font();
    bold.setBold(true);
    cmdCopyFromBillInfo->setFont(bold);
    cmdCopyFromBillInfo->setAccessibleName(QStringLiteral("Copy from Billing Info"));
    PelButtons::OnClick(cmdCopyFromBillInfo, this, &frmInvoice::cmdCopyFromBillInfo_Click);
    // The button sits beside the ship date box, at 2040 + 1215 + 60 = 3315 across, on the ship
    // date row at 5520.
    cmdCalendar_12 = PictureButton(this, QStringLiteral("cmdCalendar(12)"), ToolIcon::GoTo,
                                   QStringLiteral("Pick the ship date"),
                                   kBoxLeft + kNumberWidth + 60, 5520, picture::kSale);
    cmdCalendar_12->setText(QStringLiteral("..."));
    cmdCalendar_12->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(cmdCalendar_12, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { PickFieldDate(kShipDate); }); });
    BuildButtons(4770, 5925, 7440, 6780, 60);
}

// The name box and three buttons run to the right of the customer id box. The name box starts at
// 3315 and is 2520 wide; the buttons follow at 5895, 6255 and 6615, each 360 on from the last.
void frmInvoice::BuildCustomerRow() {
    constexpr int top = 960;
    constexpr int nameLeft = kBoxLeft + kNumberWidth + 60;
    constexpr int nameWidth = 2520;
    Text5_1 = korv::form::GreyBox(this, QStringLiteral("Text5(1)"), QStringLiteral("Customer Name"),
                                  nameLeft, top, nameWidth);
    int left = nameLeft + nameWidth + 60;
    cmdCustEdit = PictureButton(this, QStringLiteral("cmdCustEdit"), ToolIcon::Edit,
                                QStringLiteral("Modify Customer"), left, top, picture::kSale);
    cmdCustAdd = PictureButton(this, QStringLiteral("cmdCustAdd"), ToolIcon::Add,
                               QStringLiteral("Add Customer"), left += 360, top, picture::kSale);
    cmdCustSrch = PictureButton(this, QStringLiteral("cmdCustSrch"), ToolIcon::Find,
                                QStringLiteral("Find Customer"), left += 360, top, picture::kSale);
    // Edit starts disabled and then follows the customer box: any text enables it and an empty box
    // disables it, whether the text is set by code or typed.
    cmdCustEdit->setEnabled(false);
    connect(cmdCustEdit, &QToolButton::clicked, this, &frmInvoice::cmdCustEdit_Click);
    connect(cmdCustAdd, &QToolButton::clicked, this, &frmInvoice::cmdCustAdd_Click);
    connect(cmdCustSrch, &QToolButton::clicked, this, &frmInvoice::cmdCustSrch_Click);
    connect(Box(kCustomer), &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdCustEdit->setEnabled(!text.isEmpty()); });
}

// Each list covers the hidden box it stands for and takes its place in the tab order.
void frmInvoice::BuildLists() {
    // Each list copies the geometry its box has at this point, so the boxes must already be
    // placed. The list is tied to its field number, which Combo1_Click uses to find the list and
    // the box to write.
    const auto makeList = [this](int field, const QString& accessibleName) {
        auto* list = new ComboList(this);
        list->setObjectName(QStringLiteral("Combo1(%1)").arg(field));
        list->setAccessibleName(accessibleName);
        list->setGeometry(Box(field)->geometry());
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, field] { Combo1_Click(field); });
        return list;
    };
    Combo1_2 = makeList(kEmployee, QStringLiteral("Employee"));
    Combo1_13 = makeList(kShippingMethod, QStringLiteral("Shipping Method"));
}

// Maps a field number to its list. Only the employee and shipping method fields have one; any
// other number goes to Missing.
ListControl* frmInvoice::Combo1(int index) {
    if (index == kEmployee)
        return Combo1_2;
    if (index == kShippingMethod)
        return Combo1_13;
    Missing(QStringLiteral("Combo1"), index);
}

void frmInvoice::Form_Load() {
    // AddNew is read before BeginLoad runs, so the choice of loader below uses the value the
    // dialog was opened with.
    const bool adding = AddNew;
    BeginLoad(kSalesOrders, korv::Placement::RecordDialogLevel);
    // Every money box starts at a formatted zero. A saved order's load then overwrites them. A new
    // order keeps zero freight, due and paid amounts, and its tax rate is replaced by the default.
    for (int field : {kFreight, kTaxRate, kDueAmount, kPaidAmount})
        SetText1(field, korv::FormatMoney(korv::Money()));
    Text5_1->clear();
    // The tab chain runs through all nineteen boxes in field order. The two setTabOrder calls then
    // place each list right after the box before its hidden one: employee after customer, and
    // shipping method after ship date.
    std::vector<int> order;
    for (int field = 0; field < kFieldCount; ++field)
        order.push_back(field);
    SetTabOrder(order);
    setTabOrder(Box(kCustomer), Combo1_2);
    setTabOrder(Box(kShipDate), Combo1_13);
    TableObj->FillCombo(*Combo1_2, Tables[kEmployees].TableName);
    TableObj->FillCombo(*Combo1_13, Tables[kShippingMethods].TableName);
    if (adding)
        LoadNewOrder();
    else
        LoadSavedOrder();
    // The freight label is rebuilt with the currency symbol at each load, for example "Freight
    // Charge ($)".
    findChild<QLabel*>(QStringLiteral("Label1(14)"))
        ->setText(QStringLiteral("Freight Charge (") + CurrencySymbol + u')');
    // GetShipTo also sets CustomerID, so both reflect the loaded or proposed order until a save
    // refreshes them.
    ShipTo = GetShipTo();
    FocusFirstOpenBox();
}

void frmInvoice::LoadNewOrder() {
    setWindowTitle(QStringLiteral("Add Sale Order"));
    // A new order starts on the walk-in customer. Through the customer box's text, this also fills
    // the name box and enables Edit.
    SetText1(kCustomer, QString::number(kWalkInCustomerID));
    ShowCustomerName();
    SetText1(10, DefaultCountry);
    const QDateTime now = korv::Now();
    ShowDate(kOrderDate, now);
    // The order date takes the current moment, while the ship date is built from today's date
    // alone.
    ShowDate(kShipDate, korv::WallClock(now.date()));
    const auto defaults = TableObj->ReadSalesDefaults();
    // Without stored sales defaults, the tax rate shows zero and the terms stay blank.
    SetText1(kTaxRate, korv::FormatRate(defaults ? defaults->taxRate : korv::Money()));
    SetText1(kTerms, defaults ? defaults->notes : QString());
    Combo1_2->setEnabled(true);
    // The default employee is taken only when its id is above zero and it appears in the list. If
    // it is missing from the list, the employee box is left empty rather than holding an id the
    // list cannot show.
    if (korv::NumericValue(DefaultEmployeeID) > 0) {
        SetText1(kEmployee, DefaultEmployeeID);
        SelectComboByItemData(*Combo1_2, Text1(kEmployee));
        if (Combo1_2->ListIndex() < 0)
            SetText1(kEmployee, QString());
    }
}

// The employee of a saved order stays as it is, unless it is no longer in the list.
void frmInvoice::LoadSavedOrder() {
    setWindowTitle(QStringLiteral("Modify Sale Order"));
    LoadRecord();
    // A stored customer id of zero shows as an empty box. That leaves Edit disabled and the
    // customer name blank.
    SetText1(kCustomer, ZeroToEmpty(Text1(kCustomer)));
    SelectComboByItemData(*Combo1_2, Text1(kEmployee));
    SelectComboByItemData(*Combo1_13, Text1(kShippingMethod));
    ShowCustomerName();
    Combo1_2->setEnabled(Combo1_2->ListIndex() < 0);
}

// True only when every free-text box is blank after trimming. Dates and money are left out because
// they always hold a default and would make any header look filled in.
bool frmInvoice::IsHeaderEmpty() const {
    for (int field : kFreeTextFields)
        if (!Text1(field).trimmed().isEmpty())
            return false;
    return true;
}

// The data layer stores a new order with its totals, and a modified one with its totals
// worked out again in the same write; neither takes the hidden amounts from the boxes.
bool frmInvoice::SaveRecord() {
    // A header with nothing typed counts as done: nothing is written and the dialog may close.
    if (IsHeaderEmpty())
        return true;
    // WriteRecord runs only after RecheckBoxes passes, and ShipTo is refreshed only once the write
    // succeeds.
    if (!RecheckBoxes() || !WriteRecord())
        return false;
    ShipTo = GetShipTo();
    return true;
}

// A locked box takes no key: the order date keeps its time and opens no calendar.
void frmInvoice::Text1_KeyPress(int field, char16_t& keyAscii) {
    if (Box(field)->Locked()) {
        // Setting keyAscii to 0 drops the key, so the base handler never sees it.
        keyAscii = 0;
        return;
    }
    RecordFrame::Text1_KeyPress(field, keyAscii);
}

void frmInvoice::Combo1_Click(int index) {
    ListControl* list = Combo1(index);
    // A cleared list (index -1) leaves the box's id as it was. Otherwise the selected item's data
    // becomes the id text.
    if (list->ListIndex() >= 0)
        SetText1(index, QString::number(list->ItemData(list->ListIndex())));
}

void frmInvoice::cmdCustEdit_Click() {
    RunGuarded([this] {
        // When the modify dialog reports nothing done, the name is not read again. Otherwise it is
        // reread, since the customer's name may have changed.
        if (!choice::ModifyRecord(this, kCustomers, korv::WholeNumberValue(Text1(kCustomer))))
            return;
        korv::BusyPointer busy;
        ShowCustomerName();
    });
}

void frmInvoice::cmdCustAdd_Click() {
    RunGuarded([this] {
        const auto added = choice::AddRecord(this, kCustomers);
        // An add that was cancelled, or that gave back no id, leaves the order's customer as it
        // was.
        if (!added || added->id.isEmpty())
            return;
        korv::BusyPointer busy;
        TakeCustomer(added->id);
    });
}

void frmInvoice::cmdCustSrch_Click() {
    RunGuarded([this] {
        const auto found = choice::FindRecord(this, kCustomers);
        if (!found)
            return;
        korv::BusyPointer busy;
        TakeCustomer(found->id);
    });
}

void frmInvoice::TakeCustomer(const QString& customerID) {
    if (customerID.isEmpty())
        return;
    // Choosing the same customer again keeps the shipping boxes. Choosing a different one clears
    // fields 5 to 11, name through phone.
    if (customerID != Text1(kCustomer))
        for (int field = kShippingName; field <= kPhone; ++field)
            SetText1(field, QString());
    SetText1(kCustomer, customerID);
    ShowCustomerName();
}

void frmInvoice::cmdCopyFromBillInfo_Click() {
    RunGuarded([this] {
        if (Text1(kCustomer).isEmpty()) {
            korv::ShowMessage(QStringLiteral("You must select a Customer."),
                              korv::MessageIcon::Exclamation);
            return;
        }
        korv::BusyPointer busy;
        // Seven values, from kPhone - kShippingName + 1 = 11 - 5 + 1, one for each box from name
        // to phone: values[0] goes to field 5 and values[6] to field 11.
        std::array<QString, kPhone - kShippingName + 1> values;
        // When the read fails, the shipping boxes keep what they held.
        if (!TableObj->GetCustomerShipInfo(Text1(kCustomer), values[0], values[1], values[2],
                                           values[3], values[4], values[5], values[6]))
            return;
        for (int field = kShippingName; field <= kPhone; ++field)
            SetText1(field, values[field - kShippingName]);
    });
}

void frmInvoice::ShowCustomerName() {
    // When no customer comes back for the id, including an empty customer box, the name box is
    // cleared.
    const auto customer = TableObj->ReadCustomerAddress(korv::WholeNumberValue(Text1(kCustomer)));
    Text5_1->setText(customer ? customer->name : QString());
}

// Six lines of name to country, each "  " + text + CR LF, empty ones too; also the customer.
QString frmInvoice::GetShipTo() {
    QString block;
    for (int field = kShippingName; field <= kShipToLast; ++field)
        block += QStringLiteral("  ") + Text1(field) + korv::kCrLf;
    // Setting CustomerID here ties it to every ShipTo refresh. A customer id of 0 is passed on as
    // empty.
    CustomerID = ZeroToEmpty(Text1(kCustomer));
    return block;
}
