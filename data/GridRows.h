#pragma once

#include "FieldValues.h"
#include "Recordset.h"
#include "TableInfo.h"

#include <vector>

class GridControl;

// Writes the rows of a list by the cell rules; the rule of each column is worked out once,
// from the grid's header captions.
class GridRowWriter {
public:
    // The rows of a table's list, every field of it selected in catalogue order.
    GridRowWriter(GridControl& grid, const db::Recordset& rows, const TableInfo& table);
    // Grid row `row` from a record: a Null empties its cell, an empty text leaves it, a date
    // with a time of day widens its column.
    void Write(int row, const std::vector<db::Value>& record);

private:
    GridControl& m_grid;
    std::vector<GridColumnRule> m_rules;
};

// The header row of a table's list: its captions on grey, every column 1400 twips wide, all
// other rows gone.
void WriteGridHeader(const TableInfo& table, GridControl& grid);

// A row made current and chosen, painted in the highlight colour with white text.
void HighlightGridRow(GridControl& grid, int row);
// A row that loses the selection: no longer chosen, every cell white with black text.
void PaintGridRowPlain(GridControl& grid, int row);

// Redraw and scroll bars off while a list is written, and on again whatever happens.
class QuietGrid {
public:
    explicit QuietGrid(GridControl& grid);
    ~QuietGrid();
    QuietGrid(const QuietGrid&) = delete;
    QuietGrid& operator=(const QuietGrid&) = delete;

private:
    GridControl& m_grid;
};
