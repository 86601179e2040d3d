/*
 * Sends report pages from the spool to a printer job. PrintJob reads the records of a page range
 * through a SpoolReader, builds each page's display list, and hands it to a PagePrinter; the Qt
 * implementation paints it on a QPrinter or into a PDF file. The job starts with the first page
 * sent and is ended only by the last copy, so all copies share one job. A failure shows its error
 * and marks the job, so later copies print nothing.
 */
#include "Printing.h"

#include "MessageService.h"
#include "SpoolFile.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace preview {

QtPagePrinter::QtPagePrinter(QString pdfFile) : m_pdfFile(std::move(pdfFile)) {}

QtPagePrinter::~QtPagePrinter() {
    // A painter still active means the job was never ended; ending it here happens before the
    // printer it paints on is destroyed.
    if (m_painter.isActive())
        m_painter.end();
}

bool QtPagePrinter::BeginJob(const QString& documentName) {
    // A new QPrinter for each job, so no setting of an earlier job carries over.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // An empty file name prints on the system's default printer; otherwise the pages go to that
    // PDF file.
    if (m_pdfFile.isEmpty()) {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        if (printer.isNull()) {
            m_failure = QStringLiteral("There is no printer to print on");
            return false;
        }
        m_printer->setPrinterName(printer.printerName());
    } else {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdfFile);
    }
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setPageOrientation(QPageLayout::Portrait);
    m_printer->setDocName(documentName);
    // Not full page: the painter's origin lies inside the printable margins.
    m_printer->setFullPage(false);
    if (!m_painter.begin(m_printer.get())) {
        m_failure = QStringLiteral("The print job cannot start");
        return false;
    }
    return true;
}

bool QtPagePrinter::NewPage() {
    return m_printer->newPage();
}

void QtPagePrinter::PrintPage(const PageDisplayList& page) {
    PaintPage(page, m_painter, 1.0);
}

bool QtPagePrinter::EndJob() {
    if (!m_painter.end()) {
        m_failure = QStringLiteral("The print job could not be finished");
        return false;
    }
    return true;
}

PrintJob::PrintJob(SpoolFile& spool, PagePrinter& printer, QString documentName,
                   const bool& cancelled, std::function<void()> yieldToEvents)
    : m_spool(spool), m_printer(printer), m_documentName(std::move(documentName)),
      m_cancelled(cancelled), m_yield(std::move(yieldToEvents)) {}

bool PrintJob::Fail() {
    m_failed = true;
    korv::ShowError(m_printer.Failure());
    return false;
}

bool PrintJob::SendPage(const PageDisplayList& page) {
    // The first page begins the job, which already has its first sheet; each later page, including
    // the first page of a later copy, asks for a new sheet.
    if (!m_started) {
        if (!m_printer.BeginJob(m_documentName))
            return Fail();
        m_started = true;
    } else if (!m_printer.NewPage()) {
        return Fail();
    }
    m_printer.PrintPage(page);
    return true;
}

bool PrintJob::EndJob() {
    // No page was sent, so no job was begun; the result reports only an earlier failure.
    if (!m_started)
        return !m_failed;
    m_started = false;
    // Fail runs only when ending failed, so a good end returns true and shows nothing.
    return m_printer.EndJob() || Fail();
}

bool PrintJob::PrintPages(int start, int end, bool lastCopy) {
    // A failed job stays failed: later copies print nothing.
    if (m_failed)
        return false;
    {
        // The reader lives in this block only, so the spool file is closed again before the job is
        // ended.
        SpoolReader reader(m_spool);
        if (reader.SeekToPage(start)) {
            DisplayListBuilder builder;
            bool sending = false;
            SpoolRecord record;
            while (reader.Next(record)) {
                // A PageStart record has already advanced the counter, so page is the number of
                // the page this record belongs to.
                const int page = reader.PageCounter();
                if (record.kind == RecordKind::PageStart) {
                    if (m_cancelled || page > end)
                        break;
                    // Pages below start that the reader passes through are not sent, and records
                    // outside a sent page are ignored.
                    sending = page >= start;
                    if (sending) {
                        builder.Start(page);
                        // The event loop gets a turn at each page sent.
                        if (m_yield)
                            m_yield();
                    }
                } else if (record.kind == RecordKind::PageEnd) {
                    // A page that could not be sent ends the loop; the failure is handled below.
                    if (sending && !SendPage(builder.Take()))
                        break;
                    // Stopping at end's PageEnd keeps the reader from going into the next page.
                    if (m_cancelled || page >= end)
                        break;
                } else if (sending) {
                    builder.Apply(record);
                }
            }
        }
    }
    if (m_failed) {
        // An already begun job is ended without looking at the result, so only the first error is
        // shown; clearing m_started keeps EndJob from ending it again.
        if (m_started)
            m_printer.EndJob();
        m_started = false;
        return false;
    }
    // Only the last copy ends the job; earlier copies leave it open so the next copy goes on with
    // a new sheet.
    return !lastCopy || EndJob();
}

} // namespace preview
