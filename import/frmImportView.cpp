// Page 1's file view: the first lines of the input file, the capture of fixed-length fields
// from a selection in it, its font, and the Date Format and Analyze overlays.
#include "BusyPointer.h"
#include "ClickKeys.h"
#include "ComboList.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "FormHelpers.h"
#include "ImportFileReading.h"
#include "ImportFormParts.h"
#include "ImportLayout.h"
#include "TextBox.h"
#include "frmImport.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QFontDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>

using import::form::GreyLine;
using import::form::Named;
using import::form::Overlay;
using korv::form::Caption;
using korv::form::Place;
using korv::form::SmallButton;

namespace {

// Matches the "Max no of records displayed: 100" caption shown under the view.
constexpr int kViewLines = 100;

// Builds a named list filled with the given items, each with item data 0, at a fixed 855 by 315
// size. A positive dropDownPixels widens only the open list so long entries fit; 0 leaves it as it
// is.
ComboList* DropDown(QWidget* parent, const char* name, const QString& accessibleName,
                    std::initializer_list<const char*> items, int left, int top,
                    int dropDownPixels) {
    auto* list = new ComboList(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(accessibleName);
    for (const char* item : items)
        list->AddItem(QString::fromLatin1(item), 0);
    Place(list, left, top, 855, 315);
    if (dropDownPixels > 0)
        list->view()->setMinimumWidth(dropDownPixels);
    return list;
}

} // namespace

// The two overlays must be built before the findChild calls at the end, since those look up the
// overlays' OK buttons by object name.
void frmImport::BuildFileView() {
    QWidget* page = Frame1[1];
    cmdAnalyze =
        SmallButton(page, QStringLiteral("cmdAnalyze"), QStringLiteral("Analyze..."), 1920, 2640);
    cmdDateFormat = SmallButton(page, QStringLiteral("cmdDateFormat"),
                                QStringLiteral("Date Format..."), 5400, 2160);
    // Both date-format captions start empty and are filled by SetDateFormat.
    lblDtFormat0 = Named(Caption(page, QString(), 5040, 2520, 1695), "lblDtFormat0");
    lblDtFormat1 = Named(Caption(page, QString(), 5040, 2760, 1740, 195), "lblDtFormat1");
    lblDtFormat1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Caption(page,
            QStringLiteral("For fixed length records, select characters of a field and press the "
                           "Right-Button of the mouse or  CTRL + A to Add Fixed Field:"),
            120, 3120, 6615, 375)
        ->setWordWrap(true);
    Caption(page, QStringLiteral("Chars selected:"), 4680, 3480, 1215);
    // Starts at "0" and is kept current by ShowCharsSelected on every selection change.
    lblCharsSelected =
        Named(Caption(page, QStringLiteral("0"), 6000, 3480, 735), "lblCharsSelected");
    txtViewFile = new QPlainTextEdit(page);
    txtViewFile->setObjectName(QStringLiteral("txtViewFile"));
    txtViewFile->setAccessibleName(QStringLiteral("Input file view"));
    // The view is read-only but selectable, because the selection's length becomes the length of a
    // fixed field.
    txtViewFile->setReadOnly(true);
    txtViewFile->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // No wrapping and a monospace font keep each record on one line, with character positions
    // lined up down the lines.
    txtViewFile->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtViewFile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtViewFile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtViewFile->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));
    QFont mono(QStringLiteral("Lucida Console"), 8);
    mono.setStyleHint(QFont::Monospace);
    txtViewFile->setFont(mono);
    // A right-click request goes to txtViewFile_MouseDown, which pops the Add Field menu.
    txtViewFile->setContextMenuPolicy(Qt::CustomContextMenu);
    txtViewFile->installEventFilter(this);
    Place(txtViewFile, 120, 3840, 6700, 1335);
    cmdFont = SmallButton(page, QStringLiteral("cmdFont"), QStringLiteral("Font..."), 120, 5235);
    Caption(page, QStringLiteral("Max no of records displayed: 100"), 4440, 5280, 2415);

    mnuAddField = new QMenu(QStringLiteral("Add Field"), this);
    mnuAddField->setObjectName(QStringLiteral("mnuAddField"));
    QAction* mnuAddFixedField = mnuAddField->addAction(QStringLiteral("Add Fixed Field"));
    mnuAddFixedField->setObjectName(QStringLiteral("mnuAddFixedField"));
    // Ctrl+A is shown in the menu as the keyboard route to Add Fixed Field.
    mnuAddFixedField->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuAddFixedField->setShortcutContext(Qt::WidgetShortcut);
    mnuAddFixedField->setShortcutVisibleInContextMenu(true);

    connect(txtViewFile, &QPlainTextEdit::selectionChanged, this, &frmImport::ShowCharsSelected);
    connect(txtViewFile, &QWidget::customContextMenuRequested, this,
            &frmImport::txtViewFile_MouseDown);
    connect(mnuAddFixedField, &QAction::triggered, this, &frmImport::mnuAddFixedField_Click);
    PelButtons::OnClick(cmdAnalyze, this, &frmImport::cmdAnalyze_Click);
    PelButtons::OnClick(cmdDateFormat, this, &frmImport::cmdDateFormat_Click);
    PelButtons::OnClick(cmdFont, this, &frmImport::cmdFont_Click);
    // These must come before the findChild lookups below.
    BuildDateFormatOverlay();
    BuildAnalyzeOverlay();
    PelButtons::OnClick(findChild<PelButtons::CstmBtn*>(QStringLiteral("cmdDateFormatOK")), this,
                        &frmImport::cmdDateFormatOK_Click);
    PelButtons::OnClick(findChild<PelButtons::CstmBtn*>(QStringLiteral("cmdAnalyzeOK")), this,
                        &frmImport::cmdAnalyzeOK_Click);
}

void frmImport::BuildDateFormatOverlay() {
    FrameDateFormat =
        Overlay(this, "FrameDateFormat", QStringLiteral("Date Format"), 4200, 3255, 3255, 45, 3180);
    Caption(FrameDateFormat, QStringLiteral("Select a Date Format for the entire input file:"), 120,
            600, 2895, 375)
        ->setWordWrap(true);
    // Each list's current text, as shown, is passed whole to BuildDatePattern by SetDateFormat.
    cmbDateFormat = DropDown(FrameDateFormat, "cmbDateFormat", QStringLiteral("Date order"),
                             {"DMY", "DYM", "MDY", "MYD", "YDM", "YMD"}, 120, 1200, 0);
    cmbDay = DropDown(FrameDateFormat, "cmbDay", QStringLiteral("Day"),
                      {"dd       01", "ddd     Mon", "dddd   Monday"}, 120, 1680, 76);
    cmbMon = DropDown(FrameDateFormat, "cmbMon", QStringLiteral("Month"),
                      {"mm         01", "mmm      Jan ", "mmmm   January"}, 1200, 1680, 82);
    cmbYear = DropDown(FrameDateFormat, "cmbYear", QStringLiteral("Year"),
                       {"yy         96", "yyyyy   1996"}, 2280, 1680, 64);
    GreyLine(FrameDateFormat, 120, 2640, 3000);
    SmallButton(FrameDateFormat, QStringLiteral("cmdDateFormatOK"), QStringLiteral("OK"), 1080,
                2760);
}

void frmImport::BuildAnalyzeOverlay() {
    FrameAnalyze =
        Overlay(this, "FrameAnalyze", QStringLiteral(" File Analysis"), 3600, 4575, 5415, 50, 4500);
    auto* Shape1 = new QFrame(FrameAnalyze);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setStyleSheet(QStringLiteral("color: #808080"));
    Place(Shape1, 360, 960, 3855, 3135);
    // Each call adds a caption and a value label on one row. The File Name value sits at 1995 with
    // width 1980, wider than the 1500 of the others, and the value label takes the caption as its
    // accessible name.
    const auto row = [this](const char* caption, const char* name, int top) {
        Caption(FrameAnalyze, QString::fromLatin1(caption), 600, top, 1335);
        const bool fileName = QByteArray(name) == "lblAnalyFN1";
        auto* value = Named(Caption(FrameAnalyze, QStringLiteral("0"), fileName ? 1995 : 2000, top,
                                    fileName ? 1980 : 1500),
                            name);
        // No wrapping keeps a long file name or number on its single row.
        value->setWordWrap(false);
        value->setAccessibleName(QString::fromLatin1(caption));
        return value;
    };
    lblAnalyFN1 = row("File Name", "lblAnalyFN1", 1200);
    lblAnalyFT1 = row("File Type", "lblAnalyFT1", 1530);
    lblAnalyNR1 = row("Num of Records", "lblAnalyNR1", 1860);
    lblAnalyRS1 = row("Record Size", "lblAnalyRS1", 2175);
    lblAnalyFD1 = row("Field Delimiter", "lblAnalyFD1", 2505);
    lblAnalyNF1 = row("Num of Fields", "lblAnalyNF1", 2835);
    GreyLine(FrameAnalyze, 120, 4560, 4320);
    SmallButton(FrameAnalyze, QStringLiteral("cmdAnalyzeOK"), QStringLiteral("OK"), 1680, 4800);
}

// The view shows the first lines again each time page 0 is left; a file that cannot be read
// is reported, with the lines read so far left in the view, and the wizard goes on.
void frmImport::LoadViewFile() {
    txtViewFile->clear();
    QStringList lines;
    RunGuarded([&] {
        import::ForEachLine(txtInputFile->text(), [&](const QString& line) {
            lines << line;
        return lines.size() < kViewLines;
    });
});
// The lines are set after the guarded read, so whatever was collected is shown even if reading
// stopped early.
txtViewFile->setPlainText(lines.join(u'\n'));
// The count is refreshed because clearing and refilling the view dropped any selection.
ShowCharsSelected();
}

void frmImport::ShowCharsSelected() {
    // Counts the selected text in QChars. In a selection spanning lines, each line break counts as
    // one character.
    lblCharsSelected->setText(QString::number(txtViewFile->textCursor().selectedText().size()));
}

void frmImport::txtViewFile_MouseDown(const QPoint& at) {
    // Without a selection there is nothing to measure, so no menu appears. The click point is in
    // viewport coordinates and is mapped to screen coordinates for popup.
    if (!txtViewFile->textCursor().hasSelection())
        return;
    mnuAddField->popup(txtViewFile->viewport()->mapToGlobal(at));
}

// Only the selection's length counts: fixed fields lie end to end in list order.
void frmImport::mnuAddFixedField_Click() {
    RunGuarded([this] {
        const int length = int(txtViewFile->textCursor().selectedText().size());
        // An empty selection adds no field.
        if (length == 0)
            return;
        // A field is added the same way as with the Add button; then the Fixed option is clicked
        // and the length filled in.
        cmdAddField_Click();
        optFixed->click();
        txtFieldLen->ShowFigure(QString::number(length));
    });
}

void frmImport::cmdFont_Click() {
    bool chosen = false;
    // The dialog starts from the current font. Cancelling leaves chosen false and the view's font
    // unchanged.
    const QFont font = QFontDialog::getFont(&chosen, txtViewFile->font(), this);
    if (chosen)
        txtViewFile->setFont(font);
}

void frmImport::cmdDateFormat_Click() {
    ShowOverlay(FrameDateFormat, true);
}

void frmImport::cmdDateFormatOK_Click() {
    // The pattern and its captions are updated before the overlay is hidden.
    SetDateFormat();
    ShowOverlay(FrameDateFormat, false);
}

// Returns DatePattern as it stands afterwards, which is the earlier pattern if the guarded body
// stopped before assigning it.
QString frmImport::SetDateFormat() {
    RunGuarded([this] {
        DatePattern = import::BuildDatePattern(cmbDateFormat->currentText(), cmbMon->currentText(),
                                               cmbDay->currentText(), cmbYear->currentText());
        // For example, "DMY" shows "DMY with:" above the built pattern.
        lblDtFormat0->setText(cmbDateFormat->currentText() + QStringLiteral(" with:"));
        lblDtFormat1->setText(DatePattern);
    });
    return DatePattern;
}

// Reports what the file holds; it changes neither the layout nor the delimiter list.
void frmImport::cmdAnalyze_Click() {
    RunGuarded([this] {
        const QString path = txtInputFile->text();
        import::FileAnalysis analysis;
        {
            // The busy pointer lasts only for the file analysis. It is restored before the labels
            // are filled and the overlay is shown.
            korv::BusyPointer busy;
            analysis = import::AnalyzeFile(path);
        }
        const bool fixed = analysis.Fixed();
        // The fallback text "Uknown", spelled as it stands, is shown for delimiter and field count
        // on fixed files.
        const QString unknown = QStringLiteral("Uknown");
        lblAnalyFN1->setText(QFileInfo(path).fileName());
        lblAnalyFT1->setText(fixed ? QStringLiteral("FIXED") : QStringLiteral("VARIABLE"));
        lblAnalyFD1->setText(fixed ? unknown : u'"' + analysis.delimiter + u'"');
        // One less than the number of parts; for example, 4 parts shows 3.
        lblAnalyNF1->setText(fixed ? unknown : QString::number(analysis.parts.size() - 1));
        lblAnalyNR1->setText(QString::number(analysis.records));
        // For example, a longest record of 120 shows "120 (Max)".
        lblAnalyRS1->setText(QString::number(analysis.longest) + QStringLiteral(" (Max)"));
        ShowOverlay(FrameAnalyze, true);
    });
}

void frmImport::cmdAnalyzeOK_Click() {
    ShowOverlay(FrameAnalyze, false);
}
