#pragma once
// Report 0 for customer 3000 over 2026 (the year AddOneCustomersYear fills), run into a spool
// of its own with no window; and, as the baseline of its reads, its lines with the engine's sum
// of their amounts alone.
#include "PageModel.h"
#include "PreviewState.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"
#include "clsKorvRpts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <utility>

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

// The sum of the customer's line amounts and its lines on a connection of their own, each row
// stepped and every column read.
inline void ReadCustomerSalesBare(const QString& connectString) {
    const QString customer = QStringLiteral("3000");
    const db::Params range =
        DateRangeParams(QStringLiteral("01-Jan-26"), QStringLiteral("31-Dec-26"));
    auto connection = db::Connection::OpenForReading(connectString);
    for (const auto& [sql, params] :
         {std::pair{QStringLiteral("SELECT Sum(sod.UnitPrice * sod.Quantity) AS [GrandTotal] "
                                   "FROM [Sales Order Details] sod, [Sales Orders] so WHERE "
                                   "so.OrderID = sod.OrderID AND so.OrderDate >= ? AND "
                                   "so.OrderDate < ? AND so.CustomerID = ?"),
                    db::Params{range[0], range[1], IdValue(customer)}},
          std::pair{QStringLiteral("SELECT so.OrderID, so.OrderDate, sod.OrderDetailID, "
                                   "sod.ProductID, sod.Quantity, sod.UnitPrice FROM "
                                   "[Sales Orders] so, [Sales Order Details] sod WHERE "
                                   "so.CustomerID = ? AND sod.OrderID = so.OrderID AND "
                                   "so.OrderDate >= ? AND so.OrderDate < ? "
                                   "ORDER BY so.OrderID, sod.OrderDetailID"),
                    db::Params{IdValue(customer), range[0], range[1]}}}) {
        for (db::RowReader rows = connection->Read(sql, params); !rows.IsEOF(); rows.MoveNext())
            for (int i = 0; i < rows.FieldCount(); ++i)
                benchmark::DoNotOptimize(rows.Field(i));
    }
}
