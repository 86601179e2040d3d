#pragma once

#include "PageRendering.h"

#include <QPainter>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace preview {

class SpoolFile;

// Where printed pages go: the printer, or in a test a recorder of the pages sent.
class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    // Starts a job of A4 portrait pages under the document name. False when there is no
    // printer or the job cannot start; Failure() then says why.
    virtual bool BeginJob(const QString& documentName) = 0;
    // A new sheet for the next page of the job.
    virtual bool NewPage() = 0;
    virtual void PrintPage(const PageDisplayList& page) = 0;
    // Ends the job, which sends the document to the printer. False when it could not be sent.
    virtual bool EndJob() = 0;
    virtual QString Failure() const = 0;
};

// The system's default printer through Qt, or a PDF file when a file name is given.
class QtPagePrinter : public PagePrinter {
public:
    explicit QtPagePrinter(QString pdfFile = QString());
    ~QtPagePrinter() override;

    bool BeginJob(const QString& documentName) override;
    bool NewPage() override;
    void PrintPage(const PageDisplayList& page) override;
    bool EndJob() override;
    QString Failure() const override { return m_failure; }

private:
    QString m_pdfFile;
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QString m_failure;
};

// The copies of one Print command, sent as one job: the job starts with its first page and
// every later page starts a sheet of its own, so each copy begins on a new sheet. Printing
// stops at the next page boundary once cancelled is set; the job is still ended.
class PrintJob {
public:
    PrintJob(SpoolFile& spool, PagePrinter& printer, QString documentName, const bool& cancelled,
             std::function<void()> yieldToEvents);

    // One copy of the pages start to end; the last copy ends the job. False when the job
    // failed, after its error was shown.
    bool PrintPages(int start, int end, bool lastCopy);

private:
    bool SendPage(const PageDisplayList& page);
    bool EndJob();
    bool Fail();

    SpoolFile& m_spool;
    PagePrinter& m_printer;
    QString m_documentName;
    const bool& m_cancelled;
    std::function<void()> m_yield;
    bool m_started = false;
    bool m_failed = false;
};

} // namespace preview
