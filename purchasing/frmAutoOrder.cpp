/*
 * Builds and runs the "Automated Purchase Order" dialog. It offers a purchase order chosen through
 * Find, Add or Modify, two pairs of options for items without units to reorder and for
 * discontinued items, and a button for the low-stock report. The chosen order and its supplier are
 * held in SelPOrderID and SelSupplierID, which only ChoosePurchaseOrder sets; the POrder ID box
 * only shows the id. showEvent runs Form_Load, which binds the data object that the lookups and
 * the save use, and Form_Unload releases it. SaveRecord checks both ids and the default units,
 * then asks the data object to fill the order.
 */
#include "frmAutoOrder.h"

#include "BusyPointer.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DialogMembers.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "FormToolkit.h"
#include "MessageService.h"
#include "NumericText.h"
#include "Placement.h"
#include "RecordChoice.h"
#include "ReportCatalogue.h"
#include "ReportLauncher.h"
#include "SharedHelpers.h"
#include "StockForms.h"
#include "Tables.h"
#include "TextBox.h"
#include "basZentra.h"
#include "clsTable.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>

using namespace korv::stock;
namespace form = korv::form;

namespace {

// Passed to both the title and the words lookups in cmdReport_Click, so the title names the report
// that is launched.
constexpr qint16 kLowStockReport = 6;
// Title of the two refusals in SaveRecord, the missing order and the missing supplier.
const QString kValidationTitle = QStringLiteral("Auto Order Validation");

// Creates a named radio button in parent with the fixed height 255. Grouping is left to the
// caller, which puts each pair in a QButtonGroup of its own.
QRadioButton* Option(QWidget* parent, const QString& name, const QString& caption, int left,
                     int top, int width) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    form::Place(option, left, top, width, 255);
    return option;
}

// Shows text with an exclamation icon, one OK button and the validation title. The caller must
// still return false itself.
void Refuse(const QString& text) {
    korv::ShowMessage(text, korv::MessageIcon::Exclamation, korv::MessageButtons::Ok,
                      kValidationTitle);
}

} // namespace

frmAutoOrder::frmAutoOrder(QWidget* parent) : RecordDialog(parent) {
    setObjectName(QStringLiteral("frmAutoOrder"));
    setWindowTitle(QStringLiteral("Automated Purchase Order"));
    form::MakeFixedDialog(*this, 6855, 4365);

    QGroupBox* options = BoldFrame(this, QStringLiteral("Options"), 120, 60, 6135, 3615);
    QGroupBox* framePO = BoldFrame(options, QStringLiteral("Purchase Order"), 120, 240, 5895, 1575);
    framePO->setObjectName(QStringLiteral("framePO"));
    framePO->setFlat(true);
    QLabel* label2 = form::Caption(framePO,
                                   QStringLiteral("Automatically add items to the following "
                                                  "Purchase Order: All low-stock items with the "
                                                  "default Supplier the same as the one provided "
                                                  "by the Purchase Order will be added."),
                                   120, 300, 5655, 615);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    QLabel* label11 = form::Caption(framePO, QStringLiteral("POrder ID"), 120, 1110, 915);
    label11->setObjectName(QStringLiteral("Label1(1)"));
    // The id reaches this box only through the Find and Add handlers below; Form_Load clears it.
    Text1_1 = form::GreyBox(framePO, QStringLiteral("Text1(1)"), QStringLiteral("POrder ID"), 1080,
                            1080, 900);
    Text5_1 = form::GreyBox(framePO, QStringLiteral("Text5(1)"), QStringLiteral("Description"),
                            2040, 1080, 2535);
    cmdPOrderEdit =
        PictureButton(framePO, QStringLiteral("cmdPOrderEdit"), ToolIcon::Edit,
                      QStringLiteral("Modify Purchase Order"), 4650, 1050, picture::kStock);
    cmdPOrderAdd = PictureButton(framePO, QStringLiteral("cmdPOrderAdd"), ToolIcon::Add,
                                 QStringLiteral("Add Purchase Order"), 5040, 1050, picture::kStock);
    cmdPOrderSrch =
        PictureButton(framePO, QStringLiteral("cmdPOrderSrch"), ToolIcon::Find,
                      QStringLiteral("Find Purchase Order"), 5430, 1050, picture::kStock);

    QGroupBox* frameItems = BoldFrame(options, QStringLiteral("Items"), 120, 1860, 5895, 1635);
    frameItems->setObjectName(QStringLiteral("frameItems"));
    optUnitsToReorder[0] =
        Option(frameItems, QStringLiteral("optUnitsToReorder(0)"),
               QStringLiteral("&Ignore items with unassigned Units to Reorder"), 120, 300, 5000);
    optUnitsToReorder[1] =
        Option(frameItems, QStringLiteral("optUnitsToReorder(1)"),
               QStringLiteral("For unassigned &Units to Reorder, use"), 120, 600, 3255);
    // A plain TextBox: its whole-number key filter and key rule are attached with the signals
    // further down.
    Text1_2 = new TextBox(frameItems);
    Text1_2->setObjectName(QStringLiteral("Text1(2)"));
    Text1_2->setAccessibleName(QStringLiteral("Units to Reorder"));
    form::Place(Text1_2, 3420, 570, 735, 300);
    QLabel* label12 =
        form::Caption(frameItems, QStringLiteral("Units to Reorder"), 4260, 600, 1455);
    label12->setObjectName(QStringLiteral("Label1(2)"));
    QGroupBox* discontinued =
        BoldFrame(frameItems, QStringLiteral("Discontinued"), 120, 900, 5655, 675);
    discontinued->setFlat(true);
    optDiscontinued[0] = Option(discontinued, QStringLiteral("optDiscontinued(0)"),
                                QStringLiteral("I&gnore Discontinued items"), 120, 300, 2655);
    optDiscontinued[1] = Option(discontinued, QStringLiteral("optDiscontinued(1)"),
                                QStringLiteral("Include &Discontinued items"), 2880, 300, 2655);
    label12->setBuddy(Text1_2);
    // Each pair is a group of its own: grouped by their frame alone, the Items pair would take in
    // the Discontinued pair framed inside it, and the Tab key would pass that pair by.
    for (const auto& pair : {optUnitsToReorder, optDiscontinued}) {
        auto* group = new QButtonGroup(this);
        for (QRadioButton* option : pair)
            group->addButton(option);
    }

    cmdReport =
        PictureButton(this, QStringLiteral("cmdReport"), ToolIcon::Report,
                      QStringLiteral("View Low Stock Items..."), 240, 3840, picture::kStock);
    const FormButtons buttons = StockFormButtons(this, QStringLiteral("OK"), 3870);
    cmdHelp = buttons.cmdHelp;
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;
    UseButtons(cmdOK, cmdCancel);

    // Modify is possible only while an id is shown.
    connect(Text1_1, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdPOrderEdit->setEnabled(!text.isEmpty()); });
    // Checking Ignore disables the default units box. The option losing its check fires toggled
    // too, so this one connection also enables the box when the other option is chosen.
    connect(optUnitsToReorder[0], &QRadioButton::toggled, this,
            [this](bool on) { EnableDefaultUnits(!on); });
    connect(Text1_2, &TextBox::GotFocus, this, [this] { HighlightField(*Text1_2); });
    connect(Text1_2, &TextBox::LostFocus, this, &frmAutoOrder::Text1_2_LostFocus);
    // Keys are filtered as a whole number before they reach the box, and SetKeyRule gives the box
    // the same rule.
    connect(Text1_2, &TextBox::KeyPress, this, [this](char16_t& keyAscii) {
        FilterKey(korv::kFormatWhole, keyAscii, *Text1_2, this);
    });
    Text1_2->SetKeyRule(KeyRuleOf(korv::kFormatWhole));
    connect(cmdPOrderSrch, &QToolButton::clicked, this, &frmAutoOrder::cmdPOrderSrch_Click);
    connect(cmdPOrderAdd, &QToolButton::clicked, this, &frmAutoOrder::cmdPOrderAdd_Click);
    connect(cmdPOrderEdit, &QToolButton::clicked, this, &frmAutoOrder::cmdPOrderEdit_Click);
    connect(cmdReport, &QToolButton::clicked, this, &frmAutoOrder::cmdReport_Click);
    PlainFrameContents(*this);
}

frmAutoOrder::~frmAutoOrder() = default;

// The main window shows this dialog without waiting: it loads as it shows.
void frmAutoOrder::showEvent(QShowEvent* event) {
    // Only the show the program asks for loads the form. A spontaneous show event, sent by the
    // window system when a minimized window is restored, would otherwise reload it and drop the
    // choices.
    RecordDialog::showEvent(event);
    if (event->spontaneous())
        return;
    korv::BusyPointer busy;
    RunGuarded([this] { Form_Load(); });
}

void frmAutoOrder::Form_Load() {
    korv::PlaceWindow(*this, korv::Placement::AutoOrder);
    // The box holds a figure from the start, even while it is disabled.
    Text1_2->ShowFigure(QStringLiteral("0"));
    TableObj = BindData(ConnStr);
    // Forgets any order and supplier chosen before this load.
    ChoosePurchaseOrder(QString(), QString());
    Text1_1->clear();
    Text5_1->clear();
    // Disabled explicitly because clearing a box that is already empty emits no textChanged.
    cmdPOrderEdit->setEnabled(false);
    // Checking the first option of each pair unchecks its partner through the button groups.
    // EnableDefaultUnits is called directly as well, since toggled does not fire when the option
    // was already checked.
    optUnitsToReorder[0]->setChecked(true);
    optDiscontinued[0]->setChecked(true);
    EnableDefaultUnits(false);
    UserKeyPressed = 0;
}

// Fills the chosen purchase order; the dialog stays open with its choices.
bool frmAutoOrder::SaveRecord() {
    // Both ids are checked before the figure is read, so a missing order is told first even when
    // the default units are wrong.
    if (korv::NumericValue(SelPOrderID) == 0) {
        Refuse(QStringLiteral("You must select a Purchase Order."));
        return false;
    }
    if (korv::NumericValue(SelSupplierID) == 0) {
        Refuse(QStringLiteral("You must select a Supplier."));
        return false;
    }
    // Only the default units box is read; a figure that does not read stops the save and is told
    // at its box.
    if (!TextBox::ReadFigures({Text1_2}))
        return false;
    korv::BusyPointer busy;
    // The two flags mean "use default units" and "include discontinued", the negations of the
    // first option of each pair. The default figure is passed even when it is not used.
    TableObj->AutoOrder(SelPOrderID, SelSupplierID, !optUnitsToReorder[0]->isChecked(),
                        Text1_2->Figure(), !optDiscontinued[0]->isChecked());
    // False on every path, even after the order is filled, which keeps the dialog open for the
    // next order.
    return false;
}

void frmAutoOrder::Form_Unload() {
    ReleaseData(TableObj);
}

// The one place where the chosen order and supplier change. Both are kept as the text the lookups
// return.
void frmAutoOrder::ChoosePurchaseOrder(const QString& purchaseOrderID, const QString& supplierID) {
    SelPOrderID = purchaseOrderID;
    SelSupplierID = supplierID;
}

// An order head that cannot be read leaves the description empty rather than keeping an old one.
void frmAutoOrder::ShowDescription() {
    const auto order = TableObj->PurchaseOrderHeadOf(IdOf(Text1_1->text()));
    Text5_1->setText(order ? order->description : QString());
}

void frmAutoOrder::EnableDefaultUnits(bool enable) {
    Text1_2->setEnabled(enable);
}

// An emptied box shows 0 again before it is formatted as a whole number.
void frmAutoOrder::Text1_2_LostFocus() {
    if (Text1_2->text().isEmpty())
        Text1_2->ShowFigure(QStringLiteral("0"));
    FormatOnExit(korv::kFormatWhole, *Text1_2);
}

void frmAutoOrder::cmdPOrderSrch_Click() {
    RunGuarded([this] {
        // A cancelled Find changes nothing. Otherwise the shown id, the chosen ids and the
        // description all follow the chosen order.
        const auto chosen = choice::FindRecord(this, kPurchaseOrders);
        if (!chosen)
            return;
        korv::BusyPointer busy;
        Text1_1->setText(chosen->id);
        ChoosePurchaseOrder(chosen->id, chosen->supplierID);
        ShowDescription();
    });
}

// A new purchase order is chosen only when the dialog reports its new id.
void frmAutoOrder::cmdPOrderAdd_Click() {
    RunGuarded([this] {
        const auto order = choice::AddRecord(this, kPurchaseOrders);
        if (!order || order->id.isEmpty())
            return;
        korv::BusyPointer busy;
        Text1_1->setText(order->id);
        ChoosePurchaseOrder(order->id, order->supplierID);
        ShowDescription();
    });
}

// The supplier may have been changed in the purchase order dialog: the next OK uses the new one.
void frmAutoOrder::cmdPOrderEdit_Click() {
    RunGuarded([this] {
        // The id is read back from the box, and the box keeps it. The description is read again
        // since the order may have been edited.
        const auto order =
            choice::ModifyRecord(this, kPurchaseOrders, korv::WholeNumberValue(Text1_1->text()));
        if (!order)
            return;
        korv::BusyPointer busy;
        ChoosePurchaseOrder(Text1_1->text(), order->supplierID);
        ShowDescription();
    });
}

// Report 6, the low-stock report, takes no record and no dates.
void frmAutoOrder::cmdReport_Click() {
    RunGuarded([] {
        LaunchReport(ReportTitle(kLowStockReport, QStringLiteral("0")),
                     ReportWords(kLowStockReport, QStringLiteral("0"), QString(), QString()));
    });
}
