// The Reports menu and the report buttons of the main window's panes: each asks what its
// report needs and starts it in the report program.
#include "frmZentra.h"

#include "DataGuard.h"
#include "DialogMembers.h"
#include "FlexGrid.h"
#include "MessageService.h"
#include "NumericText.h"
#include "ReportCatalogue.h"
#include "ReportLauncher.h"
#include "TableInfo.h"
#include "TextBox.h"
#include "frmReport.h"

#include <QToolButton>

namespace {

// A pane report button's report number and the two messages that refuse it: no order selected, or
// an order without lines.
struct PaneReport {
    qint16 report;
    const char* noRecord;
    const char* noLine;
};

// Indexed by button: 0 for a purchase order selected in the main list, 1 for the sale order pane,
// 2 for the purchase order pane.
constexpr std::array<PaneReport, 3> kPaneReports = {{
    {17, "You must select a Purchase Order.", "You must Add Product to the Purchase Order."},
    {5, "You must select a Sale Order.", "You must Add Product to the Sale Order."},
    {14, "You must select a Purchase Order.", "You must Add Product to the Purchase Order."},
}};

} // namespace

void frmZentra::ConnectReportButtons() {
    for (int i = 0; i < static_cast<int>(cmdReport.size()); ++i)
        connect(cmdReport[i], &QToolButton::clicked, this, [this, i] { cmdReport_Click(i); });
}

void frmZentra::mnuReport_Click(int index) {
    RunGuarded([&] {
        // The menu index is used as the report number.
        const auto reportNumber = static_cast<qint16>(index);
        const ReportKind& report = Report(reportNumber);
        // Reports that ask for nothing get a record id of "0" and empty dates.
        QString recordID = QStringLiteral("0"), dateFrom, dateTo;
        // An empty date range label means the report takes no dates.
        const bool needDateRange = *report.dateRangeLabel != '\0';
        // A negative table means the report needs no dialog and starts at once.
        if (report.table >= 0) {
            auto& dialog = FormNamed<frmReport>(QStringLiteral("frmReport"));
            dialog.CurTable = report.table;
            dialog.NeedRecordID = report.needRecordID;
            dialog.NeedDateRange = needDateRange;
            if (needDateRange)
                dialog.DateRangeLabel = QString::fromLatin1(report.dateRangeLabel);
            dialog.ShowModal(this);
            // Leaving the dialog without a choice starts nothing.
            if (dialog.UserKeyPressed == 0)
                return;
            if (report.needRecordID)
                recordID = dialog.RptRecordID;
            if (needDateRange) {
                dateFrom = dialog.DateFrom;
                dateTo = dialog.DateTo;
            }
        }
        LaunchReport(ReportTitle(reportNumber, recordID),
                     ReportWords(reportNumber, recordID, dateFrom, dateTo));
    });
}

// The pane buttons start their report at once for the order shown, which must have lines.
void frmZentra::cmdReport_Click(int index) {
    RunGuarded([&] {
        // Button 0 reads Text1(0), the main list's selection, so it acts only in the purchase
        // orders view.
        if (index == 0 && CurTable != kPurchaseOrders)
            return;
        // at() checks the index against the three entries.
        const PaneReport& pane = kPaneReports.at(static_cast<std::size_t>(index));
        const QString recordID = index == 0   ? Text1(0)
                                 : index == 1 ? txtSalesOrder[0]->text()
                                              : txtPOrder[0]->text();
        // A record id of 0 refuses with noRecord; a detail grid holding only its header, fewer
        // than 2 rows, refuses with noLine.
        const char* refusal = korv::NumericValue(recordID) == 0 ? pane.noRecord
                              : m_detailGrid->Rows() < 2        ? pane.noLine
                                                                : nullptr;
        if (refusal) {
            korv::ShowMessage(QString::fromLatin1(refusal), korv::MessageIcon::Exclamation);
            return;
        }
        LaunchReport(ReportTitle(pane.report, recordID),
                     ReportWords(pane.report, recordID, QString(), QString()));
    });
}
