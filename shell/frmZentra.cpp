/*
 * Builds the main window: a task list on the left and, on the right, a data area. The data area
 * holds the main record grid, a detail grid for the selected record's lines, and two order panes,
 * Point of Sale and Purchase Order, laid over the main grid. Opening the last inventory starts
 * first, so it runs while the controls are built, and the Connect steps come only after every
 * Build step has made its controls. While either pane shows, HiddenUnderPanes hides the main grid
 * and its commands; it shows them again once both panes are hidden. Text1, SetText1, Combo1 and
 * MSFlexGrid1 answer with this window's own controls for index 0, index 16 and the detail grid,
 * and pass other indexes to OwnerForm.
 */
#include "frmZentra.h"

#include "AppSettings.h"
#include "ClickKeys.h"
#include "ClickLabel.h"
#include "ComboList.h"
#include "Connection.h"
#include "CstmBtn.h"
#include "FlexGrid.h"
#include "FormHelpers.h"
#include "OrderFigures.h"
#include "SingleInstance.h"
#include "TextBox.h"
#include "clsTable.h"
#include "frmSplash.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <algorithm>
#include <vector>

using korv::form::CaptionBeside;
using korv::form::MoveTo;
using korv::form::Place;

namespace {

// The client area's fixed size, in the units Place and FixSize take.
constexpr int kWindowWidth = 12240;
constexpr int kWindowHeight = 9495;

// Caption width shared by the label column of both panes and the item box.
constexpr int kCaptionWidth = 1200;

// Changes only the text colour role of the widget's palette.
void SetForeground(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
    // Without auto fill, the Window colour would not be painted behind the widget.
    widget->setAutoFillBackground(true);
}

QFrame* Rule(QWidget* parent, int left, int top, int width, int height) {
    auto* line = new QFrame(parent);
    // The longer side sets the orientation: width 2160 and height 0 give a horizontal line.
    line->setFrameShape(width > height ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    SetForeground(line, QColor(0x80, 0x80, 0x80));
    // The zero side is raised to 15 so the line has room to draw.
    Place(line, left, top, std::max(width, 15), std::max(height, 15));
    return line;
}

QPlainTextEdit* InfoBlock(QWidget* parent, const QString& name, const QString& accessibleName) {
    auto* block = new QPlainTextEdit(parent);
    block->setObjectName(name);
    block->setReadOnly(true);
    block->setAccessibleName(accessibleName);
    // Tab moves on to the next control instead of being typed into the block.
    block->setTabChangesFocus(true);
    return block;
}

// While a pane shows, what it covers is hidden too, so that no key reaches a control nobody
// can see.
class HiddenUnderPanes : public QObject {
public:
    // Object name Of looks for among the covered widget's children to find the existing instance.
    static constexpr const char* kName = "HiddenUnderPanes";

    // Parented to the covered widget, which owns it and deletes it with itself.
    explicit HiddenUnderPanes(QWidget* covered) : QObject(covered), m_covered(covered) {
        setObjectName(QString::fromLatin1(kName));
    }
    // The one that hides what covered stands for, made with the first pane over it.
    static HiddenUnderPanes& Of(QWidget* covered) {
        // Only direct children are searched, so an instance on another widget is never picked up
        // by mistake.
        QObject* found =
            covered->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
        // The first pane over a widget creates the instance, and later panes over the same widget
        // join its list.
        return found ? *static_cast<HiddenUnderPanes*>(found) : *new HiddenUnderPanes(covered);
    }

    void Watch(QWidget* pane) {
        m_panes.push_back(pane);
        // The filter sees the pane's own show and hide calls, wherever they are made.
        pane->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The covered widget shows only while every watched pane is hidden. With two panes, hiding
        // one while the other still shows leaves it hidden.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            m_covered->setVisible(std::all_of(m_panes.begin(), m_panes.end(),
                                              [](QWidget* pane) { return pane->isHidden(); }));
        // Returning false lets the pane handle the event as usual.
        return false;
    }

private:
    QWidget* m_covered;
    std::vector<QWidget*> m_panes;
};

QGroupBox* Pane(QWidget* parent, QWidget* covered, const QString& name, const QString& title) {
    auto* pane = new QGroupBox(title, parent);
    pane->setObjectName(name);
    pane->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-weight: bold; } QGroupBox#%1::title "
                                       "{ color: palette(highlight); }")
                            .arg(name));
    // Same place and size as frameTable, the widget every pane covers.
    Place(pane, 0, 0, 9330, 6375);
    // It covers the main grid and its commands while it shows.
    pane->setAutoFillBackground(true);
    // Hidden before Watch installs the filter, so building the pane sends the filter no event.
    pane->hide();
    HiddenUnderPanes::Of(covered).Watch(pane);
    return pane;
}

// One task label: the slot it fills in lblMenu and Shape2, its top, and its caption.
struct MenuLabel {
    int index;
    int top;
    const char* caption;
};

// The task labels in screen order, by group; label 9 is kept hidden.
constexpr std::array<MenuLabel, frmZentra::kMenuCount> kMenuLabels = {{
    {17, 720, "Point of Sale"},
    {8, 975, "Customer Sale Orders"},
    {10, 1230, "Sale Order Details"},
    {19, 1680, "Purchase Orders"},
    {0, 1953, "Product Purchase Orders"},
    {1, 2226, "Purchase Order Details"},
    {18, 2500, "Stock History"},
    {20, 2805, "Reconcile Stock Level"},
    {23, 3110, "Auto Purchase Order"},
    {2, 3840, "Company Information"},
    {4, 4140, "Employees"},
    {3, 4440, "Product Categories"},
    {5, 4755, "Products"},
    {6, 5055, "Shipping Methods"},
    {7, 5355, "Suppliers"},
    {16, 5880, "Customers"},
    {11, 6180, "Payments"},
    {12, 6480, "Payment Methods"},
    {13, 7560, "Import Text Data"},
    {21, 7866, "Import Basic Inventory"},
    {14, 8172, "Backup Inventory"},
    {15, 8478, "Open Backup"},
    {24, 8784, "Reset Sales"},
    {22, 9090, "Set Default Employee"},
    {9, 9420, "Sale Order Details"},
}};

// Most starts open the inventory of the last run: its key derivation (tens of milliseconds)
// runs while the window is built, and the load takes the connection over.
void StartOpeningLastInventory() {
    // The setting is trimmed, so stray spaces around the path do not reach the open.
    db::Connection::OpenInBackground(
        korv::ReadSetting(QStringLiteral("Startup"), QStringLiteral("Database")).trimmed(),
        korv::InventoryPassword());
}

} // namespace

frmZentra::frmZentra(QWidget* parent) : QMainWindow(parent) {
    // Comes first, so the background open overlaps the building of every control below.
    StartOpeningLastInventory();
    setObjectName(QStringLiteral("frmZentra"));
    setWindowTitle(QStringLiteral("Korvane Pro"));
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    korv::form::FixSize(*client, kWindowWidth, kWindowHeight);
    setCentralWidget(client);
    BuildMenus();
    BuildTaskList();
    BuildDataArea();
    BuildDetailArea();
    BuildPointOfSalePane();
    BuildPurchaseOrderPane();
    // Every Build step runs before any Connect step, because the connections need the controls the
    // builds make.
    ConnectRecordCommands();
    ConnectPointOfSale();
    ConnectPurchaseOrderPane();
    ConnectDetailCommands();
    ConnectReportButtons();
    // cmdHelp lies inside frameData's rectangle, and frameData was made after it, so it is raised
    // to stay visible and clickable.
    cmdHelp->raise();
    // Fixes the window at the size its laid-out contents ask for.
    setFixedSize(sizeHint());
}

frmZentra::~frmZentra() {
    // Closes the splash if one is still held when the main window goes.
    if (m_splash)
        m_splash->close();
}

PelButtons::CstmBtn* frmZentra::CommandButton(QWidget* parent, const QString& name,
                                              const QString& caption, const QString& tip,
                                              int size) {
    // The size code is cast to the button's size type. The button is made at 0,0 and callers move
    // it with MoveTo.
    auto* button =
        korv::form::Button(parent, name, caption, static_cast<PelButtons::enumBtnSize>(size), 0, 0);
    button->setToolTip(tip);
    return button;
}

TextBox* frmZentra::LockedBox(QWidget* parent, const QString& name, const QString& accessibleName) {
    auto* box = new TextBox(parent);
    box->setObjectName(name);
    // Greyed through MakeGrey, and given a name that screen readers read.
    korv::form::MakeGrey(*box);
    box->setAccessibleName(accessibleName);
    return box;
}

QLabel* frmZentra::MoneyLabel(QWidget* parent, const QString& name, const QString& caption) {
    // Starts with the caption of an empty Money amount and no position; the caller places it.
    QLabel* label = korv::form::FigureCaption(parent, MoneyCaption(korv::Money()), 0, 0, 0);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Plain);
    SetBackground(label, Qt::white);
    // The row caption serves as both tip and accessible name, so the bare figure is announced by
    // what it is.
    label->setToolTip(caption);
    label->setAccessibleName(caption);
    return label;
}

void frmZentra::BuildTaskList() {
    QWidget* client = centralWidget();
    lblDefaultDB = new QLabel(client);
    lblDefaultDB->setObjectName(QStringLiteral("lblDefaultDB"));
    SetBackground(lblDefaultDB, QColor(0x80, 0x80, 0x80));
    SetForeground(lblDefaultDB, Qt::white);
    lblDefaultDB->setFrameShape(QFrame::Box);
    QFont pathFont = lblDefaultDB->font();
    pathFont.setPointSizeF(9.75);
    lblDefaultDB->setFont(pathFont);
    // No accessible name of its own: a screen reader reads the bar's text, the word
    // "Inventory" and the path of the inventory open now.
    Place(lblDefaultDB, 0, 0, 15285, 285);

    // The heading background is read once from the window's Base colour and shared by all three
    // headings.
    const QColor headingBack = palette().color(QPalette::Base);
    const auto heading = [&](const QString& name, const QString& text, int top) {
        auto* label = new QLabel(text, client);
        label->setObjectName(name);
        SetBackground(label, headingBack);
        label->setFrameShape(QFrame::Box);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        // The three headings share width and height; only the top differs: Tasks at 360, Entities
        // at 3480, Administration at 7200.
        Place(label, 0, top, 2655, 255);
    };
    heading(QStringLiteral("lblTasks(0)"), QStringLiteral(" Tasks"), 360);
    heading(QStringLiteral("lblActivities(1)"), QStringLiteral(" Entities"), 3480);
    heading(QStringLiteral("lblActivities(0)"), QStringLiteral(" Administration"), 7200);

    // Labels are made in screen order but stored by their index, so lblMenu[17] is "Point of
    // Sale". Each index from 0 to 24 appears exactly once.
    for (const MenuLabel& entry : kMenuLabels) {
        const int i = entry.index;
        auto* label = new ClickLabel(QString::fromLatin1(entry.caption), client);
        label->setObjectName(QStringLiteral("lblMenu(%1)").arg(i));
        QFont bold = label->font();
        bold.setBold(true);
        bold.setPointSizeF(8.25);
        label->setFont(bold);
        label->setAutoFillBackground(true);
        label->setCursor(Qt::PointingHandCursor);
        Place(label, 360, entry.top, 2280, 255);
        // i is copied into the lambda, so each label reports its own index.
        connect(label, &ClickLabel::Click, this,
                [this, i] { lblMenu_Click(static_cast<qint16>(i)); });
        lblMenu[i] = label;
        auto* bullet = new QFrame(client);
        bullet->setObjectName(QStringLiteral("Shape2(%1)").arg(i));
        bullet->setAutoFillBackground(true);
        // Each bullet sits at left 120, 35 below its label's top.
        Place(bullet, 120, entry.top + 35, 135, 135);
        Shape2[i] = bullet;
        // Label 9 and its bullet are made like the rest so every slot is filled, and then hidden.
        if (i == 9) {
            label->hide();
            bullet->hide();
        }
    }
    // Called only once every label and bullet exists, with -1, an index no label has.
    HighlightMenuLabel(-1);
    Rule(client, 120, 1560, 2160, 0);
    Rule(client, 120, 5760, 2160, 0);
    // The only vertical rule, dividing the task list from the data area at 2640.
    Rule(client, 2640, 240, 0, 11640);

    cmdHelp =
        PictureButton(client, QStringLiteral("cmdHelp"), ToolIcon::Help, QStringLiteral("Help..."));
    Place(cmdHelp, 11520, 640, 370, 360);
    connect(cmdHelp, &QToolButton::clicked, this, &frmZentra::cmdHelp_Click);
}

void frmZentra::BuildDataArea() {
    frameData = new QFrame(centralWidget());
    frameData->setObjectName(QStringLiteral("frameData"));
    // frameData starts hidden, and the grids, panes and commands are all inside it.
    Place(frameData, 2760, 360, 9495, 9135);
    frameData->hide();
    // The main grid and its commands, all under the panes.
    frameTable = new QWidget(frameData);
    frameTable->setObjectName(QStringLiteral("frameTable"));
    // The panes use exactly this rectangle, so a showing pane covers the whole of frameTable.
    Place(frameTable, 0, 0, 9330, 6375);

    lblTableName = new QLabel(frameTable);
    lblTableName->setObjectName(QStringLiteral("lblTableName"));
    QFont bold = lblTableName->font();
    bold.setBold(true);
    lblTableName->setFont(bold);
    SetForeground(lblTableName, palette().color(QPalette::Highlight));
    MoveTo(lblTableName, 120, 0);

    Text1_0 = LockedBox(frameTable, QStringLiteral("Text1(0)"), QStringLiteral("Selected record"));
    Place(Text1_0, 120, 360, 2535, 300);

    cmdEdit = PictureButton(frameTable, QStringLiteral("cmdEdit"), ToolIcon::Edit,
                            QStringLiteral("Modify Record"));
    cmdAdd = PictureButton(frameTable, QStringLiteral("cmdAdd"), ToolIcon::Add,
                           QStringLiteral("Add New Record"));
    cmdFind = PictureButton(frameTable, QStringLiteral("cmdFind"), ToolIcon::Find,
                            QStringLiteral("Find Record"));
    Place(cmdEdit, 2640, 360, 355, 300);
    Place(cmdAdd, 3000, 360, 355, 300);
    Place(cmdFind, 3360, 360, 355, 300);
    // Edit starts disabled, while Add and Find are enabled from the start.
    cmdEdit->setEnabled(false);

    cmdAdjustStock = PictureButton(frameTable, QStringLiteral("cmdAdjustStock"),
                                   ToolIcon::AdjustStock, QStringLiteral("Reconcile Stock Level"));
    cmdGoTo = PictureButton(frameTable, QStringLiteral("cmdGoTo"), ToolIcon::GoTo,
                            QStringLiteral("Go to..."));
    cmdDelete = PictureButton(frameTable, QStringLiteral("cmdDelete"), ToolIcon::Delete,
                              QStringLiteral("Delete Record"));
    Place(cmdAdjustStock, 4220, 240, 555, 420);
    Place(cmdGoTo, 5160, 240, 555, 420);
    Place(cmdDelete, 7440, 240, 555, 420);
    cmdAdjustStock->setEnabled(false);
    // The stock button starts both disabled and hidden.
    cmdAdjustStock->hide();

    MSFlexGrid2 = new FlexGrid(frameTable);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setAccessibleName(QStringLiteral("Records"));
    Place(MSFlexGrid2, 120, 720, 9090, 4815);
    // A chosen row goes to MSFlexGrid2_Click and a double-clicked cell to MSFlexGrid2_DblClick.
    connect(MSFlexGrid2, &FlexGrid::RowChosen, this, &frmZentra::MSFlexGrid2_Click);
    connect(MSFlexGrid2, &QTableWidget::cellDoubleClicked, this, &frmZentra::MSFlexGrid2_DblClick);

    cmdExport = PictureButton(frameTable, QStringLiteral("cmdExport"), ToolIcon::Export,
                              QStringLiteral("Export list..."));
    Place(cmdExport, 8640, 5760, 555, 555);
}

void frmZentra::BuildDetailArea() {
    lblGridName = new QLabel(frameData);
    lblGridName->setObjectName(QStringLiteral("lblGridName"));
    QFont bold = lblGridName->font();
    bold.setBold(true);
    lblGridName->setFont(bold);
    Place(lblGridName, 120, 6480, 3135, 255);

    m_detailGrid = new FlexGrid(frameData);
    // Keeps the object name MSFlexGrid1, the same name as the accessor that returns this grid.
    m_detailGrid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_detailGrid->setAccessibleName(QStringLiteral("Lines of the selected record"));
    Place(m_detailGrid, 120, 6720, 9090, 1695);
    connect(m_detailGrid, &FlexGrid::RowChosen, this, &frmZentra::MSFlexGrid1_Click);

    txtRecordID =
        LockedBox(frameData, QStringLiteral("txtRecordID"), QStringLiteral("Selected line"));
    Place(txtRecordID, 120, 8600, 2535, 300);

    const std::array<std::pair<ToolIcon, const char*>, 4> details = {{
        {ToolIcon::Edit, "Modify Record"},
        {ToolIcon::Add, "Add New Record"},
        {ToolIcon::Delete, "Delete Record"},
        {ToolIcon::Return, "Customer Return"},
    }};
    // Left edges of the four detail buttons; the return button stands apart at 3880.
    const std::array<int, 4> lefts = {2640, 3000, 3360, 3880};
    for (int i = 0; i < 4; ++i) {
        cmdGridDetail[i] = PictureButton(frameData, QStringLiteral("cmdGridDetail(%1)").arg(i),
                                         details[i].first, QString::fromLatin1(details[i].second));
        Place(cmdGridDetail[i], lefts[i], 8600, 355, 300);
        // Only Add, index 1, starts enabled.
        cmdGridDetail[i]->setEnabled(i == 1);
    }

    cmdSalesOrders =
        CommandButton(frameData, QStringLiteral("cmdSalesOrders"), QStringLiteral("Sale Order..."),
                      QStringLiteral("Sale Orders..."), PelButtons::btnSizeLong);
    MoveTo(cmdSalesOrders, 5160, 8595);
    cmdPurchaseOrders = CommandButton(
        frameData, QStringLiteral("cmdPurchaseOrders"), QStringLiteral("Purchase Order..."),
        QStringLiteral("Purchase Orders..."), PelButtons::btnSizeLong);
    MoveTo(cmdPurchaseOrders, 7160, 8595);
    cmdPOReceived = CommandButton(frameData, QStringLiteral("cmdPOReceived"),
                                  QStringLiteral("Record PO Received..."),
                                  QStringLiteral("Record PO Received..."), PelButtons::btnSizeLong);
    // Shares cmdPurchaseOrders' position, so the two would overlap if both were shown.
    MoveTo(cmdPOReceived, 7160, 8595);
    cmdPayments =
        CommandButton(frameData, QStringLiteral("cmdPayments"), QStringLiteral("Payments..."),
                      QStringLiteral("Payments..."), PelButtons::btnSizeBig);
    MoveTo(cmdPayments, 8040, 8595);
    // All four order commands start hidden.
    for (QWidget* hidden :
         {static_cast<QWidget*>(cmdSalesOrders), static_cast<QWidget*>(cmdPurchaseOrders),
          static_cast<QWidget*>(cmdPOReceived), static_cast<QWidget*>(cmdPayments)})
        hidden->hide();

    cmdReport[0] = PictureButton(frameData, QStringLiteral("cmdReport(0)"), ToolIcon::Report,
                                 QStringLiteral("View Received PO Detail..."));
    Place(cmdReport[0], 5160, 8500, 555, 555);
    // cmdReport[0] starts hidden; indexes 1 and 2 belong to the panes.
    cmdReport[0]->hide();
}

void frmZentra::BuildPointOfSalePane() {
    framePOS =
        Pane(frameData, frameTable, QStringLiteral("framePOS"), QStringLiteral("Point of Sale"));
    QGroupBox* pane = framePOS;

    CaptionBeside(pane, QStringLiteral("Sale  Order ID"), 120, 360, kCaptionWidth);
    txtSalesOrder[0] =
        LockedBox(pane, QStringLiteral("txtSalesOrder(0)"), QStringLiteral("Sale Order ID"));
    txtSalesOrder[1] = LockedBox(pane, QStringLiteral("txtSalesOrder(1)"),
                                 QStringLiteral("Customer's order number"));
    Place(txtSalesOrder[0], 1380, 360, 1200, 300);
    Place(txtSalesOrder[1], 2640, 360, 1800, 300);
    cmdSOEdit = PictureButton(pane, QStringLiteral("cmdSOEdit"), ToolIcon::Edit,
                              QStringLiteral("Modify Sale Order"));
    cmdSOAdd = PictureButton(pane, QStringLiteral("cmdSOAdd"), ToolIcon::Add,
                             QStringLiteral("Add Sale Order"));
    cmdSOSrch = PictureButton(pane, QStringLiteral("cmdSOSrch"), ToolIcon::Find,
                              QStringLiteral("Find Sale Order"));
    Place(cmdSOEdit, 4500, 360, 355, 300);
    Place(cmdSOAdd, 4860, 360, 355, 300);
    Place(cmdSOSrch, 5220, 360, 355, 300);
    cmdSOEdit->setEnabled(false);

    CaptionBeside(pane, QStringLiteral("Customer ID"), 120, 780, kCaptionWidth);
    txtCustomer[0] =
        LockedBox(pane, QStringLiteral("txtCustomer(0)"), QStringLiteral("Customer ID"));
    txtCustomer[1] =
        LockedBox(pane, QStringLiteral("txtCustomer(1)"), QStringLiteral("Customer name"));
    Place(txtCustomer[0], 1380, 780, 1200, 300);
    Place(txtCustomer[1], 2640, 780, 2880, 300);

    CaptionBeside(pane, QStringLiteral("Billing Info:"), 120, 1170, kCaptionWidth);
    txtBillInfo = InfoBlock(pane, QStringLiteral("txtBillInfo"), QStringLiteral("Billing Info"));
    Place(txtBillInfo, 120, 1440, 2640, 1170);
    CaptionBeside(pane, QStringLiteral("Shipping Info:"), 2880, 1170, kCaptionWidth);
    txtShipInfo = InfoBlock(pane, QStringLiteral("txtShipInfo"), QStringLiteral("Shipping Info"));
    Place(txtShipInfo, 2880, 1440, 2640, 1170);

    CaptionBeside(pane, QStringLiteral("Order Date"), 5760, 780, 1400);
    txtOrderDate = LockedBox(pane, QStringLiteral("txtOrderDate"), QStringLiteral("Order Date"));
    Place(txtOrderDate, 7200, 780, 2010, 300);
    CaptionBeside(pane, QStringLiteral("Employee"), 5760, 1170, 1400);
    txtEmployee = LockedBox(pane, QStringLiteral("txtEmployee"), QStringLiteral("Employee"));
    Place(txtEmployee, 7200, 1170, 2010, 300);
    CaptionBeside(pane, QStringLiteral("Shipping Method"), 5760, 1560, 1400);
    // The visible list is where the shipping method is chosen. Text1_16 stays hidden and is what
    // Text1(16) and SetText1(16) read and write.
    Combo1_16 = new ComboList(pane);
    Combo1_16->setObjectName(QStringLiteral("Combo1(16)"));
    Combo1_16->setAccessibleName(QStringLiteral("Shipping Method"));
    Place(Combo1_16, 7200, 1560, 2010, 315);
    Text1_16 = LockedBox(pane, QStringLiteral("Text1(16)"), QStringLiteral("Shipping method id"));
    Text1_16->hide();
    CaptionBeside(pane, QStringLiteral("Shipping Date"), 5760, 1950, 1400);
    txtShipDate = LockedBox(pane, QStringLiteral("txtShipDate"), QStringLiteral("Shipping Date"));
    Place(txtShipDate, 7200, 1950, 2010, 300);
    cmdAddPayment =
        CommandButton(pane, QStringLiteral("cmdAddPayment"), QStringLiteral("Add Payment.."),
                      QStringLiteral("Add Payment..."), PelButtons::btnSizeBig);
    MoveTo(cmdAddPayment, 8040, 2340);

    // An empty prefix gives the plain names, lblSubTotal through lblBalance and txtSalesTaxRate.
    BuildTotalsColumn(
        pane, QString(), QStringLiteral("Sales Tax"),
        {lblSubTotal, lblFreight, txtSalesTaxRate, lblSalesTax, lblTotal, lblPayments, lblBalance});

    auto* item = new QGroupBox(QStringLiteral("Item"), pane);
    item->setObjectName(QStringLiteral("frameItem"));
    // The item box spans left 120 to 6000, under the info blocks and clear of the totals column at
    // 6120.
    Place(item, 120, 2760, 5880, 1740);
    CaptionBeside(item, QStringLiteral("Product ID"), 120, 300, kCaptionWidth);
    txtProd = LockedBox(item, QStringLiteral("txtProd"), QStringLiteral("Product ID"));
    Place(txtProd, 1260, 300, 2400, 300);
    CaptionBeside(item, QStringLiteral("Serial #"), 120, 720, kCaptionWidth);
    txtItemSerialNum = new TextBox(item);
    txtItemSerialNum->setObjectName(QStringLiteral("txtItemSerialNum"));
    txtItemSerialNum->setAccessibleName(QStringLiteral("Serial #"));
    Place(txtItemSerialNum, 1260, 720, 2400, 300);
    cmdProdSrch = PictureButton(item, QStringLiteral("cmdProdSrch"), ToolIcon::Find,
                                QStringLiteral("Find Product"));
    Place(cmdProdSrch, 3720, 720, 355, 300);
    CaptionBeside(item, QStringLiteral("Qty"), 120, 1140, kCaptionWidth);
    txtItemQty = new TextBox(item);
    txtItemQty->setObjectName(QStringLiteral("txtItemQty"));
    txtItemQty->setAccessibleName(QStringLiteral("Qty"));
    Place(txtItemQty, 1260, 1140, 900, 300);
    cmdAddProdToSales =
        CommandButton(item, QStringLiteral("cmdAddProdToSales"), QStringLiteral("Add Item..."),
                      QStringLiteral("Add Product to Sale Order..."), PelButtons::btnSizeBig);
    // Add Item sits on the Qty row, right of its box.
    MoveTo(cmdAddProdToSales, 2400, 1140);

    cmdReport[1] = PictureButton(pane, QStringLiteral("cmdReport(1)"), ToolIcon::Report,
                                 QStringLiteral("View Invoice..."));
    // Both panes put their report button at the same spot, 8655 by 5040.
    Place(cmdReport[1], 8655, 5040, 555, 555);
}

void frmZentra::BuildPurchaseOrderPane() {
    framePurchOrder = Pane(frameData, frameTable, QStringLiteral("framePurchOrder"),
                           QStringLiteral("Purchase Order"));
    QGroupBox* pane = framePurchOrder;

    CaptionBeside(pane, QStringLiteral("POrder ID"), 120, 360, kCaptionWidth);
    txtPOrder[0] = LockedBox(pane, QStringLiteral("txtPOrder(0)"), QStringLiteral("POrder ID"));
    txtPOrder[1] = LockedBox(pane, QStringLiteral("txtPOrder(1)"), QStringLiteral("Description"));
    Place(txtPOrder[0], 1380, 360, 1200, 300);
    Place(txtPOrder[1], 2640, 360, 1800, 300);
    cmdPOEdit = PictureButton(pane, QStringLiteral("cmdPOEdit"), ToolIcon::Edit,
                              QStringLiteral("Modify Purchase Order"));
    cmdPOAdd = PictureButton(pane, QStringLiteral("cmdPOAdd"), ToolIcon::Add,
                             QStringLiteral("Add Purchase Order"));
    cmdPOSrch = PictureButton(pane, QStringLiteral("cmdPOSrch"), ToolIcon::Find,
                              QStringLiteral("Find Purchase Order"));
    Place(cmdPOEdit, 4500, 360, 355, 300);
    Place(cmdPOAdd, 4860, 360, 355, 300);
    Place(cmdPOSrch, 5220, 360, 355, 300);
    cmdPOEdit->setEnabled(false);
    cmdAutoOrder =
        CommandButton(pane, QStringLiteral("cmdAutoOrder"), QStringLiteral("Auto Order..."),
                      QStringLiteral("Auto Order..."), PelButtons::btnSizeBig);
    // Sits right of the three find buttons, on the same row.
    MoveTo(cmdAutoOrder, 5640, 352);
    // A click runs mnuAutoPO_Click, the handler this window also uses elsewhere.
    PelButtons::OnClick(cmdAutoOrder, this, &frmZentra::mnuAutoPO_Click);

    CaptionBeside(pane, QStringLiteral("Supplier ID"), 120, 780, kCaptionWidth);
    txtSupplier[0] =
        LockedBox(pane, QStringLiteral("txtSupplier(0)"), QStringLiteral("Supplier ID"));
    txtSupplier[1] =
        LockedBox(pane, QStringLiteral("txtSupplier(1)"), QStringLiteral("Supplier name"));
    Place(txtSupplier[0], 1380, 780, 1200, 300);
    Place(txtSupplier[1], 2640, 780, 2880, 300);

    CaptionBeside(pane, QStringLiteral("Supplier Info:"), 120, 1170, kCaptionWidth);
    txtSupplierInfo =
        InfoBlock(pane, QStringLiteral("txtSupplierInfo"), QStringLiteral("Supplier Info"));
    Place(txtSupplierInfo, 120, 1440, 2640, 1170);
    CaptionBeside(pane, QStringLiteral("Shipping Info:"), 2880, 1170, kCaptionWidth);
    // The company block is captioned, and named for screen readers, as Shipping Info.
    txtCompanyInfo =
        InfoBlock(pane, QStringLiteral("txtCompanyInfo"), QStringLiteral("Shipping Info"));
    Place(txtCompanyInfo, 2880, 1440, 2640, 1170);

    // Each row puts a caption at 5760 and a locked box at 7200, and the caption becomes the box's
    // accessible name.
    const auto dateRow = [&](const QString& caption, TextBox*& box, const QString& name, int top) {
        CaptionBeside(pane, caption, 5760, top, 1400);
        box = LockedBox(pane, name, caption);
        Place(box, 7200, top, 2010, 300);
    };
    dateRow(QStringLiteral("Order Date"), txtPOOrderDate, QStringLiteral("txtPOOrderDate"), 780);
    dateRow(QStringLiteral("Required Date"), txtPORequiredDate, QStringLiteral("txtPORequiredDate"),
            1170);
    dateRow(QStringLiteral("Filled Date"), txtPOFilledDate, QStringLiteral("txtPOFilledDate"),
            1560);
    // The employee row is built the same way, 390 below Filled Date.
    dateRow(QStringLiteral("Employee"), txtPOEmployee, QStringLiteral("txtPOEmployee"), 1950);

    cmdAddProdToPO =
        CommandButton(pane, QStringLiteral("cmdAddProdToPO"), QStringLiteral("Add Item..."),
                      QStringLiteral("Add Product to PO..."), PelButtons::btnSizeBig);
    MoveTo(cmdAddProdToPO, 120, 2760);

    // The "PO" prefix gives names such as lblPOSubTotal and txtPOSalesTaxRate, and the tax caption
    // "PO Tax @".
    BuildTotalsColumn(pane, QStringLiteral("PO"), QStringLiteral("PO Tax"),
                      {lblPOSubTotal, lblPOFreight, txtPOSalesTaxRate, lblPOSalesTax, lblPOTotal,
                       lblPOPayments, lblPOBalance});

    cmdReport[2] = PictureButton(pane, QStringLiteral("cmdReport(2)"), ToolIcon::Report,
                                 QStringLiteral("View Purchase Order..."));
    Place(cmdReport[2], 8655, 5040, 555, 555);
}

QString frmZentra::Text1(int index) const {
    // Indexes 0 and 16 are this window's own boxes and are read through Figure; any other index is
    // left to OwnerForm.
    if (index == 0)
        return Text1_0->Figure();
    if (index == 16)
        return Text1_16->Figure();
    return OwnerForm::Text1(index);
}

void frmZentra::SetText1(int index, const QString& text) {
    // Writes mirror Text1: the same two indexes go through ShowFigure, the rest to OwnerForm.
    if (index == 0)
        Text1_0->ShowFigure(text);
    else if (index == 16)
        Text1_16->ShowFigure(text);
    else
        OwnerForm::SetText1(index, text);
}

GridControl* frmZentra::MSFlexGrid1() {
    return m_detailGrid;
}

ListControl* frmZentra::Combo1(int index) {
    // Only index 16 is this window's own list.
    return index == 16 ? Combo1_16 : OwnerForm::Combo1(index);
}

// The totals column of an order pane: sub total, freight, the tax rate and tax, total, paid
// and balance; the controls' names carry the pane's prefix ("lblPOSubTotal").
void frmZentra::BuildTotalsColumn(QWidget* pane, const QString& prefix, const QString& taxName,
                                  TotalsColumn column) {
    // Each row puts a caption at 6120, 1440 wide, and a figure at 7680, 1530 wide and 285 high,
    // named "lbl" + prefix + name.
    const auto totalsRow = [&](const QString& caption, QLabel*& figure, const QString& name,
                               int top) {
        CaptionBeside(pane, caption, 6120, top, 1440);
        figure = MoneyLabel(pane, QStringLiteral("lbl") + prefix + name, caption);
        Place(figure, 7680, top, 1530, 285);
    };
    // Rows step by 330 from 2760: Sub Total, Freight 3090, tax 3420, Total 3750, Paid 4080,
    // Balance 4410.
    totalsRow(QStringLiteral("Sub Total"), column.subTotal, QStringLiteral("SubTotal"), 2760);
    totalsRow(QStringLiteral("Freight Charge"), column.freight, QStringLiteral("Freight"), 3090);
    // The rate shows every place it has ("8.875"): its box takes the room its caption leaves.
    CaptionBeside(pane, taxName + QStringLiteral(" @"), 6120, 3420, 930);
    // With the "PO" prefix this names the box txtPOSalesTaxRate and gives it the accessible name
    // "PO Tax rate".
    column.taxRate =
        LockedBox(pane, QStringLiteral("txt") + prefix + QStringLiteral("SalesTaxRate"),
                  taxName + QStringLiteral(" rate"));
    // No frame and right alignment bring the rate's end up against the "%" caption, which starts
    // at 7530, where the box ends.
    column.taxRate->setFrame(false);
    column.taxRate->setAlignment(Qt::AlignRight);
    // Starts with the rate text of an empty Money.
    column.taxRate->setText(RateText(korv::Money()));
    Place(column.taxRate, 7050, 3420, 480, 285);
    CaptionBeside(pane, QStringLiteral("%"), 7530, 3420, 150);
    column.tax =
        MoneyLabel(pane, QStringLiteral("lbl") + prefix + QStringLiteral("SalesTax"), taxName);
    Place(column.tax, 7680, 3420, 1530, 285);
    totalsRow(QStringLiteral("Total"), column.total, QStringLiteral("Total"), 3750);
    totalsRow(QStringLiteral("Paid"), column.payments, QStringLiteral("Payments"), 4080);
    totalsRow(QStringLiteral("Balance"), column.balance, QStringLiteral("Balance"), 4410);
    // Only Balance gets a colour of its own; the other figures keep the white MoneyLabel gives
    // them.
    SetBackground(column.balance, QColor(0xFF, 0xFF, 0xC0));
}
