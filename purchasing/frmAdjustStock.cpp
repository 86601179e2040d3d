/*
 * Builds and runs the plain "Reconcile Stock" dialog: one product, chosen by its id or through
 * Find, shown with its stored units in stock beside a new count that OK books. The constructor
 * lays out the product frame through the shared stock-form helpers and copies the field pointers
 * they return into the dialog's own members. Form_Load binds the data object before Find or a save
 * can use it, and Form_Unload releases it. SaveRecord reads the figures, asks its question, then
 * hands the count read beforehand to ApplyReconcile.
 */
#include "frmAdjustStock.h"

#include "CstmBtn.h"
#include "DataGuard.h"
#include "DisplayFormat.h"
#include "FormHelpers.h"
#include "MessageService.h"
#include "Placement.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

using namespace korv::stock;
namespace form = korv::form;

frmAdjustStock::frmAdjustStock(QWidget* parent) : RecordDialog(parent) {
    setObjectName(QStringLiteral("frmAdjustStock"));
    setWindowTitle(QStringLiteral("Reconcile Stock"));
    form::MakeFixedDialog(*this, 6855, 2100);

    QGroupBox* frame = BoldFrame(this, QStringLiteral("Product"), 120, 60, 6135, 1335);
    // The place puts the id row at 360 and the count row at 840 inside the frame. The returned
    // pointers are kept in m_product, which the shared helpers read, and copied into the named
    // members.
    m_product = BuildProductFields(frame, {"Label1", 360, 2415, "Text1(1)", 840});
    Text1_0 = m_product.id;
    Text5_0 = m_product.name;
    Text1_1 = m_product.count;
    lblStocked_1 = m_product.stocked;
    cmdProdEdit = PictureButton(frame, QStringLiteral("cmdProdEdit"), ToolIcon::Edit,
                                QStringLiteral("Modify Product"), 4800, 330, picture::kStock);
    cmdProdAdd = PictureButton(frame, QStringLiteral("cmdProdAdd"), ToolIcon::Add,
                               QStringLiteral("Add Product"), 5190, 330, picture::kStock);
    cmdProdSrch = PictureButton(frame, QStringLiteral("cmdProdSrch"), ToolIcon::Find,
                                QStringLiteral("Find Product"), 5580, 330, picture::kStock);

    const FormButtons buttons = StockFormButtons(this, QStringLiteral("OK"), 1500);
    cmdHelp = buttons.cmdHelp;
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;
    UseButtons(cmdOK, cmdCancel);

    setTabOrder(Text1_1, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(cmdProdSrch, &QToolButton::clicked, this, &frmAdjustStock::cmdProdSrch_Click);
    PlainFrameContents(*this);
}

frmAdjustStock::~frmAdjustStock() = default;

void frmAdjustStock::Form_Load() {
    korv::PlaceWindow(*this, korv::Placement::SmallPrompt);
    TableObj = BindData(ConnStr);
    // Only Find is offered here: nothing in this file enables Modify and Add again.
    cmdProdEdit->setEnabled(false);
    cmdProdAdd->setEnabled(false);
    cmdProdSrch->setEnabled(true);
    // RecordID is read here to show the product a caller asked for, then set to 0 so it does not
    // outlive the opening.
    OpenWithProduct(*TableObj, m_product, RecordID);
    CurTable = kProducts;
    RecordID = 0;
    Text1_1->setFocus();
}

// The question comes first, so with no product shown it names no id; a count that reads as no
// figure is told at its box before anything is asked. The count booked is the one read before
// the question, of the product it names.
bool frmAdjustStock::SaveRecord() {
    if (!TextBox::ReadFigures(findChildren<TextBox*>()))
        return false;
    const Reconciliation count = ReconciliationShown(m_product);
    if (korv::ShowMessage(QStringLiteral("Are you sure you want to adjust the Units in Stock ") +
                              QStringLiteral("for ProdID ") + count.productID + u'?',
                          korv::MessageIcon::Exclamation,
                          korv::MessageButtons::YesNo) != korv::MessageAnswer::Yes)
        return false;
    return ApplyReconcile(*TableObj, count);
}

void frmAdjustStock::Form_Unload() {
    ReleaseData(TableObj);
}

void frmAdjustStock::cmdProdSrch_Click() {
    RunGuarded([this] { FindProduct(*this, *TableObj, m_product); });
}
