/*
 * Checks the preview state on its own, with no window: QSignalSpy counts the signals each series
 * of calls sends, and the selected page, zoom and labels are read back afterwards.
 */
#include "PreviewState.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using preview::PreviewState;

namespace {

TEST(PreviewState, TheWindowHearsOfPagesWithoutLosingThePageItShows) {
    PreviewState state;
    QSignalSpy pages(&state, &PreviewState::pagesChanged);
    QSignalSpy current(&state, &PreviewState::currentPageChanged);
    state.AddPage(QStringLiteral("1"));
    state.AddPage(QStringLiteral("2"));
    state.SelectPage(1);
    // Only SelectPage moves the current page: adding page 3 after it sends pagesChanged but leaves
    // the selection on "2".
    state.AddPage(QStringLiteral("3"));
    EXPECT_EQ(pages.size(), 3);
    EXPECT_EQ(current.size(), 1);
    EXPECT_EQ(state.CurrentPageText(), u"2");

    state.SelectPage(7); // no such entry
    EXPECT_EQ(state.CurrentIndex(), 1);
    // ClearPages drops the selection along with the pages, so the index falls to -1 and the text
    // is empty.
    state.ClearPages();
    EXPECT_EQ(state.CurrentIndex(), -1);
    EXPECT_EQ(state.CurrentPageText(), QString());
}

TEST(PreviewState, ZoomAndStatusFollowTheSelectedEntries) {
    PreviewState state;
    QSignalSpy zoom(&state, &PreviewState::zoomChanged);
    QSignalSpy info(&state, &PreviewState::pageInfoChanged);
    state.AddPage(QStringLiteral("1"));
    state.SelectPage(0);
    state.SelectZoom(1);
    state.SelectZoom(5);
    state.ShowPageInfo();
    // SelectZoom(5) sends nothing and leaves entry 1, which reads 75%, as the zoom.
    EXPECT_EQ(zoom.size(), 1);
    EXPECT_EQ(info.size(), 1);
    EXPECT_EQ(state.ZoomLabel(), u"75%");
    EXPECT_EQ(state.CurrentPageLabel(), u"1");
    EXPECT_EQ(state.PageCountLabel(), u"1");
}

TEST(PreviewState, ShowingAndClosingAreSignalledOnce) {
    PreviewState state;
    QSignalSpy visible(&state, &PreviewState::visibleChanged);
    QSignalSpy closing(&state, &PreviewState::closeRequested);
    state.SetVisible(true);
    state.SetVisible(true);
    state.RequestClose();
    // Three calls give two showing signals, and the state ends hidden once the close is asked for.
    EXPECT_EQ(visible.size(), 2);
    EXPECT_EQ(closing.size(), 1);
    EXPECT_FALSE(state.Visible());
}

} // namespace
