/*
 * Reads the report program's command line and finds which inventory it reads. The line splits into
 * words at spaces and tabs, with an empty word in front so that words count from 1. Word 3 names
 * one of two editions, word 4 the currency, word 5 the report number and word 6 the record; words
 * 7 and 8 give an optional date range. The inventory path comes from an environment variable when
 * the main program started the run, else from the edition's settings.
 */
#include "StartArguments.h"

#include "AppSettings.h"
#include "DateText.h"
#include "NumericText.h"
#include "ReportChannel.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr std::array<Edition, 2> kEditions = {{
    {"tov01", "z$_abc01", "Korvane Basic", "tov01a"},
    {"tov02", "z$_abc02", "Korvane Pro", "tov02a"},
}};

bool IsSeparator(QChar c) {
    return c == u' ' || c == u'\t';
}

// Word 5 read as a leading number, halves to the even neighbour; none beyond 16 bits.
std::optional<qint16> ReportNumberOf(const QString& word) {
    const double rounded = std::nearbyint(korv::NumericValue(word));
    // The test is written negated so that a value inside no range at all, such as NaN, is refused
    // as well.
    if (!(rounded >= std::numeric_limits<qint16>::min() &&
          rounded <= std::numeric_limits<qint16>::max()))
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

} // namespace

QStringList SplitCommandLine(const QString& commandLine, int maxWords) {
    // The leading empty word makes words[n] the nth word. maxWords counts only real words, so once
    // that many are read the loop stops at the next word's first character and drops the rest of
    // the line.
    QStringList words{QString()};
    bool inWord = false;
    for (const QChar c : commandLine) {
        if (IsSeparator(c)) {
            inWord = false;
            continue;
        }
        if (!inWord) {
            if (words.size() - 1 == maxWords)
                break;
            words.append(QString());
            inWord = true;
        }
        words.last().append(c);
    }
    return words;
}

const Edition* FindEdition(const QString& code) {
    for (const Edition& edition : kEditions)
        if (code == QLatin1String(edition.code))
            return &edition;
    return nullptr;
}

QString DateArgument(const QString& word) {
    const auto date = korv::ParseDateText(word);
    return date ? korv::FormatDay(date->date()) : word;
}

std::optional<StartArguments> ReadStartArguments(const QString& commandLine) {
    const QStringList words = SplitCommandLine(commandLine);
    // count leaves out the leading empty word; only exactly 6 or 8 real words are accepted.
    const qsizetype count = words.size() - 1;
    if (count != 6 && count != 8)
        return std::nullopt;
    StartArguments arguments;
    arguments.edition = FindEdition(words[3]);
    const auto reportNumber = ReportNumberOf(words[5]);
    if (!arguments.edition || !reportNumber)
        return std::nullopt;
    arguments.currency = words[4];
    arguments.reportNumber = *reportNumber;
    arguments.recordID = words[6];
    if (count == 8) {
        arguments.dateFrom = DateArgument(words[7]);
        arguments.dateTo = DateArgument(words[8]);
    }
    return arguments;
}

bool IsSkuMode(const QString& inventoryPath, const Edition& edition) {
    // Only the path's last six characters, lower-cased, are compared; a path shorter than six is
    // compared whole.
    return inventoryPath.right(6).toLower() == QLatin1String(edition.skuModeSuffix);
}

std::optional<QString> InventoryPathSetting(const Edition& edition, QString& failure) {
    const auto settings = korv::OpenSettingsOf(QString::fromLatin1(edition.settingsName));
    const QString path = settings->value(QStringLiteral("Startup/Database"), QString()).toString();
    // The status is checked after the read, so a failed read gives a failure text and nothing
    // instead of an empty path; a missing key still yields an empty path.
    if (settings->status() != QSettings::NoError) {
        failure = korv::SettingsReadFailure(*settings) +
                  QStringLiteral(", so the report cannot tell which inventory to read");
        return std::nullopt;
    }
    return path;
}

std::optional<QString> ReportInventoryPath(const Edition& edition, bool startedByMainProgram,
                                           QString& failure) {
    const QString named = qEnvironmentVariable(korv::kReportInventoryVariable);
    // The variable counts only when the channel connected; an empty one falls back to the
    // settings.
    if (startedByMainProgram && !named.isEmpty())
        return named;
    return InventoryPathSetting(edition, failure);
}
