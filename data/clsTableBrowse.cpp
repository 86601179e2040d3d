/*
 * Shows one table on the owner form a record at a time. OpenTableInForm sets the field captions,
 * opens m_currentRecordset with SELECT * and the given criteria, and shows its first row. The Move
 * methods and GoToRecordID then move that shared cursor and redraw the boxes through
 * ShowRecordInForm. The lblRecNum label is both display and state: MovePreviousInForm and
 * MoveNextInForm read it back to find the ends and step it by one. m_lastSelect keeps the last
 * query and its parameters so RequeryRecordset can run it again; with no recordset open, the moves
 * do nothing.
 */
#include "clsTable.h"

#include "DataGuard.h"
#include "FieldValues.h"
#include "NumericText.h"
#include "OwnerForm.h"
#include "SharedHelpers.h"

namespace {

// The form has slots 0 to 18. Slots at or past the table's field count are hidden, so a table of 5
// fields shows slots 0 to 4 and hides 5 to 18.
constexpr int kLastBrowseField = 18;
// Fields shown with a look-up list beside their box, and fields shown as a check box.
constexpr int kLookupFields[] = {1, 2, 3, 4, 5, 9, 13};
// Field 9 is in both lists, so its look-up list is set and its check box ticked from the same box
// text.
constexpr int kCheckFields[] = {6, 9, 14};

// The position comes back from the label text, since the Move methods keep no counter of their
// own.
int RecordNumber(const OwnerForm& form) {
    return static_cast<int>(korv::NumericValue(form.lblRecNum()));
}

} // namespace

void clsTable::CloseRecordset() {
    m_currentRecordset.reset();
}

bool clsTable::OpenRecordset(const TableInfo& table, const SqlCriteria& where) {
    bool hasRows = false;
    RunGuarded([&] {
        m_currentRecordset.reset();
        // The query is stored before it runs, so RequeryRecordset repeats it even if this attempt
        // throws. hasRows then stays false, as it does for an empty result.
        m_lastSelect = {QStringLiteral("SELECT * FROM ") + Bracketed(table.TableName) +
                            where.SqlWhere(),
                        where.Params()};
        m_currentRecordset = Connect()->Query(m_lastSelect.sql, m_lastSelect.params);
        hasRows = m_currentRecordset->RecordCount() != 0;
    });
    return hasRows;
}

void clsTable::RequeryRecordset() {
    RunGuarded([&] {
        // Skips only when no query was ever stored and no recordset is open.
        if (m_lastSelect.sql.isEmpty() && !m_currentRecordset)
            return;
        m_currentRecordset.reset();
        m_currentRecordset = Connect()->Query(m_lastSelect.sql, m_lastSelect.params);
    });
}

void clsTable::ShowFieldLabels(qint16 fieldCount, const TableInfo& table) {
    RunGuarded([&] {
        OwnerForm& form = Form();
        for (int field = 0; field <= kLastBrowseField; ++field) {
            const bool shown = field < fieldCount;
            if (shown)
                form.SetLabel1(field, table.Captions[field]);
            form.SetLabel1Visible(field, shown);
            // Box 3 is only ever hidden here, never shown: when the field is in range, its
            // visibility is left as it was.
            if (field != 3 || !shown)
                form.SetText1Visible(field, shown);
        }
    });
}

void clsTable::OpenTableInForm(const TableInfo& table, const SqlCriteria& where) {
    ShowFieldLabels(table.FieldCount, table);
    // With no rows or a failed query, the captions are updated but the boxes keep whatever they
    // showed before.
    if (!OpenRecordset(table, where)) {
        m_currentRecordset.reset();
        return;
    }
    RunGuarded([&] {
        m_currentRecordset->MoveFirst();
        bool withLookups = true;
        ShowRecordInForm(table.FieldCount, withLookups);
        Form().SetlblRecNum(QStringLiteral("1"));
    });
}

void clsTable::GoToRecordID(qint32 id, qint16 fieldCount) {
    RunGuarded([&] {
        if (!m_currentRecordset)
            return;
        db::Recordset& rows = *m_currentRecordset;
        rows.MoveFirst();
        // The label is cleared first, so an id that is not found leaves it empty and the cursor
        // past the last row. The search compares field 0 row by row.
        Form().SetlblRecNum(QString());
        for (; !rows.IsEOF(); rows.MoveNext())
            if (rows.Field(0).toInteger() == id) {
                bool withLookups = true;
                ShowRecordInForm(fieldCount, withLookups);
                Form().SetlblRecNum(QString::number(rows.AbsolutePosition()));
                return;
            }
    });
}

void clsTable::MoveFirstInForm(qint16 fieldCount) {
    RunGuarded([&] {
        if (!m_currentRecordset || m_currentRecordset->IsBOF())
            return;
        m_currentRecordset->MoveFirst();
        Form().SetText1(0, m_currentRecordset->Text(0));
        bool withLookups = true;
        ShowRecordInForm(fieldCount, withLookups);
        Form().SetlblRecNum(QStringLiteral("1"));
    });
}

void clsTable::MoveLastInForm(qint16 fieldCount) {
    RunGuarded([&] {
        if (!m_currentRecordset || m_currentRecordset->IsEOF())
            return;
        m_currentRecordset->MoveLast();
        bool withLookups = true;
        ShowRecordInForm(fieldCount, withLookups);
        // On the last row the record number is the row count, e.g. 12 for 12 rows.
        Form().SetlblRecNum(QString::number(m_currentRecordset->RecordCount()));
    });
}

void clsTable::MovePreviousInForm(qint16 fieldCount) {
    RunGuarded([&] {
        if (!m_currentRecordset)
            return;
        db::Recordset& rows = *m_currentRecordset;
        OwnerForm& form = Form();
        // The label, not the cursor, marks the first row: at "1" the cursor is put back on the
        // first row and nothing is redrawn.
        if (RecordNumber(form) == 1) {
            rows.MoveFirst();
            return;
        }
        if (!rows.IsBOF())
            rows.MovePrevious();
        // Stepping back from the first row lands on BOF, so nothing is shown and the label keeps
        // its number.
        if (rows.IsBOF())
            return;
        bool withLookups = true;
        ShowRecordInForm(fieldCount, withLookups);
        if (RecordNumber(form) > 1)
            form.SetlblRecNum(QString::number(RecordNumber(form) - 1));
    });
}

void clsTable::MoveNextInForm(qint16 fieldCount) {
    RunGuarded([&] {
        if (!m_currentRecordset)
            return;
        db::Recordset& rows = *m_currentRecordset;
        OwnerForm& form = Form();
        // When the label equals the row count, e.g. "10" of 10 rows, the cursor is pinned to the
        // last row without redrawing.
        if (RecordNumber(form) == rows.RecordCount()) {
            rows.MoveLast();
            return;
        }
        if (!rows.IsEOF())
            rows.MoveNext();
        // Stepping past the last row lands on EOF, so the boxes and label stay as they were.
        if (rows.IsEOF())
            return;
        bool withLookups = true;
        ShowRecordInForm(fieldCount, withLookups);
        if (RecordNumber(form) < rows.RecordCount())
            form.SetlblRecNum(QString::number(RecordNumber(form) + 1));
    });
}

void clsTable::ShowRecordInForm(qint16 fieldCount, bool& withLookups) {
    RunGuarded([&] {
        if (!m_currentRecordset)
            return;
        const db::Recordset& rows = *m_currentRecordset;
        OwnerForm& form = Form();
        // Box 0 holds the key, blanked when it is zero. The other boxes, up to fieldCount - 1,
        // take BoxText of their field.
        form.SetText1(0, ZeroToEmpty(rows.Text(0)));
        for (int field = 1; field < fieldCount; ++field)
            form.SetText1(field, BoxText(rows.Field(field)));
        // Without look-ups only the boxes change; the lists, the check boxes and the "of N" count
        // are left as they were.
        if (!withLookups)
            return;
        for (int field : kLookupFields)
            if (ListControl* combo = form.Combo1(field))
                SelectComboByItemData(*combo, form.Text1(field));
        for (int field : kCheckFields)
            if (form.Check1Visible(field))
                form.SetCheck1(field, korv::NumericValue(form.Text1(field)) == -1 ? 1 : 0);
        form.SetlblRecCount(QStringLiteral("of ") + QString::number(rows.RecordCount()));
    });
}
