#pragma once

#include <QString>
#include <QStringList>

// The main program makes no report itself: each report is built and shown by the report
// program KoviRpt, found beside the main program and started once per report. The main program
// remembers the titles of the report windows it started (ReportWindows) and closes those
// windows again, through the channel of ReportChannel.h, and no other program's.

// The words of a report's command line: "39", "Pro", the edition code "tov02", the currency
// symbol, the report number, the record id ("0" when the report takes none) and the From and
// To dates ("dd-mmm-yy", "" when none).
QStringList ReportWords(qint16 reportNumber, const QString& recordID, const QString& dateFrom,
                        const QString& dateTo);

// Starts the report program with the words as its arguments, then closes the report windows
// started before, then remembers title. The arguments are the words with the empty ones left
// out, each word whole: no shell, nothing split or quoted, so the report program sees six
// words, or eight with a date range. A report program that cannot start shows the error box.
void LaunchReport(const QString& title, const QStringList& words);

// How long the main program waits, in all, for the report windows it asked to close.
inline constexpr int kReportCloseWaitMs = 10000;

// For each report window open now of the report programs this program started: the first
// remembered title that its caption contains (letter case ignored) is forgotten and the window
// is asked to close. The main program then waits, with the busy pointer, until all of them have
// closed, for at most waitMs in all; a report program that has not answered by then is ended.
void CloseReportWindows(int waitMs = kReportCloseWaitMs);

// The titles of the report windows started and not yet closed, in the order started.
const QStringList& ReportWindows();
