/*
 * Adapts a QTableWidget to 1-based grid numbering. Grid row 0 is the horizontal header and grid
 * row r is table row r-1, so every row argument is shifted by one before it reaches the table.
 * Cells are made lazily through EnsureCell, and the readers give defaults (empty text, white,
 * black) for a cell never made. The selection is the chosen row, and SetRow and SetCol move the
 * current cell with NoUpdate so the lit row stays as it was. RowChosen comes from clicks, keys and
 * ChooseRow, and m_currentCol keeps the wanted column while no row is current.
 */
#include "FlexGrid.h"

#include "Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    // Every row is 255 twips high, converted to pixels as all sizes here are.
    verticalHeader()->setDefaultSectionSize(korv::TwipsToPixels(255));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #C0C0C0; color: black; "
                       "border: 1px solid #808080; padding: 0 3px; }"));
    // Starts with one column and no table rows, so Rows() is 1: only the header.
    setColumnCount(1);
    // Tab leaves the grid; the arrow keys move within it.
    setTabKeyNavigation(false);
    // The chosen row looks the same whether or not the grid has the focus.
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
    // The press already selected the clicked row under SelectRows, so the form hears RowChosen
    // with that row lit.
    connect(this, &QTableWidget::cellClicked, this, &FlexGrid::RowChosen);
}

namespace {

bool MovesTheCursor(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool ChoosesTheCurrentRow(const QKeyEvent& event) {
    // Any modifier other than the keypad's (Ctrl+Enter, Shift+Space) sends the key on to
    // MoveWithKey and the usual handling.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int key = event.key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Space, Return and Enter choose the current row as a click on it does. Return stops here:
// in a dialog it confirms nothing.
void FlexGrid::keyPressEvent(QKeyEvent* event) {
    if (ChoosesTheCurrentRow(*event)) {
        // The base handler runs first. The accept after it keeps Return from reaching a dialog's
        // default button, which the view would otherwise let it do.
        QTableWidget::keyPressEvent(event);
        event->accept();
        if (currentRow() >= 0) {
            // currentRow() is a table row, so adding one gives the grid row that SetRowChosen
            // takes.
            SetRowChosen(currentRow() + 1, true);
            emit RowChosen();
        }
        return;
    }
    MoveWithKey(event);
}

// The row a moving key reaches is chosen, even where the cursor could not move (a single
// row), so that the keyboard alone can choose every row.
void FlexGrid::MoveWithKey(QKeyEvent* event) {
    const int before = currentRow();
    // Whether the row was lit before the key is kept so that lighting the same row counts as a
    // choice. For example, in a one-row grid with nothing lit, Down leaves after == before == 0,
    // lights row 1 and emits.
    const bool chosenBefore = before >= 0 && selectionModel()->isRowSelected(before, {});
    QTableWidget::keyPressEvent(event);
    const int after = currentRow();
    // Only cursor-moving keys light the row they reach; other keys leave the selection to the base
    // class.
    if (after >= 0 && MovesTheCursor(event->key()) && !selectionModel()->isRowSelected(after, {}))
        SetRowChosen(after + 1, true);
    const bool chosenNow = after >= 0 && selectionModel()->isRowSelected(after, {});
    // Emits once when the current row changed or has just been lit. A Down on the last row,
    // already lit, emits nothing.
    if (after >= 0 && (after != before || (chosenNow && !chosenBefore)))
        emit RowChosen();
}

bool FlexGrid::ChooseRow(int row) {
    // Row 0 is the header and cannot be chosen. With Rows() == 5, rows 1 to 4 (table rows 0 to 3)
    // can be.
    if (row < 1 || row >= Rows())
        return false;
    // The column stays where it was, clamped into range, and a grid with no columns uses column 0.
    setCurrentCell(row - 1, std::clamp(Col(), 0, std::max(0, Cols() - 1)),
                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit RowChosen();
    return true;
}

void FlexGrid::SetRows(int rows) {
    // Rows includes the header, so SetRows(1) leaves an empty table, and zero or less is held at
    // zero.
    setRowCount(std::max(0, rows - 1));
}

void FlexGrid::SetCols(int cols) {
    setColumnCount(std::max(0, cols));
}

QTableWidgetItem* FlexGrid::Cell(int row, int col) const {
    // Either pointer may be null for a cell never made.
    return row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
}

namespace {
constexpr Qt::Alignment kLeftCentered = Qt::AlignLeft | Qt::AlignVCenter;
}

// A new cell is made whole before it goes into the table: every change to a cell already in
// the table is announced to the views, which costs far more than the change itself.
QTableWidgetItem* FlexGrid::EnsureCell(int row, int col, const QString& text) {
    if (QTableWidgetItem* existing = Cell(row, col))
        return existing;
    auto* created = new QTableWidgetItem(text);
    created->setTextAlignment(kLeftCentered);
    if (row == 0)
        setHorizontalHeaderItem(col, created);
    else
        setItem(row - 1, col, created);
    return created;
}

QString FlexGrid::TextMatrix(int row, int col) const {
    const QTableWidgetItem* cell = Cell(row, col);
    return cell ? cell->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    // A write outside the grid is dropped without creating anything.
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return;
    QTableWidgetItem* cell = Cell(row, col);
    // A missing cell is made with its text already in place. An existing one is changed only when
    // the text differs, sparing the views a change notice.
    if (!cell)
        EnsureCell(row, col, text);
    else if (cell->text() != text)
        cell->setText(text);
}

int FlexGrid::Row() const {
    // With no current row this reads 0, the header row.
    return currentRow() < 0 ? 0 : currentRow() + 1;
}

void FlexGrid::SetRow(int row) {
    // NoUpdate moves the keyboard cell without changing which row is lit.
    if (row >= 1 && row < Rows())
        setCurrentCell(row - 1, std::clamp(m_currentCol, 0, std::max(0, Cols() - 1)),
                       QItemSelectionModel::NoUpdate);
}

int FlexGrid::Col() const {
    // With no current cell, the column last given to SetCol is reported.
    return currentColumn() < 0 ? m_currentCol : currentColumn();
}

void FlexGrid::SetCol(int col) {
    // Kept even when no row is current, so a later SetRow lands in this column.
    m_currentCol = col;
    if (currentRow() >= 0 && col >= 0 && col < Cols())
        setCurrentCell(currentRow(), col, QItemSelectionModel::NoUpdate);
}

int FlexGrid::TopRow() const {
    const int top = rowAt(0);
    // rowAt(0) is the table row at the top of the viewport. An empty table reads as row 1.
    return top < 0 ? 1 : top + 1;
}

void FlexGrid::SetTopRow(int row) {
    if (row < 1 || row >= Rows())
        return;
    verticalScrollBar()->setValue(row - 1);
    scrollToItem(item(row - 1, 0) ? item(row - 1, 0) : nullptr, QAbstractItemView::PositionAtTop);
}

int FlexGrid::ColWidth(int col) const {
    // Widths go in and out in twips, while the table holds pixels.
    return korv::PixelsToTwips(columnWidth(col));
}

void FlexGrid::SetColWidth(int col, int twips) {
    setColumnWidth(col, korv::TwipsToPixels(twips));
}

QColor FlexGrid::CellBackColor(int row, int col) const {
    const QTableWidgetItem* cell = Cell(row, col);
    // No cell, or a cell with no brush set, reads as white, so an unpainted cell and a white one
    // look alike here.
    return cell && cell->background().style() != Qt::NoBrush ? cell->background().color()
                                                             : QColor(Qt::white);
}

void FlexGrid::SetCellBackColor(int row, int col, const QColor& color) {
    // Painting makes the cell if needed, so a coloured cell exists even with empty text.
    if (row >= 0 && row < Rows() && col >= 0 && col < Cols())
        EnsureCell(row, col)->setBackground(color);
}

QColor FlexGrid::CellForeColor(int row, int col) const {
    const QTableWidgetItem* cell = Cell(row, col);
    // Follows the same default rule as the background, with black.
    return cell && cell->foreground().style() != Qt::NoBrush ? cell->foreground().color()
                                                             : QColor(Qt::black);
}

void FlexGrid::SetCellForeColor(int row, int col, const QColor& color) {
    if (row >= 0 && row < Rows() && col >= 0 && col < Cols())
        EnsureCell(row, col)->setForeground(color);
}

void FlexGrid::SetCellLeftCentered(int row, int col) {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return;
    QTableWidgetItem* cell = EnsureCell(row, col);
    // Read as stored: textAlignment() converts the flags to int through the type registry.
    if (cell->data(Qt::TextAlignmentRole).value<Qt::Alignment>() != kLeftCentered)
        cell->setTextAlignment(kLeftCentered);
}

// The toolkit's selection is the chosen row: it paints it and tells screen readers of it.
void FlexGrid::SetRowChosen(int row, bool chosen) {
    if (row < 1 || row >= Rows())
        return;
    // Choosing replaces any lit row, so one row is lit at a time; unchoosing clears only this row.
    const auto command =
        chosen ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Deselect;
    // Column 0 with the Rows flag lights the whole row.
    selectionModel()->select(model()->index(row - 1, 0), command | QItemSelectionModel::Rows);
}

void FlexGrid::SetRedraw(bool on) {
    setUpdatesEnabled(on);
    // Turning updates back on repaints the viewport once for everything changed while they were
    // off.
    if (on)
        viewport()->update();
}

void FlexGrid::SetScrollBars(ScrollBars bars) {
    const auto policy = [bars](ScrollBars wanted) {
        // Each bar shows as needed when its flag is in bars, and is otherwise always hidden.
        return static_cast<int>(bars) & static_cast<int>(wanted) ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff;
    };
    setHorizontalScrollBarPolicy(policy(ScrollBars::Horizontal));
    setVerticalScrollBarPolicy(policy(ScrollBars::Vertical));
}
