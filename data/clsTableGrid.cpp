/*
 * Lists a table in a grid and turns the form's search rows into criteria. FillGrid runs SELECT *
 * with the criteria, ordered by the table's first field and capped at kListLimit rows. It hands
 * the rows to m_listed and writes them below the header, so grid row n holds result row n - 1.
 * RefreshGridRow rewrites one grid row from a one-row query, and FindGridRow selects the row whose
 * first column holds a key. BuildSearchCriteria stores its query in m_lastSelect and tries it with
 * LIMIT 1 before handing the criteria back.
 */
#include "clsTable.h"

#include "BusyPointer.h"
#include "DataGuard.h"
#include "DateText.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "GridControl.h"
#include "GridRows.h"
#include "MessageService.h"
#include "NumericText.h"
#include "OwnerForm.h"

namespace {
// Results past 500 rows are not listed. The ascending order keeps the 500 rows with the lowest
// first-field values.
constexpr int kListLimit = 500;
} // namespace

void clsTable::SetGridHeader(const TableInfo& table, GridControl& grid) {
    RunGuarded([&] { WriteGridHeader(table, grid); });
}

bool clsTable::FillGrid(const TableInfo& table, const SqlCriteria& criteria, GridControl& grid,
                        qint32 rowToHighlight, bool rebuildHeader) {
    // A message shown on the way may take the busy pointer down. It is put back at the end if it
    // was up before.
    const bool wasBusy = korv::IsBusyPointerShown();
    // The scroll position from before the refill, restored below only when a row is highlighted.
    const int topRow = grid.TopRow();
    bool result = false;
    RunGuarded([&] {
        const QString sql = QStringLiteral("SELECT * FROM ") + Bracketed(table.TableName) +
                            criteria.SqlWhere() + QStringLiteral(" ORDER BY [") +
                            table.FieldNames[0] + QStringLiteral("] LIMIT ") +
                            QString::number(kListLimit);
        // When rebuilding, the header is written before the query, so an empty result still leaves
        // a fresh header and returns true.
        if (rebuildHeader)
            WriteGridHeader(table, grid);
        const db::Recordset rows = Connect()->Query(sql, criteria.Params());
        // Without a rebuild, an empty result shows a message, leaves the grid as it was and
        // returns false.
        if (rows.IsEmpty() && !rebuildHeader) {
            korv::RestorePointerAndShow(QStringLiteral("No records found."),
                                        korv::MessageIcon::Critical);
            return;
        }
        result = true;
        m_listed.List(table.TableName, rows);
        if (!rebuildHeader)
            WriteGridHeader(table, grid);
        QuietGrid quiet(grid);
        // One header row plus a row per record; result row r is written to grid row r + 1.
        grid.SetRows(1 + rows.RecordCount());
        GridRowWriter writer(grid, rows, table);
        for (int row = 0; row < rows.RecordCount(); ++row)
            writer.Write(row + 1, rows.Row(row));
        if (!rows.IsEmpty()) {
            grid.SetRow(1);
            grid.SetCol(1);
            grid.SetTopRow(1);
        }
        // Only data rows can be highlighted. With 3 rows listed Rows() is 4, so rows 1 to 3 are
        // accepted and 5 is ignored.
        if (rowToHighlight >= 1 && rowToHighlight < grid.Rows()) {
            HighlightGridRow(grid, rowToHighlight);
            if (topRow < grid.Rows())
                grid.SetTopRow(topRow);
        }
    });
    if (wasBusy && !korv::IsBusyPointerShown())
        korv::BusyPointer::Show();
    return result;
}

void clsTable::RefreshGridRow(const TableInfo& table, const SqlCriteria& criteria,
                              GridControl& grid, qint32 row) {
    // Row 0 is the header and is never rewritten.
    if (row < 1)
        return;
    RunGuarded([&] {
        const db::Recordset rows =
            Connect()->Query(QStringLiteral("SELECT * FROM ") + Bracketed(table.TableName) +
                                 criteria.SqlWhere() + QStringLiteral(" LIMIT 1"),
                             criteria.Params());
        // If the criteria match nothing, the grid row keeps its old text.
        if (rows.IsEmpty())
            return;
        m_listed.Relist(table.TableName, rows.Row(0));
        GridRowWriter(grid, rows, table).Write(row, rows.Row(0));
    });
}

bool clsTable::FindGridRow(GridControl& grid, const QString& key) {
    // Fixed rows are skipped and the first exact match on column 0 is selected. A false result
    // leaves the current row unchanged.
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        if (grid.TextMatrix(row, 0) == key) {
            grid.SetRow(row);
            return true;
        }
    return false;
}

namespace {

SqlCriteria::Compare ChosenCompare(const OwnerForm& form, const TableInfo& table, int field) {
    const QString chosen = form.Combo2(field);
    const auto compare = SqlCriteria::ParseCompare(chosen);
    // A compare that cannot be parsed throws, which ends the whole search without criteria.
    if (!compare)
        throw db::Error(QStringLiteral("Choose how to compare %1").arg(table.Captions[field]));
    return *compare;
}

// The search rows of the owner form as criteria: ticked text rows always search with LIKE,
// date rows only with a valid date, number rows only with a value.
SqlCriteria SearchRows(const OwnerForm& form, const TableInfo& table) {
    SqlCriteria criteria;
    for (int field = 0; field < table.FieldCount; ++field) {
        if (form.Check2(field) == 0)
            continue;
        const QString typed = form.Text1(field);
        // A date row whose text is not a valid date is skipped rather than refused.
        if (korv::IsDateFormat(table.Formats[field])) {
            if (const auto date = korv::ParseDateText(typed))
                criteria.And(table.FieldNames[field], ChosenCompare(form, table, field), *date,
                             typed);
        } else if (table.IsText[field]) {
            // Text rows search even when their box is empty.
            criteria.AndLike(table.FieldNames[field], typed);
        } else if (!typed.isEmpty()) {
            const double number = korv::NumericValue(typed);
            // Whole numbers are passed as integers and others as doubles: "12" gives integer 12,
            // "12.5" gives 12.5.
            const db::Value value = number == static_cast<double>(static_cast<qint64>(number))
                                        ? db::Value(static_cast<qint64>(number))
                                        : db::Value(number);
            criteria.And(table.FieldNames[field], ChosenCompare(form, table, field), value,
                         korv::NumberText(number));
        }
    }
    return criteria;
}

} // namespace

bool clsTable::BuildSearchCriteria(const TableInfo& table, SqlCriteria& criteria) {
    bool found = false;
    const bool done = RunGuarded([&] {
        OwnerForm& form = Form();
        const SqlCriteria terms = SearchRows(form, table);
        // The stored query changes even when nothing matches, so a later RequeryRecordset runs
        // this search.
        m_lastSelect = {QStringLiteral("SELECT * FROM ") + Bracketed(table.TableName) +
                            terms.SqlWhere(),
                        terms.Params()};
        found = !Connect()
                     ->Query(m_lastSelect.sql + QStringLiteral(" LIMIT 1"), m_lastSelect.params)
                     .IsEmpty();
        // The caller's criteria are emptied when nothing matches.
        criteria = found ? terms : SqlCriteria();
        if (found)
            return;
        // With no match, the grid is cut back to its header row before the message.
        if (GridControl* grid = form.MSFlexGrid1())
            grid->SetRows(1);
        korv::RestorePointerAndShow(QStringLiteral("No records found."),
                                    korv::MessageIcon::Exclamation);
    });
    // On an error the criteria are emptied too. True means the search ran and found a row.
    if (!done)
        criteria = SqlCriteria();
    return done && found;
}
