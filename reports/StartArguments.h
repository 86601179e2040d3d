#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the report program takes from its command line and the settings before a report runs.

// The command line split into words at blanks and tabs: entry k is word k (k = 1 .. count),
// entry 0 holds nothing. A run of separators counts as one and quotation marks are ordinary
// characters. The walk stops at a word beyond maxWords.
QStringList SplitCommandLine(const QString& commandLine, int maxWords = 10);

// What an edition code selects.
struct Edition {
    const char* code;          // word 3: "tov01" or "tov02", letter case counting
    const char* spoolBase;     // the spool file's base name
    const char* settingsName;  // the application whose settings name the inventory
    const char* skuModeSuffix; // the inventory path's ending that sets SkuMode
};
const Edition* FindEdition(const QString& code);

struct StartArguments {
    const Edition* edition = nullptr;
    QString currency; // word 4
    qint16 reportNumber = 0;
    QString recordID; // word 6, unchanged
    QString dateFrom; // word 7 as "dd-mmm-yy", or "" when no dates came
    QString dateTo;   // word 8 likewise
};

// The words of a command line accepted: six or eight words with a known edition code. None for
// anything else, for which the program shows "Invalid arguments." and ends; also for a report
// number beyond the 16-bit range, which would otherwise pass for some other report.
std::optional<StartArguments> ReadStartArguments(const QString& commandLine);

// A date word as the builders receive it: "dd-mmm-yy" when it is a date, else the word as it
// came, which the builder's conversion then refuses.
QString DateArgument(const QString& word);

// True when the inventory path ends in the edition's suffix, letter case ignored.
bool IsSkuMode(const QString& inventoryPath, const Edition& edition);

// The inventory path the edition's settings name ("Startup", "Database"; "" when none). None
// when the settings file cannot be read, failure then saying why.
std::optional<QString> InventoryPathSetting(const Edition& edition, QString& failure);

// The inventory a report reads: the one the main program that started it has open, which it
// names in the environment beside the channel it gives the report, else the one the edition's
// settings name. A name in the environment of a report no main program started (set by a
// profile or a launcher) is not taken.
std::optional<QString> ReportInventoryPath(const Edition& edition, bool startedByMainProgram,
                                           QString& failure);
