#pragma once

#include "PageModel.h"
#include "PreviewState.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"

#include <QObject>
#include <QString>
#include <memory>

class frmPrntPrv;
class QWidget;

namespace korv {
class ReportChannel;
}

// What one run of the report program holds around its report: the spool, the page model the
// builder draws through, the preview's state and window, and the channel to the main program.
// A page break lets the window show and page the finished pages; a close of the window, by
// the user or by the main program's request, is one and the same close.
class ReportHost : public QObject {
    Q_OBJECT
public:
    // spoolDir: "" for the private per-user folder.
    explicit ReportHost(const QString& spoolBase, const QString& spoolDir = QString());
    ~ReportHost() override;

    preview::SpoolFile& Spool() { return m_spool; }
    preview::PreviewState& State() { return m_state; }
    preview::PageModel& Model() { return m_model; }
    QWidget* Window() const;

    // Connects to the main program that started this run, when one did.
    void ConnectChannel();
    bool StartedByMainProgram() const;
    // Tells that main program the report is built and its preview shows it.
    void AnnounceReady();

    // Closes the preview as its user would; while a report is being built, the builder stops
    // before its next row and the run ends when it returns.
    void ClosePreview();
    bool Closed() const { return m_closed; }

signals:
    // The preview has closed: the run is over.
    void finished();

private:
    void AnnounceCaption();
    void Unloaded();

    preview::SpoolFile m_spool;
    preview::PreviewState m_state;
    preview::TextMeasurer m_measurer;
    preview::PageModel m_model;
    std::unique_ptr<frmPrntPrv> m_window;
    korv::ReportChannel* m_channel = nullptr;
    bool m_closed = false;
    bool m_closeAsked = false;
};
