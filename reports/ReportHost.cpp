#include "ReportHost.h"

#include "ReportChannel.h"
#include "ReportWindow.h"

#include <QCoreApplication>

ReportHost::ReportHost(const QString& spoolBase, const QString& spoolDir)
    : m_spool(spoolBase, spoolDir), m_model(m_spool, m_state, m_measurer) {
    m_model.SetPageBreakHost(this);
    m_window = std::make_unique<ReportWindow>(m_state, m_spool, [this] { ClosePreview(); });
    connect(&m_state, &preview::PreviewState::captionChanged, this, &ReportHost::AnnounceCaption);
    connect(&m_state, &preview::PreviewState::visibleChanged, this, &ReportHost::AnnounceCaption);
}

ReportHost::~ReportHost() = default;

QWidget* ReportHost::Window() const {
    return m_window.get();
}

void ReportHost::ConnectChannel() {
    m_channel = new korv::ReportChannel(this);
    if (!m_channel->Connect())
        return;
    // The main program's close request is the user's close of the window.
    connect(m_channel, &korv::ReportChannel::CloseRequested, this, [this] {
        m_closeAsked = true;
        ClosePreview();
    });
}

void ReportHost::AnnounceCaption() {
    if (m_channel && m_state.Visible())
        m_channel->AnnounceCaption(m_state.Caption());
}

void ReportHost::YieldAtPageBreak() {
    QCoreApplication::processEvents();
}

void ReportHost::ClosePreview() {
    if (m_closed)
        return;
    if (m_building) {
        // The builder stops before its next row and the run ends when it returns.
        m_state.SetPreviewAborted(true);
        m_state.SetVisible(false);
        return;
    }
    Finish();
}

void ReportHost::Finish() {
    m_closed = true;
    m_state.SetVisible(false);
    m_window->hide();
    m_spool.ResetSpool();
    if (m_closeAsked && m_channel)
        m_channel->AnswerClosed();
    emit finished();
}
