/*
 * Keeps the preview's pages, the selected page, the zoom, the status labels, the visibility and
 * the caption in one QObject, and emits a signal after each change so the window can follow. Most
 * setters return early when the value is unchanged or out of range, so a repeated call emits
 * nothing. The labels are recomputed only when ShowPageInfo is called.
 */
#include "PreviewState.h"

namespace preview {

PreviewState::PreviewState(QObject* parent) : QObject(parent) {}

void PreviewState::ClearPages() {
    m_pages.clear();
    // Clearing always emits, even when the list was already empty; -1 is the index of no page.
    m_currentIndex = -1;
    emit pagesChanged();
    emit currentPageChanged(-1);
}

void PreviewState::AddPage(const QString& pageText) {
    m_pages.append(pageText);
    emit pagesChanged();
}

QString PreviewState::CurrentPageText() const {
    return m_currentIndex >= 0 ? m_pages.at(m_currentIndex) : QString();
}

void PreviewState::SelectPage(int index) {
    // -1 is accepted and deselects; an index past the last page, or the current one, is ignored,
    // so with 3 pages SelectPage(3) does nothing.
    if (index < -1 || index >= PageCount() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentPageChanged(index);
}

const QStringList& PreviewState::ZoomEntries() {
    static const QStringList entries{QStringLiteral("50"), QStringLiteral("75"),
                                     QStringLiteral("100")};
    return entries;
}

void PreviewState::SelectZoom(int index) {
    if (index < 0 || index >= ZoomEntries().size() || index == m_zoomIndex)
        return;
    m_zoomIndex = index;
    emit zoomChanged(index);
}

void PreviewState::ShowPageInfo() {
    m_currentPageLabel = CurrentPageText();
    m_pageCountLabel = QString::number(PageCount());
    // With the default zoom index 2 the label reads "100%".
    m_zoomLabel = ZoomText() + u'%';
    emit pageInfoChanged();
}

void PreviewState::SetPreviewAborted(bool aborted) {
    m_previewAborted = aborted;
}

void PreviewState::SetBuilding(bool building) {
    if (building == m_building)
        return;
    m_building = building;
    emit buildingChanged(building);
}

void PreviewState::SetVisible(bool visible) {
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit visibleChanged(visible);
}

void PreviewState::RequestClose() {
    SetVisible(false);
    emit closeRequested();
}

void PreviewState::SetCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    emit captionChanged(caption);
}

} // namespace preview
