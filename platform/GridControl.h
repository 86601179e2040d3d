#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

// The grid as lists of records use it: row 0 is the fixed header row, column i shows field i,
// one current cell, and per-cell text, colours and alignment. Widths are in twips.
class GridControl {
public:
    enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

    virtual ~GridControl() = default;

    virtual int Rows() const = 0;
    virtual void SetRows(int rows) = 0;
    virtual int Cols() const = 0;
    virtual void SetCols(int cols) = 0;
    virtual int FixedRows() const = 0;

    virtual QString TextMatrix(int row, int col) const = 0;
    virtual void SetTextMatrix(int row, int col, const QString& text) = 0;

    // The current cell: where the keys and the commands work. Making a row current does not
    // choose it.
    virtual int Row() const = 0;
    virtual void SetRow(int row) = 0;
    virtual int Col() const = 0;
    virtual void SetCol(int col) = 0;
    // The first data row shown at the top.
    virtual int TopRow() const = 0;
    virtual void SetTopRow(int row) = 0;

    virtual int ColWidth(int col) const = 0;
    virtual void SetColWidth(int col, int twips) = 0;

    virtual QColor CellBackColor(int row, int col) const = 0;
    virtual void SetCellBackColor(int row, int col, const QColor& color) = 0;
    virtual QColor CellForeColor(int row, int col) const = 0;
    virtual void SetCellForeColor(int row, int col, const QColor& color) = 0;
    // Left alignment, vertically centred, as every written cell is.
    virtual void SetCellLeftCentered(int row, int col) = 0;
    // The chosen row, the one shown highlighted: screen readers read it as the selected row.
    // Choosing a row unchooses any other.
    virtual void SetRowChosen(int row, bool chosen) = 0;

    virtual void SetRedraw(bool on) = 0;
    virtual void SetScrollBars(ScrollBars bars) = 0;

    // What the grid's owner keeps with it (the criteria of its list).
    virtual QVariant Tag() const = 0;
    virtual void SetTag(const QVariant& tag) = 0;
};
