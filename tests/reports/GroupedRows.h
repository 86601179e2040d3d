#pragma once

#include "ReportRig.h"

// A page as ReportRig shows it, with the group footers' pieces told apart: "short rule" for
// the rule above a total, "grey" for the grey line that closes a group.
inline QStringList GroupedRows(ReportRig& rig, int page = 1) {
    const auto records = preview::ReadPageRecords(rig.rig.spool, page);
    if (!records)
        return {QStringLiteral("(no page)")};
    QStringList rows = ReportRig::RowsOf(rig.rig.spool, page);
    const QStringList drawn = Drawn(*records);
    for (qsizetype i = 0; i < drawn.size() && i < rows.size(); ++i) {
        if (drawn[i].endsWith(QStringLiteral(" BF")))
            rows[i] = QStringLiteral("grey");
        else if (drawn[i].startsWith(QStringLiteral("box 6804,")))
            rows[i] = QStringLiteral("short rule");
    }
    return rows;
}
