#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QCalendarWidget;
class QTableView;

// The calendar's table of days, read as the toolkit reads a table, except that each day is
// named with its month and year ("29 December 2026"), the grey days of the months beside
// included: the toolkit names it by its number alone, leaving no way to hear which month it is.
// The weekday row, and a week-number column where shown, are read as headers.
class CalendarDaysAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    CalendarDaysAccessible(QTableView* days, QCalendarWidget* calendar);
    ~CalendarDaysAccessible() override;

    // The table whose days a calendar shows, or none for any other object.
    static bool IsCalendarDays(QObject* object);

    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // Read by the cells.
    QTableView* Days() const;
    bool IsHeader(int row, int column) const;
    QString CellName(int row, int column) const;

private:
    int ChildIndex(int row, int column) const;
    QAccessibleInterface* CellOrHiddenHeader(int row, int column) const;
    void ForgetCells();

    QCalendarWidget* m_calendar;
    mutable QHash<int, QAccessible::Id> m_cells;
};
