#pragma once

#include "PageModel.h"

#include <QWidget>
#include <map>
#include <memory>

class QLabel;
class QScrollBar;
class QToolButton;

namespace preview {
class PagePrinter;
class PageSurface;
class PreviewState;
class SpoolFile;
} // namespace preview

// The report program's window: one page of the spooled report at a time at 50, 75 or 100 %,
// with the toolbar, keys and scroll bars to zoom, page and scroll, and the Print and
// "Save Report As..." commands.
//
// How the report program uses it:
//   preview::SpoolFile spool(base);          preview::PreviewState state;
//   preview::TextMeasurer measurer;          preview::PageModel model(spool, state, measurer);
//   frmPrntPrv window(spool, state);         // loaded hidden
//   model.SetPageBreakHost(&window);         // each page break shows the finished pages
//   QObject::connect(&window, &frmPrntPrv::Unloaded, qApp, &QCoreApplication::quit);
//   state.SetCaption(title); ...build the report through model...; state.SetVisible(true);
// The window follows the state: it shows and hides with Visible, takes Caption as its title,
// greys Print and "Save Report As..." while Building, and closes itself when the page model
// asks it to. Closing it (close box, Esc or close())
// sets PreviewAborted, so the builder stops before its next row, removes the spool and emits
// Unloaded; the spool, state and builder are the program's and outlive the window's use.
class frmPrntPrv : public QWidget, public preview::PageBreakHost {
    Q_OBJECT
public:
    frmPrntPrv(preview::SpoolFile& spool, preview::PreviewState& state, QWidget* parent = nullptr);

    ~frmPrntPrv() override;

    // Lets the window paint and the user page, zoom or close between two pages.
    void YieldAtPageBreak() override;

signals:
    void Unloaded();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_KeyDown(QKeyEvent& event);
    void Form_Unload();
    void cmdButton_Click(int index);
    void ApplyZoom(bool redraw, bool relayout);
    void RenderPage(int x, int y);
    void ScrollPreview(int x, int y);
    void ScrollToTopLeft();
    void TurnToPage(int index);
    void PageKey(int step);
    void ShowPageInfo();
    void GreyPrintAndSave(bool grey);
    void PrintReport();
    void SaveReport();

    void BuildToolbar();
    void BuildStatusBar();
    void PlaceSurface(int x, int y);

    preview::SpoolFile& m_spool;
    preview::PreviewState& m_state;
    std::unique_ptr<preview::PagePrinter> m_printer;

    QWidget* bBar = nullptr;
    std::map<int, QToolButton*> cmdButton;
    QWidget* sBar = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* aPag = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* tPag = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* zPag = nullptr;
    QLabel* lblLoading = nullptr;
    QLabel* lblFont = nullptr;
    QWidget* m_pageArea = nullptr;
    preview::PageSurface* PrintPreview = nullptr;
    QScrollBar* hBar = nullptr;
    QScrollBar* vBar = nullptr;

    bool Paging = false;
    bool m_activated = false;
    bool m_unloaded = false;
};
