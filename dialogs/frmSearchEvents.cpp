// The search's row events, its commands and the rows as the data layer reads them.
#include "frmSearch.h"

#include "BusyPointer.h"
#include "ComboList.h"
#include "DataGuard.h"
#include "DisplayFormat.h"
#include "FlexGrid.h"
#include "FormHelpers.h"
#include "GridRows.h"
#include "MessageService.h"
#include "NoFocusPressWatch.h"
#include "NumericText.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>

// ---- Row events ----

void frmSearch::Text1_Change(int i) {
    if (!m_rows[i].Text1->text().isEmpty())
        m_rows[i].Check2->setChecked(true);
}

void frmSearch::Text1_KeyPress(int i, char16_t& keyAscii) {
    const RowKind kind = m_kind[i];
    if (kind == RowKind::Text || kind == RowKind::PlainNumber)
        return;
    FilterKey(RowFormat(i), keyAscii, *m_rows[i].Text1, this);
    ShowPickedTime(i);
}

void frmSearch::cmdCalendar_Click(int i) {
    PickDate(*m_rows[i].Text1, this);
    ShowPickedTime(i);
}

// The calendar gives a day; a date-and-time row shows it at midnight.
void frmSearch::ShowPickedTime(int i) {
    if (RowFormat(i) == korv::kFormatDayTime)
        m_rows[i].Text1->setText(korv::FormatText(m_rows[i].Text1->text(), korv::kFormatDayTime));
}

void frmSearch::Combo1_Click(int i) {
    ComboList& list = *m_rows[i].Combo1;
    if (list.ListIndex() >= 0)
        m_rows[i].Text1->setText(QString::number(list.ItemData(list.ListIndex())));
}

void frmSearch::Check1_Click(int i, bool ticked) {
    m_rows[i].Text1->setText(ticked ? QStringLiteral("-1") : QStringLiteral("0"));
}

// Unticking leaves the row out: its value, choice or Yes/No box is cleared.
void frmSearch::Check2_Click(int i, bool ticked) {
    if (ticked)
        return;
    Row& row = m_rows[i];
    if (m_kind[i] == RowKind::Boolean)
        row.Check1->setChecked(false);
    row.Text1->clear();
    if (row.Combo1)
        row.Combo1->SetListIndex(-1);
}

// ---- Commands ----

// Find pressed by a screen reader or a key leaves the row's box first, as a click would, and
// reads every row's figure whole, as OK does in a record dialog: a figure its box refused stops
// the search with the focus back in that box, never searched by its leading digits.
void frmSearch::cmdFind_Click() {
    if (!NoFocusPressWatch::LeaveFocusedBox(*this) ||
        !TextBox::ReadFigures(findChildren<TextBox*>()))
        return;
    SqlCriteria = ::SqlCriteria();
    CurRow = 0;
    // No input reaches the dialog while the search runs: it runs to its end on this thread,
    // and the one message it may show is modal.
    korv::BusyPointer busy;
    RunGuarded([this] {
        PrepareBoolCriteria(true);
        const bool found = TableObj->BuildSearchCriteria(Tables[CurTable], SqlCriteria);
        PrepareBoolCriteria(false);
        if (found) {
            TableObj->FillGrid(Tables[CurTable], SqlCriteria, *Grid, -1, true);
            Grid->clearSelection();
        } else {
            SqlCriteria = ::SqlCriteria();
        }
    });
    update();
}

// An included Yes/No row whose box is unticked searches for No, and shows no value after.
void frmSearch::PrepareBoolCriteria(bool before) {
    for (int i = 0; i < kRows; ++i) {
        const Row& row = m_rows[i];
        if (m_kind[i] == RowKind::Boolean && row.Check2->isChecked() && !row.Check1->isChecked())
            row.Text1->setText(before ? QStringLiteral("0") : QString());
    }
}

void frmSearch::cmdClear_Click() {
    for (Row& row : m_rows) {
        if (row.Combo1 && row.Combo1->ListCount() > 0)
            row.Combo1->SetListIndex(-1);
        row.Text1->clear();
        if (row.Check1)
            row.Check1->setChecked(false);
    }
    for (Row& row : m_rows) {
        row.Check2->setChecked(false);
        row.Combo2->setCurrentIndex(0);
    }
}

void frmSearch::MSFlexGrid1_Click() {
    RunGuarded([this] {
        const int row = Grid->Row();
        if (row <= 0)
            return;
        HighlightGridRow(*Grid, row);
        SrchID = ZeroToEmpty(Grid->TextMatrix(row, 0));
        if (CurRow > 0 && CurRow < Grid->Rows() && CurRow != row)
            PaintGridRowPlain(*Grid, CurRow);
        Grid->SetCol(0);
        CurRow = row;
        GetShipTo(row);
        SupplierID = CurTable == kPurchaseOrders && korv::NumericValue(Grid->TextMatrix(row, 3)) > 0
                         ? Grid->TextMatrix(row, 3)
                         : QString();
    });
}

void frmSearch::GetShipTo(int row) {
    ShipTo.clear();
    if (CurTable != kSalesOrders)
        return;
    for (int col = 5; col <= 10; ++col)
        ShipTo += QStringLiteral("  ") + Grid->TextMatrix(row, col) + QStringLiteral("\r\n");
    CustomerID = Grid->TextMatrix(row, 1);
}

void frmSearch::MSFlexGrid1_DblClick() {
    MSFlexGrid1_Click();
    if (CurRow > 0)
        cmdOK_Click();
}

void frmSearch::cmdOK_Click() {
    if (CurRow == 0) {
        korv::ShowMessage(QStringLiteral("You must select an entry in the Search Result list."),
                          korv::MessageIcon::Exclamation);
        return;
    }
    Finish(1);
}

void frmSearch::cmdCancel_Click() {
    SrchID.clear();
    SqlCriteria = ::SqlCriteria();
    Finish(0);
}

void frmSearch::cmdHelp_Click() {
    ShowHelp(*this, QStringLiteral("General Overview"));
}

void frmSearch::Finish(qint16 userKeyPressed) {
    TableObj.reset();
    UserKeyPressed = userKeyPressed;
    QDialog::done(userKeyPressed ? Accepted : Rejected);
    if (ParentForm) {
        ParentForm->update();
        ParentForm = nullptr;
    }
}

// The close box: nothing chosen; the results of the last selection stay as they were.
void frmSearch::reject() {
    Finish(0);
}

void frmSearch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- The rows as the data layer reads them ----

QString frmSearch::Text1(int index) const {
    return m_rows.at(index).Text1->Figure();
}

void frmSearch::SetText1(int index, const QString& text) {
    m_rows.at(index).Text1->ShowFigure(text);
}

void frmSearch::SetText1Visible(int index, bool visible) {
    m_rows.at(index).Text1->setVisible(visible);
}

int frmSearch::Check2(int index) const {
    return m_rows.at(index).Check2->isChecked() ? 1 : 0;
}

QString frmSearch::Combo2(int index) const {
    return m_rows.at(index).Combo2->currentText();
}

GridControl* frmSearch::MSFlexGrid1() {
    return Grid;
}

ListControl* frmSearch::Combo1(int index) {
    return m_rows.at(index).Combo1;
}

void frmSearch::Refresh() {
    update();
}
