/*
 * Drives the program's windows as a person would, from inside GoogleTest fixtures. It finds the
 * dialog in front, waits until that dialog is shown and active before acting on it, and closes any
 * dialog that stays open or appears where none is expected, recording a failure so that a nested
 * exec loop cannot block the test. The waiting and the watching both run on short-interval
 * QTimers, so they fire from within whatever event loop the program has entered. A HideWatch event
 * filter, parented to a dialog and read through QPointer, tells a dialog the program hid apart
 * from one still up. ShellTest saves and restores the global dialog registry, settings and upkeep
 * hooks around each test, and FakeRecordDialog stands in for record forms and answers itself once
 * shown.
 */
#include "ShellTestSupport.h"

#include "AppSettings.h"
#include "ClickLabel.h"
#include "Connection.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "Globals.h"
#include "PatientWait.h"
#include "RecordDialogs.h"
#include "ShellDialogs.h"
#include "TextBox.h"
#include "WindowSystemWaits.h"
#include "frmCalendar.h"
#include "frmSplash.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {
// Generous: a machine running every test at once may take seconds to activate a window.
constexpr qint64 kActivationBoundMs = kEventWaitMs;

// Notes that a widget has been hidden by the program since it was made; minimized by the window
// manager, it is still open.
class HideWatch : public QObject {
public:
    // Parented to the widget, the watch is deleted with it, so a QPointer to the watch turning
    // null also tells that the widget itself is gone.
    explicit HideWatch(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    bool hidden = false;

protected:
    // Returns false so every event still reaches the widget. Only a Hide the application caused
    // sets the flag, not a spontaneous one from the window system. The flag is never cleared, so
    // showing the widget again does not undo it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            hidden = true;
        return false;
    }
};

// A null widget gives a null watch, which the callers read as "already gone".
QPointer<HideWatch> WatchHiding(QWidget* widget) {
    return widget ? new HideWatch(widget) : nullptr;
}

// A dialog the action left open is closed once the bound has passed, with a failure, so that
// the exec waiting for it ends and the test goes on.
void EndIfLeftOpen(QWidget* dialog) {
    // There is nothing to end when no dialog was found or the action already closed it before
    // returning.
    if (!dialog || !dialog->isVisible())
        return;
    const QPointer<HideWatch> closed = WatchHiding(dialog);
    // The watchdog is a child of the dialog, so it is destroyed with the dialog if the program
    // deletes the dialog before the bound passes.
    auto* watchdog = new QTimer(dialog);
    watchdog->setInterval(50);
    QElapsedTimer waited;
    waited.start();
    // waited is captured by value; the copy keeps its start time, so elapsed() counts from when
    // the watch began.
    QObject::connect(watchdog, &QTimer::timeout, [watchdog, dialog, closed, waited] {
        // Polling goes on every 50 ms while the dialog is alive, not hidden by the program and
        // watched for less than kEventWaitMs; any other case ends the watch.
        if (closed && !closed->hidden && waited.elapsed() < kEventWaitMs)
            return;
        watchdog->deleteLater();
        // A deleted dialog, or one the program hid, means the action finished it in time, so no
        // failure is recorded.
        if (!closed || closed->hidden)
            return;
        ADD_FAILURE() << "the dialog " << qPrintable(dialog->objectName()) << " stayed open";
        // done(Rejected) ends the dialog's exec loop with a rejection, so the code that opened it
        // resumes. A widget that is not a QDialog is only hidden.
        if (auto* modal = qobject_cast<QDialog*>(dialog))
            modal->done(QDialog::Rejected);
        else
            dialog->hide();
    });
    watchdog->start();
}

} // namespace

// Modality is checked by transient parent, not by the toolkit. A visible calendar wins when there
// is no modal widget, or when its transient parent is the modal's window. For example, a calendar
// over modal A gives the calendar, but a calendar over the main window while A is open gives A.
// Otherwise the active modal widget is returned, which may be null.
QWidget* DialogInFront() {
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* calendar = qobject_cast<frmCalendar*>(window);
        if (!calendar || !calendar->isVisible() || !calendar->windowHandle())
            continue;
        // May be null, for a calendar with no transient parent; then it counts only when no modal
        // widget exists.
        const QWindow* under = calendar->windowHandle()->transientParent();
        if (!modal || (under && under == modal->windowHandle()))
            return calendar;
    }
    return modal;
}

void WhenModalShows(std::function<void(QWidget*)> action) {
    // The dialog in front now is not the next one, unless it closes and opens again.
    const QPointer<QWidget> earlier = DialogInFront();
    const QPointer<HideWatch> earlierClosed = WatchHiding(earlier);
    // The timer has no parent and lives until the action runs. Polling every 5 ms lets it fire
    // inside the nested exec of the dialog the program opens after this call has returned.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, [poll, action, waited, earlier, earlierClosed] {
        QWidget* modal = DialogInFront();
        if (!modal || !modal->isVisible())
            return;
        if (modal == earlier && earlierClosed && !earlierClosed->hidden)
            return;
        // A shown dialog takes keys and the focus only once the window system has activated
        // it; on a loaded machine that comes some polls after the show. The wait only reads: a
        // dialog the program leaves inactive (a window beneath activated after it) fails here.
        if (QApplication::activeWindow() != modal) {
            // Within kActivationBoundMs the poll only waits for activation. Past the bound the
            // failure is recorded, but the action still runs on the inactive dialog.
            if (waited.elapsed() < kActivationBoundMs)
                return;
            ADD_FAILURE() << "the dialog " << qPrintable(modal->objectName())
                          << " never became the active window";
        }
        // The timer is stopped before the action, so the action runs once even if it spins a
        // nested event loop in which the timer could fire again. It is deleted later because its
        // own timeout is still executing.
        poll->stop();
        poll->deleteLater();
        // If the action deletes the dialog, this pointer turns null and EndIfLeftOpen receives
        // null and does nothing.
        const QPointer<QWidget> shown = modal;
        action(modal);
        // Armed only after the action returns, so it matters only for an action that left its
        // dialog open.
        EndIfLeftOpen(shown);
    });
    poll->start();
}

// during is copied into the lambda to name the command in each failure. Every 20 ms a visible
// dialog in front is failed and closed, so several unexpected dialogs each give their own failure.
NoDialogExpected::NoDialogExpected(QString during) : m_poll(new QTimer) {
    m_poll->setInterval(20);
    QObject::connect(m_poll, &QTimer::timeout, [during] {
        QWidget* dialog = DialogInFront();
        if (!dialog || !dialog->isVisible())
            return;
        ADD_FAILURE() << "the dialog \"" << qPrintable(dialog->windowTitle()) << "\" came during "
                      << qPrintable(during);
        if (auto* modal = qobject_cast<QDialog*>(dialog))
            modal->done(QDialog::Rejected);
        else
            dialog->hide();
    });
    m_poll->start();
}

// Deleting the timer stops it, so the check covers exactly the object's lifetime.
NoDialogExpected::~NoDialogExpected() {
    delete m_poll;
}

void TypeKey(QWidget* widget, QChar character) {
    // Below 0x80 the character is ASCII, and keyClick maps it to its key. Any other character,
    // such as é (0xE9), goes as a Key_unknown click that carries only its text.
    if (character.unicode() < 0x80)
        QTest::keyClick(widget, character.toLatin1());
    else
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
}

void TypeInto(QWidget* widget, const QString& text) {
    // Each character passes through TypeKey, so every key reaches the widget's own key handling; a
    // box that refuses keys stays as the program leaves it.
    widget->setFocus();
    for (const QChar character : text)
        TypeKey(widget, character);
}

void PasteInto(QLineEdit* box, const QString& text, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The clipboard is global, so whatever it held before is replaced. selectAll makes the paste
    // replace the box's text instead of inserting at the cursor.
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, key, modifiers);
}

void CommitInto(QLineEdit* box, const QStringList& pieces) {
    box->setFocus();
    for (const QString& piece : pieces) {
        // Each piece is a separate commit-only QInputMethodEvent with no preedit, sent
        // synchronously, so the box sees several insertions rather than one text.
        QInputMethodEvent commit;
        commit.setCommitString(piece);
        QCoreApplication::sendEvent(box, &commit);
    }
}

void EnterCompany(QWidget* dialog) {
    // The controls are looked up by object name; the name goes into the box Text1(1), and cmdOK is
    // clicked with the mouse.
    TypeInto(dialog->findChild<TextBox*>("Text1(1)"), "Acme Stores");
    QTest::mouseClick(dialog->findChild<PelButtons::CstmBtn*>("cmdOK"), Qt::LeftButton);
}

// Column 0, the key column, is included, so the company name of row 1 is at index 1.
QStringList RowTexts(const GridControl& grid, int row) {
    QStringList texts;
    for (int col = 0; col < grid.Cols(); ++col)
        texts << grid.TextMatrix(row, col);
    return texts;
}

// The selection is asked of the grid's accessible table interface, as a screen reader asks it. Its
// indices start at 0 under the header, so 1 is added: rows 0 and 2 selected read as "1,3".
QString ReadAsSelected(FlexGrid& grid) {
    QStringList rows;
    for (const int row :
         QAccessible::queryAccessibleInterface(&grid)->tableInterface()->selectedRows())
        rows << QString::number(row + 1);
    return rows.join(',');
}

// The upkeep hooks are saved before being replaced, so TearDown can restore them. The registry is
// cleared and filled with the program's own dialogs, and the settings and the globals
// InventoryPath and DefaultEmployeeID are emptied before the fixture inventory is made.
void ShellTest::SetUp() {
    m_savedUpkeep = Upkeep();
    // The hook captures this, so it must not outlive the fixture; TearDown puts the saved upkeep
    // back.
    Upkeep().CopyCompanyToTemplate = [this](clsTable&) { ++templateCopies; };
    Dialogs().Clear();
    RegisterShellDialogs();
    RegisterRecordDialogs();
    korv::OpenSettings()->clear();
    InventoryPath.clear();
    DefaultEmployeeID.clear();
    inventory = MakeInventoryTheProgramOpens(QStringLiteral("Fixture Stores"));
}

// Undoes SetUp in reverse order: first the window, then the registered dialogs, then the saved
// upkeep hooks, then every open database connection.
void ShellTest::TearDown() {
    window.reset();
    Dialogs().Clear();
    Upkeep() = m_savedUpkeep;
    db::Connection::ReleaseAll();
}

// Form_Load may end the program instead of showing the window. In that case no splash is closed
// and no activation is expected.
frmZentra& ShellTest::Start() {
    window = std::make_unique<frmZentra>();
    window->Form_Load();
    if (window->isVisible()) {
        // Left alone, the splash closes a second after the start and makes the main window
        // active, under whatever dialog the test has opened by then: a key closes it at once,
        // as it does for a person.
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* splash = qobject_cast<frmSplash*>(shown); splash && splash->isVisible())
                QTest::keyClick(splash, Qt::Key_Escape);
        EXPECT_TRUE(Activate(window.get()));
    }
    return *window;
}

// Only a visible label whose text equals the caption exactly is clicked, and the first such label
// found wins.
void ShellTest::ClickTask(const QString& caption) {
    for (auto* label : window->findChildren<ClickLabel*>())
        if (label->text() == caption && label->isVisible()) {
            QTest::mouseClick(label, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no task " << qPrintable(caption);
}

// The window is activated first, and a failure is recorded if it cannot be, so the key lands as it
// would for a person at the active window.
void ShellTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    EXPECT_TRUE(Activate(window.get()));
    QTest::keyClick(window.get(), key, modifiers);
}

// Only a QLabel or a QLineEdit is read; any other control, or a missing one, gives an empty
// string.
QString ShellTest::Shown(const QString& name) {
    QWidget* widget = Control<QWidget>(*window, name);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        return box->text();
    return QString();
}

bool ShellTest::Visible(const QString& name) {
    return Control<QWidget>(*window, name)->isVisible();
}

bool ShellTest::Enabled(const QString& name) {
    return Control<QWidget>(*window, name)->isEnabled();
}

// Runs on the fixture inventory's file, so a test can shape the data before Start loads it.
void ShellTest::Execute(const QString& sql, const db::Params& params) {
    inventory.Open()->Execute(sql, params);
}

// Cancel is moved 30 pixels down so the two buttons do not overlap, and a click at the center of
// either one hits only that button.
FakeRecordDialog::FakeRecordDialog(bool ok) : pressOK(ok) {
    m_ok = new PelButtons::CstmBtn(this, "cmdOK");
    m_cancel = new PelButtons::CstmBtn(this, "cmdCancel");
    m_cancel->move(0, 30);
    UseButtons(m_ok, m_cancel);
}

// One entry is kept per load, with the table, record and add-new flag the program set, so a test
// can check each opening.
void FakeRecordDialog::Form_Load() {
    loads.push_back({CurTable, RecordID, AddNew});
}

// Hands back the configured id as the inserted key and always reports success.
bool FakeRecordDialog::SaveRecord() {
    NewRecordID = newRecordID;
    return true;
}

// The click is posted with a zero-delay single shot, so it runs from the event loop after the show
// has finished. When waitsForTest is set, nothing is posted and the test must close the dialog.
void FakeRecordDialog::showEvent(QShowEvent* event) {
    RecordDialog::showEvent(event);
    if (waitsForTest)
        return;
    QTimer::singleShot(0, this,
                       [this] { QTest::mouseClick(pressOK ? m_ok : m_cancel, Qt::LeftButton); });
}

// The factory captures the name and the choice by value, and names each dialog it makes after the
// form. The returned reference is what Dialogs().Form gives for that name, cast to the fake the
// factory makes.
FakeRecordDialog& RegisterFake(const QString& formName, bool pressOK) {
    Dialogs().Register(formName, [formName, pressOK] {
        auto dialog = std::make_unique<FakeRecordDialog>(pressOK);
        dialog->setObjectName(formName);
        return dialog;
    });
    return *static_cast<FakeRecordDialog*>(Dialogs().Form(formName));
}

// The title is clicked at the center of its action geometry to open the popup, which is awaited
// for up to kEventWaitMs before the item is clicked. A title with no such item lets the search go
// on to any other title with the same text before it fails.
void ShellTest::ChooseMenu(const QString& menuTitle, const QString& item) {
    QMenuBar* bar = window->menuBar();
    for (QAction* menu : bar->actions()) {
        if (menu->text() != menuTitle)
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu).center());
        QMenu* popup = menu->menu();
        EXPECT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, kEventWaitMs));
        for (QAction* entry : popup->actions())
            if (entry->text() == item) {
                QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(entry).center());
                return;
            }
    }
    ADD_FAILURE() << "no menu item " << qPrintable(item);
}

void ShellTest::Click(const QString& name) {
    QTest::mouseClick(Control<QWidget>(*window, name), Qt::LeftButton);
}

// row counts as TextMatrix does, with 1 the first row under the header, so row - 1 is the model
// row: ClickRow(grid, 1) clicks model row 0, column 1. The click goes to the viewport, where an
// item view takes its mouse input.
void ShellTest::ClickRow(FlexGrid& grid, int row, int col) {
    const QRect cell = grid.visualRect(grid.model()->index(row - 1, col));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

// Row 0 is the header, so keys start at row 1; a grid with only its header gives an empty list.
QStringList ShellTest::GridKeys(const GridControl& grid) {
    QStringList keys;
    for (int row = 1; row < grid.Rows(); ++row)
        keys << grid.TextMatrix(row, 0);
    return keys;
}
