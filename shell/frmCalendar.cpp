#include "frmCalendar.h"

#include "FormHelpers.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QToolButton>

frmCalendar::frmCalendar(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Calendar"));
    korv::form::FixSize(*this, 4575, 2535);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("Calendar1"));
    m_calendar->setAccessibleName(QStringLiteral("Calendar"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    NameMonthButtons();
    // The table of days holds the focus: a screen reader reads it by this name.
    if (auto* days =
            m_calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview")))
        days->setAccessibleName(QStringLiteral("Days of the month"));
    korv::form::Place(m_calendar, 120, 120, 4335, 2400);
    connect(m_calendar, &QCalendarWidget::clicked, this, &frmCalendar::Calendar1_Click);
    // Enter on a day picks it too, so that the calendar can be left without a mouse.
    connect(m_calendar, &QCalendarWidget::activated, this, &frmCalendar::Calendar1_Click);
}

// The month buttons show only arrows, which a screen reader cannot read.
void frmCalendar::NameMonthButtons() {
    const std::pair<const char*, const char*> buttons[] = {
        {"qt_calendar_prevmonth", "Previous Month"}, {"qt_calendar_nextmonth", "Next Month"}};
    for (const auto& [name, accessibleName] : buttons)
        if (auto* button = m_calendar->findChild<QToolButton*>(QString::fromLatin1(name)))
            button->setAccessibleName(QString::fromLatin1(accessibleName));
}

void frmCalendar::SetDate(const QDate& date) {
    m_calendar->setSelectedDate(date);
}

QDate frmCalendar::Date() const {
    return m_calendar->selectedDate();
}

void frmCalendar::Calendar1_Click(const QDate& date) {
    m_calendar->setSelectedDate(date);
    hide();
    QDialog::done(Accepted);
}

void frmCalendar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Only a day closes the calendar.
void frmCalendar::reject() {}
