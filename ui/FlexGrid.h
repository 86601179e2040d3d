#pragma once

#include "GridControl.h"

#include <QTableWidget>

// The record grid: a QTableWidget whose horizontal header is the fixed row 0, so the header
// stays in place while the rows scroll. The one selected row is the chosen row; the current
// cell only marks where the keys work.
class FlexGrid : public QTableWidget, public GridControl {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const override { return rowCount() + 1; }
    void SetRows(int rows) override;
    int Cols() const override { return columnCount(); }
    void SetCols(int cols) override;
    int FixedRows() const override { return 1; }

    QString TextMatrix(int row, int col) const override;
    void SetTextMatrix(int row, int col, const QString& text) override;

    int Row() const override;
    void SetRow(int row) override;
    int Col() const override;
    void SetCol(int col) override;
    int TopRow() const override;
    void SetTopRow(int row) override;

    int ColWidth(int col) const override;
    void SetColWidth(int col, int twips) override;

    QColor CellBackColor(int row, int col) const override;
    void SetCellBackColor(int row, int col, const QColor& color) override;
    QColor CellForeColor(int row, int col) const override;
    void SetCellForeColor(int row, int col, const QColor& color) override;
    void SetCellLeftCentered(int row, int col) override;
    void SetRowChosen(int row, bool chosen) override;

    void SetRedraw(bool on) override;
    void SetScrollBars(ScrollBars bars) override;

    QVariant Tag() const override { return m_tag; }
    void SetTag(const QVariant& tag) override { m_tag = tag; }

    // Chooses the row as a click on it does: it becomes the current and the one lit, and the
    // form hears RowChosen. How a screen reader or a speech tool chooses a row (the grid's
    // reader calls it); false for a row the grid does not have.
    Q_INVOKABLE bool ChooseRow(int row);

signals:
    // A person chose the current row: a click on a cell, a moving key that reached a row,
    // Space, Return or Enter on the current row, or a screen reader's choice of it.
    void RowChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MoveWithKey(QKeyEvent* event);
    QTableWidgetItem* Cell(int row, int col) const;
    QTableWidgetItem* EnsureCell(int row, int col, const QString& text = QString());

    QVariant m_tag;
    int m_currentCol = 0;
};
