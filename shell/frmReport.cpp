/*
 * Builds the report dialog, fills it from the In fields and the remembered range on each load, and
 * on OK checks the boxes and copies them to the Out fields and to LastFrom and LastTo. The
 * constructor lays out every control once. Form_Load then clears the Out fields and calls
 * SetupForm, which shows or hides the record row and the date frame and resizes the dialog to fit.
 * Dates reach the boxes as text from korv::FormatDay through the quick-range buttons, through the
 * calendar buttons, or by typing filtered against kDayFormat. F11 and F12 are caught both by an
 * event filter on every control made in the constructor and by the dialog's own key handler.
 */
#include "frmReport.h"

#include "BusyPointer.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DateText.h"
#include "DialogMembers.h"
#include "FormHelpers.h"
#include "MessageService.h"
#include "Placement.h"
#include "Tables.h"
#include "TextBox.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using korv::form::MoveTo;
using korv::form::Place;

namespace {

// The dialog's width and full design height, in the units Place and FixSize take. SetupForm
// shrinks the height when no date range is asked for.
constexpr int kWidth = 6765;
constexpr int kDesignHeight = 3510;
// The one day format given to both the key rule and the key filter of the From and To boxes.
const QString kDayFormat = QStringLiteral("dd-mmm-yy");

// Button captions in index order. QuickRange's cases and the five-to-a-row layout both rely on
// this order.
constexpr std::array<const char*, 10> kQuickRanges = {
    "Today",     "This Week", "This Month", "This Quarter", "This Year",
    "Yesterday", "Last Week", "Last Month", "Last Quarter", "Last Year"};

QDate MonthStart(const QDate& day) {
    return QDate(day.year(), day.month(), 1);
}

QDate QuarterStart(const QDate& day) {
    // Rounds the month down to the first of its quarter: August (8) gives (7 / 3) * 3 + 1 = 7, so
    // the first of July.
    return QDate(day.year(), (day.month() - 1) / 3 * 3 + 1, 1);
}

// Weeks run from Sunday to Saturday, so "This Week" always holds today.
QDate WeekStart(const QDate& today) {
    // Qt numbers Monday 1 to Sunday 7, so the remainder is 0 on a Sunday (today is kept) and 3 on
    // a Wednesday (three days back to Sunday).
    const int daysSinceSunday = today.dayOfWeek() % 7;
    return today.addDays(-daysSinceSunday);
}

} // namespace

frmReport::frmReport(QWidget* parent) : RecordDialog(parent) {
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Report"));
    // Starts at the design height; SetupForm sets the real height on each load.
    korv::form::MakeFixedDialog(*this, kWidth, kDesignHeight);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setFrameShadow(QFrame::Plain);

    lblTableName = new QLabel(this);
    lblTableName->setObjectName(QStringLiteral("lblTableName"));
    QFont bold = lblTableName->font();
    bold.setBold(true);
    lblTableName->setFont(bold);
    Place(lblTableName, 240, 120, 4500, 255);

    BuildRecordRow();
    BuildDateFrame();

    // Placed by SetupForm, below what the report asks for.
    const auto buttons =
        korv::form::OkCancelPair(this, 0, 0, 0, QStringLiteral("OK"), QStringLiteral("Cancel "));
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;
    UseButtons(cmdOK, cmdCancel);

    // The form sees the keys before its controls: wherever the focus is, F11 is OK and F12
    // Cancel.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);

    // From is followed by To in tab order. Text1[0] takes focus only by a click, so Tab never
    // lands on it.
    setTabOrder(Text1[1], Text1[2]);
}

void frmReport::BuildRecordRow() {
    // The record box is grey and takes focus only by a click, so its id comes from the Find
    // button. SetupForm sets the caption text for each table.
    Label1_0 = korv::form::CaptionBeside(this, QString(), 360, 380, 1800);
    Label1_0->setObjectName(QStringLiteral("Label1(0)"));
    Text1[0] = new TextBox(this);
    Text1[0]->setObjectName(QStringLiteral("Text1(0)"));
    korv::form::MakeGrey(*Text1[0]);
    Text1[0]->setFocusPolicy(Qt::ClickFocus);
    Place(Text1[0], 2280, 380, 1800, 300);
    Label1_0->setBuddy(Text1[0]);
    cmdFind = new QToolButton(this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setText(QStringLiteral("Find..."));
    cmdFind->setToolTip(QStringLiteral("Find a record to report on"));
    cmdFind->setAccessibleName(cmdFind->toolTip());
    Place(cmdFind, 4200, 380, 900, 300);
    connect(cmdFind, &QToolButton::clicked, this, &frmReport::cmdFind_Click);
}

void frmReport::BuildDateFrame() {
    frameDate = new QGroupBox(this);
    frameDate->setObjectName(QStringLiteral("frameDate"));
    // Index 0 is an empty placeholder so the loop can use the same indexes 1 and 2 as Text1.
    // cmdCalendar[0] is never set and stays null.
    const std::array<const char*, 3> labels = {"", "From", "To"};
    for (int i = 1; i <= 2; ++i) {
        // From sits at top 360 and To at 780, one 420 step apart.
        const int top = 360 + (i - 1) * 420;
        auto* label =
            korv::form::CaptionBeside(frameDate, QString::fromLatin1(labels[i]), 240, top, 600);
        auto* box = new TextBox(frameDate);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Place(box, 960, top, 1500, 300);
        label->setBuddy(box);
        box->SetKeyRule(KeyRuleOf(kDayFormat));
        Text1[i] = box;
        connect(box, &TextBox::KeyPress, this,
                [this, i](char16_t& keyAscii) { Text1_KeyPress(i, keyAscii); });
        connect(box, &TextBox::GotFocus, this, [box] { HighlightField(*box); });
        connect(box, &TextBox::LostFocus, this, [box] { FormatOnExit(QString(), *box); });

        auto* calendar =
            korv::form::CalendarButton(frameDate, QStringLiteral("cmdCalendar(%1)").arg(i), 2520,
                                       top, 360, QStringLiteral("Pick the %1 date").arg(labels[i]));
        // i is copied into the lambda, so each calendar button fills only its own box.
        connect(calendar, &QToolButton::clicked, this, [this, i] { cmdCalendar_Click(i); });
        cmdCalendar[i] = calendar;
    }
    for (int i = 0; i < static_cast<int>(kQuickRanges.size()); ++i) {
        auto* button = new QPushButton(QString::fromLatin1(kQuickRanges[i]), frameDate);
        button->setObjectName(QStringLiteral("cmdSetDates(%1)").arg(i));
        // Without this, a focused quick-range button would become the dialog's default and take
        // Return as a click.
        button->setAutoDefault(false);
        // Five buttons per row, 1200 apart: button 7 ("Last Month") lands in column 2 of row 1, at
        // left 2640 and top 1680.
        Place(button, 240 + (i % 5) * 1200, 1260 + (i / 5) * 420, 1140, 345);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdSetDates_Click(i); });
        cmdSetDates[i] = button;
    }
}

void frmReport::Form_Load() {
    // Returns to the design size before placing the window; SetupForm then sets the height the
    // request needs.
    korv::form::FixSize(*this, kWidth, kDesignHeight);
    korv::PlaceWindow(*this, korv::Placement::ReportDialog);
    SetupForm();
    // Clearing the Out fields here makes them read empty unless SaveRecord succeeds during this
    // opening. That is how Cancel hands back "".
    RptRecordID.clear();
    DateFrom.clear();
    DateTo.clear();
    lblTableName->setText(Tables[CurTable].TableName);
    // Focus goes to Find when a record is needed, because the record box takes no tab focus;
    // otherwise it goes to From. With neither, focus is left where it is.
    if (NeedRecordID)
        cmdFind->setFocus();
    else if (NeedDateRange)
        Text1[1]->setFocus();
}

void frmReport::SetupForm() {
    Label1_0->setVisible(NeedRecordID);
    Text1[0]->setVisible(NeedRecordID);
    cmdFind->setVisible(NeedRecordID);
    Text1[0]->clear();
    // Without the record row, the date frame moves up by 360 into the row's place.
    const int frameTop = NeedRecordID ? 720 : 360;
    Place(frameDate, 240, frameTop, 6285, 2160);
    // Heights used without the date frame; the date case adds 2000 to each of the three.
    int height = 1990, shapeHeight = 895, buttonsTop = 1120;
    if (NeedDateRange) {
        frameDate->setTitle(DateRangeLabel);
        const auto lastTo = korv::ParseDateText(LastTo);
        // A To that is unset or does not parse falls back to today. A From in the same state
        // leaves its box empty, so validation will ask for it.
        Text1[2]->setText(lastTo ? korv::FormatDay(lastTo->date())
                                 : korv::FormatDay(korv::Now().date()));
        const auto lastFrom = korv::ParseDateText(LastFrom);
        Text1[1]->setText(lastFrom ? korv::FormatDay(lastFrom->date()) : QString());
        height = 3990;
        shapeHeight = 2895;
        buttonsTop = 3120;
    }
    frameDate->setVisible(NeedDateRange);
    korv::form::FixSize(*this, kWidth, height);
    Place(Shape1, 120, 60, kWidth - 240, shapeHeight);
    MoveTo(cmdOK, 4200, buttonsTop);
    MoveTo(cmdCancel, 5400, buttonsTop);
    // The record caption comes from the current table and also names the box for screen readers.
    Label1_0->setText(Tables[CurTable].Captions[0]);
    Text1[0]->setAccessibleName(Label1_0->text());
}

bool frmReport::ValidateFields() {
    const QString caption = Tables[CurTable].Captions[0];
    // A record box holding only spaces counts as empty.
    if (NeedRecordID && Text1[0]->text().trimmed().isEmpty()) {
        korv::ShowMessage(
            QStringLiteral("You must enter ") +
                (caption == u"Employee ID" ? QStringLiteral("an ") : QStringLiteral("a ")) +
                caption + u'.',
            korv::MessageIcon::Exclamation);
        return false;
    }
    if (!NeedDateRange)
        return true;
    // From is checked before To, and focus moves to the first empty box so it can be filled at
    // once.
    for (int i = 1; i <= 2; ++i) {
        if (!Text1[i]->text().trimmed().isEmpty())
            continue;
        korv::ShowMessage(QStringLiteral("You must enter a %1 Date for ")
                                  .arg(i == 1 ? QStringLiteral("From") : QStringLiteral("To")) +
                              frameDate->title() + u'.',
                          korv::MessageIcon::Exclamation);
        Text1[i]->setFocus();
        return false;
    }
    return true;
}

// Nothing is written unless validation passes, so a failed OK leaves the Out fields and the
// remembered range untouched.
bool frmReport::SaveRecord() {
    if (!ValidateFields())
        return false;
    if (NeedRecordID)
        RptRecordID = Text1[0]->text();
    if (NeedDateRange) {
        DateFrom = Text1[1]->text();
        DateTo = Text1[2]->text();
        // SetupForm parses these at the next opening, so the boxes reopen with this range.
        LastFrom = DateFrom;
        LastTo = DateTo;
    }
    return true;
}

bool frmReport::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows F11 and F12 before the focused control sees them; every other event
    // goes on to RecordDialog.
    if (event->type() == QEvent::KeyPress && FunctionKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return RecordDialog::eventFilter(watched, event);
}

void frmReport::keyPressEvent(QKeyEvent* event) {
    // Covers the keys that reach the dialog itself, where no filtered control has taken them
    // first.
    if (FunctionKey(event->key()))
        return;
    RecordDialog::keyPressEvent(event);
}

// F11 acts as OK and F12 as Cancel; true when the key was one of them.
bool frmReport::FunctionKey(int key) {
    if (key == Qt::Key_F11)
        cmdOK_Click();
    else if (key == Qt::Key_F12)
        cmdCancel_Click();
    else
        return false;
    return true;
}

void frmReport::cmdFind_Click() {
    // The search runs inside RunGuarded. When it returns nothing, the box keeps the id it had.
    RunGuarded([this] {
        const auto found = choice::FindRecord(this, CurTable);
        if (!found)
            return;
        // The busy pointer lasts until the lambda returns, so it covers the write to the box.
        korv::BusyPointer busy;
        Text1[0]->setText(found->id);
    });
}

void frmReport::cmdCalendar_Click(int index) {
    // The calendar works on the box of that index: 1 for From, 2 for To.
    PickDate(*Text1[index], this);
}

void frmReport::cmdSetDates_Click(int index) {
    // Today comes from korv::Now at each click, so the same button gives a new range on a new day.
    const auto [from, to] = QuickRange(index, korv::Now().date());
    // An index outside 0 to 9 yields invalid dates and leaves both boxes as they were.
    if (!from.isValid() || !to.isValid())
        return;
    Text1[1]->setText(korv::FormatDay(from));
    Text1[2]->setText(korv::FormatDay(to));
}

void frmReport::Text1_KeyPress(int index, char16_t& keyAscii) {
    // keyAscii is passed by reference, so FilterKey can change the key before the box acts on it.
    FilterKey(kDayFormat, keyAscii, *Text1[index], this);
}

namespace {

// A quick range from its first day to the day after its last.
std::pair<QDate, QDate> QuickRangeBounds(int index, const QDate& today) {
    // Every case gives a half-open range whose second day is the day after its last; QuickRange
    // turns that into the last day.
    switch (index) {
    case 0:
        return {today, today.addDays(1)};
    case 1:
        return {WeekStart(today), WeekStart(today).addDays(7)};
    case 2:
        return {MonthStart(today), MonthStart(today).addMonths(1)};
    case 3:
        return {QuarterStart(today), QuarterStart(today).addMonths(3)};
    case 4:
        return {QDate(today.year(), 1, 1), QDate(today.year() + 1, 1, 1)};
    case 5:
        // Yesterday up to today, which QuickRange narrows to the single day before today.
        return {today.addDays(-1), today};
    case 6:
        return {WeekStart(today).addDays(-7), WeekStart(today)};
    case 7:
        // Stepping back a month before taking its start keeps month ends right: the 31st of March
        // becomes the 29th or 28th of February, whose month starts on the 1st of February.
        return {MonthStart(today.addMonths(-1)), MonthStart(today)};
    case 8: {
        // On the 10th of February this is the 10th of November of the year before. That quarter
        // starts on the 1st of October and the range ends on the 1st of January.
        const QDate from = QuarterStart(today.addMonths(-3));
        return {from, from.addMonths(3)};
    }
    case 9:
        return {QDate(today.year() - 1, 1, 1), QDate(today.year(), 1, 1)};
    default:
        // Both days are invalid. QuickRange passes them on, and cmdSetDates_Click then does
        // nothing.
        return {};
    }
}

} // namespace

// The boxes name the range's last day, which the reports take whole, so each range ends the day
// before the next one starts: "Yesterday" leaves out today's sales.
std::pair<QDate, QDate> frmReport::QuickRange(int index, const QDate& today) {
    const auto [from, dayAfter] = QuickRangeBounds(index, today);
    // Taking one day off turns the exclusive end into the last day: "This Month" on the 10th of
    // February in a leap year gives the 1st to the 29th of February. An invalid end is returned
    // unchanged.
    return {from, dayAfter.isValid() ? dayAfter.addDays(-1) : dayAfter};
}
