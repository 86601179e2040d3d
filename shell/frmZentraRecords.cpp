// The commands of the main grid: add, modify, find, go to, delete and reconcile the selected
// record, and export the lists as comma-separated text.
#include "frmZentra.h"

#include "AppFolders.h"
#include "BusyPointer.h"
#include "CrLf.h"
#include "DataGuard.h"
#include "DialogMembers.h"
#include "FieldValues.h"
#include "FlexGrid.h"
#include "GoToPrompt.h"
#include "MessageService.h"
#include "NewFileName.h"
#include "NumericText.h"
#include "RecordChoice.h"
#include "RecordDialog.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "basZentra.h"
#include "clsTable.h"

#include <QLabel>
#include <QToolButton>

using korv::MessageAnswer;
using korv::MessageButtons;
using korv::MessageIcon;
using korv::ShowMessage;

namespace {

using korv::kCrLf;

// Builds a comparison on the table's first field name, its key; cmdAdd and cmdEdit use Equal, and
// cmdGoTo uses GreaterOrEqual.
SqlCriteria KeyCriteria(qint16 table, SqlCriteria::Compare compare, const db::Value& key) {
    return SqlCriteria::Where(Tables[table].FieldNames[0], compare, key);
}

// The criteria of the list a grid shows; none for the whole table.
SqlCriteria CriteriaOf(const GridControl& grid) {
    // A tag cleared to an empty QVariant, as cmdGoTo does, gives a default-constructed
    // SqlCriteria.
    return grid.Tag().value<SqlCriteria>();
}

// A row selected in a list of 20 rows or more (the header counted) is scrolled to the top.
bool ScrollsToSelection(const GridControl& grid) {
    // For example, a list of 19 rows selects without scrolling and one of 20 scrolls.
    return grid.Rows() >= 20;
}

} // namespace

// Ties the main grid's command buttons to their handlers; Text1_0's changes go to Text1_Change as
// index 0.
void frmZentra::ConnectRecordCommands() {
    connect(cmdAdd, &QToolButton::clicked, this, &frmZentra::cmdAdd_Click);
    connect(cmdEdit, &QToolButton::clicked, this, &frmZentra::cmdEdit_Click);
    connect(cmdFind, &QToolButton::clicked, this, &frmZentra::cmdFind_Click);
    connect(cmdGoTo, &QToolButton::clicked, this, &frmZentra::cmdGoTo_Click);
    connect(cmdDelete, &QToolButton::clicked, this, &frmZentra::cmdDelete_Click);
    connect(cmdAdjustStock, &QToolButton::clicked, this, &frmZentra::cmdAdjustStock_Click);
    connect(cmdExport, &QToolButton::clicked, this, &frmZentra::cmdExport_Click);
    connect(Text1_0, &QLineEdit::textChanged, this, [this] { Text1_Change(0); });
}

// The Stock view keeps its modify command off: stock history is not edited.
void frmZentra::Text1_Change(int index) {
    // In the Stock view Edit keeps whatever state it had.
    if (index == 0 && CurTable != kStock)
        cmdEdit->setEnabled(!Text1_0->text().isEmpty());
}

void frmZentra::cmdAdd_Click() {
    RunGuarded([this] {
        const auto opened = choice::AddRecord(this, CurTable);
        if (!opened)
            return;
        korv::BusyPointer busy;
        const QString& added = opened->id;
        if (!added.isEmpty()) {
            // Only the new record is read: one row is added and filled by its key, so a header
            // plus 4 rows grows to 6 rows and row 5 gets the record.
            MSFlexGrid2->SetRows(MSFlexGrid2->Rows() + 1);
            const int last = MSFlexGrid2->Rows() - 1;
            TableObj->RefreshGridRow(
                Tables[CurTable],
                KeyCriteria(CurTable, SqlCriteria::Compare::Equal, NumberValue(added)),
                *MSFlexGrid2, last);
            MSFlexGrid2->SetRow(last);
            SelectMainRow(ScrollsToSelection(*MSFlexGrid2));
        }
    });
}

void frmZentra::cmdEdit_Click() {
    RunGuarded([this] {
        // A cancelled dialog leaves the list alone; after a change, only the row at MainRow is
        // read again by its key.
        if (!choice::ModifyRecord(this, CurTable, korv::WholeNumberValue(Text1_0->text())))
            return;
        korv::BusyPointer busy;
        TableObj->RefreshGridRow(
            Tables[CurTable],
            KeyCriteria(CurTable, SqlCriteria::Compare::Equal, NumberValue(Text1_0->text())),
            *MSFlexGrid2, MainRow);
        RefreshOrderTotals();
    });
}

void frmZentra::cmdFind_Click() {
    RunGuarded([this] {
        const auto found = choice::FindRecord(this, CurTable);
        if (!found)
            return;
        korv::BusyPointer busy;
        // The tag keeps the search's criteria, so later reloads after a delete, a stock adjustment
        // or an export use the same list.
        MSFlexGrid2->SetTag(QVariant::fromValue(found->criteria));
        TableObj->FillGrid(Tables[CurTable], found->criteria, *MSFlexGrid2, -1, true);
        // The found record's row is looked for in the new list before it is selected and the
        // detail grid refreshed.
        TableObj->FindGridRow(*MSFlexGrid2, found->id);
        SelectMainRow(ScrollsToSelection(*MSFlexGrid2));
        RefreshDetailGrid();
    });
}

void frmZentra::cmdGoTo_Click() {
    RunGuarded([this] {
        auto& prompt = FormNamed<GoToPrompt>(QStringLiteral("frmGoTo"));
        prompt.CurTable = CurTable;
        prompt.ShowModal(this);
        // A UserKeyPressed of 0 means the prompt was left without a choice.
        if (prompt.UserKeyPressed == 0)
            return;
        const qint32 id = prompt.NewRecordID;
        // A key of 0 or less does nothing, and a key already in the list is only selected.
        if (id <= 0 || SelectShownKey(id))
            return;
        // Not in the list shown: the list from that key on, and later reloads from the start.
        korv::BusyPointer busy;
        MainRow = 1;
        Text1_0->clear();
        MSFlexGrid2->SetTag(QVariant());
        // Scrolls back to the top only when the list has rows below its header.
        if (MSFlexGrid2->Rows() > 1)
            MSFlexGrid2->SetTopRow(1);
        // For key 250 the list holds the records whose key is 250 or more; when the fill fails,
        // the selection box stays empty.
        if (!TableObj->FillGrid(Tables[CurTable],
                                KeyCriteria(CurTable, SqlCriteria::Compare::GreaterOrEqual, id),
                                *MSFlexGrid2, MainRow, false))
            return;
        // The first row after the header becomes the selection, and the pane totals follow it.
        Text1_0->setText(MSFlexGrid2->TextMatrix(1, 0));
        RefreshOrderTotals();
    });
}

// Selects the row of a key when the list shown holds it; false when it does not.
bool frmZentra::SelectShownKey(qint32 id) {
    const int rows = MSFlexGrid2->Rows();
    // A list with only its header holds no key.
    if (rows <= 1)
        return false;
    const double first = korv::NumericValue(MSFlexGrid2->TextMatrix(1, 0));
    const double last = korv::NumericValue(MSFlexGrid2->TextMatrix(rows - 1, 0));
    // The keys of the first and last rows bound the search: with keys 100 to 180 listed, 200
    // returns false at once, while 150 is passed to FindGridRow.
    if (id < first || id > last ||
        !TableObj->FindGridRow(*MSFlexGrid2, ZeroToEmpty(QString::number(id))))
        return false;
    SelectMainRow(ScrollsToSelection(*MSFlexGrid2));
    return true;
}

void frmZentra::cmdDelete_Click() {
    RunGuarded([this] {
        const QString tableName = lblTableName->text();
        // Nothing is selected: the message names the table the list shows.
        if (Text1_0->text().isEmpty()) {
            ShowMessage(QStringLiteral("You must select a ") + tableName + u' ' + kCrLf +
                            QStringLiteral("before deleting any records."),
                        MessageIcon::Exclamation);
            return;
        }
        // A record whose detail grid shows lines is refused before any question is asked.
        if (!m_detailGrid->isHidden() && m_detailGrid->Rows() > 1) {
            ShowMessage(QStringLiteral("You cannot delete this record: It has dependencies."),
                        MessageIcon::Exclamation);
            return;
        }
        // The record checked and named in the question is the one removed, whatever the
        // window shows once it is answered.
        const QString key = Text1_0->text();
        // A payment's sale order, whose totals the data layer works out again.
        const QString orderID = MSFlexGrid2->TextMatrix(MainRow, 1);
        const TableInfo& table = Tables[CurTable];
        // CanDelete decides on the key field and the key; when it returns false, nothing is
        // removed.
        if (!TableObj->CanDelete(table.TableName, table.FieldNames[0], key, false))
            return;
        if (ShowMessage(QStringLiteral("Are you sure you want to delete ") + tableName +
                            QStringLiteral(" # ") + key + QStringLiteral(" permanently?"),
                        MessageIcon::Exclamation, MessageButtons::YesNo) == MessageAnswer::Yes) {
            // After the removal the list is read again with its stored criteria, and a row is
            // selected without scrolling.
            TableObj->RemoveRecord(table, key, orderID);
            TableObj->FillGrid(table, CriteriaOf(*MSFlexGrid2), *MSFlexGrid2, -1, true);
            SelectMainRow(false);
        }
        // Runs after either answer: a list left with only its header empties the selection box.
        if (MSFlexGrid2->Rows() <= 1)
            Text1_0->clear();
    });
}

void frmZentra::cmdAdjustStock_Click() {
    RunGuarded([this] {
        // Stock adjustment works only on the Products list.
        if (CurTable != kProducts)
            return;
        // The adjust dialog opens on the selected product's whole-number id; a false result leaves
        // the list as it was.
        if (!choice::OpenRecordWith(this, QStringLiteral("frmAdjustStock"), kProducts,
                                    korv::WholeNumberValue(Text1_0->text())))
            return;
        korv::BusyPointer busy;
        CurTable = kProducts;
        // The list is read again with its stored criteria, keeping the row at MainRow.
        TableObj->FillGrid(Tables[kProducts], CriteriaOf(*MSFlexGrid2), *MSFlexGrid2, MainRow,
                           true);
        RefreshOrderTotals();
    });
}

void frmZentra::cmdExport_Click() {
    RunGuarded([this] {
        // A list with only its header has nothing to export.
        if (MSFlexGrid2->Rows() <= 1)
            return;
        // The main list is written with the same criteria it was filled with.
        ExportToFile(CurTable, Tables[CurTable].TableName, CriteriaOf(*MSFlexGrid2));
        // The detail list is offered only when it is shown and has lines.
        if (m_detailGrid->isHidden() || m_detailGrid->Rows() <= 1)
            return;
        // "Purchase Order Detail" + "s": the detail table's own name.
        const QString name = lblGridName->text() + u's';
        if (ShowMessage(QStringLiteral("Do you also wish to export ") + name + u'?',
                        MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes)
            ExportToFile(DetailTable, name, CriteriaOf(*m_detailGrid));
    });
}

bool frmZentra::ExportToFile(qint16 tableNumber, const QString& name, const SqlCriteria& criteria) {
    // Stays false when the dialog is cancelled or the guarded code ends before the export.
    bool exported = false;
    RunGuarded([&] {
        korv::FileDialogRequest request;
        request.mode = korv::FileDialogMode::Save;
        request.title = QStringLiteral("Save Export file As...");
        request.filterName = QStringLiteral("Export files ");
        request.pattern = QStringLiteral("*.csv");
        // Where the inventory dialogs start: the program folder may not be writable.
        request.folder = InventoryFilesFolder();
        // The suggested file name is the list's name with .csv added.
        request.fileName = name + QStringLiteral(".csv");
        const auto path = AskNewFileName(request);
        if (!path)
            return;
        QString folder, fileName, error;
        // ExportList takes the chosen path as a folder and a file name.
        SplitPath(*path, folder, fileName);
        exported = TableObj->ExportList(tableNumber, name, folder, fileName, criteria, error);
        // Any error text that ExportList sets is shown, whatever it returned.
        if (!error.isEmpty())
            ShowMessage(error, MessageIcon::Critical);
    });
    return exported;
}
