#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

// The date picker's window: a month calendar whose only way out is choosing a day. It stays
// loaded between picks.
class frmCalendar : public QDialog {
    Q_OBJECT
public:
    explicit frmCalendar(QWidget* parent = nullptr);

    void SetDate(const QDate& date);
    QDate Date() const;
    QCalendarWidget* Calendar1() const { return m_calendar; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void NameMonthButtons();
    void Calendar1_Click(const QDate& date);

    QCalendarWidget* m_calendar;
};
