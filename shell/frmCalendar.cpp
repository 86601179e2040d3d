#include "frmCalendar.h"

#include "CalendarReading.h"
#include "DateText.h"
#include "DialogRegistry.h"
#include "FormHelpers.h"
#include "HeldKeys.h"
#include "MessageService.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

bool StartsADay(QChar key) {
    return key.isLetterOrNumber();
}

// How long the calendar waits, once a day is picked, at each step of the keyboard's way back to
// the window under it: for the keyboard it asked for as it showed, then for the window under to
// take it.
constexpr int kLeaveBoundMs = 500;

} // namespace

frmCalendar::frmCalendar(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Calendar"));
    korv::form::FixSize(*this, 4575, 2535);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("Calendar1"));
    m_calendar->setAccessibleName(QStringLiteral("Calendar"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The calendar's own typing reads days in its own way; ours reads them as people write them.
    m_calendar->setDateEditEnabled(false);
    if (auto* days = m_calendar->findChild<QAbstractItemView*>())
        days->installEventFilter(this);
    NameMonthBar();
    // The table of days holds the focus: a screen reader reads it by this name.
    if (auto* days =
            m_calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview")))
        days->setAccessibleName(QStringLiteral("Days of the month"));
    NameShownMonth();
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &frmCalendar::NameShownMonth);
    korv::form::Place(m_calendar, 120, 120, 4335, 2400);
    connect(m_calendar, &QCalendarWidget::clicked, this, &frmCalendar::Calendar1_Click);
    // Enter on a day picks it too, so that the calendar can be left without a mouse.
    connect(m_calendar, &QCalendarWidget::activated, this, &frmCalendar::Calendar1_Click);

    m_typed = new QLineEdit(this);
    m_typed->setObjectName(QStringLiteral("txtDate"));
    m_typed->setAccessibleName(QStringLiteral("Typed date"));
    const QRect area = m_calendar->geometry();
    const int height = m_typed->sizeHint().height();
    m_typed->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
    m_typed->installEventFilter(this);
    m_typed->hide();

    m_leaveBound = new QTimer(this);
    m_leaveBound->setSingleShot(true);
    m_leaveBound->setInterval(kLeaveBoundMs);
    connect(m_leaveBound, &QTimer::timeout, this, &frmCalendar::FinishLeaving);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &frmCalendar::KeyboardMoved);
}

// The month buttons show only arrows, and the year's editor nothing a screen reader reads as
// its name.
void frmCalendar::NameMonthBar() {
    const std::pair<const char*, const char*> buttons[] = {
        {"qt_calendar_prevmonth", "Previous Month"}, {"qt_calendar_nextmonth", "Next Month"}};
    for (const auto& [name, accessibleName] : buttons)
        if (auto* button = m_calendar->findChild<QToolButton*>(QString::fromLatin1(name)))
            button->setAccessibleName(QString::fromLatin1(accessibleName));
    if (auto* year = m_calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"))) {
        year->setAccessibleName(QStringLiteral("Year"));
        // The editor hides once a year is given, yet keeps the keyboard, so the keys typed next
        // would go on into it unseen: the days take the keyboard back.
        connect(
            year, &QSpinBox::editingFinished, this,
            [this, year] {
                if (year->isHidden() && year->hasFocus())
                    if (auto* days = m_calendar->findChild<QAbstractItemView*>(
                            QStringLiteral("qt_calendar_calendarview")))
                        days->setFocus();
            },
            Qt::QueuedConnection);
    }
}

// The month and year shown are read with the calendar, its month bar and its table of days.
void frmCalendar::NameShownMonth() {
    const QString month = korv::ShownMonthText(*m_calendar);
    m_calendar->setAccessibleDescription(month);
    if (auto* bar = m_calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar")))
        bar->setAccessibleName(month);
    if (auto* days =
            m_calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview")))
        days->setAccessibleDescription(month);
}

void frmCalendar::SetDate(const QDate& date) {
    EndTyping();
    m_calendar->setSelectedDate(date);
}

QDate frmCalendar::Date() const {
    return m_calendar->selectedDate();
}

void frmCalendar::StartTyping(QChar key) {
    if (!StartsADay(key))
        return;
    m_typed->setText(key);
    m_typed->show();
    m_typed->raise();
    m_typed->setFocus();
}

// The keys typed as the calendar opens reach the window they were typed in until the window
// system gives the calendar the keyboard. The toolkit's modality would drop them, so the
// calendar blocks the other windows itself and takes them; and nothing queued (a timer, a click,
// a message) runs before it shows. The keys typed as it closes go back to that window.
void frmCalendar::Open(QWidget* typedIn, QWidget* owner) {
    auto* held = new HeldKeys(this, typedIn, this);
    if (m_held) {
        // Opened by a key handed back from its last opening: the keys after it come here.
        m_held->PassWaitingTo(*held);
        delete m_held;
    }
    m_held = held;
    ShowBlockingOthers(*this, owner, [this, typedIn](QWidget* window, const QKeyEvent& key) {
        if (m_held && window == typedIn)
            m_held->Take(key);
    });
    if (m_held)
        m_held->OpenerDone();
}

void frmCalendar::EndTyping() {
    if (m_typed->isHidden())
        return;
    m_typed->hide();
    m_typed->clear();
    m_calendar->setFocus();
}

void frmCalendar::Calendar1_Click(const QDate& date) {
    if (m_leaving)
        return;
    m_calendar->setSelectedDate(date);
    EndTyping();
    Leave();
}

// The window under takes the keyboard before the calendar goes. Closed while it holds the
// keyboard, the keys typed after the one that picked the day would fall to the window manager
// until it gave the keyboard to another window, or, already on their way to the calendar, be
// dropped with its native window. A day picked before the window system has given the calendar
// the keyboard it asked for as it showed (a Return typed with the keys that opened it) leaves
// the same road: the keyboard comes to the calendar after it, so the calendar waits for it and
// hands it on. Until it goes, the keys reaching it go on to the window under; a window system
// that never moves the keyboard is waited for no longer than a moment at each step.
void frmCalendar::Leave() {
    if (m_held)
        m_held->WindowDone();
    QWindow* under = WindowUnder();
    if (!under || !under->isVisible()) {
        QDialog::done(Accepted);
        return;
    }
    m_leaving = true;
    m_handingBack = false;
    m_leaveBound->start();
    if (QGuiApplication::focusWindow() == windowHandle())
        HandTheKeyboardBack();
}

QWindow* frmCalendar::WindowUnder() const {
    return windowHandle() ? windowHandle()->transientParent() : nullptr;
}

void frmCalendar::HandTheKeyboardBack() {
    QWindow* under = WindowUnder();
    if (!under || !under->isVisible()) {
        FinishLeaving();
        return;
    }
    m_handingBack = true;
    m_leaveBound->start();
    under->requestActivate();
}

void frmCalendar::KeyboardMoved(QWindow* focused) {
    if (!m_leaving)
        return;
    if (focused == windowHandle()) {
        if (!m_handingBack)
            HandTheKeyboardBack();
    } else if (m_handingBack) {
        FinishLeaving();
    }
}

void frmCalendar::FinishLeaving() {
    if (!m_leaving)
        return;
    m_leaving = false;
    m_handingBack = false;
    m_leaveBound->stop();
    Go();
}

// Hidden, not closed: closing destroys the native window, and the window system's keys still on
// their way to it, typed before the window under took the keyboard, would be dropped with it.
// Hidden, it keeps taking them, and they go on to the window under.
void frmCalendar::Go() {
    setResult(Accepted);
    hide();
    emit accepted();
    emit finished(Accepted);
}

// Return picks the day outlined, which a screen reader reads as the day in focus: the month
// arrows and the year move the outline, not the calendar's own selection, which its Return
// would pick instead.
void frmCalendar::PickOutlinedDay(const QAbstractItemView& days) {
    const QDate day = korv::DayAtCell(*m_calendar, days.currentIndex());
    if (day.isValid() && day >= m_calendar->minimumDate() && day <= m_calendar->maximumDate())
        Calendar1_Click(day);
}

// The day typed is the day picked, or it is refused and stays there to be mended: a day the
// calendar cannot show is refused too, as the calendar would show another, and so is a year the
// date box, showing two digits of it, would read as another.
void frmCalendar::txtDate_Return() {
    const QString typed = m_typed->text().trimmed();
    if (typed.isEmpty()) {
        EndTyping();
        return;
    }
    const auto day = korv::ParseTypedDay(typed, korv::RegionalDateOrder());
    const korv::YearSpan years = korv::TwoDigitYearSpan();
    if (day && (day->year() < years.first || day->year() > years.last))
        RefuseTyped(QStringLiteral("'%1' is not a date from %2 to %3.")
                        .arg(typed)
                        .arg(years.first)
                        .arg(years.last));
    else if (day && *day >= m_calendar->minimumDate() && *day <= m_calendar->maximumDate())
        Calendar1_Click(*day);
    else
        RefuseTyped(u'\'' + typed + QStringLiteral("' is not a date."));
}

void frmCalendar::RefuseTyped(const QString& message) {
    korv::ShowMessage(message, korv::MessageIcon::Exclamation);
    m_typed->selectAll();
    m_typed->setFocus();
}

bool frmCalendar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_typed) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            txtDate_Return();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            EndTyping();
            return true;
        }
        return false;
    }
    if (const auto* days = qobject_cast<QAbstractItemView*>(watched);
        days && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        PickOutlinedDay(*days);
        return true;
    }
    const bool plain =
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && key->text().size() == 1 && StartsADay(key->text().front())) {
        StartTyping(key->text().front());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A dialog shown gives its focus as a Tab would, which selects a box's text: the start of a
// day typed stays, with the next key going after it. The keys held while it opened go on once
// it runs, so that a Return among them closes it as it would have.
void frmCalendar::setVisible(bool visible) {
    QDialog::setVisible(visible);
    if (visible && !m_typed->isHidden()) {
        m_typed->setFocus();
        m_typed->deselect();
        m_typed->end(false);
    }
    if (visible && m_held)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_held && isVisible())
                    m_held->Release();
            },
            Qt::QueuedConnection);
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
