/*
 * Adds, modifies, deletes or receives one purchase order detail line, with one dialog for all four
 * modes. CurrentMode picks the mode from the RecordPOReceived, DeleteRecord and ModifyRecord
 * flags, and kLayouts says what each mode shows and enables. Form_Load resets the state, lays out
 * the mode, loads the line into the boxes and then locks a line that already has units received.
 * m_loaded keeps the units ordered, units received and cost as loaded; the writes and CostAsShown
 * read them, so a save depends on the load that came before it. Greyed twins of OK and Undo lie
 * over the real buttons, and SaveRecord refuses to save while the OK twin shows.
 */
#include "frmPOrderDetail.h"

#include "BusyPointer.h"
#include "ClickKeys.h"
#include "CrLf.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DateText.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "FormHelpers.h"
#include "MessageService.h"
#include "NumericText.h"
#include "RegionalFigure.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

namespace {

// Positions in form units that the rows share, so boxes, counts and the command row line up: box
// left edge, right-hand column, top of the counts block, top of the buttons.
constexpr int kBoxLeft = 1800;
constexpr int kRightLeft = 3960;
constexpr int kCountTop = 2760;
constexpr int kButtonTop = 5160;

// What each mode shows and enables; the message that starts the lock on a line with units
// received (none: the mode is never locked).
struct ModeLayout {
    frmPOrderDetail::Mode mode;
    const char* caption;
    bool dateAndDescription;
    bool ordered;
    bool toReceive;
    bool origOrdered;
    bool origReceived;
    bool cost;
    // Null only for Add, so LockReceivedLine returns early there; the text is the start of a
    // sentence that LockReceivedLine finishes with a fixed ending.
    const char* lockStart;
};

// LayoutOf searches by mode, so row order matters only for row 0, which gives the constructor its
// first title and is the fallback for a mode with no row.
constexpr ModeLayout kLayouts[] = {
    {frmPOrderDetail::Mode::Add, "Add Product to Purchase Order", true, true, false, false, false,
     false, nullptr},
    {frmPOrderDetail::Mode::Modify, "Modify Purchase Order Detail", true, true, false, false, true,
     false, "Some or all units have been received. \r\n\r\nTo Modify this record "},
    {frmPOrderDetail::Mode::Delete, "Delete Purchase Order Detail", false, false, false, true, true,
     false, "Some or all units have been received. \r\n\r\nTo Delete this record "},
    {frmPOrderDetail::Mode::Receive, "Record Purchase Order Received", false, false, true, false,
     true, true, "All units have been received. \r\n\r\nTo Receive any more items "},
};

// A linear search over the four rows; a mode not found falls back to the Add row.
const ModeLayout& LayoutOf(frmPOrderDetail::Mode mode) {
    for (const ModeLayout& layout : kLayouts)
        if (layout.mode == mode)
            return layout;
    return kLayouts[0];
}

// Figures start empty and are filled on load; they are sunken, right-aligned panels 1000 wide and
// 300 high.
QLabel* Count(QWidget* parent, const QString& name, int left, int top) {
    QLabel* label = korv::form::FigureCaption(parent, QString(), left, top, 1000, 300);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A caption and its figure, named as name(0) and name(1).
std::array<QLabel*, 2> CaptionedCount(QWidget* parent, const char* name, const QString& caption,
                                      int captionLeft, int countLeft, int top) {
    // The figure takes the caption as its accessible name, so it is announced by what it counts
    // rather than by its object name.
    QLabel* label = korv::form::CaptionBeside(parent, caption, captionLeft, top, 1500);
    label->setObjectName(QStringLiteral("%1(0)").arg(QLatin1String(name)));
    QLabel* count = Count(parent, QStringLiteral("%1(1)").arg(QLatin1String(name)), countLeft, top);
    count->setAccessibleName(caption);
    return {label, count};
}

void ShowPair(const std::array<QLabel*, 2>& pair, bool shown) {
    for (QLabel* label : pair)
        label->setVisible(shown);
}

// Built from CurrencySymbol each time, and LoadForEdit sets both cost captions again on every
// load, so the captions follow the current symbol.
QString CostCaption() {
    return QStringLiteral("Cost per Unit (") + CurrencySymbol + u')';
}

} // namespace

// The frame is bound to kPurchaseOrderDetails and starts with the Add caption; LoadForEdit sets
// the title again for the actual mode.
frmPOrderDetail::frmPOrderDetail()
    : RecordFrame(QStringLiteral("frmPOrderDetail"), 7560, 5700, kPurchaseOrderDetails) {
    setWindowTitle(QString::fromLatin1(kLayouts[0].caption));
    BuildBorder(120, 420, 7320, 4620, TableDisplayName(kPurchaseOrderDetails));
    BuildLineBoxes();
    BuildCounts();
    BuildProductInfo();
    BuildCommands();
}

void frmPOrderDetail::BuildLineBoxes() {
    AddField(kID, QStringLiteral("PO Detail ID"), 240, 600, 1000, kBoxLeft);
    // The numeric status stays hidden; the grey Text5(2) beside it shows its text, which
    // LoadForEdit fills through StatusText.
    AddField(kStatus, QStringLiteral("Status"), kRightLeft, 600, 300, 4800)->hide();
    Text5_2 = korv::form::GreyBox(this, QStringLiteral("Text5(2)"), QStringLiteral("Status"), 4800,
                                  600, 1500);
    AddField(kDate, QStringLiteral("Transaction Date"), 240, 960, 1300, kBoxLeft);
    cmdCalendar_1 = korv::form::CalendarButton(this, QStringLiteral("cmdCalendar(%1)").arg(kDate),
                                               3140, 960, 300, QStringLiteral("Calendar"),
                                               QStringLiteral("Transaction Date calendar"));
    connect(cmdCalendar_1, &QToolButton::clicked, this, &frmPOrderDetail::cmdCalendar_Click);
    // Order and product IDs are grey and take no focus: they change only through the load or the
    // product buttons.
    for (const auto& [field, label, top] :
         {std::tuple{kOrder, "POrder ID", 1320}, std::tuple{kProduct, "Product ID", 1680}}) {
        TextBox* box = AddField(field, QString::fromLatin1(label), 240, top, 800, kBoxLeft);
        korv::form::MakeGrey(*box);
        box->setFocusPolicy(Qt::NoFocus);
    }
    Text5_4 = korv::form::GreyBox(this, QStringLiteral("Text5(4)"),
                                  QStringLiteral("Purchase Order Description"), 2640, 1320, 4560);
    Text5_3 = korv::form::GreyBox(this, QStringLiteral("Text5(3)"), QStringLiteral("Product Name"),
                                  2640, 1680, 3300);
    // Each change of the product ID decides whether Modify Product is enabled, through
    // Text1_Change.
    connect(Box(kProduct), &QLineEdit::textChanged, this, [this] { Text1_Change(kProduct); });
    AddField(kDescription, QStringLiteral("Description"), 240, 2040, 5400, kBoxLeft);
    TextBox* backOrderID =
        AddField(kBackOrderID, QStringLiteral("Backorder ID"), 240, 2400, 800, kBoxLeft);
    korv::form::MakeGrey(*backOrderID);
    backOrderID->setFocusPolicy(Qt::NoFocus);
    // The backordered flag is stored as the text "-1" or "0" in this hidden box; the disabled
    // checkbox mirrors it.
    AddField(kBackOrdered, QString(), kRightLeft, 2400, 300, 4800)->hide();
    Check1_6 = new QCheckBox(QStringLiteral("Backordered"), this);
    Check1_6->setObjectName(QStringLiteral("Check1(6)"));
    Check1_6->setEnabled(false);
    korv::form::Place(Check1_6, kRightLeft, 2400, 1800, 255);
    connect(Check1_6, &QCheckBox::toggled, this, [this](bool ticked) {
        SetText1(kBackOrdered, ticked ? QStringLiteral("-1") : QStringLiteral("0"));
    });
    // Hidden carriers for the stored units received and cost; the cost the user sees and edits is
    // txtCost.
    AddField(kReceived, QString(), 240, 4400, 300, kBoxLeft)->hide();
    AddField(kCost, QString(), 240, 4400, 300, kBoxLeft)->hide();
}

// "# Ordered" and "# to Receive" share one place, and so do the stored units ordered.
void frmPOrderDetail::BuildCounts() {
    // The caption made for this field is found afterwards by object name, so SetTabOrder can hide
    // it together with its box.
    AddField(kOrdered, QStringLiteral("# Ordered"), 240, kCountTop, 1000, kBoxLeft)
        ->setAlignment(Qt::AlignRight);
    Label1_8 = findChild<QLabel*>(QStringLiteral("Label1(8)"));
    // Lies exactly over the # Ordered box; SetTabOrder shows one pair or the other, # to Receive
    // only in Receive mode. It takes whole numbers only.
    txtExtraNumReceived = new TextBox(this);
    txtExtraNumReceived->setObjectName(QStringLiteral("txtExtraNumReceived"));
    txtExtraNumReceived->setAccessibleName(QStringLiteral("# to Receive"));
    txtExtraNumReceived->setAlignment(Qt::AlignRight);
    korv::form::Place(txtExtraNumReceived, kBoxLeft, kCountTop, 1000, 300);
    Label1_9 =
        korv::form::CaptionBeside(this, QStringLiteral("# to Receive"), 240, kCountTop, 1500);
    Label1_9->setObjectName(QStringLiteral("Label1(9)"));
    connect(txtExtraNumReceived, &TextBox::GotFocus, this,
            [this] { HighlightField(*txtExtraNumReceived); });
    connect(txtExtraNumReceived, &TextBox::KeyPress, this, [this](char16_t& keyAscii) {
        FilterKey(korv::kFormatWhole, keyAscii, *txtExtraNumReceived, this);
    });
    txtExtraNumReceived->SetKeyRule(KeyRuleOf(korv::kFormatWhole));
    // Leaving the box clears the highlight set on focus.
    connect(txtExtraNumReceived, &TextBox::LostFocus, this,
            [this] { txtExtraNumReceived->SetBackColor(Qt::white); });
    // Both stored counts show read-only: the original # Ordered (Delete only) in the same spot as
    // the editable one, and # Received one row below.
    lblOrigOrdered = CaptionedCount(this, "lblOrigOrdered", QStringLiteral("# Ordered"), 240,
                                    kBoxLeft, kCountTop);
    lblOrigReceived = CaptionedCount(this, "lblOrigReceived", QStringLiteral("# Received"), 240,
                                     kBoxLeft, kCountTop + 360);

    // One row further down; txtCost is enabled only in Receive mode.
    lblCost = korv::form::CaptionBeside(this, CostCaption(), 240, kCountTop + 720, 1500);
    lblCost->setObjectName(QStringLiteral("lblCost"));
    txtCost = new TextBox(this);
    txtCost->setObjectName(QStringLiteral("txtCost"));
    txtCost->setAccessibleName(QStringLiteral("Cost per Unit"));
    txtCost->setAlignment(Qt::AlignRight);
    korv::form::Place(txtCost, kBoxLeft, kCountTop + 720, 1300, 300);
    connect(txtCost, &TextBox::GotFocus, this, [this] { HighlightField(*txtCost); });
    // A cost of one unit: to four places, as the line keeps it.
    connect(txtCost, &TextBox::KeyPress, this,
            [this](char16_t& keyAscii) { FilterKey(korv::kFormatRate, keyAscii, *txtCost, this); });
    txtCost->SetKeyRule(KeyRuleOf(korv::kFormatRate));
    // On leaving, the typed cost is reformatted to the rate format; the rule never rejects the
    // box.
    AddBoxRule(txtCost, [this] {
        FormatOnExit(korv::kFormatRate, *txtCost);
        return true;
    });
}

void frmPOrderDetail::BuildProductInfo() {
    BuildGroup(QStringLiteral("Frame1"), QStringLiteral("Product Info"), kRightLeft, 2760, 3360,
               1500);
    lblProdCost = korv::form::CaptionBeside(this, CostCaption(), 4080, 3120, 1800);
    lblProdCost->setObjectName(QStringLiteral("lblProdCost"));
    // Read-only and tinted, with the same key rule as txtCost so both costs read alike.
    txtProdCost = korv::form::LockedBox(this, QStringLiteral("txtProdCost"), 6000, 3120, 1200);
    txtProdCost->SetBackColor(QColor(0xC0, 0xFF, 0xFF));
    txtProdCost->setAlignment(Qt::AlignRight);
    txtProdCost->setAccessibleName(QStringLiteral("Product Cost per Unit"));
    // Shown as the cost per unit typed beside it is, so the two read alike.
    txtProdCost->SetKeyRule(KeyRuleOf(korv::kFormatRate));
    lblProdOnOrder =
        CaptionedCount(this, "lblProdOnOrder", QStringLiteral("Units on Order"), 4080, 6000, 3480);
    lblStocked = CaptionedCount(this, "lblStocked", QStringLiteral("Stocked"), 4080, 6000, 3840);
    // Widens both figures to 1200, since Count makes them 1000 wide, and keeps each one's row.
    for (QLabel* count : {lblProdOnOrder[1], lblStocked[1]})
        korv::form::Place(count, 6000, count == lblStocked[1] ? 3840 : 3480, 1200, 300);
}

void frmPOrderDetail::BuildCommands() {
    // These work only while adding: Form_Load enables Add and Find, LoadForEdit disables all three
    // for an existing line, and Text1_Change enables Modify once there is a product.
    cmdProdEdit = PictureButton(this, QStringLiteral("cmdProdEdit"), ToolIcon::Edit,
                                QStringLiteral("Modify Product"), 6000, 1680, picture::kPurchase);
    cmdProdAdd = PictureButton(this, QStringLiteral("cmdProdAdd"), ToolIcon::Add,
                               QStringLiteral("Add Product"), 6390, 1680, picture::kPurchase);
    cmdProdSrch = PictureButton(this, QStringLiteral("cmdProdSrch"), ToolIcon::Find,
                                QStringLiteral("Find Product"), 6780, 1680, picture::kPurchase);
    connect(cmdProdEdit, &QToolButton::clicked, this, &frmPOrderDetail::cmdProdEdit_Click);
    connect(cmdProdAdd, &QToolButton::clicked, this, &frmPOrderDetail::cmdProdAdd_Click);
    connect(cmdProdSrch, &QToolButton::clicked, this, &frmPOrderDetail::cmdProdSrch_Click);

    BuildButtons(5160, 6330, kButtonTop, 7080, 40);
    // Cancel also runs KeepUndoneResult, so an undone receipt still signals a refresh.
    PelButtons::OnClick(cmdCancel, this, &frmPOrderDetail::KeepUndoneResult);
    const QString undo = QStringLiteral("Undo PO Received...");
    // The real Undo button and its disabled twin share one spot; SetUndoGreyed raises the twin
    // over it to show it greyed.
    cmdUndoPOReceived = korv::form::Button(this, QStringLiteral("cmdUndoPOReceived"), undo,
                                           PelButtons::btnSizeLong, 240, kButtonTop);
    cmdUndoPOReceived->setAccessibleName(undo);
    PelButtons::OnClick(cmdUndoPOReceived, this, &frmPOrderDetail::cmdUndoPOReceived_Click);
    cmdUndoPOReceivedOff = korv::form::Button(this, QStringLiteral("cmdUndoPOReceivedOff"), undo,
                                              PelButtons::btnSizeLong, 240, kButtonTop);
    cmdOKOff = korv::form::SmallButton(this, QStringLiteral("cmdOKOff"), QStringLiteral("OK"), 5160,
                                       kButtonTop);
    // Both twins start disabled and hidden; they only ever cover, never act.
    for (PelButtons::CstmBtn* twin : {cmdUndoPOReceivedOff, cmdOKOff}) {
        twin->SetEnabled(false);
        twin->hide();
    }
}

// Flags are checked in priority order. For example, DeleteRecord and ModifyRecord both set give
// Delete; no flag at all gives Add.
frmPOrderDetail::Mode frmPOrderDetail::CurrentMode() const {
    if (RecordPOReceived)
        return Mode::Receive;
    if (DeleteRecord)
        return Mode::Delete;
    return ModifyRecord ? Mode::Modify : Mode::Add;
}

// Order matters: every later step reads m_mode, m_loaded must be cleared before LoadForEdit fills
// it, and LockReceivedLine needs m_loaded.received from that load and may show the Undo button
// just hidden.
void frmPOrderDetail::Form_Load() {
    m_mode = CurrentMode();
    m_undone = false;
    BeginLoad(kPurchaseOrderDetails, korv::Placement::RecordDialog);
    // Clears the previous record's counts; an Add leaves them empty except # Received, which
    // LoadForEdit sets to 0.
    for (QLabel* count : {lblOrigOrdered[1], lblOrigReceived[1], lblProdOnOrder[1], lblStocked[1]})
        count->clear();
    Check1_6->setChecked(false);
    m_loaded = {};
    // A line loaded fills these itself; emptying them first would lay each text out twice.
    if (m_mode == Mode::Add) {
        Text5_3->clear();
        txtExtraNumReceived->clear();
        // Until a product is chosen, an added line shows zero in both costs.
        txtCost->ShowFigure(korv::FormatMoney(korv::Money()));
        txtProdCost->ShowFigure(korv::FormatMoney(korv::Money()));
    }
    cmdProdEdit->setEnabled(false);
    for (QToolButton* button : {cmdProdAdd, cmdProdSrch})
        button->setEnabled(true);
    SetTabOrder();
    LoadForEdit();
    cmdUndoPOReceived->hide();
    cmdUndoPOReceivedOff->hide();
    LockReceivedLine();
    SetTableTitle(TableDisplayName(kPurchaseOrderDetails));
    FocusFirstOpenBox();
}

// The tab order, then what the mode shows and enables.
void frmPOrderDetail::SetTabOrder() {
    // Each call puts the next control after the previous one, making one chain from the ID box to
    // Help.
    QWidget* previous = Box(kID);
    for (QWidget* next : std::initializer_list<QWidget*>{
             Box(kDate), Box(kDescription), Box(kOrdered), txtExtraNumReceived, txtCost,
             cmdUndoPOReceived, cmdOK, cmdCancel, cmdProdEdit, cmdProdAdd, cmdProdSrch, cmdHelp}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    // Removes any greying left from the previous record.
    SetOKGreyed(false);
    SetUndoGreyed(false);
    const ModeLayout& layout = LayoutOf(m_mode);
    for (QWidget* control :
         std::initializer_list<QWidget*>{Box(kDate), cmdCalendar_1, Box(kDescription)})
        control->setEnabled(layout.dateAndDescription);
    // Enabled again on every load, since LockReceivedLine may have disabled these, the date,
    // description, calendar and cost for the last line shown.
    Box(kOrdered)->setEnabled(true);
    txtExtraNumReceived->setEnabled(true);
    for (QWidget* control : std::initializer_list<QWidget*>{Label1_8, Box(kOrdered)})
        control->setVisible(layout.ordered);
    for (QWidget* control : std::initializer_list<QWidget*>{Label1_9, txtExtraNumReceived})
        control->setVisible(layout.toReceive);
    ShowPair(lblOrigOrdered, layout.origOrdered);
    ShowPair(lblOrigReceived, layout.origReceived);
    txtCost->setEnabled(layout.cost);
}

// An added line gets today's date, status 1 and 0 received, and returns before any record is read;
// every other mode loads the stored line by PODetailID.
void frmPOrderDetail::LoadForEdit() {
    cmdCalendar_1->show();
    setWindowTitle(QString::fromLatin1(LayoutOf(m_mode).caption));
    SetText1(kID, PODetailID);
    SetText1(kOrder, POrderID);
    Text5_4->setText(POrderDesc);
    lblCost->setText(CostCaption());
    lblProdCost->setText(CostCaption());
    if (m_mode == Mode::Add) {
        SetText1(kDate, korv::FormatDay(korv::Now().date()));
        SetText1(kStatus, QStringLiteral("1"));
        Text5_2->setText(StatusText(Text1(kStatus)));
        lblOrigReceived[1]->setText(QStringLiteral("0"));
        return;
    }
    // Loads the row whose ID field equals PODetailID taken as a whole number, filling the field
    // boxes.
    TableObj->LoadFormRecord(Table(), SqlCriteria::Where(Table().FieldNames[kID],
                                                         SqlCriteria::Compare::Equal,
                                                         korv::WholeNumberValue(PODetailID)));
    // Runs after the load so the product ID is known; outside Add it fills only the product panel
    // and leaves the line's cost and # Ordered alone.
    ShowProductInfo();
    Text5_2->setText(StatusText(Text1(kStatus)));
    ShowLineCost();
    // The stored counts as loaded: ordered goes to UpdatePOLine with the new line, and received is
    // written back unchanged by LineToWrite.
    m_loaded.ordered = korv::WholeNumberValue(Text1(kOrdered));
    m_loaded.received = korv::WholeNumberValue(Text1(kReceived));
    lblOrigOrdered[1]->setText(Text1(kOrdered));
    lblOrigReceived[1]->setText(Text1(kReceived));
    // Units left to receive. Ordered 10 and received 4 show 6; received 12 gives a negative
    // result, shown as 0.
    const double outstanding =
        korv::NumericValue(Text1(kOrdered)) - korv::NumericValue(Text1(kReceived));
    txtExtraNumReceived->ShowFigure(outstanding < 0 ? QStringLiteral("0")
                                                    : korv::NumberText(outstanding));
    // Form_Load unticked the box, so a stored "1" leaves it unticked and sends no toggled signal;
    // the next line then writes "0". Any value but -1 is saved as "0".
    Check1_6->setChecked(korv::NumericValue(Text1(kBackOrdered)) == -1);
    SetText1(kBackOrdered, Check1_6->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    for (QToolButton* button : {cmdProdEdit, cmdProdAdd, cmdProdSrch})
        button->setEnabled(false);
}

// The cost a loaded line shows: its own, or in receive mode that of its last receipt once it has
// one.
void frmPOrderDetail::ShowLineCost() {
    // Shows the line's stored cost unless this is Receive with a status above 2. In that case the
    // cost of the line's receipt is asked for; with none, the box is empty and the loaded cost is
    // zero.
    if (m_mode != Mode::Receive || korv::NumericValue(Text1(kStatus)) <= 2) {
        m_loaded.cost = korv::Money::FromText(Text1(kCost));
        txtCost->ShowFigure(Text1(kCost));
    } else {
        const auto receiptCost =
            TableObj->ReceiptCostOf(IdOf(Text1(kProduct)), IdOf(Text1(kOrder)), IdOf(Text1(kID)));
        m_loaded.cost = receiptCost.value_or(korv::Money());
        txtCost->ShowFigure(receiptCost ? korv::FormatRate(*receiptCost) : QString());
    }
}

// Every write takes its cost from here: AmountKeeping gets the loaded cost, the shown figure and
// whether txtCost was edited.
korv::Money frmPOrderDetail::CostAsShown() const {
    return AmountKeeping(m_loaded.cost, txtCost->Figure(), BoxEdited(txtCost));
}

// Each box is set once: every text set is laid out again. A loaded line keeps its own cost; a
// line being added takes the product's, whole.
void frmPOrderDetail::ShowProductInfo() {
    // A product that does not exist shows as one without figures: no cost, counts or name.
    const clsTable::ProductOrderFigures product =
        TableObj->ProductOrderFiguresOf(IdOf(Text1(kProduct)))
            .value_or(clsTable::ProductOrderFigures());
    // A count the product lacks shows blank rather than 0.
    const auto countText = [](const std::optional<qint64>& count) {
        return count ? korv::RegionalCountText(*count) : QString();
    };
    const korv::Money cost = product.cost.value_or(korv::Money());
    // The same text, trailing space included, goes to the product cost and, when adding, to the
    // line cost.
    const QString productCost = (product.cost ? korv::FormatRate(cost) : QString()) + u' ';
    txtProdCost->ShowFigure(productCost);
    lblProdOnOrder[1]->setText(countText(product.unitsOnOrder));
    lblStocked[1]->setText(countText(product.unitsInStock));
    Text5_3->setText(product.productName);
    if (m_mode != Mode::Add)
        return;
    txtCost->ShowFigure(productCost);
    m_loaded.cost = cost;
    // The reorder quantity, plus the shortfall when the stock is below 0.
    const qint64 stock = product.unitsInStock.value_or(0);
    SetText1(kOrdered, stock >= 0 ? countText(product.unitsToReorder)
                                  : korv::NumberText(static_cast<double>(
                                        product.unitsToReorder.value_or(0) - stock)));
}

// A line with units received cannot be changed until its receipt is taken back; a back order
// may still be received.
void frmPOrderDetail::LockReceivedLine() {
    // Nothing was received, so nothing is locked; Add has no lock text and returns at the next
    // check.
    if (m_loaded.received <= 0)
        return;
    const ModeLayout& layout = LayoutOf(m_mode);
    if (!layout.lockStart)
        return;
    cmdUndoPOReceived->show();
    cmdUndoPOReceivedOff->hide();
    // Receiving a backordered line shows Undo but leaves the line open, so the remaining units can
    // still be received.
    if (m_mode == Mode::Receive && Check1_6->isChecked())
        return;
    // The greyed OK twin also makes SaveRecord refuse the save until the receipt is undone.
    SetOKGreyed(true);
    korv::ShowMessage(QString::fromLatin1(layout.lockStart) +
                          QStringLiteral("you must press 'Undo PO Received' first, ") +
                          korv::kCrLf + QStringLiteral("if you wish to take out ") +
                          QStringLiteral("all Received with this PO from the Stock."),
                      korv::MessageIcon::Exclamation);
    for (QWidget* control :
         std::initializer_list<QWidget*>{txtCost, Box(kDate), Box(kDescription), Box(kOrdered),
                                         txtExtraNumReceived, cmdCalendar_1})
        control->setEnabled(false);
}

void frmPOrderDetail::SetOKGreyed(bool greyed) {
    cmdOKOff->setVisible(greyed);
    if (greyed)
        cmdOKOff->raise();
}

void frmPOrderDetail::SetUndoGreyed(bool greyed) {
    cmdUndoPOReceivedOff->setVisible(greyed);
    if (greyed)
        cmdUndoPOReceivedOff->raise();
}

// Refuses while OK is greyed. Delete skips RecheckBoxes; each other mode keeps a busy pointer for
// the length of its write.
bool frmPOrderDetail::SaveRecord() {
    if (cmdOKOff->isVisible())
        return false;
    if (m_mode != Mode::Delete && !RecheckBoxes())
        return false;
    switch (m_mode) {
    case Mode::Modify: {
        korv::BusyPointer busy;
        return ModifyPOLine();
    }
    case Mode::Delete:
        return DeletePOLine();
    case Mode::Receive: {
        korv::BusyPointer busy;
        return ReceivePOLine();
    }
    case Mode::Add:
        break;
    }
    korv::BusyPointer busy;
    return AddPOLine();
}

// Checks product, then order, then # Ordered, and reports only the first one missing; zero or
// negative units are rejected.
bool frmPOrderDetail::CheckLine() {
    const char* missing = nullptr;
    if (Text1(kProduct).isEmpty())
        missing = "You must enter a Product.";
    else if (Text1(kOrder).isEmpty())
        missing = "You must enter a Purchase Order.";
    else if (korv::NumericValue(Text1(kOrdered)) <= 0)
        missing = "You must enter # Ordered > 0.";
    if (!missing)
        return true;
    korv::ShowMessage(QString::fromLatin1(missing), korv::MessageIcon::Exclamation);
    return false;
}

// The line as the boxes hold it, with the units received and the cost it was loaded with.
clsTable::POLineValues frmPOrderDetail::LineToWrite(qint64 statusID) const {
    clsTable::POLineValues line;
    line.poDetailID = IdOf(Text1(kID));
    line.transactionDate = DateOf(Text1(kDate));
    line.statusID = statusID;
    line.productID = IdOf(Text1(kProduct));
    line.purchaseOrderID = IdOf(Text1(kOrder));
    line.description = Text1(kDescription);
    line.backOrdered = korv::NumericValue(Text1(kBackOrdered)) != 0;
    line.backOrderID = IdOf(Text1(kBackOrderID));
    line.unitsOrdered = WholeOf(Text1(kOrdered));
    line.unitsReceived = m_loaded.received;
    line.cost = CostAsShown();
    return line;
}

// The line is stored open although the dialog showed it as new; it takes the product's cost.
bool frmPOrderDetail::AddPOLine() {
    if (!CheckLine())
        return false;
    return TableObj->AddPOLine(LineToWrite(2));
}

bool frmPOrderDetail::ModifyPOLine() {
    if (!CheckLine())
        return false;
    return TableObj->UpdatePOLine(LineToWrite(WholeOf(Text1(kStatus))), m_loaded.ordered);
}

// The line deleted is the one shown when the question was asked.
bool frmPOrderDetail::DeletePOLine() {
    // The ID, product and units ordered are read before the question, and all three go to the
    // delete.
    const QString lineID = Text1(kID);
    const qint64 productID = IdOf(Text1(kProduct));
    const qint64 ordered = WholeOf(Text1(kOrdered));
    if (korv::ShowMessage(QStringLiteral("Are you sure you want to delete this record?"),
                          korv::MessageIcon::Exclamation,
                          korv::MessageButtons::YesNo) != korv::MessageAnswer::Yes)
        return false;
    korv::BusyPointer busy;
    if (lineID.isEmpty()) {
        korv::ShowMessage(QStringLiteral("You must enter a POrder Detail."),
                          korv::MessageIcon::Exclamation);
        return false;
    }
    return TableObj->DeletePOLine(IdOf(lineID), productID, ordered);
}

// Clears the caller-set identifiers so the next open cannot reuse them, then unloads the base.
void frmPOrderDetail::Form_Unload() {
    PODetailID.clear();
    POrderID.clear();
    POrderDesc.clear();
    RecordFrame::Form_Unload();
}

// After a receipt was taken back the caller must refresh, however the dialog closes.
void frmPOrderDetail::KeepUndoneResult() {
    if (m_undone)
        UserKeyPressed = 1;
}

// Closing with Esc or the window close goes through here, so the flag is set after the base has
// rejected too.
void frmPOrderDetail::reject() {
    RecordFrame::reject();
    KeepUndoneResult();
}

void frmPOrderDetail::Text1_Change(int field) {
    // Modify Product needs both a product ID and Add mode.
    if (field == kProduct)
        cmdProdEdit->setEnabled(!Text1(kProduct).isEmpty() && m_mode == Mode::Add);
}

// Fills the transaction date from the picker.
void frmPOrderDetail::cmdCalendar_Click() {
    PickFieldDate(kDate);
}

void frmPOrderDetail::cmdProdEdit_Click() {
    // The panel is refreshed only when the modify dialog reports a change; the line's product ID
    // stays the same.
    RunGuarded([this] {
        if (!choice::ModifyRecord(this, kProducts, korv::WholeNumberValue(Text1(kProduct))))
            return;
        korv::BusyPointer busy;
        ShowProductInfo();
    });
}

void frmPOrderDetail::cmdProdAdd_Click() {
    RunGuarded([this] {
        // A cancelled add, or one that returns an empty ID, leaves the current product unchanged.
        const auto added = choice::AddRecord(this, kProducts);
        if (!added || added->id.isEmpty())
            return;
        korv::BusyPointer busy;
        SetText1(kProduct, added->id);
        ShowProductInfo();
    });
}

void frmPOrderDetail::cmdProdSrch_Click() {
    RunGuarded([this] {
        const auto found = choice::FindRecord(this, kProducts);
        // A cancelled search keeps the product; a found one replaces the ID and refreshes the
        // panel and, in Add mode, the cost and # Ordered.
        if (!found)
            return;
        korv::BusyPointer busy;
        SetText1(kProduct, found->id);
        ShowProductInfo();
    });
}
