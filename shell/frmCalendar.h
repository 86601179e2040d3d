#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>

class HeldKeys;
class QAbstractItemView;
class QCalendarWidget;
class QLineEdit;
class QTimer;
class QWindow;

// The date picker's window: a month calendar whose only way out is choosing a day, by a click,
// by Return on it, or by typing it. It stays loaded between picks.
class frmCalendar : public QDialog {
    Q_OBJECT
public:
    explicit frmCalendar(QWidget* parent = nullptr);

    // Shows the month of the date with the date chosen, and no day being typed.
    void SetDate(const QDate& date);
    // A letter or digit typed on the calendar starts a typed day with it; other keys do not.
    void StartTyping(QChar key);
    // Shows the calendar over its owner, the other windows taking no input and giving no
    // command, and returns once a day is picked. The keys typed into typedIn from now on, while
    // the calendar opens over it, go on in the calendar, in order (in the day being typed, once
    // one is); those typed after the key that picks the day go back to typedIn, in order, once
    // the caller has the day.
    void Open(QWidget* typedIn, QWidget* owner);
    QDate Date() const;
    QCalendarWidget* Calendar1() const { return m_calendar; }
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void NameMonthBar();
    void NameShownMonth();
    void Calendar1_Click(const QDate& date);
    void PickOutlinedDay(const QAbstractItemView& days);
    void txtDate_Return();
    void RefuseTyped(const QString& message);
    void EndTyping();
    void Leave();
    QWindow* WindowUnder() const;
    void HandTheKeyboardBack();
    void KeyboardMoved(QWindow* focused);
    void FinishLeaving();
    void Go();

    QCalendarWidget* m_calendar;
    // Where a day is typed: read in the computer's order of day, month and year on Return.
    QLineEdit* m_typed;
    QPointer<HeldKeys> m_held;
    // Set from the day picked until the window under has the keyboard and the calendar goes.
    bool m_leaving = false;
    // Set once the calendar, holding the keyboard, has asked the window under to take it.
    bool m_handingBack = false;
    QTimer* m_leaveBound;
};
