#include "frmCustReturn.h"

#include "BusyPointer.h"
#include "ClickKeys.h"
#include "ComboList.h"
#include "CrLf.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "FormHelpers.h"
#include "Globals.h"
#include "MessageService.h"
#include "NumericText.h"
#include "OrderFigures.h"
#include "OrderMoney.h"
#include "Placement.h"
#include "RecordFrame.h"
#include "RegionalFigure.h"
#include "SalesControls.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

using korv::form::CaptionBeside;
using korv::form::Place;

namespace {

using enum sales::SaleDetailField;

constexpr int kLabelLeft = 240;
constexpr int kBoxLeft = 1680;
constexpr int kBoxWidth = 1335;
constexpr int kBesideLeft = kBoxLeft + kBoxWidth + 60;
constexpr int kBesideWidth = 2040;
constexpr int kFigureLeft = 4200;
constexpr int kFigureWidth = 1080;

constexpr int kQuantityDigits = 9;

// A text of several lines as a box or label shows it: one line break between lines.
QString AsShown(QString text) {
    return text.replace(korv::kCrLf, QStringLiteral("\n"));
}

// A bordered white label that shows a figure, right-aligned.
QLabel* FigureLabel(QWidget* form, const QString& name, const QString& text, int left, int top,
                    int width) {
    QLabel* label = korv::form::FigureCaption(form, text, left, top, width, 285);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    return label;
}

TextBox* LineBox(QWidget* form, const QString& name, int top, int width = kBoxWidth,
                 int left = kBoxLeft) {
    TextBox* box = korv::form::LockedBox(form, name, left, top, width);
    korv::form::MakeGrey(*box);
    return box;
}

} // namespace

frmCustReturn::frmCustReturn() {
    setObjectName(QStringLiteral("frmCustReturn"));
    setWindowTitle(QStringLiteral("Customer Return"));
    korv::form::MakeFixedDialog(*this, 9705, 3795);
    // No close box: Close is the one way out.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    BuildLineFrame();
    BuildReimbursementFrame();
    cmdCustRtrn =
        korv::form::Button(this, QStringLiteral("cmdCustRtrn"), QStringLiteral("Customer Return"),
                           PelButtons::btnSizeLong, 5760, 3360);
    cmdCustRtrn->setAccessibleName(QStringLiteral("Customer Return"));
    cmdOK =
        korv::form::SmallButton(this, QStringLiteral("cmdOK"), QStringLiteral("Close"), 8160, 3360);
    cmdOK->setAccessibleName(QStringLiteral("Close"));
    PelButtons::OnClick(cmdCustRtrn, this, &frmCustReturn::cmdCustRtrn_Click);
    PelButtons::OnClick(cmdOK, this, &frmCustReturn::cmdOK_Click);
    cmdHelp = BuildHelpButton(this, 9240, 3330);
    connect(cmdHelp, &QToolButton::clicked, this, &frmCustReturn::cmdHelp_Click);
}

frmCustReturn::~frmCustReturn() = default;

void frmCustReturn::BuildLineFrame() {
    BuildTitledFrame(this, QStringLiteral("Frame1"), QStringLiteral("Sale Order Detail"), 120, 60,
                     5340, 3180);
    const std::array<const char*, 7> labels = {
        "Order Detail ID", "Sales  Order ID", "Product ID", "Quantity", "Cost",
        "Discount (%)",    "Unit Price"};
    const std::array<int, 7> tops = {420, 780, 1140, 0, 1860, 2220, 2580};
    for (int field = 0; field < 7; ++field) {
        m_Text1[field] = LineBox(this, QStringLiteral("Text1(%1)").arg(field), tops[field]);
        m_Text1[field]->setAccessibleName(QString::fromLatin1(labels[field]));
        if (field == kQuantity)
            continue;
        QLabel* caption = CaptionBeside(this, QString::fromLatin1(labels[field]), kLabelLeft,
                                        tops[field], kBoxLeft - kLabelLeft - 60);
        caption->setObjectName(QStringLiteral("Label1(%1)").arg(field));
        caption->setBuddy(m_Text1[field]);
    }
    // The line's quantity is written here before the change goes to the data layer.
    m_Text1[kQuantity]->hide();
    const QStringList formats = CatalogueFormats(kSalesOrderDetails);
    for (int field : {kCost, kDiscount, kUnitPrice}) {
        m_Text1[field]->setEnabled(false);
        m_Text1[field]->setAlignment(Qt::AlignRight);
        // Shown as the figure boxes of the sale line are, as the region writes figures.
        m_Text1[field]->SetKeyRule(KeyRuleOf(formats.value(field)));
    }
    m_Text1[kUnitPrice]->SetBackColor(QColor(0xFF, 0xFF, 0xC0));
    lblCostCaption = findChild<QLabel*>(QStringLiteral("Label1(4)"));
    lblUnitPriceCaption = findChild<QLabel*>(QStringLiteral("Label1(6)"));

    // The list of the order's lines lies over the line's id box.
    Combo1_0 = new ComboList(this);
    Combo1_0->setObjectName(QStringLiteral("Combo1(0)"));
    Combo1_0->setAccessibleName(QStringLiteral("Order Detail ID"));
    Place(Combo1_0, kBoxLeft, tops[kOrderDetailID], kBoxWidth, 300);
    findChild<QLabel*>(QStringLiteral("Label1(0)"))->setBuddy(Combo1_0);
    connect(Combo1_0, &QComboBox::currentIndexChanged, this, &frmCustReturn::Combo1_Click);

    Text5_1 = LineBox(this, QStringLiteral("Text5(1)"), tops[kOrderID], kBesideWidth, kBesideLeft);
    Text5_1->setAccessibleName(QStringLiteral("PO Number"));
    Text5_2 =
        LineBox(this, QStringLiteral("Text5(2)"), tops[kProductID], kBesideWidth, kBesideLeft);
    Text5_2->setAccessibleName(QStringLiteral("Product Name"));

    txtQtyToRtrn = new TextBox(this);
    txtQtyToRtrn->setObjectName(QStringLiteral("txtQtyToRtrn"));
    txtQtyToRtrn->setAccessibleName(QStringLiteral("Qty to Return"));
    txtQtyToRtrn->SetBackColor(Qt::white);
    Place(txtQtyToRtrn, kBoxLeft, 1500, kBoxWidth, 300);
    CaptionBeside(this, QStringLiteral("Qty to Return"), kLabelLeft, 1500, 1380)
        ->setBuddy(txtQtyToRtrn);
    connect(txtQtyToRtrn, &TextBox::GotFocus, this, [this] { HighlightField(*txtQtyToRtrn); });
    txtQtyToRtrn->SetKeyRule(TextBox::DigitsUpTo(kQuantityDigits));
    connect(txtQtyToRtrn, &TextBox::LostFocus, this,
            [this] { txtQtyToRtrn->SetBackColor(Qt::white); });

    lblOrigQuantity[0] = CaptionBeside(this, QStringLiteral("Original Qty"), kBesideLeft, 1500,
                                       kFigureLeft - kBesideLeft - 60);
    lblOrigQuantity[0]->setObjectName(QStringLiteral("lblOrigQuantity(0)"));
    lblOrigQuantity[1] = FigureLabel(this, QStringLiteral("lblOrigQuantity(1)"),
                                     QStringLiteral("0"), kFigureLeft, 1500, kFigureWidth);
    lblOrigQuantity[1]->setAccessibleName(QStringLiteral("Original Qty"));
    lblStocked[0] = CaptionBeside(this, QStringLiteral("Stocked"), kBesideLeft, tops[kCost],
                                  kFigureLeft - kBesideLeft - 60);
    lblStocked[0]->setObjectName(QStringLiteral("lblStocked(0)"));
    lblStocked[1] = FigureLabel(this, QStringLiteral("lblStocked(1)"), QStringLiteral("0"),
                                kFigureLeft, tops[kCost], kFigureWidth);
    lblStocked[1]->setAccessibleName(QStringLiteral("Stocked"));
    for (QLabel* label : lblOrigQuantity)
        label->hide();

    // The product's list price plays no part in a return.
    txtUnitPrice = LineBox(this, QStringLiteral("txtUnitPrice"), tops[kUnitPrice]);
    txtUnitPrice->hide();
}

void frmCustReturn::BuildReimbursementFrame() {
    constexpr int kLeft = 5640;
    constexpr int kInnerLeft = kLeft + 120;
    constexpr int kInnerWidth = 3705;
    constexpr int kFiguresLeft = 7920;
    constexpr int kFiguresWidth = 1545;
    BuildTitledFrame(this, QStringLiteral("Frame2"), QStringLiteral("Customer Reimbursement"),
                     kLeft, 60, 3945, 3180);
    lblCustReimburse = korv::form::Caption(this, QString(), kInnerLeft, 360, kInnerWidth, 480);
    lblCustReimburse->setObjectName(QStringLiteral("lblCustReimburse"));
    txtCustRtrn = new QPlainTextEdit(this);
    txtCustRtrn->setObjectName(QStringLiteral("txtCustRtrn"));
    txtCustRtrn->setAccessibleName(QStringLiteral("Returned items"));
    txtCustRtrn->setReadOnly(true);
    txtCustRtrn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtCustRtrn->document()->setDefaultTextOption(QTextOption(Qt::AlignRight));
    Place(txtCustRtrn, kInnerLeft, 870, kInnerWidth, 1200);

    CaptionBeside(this, QStringLiteral("Sub Total"), kInnerLeft, 2130, 1500);
    lblSubTotal = FigureLabel(this, QStringLiteral("lblSubTotal"), MoneyCaption(korv::Money()),
                              kFiguresLeft, 2130, kFiguresWidth);
    lblSubTotal->setAccessibleName(QStringLiteral("Sub Total"));
    CaptionBeside(this, QStringLiteral("Sales Tax @"), kInnerLeft, 2460, 1020);
    txtSalesTaxRate = korv::form::LockedBox(this, QStringLiteral("txtSalesTaxRate"),
                                            kInnerLeft + 1020, 2460, 660, 285);
    txtSalesTaxRate->setFrame(false);
    txtSalesTaxRate->setAlignment(Qt::AlignRight);
    txtSalesTaxRate->SetBackColor(palette().color(QPalette::Window));
    txtSalesTaxRate->setAccessibleName(QStringLiteral("Sales Tax rate"));
    CaptionBeside(this, QStringLiteral("%"), kInnerLeft + 1710, 2460, 150);
    lblSalesTax = FigureLabel(this, QStringLiteral("lblSalesTax"), MoneyCaption(korv::Money()),
                              kFiguresLeft, 2460, kFiguresWidth);
    lblSalesTax->setAccessibleName(QStringLiteral("Sales Tax"));
    CaptionBeside(this, QStringLiteral("Total"), kInnerLeft, 2790, 1500);
    lblTotal = FigureLabel(this, QStringLiteral("lblTotal"), MoneyCaption(korv::Money()),
                           kFiguresLeft, 2790, kFiguresWidth);
    lblTotal->setAccessibleName(QStringLiteral("Total"));
}

void frmCustReturn::Form_Load() {
    korv::PlaceWindow(*this, korv::Placement::RecordDialogLevel);
    SetTabOrder();
    QString path = InventoryPath;
    TableObj = std::make_unique<clsTable>();
    TableObj->Bind(this, GetConnectString(path));
    m_returnedOrders.clear();
    m_line = ReturnLine();
    ResetReimbursement();
    FillReturnLineList();
    CurTable = kSalesOrderDetails;
    lblCostCaption->setText(QStringLiteral("Cost (") + CurrencySymbol + u')');
    lblUnitPriceCaption->setText(QStringLiteral("Unit Price (") + CurrencySymbol + u')');
    ReadSalesTaxRate();
    txtQtyToRtrn->setFocus();
}

// Each opening starts a new receipt: nothing of it is stored.
void frmCustReturn::ResetReimbursement() {
    lblCustReimburse->clear();
    m_receipt.clear();
    m_reimbursed = Returned();
    m_salesTaxRate = korv::Money();
    txtCustRtrn->clear();
    for (QLabel* figure : {lblSubTotal, lblSalesTax, lblTotal})
        figure->setText(MoneyCaption(korv::Money()));
    txtSalesTaxRate->setText(RateText(korv::Money()));
}

void frmCustReturn::SetTabOrder() {
    setTabOrder(Combo1_0, txtQtyToRtrn);
    setTabOrder(txtQtyToRtrn, txtCustRtrn);
    setTabOrder(txtCustRtrn, cmdCustRtrn);
    setTabOrder(cmdCustRtrn, cmdOK);
    setTabOrder(cmdOK, cmdHelp);
}

// The lines the main window listed; the list is not rebuilt after a return.
void frmCustReturn::FillReturnLineList() {
    {
        const QSignalBlocker quiet(Combo1_0);
        Combo1_0->Clear();
        for (const QString& id : OrderDetailIDs)
            Combo1_0->AddItem(id, korv::WholeNumberValue(id));
    }
    if (Combo1_0->ListCount() > 0)
        Combo1_0->SetListIndex(0);
}

// The rate of the order of the first line, read once per opening; a missing rate counts as 0.
void frmCustReturn::ReadSalesTaxRate() {
    if (const auto order = TableObj->SaleOrderHeadOf(m_line.orderID)) {
        // The tax is worked out at the order's rate to all its places, as the box shows it.
        m_salesTaxRate = order->salesTaxRate.value_or(korv::Money());
        txtSalesTaxRate->setText(RateText(m_salesTaxRate));
    }
}

void frmCustReturn::Combo1_Click(int index) {
    if (index >= 0)
        RunGuarded([&] { LoadReturnLine(Combo1_0->ItemText(index)); });
}

void frmCustReturn::LoadReturnLine(const QString& orderDetailID) {
    korv::BusyPointer busy;
    SetText1(kOrderID, SalesOrderID);
    Text5_1->setText(PONumber);
    for (QLabel* label : lblOrigQuantity)
        label->show();
    txtQtyToRtrn->ShowFigure(QStringLiteral("1"));
    TableObj->LoadFormRecord(Tables[kSalesOrderDetails],
                             SqlCriteria::Where(Tables[kSalesOrderDetails].FieldNames[0],
                                                SqlCriteria::Compare::Equal,
                                                NumberValue(orderDetailID)));
    m_line = LineAsLoaded();
    lblStocked[1]->setText(QStringLiteral("0"));
    Text5_2->clear();
    if (const auto product = TableObj->ProductPricesOf(m_line.productID)) {
        txtUnitPrice->setText(product->unitPrice.PlainText());
        lblStocked[1]->setText(korv::RegionalCountText(product->unitsInStock));
        Text5_2->setText(product->productName);
    }
    lblOrigQuantity[1]->setText(korv::RegionalCountText(m_line.quantityBefore));
}

// Read from the boxes just as the line is loaded into them, which is the one time their texts
// are the stored line's.
frmCustReturn::ReturnLine frmCustReturn::LineAsLoaded() const {
    ReturnLine line;
    line.orderDetailID = IdOf(Text1(kOrderDetailID));
    line.orderID = IdOf(Text1(kOrderID));
    line.productID = IdOf(Text1(kProductID));
    line.quantityBefore = korv::WholeNumberValue(Text1(kQuantity));
    // The discount box shows it to the cent; the line holds it to all its places.
    line.discount = TableObj->BoxAmount(Tables[kSalesOrderDetails], kDiscount);
    line.unitPrice = TableObj->BoxAmount(Tables[kSalesOrderDetails], kUnitPrice);
    return line;
}

// A return of 0 units is shown on the receipt but writes nothing. The button pressed by a screen
// reader leaves the quantity box as a click would. The return is of the line the question names,
// as it was loaded.
void frmCustReturn::cmdCustRtrn_Click() {
    RunGuarded([this] {
        if (!LeaveFocusedBox())
            return;
        const qint64 quantity = korv::WholeNumberValue(txtQtyToRtrn->Figure());
        const ReturnLine line = m_line;
        const auto answer = korv::ShowMessage(
            QStringLiteral("Do you want to Return ") + QString::number(quantity) +
                QStringLiteral(" of ") + QString::number(line.quantityBefore) +
                QStringLiteral(" ProdID ") + ZeroToEmpty(QString::number(line.productID)) + u'?',
            korv::MessageIcon::Exclamation, korv::MessageButtons::YesNo);
        if (answer != korv::MessageAnswer::Yes)
            return;
        if (line.quantityBefore < quantity) {
            korv::ShowMessage(QStringLiteral("You must enter 'Qty to Return' <= 'Original Qty'."),
                              korv::MessageIcon::Exclamation);
            return;
        }
        // Checked before anything is written, so a written return is always on the receipt.
        const auto charges = TableObj->ChargesOfReturn(line.orderDetailID, quantity);
        if (!charges)
            return;
        const auto returned = WorkOutReturn(*charges);
        if (!returned) {
            korv::ShowMessage(QStringLiteral("The amount returned is too large to show."),
                              korv::MessageIcon::Exclamation);
            return;
        }
        if (quantity > 0 && !ApplyReturn(line, quantity))
            return;
        ShowReturned(line, quantity, *returned);
        Combo1_Click(Combo1_0->ListIndex());
    });
}

// What the receipt owes after a return: what it owed, and what the order's charge loses by the
// return; none when a figure would leave the money range.
std::optional<frmCustReturn::Returned>
frmCustReturn::WorkOutReturn(const clsTable::ReturnCharges& charges) const {
    const auto fallOf = [&](korv::Money korv::OrderCharge::*figure, korv::Money owed) {
        const auto fall = korv::Money::SumWithin(charges.before.*figure, -(charges.after.*figure));
        return fall ? korv::Money::SumWithin(owed, *fall) : std::nullopt;
    };
    const auto subTotal = fallOf(&korv::OrderCharge::subTotal, m_reimbursed.subTotal);
    const auto tax = fallOf(&korv::OrderCharge::tax, m_reimbursed.tax);
    const auto total = fallOf(&korv::OrderCharge::total, m_reimbursed.total);
    if (!subTotal || !tax || !total)
        return std::nullopt;
    return Returned{*subTotal, *tax, *total};
}

// The receipt block of one return: the units at the line's price, written to the places it has,
// and their amount to the cent, as every line's amount is worked out, so that the block adds up
// as printed ("3 x ProdID 1105 @ $0.0049 each = $0.01"). What the order's sub total loses can
// differ by a cent or so, as its line counts to the cent before and after (10 x 0.0049 is 0.05,
// 7 x 0.0049 is 0.03): that difference stands on a line of its own, so that the blocks add up to
// the Sub Total owed.
void frmCustReturn::ShowReturned(const ReturnLine& line, qint64 quantity,
                                 const Returned& returned) {
    using korv::kCrLf;
    const korv::Money fall = returned.subTotal - m_reimbursed.subTotal;
    // Within range: the whole line's amount is part of the order's charge.
    const korv::Money amount = korv::LineAmount(quantity, line.unitPrice).value_or(fall);
    m_receipt += QString::number(quantity) + QStringLiteral(" x ProdID ") +
                 ZeroToEmpty(QString::number(line.productID)) + QStringLiteral(" @ ") +
                 CurrencySymbol + korv::RegionalRateText(line.unitPrice) + QStringLiteral(" each") +
                 kCrLf + QStringLiteral(" = ") + CurrencySymbol + korv::RegionalMoneyText(amount) +
                 kCrLf;
    if (const korv::Money rounding = fall - amount; rounding != korv::Money()) {
        // The region's minus before the symbol: "-$0.01".
        const QString figure = korv::RegionalMoneyText(rounding);
        const qsizetype sign = rounding.IsNegative() ? 1 : 0;
        m_receipt += QStringLiteral(" Line total rounding = ") + figure.left(sign) +
                     CurrencySymbol + figure.mid(sign) + kCrLf;
    }
    txtCustRtrn->setPlainText(AsShown(m_receipt));
    m_reimbursed = returned;
    ShowReimbursement();
}

void frmCustReturn::ShowReimbursement() {
    using korv::kCrLf;
    lblSubTotal->setText(MoneyCaption(m_reimbursed.subTotal));
    lblSalesTax->setText(MoneyCaption(m_reimbursed.tax));
    lblTotal->setText(MoneyCaption(m_reimbursed.total));
    if (m_reimbursed.total > korv::Money())
        lblCustReimburse->setText(AsShown(QStringLiteral("Cusomer must be reimbursed ") +
                                          CurrencySymbol + MoneyCaption(m_reimbursed.total) + u':' +
                                          kCrLf +
                                          QStringLiteral("     You must update Payments "
                                                         "accordingly.")));
}

bool frmCustReturn::RequireLine(const ReturnLine& line) {
    const auto refuse = [](const char* message) {
        korv::ShowMessage(QString::fromLatin1(message), korv::MessageIcon::Exclamation);
        return false;
    };
    if (line.orderDetailID == 0)
        return refuse("You must enter an Order Detail.");
    if (line.orderID == 0)
        return refuse("You must enter a Sale Order.");
    if (line.productID == 0)
        return refuse("You must enter a Product.");
    if (line.quantityBefore < 0)
        return refuse("You must enter Quantity >= 0.");
    if (line.discount < korv::Money() || line.discount > korv::Money::FromWhole(100))
        return refuse("You must enter Discount between 0 and 100.");
    return true;
}

// The line, the stock, the ledger and the order's totals change together; the line's stored
// quantity must still be the one shown, else nothing is written.
bool frmCustReturn::ApplyReturn(const ReturnLine& line, qint64 quantity) {
    if (!RequireLine(line))
        return false;
    korv::BusyPointer busy;
    clsTable::SaleLineReturn returned = line;
    returned.unitsReturned = quantity;
    const auto unitsInStock = TableObj->ReturnSaleUnits(returned);
    if (!unitsInStock)
        return false;
    SetText1(kQuantity, QString::number(line.quantityBefore - quantity));
    lblStocked[1]->setText(korv::RegionalCountText(*unitsInStock));
    m_returnedOrders.insert(line.orderID);
    return true;
}

// Close: the totals of the order in view and of every order returned on are stored afresh.
bool frmCustReturn::SaveRecord() {
    std::set<qint64> orders = m_returnedOrders;
    orders.insert(m_line.orderID);
    for (qint64 order : orders)
        if (order > 0)
            TableObj->UpdateOrderTotals(QString::number(order));
    return true;
}

void frmCustReturn::Form_Unload() {
    if (TableObj)
        TableObj->CloseRecordset();
    TableObj.reset();
}

QString frmCustReturn::Text1(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Text1.size()))
        Missing(QStringLiteral("Text1"), index);
    return m_Text1[index]->Figure();
}

void frmCustReturn::SetText1(int index, const QString& text) {
    if (index < 0 || index >= static_cast<int>(m_Text1.size()))
        Missing(QStringLiteral("Text1"), index);
    m_Text1[index]->ShowFigure(text);
}

void frmCustReturn::SetText1Visible(int, bool) {}

QWidget* frmCustReturn::Window() const {
    return const_cast<frmCustReturn*>(this);
}

void frmCustReturn::Refresh() {
    update();
}

void frmCustReturn::cmdHelp_Click() {
    ShowHelp(*this, QStringLiteral("General Overview"));
}
