#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace preview {

// What the page model, the spool readers and the preview window share while a report is
// built and shown: the finished pages with the current one, the zoom, the status texts, the
// window's visibility and caption, and whether the preview was closed. The window observes it
// through the signals; the rest of the report program reads and writes it without a widget.
class PreviewState : public QObject {
    Q_OBJECT

public:
    explicit PreviewState(QObject* parent = nullptr);

    // The page list: the numbers of the finished pages, as text, in order.
    const QStringList& Pages() const { return m_pages; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    void ClearPages();
    void AddPage(const QString& pageText);
    // The selected entry, -1 when none is; its text is the current page.
    int CurrentIndex() const { return m_currentIndex; }
    QString CurrentPageText() const;
    void SelectPage(int index);

    // The zoom list "50", "75", "100"; "100" after loading.
    static const QStringList& ZoomEntries();
    int ZoomIndex() const { return m_zoomIndex; }
    QString ZoomText() const { return ZoomEntries().at(m_zoomIndex); }
    void SelectZoom(int index);

    // The status bar: the current page, the number of pages, the zoom followed by "%".
    void ShowPageInfo();
    QString CurrentPageLabel() const { return m_currentPageLabel; }
    QString PageCountLabel() const { return m_pageCountLabel; }
    QString ZoomLabel() const { return m_zoomLabel; }

    bool PreviewAborted() const { return m_previewAborted; }
    void SetPreviewAborted(bool aborted);

    // True while a builder reads and spools its report: the pages so far may be looked at,
    // but printing or saving waits for the whole report.
    bool Building() const { return m_building; }
    void SetBuilding(bool building);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    // Hides the window and asks it to close, as when the preview was closed while a report
    // was still being built.
    void RequestClose();

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

signals:
    void pagesChanged();
    void currentPageChanged(int index);
    void zoomChanged(int index);
    void pageInfoChanged();
    void buildingChanged(bool building);
    void visibleChanged(bool visible);
    void captionChanged(const QString& caption);
    void closeRequested();

private:
    QStringList m_pages;
    int m_currentIndex = -1;
    int m_zoomIndex = 2;
    QString m_currentPageLabel;
    QString m_pageCountLabel;
    QString m_zoomLabel;
    bool m_previewAborted = false;
    bool m_building = false;
    bool m_visible = false;
    QString m_caption;
};

} // namespace preview
