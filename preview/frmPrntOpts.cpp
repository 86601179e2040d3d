/*
 * A modal print-options dialog: the user picks all pages, the current page or a typed range, and a
 * number of copies, and those pages are printed from the spool through a PrintJob. ShowModal first
 * runs Form_Load, which takes the first, last and current page texts from the preview state and
 * does not show the dialog when there are no pages. Choosing a range option fills or frees the two
 * page boxes. Print checks the range against the report's pages and then prints the copies one by
 * one. It stops early when a copy does not finish; PrintCancelled is handed to the job and is set
 * by Close.
 */
#include "frmPrntOpts.h"

#include "FormToolkit.h"
#include "MessageService.h"
#include "NumericText.h"
#include "PreviewState.h"
#include "Printing.h"
#include "TextBox.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using korv::form::Place;

namespace {

// The back colour of a box while it has focus; it turns white again when the box loses focus.
const QColor kFocusBack(0xE0, 0xE0, 0xE0);
// The page boxes and the copies box each take at most this many digits.
constexpr int kPageDigits = 4;

QGroupBox* Frame(QWidget* parent, const QString& caption, int left, int top, int width,
                 int height) {
    auto* frame = new QGroupBox(caption, parent);
    Place(frame, left, top, width, height);
    // The frame's caption is bold and in the highlight colour; its contents are not.
    frame->setStyleSheet(
        QStringLiteral("QGroupBox { font-weight: bold; color: palette(highlight); }"
                       "QGroupBox * { font-weight: normal; color: palette(text); }"));
    return frame;
}

TextBox* PageBox(QWidget* parent, const QString& name, const QString& accessibleName, int left,
                 int top, int width) {
    auto* box = new TextBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    // All three boxes share the height 315; only their position and width differ.
    Place(box, left, top, width, 315);
    return box;
}

int WholeValue(const QString& text) {
    // The figure is rounded to the nearest whole number (with ties going to even under the default
    // rounding mode), so "2.5" gives 2 and "3.5" gives 4.
    return static_cast<int>(std::nearbyint(korv::NumericValue(text)));
}

QString Message(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

frmPrntOpts::frmPrntOpts(preview::PreviewState& state, preview::SpoolFile& spool,
                         preview::PagePrinter& printer, QWidget* owner)
    : QDialog(owner), m_state(state), m_spool(spool), m_printer(printer) {
    setObjectName(QStringLiteral("frmPrntOpts"));
    setWindowTitle(QStringLiteral("Print"));
    korv::form::MakeFixedDialog(*this, 6975, 2355);

    QGroupBox* range = Frame(this, QStringLiteral("Page Range"), 120, 60, 4455, 1575);
    const char* const options[] = {"&All", "Curr&ent Page", "Pa&ges"};
    // The three range options are stacked 390 apart, and each click passes its index to
    // optPages_Click.
    for (int i = 0; i < 3; ++i) {
        optPages[i] = new QRadioButton(QString::fromLatin1(options[i]), range);
        optPages[i]->setObjectName(QStringLiteral("optPages%1").arg(i));
        Place(optPages[i], 240, 330 + i * 390, i == 2 ? 960 : 1800, 285);
        connect(optPages[i], &QRadioButton::clicked, this, [this, i] { optPages_Click(i); });
    }
    txtStartPage = PageBox(range, QStringLiteral("txtStartPage"), QStringLiteral("Start Page"),
                           1260, 1080, 855);
    korv::form::Caption(range, QStringLiteral("To"), 2220, 1110, 375);
    txtEndPage =
        PageBox(range, QStringLiteral("txtEndPage"), QStringLiteral("End Page"), 2640, 1080, 855);

    QGroupBox* copies = Frame(this, QStringLiteral("Copies"), 4740, 60, 2115, 1035);
    korv::form::Caption(copies, QStringLiteral("No of Copies"), 120, 450, 1155);
    txtCopies = PageBox(copies, QStringLiteral("txtCopies"), QStringLiteral("No of Copies"), 1320,
                        420, 615);
    // The copies box starts at one.
    txtCopies->ShowFigure(QStringLiteral("1"));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    Place(line, 120, 1740, 6735, 30);
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setToolTip(QStringLiteral("print"));
    Place(cmdPrint, 4020, 1860, 1335, 375);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("exit"));
    Place(cmdClose, 5520, 1860, 1335, 375);
    // Neither button is default or auto-default, so pressing Enter in a box presses neither Print
    // nor Close.
    for (QPushButton* button : {cmdPrint, cmdClose}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrntOpts::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPrntOpts::cmdClose_Click);

    for (TextBox* box : {txtStartPage, txtEndPage, txtCopies}) {
        connect(box, &TextBox::GotFocus, this, [this, box] { Box_GotFocus(*box); });
        connect(box, &TextBox::LostFocus, this, [this, box] { Box_LostFocus(*box); });
        box->SetKeyRule(TextBox::DigitsUpTo(kPageDigits));
    }
}

bool frmPrntOpts::Form_Load() {
    const QStringList& pages = m_state.Pages();
    // With no pages, a message is shown and ShowModal returns false without opening the dialog.
    if (pages.isEmpty()) {
        korv::ShowMessage(QStringLiteral("No pages to print."), korv::MessageIcon::Critical,
                          korv::MessageButtons::Ok, QStringLiteral("Print Validation"));
        return false;
    }
    FirstPage = pages.first();
    LastPage = pages.last();
    // A current index below zero means that no page is shown, and the first page is used instead.
    CurrentPage = m_state.CurrentIndex() >= 0 ? m_state.CurrentPageText() : FirstPage;
    // setChecked does not emit clicked, so the handler is called directly to fill both boxes with
    // the current page.
    optPages[1]->setChecked(true);
    optPages_Click(1);
    return true;
}

bool frmPrntOpts::ShowModal() {
    if (!Form_Load())
        return false;
    FocusCheckedOption();
    // Returns true once the dialog was shown, whether the user printed or closed it.
    exec();
    return true;
}

// A person, and a screen reader, starts on the range that will print, not on the first option.
void frmPrntOpts::FocusCheckedOption() {
    for (QRadioButton* option : optPages)
        if (option->isChecked())
            option->setFocus(Qt::OtherFocusReason);
}

void frmPrntOpts::optPages_Click(int index) {
    // Only the Pages option lets the range be typed, and it keeps whatever the boxes already hold.
    const bool typed = index == 2;
    txtStartPage->setEnabled(typed);
    txtEndPage->setEnabled(typed);
    if (index == 0) {
        txtStartPage->ShowFigure(FirstPage);
        txtEndPage->ShowFigure(LastPage);
    } else if (index == 1) {
        txtStartPage->ShowFigure(CurrentPage);
        txtEndPage->ShowFigure(CurrentPage);
    }
}

void frmPrntOpts::Box_GotFocus(TextBox& box) {
    box.SetBackColor(kFocusBack);
    box.selectAll();
}

void frmPrntOpts::Box_LostFocus(TextBox& box) {
    box.SetBackColor(Qt::white);
    // A copies figure of zero is put back to 1 when the box loses focus.
    if (&box == txtCopies && korv::NumericValue(box.Figure()) == 0)
        box.ShowFigure(QStringLiteral("1"));
}

// Only digits and Backspace, and no more than four digits.
void frmPrntOpts::cmdClose_Click() {
    // Printing is marked as cancelled before the dialog is left.
    PrintCancelled = true;
    reject();
}

// The message refusing a range outside the report's pages, or "" for a range that prints.
QString frmPrntOpts::RangeRefusal(int start, int end) const {
    // The bounds are the page texts read as whole numbers, while the messages show the texts as
    // they stand.
    const int first = WholeValue(FirstPage);
    const int last = WholeValue(LastPage);
    const bool onePage = FirstPage == LastPage;
    const QString between = QStringLiteral("The Pages must be between ") + FirstPage +
                            QStringLiteral(" and ") + LastPage + u'.';
    // The order of start and end is checked first, then the start, then the end; in a one-page
    // report each message names that page. For pages 1 to 5 with a start of 7 and an end of 3, the
    // order message is the one shown.
    if (start > end)
        return onePage ? QStringLiteral("The Pages can only be ") + FirstPage + u'.'
                       : Message("The Start Page must be <= the End Page.");
    if (start < first || start > last)
        return onePage ? QStringLiteral("The Start Page can only be ") + FirstPage + u'.' : between;
    if (end < first || end > last)
        return onePage ? QStringLiteral("The End Page can only be ") + FirstPage + u'.' : between;
    return QString();
}

void frmPrntOpts::cmdPrint_Click() {
    // The typed figures are rounded to whole numbers before the range checks.
    const int start = WholeValue(txtStartPage->Figure());
    const int end = WholeValue(txtEndPage->Figure());
    const QString refusal = RangeRefusal(start, end);
    if (!refusal.isEmpty()) {
        korv::ShowMessage(refusal, korv::MessageIcon::Exclamation, korv::MessageButtons::Ok,
                          QStringLiteral("Print"));
        return;
    }
    // Cleared before each print, so an earlier Close does not stop this one.
    PrintCancelled = false;
    PrintCopies(start, end, WholeValue(txtCopies->Figure()));
}

// While the job runs the application's title is the report's, so the job carries its name.
void frmPrntOpts::PrintCopies(int start, int end, int copies) {
    const QString SavedAppTitle = korv::ApplicationTitle();
    korv::SetApplicationTitle(m_state.Caption());
    // Print turns bold while the job runs; processEvents lets the bold button and the new title
    // show before printing starts.
    QFont bold = cmdPrint->font();
    bold.setBold(true);
    cmdPrint->setFont(bold);
    QCoreApplication::processEvents();
    preview::PrintJob job(m_spool, m_printer, m_state.Caption(), PrintCancelled,
                          [] { QCoreApplication::processEvents(); });
    // The last argument is true only for the last copy, and a false result ends the loop with no
    // later copies. With a copies figure of zero, nothing prints.
    for (int copy = 1; copy <= copies; ++copy)
        if (!job.PrintPages(start, end, copy == copies))
            break;
    // The title and the button's font are put back however the loop ended.
    korv::SetApplicationTitle(SavedAppTitle);
    bold.setBold(false);
    cmdPrint->setFont(bold);
}
