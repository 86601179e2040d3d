/*
 * Draws the totals block that ends each kind of report page: a thin rule across the page, then
 * rows of a label and its value, then the centred page number. After these the page's end record
 * is spooled and the writer closed. Each EndPage method lists its rows with offsets from the
 * block's top. WriteTotalsFooter adds the block's top to each offset and ends with FinishReport,
 * so FinishReport is the last drawing call for the page.
 */
#include "DisplayFormat.h"
#include "Money.h"
#include "PageModel.h"
#include "PreviewState.h"
#include "SpoolFile.h"

namespace preview {
namespace {

// The row width in characters: the label is padded to labelWidth and the value to the remaining
// columns, so 80 and 20 by default.
constexpr int kRowLength = 100;

// Used for the received-PO tax rate, which is shown through the money format rather than through
// RateLabel.
QString TwoDecimals(const QString& number) {
    return korv::FormatMoney(korv::Money::FromText(number));
}

} // namespace

// One row of a totals block: a label and its value, right-aligned to the page's right edge.
struct PageModel::TotalsRow {
    float y; // in the footers' tables: below the top of the block
    QString label;
    QString value;
    // With the default of 80 the value gets 20 columns; the PO taxes row passes 76, which leaves
    // 24 for its value.
    int labelWidth = 80;
    bool bold = true;
};

// The rate to the places it has, as the tax was worked out at it.
QString PageModel::RateLabel(const QString& words, const QString& rate) const {
    // The formatted rate is padded to six characters before " %" is added, so a rate formatted as
    // "8.25" reads "Sales Tax @   8.25 %".
    return words + PadLeft(korv::FormatRate(korv::Money::FromText(rate)), 6) + QStringLiteral(" %");
}

void PageModel::DrawTotalsRow(const TotalsRow& row) {
    // Both parts are padded to fixed widths, so every row has the same length. Drawn right-aligned
    // at x 20, every row ends at that point, and the labels and values line up in columns.
    const QString text =
        PadLeft(row.label, row.labelWidth) + PadLeft(row.value, kRowLength - row.labelWidth);
    DrawTextRight(20.0f, row.y, text, 8, row.bold);
}

void PageModel::WriteTotalsFooter(float y0, std::initializer_list<TotalsRow> rows, int page) {
    // A box from x 1 to x 20 that is only 0.01 high: the rule along the top of the block.
    DrawBox(1.0f, y0, 20.0f, y0 + 0.01f, 0.0f);
    for (const TotalsRow& row : rows)
        DrawTotalsRow({y0 + row.y, row.label, row.value, row.labelWidth, row.bold});
    FinishReport(page);
}

void PageModel::FinishReport(int page) {
    // The page number is centred at x 10 near the foot of the page and drawn before the end
    // record, so it belongs to this page.
    DrawTextCentered(10.0f, 27.1f, QString::number(page), 8, true);
    // An aborted preview writes no PageEnd, but the writer is still closed and AddPageNumber still
    // called.
    if (!m_state.PreviewAborted())
        m_spool.WriteRecord(RecordKind::PageEnd);
    CloseSpoolWriter();
    AddPageNumber(page);
}

void PageModel::EndPageInvoiceTotals(const QString& subTotal, const QString& freight,
                                     const QString& taxRate, const QString& salesTax,
                                     const QString& total, const QString& paid,
                                     const QString& balance, int page) {
    WriteTotalsFooter(
        24.0f,
        {
            {0.1f, QStringLiteral("Sub Total           "), FormatMoney(subTotal)},
            {0.6f, QStringLiteral("Freight Charges     "), FormatMoney(freight)},
            {1.1f, RateLabel(QStringLiteral("Sales Tax @ "), taxRate), FormatMoney(salesTax)},
            {1.6f, QStringLiteral("Total               "), FormatMoney(total)},
            {2.1f, QStringLiteral("Paid                "), FormatMoney(paid)},
            {2.6f, QStringLiteral("Balance             "), FormatMoney(balance)},
        },
        page);
}

void PageModel::EndPagePOTotals(const QString& subTotal, const QString& freight,
                                const QString& taxRate, const QString& taxes, const QString& total,
                                int page) {
    WriteTotalsFooter(
        24.0f,
        {
            {0.1f, QStringLiteral("Sub Total           "), FormatMoney(subTotal)},
            {0.6f, QStringLiteral("PO Freight Charges  "), FormatMoney(freight)},
            {1.1f, RateLabel(QStringLiteral("Taxes @ "), taxRate), FormatMoney(taxes), 76},
            {1.6f, QStringLiteral("Total               "), FormatMoney(total)},
        },
        page);
}

void PageModel::EndPageReceivedPOTotals(const QString& receivedTotal, const QString& freight,
                                        const QString& taxRate, int page) {
    WriteTotalsFooter(
        24.0f,
        {
            {0.1f, QStringLiteral("Received Total      "), FormatMoney(receivedTotal)},
            {0.6f, QStringLiteral("With:   PO Freight Charges  "), FormatMoney(freight)},
            {1.1f, QStringLiteral("PO Tax Rate (%)     "), TwoDecimals(taxRate)},
        },
        page);
}

void PageModel::EndPagePaymentTotals(const QString& subTotal, const QString& dueAmount,
                                     const QString& balance, int page) {
    WriteTotalsFooter(24.0f,
                      {
                          {0.1f, QStringLiteral("Sub Total           "), FormatMoney(subTotal)},
                          {0.6f, QStringLiteral("Due Amount          "), FormatMoney(dueAmount)},
                          {1.1f, QStringLiteral("Balance             "), FormatMoney(balance)},
                      },
                      page);
}

void PageModel::EndPageEmployeeSalesTotals(const QString& note, const QString& numberOfSales,
                                           const QString& totalSales, int page) {
    // This block starts one unit lower than the invoice, PO and payment blocks and draws its rows
    // itself, because a left-aligned note follows its two rows.
    constexpr float y0 = 25.0f;
    DrawBox(1.0f, y0, 20.0f, y0 + 0.01f, 0.0f);
    // The number of sales is shown as passed in, not in the money format.
    DrawTotalsRow({y0 + 0.1f, QStringLiteral("Number Of Sales     "), numberOfSales});
    DrawTotalsRow({y0 + 0.6f, QStringLiteral("Total Sales *       "), FormatMoney(totalSales)});
    DrawTextLeft(1.0f, y0 + 1.1f, note, 8, true);
    FinishReport(page);
}

void PageModel::EndPageSalesTaxTotals(const QString& salesTotal, const QString& totalSalesTax,
                                      int page) {
    // Starts at 26; its first row is drawn in the normal weight and only the total below it in
    // bold.
    WriteTotalsFooter(
        26.0f,
        {
            {0.1f, QStringLiteral("Sales Total         "), FormatMoney(salesTotal), 80, false},
            {0.6f, QStringLiteral("Total Sales Tax     "), FormatMoney(totalSalesTax)},
        },
        page);
}

} // namespace preview
