#include "frmRecordSales.h"

#include "BusyPointer.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DbError.h"
#include "DialogMembers.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "FormHelpers.h"
#include "MessageService.h"
#include "Money.h"
#include "NumericText.h"
#include "RegionalFigure.h"
#include "SalesControls.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QLabel>
#include <QToolButton>
#include <cmath>

namespace {

using enum sales::SaleDetailField;

constexpr int kBoxLeft = 1800;
constexpr int kBoxWidth = 1215;
constexpr int kBesideLeft = kBoxLeft + kBoxWidth + 60;
constexpr int kRowTop = 420;
constexpr int kPitch = 345;
constexpr int kDiscountMaxLength = 6;
const QColor kLightYellow(0xFF, 0xFF, 0xC0);

constexpr int RowTop(int field) {
    return kRowTop + field * kPitch;
}

const QString kDiscountRange = QStringLiteral("You must enter Discount between 0 and 100.");

korv::Money MoneyIn(const QString& text) {
    return korv::Money::FromText(text);
}

// The quantity as the warning reads it: a number, or a failure when the box holds none.
qint64 StrictQuantity(const QString& text) {
    if (!korv::IsNumeric(text))
        throw db::Error(QStringLiteral("Type mismatch"));
    return static_cast<qint64>(korv::NumericValue(text));
}

bool DiscountInRange(const QString& text) {
    const double discount = korv::NumericValue(text);
    return discount >= 0 && discount <= 100;
}

} // namespace

frmRecordSales::frmRecordSales()
    : RecordFrame(QStringLiteral("frmRecordSales"), 6855, 3780, kSalesOrderDetails) {
    setWindowFlag(Qt::Window); // shown in the task bar while open
    BuildGroup(QStringLiteral("Frame1"), QStringLiteral("Sale Order Detail"), 120, 60, 6615, 2880);
    AddRows({{kOrderDetailID, "Order Detail ID", RowTop(0), kBoxWidth},
             {kOrderID, "Sales  Order ID", RowTop(1), kBoxWidth},
             {kProductID, "Product ID", RowTop(2), kBoxWidth},
             {kQuantity, "Quantity", RowTop(3), kBoxWidth},
             {kCost, "Cost", RowTop(4), kBoxWidth},
             {kDiscount, "Discount (%)", RowTop(5), kBoxWidth},
             {kUnitPrice, "Unit Price", RowTop(6), kBoxWidth}},
            kBoxLeft);
    for (int field : {kOrderID, kProductID})
        korv::form::MakeGrey(*Box(field));
    for (int field : {kCost, kDiscount, kUnitPrice})
        Box(field)->setAlignment(Qt::AlignRight);
    Text5_1 = korv::form::GreyBox(this, QStringLiteral("Text5(1)"), QStringLiteral("PO Number"),
                                  kBesideLeft, RowTop(kOrderID), 2400);
    BuildProductRow();
    lblStocked_0 = korv::form::CaptionBeside(this, QStringLiteral("Stocked"), kBesideLeft,
                                             RowTop(kQuantity), 720);
    lblStocked_0->setObjectName(QStringLiteral("lblStocked(0)"));
    lblStocked_1 = korv::form::FigureCaption(this, QStringLiteral("0"), kBesideLeft + 780,
                                             RowTop(kQuantity) + 30, 1200);
    lblStocked_1->setObjectName(QStringLiteral("lblStocked(1)"));
    lblStocked_1->setAccessibleName(QStringLiteral("Stocked"));
    lblWarning = korv::form::CaptionBeside(this, QStringLiteral("Warning: Quantity > Stocked."),
                                           kBesideLeft, RowTop(kCost), 3300);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    QPalette red = lblWarning->palette();
    red.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    lblWarning->setPalette(red);
    BuildButtons(4320, 5520, 3060, 120, 3030);
}

void frmRecordSales::BuildProductRow() {
    Text5_2 = korv::form::GreyBox(this, QStringLiteral("Text5(2)"), QStringLiteral("Product Name"),
                                  kBesideLeft, RowTop(kProductID), 2400);
    int left = kBesideLeft + 2460;
    const int top = RowTop(kProductID);
    cmdProdEdit = PictureButton(this, QStringLiteral("cmdProdEdit"), ToolIcon::Edit,
                                QStringLiteral("Modify Product"), left, top, picture::kSale);
    cmdProdAdd = PictureButton(this, QStringLiteral("cmdProdAdd"), ToolIcon::Add,
                               QStringLiteral("Add Product"), left += 360, top, picture::kSale);
    cmdProdSrch = PictureButton(this, QStringLiteral("cmdProdSrch"), ToolIcon::Find,
                                QStringLiteral("Find Product"), left += 360, top, picture::kSale);
    connect(cmdProdEdit, &QToolButton::clicked, this, &frmRecordSales::cmdProdEdit_Click);
    connect(cmdProdAdd, &QToolButton::clicked, this, &frmRecordSales::cmdProdAdd_Click);
    connect(cmdProdSrch, &QToolButton::clicked, this, &frmRecordSales::cmdProdSrch_Click);
    connect(Box(kProductID), &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdProdEdit->setEnabled(!text.isEmpty()); });
}

void frmRecordSales::Form_Load() {
    BeginLoad(kSalesOrderDetails, korv::Placement::RecordDialogLevel);
    m_lastFigureSet = 0;
    const bool deleting = DeleteRecord;
    for (int field = kQuantity; field <= kUnitPrice; ++field) {
        Box(field)->SetLocked(deleting);
        Box(field)->SetBackColor(field == kUnitPrice ? kLightYellow : Qt::white);
    }
    lblWarning->setVisible(false);
    SetTabOrder({0, 1, 2, 3, 4, 5, 6});
    SetText1(kQuantity, QStringLiteral("1"));
    for (int field : {kCost, kDiscount, kUnitPrice})
        SetText1(field, korv::FormatMoney(korv::Money()));
    KeepPriceFiguresShown();
    txtUnitPrice = korv::Money();
    m_productCost = korv::Money();
    m_productPrice = korv::Money();
    ShowUnitsInStock(0);
    Text5_2->clear();
    SetText1(kOrderID, SalesOrderID);
    Text5_1->setText(PONumber);
    setWindowTitle(deleting ? QStringLiteral("Delete Sale Order Detail")
                            : QStringLiteral("Add Product to Sale Order"));
    Box(kCost)->setEnabled(deleting);
    for (QToolButton* button : {cmdProdEdit, cmdProdAdd, cmdProdSrch})
        button->setEnabled(!deleting);
    cmdProdEdit->setEnabled(false);
    if (deleting)
        LoadLineToDelete();
    findChild<QLabel*>(QStringLiteral("Label1(4)"))
        ->setText(QStringLiteral("Cost (") + CurrencySymbol + u')');
    findChild<QLabel*>(QStringLiteral("Label1(6)"))
        ->setText(QStringLiteral("Unit Price (") + CurrencySymbol + u')');
    (deleting ? static_cast<QWidget*>(cmdCancel) : Box(kQuantity))->setFocus();
}

// The line keeps its stored cost; the product gives only its list price, stock and name.
void frmRecordSales::LoadLineToDelete() {
    RecordID = korv::WholeNumberValue(OrderDetailID);
    LoadRecord();
    if (const auto product = TableObj->ProductPricesOf(IdOf(Text1(kProductID)))) {
        txtUnitPrice = product->unitPrice;
        ShowUnitsInStock(product->unitsInStock);
        Text5_2->setText(product->productName);
    }
    for (QToolButton* button : {cmdProdEdit, cmdProdAdd, cmdProdSrch})
        button->setEnabled(false);
}

void frmRecordSales::Form_Unload() {
    RecordFrame::Form_Unload();
    DeleteRecord = false;
    ModifyRecord = false;
}

// The line, its stock, its ledger row and the order's totals are one write in the data layer;
// a write that fails keeps the dialog open as it was.
bool frmRecordSales::SaveRecord() {
    return DeleteRecord ? DeleteLine() : AddLine();
}

// The line deleted is the one shown when the question was asked.
bool frmRecordSales::DeleteLine() {
    const QString lineID = Text1(kOrderDetailID);
    const qint64 productID = IdOf(Text1(kProductID));
    const qint64 quantity = korv::WholeNumberValue(Text1(kQuantity));
    if (korv::ShowMessage(QStringLiteral("Are you sure you want to delete this record and "
                                         "return items to Stock?"),
                          korv::MessageIcon::Exclamation,
                          korv::MessageButtons::YesNo) != korv::MessageAnswer::Yes)
        return false;
    korv::BusyPointer busy;
    if (lineID.isEmpty()) {
        korv::ShowMessage(QStringLiteral("You must enter an Order Detail."),
                          korv::MessageIcon::Exclamation);
        return false;
    }
    return TableObj->DeleteSaleLine(IdOf(lineID), productID, quantity).has_value();
}

// A cost or price box still showing the product's figure, untouched, sells at the product's
// own figure whole, as the point-of-sale pane does; one the person changed sells as it shows.
bool frmRecordSales::AddLine() {
    korv::BusyPointer busy;
    if (!RecheckBoxes() || !ValidateFields())
        return false;
    const korv::Money cost = AmountKeeping(m_productCost, Text1(kCost), Text1Edited(kCost));
    const korv::Money price =
        AmountKeeping(m_productPrice, Text1(kUnitPrice), Text1Edited(kUnitPrice));
    return TableObj
        ->AddSaleLine({IdOf(Text1(kOrderID)), IdOf(Text1(kProductID)),
                       korv::WholeNumberValue(Text1(kQuantity)), cost, MoneyIn(Text1(kDiscount)),
                       price})
        .has_value();
}

// The checks of a new line, each with its message; the focus stays where it was.
bool frmRecordSales::ValidateFields() {
    const auto refuse = [](const QString& message) {
        korv::ShowMessage(message, korv::MessageIcon::Exclamation);
        return false;
    };
    if (Text1(kOrderID).isEmpty())
        return refuse(QStringLiteral("You must enter a Sale Order."));
    if (Text1(kProductID).isEmpty())
        return refuse(QStringLiteral("You must enter a Product."));
    const double quantity = korv::NumericValue(Text1(kQuantity));
    if (quantity <= 0)
        return refuse(QStringLiteral("You must enter Quantity > 0."));
    if (quantity != std::trunc(quantity))
        return refuse(QStringLiteral("You must enter a whole Quantity."));
    if (!DiscountInRange(Text1(kDiscount)))
        return refuse(kDiscountRange);
    return true;
}

void frmRecordSales::Text1_GotFocus(int field) {
    if (field > kProductID && !Box(field)->Locked())
        HighlightField(*Box(field));
}

// A discount is at most 6 characters and takes nothing more once it is above 100.
bool frmRecordSales::Text1_KeyAllowed(int field, const QString& text, qsizetype position,
                                      QChar key) const {
    if (field == kDiscount && (text.size() >= kDiscountMaxLength || korv::NumericValue(text) > 100))
        return false;
    return RecordFrame::Text1_KeyAllowed(field, text, position, key);
}

bool frmRecordSales::LeaveBox(int field) {
    if (field <= kProductID)
        return true;
    bool kept = true;
    RunGuarded([&] {
        if (field == kQuantity && korv::NumericValue(Text1(kProductID)) > 0)
            SetStockWarning();
        if (field != kQuantity)
            RoundFigure(field);
        if (field == kDiscount || field == kUnitPrice)
            kept = WorkOutOnLeave(field);
        Box(field)->SetBackColor(field == kUnitPrice ? kLightYellow : Qt::white);
    });
    return kept;
}

// The figures rounded again, and what the figure the person set last (a box changed but never
// left included) works out worked out again from the list price of the product now chosen.
bool frmRecordSales::CheckBoxRules() {
    for (int field : {kCost, kDiscount, kUnitPrice})
        if (IsOpen(*Box(field)))
            RoundFigure(field);
    for (int field : {kDiscount, kUnitPrice})
        if (IsOpen(*Box(field)) && FigureChanged(field))
            m_lastFigureSet = field;
    return m_lastFigureSet == 0 || WorkOutFrom(m_lastFigureSet);
}

// A discount or price the person changed works out the other. One only passed through works
// nothing out, unless it is the figure the person set last: leaving it again applies it to the
// list price of the product chosen since, and otherwise gives what it gave before.
bool frmRecordSales::WorkOutOnLeave(int field) {
    if (FigureChanged(field))
        m_lastFigureSet = field;
    else if (field != m_lastFigureSet)
        return true;
    return WorkOutFrom(field);
}

void frmRecordSales::KeepPriceFiguresShown() {
    KeepFigureShown(kDiscount);
    KeepFigureShown(kUnitPrice);
}

// The discount to the cent, a cost or price to its places.
void frmRecordSales::RoundFigure(int field) {
    SetText1(field, korv::FormatText(Text1(field), BoxFormat(Table(), field)));
}

// The figure worked out comes from one the person set, so it stores what it shows.
bool frmRecordSales::WorkOutFrom(int field) {
    if (field == kDiscount)
        PriceFromDiscount();
    else
        DiscountFromPrice();
    TakeAsEdited(field == kDiscount ? kUnitPrice : kDiscount);
    KeepPriceFiguresShown();
    return CheckDiscountRange();
}

void frmRecordSales::SetStockWarning() {
    const qint64 quantity = StrictQuantity(Text1(kQuantity));
    lblWarning->setVisible(m_unitsInStock < quantity);
}

void frmRecordSales::ShowUnitsInStock(qint64 units) {
    m_unitsInStock = units;
    lblStocked_1->setText(korv::RegionalCountText(units));
}

// The discount's share of the whole list price comes off it; the price keeps the four places
// the file holds, as its box shows them.
void frmRecordSales::PriceFromDiscount() {
    const korv::Money list = txtUnitPrice;
    const korv::Money discount = MoneyIn(Text1(kDiscount));
    SetText1(kUnitPrice, korv::FormatRate(list.PercentOf(korv::Money::FromWhole(100) - discount)));
}

// A price above the list price is a negative discount, which the range check refuses.
void frmRecordSales::DiscountFromPrice() {
    const korv::Money list = txtUnitPrice;
    const korv::Money price = MoneyIn(Text1(kUnitPrice));
    const korv::Money discount =
        list > korv::Money() ? (list - price).PercentageOf(list) : korv::Money();
    SetText1(kDiscount, korv::FormatMoney(discount));
}

bool frmRecordSales::CheckDiscountRange() {
    if (DiscountInRange(Text1(kDiscount)))
        return true;
    korv::ShowMessage(kDiscountRange, korv::MessageIcon::Exclamation);
    return false;
}

void frmRecordSales::ShowProduct(const QString& productID) {
    korv::BusyPointer busy;
    SetText1(kProductID, productID);
    ShowStoredFigure(kCost, korv::FormatMoney(korv::Money()));
    ShowStoredFigure(kUnitPrice, korv::FormatMoney(korv::Money()));
    ShowUnitsInStock(0);
    Text5_2->clear();
    txtUnitPrice = korv::Money();
    m_productCost = korv::Money();
    m_productPrice = korv::Money();
    const auto product = TableObj->ProductPricesOf(IdOf(productID));
    if (!product)
        return;
    m_productCost = product->cost;
    m_productPrice = product->unitPrice;
    ShowStoredFigure(kCost, korv::FormatRate(product->cost));
    ShowStoredFigure(kUnitPrice, korv::FormatRate(product->unitPrice));
    txtUnitPrice = product->unitPrice;
    ShowUnitsInStock(product->unitsInStock);
    Text5_2->setText(product->productName);
}

void frmRecordSales::cmdProdEdit_Click() {
    RunGuarded([this] {
        if (choice::ModifyRecord(this, kProducts, korv::WholeNumberValue(Text1(kProductID))))
            ShowProduct(Text1(kProductID));
    });
}

void frmRecordSales::cmdProdAdd_Click() {
    RunGuarded([this] {
        if (const auto added = choice::AddRecord(this, kProducts); added && !added->id.isEmpty())
            ShowProduct(added->id);
    });
}

void frmRecordSales::cmdProdSrch_Click() {
    RunGuarded([this] {
        const auto found = choice::FindRecord(this, kProducts);
        if (!found)
            return;
        ShowProduct(found->id);
        SetStockWarning();
    });
}
