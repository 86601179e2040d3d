/*
 * Writes a table's list into a GridControl: a header row of captions, a rule for each column
 * worked from those captions, then each record's cells. It also paints rows as chosen or plain,
 * and QuietGrid holds back redraws while rows are written. GridRowWriter must be built after
 * WriteGridHeader has put the captions in row 0, because it reads them to choose each column's
 * rule.
 */
#include "GridRows.h"

#include "DateText.h"
#include "GridControl.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
constexpr int kColumnTwips = 1400;
constexpr int kDateTimeColumnTwips = 1600;
const QColor kHeaderBack(0xC0, 0xC0, 0xC0);
} // namespace

GridRowWriter::GridRowWriter(GridControl& grid, const db::Recordset& rows, const TableInfo& table)
    : m_grid(grid) {
    // Only columns that both the catalogue and the recordset have get a rule, and Write touches no
    // column past that count.
    const int columns = std::min<int>(table.FieldCount, rows.FieldCount());
    for (int col = 0; col < columns; ++col)
        m_rules.push_back(GridColumnRuleOf(grid.TextMatrix(0, col), rows.Info(col).name, table));
}

void GridRowWriter::Write(int row, const std::vector<db::Value>& record) {
    for (int col = 0; col < static_cast<int>(m_rules.size()); ++col) {
        // The record must hold at least as many values as there are rules.
        const db::Value& value = record[col];
        const auto text = GridCellText(value, m_rules[col]);
        if (!text)
            continue;
        m_grid.SetTextMatrix(row, col, *text);
        // A Null's text is written, but its cell keeps the alignment it had.
        if (!value.isNull())
            m_grid.SetCellLeftCentered(row, col);
        // Only a column holding a date with a time of day widens, and nothing narrows it again. A
        // month-only column never widens.
        if (value.kind() == db::Value::Kind::Date && !m_rules[col].monthOnly &&
            korv::HasTimeOfDay(*value.toDate()))
            m_grid.SetColWidth(col, kDateTimeColumnTwips);
    }
}

void WriteGridHeader(const TableInfo& table, GridControl& grid) {
    QuietGrid quiet(grid);
    // Setting one row drops every data row, so the list starts empty below its header.
    grid.SetRows(1);
    grid.SetCols(table.FieldCount);
    for (int col = 0; col < table.FieldCount; ++col) {
        grid.SetTextMatrix(0, col, table.Captions[col]);
        grid.SetCellBackColor(0, col, kHeaderBack);
        grid.SetColWidth(col, kColumnTwips);
    }
}

void HighlightGridRow(GridControl& grid, int row) {
    grid.SetRow(row);
    grid.SetRowChosen(row, true);
    // The highlight colour comes from the application palette, while the text is always white.
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    for (int col = 0; col < grid.Cols(); ++col) {
        grid.SetCellBackColor(row, col, highlight);
        grid.SetCellForeColor(row, col, Qt::white);
    }
}

void PaintGridRowPlain(GridControl& grid, int row) {
    grid.SetRowChosen(row, false);
    for (int col = 0; col < grid.Cols(); ++col) {
        grid.SetCellBackColor(row, col, Qt::white);
        grid.SetCellForeColor(row, col, Qt::black);
    }
}

// The destructor turns the scroll bars back on as Both, not as they were before.
QuietGrid::QuietGrid(GridControl& grid) : m_grid(grid) {
    m_grid.SetScrollBars(GridControl::ScrollBars::None);
    m_grid.SetRedraw(false);
}

QuietGrid::~QuietGrid() {
    m_grid.SetRedraw(true);
    m_grid.SetScrollBars(GridControl::ScrollBars::Both);
}
