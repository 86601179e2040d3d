#pragma once

#include <QString>

// The 26 reports of the report program, by report number (0 to 25): the index of the Reports
// menu item, the fifth word of the report's command line, and what the report parameter dialog
// asks for before the report starts.
struct ReportKind {
    const char* title; // the preview window's caption; "# " ends those of one record
    qint16 table;      // the table the dialog asks a record of and heads with; -1: no dialog
    bool needRecordID; // the dialog asks for a record
    const char* dateRangeLabel; // the caption of the dialog's date frame; "" when it asks no dates
};

inline constexpr int kReportCount = 26;

// The report of a number; throws db::Error for a number outside 0 to 25.
const ReportKind& Report(qint16 reportNumber);

// The caption the report program gives the preview window of a report: its title, followed for
// the titles of one record by the record id (nothing when the id's value is 0).
QString ReportTitle(qint16 reportNumber, const QString& recordID);
