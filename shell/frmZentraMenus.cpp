// The main window's menu bar and the handlers of its menus.
#include "frmZentra.h"

#include "ClickLabel.h"
#include "DataGuard.h"
#include "DialogMembers.h"
#include "DialogRegistry.h"
#include "FormHelpers.h"
#include "MessageService.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>

namespace {

// One menu command: the caption, whose & marks the access key, and its key combination.
struct MenuItem {
    const char* caption;
    QKeyCombination shortcut;
};

// The Tasks menu's items lead to these task labels; so do the Entities menu's.
constexpr std::array<qint16, 8> kTaskListLabels = {17, 8, 10, 19, 0, 1, 18, 20};
constexpr std::array<qint16, 9> kEntitiesListLabels = {2, 4, 3, 5, 6, 7, 16, 11, 12};

// Item i leads to kTaskListLabels[i]. For example, "Sale Order Details" at index 2 goes to label
// 10, so the two arrays must keep the same order and length.
const std::array<MenuItem, 8> kTaskListItems = {{
    {"  &Point of Sale", Qt::CTRL | Qt::Key_F1},
    {"  &Customer Sale Orders", Qt::CTRL | Qt::Key_F2},
    {"  &Sale Order Details", Qt::CTRL | Qt::Key_F3},
    {"  P&urchase Orders", Qt::CTRL | Qt::Key_F4},
    {"  Pro&duct Purchase Orders", Qt::CTRL | Qt::Key_F5},
    {"  Purchase &Order Details", Qt::CTRL | Qt::Key_F6},
    {"  Stock &History", Qt::CTRL | Qt::Key_F7},
    {"  &Reconcile Stock Level", Qt::CTRL | Qt::Key_F8},
}};

// Item i leads to kEntitiesListLabels[i]. For example, "Customers" at index 6 goes to label 16, so
// the items and labels must be reordered together.
const std::array<MenuItem, 9> kEntitiesListItems = {{
    {"  Company &Information", Qt::SHIFT | Qt::Key_F1},
    {"  E&mployees", Qt::SHIFT | Qt::Key_F2},
    {"  Product &Categories", Qt::SHIFT | Qt::Key_F3},
    {"  Pro&ducts", Qt::SHIFT | Qt::Key_F4},
    {"  &Shipping Methods", Qt::SHIFT | Qt::Key_F5},
    {"  Su&ppliers", Qt::SHIFT | Qt::Key_F6},
    {"  C&ustomers", Qt::SHIFT | Qt::Key_F7},
    {"  P&ayments", Qt::SHIFT | Qt::Key_F8},
    {"  Payme&nt Methods", Qt::SHIFT | Qt::Key_F9},
}};

// A report's position in this array is the index that mnuReport_Click receives, so inserting a
// report shifts the index of every report after it.
constexpr std::array<const char*, 26> kReportItems = {
    "  &Customer Sale Order Details",
    "  C&ustomer Sales Summary",
    "  Cus&tomers Return Summary",
    "  C&ustomers Summary",
    "  &Employees Sales Summary",
    "  &Invoice",
    "  &Low Stock Products",
    "  &Outstanding Purchase Orders Summary",
    "  &Product Detail",
    "  P&roduct Sales by Category Summary",
    "  Products &History Summary",
    "  Products Purch&ase Order Summary",
    "  Product Sales Su&mmary",
    "  Pro&ducts Summary",
    "  Pur&chase Order",
    "  Purchase Order Deta&il",
    "  Purchase O&rders Summary",
    "  Receive&d Purchase Order Detail",
    "  Received Purchase Orders Summar&y",
    "  Sale Order &Detail",
    "  S&ale Order Payments",
    "  Sale Orders &Balance",
    "  Sale Orders with Non-&Zero Balance",
    "  Sale &Orders Summary",
    "  Sales &for Employee",
    "  Sales &Tax Summary",
};

// The object name lets the action be found by name. The shortcut is limited to the main window, so
// it fires only while that window is active. The default empty sequence gives an item no shortcut.
QAction* AddItem(QMenu* menu, const QString& name, const QString& caption,
                 QKeySequence shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

} // namespace

// The menus are added left to right in the order they are built. Items drawn from the arrays pass
// their loop index to a shared handler, and the other items connect straight to their own handler.
void frmZentra::BuildMenus() {
    QMenuBar* bar = menuBar();
    const QString product = QStringLiteral("Korvane Pro");

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    connect(AddItem(file, QStringLiteral("mnuNew"), QStringLiteral("  &New Inventory"),
                    Qt::CTRL | Qt::Key_N),
            &QAction::triggered, this, &frmZentra::mnuNew_Click);
    connect(AddItem(file, QStringLiteral("mnuOpen"), QStringLiteral("  &Open Inventory..."),
                    Qt::CTRL | Qt::Key_O),
            &QAction::triggered, this, &frmZentra::mnuOpen_Click);
    connect(AddItem(file, QStringLiteral("mnuUpgradeOld1"),
                    QStringLiteral("  Up&grade Inventory tov02..."), Qt::CTRL | Qt::Key_G),
            &QAction::triggered, this, &frmZentra::mnuUpgradeOld1_Click);
    file->addSeparator();
    connect(AddItem(file, QStringLiteral("mnuSaveAs"), QStringLiteral("  Sav&e Inventory As..."),
                    Qt::CTRL | Qt::Key_E),
            &QAction::triggered, this, &frmZentra::mnuSaveAs_Click);
    file->addSeparator();
    connect(AddItem(file, QStringLiteral("mnuExit"), QStringLiteral("  E&xit")),
            &QAction::triggered, this, &frmZentra::mnuExit_Click);

    QMenu* tasks = bar->addMenu(QStringLiteral("&Tasks"));
    // Each task action is named by its index, for example "mnuTaskList(2)", and its lambda
    // captures that index.
    for (int i = 0; i < static_cast<int>(kTaskListItems.size()); ++i)
        connect(AddItem(tasks, QStringLiteral("mnuTaskList(%1)").arg(i),
                        QString::fromLatin1(kTaskListItems[i].caption), kTaskListItems[i].shortcut),
                &QAction::triggered, this, [this, i] { mnuTaskList_Click(i); });
    // Ctrl+F9 follows the task items' Ctrl+F1 to Ctrl+F8.
    connect(AddItem(tasks, QStringLiteral("mnuAutoPO"), QStringLiteral("  &Auto Purchase Order"),
                    Qt::CTRL | Qt::Key_F9),
            &QAction::triggered, this, &frmZentra::mnuAutoPO_Click);

    QMenu* entities = bar->addMenu(QStringLiteral("&Entities"));
    for (int i = 0; i < static_cast<int>(kEntitiesListItems.size()); ++i)
        connect(AddItem(entities, QStringLiteral("mnuEntitiesList(%1)").arg(i),
                        QString::fromLatin1(kEntitiesListItems[i].caption),
                        kEntitiesListItems[i].shortcut),
                &QAction::triggered, this, [this, i] { mnuEntitiesList_Click(i); });

    QMenu* reports = bar->addMenu(QStringLiteral("Re&ports"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    // Reports carry no shortcuts; they are reached only through the menu and the access keys in
    // their captions.
    for (int i = 0; i < static_cast<int>(kReportItems.size()); ++i)
        connect(AddItem(reports, QStringLiteral("mnuReport(%1)").arg(i),
                        QString::fromLatin1(kReportItems[i])),
                &QAction::triggered, this, [this, i] { mnuReport_Click(i); });

    QMenu* administration = bar->addMenu(QStringLiteral("A&dministration"));
    QMenu* import = administration->addMenu(QStringLiteral("  Impor&t"));
    import->setObjectName(QStringLiteral("mnuImportList"));
    // The Administration items carry fixed label numbers into lblMenu_Click, the same path that
    // the Tasks and Entities items take.
    const auto toLabel = [this](QAction* action, qint16 label) {
        connect(action, &QAction::triggered, this, [this, label] { lblMenu_Click(label); });
    };
    toLabel(AddItem(import, QStringLiteral("mnuImport"), QStringLiteral("  &Text Data"),
                    Qt::CTRL | Qt::Key_T),
            13);
    toLabel(AddItem(import, QStringLiteral("mnuImportDB"), QStringLiteral("  Basic Invento&ry"),
                    Qt::CTRL | Qt::Key_R),
            21);
    toLabel(AddItem(administration, QStringLiteral("mnuBackupDB"),
                    QStringLiteral("  &Backup Inventory..."), Qt::CTRL | Qt::Key_B),
            14);
    toLabel(AddItem(administration, QStringLiteral("mnuOpenBackup"),
                    QStringLiteral("  Open Back&up..."), Qt::CTRL | Qt::Key_U),
            15);
    toLabel(AddItem(administration, QStringLiteral("mnuResetSales"),
                    QStringLiteral("  Reset S&ales"), Qt::CTRL | Qt::Key_A),
            24);
    toLabel(AddItem(administration, QStringLiteral("mnuSetDefaultEmp"),
                    QStringLiteral("  Set Default E&mployee"), Qt::CTRL | Qt::Key_M),
            22);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    connect(AddItem(help, QStringLiteral("mnuKoviHelp"),
                    QStringLiteral("  ") + product + QStringLiteral(" &Help Topics"), Qt::Key_F1),
            &QAction::triggered, this, &frmZentra::mnuKoviHelp_Click);
    // The About action is kept as a member because mnuAbout_Click rewrites its caption.
    mnuAbout = AddItem(help, QStringLiteral("mnuAbout"), QStringLiteral("  &About ") + product);
    connect(mnuAbout, &QAction::triggered, this, &frmZentra::mnuAbout_Click);
}

void frmZentra::mnuTaskList_Click(int index) {
    // An index outside the array does nothing rather than reading past its end.
    if (index >= 0 && index < static_cast<int>(kTaskListLabels.size()))
        lblMenu_Click(kTaskListLabels[index]);
}

void frmZentra::mnuEntitiesList_Click(int index) {
    // An index outside the entities array does nothing.
    if (index >= 0 && index < static_cast<int>(kEntitiesListLabels.size()))
        lblMenu_Click(kEntitiesListLabels[index]);
}

// The automatic purchase order opens without waiting; it keeps the main window from use
// while it is open, and the view stays as it was.
void frmZentra::mnuAutoPO_Click() {
    RunGuarded(
        [this] { ShowWithoutWaiting(FormNamed<QDialog>(QStringLiteral("frmAutoOrder")), this); });
}

void frmZentra::mnuExit_Click() {
    close();
}

void frmZentra::mnuKoviHelp_Click() {
    ShowHelp(*this, QStringLiteral("Contents"));
}

void frmZentra::mnuAbout_Click() {
    RunGuarded([this] {
        // At each click the caption is rebuilt from the application name, replacing the product
        // name set in BuildMenus.
        mnuAbout->setText(QStringLiteral("  &About ") + QCoreApplication::applicationName());
        OpenStandardDialog(QStringLiteral("frmAbout"));
    });
}

void frmZentra::cmdHelp_Click() {
    // The help topic is the caption of the current menu label, MenuIndex, so a renamed label
    // changes which topic opens.
    ShowHelp(*this, lblMenu[MenuIndex]->text());
}

// A dialog opened by name, modally over the main window, with nothing set before or read after.
void frmZentra::OpenStandardDialog(const QString& formName) {
    RunGuarded([&] { ShowModal(FormNamed<QDialog>(formName), this); });
}
