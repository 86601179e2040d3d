#pragma once

#include "../preview/ExpectedText.h"
#include "../preview/SpoolRig.h"
#include "DateText.h"
#include "Inventory.h"
#include "RecordingMessages.h"
#include "clsKorvRpts.h"

#include <QStringList>

// A report class over a spool of its own and a fresh inventory of the test, with the message
// boxes recorded.
struct ReportRig {
    ReportRig() : inventory(MakeTestInventory()), reports(rig.model, rig.state, rig.spool) {
        reports.InitReports(inventory.connectString, QStringLiteral("$"));
    }

    // A change, and the report reading the file again, as a new run of it would.
    void Exec(const QString& sql) {
        inventory.Open()->Execute(sql);
        reports.EndRead();
    }

    // What a page draws, in order: "L text|", "R text|" and "C text|" for its left, right and
    // centred texts (the bar keeps trailing blanks in sight), "rule" for a rule or line, with
    // today's date written "{today}".
    QStringList Rows(int page = 1) { return RowsOf(rig.spool, page); }
    static QStringList RowsOf(preview::SpoolFile& spool, int page) {
        const auto records = preview::ReadPageRecords(spool, page);
        if (!records)
            return {QStringLiteral("(no page)")};
        QStringList rows;
        for (const QString& drawn : Drawn(*records)) {
            QString entry = drawn;
            if (entry.startsWith(QStringLiteral("box")))
                entry = QStringLiteral("rule");
            else
                entry = entry.section(u' ', 0, 0).at(0).toUpper() + u' ' +
                        entry.section(u'\'', 1, -2) + u'|';
            rows << entry.replace(korv::FormatDay(korv::Now().date()), QStringLiteral("{today}"));
        }
        return rows;
    }

    RecordingMessages messages;
    SpoolRig rig;
    TestInventory inventory;
    clsKorvRpts reports;
};
