#pragma once

#include "KeptTexts.h"
#include "Money.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>

namespace preview {

class PreviewState;
class SpoolFile;
class TextMeasurer;

// What a page break hands to the program around the report: the window shows the finished
// pages and lets the user page, print or close before the next page is built.
class PageBreakHost {
public:
    virtual ~PageBreakHost() = default;
    virtual void YieldAtPageBreak() = 0;
};

// The drawing vocabulary of every report: pages with their header and footer, texts and
// boxes placed in centimetres, report lines with their page breaks and the totals footers.
// Nothing is drawn here: every call appends records to the spool. Once the preview has been
// closed nothing more is written. A page end the spool could not take throws korv::Failure.
class PageModel {
public:
    PageModel(SpoolFile& spool, PreviewState& state, const TextMeasurer& measurer);

    // Set by the report builders.
    QString PageTitle;
    QString LeftFooter;
    QString RightFooter;
    int LinesPerPage = 46;
    QString ColumnHeadLeft;
    QString ColumnHeadRight;
    QString CurrencySymbol;

    // No host: a page break does not yield.
    void SetPageBreakHost(PageBreakHost* host) { m_host = host; }

    // Page model.
    void StartPage(QString& title, const QString& dateText);
    void EndPage(const QString& leftFooter, const QString& pageText, const QString& rightFooter,
                 int page);
    void DrawTextLeft(float x, float y, const QString& text, int size, bool bold);
    void DrawTextRight(float x, float y, const QString& text, int size, bool bold);
    // Shows "Invalid coordinates." and writes nothing when the text would start left of the
    // page's edge.
    void DrawTextCentered(float x, float y, const QString& text, int size, bool bold);
    void DrawBox(float x1, float y1, float x2, float y2, float yOffset);
    void DrawFilledBox(float x1, float y1, float x2, float y2, qint32 color);
    void AddPageNumber(int page);
    void ShowPageInfo();

    // Report lines.
    void AddLine(int& page, int& row, const QString& leftText, const QString& rightText, bool bold,
                 int size);
    // An amount with the currency symbol and two decimals; "-" comes before the symbol.
    QString FormatMoney(const QString& text) const;
    QString FormatMoney(korv::Money amount) const;
    // A computed amount, as the text of the double would show (no text made on the way).
    QString FormatMoney(double amount) const;

    // Totals footers: each ends the last page of its report in place of EndPage.
    void EndPageInvoiceTotals(const QString& subTotal, const QString& freight,
                              const QString& taxRate, const QString& salesTax, const QString& total,
                              const QString& paid, const QString& balance, int page);
    void EndPagePOTotals(const QString& subTotal, const QString& freight, const QString& taxRate,
                         const QString& taxes, const QString& total, int page);
    void EndPageReceivedPOTotals(const QString& receivedTotal, const QString& freight,
                                 const QString& taxRate, int page);
    void EndPagePaymentTotals(const QString& subTotal, const QString& dueAmount,
                              const QString& balance, int page);
    void EndPageEmployeeSalesTotals(const QString& note, const QString& numberOfSales,
                                    const QString& totalSales, int page);
    void EndPageSalesTaxTotals(const QString& salesTotal, const QString& totalSalesTax, int page);

private:
    enum class Align { Left, Centered, Right };
    struct TotalsRow;

    bool Writing() const;
    void WriteText(Align align, float xTwips, float y, const QString& text, int size, bool bold);
    void WriteLineRecord(QByteArrayView x1, QByteArrayView y1, QByteArrayView x2, QByteArrayView y2,
                         QByteArrayView color, QByteArrayView style);
    void BreakPage(int& page, int& row);
    // Today as the head of a page shows it.
    const QString& TodayText();
    void WriteTotalsFooter(float y0, std::initializer_list<TotalsRow> rows, int page);
    void DrawTotalsRow(const TotalsRow& row);
    void FinishReport(int page);
    // Hands the page to the file; throws korv::Failure when any of it could not be written.
    void CloseSpoolWriter();
    QString RateLabel(const QString& words, const QString& rate) const;
    const QByteArray& NumberText(float value);
    // A value worked out in double precision, in the text DoubleText gives it.
    const QByteArray& DoubleNumberText(double value);
    const QByteArray& ColorText(qint32 color);
    const QByteArray& Placement(int size, bool bold, float yTwips, float xTwips);

    SpoolFile& m_spool;
    PreviewState& m_state;
    const TextMeasurer& m_measurer;
    PageBreakHost* m_host = nullptr;
    // A report uses few positions and sizes, on every page again: each is put into text once.
    KeptTexts<quint32, 256> m_numberTexts;
    KeptTexts<quint64, 256> m_doubleTexts;
    KeptTexts<quint32, 16> m_colorTexts;
    KeptTexts<std::array<quint32, 3>, 256> m_placements;
    qint64 m_todayMinute = -1;
    QString m_todayText;
};

// Widths are columns of the report font, as PrintColumns counts them: a Chinese, Japanese or
// Korean letter takes two, so a cell ends where its column ends whatever the script.
//
// The text right-aligned in exactly width columns; a longer text keeps its beginning, but a
// figure (an id, a count, an amount, a rate) that fills the column or runs past it is printed
// whole, as PadFigure prints it.
QString PadLeft(const QString& text, int width);
// A text right-aligned in exactly width columns, whatever it looks like (a SKU); a longer one
// keeps its beginning.
QString PadTextLeft(const QString& text, int width);
// The text left-aligned in exactly width columns; a longer text keeps its beginning.
QString PadRight(const QString& text, int width);
// A figure right-aligned in width columns. One that fills its column or runs past it is
// printed whole, since a figure cut short would read as another, with a blank before it so that
// it never runs into the cell beside it.
QString PadFigure(const QString& figure, int width);

// The top edge of a report row, in centimetres.
float RowY(int row);

} // namespace preview
