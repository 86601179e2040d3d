#pragma once
// Report 0 for customer 3000 over 2026 (the year AddOneCustomersYear fills), run into a spool
// of its own with no window.
#include "PageModel.h"
#include "PreviewState.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"
#include "clsKorvRpts.h"

#include <QTemporaryDir>
#include <cstdio>

inline void RunCustomerSalesReport(const QString& connectString) {
    static QTemporaryDir folder;
    preview::SpoolFile spool(QStringLiteral("z$_abc02"), folder.path());
    preview::PreviewState state;
    preview::TextMeasurer measurer;
    preview::PageModel model(spool, state, measurer);
    clsKorvRpts reports(model, state, spool);
    reports.InitReports(connectString, QStringLiteral("$"));
    reports.RptCustSalesDetails(QStringLiteral("3000"), QStringLiteral("01-Jan-26"),
                                QStringLiteral("31-Dec-26"));
    if (!state.Visible())
        std::fprintf(stderr, "the report did not finish\n");
}
