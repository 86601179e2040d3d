/*
 * Loads hand-written expected report text from the fixtures folder as a list of lines and compares
 * it with actual lines in a gtest assertion. A missing fixture becomes a one-line note that can
 * never match, and a failure lists only the differing lines, numbered from 1, with blanks made
 * visible.
 */
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The lines of a hand-written expected text in tests/fixtures/reports/.
inline QStringList FixtureLines(const QString& name) {
    QFile file(qEnvironmentVariable("KORV_SOURCE_DIR") +
               QStringLiteral("/tests/fixtures/reports/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(fixture %1 missing)").arg(name)};
    QString text = QString::fromUtf8(file.readAll());
    // CR LF is turned into LF and one final line end is dropped, so a fixture saved with either
    // line end, and with or without a last newline, splits into the same lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

// Equal line lists, or the lines that differ with their blanks shown as "·".
inline ::testing::AssertionResult SameLines(const QStringList& expected,
                                            const QStringList& actual) {
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const auto visible = [](QString line) { return line.replace(u' ', u'\u00b7').toStdString(); };
    auto failure = ::testing::AssertionFailure();
    const qsizetype count = std::max(expected.size(), actual.size());
    for (qsizetype i = 0; i < count; ++i) {
        // When one list is shorter, its missing lines show as "(none)" so that the extra lines
        // still appear in the failure.
        const QString want = i < expected.size() ? expected[i] : QStringLiteral("(none)");
        const QString got = i < actual.size() ? actual[i] : QStringLiteral("(none)");
        if (want != got)
            failure << "\nline " << i + 1 << "\n  expected: " << visible(want)
                    << "\n  actual:   " << visible(got);
    }
    return failure;
}
