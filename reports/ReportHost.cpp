/*
 * Wires one report run's spool, page model, preview state and window together, and relays between
 * them and an optional channel to the main program. A close from either side goes through the
 * window's close. Its Unloaded marks the run closed and emits finished, and answers on the channel
 * only when the main program asked for the close.
 */
#include "ReportHost.h"

#include "ReportChannel.h"
#include "frmPrntPrv.h"

ReportHost::ReportHost(const QString& spoolBase, const QString& spoolDir)
    : m_spool(spoolBase, spoolDir), m_model(m_spool, m_state, m_measurer),
      m_window(std::make_unique<frmPrntPrv>(m_spool, m_state)) {
    // The window is built after the model, so the model's page-break host can only be set here in
    // the body.
    m_model.SetPageBreakHost(m_window.get());
    connect(m_window.get(), &frmPrntPrv::Unloaded, this, &ReportHost::Unloaded);
    connect(&m_state, &preview::PreviewState::captionChanged, this, &ReportHost::AnnounceCaption);
    connect(&m_state, &preview::PreviewState::visibleChanged, this, &ReportHost::AnnounceCaption);
}

ReportHost::~ReportHost() = default;

QWidget* ReportHost::Window() const {
    return m_window.get();
}

void ReportHost::ConnectChannel() {
    m_channel = new korv::ReportChannel(this);
    // On a failed connect no close request is wired, and StartedByMainProgram stays false.
    if (!m_channel->Connect())
        return;
    // The main program's close request is the user's close of the window.
    connect(m_channel, &korv::ReportChannel::CloseRequested, this, [this] {
        m_closeAsked = true;
        ClosePreview();
    });
}

bool ReportHost::StartedByMainProgram() const {
    return m_channel && m_channel->IsConnected();
}

void ReportHost::AnnounceReady() {
    if (m_channel)
        m_channel->AnnounceReady();
}

void ReportHost::AnnounceCaption() {
    if (m_channel && m_state.Visible())
        m_channel->AnnounceCaption(m_state.Caption());
}

void ReportHost::ClosePreview() {
    if (!m_closed)
        m_window->close();
}

void ReportHost::Unloaded() {
    m_closed = true;
    if (m_closeAsked && m_channel)
        m_channel->AnswerClosed();
    emit finished();
}
