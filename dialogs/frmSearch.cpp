/*
 * Builds and runs the search dialog for the table CurTable names. Each load rebuilds the whole
 * widget page, and InitForm sorts each row into a kind from its field. ApplyLayout then overrides
 * kinds for lists, yes/no and hidden rows, ShowRows sets visibility and key rules from those
 * kinds, ArrangeRows stacks the shown rows and SetTabChain links them. SetWindowHeight sizes the
 * border, grid and window to the rows shown. The kinds in m_kind are the state every later step
 * reads, so this order matters.
 */
#include "frmSearch.h"

#include "BusyPointer.h"
#include "ClickKeys.h"
#include "ComboList.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DialogRegistry.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "FlexGrid.h"
#include "FormHelpers.h"
#include "Globals.h"
#include "Placement.h"
#include "SearchDialogs.h"
#include "SearchLayouts.h"
#include "Tables.h"
#include "TextBox.h"
#include "Twips.h"
#include "clsTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

using korv::form::Place;

namespace {

// Twips: the rows inside the border, the commands at its right, the result list below.
constexpr int kBorderLeft = 120;
constexpr int kBorderTop = 80;
constexpr int kBorderWidth = 7560;
constexpr int kFirstRowTop = 300;
constexpr int kRowStep = 307;
// Rows sit 307 twips apart but are 300 tall, leaving a 7-twip gap between a row's controls and the
// next row's.
constexpr int kRowHeight = 300;
constexpr int kLabelLift = 30; // captions sit a little below the top of their row
constexpr int kCheckLeft = 240;
constexpr int kLabelLeft = 540;
constexpr int kLabelWidth = 2200;
constexpr int kOperatorLeft = 2800;
constexpr int kOperatorWidth = 700;
constexpr int kValueLeft = 3560;
constexpr int kValueWidth = 3975;
constexpr int kKeyWidth = 1500;
constexpr int kDateWidth = 1150;
constexpr int kDateTimeWidth = 2150;
constexpr int kCalendarWidth = 360;
// 3560 + 1150 + 30 = 4740: the calendar button sits 30 twips right of a date-width value box.
constexpr int kCalendarLeft = kValueLeft + kDateWidth + 30;
// Equals kDateTimeWidth - kDateWidth (2150 - 1150), so a date-time row's calendar button moves
// right to follow the wider box.
constexpr int kDateTimeShift = 1000;
constexpr int kCommandsLeft = 7800;
constexpr int kWindowWidth = 9135;
constexpr int kGridWidth = 8775;
constexpr int kGridHeight = 1500;
constexpr int kResultLabelHeight = 185;
constexpr int kButtonHeight = 315;
constexpr int kOKLeft = 6480;

const QStringList kOperators = {QStringLiteral("="), QStringLiteral("<="), QStringLiteral(">="),
                                QStringLiteral("<"), QStringLiteral(">")};

bool Has(const std::vector<int>& rows, int row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Only these rows get a list widget built; a layout's list rows must be among them, since
// ApplyLayout fills m_rows[row].Combo1 without a null check.
bool HasList(int row) {
    return row == 1 || row == 2 || row == 3 || row == 4 || row == 13;
}
// Only these rows get a Yes/No box; SetTabChain chains Check1 for any Boolean row, so a layout's
// yes/no rows must be among them.
bool HasYesNo(int row) {
    return row == 6 || row == 9 || row == 14;
}
// A calendar button is built for rows 1, 3, 5 to 8 and 12, but ArrangeRows shows it only where the
// layout also lists the row.
bool HasCalendar(int row) {
    return row == 1 || row == 3 || (row >= 5 && row <= 8) || row == 12;
}

QLabel* BoldLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAutoFillBackground(true); // covers the border where it sits on it
    return label;
}

} // namespace

// The registered factory makes a new frmSearch on each request.
void RegisterSearchDialog() {
    Dialogs().Register(QStringLiteral("frmSearch"), [] { return std::make_unique<frmSearch>(); });
}

frmSearch::frmSearch() {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search"));
}

frmSearch::~frmSearch() = default;

void frmSearch::ShowModal(QWidget* owner) {
    // A dialog already on screen is neither reloaded nor shown a second time.
    if (isVisible())
        return;
    {
        korv::BusyPointer busy;
        RunGuarded([this] { Form_Load(); });
        // Cleared after the load, before the modal loop starts; the busy pointer ends with this
        // block, so it covers only the load.
        UserKeyPressed = 0;
    }
    ::ShowModal(*this, owner);
}

// ---- The window, built afresh at every load ----

void frmSearch::BuildWindow() {
    // Deleting the old page deletes every widget built on it. Each rebuild reassigns the same row
    // pointers, because which rows get lists, boxes and calendars depends only on the row index.
    delete m_page;
    m_page = new QWidget(this);
    m_page->setObjectName(QStringLiteral("page"));

    Shape1 = new QFrame(m_page);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 1px solid #808080; }"));
    Label2 = BoldLabel(m_page, QStringLiteral("Label2"), QStringLiteral("Search Criteria:"));
    Place(Label2, kCheckLeft, 0, 1400, 195);
    // Label2 is shrunk to its text first, so the table name placed at its right edge reads
    // straight on from it.
    Label2->resize(Label2->sizeHint().width(), Label2->height());
    // The table's name follows on the border's top edge, covering the line up to its end.
    lblTableName = BoldLabel(m_page, QStringLiteral("lblTableName"), QString());
    lblTableName->setIndent(korv::TwipsToPixels(60));
    Place(lblTableName, 0, 0, 3000, 195);
    lblTableName->move(Label2->geometry().right() + 1, 0);
    // The table name is drawn in the palette's highlight colour.
    QPalette highlight = lblTableName->palette();
    highlight.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    lblTableName->setPalette(highlight);

    for (int i = 0; i < kRows; ++i)
        BuildRow(i);

    cmdHelp = new QPushButton(QStringLiteral("?"), m_page);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAccessibleName(QStringLiteral("Help"));
    cmdHelp->setAutoDefault(false);
    cmdHelp->setFocusPolicy(Qt::ClickFocus);
    // Right-aligned: 9135 - 120 - 400 = 8615 twips from the left.
    Place(cmdHelp, kWindowWidth - 120 - 400, kBorderTop, 400, kButtonHeight);
    cmdFind = korv::form::SmallButton(m_page, QStringLiteral("cmdFind"), QStringLiteral("&Search"),
                                      kCommandsLeft, kFirstRowTop + 200);
    cmdClear = korv::form::SmallButton(m_page, QStringLiteral("cmdClear"), QStringLiteral("&Clear"),
                                       kCommandsLeft, kFirstRowTop + 200 + 400);

    Label3 = BoldLabel(m_page, QStringLiteral("Label3"), QStringLiteral("Search Result:"));
    Grid = new FlexGrid(m_page);
    Grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    Grid->setAccessibleName(QStringLiteral("Search Result"));
    // The buttons start at top 0; SetWindowHeight moves them under the grid once the row count is
    // known.
    const auto buttons = korv::form::OkCancelPair(m_page, kOKLeft, kCommandsLeft, 0,
                                                  QStringLiteral("OK"), QStringLiteral("Cancel "));
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;

    connect(cmdHelp, &QPushButton::clicked, this, &frmSearch::cmdHelp_Click);
    PelButtons::OnClick(cmdFind, this, &frmSearch::cmdFind_Click);
    PelButtons::OnClick(cmdClear, this, &frmSearch::cmdClear_Click);
    PelButtons::OnClick(cmdOK, this, &frmSearch::cmdOK_Click);
    PelButtons::OnClick(cmdCancel, this, &frmSearch::cmdCancel_Click);
    connect(Grid, &FlexGrid::RowChosen, this, &frmSearch::MSFlexGrid1_Click);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &frmSearch::MSFlexGrid1_DblClick);
}

void frmSearch::BuildRow(int i) {
    // Every row gets a check box, caption, operator list and value box; which of them show is
    // settled later by ShowRows.
    Row& row = m_rows[i];
    const QString n = QString::number(i);
    row.Check2 = new QCheckBox(m_page);
    row.Check2->setObjectName(QStringLiteral("Check2_") + n);
    row.Check2->setFocusPolicy(Qt::ClickFocus);
    row.Label1 = new QLabel(m_page);
    row.Label1->setObjectName(QStringLiteral("Label1_") + n);
    row.Combo2 = new QComboBox(m_page);
    row.Combo2->setObjectName(QStringLiteral("Combo2_") + n);
    row.Combo2->addItems(kOperators);
    row.Text1 = new TextBox(m_page);
    row.Text1->setObjectName(QStringLiteral("Text1_") + n);
    if (HasList(i)) {
        row.Combo1 = new ComboList(m_page);
        row.Combo1->setObjectName(QStringLiteral("Combo1_") + n);
        row.Combo1->hide();
    }
    if (HasYesNo(i)) {
        row.Check1 = new QCheckBox(m_page);
        row.Check1->setObjectName(QStringLiteral("Check1_") + n);
        row.Check1->hide();
    }
    if (HasCalendar(i)) {
        row.cmdCalendar = new QPushButton(QStringLiteral("..."), m_page);
        row.cmdCalendar->setObjectName(QStringLiteral("cmdCalendar_") + n);
        row.cmdCalendar->setAutoDefault(false);
        row.cmdCalendar->setFocusPolicy(Qt::ClickFocus);
        row.cmdCalendar->hide();
    }
    ConnectRow(i);
}

void frmSearch::ConnectRow(int i) {
    Row& row = m_rows[i];
    // Each lambda captures the row index and looks up m_rows[i] when it runs, so it reaches the
    // widget of the current build.
    connect(row.Text1, &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    connect(row.Text1, &TextBox::GotFocus, this, [this, i] { HighlightField(*m_rows[i].Text1); });
    connect(row.Text1, &TextBox::LostFocus, this,
            [this, i] { FormatOnExit(RowFormat(i), *m_rows[i].Text1); });
    connect(row.Text1, &TextBox::KeyPress, this,
            [this, i](char16_t& keyAscii) { Text1_KeyPress(i, keyAscii); });
    connect(row.Check2, &QCheckBox::clicked, this,
            [this, i](bool ticked) { Check2_Click(i, ticked); });
    if (row.Combo1)
        connect(row.Combo1, &QComboBox::activated, this, [this, i] { Combo1_Click(i); });
    if (row.Check1)
        connect(row.Check1, &QCheckBox::clicked, this,
                [this, i](bool ticked) { Check1_Click(i, ticked); });
    if (row.cmdCalendar)
        connect(row.cmdCalendar, &QPushButton::clicked, this, [this, i] { cmdCalendar_Click(i); });
}

// ---- Load ----

void frmSearch::Form_Load() {
    BuildWindow();
    // InitForm must run before Bind, since it sets ConnStr, and before ApplyLayout, whose kinds
    // override the ones InitForm chose.
    InitForm();
    TableObj = std::make_unique<clsTable>();
    TableObj->Bind(this, ConnStr);
    // Criteria and the chosen id from an earlier search are dropped, so each load starts empty.
    SqlCriteria = ::SqlCriteria();
    SrchID.clear();
    const SearchLayout& layout = LayoutFor(CurTable);
    RunGuarded([&] { ApplyLayout(&layout); });
    CurRow = 0;
    TableObj->SetGridHeader(Tables[CurTable], *Grid);
    lblTableName->setText(TableDisplayName(CurTable));
    // Sized to the new name so it covers the border line only as far as the text goes.
    lblTableName->resize(lblTableName->sizeHint().width(), lblTableName->height());
    ShowRows();
    ArrangeRows(&layout);
    // Runs after ShowRows, because it reads which operator lists ShowRows hid.
    SetTabChain();
    SetWindowHeight(&layout);
    korv::PlaceWindow(*this, korv::Placement::RecordDialogLevel);
    m_rows[0].Text1->setFocus();
}

void frmSearch::InitForm() {
    ConnStr = GetConnectString(InventoryPath);
    const int fields = Tables[CurTable].FieldCount;
    // Checked in order: a row past the field count is hidden, row 0 is the key, a date format
    // makes a Date row, any other format a Number, and an unformatted field is Text or PlainNumber
    // by its IsText flag.
    for (int i = 0; i < kRows; ++i)
        m_kind[i] = i >= fields                        ? RowKind::Hidden
                    : i == 0                           ? RowKind::Key
                    : korv::IsDateFormat(RowFormat(i)) ? RowKind::Date
                    : !RowFormat(i).isEmpty()          ? RowKind::Number
                    : Tables[CurTable].IsText[i]       ? RowKind::Text
                                                       : RowKind::PlainNumber;
}

// Fills the lists and puts each row's list or Yes/No box in place of its value box.
void frmSearch::ApplyLayout(const SearchLayout* layout) {
    for (const SearchLayout::List& list : layout->lists) {
        // A list for a row the current table lacks is skipped, so one layout can serve tables with
        // fewer fields.
        if (list.row >= Tables[CurTable].FieldCount)
            continue;
        TableObj->FillCombo(*m_rows[list.row].Combo1, ListSourceName(list));
        m_kind[list.row] = RowKind::Lookup;
    }
    for (int row : layout->yesNoRows)
        if (row < Tables[CurTable].FieldCount)
            m_kind[row] = RowKind::Boolean;
    // Applied last with no field-count check, so a hidden row wins over a list or Yes/No the
    // layout gave it.
    for (int row : layout->rowsNotShown)
        m_kind[row] = RowKind::Hidden;
}

void frmSearch::ShowRows() {
    const TableInfo& table = Tables[CurTable];
    for (int i = 0; i < kRows; ++i) {
        Row& row = m_rows[i];
        const bool shown = m_kind[i] != RowKind::Hidden;
        row.Check2->setVisible(shown);
        row.Label1->setVisible(shown);
        row.Label1->setText(shown ? table.Captions[i] : QString());
        // Only rows with a display format get the comparison list; unformatted rows compare by the
        // value alone.
        row.Combo2->setVisible(shown && !table.Formats[i].isEmpty());
        row.Combo2->setAccessibleName(row.Label1->text() + QStringLiteral(" comparison"));
        row.Check2->setAccessibleName(QStringLiteral("Include ") + row.Label1->text());
        const bool lookup = m_kind[i] == RowKind::Lookup;
        const bool yesNo = m_kind[i] == RowKind::Boolean;
        row.Text1->setVisible(shown && !lookup && !yesNo);
        // Text and plain-number rows take any key; the others follow their display format.
        const bool free = m_kind[i] == RowKind::Text || m_kind[i] == RowKind::PlainNumber;
        row.Text1->SetKeyRule(free ? TextBox::KeyRule() : KeyRuleOf(RowFormat(i)));
        row.Text1->setAccessibleName(row.Label1->text());
        if (row.Combo1) {
            row.Combo1->setVisible(lookup);
            row.Combo1->setAccessibleName(row.Label1->text());
        }
        if (row.Check1) {
            row.Check1->setVisible(yesNo);
            row.Check1->setAccessibleName(row.Label1->text());
        }
        if (row.cmdCalendar)
            row.cmdCalendar->setAccessibleName(row.Label1->text() + QStringLiteral(" calendar"));
    }
}

// Shown rows follow one another downwards, so a row taken out leaves no gap.
void frmSearch::ArrangeRows(const SearchLayout* layout) {
    int slot = 0;
    for (int i = 0; i < kRows; ++i) {
        if (m_kind[i] == RowKind::Hidden)
            continue;
        Row& row = m_rows[i];
        // The slot counts shown rows only; the third shown row, slot 2, sits at 300 + 2 × 307 =
        // 914 twips.
        const int top = kFirstRowTop + slot++ * kRowStep;
        Place(row.Check2, kCheckLeft, top + kLabelLift, 255, 255);
        Place(row.Label1, kLabelLeft, top + kLabelLift, kLabelWidth, 255);
        Place(row.Combo2, kOperatorLeft, top, kOperatorWidth, kRowHeight);
        const bool calendar = row.cmdCalendar && Has(layout->calendarRows, i);
        const bool wide = i == layout->dateTimeRow;
        // Row 0 takes the key width even on a calendar row; the date-time row widens further only
        // for its own index.
        const int width = i == 0     ? kKeyWidth
                          : wide     ? kDateTimeWidth
                          : calendar ? kDateWidth
                                     : kValueWidth;
        Place(row.Text1, kValueLeft, top, width, kRowHeight);
        if (row.Combo1)
            Place(row.Combo1, kValueLeft, top, kValueWidth, kRowHeight);
        if (row.Check1)
            Place(row.Check1, kValueLeft, top + kLabelLift, 255, 255);
        if (row.cmdCalendar) {
            row.cmdCalendar->setVisible(calendar);
            Place(row.cmdCalendar, kCalendarLeft + (wide ? kDateTimeShift : 0), top, kCalendarWidth,
                  kRowHeight);
        }
    }
}

// Tab runs through the rows in order, each row's operator before its value control, then
// Search, Clear, the result list, OK and Cancel, and from Cancel back to row 0.
void frmSearch::SetTabChain() {
    QWidget* previous = nullptr;
    // Links each control after the previous one; the first call only records its control.
    auto chain = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (int i = 0; i < kRows; ++i) {
        const Row& row = m_rows[i];
        // isHidden reflects the setVisible(false) ShowRows made, even before the window is on
        // screen, where isVisible would still be false.
        if (!row.Combo2->isHidden())
            chain(row.Combo2);
        // A hidden row still adds its value box, which Qt's tab focus passes over while hidden.
        if (m_kind[i] == RowKind::Lookup)
            chain(row.Combo1);
        else if (m_kind[i] == RowKind::Boolean)
            chain(row.Check1);
        else
            chain(row.Text1);
    }
    for (QWidget* command : {static_cast<QWidget*>(cmdFind), static_cast<QWidget*>(cmdClear),
                             static_cast<QWidget*>(Grid), static_cast<QWidget*>(cmdOK),
                             static_cast<QWidget*>(cmdCancel)})
        chain(command);
}

int frmSearch::LastShownRow() const {
    // Returns the slot of the last shown row, or -1 when none is shown.
    int slot = -1;
    for (int i = 0; i < kRows; ++i)
        if (m_kind[i] != RowKind::Hidden)
            ++slot;
    return slot;
}

void frmSearch::SetWindowHeight(const SearchLayout* layout) {
    SearchLayout::Measures m{};
    if (layout->fixed) {
        m = *layout->fixed;
    } else {
        // With ten shown rows, slot 9: border 300 + 9 × 307 + 30 + 700 = 3793, result label at
        // 3973, grid at 4258, buttons at 6058, window 7073 twips.
        m.borderHeight = kFirstRowTop + LastShownRow() * kRowStep + kLabelLift + 700;
        m.resultLabelTop = kBorderTop + m.borderHeight + 100;
        m.gridTop = m.resultLabelTop + kResultLabelHeight + 100;
        m.buttonsTop = m.gridTop + kGridHeight + 300;
        m.windowHeight = m.buttonsTop + kButtonHeight + 700;
    }
    Place(Shape1, kBorderLeft, kBorderTop, kBorderWidth, m.borderHeight);
    // Sent behind the rows so the check boxes and captions placed over it stay clickable and
    // readable.
    Shape1->lower();
    Place(Label3, kBorderLeft, m.resultLabelTop, 2000, kResultLabelHeight);
    // The grid fills down to 300 twips above the buttons; in the computed case that is exactly
    // kGridHeight.
    Place(Grid, kBorderLeft, m.gridTop, kGridWidth, m.buttonsTop - 300 - m.gridTop);
    korv::form::MoveTo(cmdOK, kOKLeft, m.buttonsTop);
    korv::form::MoveTo(cmdCancel, kCommandsLeft, m.buttonsTop);
    korv::form::MakeFixedDialog(*this, kWindowWidth, m.windowHeight);
    Place(m_page, 0, 0, kWindowWidth, m.windowHeight);
    m_page->show();
}

// A rate row reads and shows every place of the rate, as the rate's own box does.
QString frmSearch::RowFormat(int i) const {
    // Row 0, the key, always uses the whole-number format whatever the table's own format is.
    return i == 0 ? korv::kFormatWhole : BoxFormat(Tables[CurTable], i);
}
