#pragma once

#include <QAccessible>
#include <QPointer>

class CalendarDaysAccessible;
class QTableView;

// One cell of the calendar's table of days: a day named with its month and year, or a header;
// or, at row or column -1, a place of the header row or column the view keeps hidden.
class CalendarDayAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CalendarDayAccessible(QTableView* days, int row, int column);

    bool isValid() const override { return !m_days.isNull(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    CalendarDaysAccessible* Table() const;
    bool IsHiddenHeader() const { return m_row < 0 || m_column < 0; }

    QPointer<QTableView> m_days;
    int m_row;
    int m_column;
};
