/*
 * Shows the spooled report one page at a time in a window built in code: a toolbar of tool
 * buttons, a status bar of labels, a page surface inside a clipping area, and two scroll bars
 * whose values move that surface. The window follows a shared PreviewState through its signals for
 * visibility, caption, page info, building and closing. It asks the state for the current page,
 * the page count and the zoom. Zooming, paging, keys and scroll-bar moves all end in
 * ScrollPreview, which places the surface, refits both bars and has the state republish its page
 * info. Closing runs Form_Unload once: it aborts the builder, hides the window, resets the spool
 * and emits Unloaded.
 */
#include "frmPrntPrv.h"

#include "AppFolders.h"
#include "FileDialogService.h"
#include "FreeName.h"
#include "MessageService.h"
#include "NumericText.h"
#include "PageSurface.h"
#include "Placement.h"
#include "PreviewIcons.h"
#include "PreviewState.h"
#include "Printing.h"
#include "SaveAsText.h"
#include "SpoolFile.h"
#include "Twips.h"
#include "frmPrntOpts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

using korv::TwipsToPixels;

namespace {

// These sizes are in twips and go through Px before use; kButtonSize is both the side of each
// square tool button and the top edge of the page area.
constexpr int kButtonSize = 370;
constexpr int kBarTop = 7;
constexpr int kBarHeight = 400;
constexpr int kStatusHeight = 216;
constexpr int kScrollBarThickness = 270;
constexpr int kMargin = 36;
// Form_Resize does nothing while either side of the window is at or below this size, converted to
// pixels.
constexpr int kSmallestInnerSize = 1000;

// One toolbar button: index is its key in cmdButton, the value cmdButton_Click switches on and the
// argument to PreviewToolIcon; left and top are twips within the toolbar.
struct ToolButton {
    int index;
    int left;
    int top;
    const char* toolTip;
};

// The commands of the toolbar a person reaches with Tab, and their keys; the other buttons
// have keys of their own (the keypad's + and -, Page Up and Page Down).
struct CommandKey {
    // index must be one of the kToolButtons indices, because BuildToolbar looks the button up in
    // cmdButton.
    int index;
    QKeyCombination shortcut;
};

// The order of these entries is the Tab order after the page surface: Print (3), then Save (9).
constexpr CommandKey kCommandKeys[] = {
    {3, Qt::CTRL | Qt::Key_P},
    {9, Qt::CTRL | Qt::Key_S},
};

// Array order only sets the order of creation; behaviour follows the index: 1 and 2 zoom, 3
// prints, 5 to 8 turn pages and 9 saves.
constexpr ToolButton kToolButtons[] = {
    {1, 120, 10, "Zoom in (+)"},       {2, 495, 10, "Zoom out (-)"}, {3, 1080, 10, "Print"},
    {9, 1455, 0, "Save Report As..."}, {5, 2040, 10, "First Page"},  {6, 2415, 10, "Previous Page"},
    {7, 4470, 10, "Next Page"},        {8, 4845, 10, "Last Page"},
};

// Makes a label at a twips offset inside the status bar, as tall as the bar and always vertically
// centred, whatever horizontal alignment is asked for.
QLabel* StatusLabel(QWidget* bar, const QString& name, const QString& text, int left, int width,
                    Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(text, bar);
    label->setObjectName(name);
    label->setGeometry(TwipsToPixels(left), 0, TwipsToPixels(width), TwipsToPixels(kStatusHeight));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// Short form of TwipsToPixels for the many layout expressions.
int Px(int twips) {
    return TwipsToPixels(twips);
}

} // namespace

// All children are built before the state's signals are connected. The current building flag and
// caption are then applied by hand, and Form_Load leaves the window sized but hidden. The window
// owns the printer and lends it to each print dialog.
frmPrntPrv::frmPrntPrv(preview::SpoolFile& spool, preview::PreviewState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), m_spool(spool), m_state(state),
      m_printer(std::make_unique<preview::QtPagePrinter>()) {
    setObjectName(QStringLiteral("frmPrntPrv"));
    setFont(QFont(QStringLiteral("Arial"), 7.5));
    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    PrintPreview = new preview::PageSurface(m_pageArea);
    PrintPreview->setObjectName(QStringLiteral("PrintPreview"));
    vBar = new QScrollBar(Qt::Vertical, this);
    vBar->setObjectName(QStringLiteral("vBar"));
    hBar = new QScrollBar(Qt::Horizontal, this);
    hBar->setObjectName(QStringLiteral("hBar"));
    // Form_KeyDown handles the keys, so neither bar takes focus; a move of either bar rescrolls
    // using both bars' current values.
    for (QScrollBar* bar : {vBar, hBar}) {
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this,
                [this] { ScrollPreview(hBar->value(), vBar->value()); });
    }
    vBar->setAccessibleName(QStringLiteral("Scroll the page up and down"));
    hBar->setAccessibleName(QStringLiteral("Scroll the page left and right"));
    BuildToolbar();
    BuildStatusBar();

    // Showing is refused after Form_Unload, so a state that turns visible again cannot bring back
    // a closed window.
    connect(&m_state, &preview::PreviewState::visibleChanged, this, [this](bool visible) {
        if (visible && !m_unloaded)
            show();
        else if (!visible)
            hide();
    });
    connect(&m_state, &preview::PreviewState::captionChanged, this, &QWidget::setWindowTitle);
    connect(&m_state, &preview::PreviewState::closeRequested, this, &QWidget::close);
    connect(&m_state, &preview::PreviewState::pageInfoChanged, this, &frmPrntPrv::ShowPageInfo);
    connect(&m_state, &preview::PreviewState::buildingChanged, this, &frmPrntPrv::GreyPrintAndSave);
    // Pages taken back, as from a report that failed, leave no page in sight.
    connect(&m_state, &preview::PreviewState::pagesChanged, this, [this] {
        if (m_state.PageCount() == 0 && isVisible())
            Form_Activate();
    });
    // The state may already be building or have a caption before the window exists, so both are
    // applied once here instead of waiting for a signal.
    GreyPrintAndSave(m_state.Building());
    setWindowTitle(m_state.Caption());
    Form_Load();
}

frmPrntPrv::~frmPrntPrv() = default;

void frmPrntPrv::BuildToolbar() {
    bBar = new QWidget(this);
    bBar->setObjectName(QStringLiteral("bBar"));
    // Each button is stored under its index, and no button takes focus except the command buttons
    // set up in the loop below.
    for (const ToolButton& tool : kToolButtons) {
        auto* button = new QToolButton(bBar);
        const QString tip = QString::fromLatin1(tool.toolTip);
        button->setObjectName(QStringLiteral("cmdButton%1").arg(tool.index));
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setIcon(PreviewToolIcon(tool.index));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(Px(tool.left), Px(tool.top), Px(kButtonSize), Px(kButtonSize));
        connect(button, &QToolButton::clicked, this,
                [this, index = tool.index] { cmdButton_Click(index); });
        cmdButton[tool.index] = button;
    }
    // The Tab chain runs from the page surface through the buttons in kCommandKeys order, and each
    // of those buttons also gets its shortcut.
    QWidget* previous = PrintPreview;
    for (const CommandKey& command : kCommandKeys) {
        QToolButton* button = cmdButton[command.index];
        button->setFocusPolicy(Qt::TabFocus);
        button->setShortcut(QKeySequence(command.shortcut));
        setTabOrder(previous, button);
        previous = button;
    }
}

// Labels sit at fixed twips offsets from left to right: "Page", the current page, "of", the page
// count, "Zoom:", the zoom, the loading text and the font note.
void frmPrntPrv::BuildStatusBar() {
    sBar = new QWidget(this);
    sBar->setObjectName(QStringLiteral("sBar"));
    Label1 = StatusLabel(sBar, QStringLiteral("Label1"), QStringLiteral("Page"), 30, 600,
                         Qt::AlignRight);
    aPag = StatusLabel(sBar, QStringLiteral("aPag"), QString(), 705, 750);
    Label3 = StatusLabel(sBar, QStringLiteral("Label3"), QStringLiteral("of"), 1485, 360,
                         Qt::AlignHCenter);
    tPag = StatusLabel(sBar, QStringLiteral("tPag"), QString(), 1890, 1000);
    Label5 = StatusLabel(sBar, QStringLiteral("Label5"), QStringLiteral("Zoom:"), 3000, 780,
                         Qt::AlignRight);
    zPag = StatusLabel(sBar, QStringLiteral("zPag"), QString(), 3840, 800);
    lblLoading = StatusLabel(sBar, QStringLiteral("lblLoading"), QString(), 5640, 2775);
    lblLoading->setStyleSheet(QStringLiteral("color: green"));
    lblFont = StatusLabel(sBar, QStringLiteral("lblFont"), QStringLiteral("Font: Courier New"),
                          8760, 1500);
    // The font label sizes itself to its text so that Form_Resize can right-align it by its own
    // width.
    lblFont->setFont(QFont(QStringLiteral("Arial"), 8.25));
    lblFont->adjustSize();
    lblFont->setFixedHeight(Px(kStatusHeight));
    aPag->setAccessibleName(QStringLiteral("Current page"));
    tPag->setAccessibleName(QStringLiteral("Number of pages"));
    zPag->setAccessibleName(QStringLiteral("Zoom"));
}

// 70 % of the screen, centred; the zoom at 100 %. The window stays hidden.
void frmPrntPrv::Form_Load() {
    // With no primary screen, 1024 by 768 is assumed; a 1920 by 1080 screen gives a 1344 by 756
    // window.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->geometry().size() : QSize(1024, 768);
    resize(qRound(area.width() * 0.7), qRound(area.height() * 0.7));
    korv::PlaceWindow(*this, korv::Placement::Centred);
    // This only updates the state: the page is first read and painted when the window is first
    // shown.
    m_state.SelectZoom(2);
    Form_Resize();
}

void frmPrntPrv::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show renders; later shows keep the page and the scroll position as they were.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

// The current page rendered anew, scrolled to its top left corner.
void frmPrntPrv::Form_Activate() {
    // Redraw without relayout is the one case in which ApplyZoom reads the spool; both bars then
    // go back to their minimum.
    ApplyZoom(true, false);
    ScrollToTopLeft();
}

void frmPrntPrv::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// The scroll bars keep to the right and bottom edges; the page keeps its size. A window too
// small to hold them leaves everything where it was.
void frmPrntPrv::Form_Resize() {
    const int width = this->width();
    const int height = this->height();
    if (width <= Px(kSmallestInnerSize) || height <= Px(kSmallestInnerSize))
        return;
    // From top to bottom: the toolbar from kBarTop, the vertical bar just below it, the page area
    // from kButtonSize down to the horizontal bar, that bar, then the status bar.
    const int barThickness = Px(kScrollBarThickness);
    const int statusHeight = Px(kStatusHeight);
    bBar->setGeometry(0, Px(kBarTop), width, Px(kBarHeight));
    const int vBarTop = bBar->y() + bBar->height() + Px(10);
    // The vertical bar's height takes away the status bar, the button size, one bar thickness and
    // 40 twips, so it stops above the horizontal bar.
    vBar->setGeometry(width - barThickness, vBarTop, barThickness,
                      height - (statusHeight + Px(kButtonSize) + barThickness + Px(40)));
    hBar->setGeometry(Px(kMargin), height - (barThickness + statusHeight),
                      width - (barThickness + Px(kMargin)), barThickness);
    sBar->setGeometry(0, height - statusHeight, width, statusHeight);
    // The font label is kept 200 twips from the right edge, but never further left than where the
    // loading label starts.
    lblFont->move(std::max(width - (lblFont->width() + Px(200)), lblLoading->x()), 0);
    // The page area ends at the vertical bar's left edge and at the horizontal bar's top, so the
    // surface is clipped to the space between the bars.
    m_pageArea->setGeometry(0, Px(kButtonSize), vBar->x(), hBar->y() - Px(kButtonSize));
    // The page area starts at 370 twips while the toolbar reaches down to 407, so the toolbar is
    // raised to keep its buttons above the overlap.
    bBar->raise();
    // Every resize also returns the view to the page's top left corner.
    ScrollToTopLeft();
}

void frmPrntPrv::ApplyZoom(bool redraw, bool relayout) {
    // The state's zoom text is read as a number and truncated to an int for the surface.
    PrintPreview->SetZoom(static_cast<int>(korv::NumericValue(m_state.ZoomText())));
    // Only a redraw without relayout reads the spool again; any other mix, such as the zoom
    // buttons' (false, true), just places the surface at (0, 0) and refits the bars.
    if (!relayout && redraw)
        RenderPage(0, 0);
    else
        ScrollPreview(0, 0);
}

// The current page read from the spool once and painted; a page that cannot be read leaves
// the page shown until then.
void frmPrntPrv::RenderPage(int x, int y) {
    // The current page text is read as a number and rounded to the nearest integer before being
    // passed to ReadPageDisplay.
    const int page =
        static_cast<int>(std::nearbyint(korv::NumericValue(m_state.CurrentPageText())));
    auto list = preview::ReadPageDisplay(m_spool, page);
    if (!list)
        return;
    PrintPreview->SetPage(std::move(*list));
    ScrollPreview(x, y);
}

void frmPrntPrv::ScrollPreview(int x, int y) {
    // The bars are fitted to the surface's size against each bar's own length. The last call
    // reaches ShowPageInfo through the state's pageInfoChanged signal.
    PlaceSurface(x, y);
    preview::FitScrollBar(*hBar, PrintPreview->width(), hBar->width(), Px(150));
    preview::FitScrollBar(*vBar, PrintPreview->height(), vBar->height(), Px(200));
    m_state.ShowPageInfo();
}

void frmPrntPrv::PlaceSurface(int x, int y) {
    // Scroll values are subtracted from the margin inset: a horizontal value of 100 pixels puts
    // the surface's left edge at Px(36) - 100.
    PrintPreview->move(Px(kMargin) - x, Px(kMargin) - y);
}

void frmPrntPrv::ScrollToTopLeft() {
    // Each setValue reaches ScrollPreview through valueChanged, but only when the value really
    // changes; a bar already at its minimum sends nothing.
    vBar->setValue(vBar->minimum());
    hBar->setValue(hBar->minimum());
}

void frmPrntPrv::ShowPageInfo() {
    // The texts come ready-formed from the state.
    aPag->setText(m_state.CurrentPageLabel());
    tPag->setText(m_state.PageCountLabel());
    zPag->setText(m_state.ZoomLabel());
}

// Printing and saving wait for the whole report: a dialog opened at a page break would print
// part of it and keep the builder's read, and with it every till's sale, waiting meanwhile.
void frmPrntPrv::GreyPrintAndSave(bool grey) {
    // Indices 3 and 9 are the Print and "Save Report As..." buttons in kToolButtons.
    cmdButton[3]->setEnabled(!grey);
    cmdButton[9]->setEnabled(!grey);
}

void frmPrntPrv::TurnToPage(int index) {
    // The state's current page must change first, because ApplyZoom reads it back through
    // CurrentPageText.
    m_state.SelectPage(index);
    ApplyZoom(true, false);
    ScrollToTopLeft();
}

void frmPrntPrv::cmdButton_Click(int index) {
    // With no pages, last is -1, so Next and Last do nothing; on the first page, current is 0, so
    // First and Previous do nothing.
    const int current = m_state.CurrentIndex();
    const int last = m_state.PageCount() - 1;
    const int zoom = m_state.ZoomIndex();
    const int lastZoom = static_cast<int>(preview::PreviewState::ZoomEntries().size()) - 1;
    switch (index) {
    case 1:
    case 2:
        // Zooming in needs an index below the last ZoomEntries index and zooming out needs an
        // index of 1 or more, so the index stays in the list; with three entries, index 2 cannot
        // go higher.
        if ((index == 1 && zoom < lastZoom) || (index == 2 && zoom >= 1)) {
            m_state.SelectZoom(index == 1 ? zoom + 1 : zoom - 1);
            // This takes the relayout path, which applies the new zoom and places the surface
            // without reading the spool again.
            ApplyZoom(false, true);
            ScrollToTopLeft();
        }
        break;
    case 3:
        PrintReport();
        break;
    case 5:
    case 6:
        // First goes to index 0 and Previous goes to the index before the current one.
        if (current >= 1)
            TurnToPage(index == 5 ? 0 : current - 1);
        break;
    case 7:
    case 8:
        if (current < last)
            TurnToPage(index == 8 ? last : current + 1);
        break;
    case 9:
        SaveReport();
        break;
    default:
        break;
    }
}

void frmPrntPrv::keyPressEvent(QKeyEvent* event) {
    // Every key goes through Form_KeyDown, which marks the keys it does not handle as ignored.
    Form_KeyDown(*event);
}

// Page Up and Page Down that arrive while a page is being drawn are dropped.
void frmPrntPrv::PageKey(int step) {
    // The flag is set for the whole TurnToPage call, so only a key that arrives during that call
    // sees it.
    Paging = true;
    TurnToPage(m_state.CurrentIndex() + step);
    Paging = false;
}

void frmPrntPrv::Form_KeyDown(QKeyEvent& event) {
    // Keys are ignored entirely while the window is disabled.
    if (!isEnabled())
        return;
    // Every key moves focus to the page surface, taking it from the Print and Save buttons that
    // Tab can reach.
    PrintPreview->setFocus();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    // Moves a bar by one page step, kept within its range: with value 90, page step 20 and maximum
    // 100, the result is 100.
    const auto step = [](QScrollBar* bar, int sign) {
        bar->setValue(
            std::clamp(bar->value() + sign * bar->pageStep(), bar->minimum(), bar->maximum()));
    };
    switch (event.key()) {
    case Qt::Key_Return:
    // Enter renders the current page again and returns to its top left, as Form_Activate does.
    case Qt::Key_Enter:
        ApplyZoom(true, false);
        ScrollToTopLeft();
        break;
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_PageUp:
        // No key turns before the first page or past the last, and none turns while a page turn is
        // under way.
        if (m_state.CurrentIndex() >= 1 && !Paging)
            PageKey(-1);
        break;
    case Qt::Key_PageDown:
        if (m_state.CurrentIndex() < m_state.PageCount() - 1 && !Paging)
            PageKey(1);
        break;
    case Qt::Key_End:
        // End and Home move only vertically, to the bottom and to the top of the page.
        vBar->setValue(vBar->maximum());
        break;
    case Qt::Key_Home:
        vBar->setValue(vBar->minimum());
        break;
    case Qt::Key_Left:
        step(hBar, -1);
        break;
    case Qt::Key_Up:
        step(vBar, -1);
        break;
    case Qt::Key_Right:
        step(hBar, 1);
        break;
    case Qt::Key_Down:
        step(vBar, 1);
        break;
    case Qt::Key_Plus:
        // Only the keypad's plus and minus zoom; the same keys on the main keyboard are accepted
        // but do nothing.
        if (keypad)
            cmdButton_Click(1);
        break;
    case Qt::Key_Minus:
        if (keypad)
            cmdButton_Click(2);
        break;
    default:
        // Unhandled keys are left unaccepted so that they pass on to the parent.
        event.ignore();
        return;
    }
    event.accept();
}

void frmPrntPrv::closeEvent(QCloseEvent* event) {
    // Every close, whether from the close box, Esc or the state's closeRequested, goes through
    // Form_Unload and is accepted.
    Form_Unload();
    event->accept();
}

// A builder still spooling stops before its next row; the spool is removed.
void frmPrntPrv::Form_Unload() {
    // This guard keeps a second close from resetting the spool or emitting Unloaded again.
    if (m_unloaded)
        return;
    // m_unloaded is set first, so no visibleChanged signal that follows can show the window again.
    m_unloaded = true;
    m_state.SetPreviewAborted(true);
    m_state.SetVisible(false);
    hide();
    m_spool.ResetSpool();
    emit Unloaded();
}

void frmPrntPrv::YieldAtPageBreak() {
    // Handles pending events mid-build so that the window can paint and keys can page, zoom or
    // close; a close here sets PreviewAborted for the builder to see.
    QCoreApplication::processEvents();
}

// The page is rendered anew once the dialog closes.
void frmPrntPrv::PrintReport() {
    // The dialog borrows the state, the spool and the owned printer, and lives only for this modal
    // run.
    frmPrntOpts dialog(m_state, m_spool, *m_printer, this);
    // When the dialog was not shown, for example because there were no pages, nothing is rendered
    // again.
    if (dialog.ShowModal())
        Form_Activate();
}

// The whole report as text under a name the user chooses; an existing file is never replaced:
// the user is told and asked again.
void frmPrntPrv::SaveReport() {
    // This check runs before any file name is asked for.
    if (m_state.PageCount() == 0) {
        korv::ShowMessage(QStringLiteral("No pages to print."), korv::MessageIcon::Critical,
                          korv::MessageButtons::Ok, QStringLiteral("Save Validation"));
        return;
    }
    korv::FileDialogRequest request;
    request.mode = korv::FileDialogMode::Save;
    request.title = QStringLiteral("Save Report As...");
    request.filterName = QStringLiteral("Report files ");
    request.pattern = QStringLiteral("*.txt");
    request.folder = InventoryFilesFolder();
    // The suggested name is the window title with .txt added, in the inventory files folder.
    request.fileName = windowTitle() + QStringLiteral(".txt");
    for (;;) {
        const std::optional<QString> chosen = korv::AskFileName(request);
        // A cancelled file dialog ends the save without writing anything.
        if (!chosen)
            return;
        // NameNotFreeText gives an empty text when the name is free; otherwise its text starts the
        // message shown to the user.
        const QString taken = korv::NameNotFreeText(*chosen, korv::Naming::FileName);
        if (taken.isEmpty()) {
            // Events are handled while the text is written, so the window keeps painting during a
            // long save.
            preview::SaveAsText(m_spool, *chosen, [] { QCoreApplication::processEvents(); });
            return;
        }
        korv::ShowMessage(taken + QStringLiteral(" - You must choose a different name."),
                          korv::MessageIcon::Exclamation);
        // The next prompt starts from the name that was refused.
        request.fileName = *chosen;
    }
}
