/*
 * Builds the payments list dialog and keeps its grid in step with the payment dialog. Form_Load
 * creates a clsTable bound to the inventory connection and fills the grid with the payments rows
 * that SqlCriteria selects. Clicking a row moves the highlight and copies the row's key into
 * Text1_0, whose text enables Edit. Edit and Add open the payment dialog through choice and then
 * refresh only the one grid row for that key; a new payment goes in as a new last row and is
 * scrolled into view. TableObj exists only from Form_Load to Form_Unload, and every grid refresh
 * needs it.
 */
#include "frmPayments.h"

#include "BusyPointer.h"
#include "ClickKeys.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DialogMembers.h"
#include "FieldValues.h"
#include "FlexGrid.h"
#include "FormHelpers.h"
#include "Globals.h"
#include "GridRows.h"
#include "NumericText.h"
#include "Placement.h"
#include "RecordChoice.h"
#include "RecordFrame.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

frmPayments::frmPayments() {
    setObjectName(QStringLiteral("frmPayments"));
    setWindowTitle(QStringLiteral("Payments"));
    korv::form::MakeFixedDialog(*this, 8175, 3045);
    BuildTitledFrame(this, QStringLiteral("Shape1"), QString(), 120, 240, 7935, 2220);
    lblTableName = korv::form::Caption(this, QString(), 240, 120, 4800);
    lblTableName->setObjectName(QStringLiteral("lblTableName"));
    MakeTitle(lblTableName);
    Text1_0 = korv::form::LockedBox(this, QStringLiteral("Text1(0)"), 240, 480, 1335);
    korv::form::MakeGrey(*Text1_0);
    Text1_0->setAccessibleName(QStringLiteral("Payment ID"));
    connect(Text1_0, &QLineEdit::textChanged, this, &frmPayments::Text1_Change);
    cmdEdit = PictureButton(this, QStringLiteral("cmdEdit"), ToolIcon::Edit,
                            QStringLiteral("Modify Record"), 1635, 465, picture::kRecord);
    cmdAdd = PictureButton(this, QStringLiteral("cmdAdd"), ToolIcon::Add,
                           QStringLiteral("Add Record"), 1995, 465, picture::kRecord);
    // Edit stays disabled until a row puts a key into Text1_0; after that, Text1_Change keeps it
    // in step with that text.
    cmdEdit->setEnabled(false);
    connect(cmdEdit, &QToolButton::clicked, this, &frmPayments::cmdEdit_Click);
    connect(cmdAdd, &QToolButton::clicked, this, &frmPayments::cmdAdd_Click);
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("Payments"));
    korv::form::Place(MSFlexGrid1, 240, 900, 7695, 1695);
    connect(MSFlexGrid1, &FlexGrid::RowChosen, this, &frmPayments::MSFlexGrid1_Click);
    cmdOK =
        korv::form::SmallButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), 3540, 2610);
    cmdOK->setAccessibleName(QStringLiteral("OK"));
    PelButtons::OnClick(cmdOK, this, &frmPayments::cmdOK_Click);
    cmdHelp = BuildHelpButton(this, 7680, 60);
    connect(cmdHelp, &QToolButton::clicked, this, &frmPayments::cmdHelp_Click);
    setTabOrder(cmdEdit, cmdAdd);
    setTabOrder(cmdAdd, MSFlexGrid1);
    setTabOrder(MSFlexGrid1, cmdOK);
    setTabOrder(cmdOK, cmdHelp);
}

frmPayments::~frmPayments() = default;

void frmPayments::Form_Load() {
    korv::PlaceWindow(*this, korv::Placement::RecordDialogLevel);
    QString path = InventoryPath;
    TableObj = std::make_unique<clsTable>();
    TableObj->Bind(nullptr, GetConnectString(path));
    // CurRow 0 means no payment is highlighted, so the first SelectPaymentRow has no old row to
    // repaint.
    CurRow = 0;
    Text1_0->clear();
    LoadPaymentGrid();
    // This must follow LoadPaymentGrid, which sets the CurTable that the caption reads.
    lblTableName->setText(TableDisplayName(CurTable));
    lblTableName->adjustSize();
    cmdAdd->setFocus();
}

// No payment is highlighted; an order without payments shows the header alone.
void frmPayments::LoadPaymentGrid() {
    CurTable = kPayments;
    TableObj->FillGrid(Tables[kPayments], SqlCriteria, *MSFlexGrid1, CurRow, true);
    MSFlexGrid1->clearSelection();
}

void frmPayments::SelectPaymentRow(bool scroll) {
    const int row = MSFlexGrid1->Row();
    // Row 0 is the header, so a click on it, or on an empty grid, changes nothing.
    if (row <= 0)
        return;
    HighlightGridRow(*MSFlexGrid1, row);
    // Column 0's text becomes the key that Edit passes to ModifyRecord and to PaymentWithKey.
    Text1_0->setText(ZeroToEmpty(MSFlexGrid1->TextMatrix(row, 0)));
    // Only a previous row that is still in the grid and is not the new row is repainted: with
    // CurRow 3 and a click on row 5, row 3 goes plain and row 5 is highlighted.
    if (CurRow > 0 && CurRow < MSFlexGrid1->Rows() && CurRow != row)
        PaintGridRowPlain(*MSFlexGrid1, CurRow);
    MSFlexGrid1->SetCol(0);
    // Only Add scrolls, so that the newly appended last row comes into view.
    if (scroll)
        MSFlexGrid1->SetTopRow(row);
    CurRow = row;
}

SqlCriteria frmPayments::PaymentWithKey(const QString& key) {
    return SqlCriteria::Where(Tables[kPayments].FieldNames[0], SqlCriteria::Compare::Equal,
                              NumberValue(key));
}

void frmPayments::Text1_Change() {
    cmdEdit->setEnabled(!Text1_0->text().isEmpty());
}

void frmPayments::MSFlexGrid1_Click() {
    RunGuarded([this] { SelectPaymentRow(false); });
}

void frmPayments::cmdEdit_Click() {
    RunGuarded([this] {
        // If the dialog reports no change, the grid is left as it was.
        if (!choice::ModifyRecord(this, kPayments, korv::WholeNumberValue(Text1_0->text())))
            return;
        korv::BusyPointer busy;
        // The refresh writes into CurRow, which SelectPaymentRow keeps as the row whose key is in
        // Text1_0.
        TableObj->RefreshGridRow(Tables[kPayments], PaymentWithKey(Text1_0->text()), *MSFlexGrid1,
                                 CurRow);
    });
}

void frmPayments::cmdAdd_Click() {
    RunGuarded([this] {
        // Fills the payment dialog's order inputs before it opens; if the order has no head
        // record, the PO number is empty.
        const auto forOrder = [this](QDialog& payment) {
            auto& order = MembersOf<SaleOrderInputs>(payment);
            order.SalesOrderID = SalesOrderID;
            const auto head = TableObj->SaleOrderHeadOf(korv::WholeNumberValue(SalesOrderID));
            order.PONumber = head ? head->poNumber : QString();
        };
        const auto paid = choice::AddRecord(this, kPayments, forOrder);
        // A cancelled add, or one without a new id, leaves the grid untouched.
        if (!paid || paid->id.isEmpty())
            return;
        korv::BusyPointer busy;
        // Rows() counts the header, so the old count is the index of the new last row: a header
        // and 2 payments give 3, and the grid grows to 4.
        const int row = MSFlexGrid1->Rows();
        MSFlexGrid1->SetRows(row + 1);
        TableObj->RefreshGridRow(Tables[kPayments], PaymentWithKey(paid->id), *MSFlexGrid1, row);
        // SelectPaymentRow reads Row(), so the new row must be made current first.
        MSFlexGrid1->SetRow(row);
        SelectPaymentRow(true);
    });
}

bool frmPayments::SaveRecord() {
    // Nothing is written here because each payment is stored by the payment dialog; only the order
    // id is cleared, and OK always succeeds.
    SalesOrderID.clear();
    return true;
}

void frmPayments::Form_Unload() {
    // The recordset is closed before the table object is released; TableObj may already be null.
    if (TableObj)
        TableObj->CloseRecordset();
    TableObj.reset();
}

void frmPayments::cmdHelp_Click() {
    ShowHelp(*this, QStringLiteral("General Overview"));
}
