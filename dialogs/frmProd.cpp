#include "frmProd.h"

#include "BusyPointer.h"
#include "ComboList.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "FormHelpers.h"
#include "MessageService.h"
#include "NumericText.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <optional>

namespace {

enum Field {
    kProductID = 0,
    kCategoryID = 3,
    kSupplierID = 4,
    kCost = 6,
    kMarkup = 7,
    kUnitPrice = 8,
    kUnitsInStock = 10,
    kUnitsOnOrder = 11,
    kDiscontinued = 14,
    kSku = 15,
};

// The figures that work one another out.
constexpr std::array<int, 3> kFigures = {kCost, kMarkup, kUnitPrice};

constexpr int kBoxLeft = 1920;
constexpr int kNameWidth = 4200;
constexpr int kCodeWidth = 2400;
constexpr int kFigureWidth = 1335;

// An amount as a box of the format shows it: a markup to the cent, a price or cost to its places.
QString FigureText(korv::Money value, const QString& format) {
    return korv::FormatText(value.PlainText(), format);
}

// A computed value as its box shows it, or none when its text would not fit the box: such a
// value is refused, never cut short or clamped to the largest amount.
std::optional<QString> FittingText(std::optional<korv::Money> value, const QString& format) {
    constexpr int kMoneyBoxLength = 14;
    if (!value)
        return std::nullopt;
    QString text = FigureText(*value, format);
    if (text.size() > kMoneyBoxLength)
        return std::nullopt;
    return text;
}

// No cost, no markup: a price typed over a cost of 0 is not divided by it.
std::optional<korv::Money> MarkupFrom(korv::Money cost, korv::Money unitPrice) {
    if (cost <= korv::Money())
        return korv::Money();
    return korv::Money::MarkupFrom(cost, unitPrice);
}

} // namespace

frmProd::frmProd() : RecordFrame(QStringLiteral("frmProd"), 6600, 8280, kProducts) {
    BuildBorder(120, 480, 6360, 7080, TableDisplayName(kProducts));
    AddRows({{0, "Product ID", 720, 955},
             {15, "SKU", 1080, kCodeWidth},
             {16, "MPN", 1440, kCodeWidth},
             {1, "Product Name", 1800, kNameWidth},
             {2, "Description", 2160, kNameWidth},
             {3, "Category", 2520, kNameWidth},
             {4, "Supplier ID", 2880, 955},
             {5, "Serial Number", 3240, kCodeWidth},
             {6, "Cost", 3600, kFigureWidth},
             {7, "Markup (%)", 3960, kFigureWidth},
             {8, "Unit Price", 4320, kFigureWidth}},
            kBoxLeft);
    for (int field : kFigures)
        Box(field)->setAlignment(Qt::AlignRight);
    // The category box keeps the id under the list that shows the name.
    korv::form::MakeGrey(*Box(kCategoryID));
    Box(kCategoryID)->setFocusPolicy(Qt::NoFocus);
    Combo1_3 = new ComboList(this);
    Combo1_3->setObjectName(QStringLiteral("Combo1(3)"));
    Combo1_3->setAccessibleName(QStringLiteral("Category"));
    korv::form::Place(Combo1_3, kBoxLeft, 2520, kNameWidth, 300);
    connect(Combo1_3, &QComboBox::currentIndexChanged, this, &frmProd::Combo1_Click);
    BuildSupplierRow();
    BuildQuantityGroups();
    BuildButtons(4230, 5385, 7680, 6110, 60);
}

void frmProd::BuildSupplierRow() {
    korv::form::MakeGrey(*Box(kSupplierID));
    connect(Box(kSupplierID), &QLineEdit::textChanged, this, &frmProd::Text1_Change);
    Text5_4 = korv::form::LockedBox(this, QStringLiteral("Text5(4)"), 2940, 2880, 2100);
    korv::form::MakeGrey(*Text5_4);
    Text5_4->setAccessibleName(QStringLiteral("Supplier Name"));
    const choice::Buttons buttons =
        choice::BuildButtons(this, {"cmdSupplierEdit", "cmdSupplierAdd", "cmdSupplierSrch"},
                             {"Modify Supplier", "Add Supplier", "Find Supplier"}, 5100, 2865);
    cmdSupplierEdit = buttons.edit;
    cmdSupplierAdd = buttons.add;
    cmdSupplierSrch = buttons.find;
    cmdSupplierEdit->setEnabled(false);
    connect(cmdSupplierEdit, &QToolButton::clicked, this, &frmProd::cmdSupplierEdit_Click);
    connect(cmdSupplierAdd, &QToolButton::clicked, this, &frmProd::cmdSupplierAdd_Click);
    connect(cmdSupplierSrch, &QToolButton::clicked, this, &frmProd::cmdSupplierSrch_Click);
}

void frmProd::BuildQuantityGroups() {
    constexpr int kGroupWidth = 6120;
    constexpr int kGroupLabel = 360;
    BuildGroup(QStringLiteral("Label2"), QStringLiteral("Quantity Info"), 240, 4740, kGroupWidth,
               1080);
    AddRows({{9, "Quantity per Unit", 5040, kFigureWidth, kGroupLabel},
             {10, "Units in Stock", 5400, kFigureWidth, kGroupLabel}},
            kBoxLeft);
    BuildGroup(QStringLiteral("Label3"), QStringLiteral("Reorder Info"), 240, 5940, kGroupWidth,
               1080);
    AddRows({{12, "Units to Reorder", 6240, kFigureWidth, kGroupLabel},
             {13, "Reorder Level", 6600, kFigureWidth, kGroupLabel}},
            kBoxLeft);
    AddField(kUnitsOnOrder, QStringLiteral("Units on Order"), 3480, 6240, kFigureWidth, 4920);
    korv::form::MakeGrey(*Box(kUnitsOnOrder));
    // The stored flag lives in a box nobody sees; the check box beside it is what is clicked.
    AddField(kDiscontinued, QStringLiteral("Discontinued"), 240, 7200, 955, kBoxLeft);
    Box(kDiscontinued)->hide();
    findChild<QLabel*>(QStringLiteral("Label1(14)"))->hide();
    Check1_14 = new QCheckBox(QStringLiteral("Discontinued"), this);
    Check1_14->setObjectName(QStringLiteral("Check1(14)"));
    korv::form::Place(Check1_14, kBoxLeft, 7200, 2400, 300);
    connect(Check1_14, &QCheckBox::toggled, this, &frmProd::Check1_Click);
}

void frmProd::Form_Load() {
    BeginLoad(kProducts, korv::Placement::RecordDialog);
    Text5_4->clear();
    {
        const QSignalBlocker quiet(Check1_14);
        Check1_14->setChecked(false);
    }
    SetTabChain({Box(0),    Box(15), Box(16),         Box(1),         Box(2),         Combo1_3,
                 Box(4),    Box(5),  Box(6),          Box(7),         Box(8),         Box(9),
                 Box(10),   Box(11), Box(12),         Box(13),        Check1_14,      cmdOK,
                 cmdCancel, Text5_4, cmdSupplierEdit, cmdSupplierAdd, cmdSupplierSrch});
    TableObj->FillCombo(*Combo1_3, Tables[kProductCategories].TableName);
    SetStockOpen(AddNew);
    if (LoadForEdit(QStringLiteral("Add Product"), QStringLiteral("Modify Product")))
        LoadForAdd();
    else
        ShowLoadedRecord();
    KeepFiguresShown();
    SetTableTitle(TableDisplayName(kProducts));
    findChild<QLabel*>(QStringLiteral("Label1(6)"))
        ->setText(QStringLiteral("Cost (") + CurrencySymbol + u')');
    findChild<QLabel*>(QStringLiteral("Label1(8)"))
        ->setText(QStringLiteral("Unit Price (") + CurrencySymbol + u')');
    Box(kSku)->setFocus();
}

// Units in Stock takes the opening stock of a new product; afterwards only stock postings
// change it.
void frmProd::SetStockOpen(bool open) {
    TextBox* stock = Box(kUnitsInStock);
    stock->SetLocked(!open);
    stock->SetBackColor(open ? QColor(Qt::white) : korv::form::GreyColour());
    stock->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
}

void frmProd::LoadForAdd() {
    const QString zero = korv::FormatMoney(korv::Money());
    for (int field : kFigures)
        SetText1(field, zero);
    SetText1(kUnitsOnOrder, QStringLiteral("0"));
    QString markup;
    if (TableObj->GetSalesMarkup(markup))
        SetText1(kMarkup, korv::FormatText(markup, korv::kFormatMoney));
}

void frmProd::ShowLoadedRecord() {
    if (korv::NumericValue(Text1(kDiscontinued)) == -1)
        Check1_14->setChecked(true);
    SetText1(kSupplierID, ZeroToEmpty(Text1(kSupplierID)));
    SelectComboByItemData(*Combo1_3, Text1(kCategoryID));
    ShowSupplierName();
}

void frmProd::ShowSupplierName() {
    const auto supplier = Text1(kSupplierID).isEmpty()
                              ? std::nullopt
                              : TableObj->ReadSupplierInfo(IdOf(Text1(kSupplierID)));
    Text5_4->setText(supplier ? supplier->name : QString());
}

void frmProd::SetSupplier(const QString& supplierID) {
    if (supplierID.isEmpty())
        return;
    korv::BusyPointer busy;
    SetText1(kSupplierID, supplierID);
    ShowSupplierName();
}

bool frmProd::ValidateFields() {
    return RequireCaption(1) && RequireCaption(2) && RequireCaption(5);
}

// The product, its opening-balance row and its default SKU go in together or not at all.
bool frmProd::InsertRecord(QString& added) {
    return TableObj->AddNewProduct(added);
}

// Never writes the stock counts: others may have posted stock while the dialog was open.
bool frmProd::ChangeRecord() {
    return TableObj->UpdateProduct();
}

// Leaving a figure box shows it as the box does (the markup to the cent, a price or cost to
// its places) and, when the person changed it, works out the other side: the price from cost
// and markup, or the markup from cost and price. The cost is never computed. A box only passed
// through changes nothing.
bool frmProd::LeaveBox(int field) {
    bool kept = true;
    RunGuarded([&] {
        if (IsFigure(field)) {
            RoundFigure(field);
            kept = WorkOutFrom(field);
        }
        Box(field)->SetBackColor(Qt::white);
    });
    return kept;
}

// Each figure rounded again, and what a figure the person changed works out worked out again,
// so a figure changed but never left still counts, and a price typed keeps what was typed.
bool frmProd::CheckBoxRules() {
    for (int field : kFigures)
        RoundFigure(field);
    for (int field : kFigures)
        if (!WorkOutFrom(field))
            return false;
    return true;
}

bool frmProd::IsFigure(int field) const {
    return std::find(kFigures.begin(), kFigures.end(), field) != kFigures.end();
}

int frmProd::WorkedOutFrom(int field) {
    return field == kUnitPrice ? kMarkup : kUnitPrice;
}

void frmProd::RoundFigure(int field) {
    SetText1(field, FigureText(korv::Money::FromText(Text1(field)), BoxFormat(Table(), field)));
}

void frmProd::KeepFiguresShown() {
    for (int field : kFigures)
        KeepFigureShown(field);
}

// A figure still showing what the dialog last put there (loaded, worked out or taken) works
// nothing out; one the person changed does, and counts as taken only once that succeeded.
bool frmProd::WorkOutFrom(int field) {
    if (!FigureChanged(field))
        return true;
    if (!ShowComputedFigure(WorkedOutFrom(field)))
        return false;
    KeepFigureShown(field);
    return true;
}

// A figure too large for its box is refused with a message; the box keeps what it showed.
// Both ways work from the same amounts: a loaded figure the person left untouched counts at its
// full precision, as a save writes it; one the person edited counts as it shows. The figure
// worked out is stored as it shows.
bool frmProd::ShowComputedFigure(int field) {
    const korv::Money cost = TableObj->BoxAmount(Table(), kCost);
    const auto figure = FittingText(
        field == kMarkup ? MarkupFrom(cost, TableObj->BoxAmount(Table(), kUnitPrice))
                         : korv::Money::PriceFrom(cost, TableObj->BoxAmount(Table(), kMarkup)),
        BoxFormat(Table(), field));
    if (figure) {
        SetText1(field, *figure);
        KeepFigureShown(field);
        TakeAsEdited(field);
        return true;
    }
    korv::ShowMessage(QStringLiteral("The ") + Table().Captions[field] +
                          QStringLiteral(" worked out from these figures is too large."),
                      korv::MessageIcon::Exclamation);
    return false;
}

void frmProd::Combo1_Click(int index) {
    if (index >= 0)
        SetText1(kCategoryID, QString::number(Combo1_3->ItemData(index)));
}

void frmProd::Check1_Click(bool checked) {
    SetText1(kDiscontinued, checked ? QStringLiteral("-1") : QStringLiteral("0"));
}

void frmProd::Text1_Change() {
    cmdSupplierEdit->setEnabled(!Text1(kSupplierID).isEmpty());
}

void frmProd::cmdSupplierEdit_Click() {
    RunGuarded([this] {
        if (!choice::ModifyRecord(this, kSuppliers, korv::WholeNumberValue(Text1(kSupplierID))))
            return;
        korv::BusyPointer busy;
        ShowSupplierName();
    });
}

void frmProd::cmdSupplierAdd_Click() {
    RunGuarded([this] {
        if (const auto added = choice::AddRecord(this, kSuppliers))
            SetSupplier(added->id);
    });
}

void frmProd::cmdSupplierSrch_Click() {
    RunGuarded([this] {
        if (const auto found = choice::FindRecord(this, kSuppliers))
            SetSupplier(found->id);
    });
}
